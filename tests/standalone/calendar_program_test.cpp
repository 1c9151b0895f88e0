// TAVRO9.EXE run headless as the main menu program starts it, with the
// virtual clock and a set date, in a fresh data directory from tavro-init
// and the argument recorder standing in for the main menu program. The
// stored days are read back with tdbtool.
#include <cstdio>
#include <string>
#include <vector>

#include "edition_features.h"
#include "day_program_fixture.h"
#include "snapshot_pixels.h"

namespace {

constexpr size_t RECORD_SIZE = CALENDAR_SHAPE.record_size;
constexpr size_t LINE_SIZE = CALENDAR_SHAPE.line_size;

// The argument row of the main menu's launches.
const Row TODAY = {CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"};
const Row SET_DATE = {CALENDAR_NAME, "0", "15", "2", "1", "0", "0", "2"};
// What the calendar hands back (slot 0 included).
const Row HAND_BACK = {"0", DAY_MENU_NAME, "10", "7", "1", "0", "0", "2"};

using Day = StoredDay;
using CalendarRun = DayRun;

class CalendarProgramTest : public DayProgramFixture {
protected:
    // One run of the program on a date with a key script.
    CalendarRun run_calendar(const std::string& on, const std::string& script, const Row& row = TODAY) {
        return run_day_program(CALENDAR_PATH, on, script, row);
    }

    // The run ended in the hand-back with the calendar's row.
    void expect_handed_back(const CalendarRun& result) { ProgramHarness::expect_handed_back(result, HAND_BACK); }

    // Every stored day, in key order.
    std::vector<Day> stored_days() { return stored(CALENDAR_SHAPE); }

    // A snapshot the script took, as its PNG bytes (empty when missing).
    std::string snap(const std::string& name) { return read_file(root + "/" + name + ".png"); }
};

const std::string FORTY = "0123456789abcdefghijABCDEFGHIJ0123456789";

TEST_F(CalendarProgramTest, TodaysDayTypedAndSavedIsOneRecordInLineOrder) {
    // Line 1, then a full 40-character line 2 (the field ends by itself),
    // Enter over 3..7, line 8 (12:00), line 9 (1:00 PM), Enter to line 16
    // (8:00 PM), typed there and F2 without Enter.
    std::string script = "text Sales meeting\nkey Enter\ntext " + FORTY + "\n";
    for (int line = 3; line <= 7; line++) script += "key Enter\n";
    script += "text Noon call\nkey Enter\ntext One o'clock\nkey Enter\n";
    for (int line = 10; line <= 16; line++) script += "key Enter\n";
    script += "text Last line\nkey F2\n";
    const CalendarRun result = run_calendar("2001-03-15", script);
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "message 36")) << "the Creating notice";
    EXPECT_TRUE(has(result.trace, "\"Thursday - March 15, 2001\""));
    EXPECT_TRUE(has(result.trace, "\" Today's Calendar Information \""));

    const std::vector<Day> days = stored_days();
    ASSERT_EQ(days.size(), 1u);
    // 2001 starts at day number 2558; 15 March is day 74 of the year.
    EXPECT_EQ(days[0].key, "2631");
    EXPECT_EQ(days[0].date, "03-15-01");
    std::vector<std::string> lines(16);
    lines[0] = "Sales meeting";
    lines[1] = FORTY;
    lines[7] = "Noon call";
    lines[8] = "One o'clock";
    lines[15] = "Last line";
    EXPECT_EQ(days[0].lines, lines);
    // Everything after each text is NUL, byte for byte.
    std::string expected(RECORD_SIZE, '\0');
    expected.replace(0, 4, "2631");
    expected.replace(5, 8, "03-15-01");
    for (size_t i = 0; i < 16; i++) expected.replace(14 + i * LINE_SIZE, lines[i].size(), lines[i]);
    EXPECT_EQ(days[0].bytes, expected);
}

