// TAVRO10.EXE run headless as the main menu program starts it: the
// tickler day typed, stored, edited, replaced, stepped and deleted, and the
// launches of the main menu program with their hand-back rows.
#include "edition_features.h"
#include "day_program_fixture.h"

namespace {

const Row TODAY = {TICKLER_NAME, "1", "15", "0", "1", "0", "0", "2"};
const Row SET_DATE = {TICKLER_NAME, "1", "15", "6", "1", "0", "0", "2"};
const Row HAND_BACK = {"0", DAY_MENU_NAME, "10", "8", "1", "0", "0", "2"};

const std::string SIXTY = "0123456789abcdefghijABCDEFGHIJ0123456789abcdefghijKLMNOPQRST";

class TicklerProgramTest : public DayProgramFixture {
protected:
    DayRun run_tickler(const std::string& date, const std::string& script, const Row& row = TODAY) {
        return run_day_program(TICKLER_PATH, date, script, row);
    }
    void expect_handed_back(const DayRun& result, const Row& row = HAND_BACK) {
        EXPECT_EQ(result.run.status, 0) << result.run.output;
        ASSERT_EQ(result.started.size(), 1u) << result.trace;
        EXPECT_EQ(result.started[0].args, row);
    }
    std::vector<StoredDay> days() { return stored(TICKLER_SHAPE); }
};

TEST_F(TicklerProgramTest, TodaysDayTypedAndSavedIsOneRecordInActivityOrder) {
    // Activity 1, a full 60-character activity 2 (the field ends by
    // itself), Enter over 3..7, activity 8 typed and F2 without Enter.
    std::string script = "text Call the bank\nkey Enter\ntext " + SIXTY + "\n";
    for (int line = 3; line <= 7; line++) script += "key Enter\n";
    script += "text Last one\nkey F2\n";
    const DayRun result = run_tickler("2001-03-16", script);
    expect_handed_back(result);
    EXPECT_TRUE(trace_has(result.trace, "message 37")) << "the Creating notice";
    EXPECT_TRUE(trace_has(result.trace, "\"Friday - March 16, 2001\""));
    EXPECT_TRUE(trace_has(result.trace, "\" Today's Activity Tickler \""));
    EXPECT_TRUE(trace_has(result.trace, "\"Activity 8:\""));

    const std::vector<StoredDay> stored_days = days();
    ASSERT_EQ(stored_days.size(), 1u);
    std::vector<std::string> activities(8);
    activities[0] = "Call the bank";
    activities[1] = SIXTY;
    activities[7] = "Last one";
    // 2001 starts at day number 2558; 16 March is day 75 of the year.
    EXPECT_EQ(stored_days[0].bytes, day_bytes(TICKLER_SHAPE, "2632", "03-16-01", activities));
}

TEST_F(TicklerProgramTest, F3StoresTheDayAsF2Does) {
    expect_handed_back(run_tickler("2001-03-16", "text Stored by F3\nkey F3\n"));
    const std::vector<StoredDay> stored_days = days();
    ASSERT_EQ(stored_days.size(), 1u);
    EXPECT_EQ(stored_days[0].lines[0], "Stored by F3");
}

TEST_F(TicklerProgramTest, StoredDayChosenForEditIsChangedAndReplacedWithoutAsking) {
    expect_handed_back(run_tickler("2001-03-16", "text Call the bank\nkey Enter\ntext Lunch\nkey F2\n"));
    const DayRun result = run_tickler(
        "2001-03-16", "key E\nkey End\ntext  at ten\nkey Enter\nkey End\nkey Backspace\nkey Backspace\n"
                      "key Backspace\nkey Backspace\nkey Backspace\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(trace_has(result.trace, "\" Edit Activity Tickler \""));
    EXPECT_FALSE(trace_has(result.trace, "message 650"));
    const std::vector<StoredDay> stored_days = days();
    ASSERT_EQ(stored_days.size(), 1u);
    EXPECT_EQ(stored_days[0].lines[0], "Call the bank at ten");
    EXPECT_EQ(stored_days[0].lines[1], "");
}

