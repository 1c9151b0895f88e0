// The main menu run headless: each launch it starts reaches the module
// program with the exact argument row, the settings of a hand-back row are
// kept, and a program that is not there leaves the menu running.
#include <unistd.h>

#include <string>
#include <vector>

#include "edition_features.h"
#include "program_harness.h"

namespace {

using MenuRun = ProgramResult;

// The calendar's start line in a trace: the file, then argv[0] and argv[1]
// name it, then the rest of the row.
std::string calendar_row(const std::string& rest) {
    return std::string(CALENDAR_NAME) + " " + CALENDAR_NAME + " " + CALENDAR_NAME + " " + rest;
}

class MenuTest : public ProgramHarness {
protected:
    // The menu itself is run here; the modules are stand-ins or real
    // programs each test puts in the program folder.
    MenuTest() { menu_stand_in = false; }

    // Puts the argument recorder in the program folder under a module's name.
    void install_stand_in(const std::string& name) { install_program(RECORDER_PATH, name); }

    // The menu run on the real clock, as a person starts it; settings of
    // the test win over the harness's.
    MenuRun run_menu(const std::string& script, std::vector<std::string> args = {},
                     const std::vector<std::string>& env = {}) {
        args.insert(args.begin(), MENU_PATH);
        std::vector<std::string> settings = {"TAVRO_CLOCK", "TAVRO_SNAP_DIR", "TAVRO_DATE=2001-03-15", "TAVRO_MENU_RETURN"};
        settings.insert(settings.end(), env.begin(), env.end());
        return run_in_data(MENU_PATH, args, script, settings);
    }
};

struct LaunchCase {
    const char* name;
    const char* program;
    const char* script;
    std::vector<std::string> row;
    std::vector<std::string> menu_args = {};
};

void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuLaunchTest : public MenuTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(MenuLaunchTest, StartsTheProgramWithItsRow) {
    const LaunchCase& c = GetParam();
    install_stand_in(c.program);
    const MenuRun result = run_menu(c.script, c.menu_args);
    EXPECT_EQ(result.run.status, 0) << result.trace;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(result.started[0].args, c.row);
}

// The module list: Calendar, Activity Tickler, Sales Forecaster, Product
// Forecaster, Expense Reports, Sales Call Reports.
INSTANTIATE_TEST_SUITE_P(
    Launches, MenuLaunchTest,
    ::testing::Values(
        LaunchCase{"CalendarToday", CALENDAR_NAME, "key Enter\nkey Enter\n",
                   {CALENDAR_NAME, CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"}},
        // The person's import hands on launch value 0 without asking.
        LaunchCase{"CalendarImport", CALENDAR_NAME, "key Enter\nkey End\nkey Enter\n",
                   {CALENDAR_NAME, CALENDAR_NAME, "49", "0", "0", "1", "0", "0", "2"}},
        // With the developer switch the import asks for the launch value.
        LaunchCase{"CalendarImportWithValue1", CALENDAR_NAME,
                   "key Enter\nkey End\nkey Up\nkey Enter\nkey Down\nkey Enter\n",
                   {CALENDAR_NAME, CALENDAR_NAME, "49", "0", "0", "1", "0", "1", "2"},
                   {"--developer"}},
        LaunchCase{"SalesForecastReturnAtOnce", "TAVRO5.EXE",
                   "key Down\nkey Down\nkey Enter\nkey End\nkey Enter\n",
                   {"TAVRO5.EXE", "89", "0", "1", "8", "1", "0", "0", "", "1", "2"},
                   {"--developer"}},
        // Without the switch End reaches the last print launch, not a
        // developer one.
        LaunchCase{"SalesForecastLastPersonEntry", "TAVRO5.EXE",
                   "key Down\nkey Down\nkey Enter\nkey End\nkey Enter\nkey Enter\n"
                   "key Enter\ntext Bo\nkey Enter\n",
                   {"TAVRO5.EXE", "0", "10", "1", "8", "1", "0", "6", "Bo", "1", "2"}},
        LaunchCase{"TicklerChosenDate", TICKLER_NAME, "key Down\nkey Enter\nkey Down\nkey Enter\n",
                   {TICKLER_NAME, TICKLER_NAME, "1", "15", "6", "1", "0", "0", "2"}},
        // Account forecast for 1995 for a typed name: its blank travels as 31.
        LaunchCase{"SalesForecastTypedAccount", "TAVRO5.EXE",
                   "key Down\nkey Down\nkey Enter\nkey Enter\nkey Enter\nkey Home\nkey Down\n"
                   "key Enter\ntext Acme Tool\nkey Enter\n",
                   {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme\x1fTool", "1", "2"}},
        LaunchCase{"ProductTotalsReport", "TAVRO6.EXE",
                   "key Down\nkey Down\nkey Down\nkey Enter\nkey Down\nkey Down\nkey Down\n"
                   "key Down\nkey Down\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey Enter\n",
                   {"TAVRO6.EXE", "0", "10", "4", "8", "1", "0", "5", "", "1", "2"}},
        LaunchCase{"ExpenseEdit", "TAVRO8.EXE",
                   "key Up\nkey Up\nkey Enter\nkey Down\nkey Down\nkey Enter\n",
                   {"TAVRO8.EXE", "TAVRO8.EXE", "3", "5", "1", "0", "2"}},
        // Clicks: a module row (24 pixels from y 60), then a launch row (19
        // pixels from y 60) of the launches offered.
        LaunchCase{"ClickedExpenseEdit", "TAVRO8.EXE", "click 60 160\nclick 300 100\n",
                   {"TAVRO8.EXE", "TAVRO8.EXE", "3", "5", "1", "0", "2"}},
        LaunchCase{"ClickedDeveloperLeaveAtOnce", CALENDAR_NAME, "click 60 65\nclick 300 200\n",
                   {CALENDAR_NAME, CALENDAR_NAME, "0", "99", "0", "1", "0", "0", "2"},
                   {"--developer"}},
        LaunchCase{"CallReportPrint", "TAVRO7.EXE",
                   "key Up\nkey Enter\nkey Down\nkey Down\nkey Enter\ntext Bo\nkey Enter\n",
                   {"TAVRO7.EXE", "TAVRO7.EXE", "0", "10", "1", "0", "Bo", "1", "2"}}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, HandBackSettingsAreKeptForTheNextLaunch) {
    install_stand_in(CALENDAR_NAME);
    // Back from the calendar's import with launch value 1, mouse help off
    // and the driver's pointer.
    const MenuRun result =
        run_menu("key Enter\nkey Enter\n", {DAY_MENU_NAME, "10", "7", "0", "49", "1", "1"});
    EXPECT_EQ(result.run.status, 0);
    ASSERT_EQ(result.started.size(), 1u);
    EXPECT_EQ(result.started[0].args, (std::vector<std::string>{CALENDAR_NAME, CALENDAR_NAME, "0",
                                                                "15", "1", "0", "0", "0", "1"}));
    EXPECT_NE(result.trace.find("Back from Calendar: import done, launch value 1."),
              std::string::npos);
}

TEST_F(MenuTest, PrinterSettingIsSavedAndPassed) {
    install_stand_in("TAVRO8.EXE");
    MenuRun result = run_menu("key F3\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0);
    result = run_menu("key Up\nkey Up\nkey Enter\nkey Enter\n");
    ASSERT_EQ(result.started.size(), 1u);
    EXPECT_EQ(result.started[0].args[5], "1");
}

TEST_F(MenuTest, MissingProgramShowsABoxAndTheMenuStays) {
    const MenuRun result = run_menu("key Up\nkey Up\nkey Enter\nkey Enter\nkey Enter\nkey Esc\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.trace;
    EXPECT_TRUE(result.started.empty());
    EXPECT_NE(result.trace.find("Expense Reports is not built yet:"), std::string::npos);
}

// One script drives the whole run: the menu starts the real calendar
// program, which takes the rest of the script, saves a day and hands back
// to the menu, which takes what is left and leaves.
TEST_F(MenuTest, OneScriptRunsFromTheMenuIntoTheCalendarAndBack) {
    ASSERT_EQ(symlink(MENU_PATH, (bin + "/" + DAY_MENU_NAME).c_str()), 0);
    ASSERT_EQ(symlink(CALENDAR_PATH, (bin + "/" + CALENDAR_NAME).c_str()), 0);
    const MenuRun result =
        run_menu("key Enter\nkey Enter\ntext Lunch\nkey F2\nkey Esc\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.trace;
    const size_t to_calendar = result.trace.find("start " + calendar_row("0 15 1 1 0 0 2"));
    const size_t to_menu = result.trace.find(std::string("start ") + DAY_MENU_NAME + " 0 " + DAY_MENU_NAME + " 10 7 1 0 0 2");
    ASSERT_NE(to_calendar, std::string::npos) << result.trace;
    ASSERT_NE(to_menu, std::string::npos) << result.trace;
    EXPECT_LT(to_calendar, to_menu);
    // The menu came back once, on the calendar's launch list, and read the
    // last two keys (back to the module list, leave): no second start.
    EXPECT_EQ(result.trace.find(std::string("start ") + CALENDAR_NAME + " ", to_calendar + 1), std::string::npos);
    EXPECT_NE(result.trace.find("Back from Calendar.", to_menu), std::string::npos);
    const std::string stored = read_file(data + "/CALENDAR.TDB");
    EXPECT_NE(stored.find("Lunch"), std::string::npos);
}

TEST_F(MenuTest, EscLeavesTheSuite) {
    const MenuRun result = run_menu("key Esc\n");
    EXPECT_EQ(result.run.status, 0);
    EXPECT_TRUE(result.started.empty());
}

TEST_F(MenuTest, MissingFontIsAFailure) {
    ASSERT_EQ(unlink((data + "/HLV16.GFT").c_str()), 0);
    const MenuRun result = run_menu("key Esc\n");
    EXPECT_EQ(result.run.status, 1);
    EXPECT_NE(result.run.output.find("HLV16.GFT"), std::string::npos);
}

// The trace line of a string the menu draws in a colour.
bool drawn(const std::string& trace, const std::string& text, int colour) {
    const std::string tail = " " + std::to_string(colour) + " \"" + text + "\"";
    for (size_t at = trace.find(tail); at != std::string::npos; at = trace.find(tail, at + 1)) {
        const size_t line_start = trace.rfind('\n', at);
        if (trace.compare(line_start == std::string::npos ? 0 : line_start + 1, 5, "text ") == 0) {
            return true;
        }
    }
    return false;
}

bool drawn_at_all(const std::string& trace, const std::string& text) {
    return trace.find(" \"" + text + "\"\n") != std::string::npos;
}

// The launches that only try command lines are offered with --developer
// only; the person's launches are there either way.
TEST_F(MenuTest, DeveloperLaunchesOnlyWithTheSwitch) {
    struct Case {
        std::vector<std::string> args;
        bool offered;
    };
    for (const Case& c : {Case{{}, false}, Case{{"--developer"}, true}}) {
        // Open the calendar's list, then the sales forecaster's, then leave.
        const MenuRun result =
            run_menu("key Enter\nkey Left\nkey Down\nkey Down\nkey Enter\nkey Esc\nkey Esc\n", c.args);
        EXPECT_EQ(result.run.status, 0) << result.trace;
        for (const char* label : {"Start and leave at once", "Return at once (import)",
                                  "Return at once", "Import events, launch value asked"}) {
            EXPECT_EQ(drawn_at_all(result.trace, label), c.offered) << label;
        }
        for (const char* label : {"Today's calendar", "Import events from a text file",
                                  "Print the totals of every year"}) {
            EXPECT_TRUE(drawn_at_all(result.trace, label)) << label;
        }
    }
}

// A module whose program is not in the suite's folder is greyed with the
// word "not built"; a built one is drawn in black, and opening a launch of
// an unbuilt one gives the box at once, without asking for values.
TEST_F(MenuTest, ModulesNotBuiltAreGreyedWithAWord) {
    install_stand_in(CALENDAR_NAME);
    install_stand_in("TAVRO7.EXE");
    const MenuRun result = run_menu(
        "key Down\nkey Down\nkey Enter\nkey Enter\nkey Enter\nkey Esc\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.trace;
    EXPECT_TRUE(result.started.empty());
    EXPECT_TRUE(drawn(result.trace, "Sales Call Reports", 0));
    for (const char* title : {"Activity Tickler", "Product Forecaster", "Expense Reports"}) {
        EXPECT_TRUE(drawn(result.trace, title, 8)) << title;
        EXPECT_FALSE(drawn(result.trace, title, 0)) << title;
    }
    EXPECT_TRUE(drawn(result.trace, "not built", 8));
    EXPECT_TRUE(drawn(result.trace, "TAVRO5.EXE is not built: nothing here opens.", 8));
    EXPECT_NE(result.trace.find("Sales Forecaster is not built yet:"), std::string::npos);
    // No forecast type was asked before the box.
    EXPECT_FALSE(drawn_at_all(result.trace, "Forecast Type"));
    // The calendar (built) is never greyed.
    EXPECT_FALSE(drawn(result.trace, "Calendar", 8));
}

// The fiscal year first offered is today's, held to 1994..2009.
TEST_F(MenuTest, FirstYearOfferedIsTodaysHeldToTheRange) {
    install_stand_in("TAVRO5.EXE");
    struct Case {
        const char* date;
        const char* year_index;
    };
    for (const Case& c : {Case{"2001-03-15", "8"}, Case{"2009-12-31", "16"},
                          Case{"2015-06-01", "16"}, Case{"1990-01-01", "1"}}) {
        // The sales forecaster's "Return at once" row carries the year.
        const MenuRun result = run_menu("key Down\nkey Down\nkey Enter\nkey End\nkey Enter\n",
                                        {"--developer"}, {std::string("TAVRO_DATE=") + c.date});
        ASSERT_EQ(result.started.size(), 1u) << c.date;
        EXPECT_EQ(result.started[0].args[4], c.year_index) << c.date;
        remove_tree(root + "/started");
    }
}

// Without the switch the calendar offers six launches: a click where the
// developer ones would stand starts nothing.
TEST_F(MenuTest, ClickBelowTheOfferedLaunchesStartsNothing) {
    install_stand_in(CALENDAR_NAME);
    const MenuRun result = run_menu("click 60 65\nclick 300 200\nclick 300 181\nkey Esc\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.trace;
    EXPECT_TRUE(result.started.empty());
    // The same click on the sixth row (y 155..171) is the person's import.
    const MenuRun import = run_menu("click 60 65\nclick 300 160\n");
    ASSERT_EQ(import.started.size(), 1u) << import.trace;
    EXPECT_EQ(import.started[0].args[2], "49");
}

// The line that says how to use the menu, on the module list and on a
// launch list.
TEST_F(MenuTest, HintLineSaysHowToOpenMoveAndLeave) {
    const MenuRun result = run_menu("key Enter\nkey Esc\nkey Esc\n");
    EXPECT_TRUE(drawn_at_all(
        result.trace, "Up/Down choose   Enter, Right or a click shows its entries   Esc leaves"));
    EXPECT_TRUE(drawn_at_all(
        result.trace, "Up/Down choose   Enter or a click opens   Left or Esc back to the modules"));
}

// After a hand-back the launch last started is marked again, so that Enter
// starts it once more; a launch kept for another module than the one that
// came back marks that module's first launch instead.
struct ReturnCase {
    const char* name;
    std::vector<std::string> hand_back;
    const char* kept;
    const char* program;
    std::vector<std::string> row;
};

void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuReturnTest : public MenuTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(MenuReturnTest, EnterStartsTheMarkedLaunch) {
    const ReturnCase& c = GetParam();
    install_stand_in(c.program);
    std::vector<std::string> env;
    if (c.kept[0] != '\0') {
        env.push_back(std::string("TAVRO_MENU_RETURN=") + c.kept);
    }
    const MenuRun result = run_menu("key Enter\nkey Enter\nkey Enter\n", c.hand_back, env);
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(result.started[0].args, c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Returns, MenuReturnTest,
    ::testing::Values(
        // Back from the calendar's print launch (group 0, entry 4).
        ReturnCase{"CalendarPrint", {DAY_MENU_NAME, "10", "7", "1", "0", "0", "2"}, "0 4 0",
                   CALENDAR_NAME, {CALENDAR_NAME, CALENDAR_NAME, "0", "10", "0", "1", "0", "0", "2"}},
        // Both forecasters hand back module 4: the product forecaster's
        // launch (group 3) is kept, not the sales forecaster's.
        ReturnCase{"ProductForecasterEdit", {"TAVRO.EXE", "10", "4", "1", "0", "0", "2", "1"},
                   "3 1 0", "TAVRO6.EXE",
                   {"TAVRO6.EXE", "0", "5", "3", "8", "1", "0", "0", "", "1", "2"}},
        // A developer launch comes back with the switch still on.
        ReturnCase{"DeveloperLeaveAtOnce", {DAY_MENU_NAME, "10", "7", "1", "0", "0", "2"}, "0 7 1",
                   CALENDAR_NAME, {CALENDAR_NAME, CALENDAR_NAME, "0", "99", "0", "1", "0", "0", "2"}},
        // Kept for the calendar, but the tickler came back: the tickler's
        // first launch.
        ReturnCase{"OtherModuleCameBack", {DAY_MENU_NAME, "10", "8", "1", "0", "0", "2"}, "0 4 0",
                   TICKLER_NAME,
                   {TICKLER_NAME, TICKLER_NAME, "1", "15", "0", "1", "0", "0", "2"}},
        // Nothing kept: the module that came back, on its first launch.
        ReturnCase{"NothingKept", {"TAVRO.EXE", "10", "6", "1", "0", "0", "2"}, "", "TAVRO8.EXE",
                   {"TAVRO8.EXE", "TAVRO8.EXE", "0", "15", "1", "0", "2"}}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// End to end through the real calendar: a chosen-date launch, left with Esc
// in the date-selection menu, comes back to the menu with that launch
// marked, and Enter starts it again.
TEST_F(MenuTest, LaunchStaysMarkedAfterARealReturn) {
    ASSERT_EQ(symlink(MENU_PATH, (bin + "/" + DAY_MENU_NAME).c_str()), 0);
    ASSERT_EQ(symlink(CALENDAR_PATH, (bin + "/" + CALENDAR_NAME).c_str()), 0);
    const MenuRun result = run_menu("key Enter\nkey Down\nkey Enter\nkey Esc\n"
                                    "key Enter\nkey Esc\nkey Esc\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.trace;
    const std::string chosen_date = "start " + calendar_row("0 15 2 1 0 0 2");
    const size_t first = result.trace.find(chosen_date);
    ASSERT_NE(first, std::string::npos) << result.trace;
    const size_t back = result.trace.find(std::string("start ") + DAY_MENU_NAME + " ", first);
    ASSERT_NE(back, std::string::npos) << result.trace;
    EXPECT_NE(result.trace.find(chosen_date, back), std::string::npos) << result.trace;
}

}  // namespace

// The sales forecaster started from the menu and back, in one script: a
// new forecast entered and saved, opened again from "Edit a forecast"
// (which offers the accounts with stored forecasts), and printed.
namespace {

// The forecaster's hand-backs to the menu in a trace.
size_t count_hand_backs(const std::string& trace) {
    size_t n = 0;
    const std::string start = "start TAVRO.EXE 0 TAVRO.EXE 10 4 ";
    for (size_t at = trace.find(start); at != std::string::npos; at = trace.find(start, at + 1)) n++;
    return n;
}

// The module list to the Sales Forecaster's launches.
const std::string TO_SALES_FORECASTER = "key Down\nkey Down\nkey Enter\n";

class MenuForecasterTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_EQ(symlink(MENU_PATH, (bin + "/TAVRO.EXE").c_str()), 0);
        ASSERT_EQ(symlink(SALES_FORECASTER_PATH, (bin + "/TAVRO5.EXE").c_str()), 0);
    }
    const std::vector<std::string> printer = {"TAVRO_LPT1_STATUS=0x90", "TAVRO_CLOCK=virtual"};
};

TEST_F(MenuForecasterTest, ANewForecastIsOpenedAgainFromEditAndPrinted) {
    const std::string script = TO_SALES_FORECASTER +
                               // Enter a new forecast: account type, 2009, a typed name.
                               "key Enter\nkey Enter\nkey End\nkey Enter\ntext ACME Corp\nkey Enter\n"
                               "text 1500.00\nkey Enter\ntext 2250.50\nkey Enter\nkey F2\n"
                               // Back on the marked launch: Edit a forecast for 2009
                               // offers ACME Corp, the account stored for that year.
                               "key Down\nkey Enter\nkey Enter\nkey End\nkey Enter\nkey Enter\n"
                               "key Esc\n"
                               // Print this forecast (one copy where the edition asks).
                               "key Down\nkey Enter\nkey Enter\nkey End\nkey Enter\ntext ACME Corp\nkey Enter\n" +
                               copies_answer(MULTI_PRINT_EDITION) + "key Esc\nkey Esc\n";
    const MenuRun result = run_menu(script, {}, printer);
    EXPECT_EQ(result.run.status, 0) << result.trace;
    const std::string t = result.trace;
    const size_t entered = t.find("start TAVRO5.EXE TAVRO5.EXE 0 15 1 16 1 0 0 ACME\\x1fCorp 1 2");
    const size_t edited = t.find("start TAVRO5.EXE TAVRO5.EXE 0 5 1 16 1 0 0 ACME\\x1fCorp 1 2");
    const size_t printed = t.find("start TAVRO5.EXE TAVRO5.EXE 0 10 1 16 1 0 1 ACME\\x1fCorp 1 2");
    ASSERT_NE(entered, std::string::npos) << t;
    ASSERT_NE(edited, std::string::npos) << t;
    ASSERT_NE(printed, std::string::npos) << t;
    EXPECT_LT(entered, edited);
    EXPECT_LT(edited, printed);
    // The edit shows the stored amounts; the print carries them.
    const size_t shown = t.find("\"1500.00\"", edited);
    EXPECT_TRUE(shown != std::string::npos && shown < printed) << t;
    const std::string page = read_file(data + "/FORECAST.PRN");
    EXPECT_NE(page.find("Customer Name:      ACME Corp\r\n"), std::string::npos) << page;
    EXPECT_NE(page.find("$        2250.50\r\n"), std::string::npos);
    EXPECT_NE(page.find("$        3750.50\r\n"), std::string::npos);
    EXPECT_EQ(count_hand_backs(t), 3u);
    // With no customers on file, only the edit offers a list: the stored
    // account after "(Type a name)".
    const size_t offered = t.find("\"(Type a name)\"");
    EXPECT_TRUE(offered > entered && offered < edited) << t;
    EXPECT_NE(t.find("\"ACME Corp\"", offered), std::string::npos);
}

// Every print launch the menu offers starts TAVRO5 with its scope, writes
// FORECAST.PRN and comes back to the menu.
TEST_F(MenuForecasterTest, EveryPrintLaunchRunsAndHandsBack) {
    for (int scope = 1; scope <= 6; ++scope) {
        unlink((data + "/FORECAST.PRN").c_str());
        unlink((root + "/trace").c_str());
        std::string script = TO_SALES_FORECASTER;
        for (int i = 0; i < scope + 1; ++i) script += "key Down\n";
        script += "key Enter\nkey Enter\nkey Enter\ntext Acme\nkey Enter\n" + copies_answer(MULTI_PRINT_EDITION) +
                  "key Esc\nkey Esc\n";
        const MenuRun result = run_menu(script, {}, printer);
        EXPECT_EQ(result.run.status, 0) << scope << result.trace;
        const std::string row = "start TAVRO5.EXE TAVRO5.EXE 0 10 1 8 1 0 " + std::to_string(scope) + " Acme 1 2";
        EXPECT_NE(result.trace.find(row), std::string::npos) << scope << result.trace;
        EXPECT_EQ(count_hand_backs(result.trace), 1u) << scope;
        // Nothing is stored: scope 1 prints the empty forecast, the others the "not on file" page.
        const std::string page = read_file(data + "/FORECAST.PRN");
        EXPECT_NE(page.find(scope == 1 ? "ACCOUNT SALES FORECAST REPORT" : "Selected Forecast Information Not on File"),
                  std::string::npos)
            << scope;
    }
}

}  // namespace

namespace {

// A damaged TAVPARAM.TDB (its update flag set, as a program without the
// journal leaves it when it is ended in a change) is said on the first
// screen, before any key; F3 then says the setting could not be saved.
TEST_F(MenuTest, ADamagedParametersDatabaseIsSaidOnTheFirstScreen) {
    const std::string path = data + "/TAVPARAM.TDB";
    std::string bytes = read_file(path);
    ASSERT_GE(bytes.size(), 20u);
    bytes[6] = static_cast<char>(bytes[6] | 1);
    ASSERT_TRUE(write_file(path, bytes));
    // The box over the first screen takes a key; F3 then tries the printer
    // setting, which is not written into the damaged file.
    const MenuRun result = run_menu("key Enter\nkey F3\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.trace;
    const size_t box = result.trace.find("db damaged TAVPARAM.TDB\n");
    ASSERT_NE(box, std::string::npos) << result.trace;
    EXPECT_LT(box, result.trace.find("\nkey ")) << result.trace;
    const size_t notice = result.trace.find("TAVPARAM.TDB is damaged: tdbtool check TAVPARAM.TDB tells how.");
    ASSERT_NE(notice, std::string::npos) << result.trace;
    const size_t first_key = result.trace.find("\nkey ");
    EXPECT_TRUE(first_key == std::string::npos || notice < first_key) << result.trace;
    EXPECT_NE(result.trace.find("The printer setting could not be saved in TAVPARAM.TDB."), std::string::npos);
    EXPECT_EQ(read_file(path), bytes);
}

}  // namespace