TEST_F(CalendarProgramTest, EscHandsBackWithTheNoticeAndStoresNothing) {
    const CalendarRun result = run_calendar("2001-03-15", "text Not kept\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "message 21")) << "Returning To the main menu";
    EXPECT_TRUE(stored_days().empty());
}

TEST_F(CalendarProgramTest, StoredDayChosenForEditIsChangedAndReplacedWithoutAsking) {
    expect_handed_back(run_calendar("2001-03-15", "text Sales meeting\nkey Enter\ntext Lunch\nkey F2\n"));
    // E: edit the existing schedule; line 1 keeps its text, more is typed
    // at its end; line 2 is emptied.
    const CalendarRun result = run_calendar(
        "2001-03-15",
        "key E\nkey End\ntext  at ten\nkey Enter\nkey End\nkey Backspace\nkey Backspace\nkey Backspace\n"
        "key Backspace\nkey Backspace\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "\" Edit Calendar Information \""));
    EXPECT_FALSE(has(result.trace, "message 650"));
    const std::vector<Day> days = stored_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].lines[0], "Sales meeting at ten");
    EXPECT_EQ(days[0].lines[1], "");
}

struct ReplaceCase {
    const char* name;
    const char* script;  // after the edit question was declined
    bool replaced;
};

class CalendarReplaceTest : public CalendarProgramTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(CalendarReplaceTest, DeclinedEditAsksTheReplaceQuestionOnSave) {
    const ReplaceCase& c = GetParam();
    expect_handed_back(run_calendar("2001-03-15", "text Old plan\nkey Enter\ntext Old lunch\nkey F2\n"));
    // Any key but E declines the edit question: an empty new day.
    const CalendarRun result = run_calendar("2001-03-15", std::string("key x\n") + c.script);
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "message 650")) << result.trace;
    const std::vector<Day> days = stored_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date, "03-15-01");
    if (c.replaced) {
        EXPECT_EQ(days[0].lines[0], "New plan");
        EXPECT_EQ(days[0].lines[1], "");
    } else {
        EXPECT_EQ(days[0].lines[0], "Old plan");
        EXPECT_EQ(days[0].lines[1], "Old lunch");
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothWays, CalendarReplaceTest,
    ::testing::Values(ReplaceCase{"Yes", "text New plan\nkey F2\nkey Y\n", true},
                      ReplaceCase{"NoThenEsc", "text New plan\nkey F2\nkey N\nkey Esc\n", false},
                      // Moving back onto the typed line makes the editor keep
                      // its text; the save must still ask.
                      ReplaceCase{"BackOntoTypedLineYes", "text New plan\nkey Enter\nkey Up\nkey F2\nkey Y\n", true},
                      ReplaceCase{"BackOntoTypedLineNo", "text New plan\nkey Enter\nkey Up\nkey F2\nkey N\nkey Esc\n",
                                  false}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST_F(CalendarProgramTest, SharedDayNumberLeavesTheOtherDayAlone) {
    // 12-31-96 and 01-01-97 both have day number 1097.
    expect_handed_back(run_calendar("1996-12-31", "text Old year\nkey F2\n"));
    const CalendarRun result = run_calendar("1997-01-01", "text New year\nkey F2\nkey Enter\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_FALSE(has(result.trace, "\"Edit\"")) << "01-01-97 is not stored: no edit question";
    EXPECT_TRUE(has(result.trace, "\"Not Saved:\""));
    EXPECT_TRUE(has(result.trace, "\"12-31-96 Holds This Day's Key\""));
    EXPECT_FALSE(has(result.trace, "message 650"));
    const std::vector<Day> days = stored_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].key, "1097");
    EXPECT_EQ(days[0].date, "12-31-96");
    EXPECT_EQ(days[0].lines[0], "Old year");
}

TEST_F(CalendarProgramTest, SharedDayNumberStoredSecondDayReadsAsNotStored) {
    expect_handed_back(run_calendar("1997-01-01", "text New year\nkey F2\n"));
    // With 01-01-97 stored, 12-31-96 starts empty and cannot be saved.
    const CalendarRun result = run_calendar("1996-12-31", "text Old year\nkey F2\nkey Enter\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "\"01-01-97 Holds This Day's Key\""));
    const std::vector<Day> days = stored_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date, "01-01-97");
    EXPECT_EQ(days[0].lines[0], "New year");
}