struct ReplaceCase {
    const char* name;
    const char* script;  // after the edit question was declined
    bool replaced;
};

class TicklerReplaceTest : public TicklerProgramTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(TicklerReplaceTest, DeclinedEditAsksTheReplaceQuestionOnSave) {
    const ReplaceCase& c = GetParam();
    expect_handed_back(run_tickler("2001-03-16", "text Old plan\nkey Enter\ntext Old lunch\nkey F2\n"));
    const DayRun result = run_tickler("2001-03-16", std::string("key x\n") + c.script);
    expect_handed_back(result);
    EXPECT_TRUE(trace_has(result.trace, "message 650")) << result.trace;
    const std::vector<StoredDay> stored_days = days();
    ASSERT_EQ(stored_days.size(), 1u);
    EXPECT_EQ(stored_days[0].lines[0], c.replaced ? "New plan" : "Old plan");
    EXPECT_EQ(stored_days[0].lines[1], c.replaced ? "" : "Old lunch");
}

INSTANTIATE_TEST_SUITE_P(
    BothWays, TicklerReplaceTest,
    ::testing::Values(ReplaceCase{"Yes", "text New plan\nkey F2\nkey Y\n", true},
                      ReplaceCase{"NoThenEsc", "text New plan\nkey F2\nkey N\nkey Esc\n", false},
                      ReplaceCase{"BackOntoTypedLineYes", "text New plan\nkey Enter\nkey Up\nkey F2\nkey Y\n", true}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST_F(TicklerProgramTest, SharedDayNumberLeavesTheOtherDayAlone) {
    expect_handed_back(run_tickler("1996-12-31", "text Old year\nkey F2\n"));
    const DayRun result = run_tickler("1997-01-01", "text New year\nkey F2\nkey Enter\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(trace_has(result.trace, "\"12-31-96 Holds This Day's Key\""));
    const std::vector<StoredDay> stored_days = days();
    ASSERT_EQ(stored_days.size(), 1u);
    EXPECT_EQ(stored_days[0].key, "1097");
    EXPECT_EQ(stored_days[0].date, "12-31-96");
    EXPECT_EQ(stored_days[0].lines[0], "Old year");
}

TEST_F(TicklerProgramTest, StepFromALowerActivityWithTextSavesThenShowsTheNextDay) {
    // Activity 2 typed, F8 on activity 3, Save: 03-16-01 stored, then the
    // next day (not stored) is shown in the same editor; a line typed there
    // and F2 stores it too.
    const DayRun result =
        run_tickler("2001-03-16", "key Enter\ntext Kept\nkey Enter\nkey F8\nkey S\ntext Next day\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(trace_has(result.trace, "message 5")) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "\"Saturday - March 17, 2001\""));
    EXPECT_TRUE(trace_has(result.trace, "\" Set Activity Tickler \""));
    const std::vector<StoredDay> stored_days = days();
    ASSERT_EQ(stored_days.size(), 2u);
    EXPECT_EQ(stored_days[0].date, "03-16-01");
    EXPECT_EQ(stored_days[0].lines[1], "Kept");
    EXPECT_EQ(stored_days[1].date, "03-17-01");
    EXPECT_EQ(stored_days[1].lines[0], "Next day");
}

TEST_F(TicklerProgramTest, StepOntoAStoredDayAsksTheEditQuestion) {
    expect_handed_back(run_tickler("2001-03-17", "text Stored ahead\nkey F2\n"));
    const DayRun result = run_tickler("2001-03-16", "key F8\nkey E\nkey End\ntext !\nkey F2\n");
    expect_handed_back(result);
    const std::vector<StoredDay> stored_days = days();
    ASSERT_EQ(stored_days.size(), 1u);
    EXPECT_EQ(stored_days[0].lines[0], "Stored ahead!");
}

