// The features of the calendar and tickler reports that the editions below
// 200 and from 500 to 599 offer: several dates marked in the dates list for
// one printout (CALTMP.TDB / TICKTMP.TDB), the pocket-planner ("Daytimer")
// layout of the calendar, the number of copies, exports that append. CI
// runs these in the edition 100 and 500 builds; the delivered edition 200
// has none of them (its printouts are covered by day_reports_program_test).
#include "day_program_fixture.h"
#include "edition.h"

namespace {

constexpr bool MULTI_DAY = EDITION < 200 || (EDITION >= EDITION_PERSONAL && EDITION < 600);
constexpr bool PERSONAL = EDITION >= EDITION_PERSONAL;

struct DayKind {
    const char* name;
    const char* path;
    const char* own_name;
    const char* list_action;
    const char* day_action;
    const char* today_sub_mode;
    const DayShape* shape;
    const char* prn;
    const char* txt;
    const char* tmp;  // the marked dates' file
    const char* layout_key;  // the answer to the layout question, or ""
};

const DayKind CALENDAR = {"Calendar", CALENDAR_PATH, PERSONAL ? "PTAVRO3.EXE" : "TAVRO9.EXE", "0", "0", "1",
                          &CALENDAR_SHAPE, "CALENDAR.PRN", "CALENDAR.TXT", "CALTMP.TDB", "key R\n"};
const DayKind TICKLER = {"Tickler", TICKLER_PATH, PERSONAL ? "PTAVRO4.EXE" : "TAVRO10.EXE", "2", "1", "0",
                         &TICKLER_SHAPE, "TICKLER.PRN", "TICKLER.TXT", "TICKTMP.TDB", ""};

class MultiDayReportTest : public DayProgramFixture, public ::testing::WithParamInterface<const DayKind*> {
protected:
    void SetUp() override {
        if (!MULTI_DAY) GTEST_SKIP() << "edition " << EDITION << " prints one day";
        DayProgramFixture::SetUp();
        // 03-15-01, 03-16-01 and 03-17-01 stored.
        std::vector<std::string> records;
        for (int d = 15; d <= 17; d++) {
            char date[9];
            std::snprintf(date, sizeof date, "03-%02d-01", d);
            records.push_back(day_bytes(*kind().shape, std::to_string(2616 + d), date, {"Day " + std::to_string(d)}));
        }
        store_days(*kind().shape, records);
    }
    const DayKind& kind() { return *GetParam(); }
    DayRun run(const std::string& script, const Row& row) {
        return run_day_program(kind().path, "2001-03-20", script, row, {"TAVRO_LPT1_STATUS=0x90"});
    }
    Row print_list() { return {kind().own_name, kind().list_action, "10", "0", "1", "0", "0", "2"}; }
    size_t count(const std::string& text, const std::string& piece) {
        size_t n = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) n++;
        return n;
    }
};

TEST_P(MultiDayReportTest, MarkedDatesArePrintedOnceEachInMarkingOrder) {
    // a, b and c marked, b unmarked, F2; the layout (calendar) and one copy.
    const DayRun result =
        run(std::string("key a\nkey b\nkey c\nkey b\nkey F2\n") + kind().layout_key + "key Enter\n", print_list());
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    const std::string printed = read_file(data + "/" + kind().prn);
    EXPECT_EQ(count(printed, "March 15, 2001"), 1u) << printed;
    EXPECT_EQ(count(printed, "March 16, 2001"), 0u);
    EXPECT_EQ(count(printed, "March 17, 2001"), 1u);
    EXPECT_LT(printed.find("Day 15"), printed.find("Day 17"));
    EXPECT_EQ(count(printed, "\f"), 2u) << "one form feed a day";
    EXPECT_NE(access((data + "/" + kind().tmp).c_str(), F_OK), 0) << "the marked dates go with the printout";
}

TEST_P(MultiDayReportTest, F2WithNoDateMarkedSaysSo) {
    const DayRun result = run("key F2\nkey Enter\nkey Esc\n", print_list());
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "message 500")) << result.trace;
    EXPECT_NE(access((data + "/" + kind().prn).c_str(), F_OK), 0);
}

TEST_P(MultiDayReportTest, ExportsAppend) {
    const Row today = {kind().own_name, kind().day_action, "15", kind().today_sub_mode, "1", "0", "0", "2"};
    run_day_program(kind().path, "2001-03-15", "key E\nkey F4\nkey Esc\n", today);
    const std::string once = read_file(data + "/" + kind().txt);
    ASSERT_FALSE(once.empty());
    run_day_program(kind().path, "2001-03-15", "key E\nkey F4\nkey Esc\n", today);
    EXPECT_EQ(read_file(data + "/" + kind().txt), once + once);
}

// How a first print list ends before its marks are printed.
struct ListEnding {
    const char* name;
    const char* keys;     // after a and b are marked (the layout answer follows F2 where there is one)
    bool after_layout;    // the keys follow F2 and the layout question
    const char* printer;  // the printer's status and the printer flag of that run
    const char* flag;
};