struct StepCase {
    const char* name;
    const char* today;
    const char* keys;      // day steps, before the typed line and F2
    const char* title;     // the date title of the day reached
    const char* heading;   // its heading
    const char* key;       // the stored record's key and date
    const char* date;
};

class CalendarStepTest : public CalendarProgramTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CalendarStepTest, DayStepShowsTheNewDayAndReturnsToItsEditor) {
    const StepCase& c = GetParam();
    const CalendarRun result = run_calendar(c.today, std::string(c.keys) + "text Stepped\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, std::string("\"") + c.title + "\"")) << result.trace;
    // The heading drawn last belongs to the day reached.
    const size_t set = result.trace.rfind("\" Set Calendar Information \"");
    const size_t today = result.trace.rfind("\" Today's Calendar Information \"");
    if (std::string(c.heading) == "Set")
        EXPECT_TRUE(set != std::string::npos && (today == std::string::npos || set > today));
    else
        EXPECT_TRUE(today != std::string::npos && (set == std::string::npos || today > set));
    const std::vector<Day> days = stored_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].key, c.key);
    EXPECT_EQ(days[0].date, c.date);
    EXPECT_EQ(days[0].lines[0], "Stepped");
}

INSTANTIATE_TEST_SUITE_P(
    AcrossMonthAndYear, CalendarStepTest,
    ::testing::Values(
        StepCase{"BackOverMonthEnd", "2001-03-01", "key F7\n", "Wednesday - February 28, 2001", "Set", "2616",
                 "02-28-01"},
        StepCase{"ForwardOverMonthEnd", "2001-02-28", "key F8\n", "Thursday - March 1, 2001", "Set", "2617",
                 "03-01-01"},
        StepCase{"BackOverYearEnd", "2002-01-01", "key F7\n", "Monday - December 31, 2001", "Set", "2922",
                 "12-31-01"},
        StepCase{"ForwardOverYearEnd", "2001-12-31", "key F8\n", "Tuesday - January 1, 2002", "Set", "2923",
                 "01-01-02"},
        StepCase{"BackAndForthToToday", "2002-01-01", "key F7\nkey F8\n", "Tuesday - January 1, 2002", "Today's",
                 "2923", "01-01-02"},
        // Steps go by the calendar, whatever the day numbers do: onto and
        // over 29 February, over the number skipped after 28 February 1999,
        // and both ways over the number that 31 December 1996 and
        // 1 January 1997 share.
        StepCase{"ForwardOntoTheLeapDay", "1996-02-28", "key F8\n", "Thursday - February 29, 1996", "Set", "0791",
                 "02-29-96"},
        StepCase{"ForwardOverTheLeapDay", "1996-02-29", "key F8\n", "Friday - March 1, 1996", "Set", "0792",
                 "03-01-96"},
        StepCase{"BackOntoTheLeapDay", "1996-03-01", "key F7\n", "Thursday - February 29, 1996", "Set", "0791",
                 "02-29-96"},
        StepCase{"ForwardOverTheSkippedNumber", "1999-02-28", "key F8\n", "Monday - March 1, 1999", "Set", "1887",
                 "03-01-99"},
        StepCase{"ForwardOverTheSharedNumber", "1996-12-31", "key F8\n", "Wednesday - January 1, 1997", "Set", "1097",
                 "01-01-97"},
        StepCase{"BackOverTheSharedNumber", "1997-01-01", "key F7\n", "Tuesday - December 31, 1996", "Set", "1097",
                 "12-31-96"}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(CalendarProgramTest, StepOntoTheSameDayOfYearInAnotherYearStaysThere) {
    // Today is 12-31-2001 (day 365 of its year). Chosen in the date menu:
    // 12-30-1999 (page 2 of the years, A 1999, L December, 3 0); F8 gives
    // 12-31-1999, also day 365, which is not today.
    const CalendarRun result =
        run_calendar("2001-12-31", "key F\nkey A\nkey L\nkey 3\nkey 0\nkey F8\ntext Stepped\nkey F2\n", SET_DATE);
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "\"Friday - December 31, 1999\"")) << result.trace;
    const std::vector<Day> days = stored_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date, "12-31-99");
    // 1999 counts its extra day from 1 March: 12-31-99 is 2192.
    EXPECT_EQ(days[0].key, "2192");
}