TEST_F(TicklerProgramTest, DeleteOfTheEditedDayRemovesOnlyIt) {
    expect_handed_back(run_tickler("2001-03-16", "text First\nkey F2\n"));
    expect_handed_back(run_tickler("2001-03-17", "text Second\nkey F2\n"));
    expect_handed_back(run_tickler("2001-03-16", "key E\nkey F1\nkey Y\n"));
    const std::vector<StoredDay> stored_days = days();
    ASSERT_EQ(stored_days.size(), 1u);
    EXPECT_EQ(stored_days[0].date, "03-17-01");
}

TEST_F(TicklerProgramTest, SetDateLaunchOpensTheDateMenuFirst) {
    // Page 2 of the years, A 1999, L December, 3 0: 12-30-1999.
    DayRun result = run_tickler("2001-12-31", "key F\nkey A\nkey L\nkey 3\nkey 0\ntext Chosen\nkey F2\n", SET_DATE);
    expect_handed_back(result);
    EXPECT_TRUE(trace_has(result.trace, "\"Thursday - December 30, 1999\"")) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "\" Set Activity Tickler \""));
    std::vector<StoredDay> stored_days = days();
    ASSERT_EQ(stored_days.size(), 1u);
    EXPECT_EQ(stored_days[0].date, "12-30-99");
    // Esc in the date menu hands back without a day.
    result = run_tickler("2001-12-31", "key Esc\n", SET_DATE);
    expect_handed_back(result);
    EXPECT_FALSE(trace_has(result.trace, "Activity Tickler \"")) << result.trace;
}

struct LaunchCase {
    const char* name;
    Row row;
    Row handed_back;
    bool notice;  // the "Returning To" notice (message 22)
};

class TicklerLaunchTest : public TicklerProgramTest, public ::testing::WithParamInterface<LaunchCase> {};

// Launches that hand back without showing a day: the import with nothing
// imported (its value echoed in slots 5 and 6), the list of stored dates
// without TICKLER.TDB.
TEST_P(TicklerLaunchTest, HandsBackWithItsRow) {
    const LaunchCase& c = GetParam();
    const DayRun result = run_tickler("2001-03-16", "key Esc\nkey Esc\n", c.row);
    expect_handed_back(result, c.handed_back);
    EXPECT_EQ(trace_has(result.trace, "message 22"), c.notice) << result.trace;
    EXPECT_FALSE(trace_has(result.trace, "message 86")) << "no loading notice without TICKLER.TDB";
}