const ListEnding LIST_ENDINGS[] = {
    {"EscFromTheList", "key Esc\n", false, "0x90", "0"},
    {"NoCopies", "text 0\nkey Enter\n", true, "0x90", "0"},
    {"PrinterGivenUp", "key Enter\nkey Enter\nkey Enter\n", true, "0x20", "1"},
    // The script ends while the dates are marked: the run stops there and
    // leaves its marks on disk.
    {"StoppedWhileMarking", "", false, "0x90", "0"},
};

class StaleMarksTest : public MultiDayReportTest {};

// Marks of an earlier list that did not print never reach a later
// printout: the next list marks c alone and its printout holds c alone.
TEST_P(StaleMarksTest, AnEarlierListsMarksAreNotPrinted) {
    for (const ListEnding& e : LIST_ENDINGS) {
        SCOPED_TRACE(e.name);
        std::string first = "key a\nkey b\n";
        if (e.after_layout) first += std::string("key F2\n") + kind().layout_key;
        first += e.keys;
        const Row first_row = {kind().own_name, kind().list_action, "10", "0", "1", e.flag, "0", "2"};
        run_day_program(kind().path, "2001-03-20", first, first_row, {std::string("TAVRO_LPT1_STATUS=") + e.printer});
        if (std::string(e.name) != "StoppedWhileMarking") {
            EXPECT_NE(access((data + "/" + kind().tmp).c_str(), F_OK), 0) << "no marks left on disk";
        }
        unlink((data + "/" + kind().prn).c_str());

        const DayRun second =
            run(std::string("key c\nkey F2\n") + kind().layout_key + "key Enter\n", print_list());
        EXPECT_EQ(second.run.status, 0) << second.run.output << second.trace;
        ASSERT_EQ(second.started.size(), 1u) << second.trace;
        const std::string printed = read_file(data + "/" + kind().prn);
        EXPECT_EQ(count(printed, "March 15, 2001"), 0u) << printed;
        EXPECT_EQ(count(printed, "March 16, 2001"), 0u) << printed;
        EXPECT_EQ(count(printed, "March 17, 2001"), 1u) << printed;
        EXPECT_EQ(count(printed, "\f"), 1u) << "one day printed";
        EXPECT_NE(access((data + "/" + kind().tmp).c_str(), F_OK), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BothDays, StaleMarksTest, ::testing::Values(&CALENDAR, &TICKLER),
                         [](const ::testing::TestParamInfo<const DayKind*>& info) {
                             return std::string(info.param->name);
                         });

INSTANTIATE_TEST_SUITE_P(BothDays, MultiDayReportTest, ::testing::Values(&CALENDAR, &TICKLER),
                         [](const ::testing::TestParamInfo<const DayKind*>& info) {
                             return std::string(info.param->name);
                         });

class DaytimerTest : public DayProgramFixture {};

TEST_F(DaytimerTest, LongLinesAreCutAfterTheirLastBlankAndNothingIsDropped) {
    if (!MULTI_DAY) GTEST_SKIP() << "edition " << EDITION << " has no daytimer layout";
    // Line 1: 39 characters, the last blank of the first 20 is the 17th.
    // Line 2: 20 characters, written whole. Line 3: 25 characters, no
    // blank in the first 20: cut at 20.
    const std::string line1 = "Meeting with the regional sales office";  // 38
    const std::string long1 = line1 + "s";                                // 39
    const std::string line2 = "Exactly twenty chars";
    const std::string line3 = "Abcdefghijklmnopqrstuvwxy";
    store_days(CALENDAR_SHAPE, {day_bytes(CALENDAR_SHAPE, "2631", "03-15-01", {long1, line2, line3})});
    const Row print_list = {PERSONAL ? "PTAVRO3.EXE" : "TAVRO9.EXE", "0", "10", "0", "1", "0", "0", "2"};
    const DayRun result = run_day_program(CALENDAR_PATH, "2001-03-20", "key a\nkey F2\nkey D\nkey Enter\n", print_list,
                                          {"TAVRO_LPT1_STATUS=0x90"});
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    const std::string printed = read_file(data + "/CALENDAR.PRN");
    const std::string twelve(12, ' ');
    // The header without the regular layout's heading and prefix; every
    // entry takes two printed lines: a text written whole and its line end,
    // or a cut text and its continuation, which has no line end after it.
    std::string expected = "     Thursday - March 15, 2001\r\n";
    expected += "\r\n     5:00   Meeting with the \r\n" + twelve + "regional sales office\r\n" + twelve + "s";
    expected += "\r\n     6:00   Exactly twenty chars\r\n";
    expected += "\r\n     7:00   Abcdefghijklmnopqrst\r\n" + twelve + "uvwxy";
    for (int hour : {8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8})
        expected += "\r\n     " + std::to_string(hour) + ":00 " + (hour < 10 ? "  " : " ") + "\r\n";
    expected += "\r\n\f";
    EXPECT_EQ(printed, expected);
}

}  // namespace