TEST_F(CalendarProgramTest, StepFromALowerLineWithTextAsksSaveOrExit) {
    // Line 2 typed, F7 on line 3: Save stores 03-15-01, then the step.
    CalendarRun result = run_calendar("2001-03-15", "key Enter\ntext Kept\nkey Enter\nkey F7\nkey S\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "message 5")) << result.trace;
    std::vector<Day> days = stored_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date, "03-15-01");
    EXPECT_EQ(days[0].lines[1], "Kept");
    // From line 1 the step asks nothing and stores nothing.
    result = run_calendar("2001-03-16", "text Lost\nkey F8\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_FALSE(has(result.trace, "message 5\n"));
    EXPECT_EQ(stored_days().size(), 1u);
}

TEST_F(CalendarProgramTest, DeleteOfTheEditedDayRemovesOnlyIt) {
    expect_handed_back(run_calendar("2001-03-15", "text First\nkey F2\n"));
    expect_handed_back(run_calendar("2001-03-16", "text Second\nkey F2\n"));
    const CalendarRun result = run_calendar("2001-03-15", "key E\nkey F1\nkey Y\n");
    expect_handed_back(result);
    const std::vector<Day> days = stored_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date, "03-16-01");
}

// The screen before a box equals the screen after it: the "Illegal Input"
// box of the date-selection menu in each of its stages, closed by a key, a
// click and a quick click on its button. The box opens first right after
// the "Loading" notice of the menu. A release of the click read again by
// the menu would choose the month under the button (March).
TEST_F(CalendarProgramTest, IllegalInputBoxOfTheDateMenuPutsBackTheScreenInEveryStage) {
    std::string script;
    for (const char* stage : {"year", "month", "day"}) {
        const std::string s = stage;
        // A key each stage refuses: a digit for the letters, 0 for the day.
        const std::string refused = s == "day" ? "key 0\n" : "key 1\n";
        script += "snap " + s + "_before\n";
        script += refused + "key Enter\nsnap " + s + "_key\n";
        script += refused + "click 320 194\nmove 639 349\nsnap " + s + "_click\n";
        script += refused + "tap 320 194\nmove 639 349\nsnap " + s + "_tap\n";
        script += s == "year" ? "key A\n" : s == "month" ? "key A\n" : "key 9\nkey Enter\n";
    }
    script += "snap day_screen\nkey Esc\n";
    const CalendarRun result = run_calendar("2001-03-15", script, SET_DATE);
    expect_handed_back(result);
    for (const char* stage : {"year", "month", "day"}) {
        SCOPED_TRACE(stage);
        const std::string before = snap(std::string(stage) + "_before");
        ASSERT_FALSE(before.empty());
        for (const char* how : {"_key", "_click", "_tap"}) EXPECT_TRUE(snap(std::string(stage) + how) == before) << how;
    }
    EXPECT_FALSE(snap("day_before") == snap("month_before"));
    EXPECT_TRUE(has(result.trace, "\"Sunday - January 9, 1994\"")) << "the day chosen after the boxes";
}

// The edit question answered by a click on its buttons, slow or quick; the
// release of the click is the box's, so the day screen under it does not
// take it for a click on the line under the button (8:00).
struct EditClickCase {
    const char* name;
    const char* answer;  // the click on "Edit" or "Other Key"
    const char* rest;    // what follows on the day screen
    const char* line1;   // the stored first and fourth lines
    const char* line4;
};

