// The main menu run headless: each launch it starts reaches the module
// program with the exact argument row, the settings of a hand-back row are
// kept, and a program that is not there leaves the menu running.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "../platform/programs/test_processes.h"

namespace {

struct MenuRun {
    ProgramRun run;
    std::vector<Recorded> started;
    std::string trace;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = make_temp_dir();
        ASSERT_FALSE(root.empty());
        data = root + "/data";
        bin = root + "/bin";
        ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
        ASSERT_EQ(run_program({INIT_PATH, data}, {}).status, 0);
    }
    void TearDown() override { remove_tree(root); }

    // Puts the argument recorder in the program folder under a module's name.
    void install_stand_in(const std::string& name) {
        ASSERT_EQ(symlink(RECORDER_PATH, (bin + "/" + name).c_str()), 0);
    }

    MenuRun run_menu(const std::string& script, std::vector<std::string> args = {}) {
        write_file(root + "/script", script);
        args.insert(args.begin(), MENU_PATH);
        char old_dir[4096];
        EXPECT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        EXPECT_EQ(chdir(data.c_str()), 0);
        MenuRun result;
        result.run = run_program(args, {"TAVRO_VIDEO=headless", "TAVRO_INPUT=" + root + "/script",
                                        "TAVRO_TRACE=" + root + "/trace", "TAVRO_BIN=" + bin,
                                        "TAVRO_RECORD_FILE=" + root + "/started",
                                        "TAVRO_DATE=2001-03-15"});
        EXPECT_EQ(chdir(old_dir), 0);
        result.started = read_records(root + "/started");
        result.trace = read_file(root + "/trace");
        return result;
    }

    std::string root, data, bin;
};

struct LaunchCase {
    const char* name;
    const char* program;
    const char* script;
    std::vector<std::string> row;
};

void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuLaunchTest : public MenuTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(MenuLaunchTest, StartsTheProgramWithItsRow) {
    const LaunchCase& c = GetParam();
    install_stand_in(c.program);
    const MenuRun result = run_menu(c.script);
    EXPECT_EQ(result.run.status, 0) << result.trace;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(result.started[0].args, c.row);
}

// The module list: Calendar, Activity Tickler, Sales Forecaster, Product
// Forecaster, Expense Reports, Sales Call Reports.
INSTANTIATE_TEST_SUITE_P(
    Launches, MenuLaunchTest,
    ::testing::Values(
        LaunchCase{"CalendarToday", "TAVRO9.EXE", "key Enter\nkey Enter\n",
                   {"TAVRO9.EXE", "TAVRO9.EXE", "0", "15", "1", "1", "0", "0", "2"}},
        LaunchCase{"CalendarImportWithValue1", "TAVRO9.EXE",
                   "key Enter\nkey End\nkey Up\nkey Enter\nkey Down\nkey Enter\n",
                   {"TAVRO9.EXE", "TAVRO9.EXE", "49", "0", "0", "1", "0", "1", "2"}},
        LaunchCase{"TicklerChosenDate", "TAVRO10.EXE", "key Down\nkey Enter\nkey Down\nkey Enter\n",
                   {"TAVRO10.EXE", "TAVRO10.EXE", "1", "15", "6", "1", "0", "0", "2"}},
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
        LaunchCase{"CallReportPrint", "TAVRO7.EXE",
                   "key Up\nkey Enter\nkey Down\nkey Down\nkey Enter\ntext Bo\nkey Enter\n",
                   {"TAVRO7.EXE", "TAVRO7.EXE", "0", "10", "1", "0", "Bo", "1", "2"}}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, HandBackSettingsAreKeptForTheNextLaunch) {
    install_stand_in("TAVRO9.EXE");
    // Back from the calendar's import with launch value 1, mouse help off
    // and the driver's pointer.
    const MenuRun result =
        run_menu("key Enter\nkey Enter\n", {"TAVRO.EXE", "10", "7", "0", "49", "1", "1"});
    EXPECT_EQ(result.run.status, 0);
    ASSERT_EQ(result.started.size(), 1u);
    EXPECT_EQ(result.started[0].args, (std::vector<std::string>{"TAVRO9.EXE", "TAVRO9.EXE", "0",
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
    ASSERT_EQ(symlink(MENU_PATH, (bin + "/TAVRO.EXE").c_str()), 0);
    ASSERT_EQ(symlink(CALENDAR_PATH, (bin + "/TAVRO9.EXE").c_str()), 0);
    const MenuRun result =
        run_menu("key Enter\nkey Enter\ntext Lunch\nkey F2\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.trace;
    const size_t to_calendar = result.trace.find("start TAVRO9.EXE TAVRO9.EXE TAVRO9.EXE 0 15 1 1 0 0 2");
    const size_t to_menu = result.trace.find("start TAVRO.EXE 0 TAVRO.EXE 10 7 1 0 0 2");
    ASSERT_NE(to_calendar, std::string::npos) << result.trace;
    ASSERT_NE(to_menu, std::string::npos) << result.trace;
    EXPECT_LT(to_calendar, to_menu);
    // The menu came back once and read the last key: no second start.
    EXPECT_EQ(result.trace.find("start TAVRO9.EXE", to_calendar + 1), std::string::npos);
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

}  // namespace