INSTANTIATE_TEST_SUITE_P(
    Launches, TicklerLaunchTest,
    ::testing::Values(
        LaunchCase{"ImportValue1", {TICKLER_NAME, "49", "0", "0", "1", "0", "1", "2"},
                   {"0", DAY_MENU_NAME, "10", "8", "1", "49", "1", "2"}, true},
        LaunchCase{"ImportValue0", {TICKLER_NAME, "49", "0", "0", "0", "0", "0", "1"},
                   {"0", DAY_MENU_NAME, "10", "8", "0", "49", "0", "1"}, true},
        LaunchCase{"DatesListWithoutFile", {TICKLER_NAME, "2", "5", "0", "1", "0", "0", "2"}, HAND_BACK, false}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A tickler refused at its first open (its update flag set, as a program
// without the journal leaves it when it is ended in a change) is reported
// with the status box before the day takes a key; the tickler hands back,
// no day is drawn to type into and the file is left as it was. Launched on
// a chosen date, the date menu says it when it would mark the stored days
// of the month.
TEST_F(TicklerProgramTest, ADamagedTicklerIsReportedBeforeAnyTyping) {
    store_days(TICKLER_SHAPE, {day_bytes(TICKLER_SHAPE, "2632", "03-16-01", {"Stored"})});
    const std::string path = data + "/TICKLER.TDB";
    std::string bytes = read_file(path);
    ASSERT_GE(bytes.size(), 20u);
    bytes[6] = static_cast<char>(bytes[6] | 1);
    ASSERT_TRUE(write_file(path, bytes));

    const DayRun today = run_tickler("2001-03-16", "key Enter\ntext Typed\nkey F2\n");
    expect_handed_back(today);
    const size_t box = today.trace.find("db status 8\n");
    ASSERT_NE(box, std::string::npos) << today.trace;
    const size_t first_key = today.trace.find("\nkey ");
    EXPECT_TRUE(first_key == std::string::npos || box < first_key) << "the box before any key:\n" << today.trace;
    EXPECT_FALSE(trace_has(today.trace, "\"Friday - March 16, 2001\"")) << "no day drawn:\n" << today.trace;
    EXPECT_FALSE(trace_has(today.trace, "\"Activity 1:\"")) << today.trace;
    EXPECT_EQ(read_file(path), bytes) << "the damaged file is left as it was";

    // Page 2 of the years, A 1999, L December: the marking of its days.
    const DayRun chosen =
        run_tickler("2001-03-16", "key F\nkey A\nkey L\nkey 3\nkey 0\ntext Typed\nkey F2\n", SET_DATE);
    expect_handed_back(chosen);
    EXPECT_TRUE(trace_has(chosen.trace, "db status 8\n")) << chosen.trace;
    EXPECT_FALSE(trace_has(chosen.trace, "\"Thursday - December 30, 1999\"")) << chosen.trace;
    EXPECT_FALSE(trace_has(chosen.trace, "Activity Tickler \"")) << chosen.trace;
    EXPECT_EQ(read_file(path), bytes) << "the damaged file is left as it was";
}

}  // namespace

namespace {

struct TicklerStep {
    const char* name;
    const char* today;
    const char* key;  // F7 or F8
    const char* title;
    const char* stored_key;
    const char* stored_date;
};

class TicklerStepTest : public TicklerProgramTest, public ::testing::WithParamInterface<TicklerStep> {};

// F7 / F8 step by the calendar onto and over 29 February and across the
// year's end; the day reached is stored under its own day number.
TEST_P(TicklerStepTest, StepsByTheCalendar) {
    const TicklerStep& c = GetParam();
    const DayRun result = run_tickler(c.today, std::string("key ") + c.key + "\ntext Stepped\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(trace_has(result.trace, std::string("\"") + c.title + "\"")) << result.trace;
    const std::vector<StoredDay> stored_days = days();
    ASSERT_EQ(stored_days.size(), 1u);
    EXPECT_EQ(stored_days[0].key, c.stored_key);
    EXPECT_EQ(stored_days[0].date, c.stored_date);
    EXPECT_EQ(stored_days[0].lines[0], "Stepped");
}

INSTANTIATE_TEST_SUITE_P(
    AcrossLeapDaysAndYearEnds, TicklerStepTest,
    ::testing::Values(
        TicklerStep{"OntoTheLeapDay", "2004-02-28", "F8", "Sunday - February 29, 2004", "3713", "02-29-04"},
        TicklerStep{"BackOverTheLeapDay", "2004-03-01", "F7", "Sunday - February 29, 2004", "3713", "02-29-04"},
        TicklerStep{"OverTheSkippedNumber", "2005-02-28", "F8", "Tuesday - March 1, 2005", "4079", "03-01-05"},
        TicklerStep{"ForwardOverTheSharedNumber", "2004-12-31", "F8", "Saturday - January 1, 2005", "4019",
                    "01-01-05"},
        TicklerStep{"BackOverTheSharedNumber", "2005-01-01", "F7", "Friday - December 31, 2004", "4019", "12-31-04"}),
    [](const ::testing::TestParamInfo<TicklerStep>& info) { return std::string(info.param.name); });

}  // namespace