class CalendarEditClickTest : public CalendarProgramTest, public ::testing::WithParamInterface<EditClickCase> {};

TEST_P(CalendarEditClickTest, QuestionAnswersAClickAndKeepsItsRelease) {
    const EditClickCase& c = GetParam();
    expect_handed_back(run_calendar("2001-03-15", "text Sales meeting\nkey F2\n"));
    const CalendarRun result =
        run_calendar("2001-03-15", std::string("snap question\n") + c.answer + "snap answered\n" + c.rest);
    expect_handed_back(result);
    const std::vector<Day> days = stored_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].lines[0], c.line1);
    EXPECT_EQ(days[0].lines[3], c.line4);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, CalendarEditClickTest,
    ::testing::Values(
        EditClickCase{"EditClicked", "click 270 194\n", "key End\ntext  at ten\nkey F2\n", "Sales meeting at ten", ""},
        EditClickCase{"EditTapped", "tap 270 194\n", "key End\ntext  at ten\nkey F2\n", "Sales meeting at ten", ""},
        EditClickCase{"EditHeld", "press 270 194\nwait 30\nrelease 270 194\n", "key End\ntext  at ten\nkey F2\n",
                      "Sales meeting at ten", ""},
        // Another key: an empty day, saved over the stored one after the
        // replace question.
        EditClickCase{"OtherKeyClicked", "click 370 194\n", "text New plan\nkey F2\nkey Y\n", "New plan", ""},
        EditClickCase{"OtherKeyTapped", "tap 370 194\n", "text New plan\nkey F2\nkey Y\n", "New plan", ""}),
    [](const ::testing::TestParamInfo<EditClickCase>& info) { return std::string(info.param.name); });

// The shared-key notice: its line inside the box's inner border (x 206 ..
// 434, centred on 320), and the day screen as it was once it closes.
TEST_F(CalendarProgramTest, SharedKeyNoticeFitsItsBoxAndPutsBackTheScreen) {
    expect_handed_back(run_calendar("1996-12-31", "text Old year\nkey F2\n"));
    const CalendarRun result =
        run_calendar("1997-01-01", "text New year\nsnap typed\nkey F2\nkey Enter\nsnap closed\nkey Esc\n");
    expect_handed_back(result);
    const std::string line = "\"12-31-96 Holds This Day's Key\"";
    const size_t at = result.trace.find(line);
    ASSERT_NE(at, std::string::npos) << result.trace;
    const size_t start = result.trace.rfind("\ntext ", at) + 1;
    char font[16] = {};
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(result.trace.c_str() + start, "text %15s %d %d", font, &x, &y), 3);
    EXPECT_GE(x, 208) << font;
    EXPECT_EQ(y, 159);
    // The box's area comes back as it was; the day screen's cursor (outside
    // it) turns to the edit style as the day goes on after the notice.
    const Snapshot typed = read_snapshot(root + "/typed.png");
    const Snapshot closed = read_snapshot(root + "/closed.png");
    ASSERT_TRUE(typed.ok());
    EXPECT_EQ(pixels_differing_in(typed, closed, {200, 115, 440, 225}), 0);
}

struct LaunchCase {
    const char* name;
    Row row;
    Row handed_back;
    bool notice;  // the "Returning To" notice (message 21)
};

class CalendarLaunchTest : public CalendarProgramTest, public ::testing::WithParamInterface<LaunchCase> {};

// Launches that hand back without showing a day: the import (its value
// echoed in slots 5 and 6) and the list of stored dates, which has none.
TEST_P(CalendarLaunchTest, HandsBackWithItsRow) {
    const LaunchCase& c = GetParam();
    // Esc closes the notice that no dates are on file (the list), or
    // aborts at the import's file-name prompt and closes the aborted box.
    const CalendarRun result = run_calendar("2001-03-15", "key Esc\nkey Esc\n", c.row);
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(result.started[0].args, c.handed_back);
    EXPECT_EQ(has(result.trace, "message 21"), c.notice);
    EXPECT_FALSE(has(result.trace, "Calendar Information"));
}

