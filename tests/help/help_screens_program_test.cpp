// F10 on every kind of screen of the suite finds that screen's own record
// in the help database tavro-init installs: each program run headless on
// the sample data, the screen reached, F10, and the trace read for the
// help screen number opened, the record found and its page drawn. The
// product and category pickers and the transfer screens are among them.
#include <string>
#include <vector>

#include "edition_features.h"
#include "program_harness.h"

namespace {

const std::string ACME = "Acme\x1fTool\x1fWorks";

struct ScreenCase {
    const char* name;
    std::string path;
    Row row;             // as the main menu passes it: the program's own name first
    std::string reach;   // keys and clicks from the start to the screen
    std::string number;  // the help screen number the screen sets
};

class HelpScreensTest : public ProgramHarness {
protected:
    HelpScreensTest() { init_options = {"--sample"}; }

    ProgramResult run(const ScreenCase& c, const std::string& after) {
        // The forecasters read their name in argv[0]; the other programs in
        // argv[1], the program's file in argv[0].
        Row args = c.row;
        if (args.size() > 1 && args[0] == args[1]) args[0] = c.path;
        date = "2009-06-15";
        return run_in_data(c.path, args, c.reach + "key F10\n" + after, {"TAVRO_LPT1_STATUS=0x90"});
    }
};

std::vector<ScreenCase> screens() {
    const std::string cal = CALENDAR_NAME, tick = TICKLER_NAME;
    const Row calendar_day = {cal, cal, "0", "15", "1", "1", "0", "0", "2"};
    const Row tickler_day = {tick, tick, "1", "15", "0", "1", "0", "0", "2"};
    const Row new_call_report = {"TAVRO7.EXE", "TAVRO7.EXE", "0", "15", "1", "0", ACME, "1", "2"};
    // A call date for a new report: 2001 (F, then C), March (C), day 15.
    const std::string call_date = "text FCC15\n";
    std::vector<ScreenCase> out = {
        {"calendar day", CALENDAR_PATH, calendar_day, "", "046"},
        {"calendar date menu", CALENDAR_PATH, {cal, cal, "0", "15", "2", "1", "0", "0", "2"}, "", "068"},
        {"calendar transfer date menu", CALENDAR_PATH, {cal, cal, "0", "25", "0", "1", "0", "0", "2"}, "", "121"},
        {"calendar dates list", CALENDAR_PATH, {cal, cal, "0", "5", "0", "1", "0", "0", "2"}, "", "048"},
        {"calendar print dates list", CALENDAR_PATH, {cal, cal, "0", "10", "0", "1", "0", "0", "2"}, "",
         MULTI_DAY_EDITION ? "151" : "050"},
        {"tickler day", TICKLER_PATH, tickler_day, "", "160"},
        {"tickler date menu", TICKLER_PATH, {tick, tick, "1", "15", "6", "1", "0", "0", "2"}, "", "069"},
        {"tickler dates list", TICKLER_PATH, {tick, tick, "2", "5", "0", "1", "0", "0", "2"}, "", "052"},
        {"tickler print dates list", TICKLER_PATH, {tick, tick, "2", "10", "0", "1", "0", "0", "2"}, "",
         MULTI_DAY_EDITION ? "153" : "054"},
        {"tickler menu over the calendar day", CALENDAR_PATH, calendar_day, "key F12\n", "008"},
        {"calendar menu over the tickler day", TICKLER_PATH, tickler_day, "key F11\n", "006"},
        {"phone list over the calendar day", CALENDAR_PATH, calendar_day, "key F5\n", "074"},
        {"expense report of today", EXPENSE_PATH, {"TAVRO8.EXE", "TAVRO8.EXE", "0", "20", "1", "0", "2"}, "", "150"},
        {"expense date menu", EXPENSE_PATH, {"TAVRO8.EXE", "TAVRO8.EXE", "0", "15", "1", "0", "2"}, "", "067"},
        {"expense select menu", EXPENSE_PATH, {"TAVRO8.EXE", "TAVRO8.EXE", "3", "5", "1", "0", "2"}, "", "042"},
        {"expense print start date", EXPENSE_PATH, {"TAVRO8.EXE", "TAVRO8.EXE", "4", "10", "1", "0", "2"}, "", "044"},
        {"call report date menu", CALL_REPORT_PATH, new_call_report, "", "066"},
        {"call report new page 1", CALL_REPORT_PATH, new_call_report, call_date, "037"},
        {"call report new page 2", CALL_REPORT_PATH, new_call_report, call_date + "key F6\n", "113"},
        {"call report select menu", CALL_REPORT_PATH, {"TAVRO7.EXE", "TAVRO7.EXE", "0", "5", "1", "0", ACME, "1", "2"},
         "", "038"},
        {"call report print select menu", CALL_REPORT_PATH,
         {"TAVRO7.EXE", "TAVRO7.EXE", "0", "10", "1", "0", ACME, "1", "2"}, "", MULTI_PRINT_EDITION ? "040" : "155"},
        {"account forecast", FORECASTER_PATH, {"TAVRO5.EXE", "0", "15", "1", "16", "1", "0", "0", ACME, "1", "2"}, "",
         "033"},
        {"forecaster product picker", FORECASTER_PATH,
         {"TAVRO5.EXE", "0", "15", "2", "16", "1", "0", "0", ACME, "1", "2"}, "", "140"},
        {"product forecaster product picker", PRODUCT_FORECASTER_PATH,
         {"TAVRO6.EXE", "0", "15", "3", "16", "1", "0", "0", "", "1", "2"}, "", "140"},
        {"product forecaster category picker", PRODUCT_FORECASTER_PATH,
         {"TAVRO6.EXE", "0", "15", "4", "16", "1", "0", "0", "", "1", "2"}, "", "141"},
    };
    if (MULTI_PRINT_EDITION) {
        // The transfers of the new report's first page: the contacts from
        // a participant row, the products from the first product row.
        out.push_back({"call report contact transfer", CALL_REPORT_PATH, new_call_report,
                       call_date + "click 60 160\nsnap click\n", "082"});
        out.push_back({"call report product picker", CALL_REPORT_PATH, new_call_report,
                       call_date + "click 250 222\nsnap click\nclick 60 195\nsnap click\n", "142"});
    }
    return out;
}

TEST_F(HelpScreensTest, EveryScreensF10FindsItsOwnRecord) {
    for (const ScreenCase& c : screens()) {
        SCOPED_TRACE(c.name);
        const ProgramResult r = run(c, "key Esc\n");
        EXPECT_TRUE(has(r.trace, "help open " + c.number + "\n")) << r.trace;
        EXPECT_FALSE(has(r.trace, "not on file\n")) << r.trace;
        EXPECT_TRUE(has(r.trace, "help window Help Screen 1 ")) << r.trace;
        EXPECT_TRUE(has(r.trace, "help page 1 lines 0..")) << r.trace;
    }
}

// The pickers' pages: the heading, the letter demonstration with the
// list's own object word and the scroll-bar demonstration of its list.
TEST_F(HelpScreensTest, ThePickersPagesDemonstrateTheirOwnList) {
    struct Case {
        const char* name;
        std::string path;
        Row row;
        const char* heading;
        const char* list;
    };
    const Case cases[] = {
        {"products", PRODUCT_FORECASTER_PATH, {"TAVRO6.EXE", "0", "15", "3", "16", "1", "0", "0", "", "1", "2"},
         "Select Product Menu", "Product List"},
        {"categories", PRODUCT_FORECASTER_PATH, {"TAVRO6.EXE", "0", "15", "4", "16", "1", "0", "0", "", "1", "2"},
         "Select Product Category Menu", "Product Category List"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult r = run({c.name, c.path, c.row, "", ""}, "key c\nkey Esc\n");
        EXPECT_TRUE(has(r.trace, std::string(" \"") + c.heading + "\"\n")) << r.trace;
        EXPECT_TRUE(has(r.trace, std::string(" \"") + c.list + "\"\n")) << r.trace;
        EXPECT_TRUE(has(r.trace, "help test pick c\n")) << r.trace;
        // After the help the picker's list is drawn again and takes keys.
        EXPECT_FALSE(has(r.trace, "help record")) << r.trace;
    }
}

// The contact transfer's page demonstrates the digits it takes: 1 to 6.
TEST_F(HelpScreensTest, TheContactTransferPageDemonstratesItsDigits) {
    if (!MULTI_PRINT_EDITION) GTEST_SKIP() << "edition " << EDITION << " has no transfers";
    const ScreenCase c = {"contacts", CALL_REPORT_PATH,
                          {"TAVRO7.EXE", "TAVRO7.EXE", "0", "15", "1", "0", ACME, "1", "2"},
                          "text FCC15\nclick 60 160\nsnap click\n", "082"};
    const ProgramResult r = run(c, "key 3\nkey a\nkey Esc\n");
    EXPECT_TRUE(has(r.trace, "help open 082\n")) << r.trace;
    EXPECT_TRUE(has(r.trace, "help test pick 3\n")) << r.trace;
    EXPECT_FALSE(has(r.trace, "help test pick a\n")) << "the letters pick nothing on this page";
}

}  // namespace