INSTANTIATE_TEST_SUITE_P(
    Launches, CalendarLaunchTest,
    ::testing::Values(
        LaunchCase{"ImportValue1", {CALENDAR_NAME, "49", "0", "0", "1", "0", "1", "2"},
                   {"0", DAY_MENU_NAME, "10", "7", "1", "49", "1", "2"}, true},
        LaunchCase{"ImportValue0", {CALENDAR_NAME, "49", "0", "0", "0", "0", "0", "1"},
                   {"0", DAY_MENU_NAME, "10", "7", "0", "49", "0", "1"}, true},
        LaunchCase{"DatesListLeft", {CALENDAR_NAME, "0", "5", "0", "1", "0", "0", "2"}, HAND_BACK, false}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A calendar refused at its first open (its update flag set, as a program
// without the journal leaves it when it is ended in a change) is reported
// with the status box before the day takes a key; the calendar hands back
// and the file is left as it was. A journal left by a killed calendar is
// put back instead, and the day opens as it was stored.
TEST_F(CalendarProgramTest, ADamagedCalendarIsReportedBeforeAnyTyping) {
    insert_records("CALENDAR.TDB", RECORD_SIZE, 4, {std::string("2631\0" "03-15-01\0\0\0\0\0Stored", 25)});
    const std::string path = data + "/CALENDAR.TDB";
    std::string bytes = read_file(path);
    ASSERT_GE(bytes.size(), 20u);
    bytes[6] = static_cast<char>(bytes[6] | 1);
    ASSERT_TRUE(write_file(path, bytes));
    // Today's day: the box before any key.
    const CalendarRun r = run_calendar("2001-03-15", "key Enter\ntext Typed\nkey F2\n");
    expect_handed_back(r);
    const size_t box = r.trace.find("db status 7\n");
    ASSERT_NE(box, std::string::npos) << r.trace;
    const size_t first_key = r.trace.find("\nkey ");
    EXPECT_TRUE(first_key == std::string::npos || box < first_key) << "the box before any key:\n" << r.trace;
    EXPECT_EQ(read_file(path), bytes) << "the damaged file is left as it was";

    // A chosen date: the date menu says it when it would mark the stored
    // days of the month, and no day is opened to type into.
    const CalendarRun chosen = run_calendar("2001-03-15", "key Enter\ntext Typed\nkey F2\n", SET_DATE);
    expect_handed_back(chosen);
    EXPECT_TRUE(has(chosen.trace, "db status 7\n")) << chosen.trace;
    EXPECT_FALSE(has(chosen.trace, "\"Thursday - March 15, 2001\"")) << chosen.trace;
    EXPECT_EQ(read_file(path), bytes) << "the damaged file is left as it was";
}

}  // namespace

namespace {

// A damaged TAVPARAM.TDB is said at the program's start with the status
// box (70: "Error Opening" / "Organizer Parameters" / "Database"), before
// the day takes a key; the day then opens as usual and is saved.
TEST_F(CalendarProgramTest, ADamagedParametersDatabaseIsSaidAtTheStart) {
    const std::string path = data + "/TAVPARAM.TDB";
    std::string bytes = read_file(path);
    ASSERT_GE(bytes.size(), 20u);
    bytes[6] = static_cast<char>(bytes[6] | 1);
    ASSERT_TRUE(write_file(path, bytes));
    const CalendarRun r = run_calendar("2001-03-15", "key Enter\ntext Still saved\nkey F2\n");
    expect_handed_back(r);
    const size_t box = r.trace.find("db status 70\n");
    ASSERT_NE(box, std::string::npos) << r.trace;
    const size_t first_key = r.trace.find("\nkey ");
    EXPECT_TRUE(first_key == std::string::npos || box < first_key) << "the box before any key:\n" << r.trace;
    const std::vector<Day> days = stored_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].lines[0], "Still saved");
    EXPECT_EQ(read_file(path), bytes) << "the damaged file is left as it was";
}

}  // namespace
