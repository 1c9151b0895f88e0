// tavro-init --sample: the sample records go in through the engine (tdbtool
// checks every database), nothing that is there already is written over,
// and every module program, started from the main menu on the sample data,
// shows its records (judged by the trace of what it drew) and hands back.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "edition_features.h"
#include "program_harness.h"

namespace {

const char* const SAMPLE_DATABASES[] = {
    "CUSTOMER", "PHONE",    "PRODUCT",  "PRODCAT", "QUOTAS",  "CALENDAR", "TICKLER",
    "FORECAST", "PFORCAST", "EXPENSE",  "EXPENINF", "SCALLREP",
};

class SampleDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = make_temp_dir();
        ASSERT_FALSE(root.empty());
        data = root + "/data";
    }
    void TearDown() override { remove_tree(root); }

    ProgramRun init(std::vector<std::string> args) {
        args.insert(args.begin(), INIT_PATH);
        return run_program(args, {});
    }

    // What tavro-init says on standard error for these arguments.
    std::string init_errors(const std::vector<std::string>& args) {
        const std::string file = root + "/errors.txt";
        std::vector<std::string> words = args;
        words.insert(words.begin(), INIT_PATH);
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, 2) < 0) _exit(127);
            execv(INIT_PATH, argv.data());
            _exit(127);
        }
        int status = -1;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        return read_file(file);
    }

    // tdbtool's dump of one database of the data directory.
    std::string dump(const std::string& name) {
        const ProgramRun run = run_program({TDBTOOL_PATH, "dump", data + "/" + name + ".TDB"}, {});
        EXPECT_EQ(run.status, 0) << name;
        return run.output;
    }

    std::string root, data;
};

TEST_F(SampleDataTest, EveryDatabaseIsWholeAndHoldsItsRecords) {
    const ProgramRun run = init({"--sample", data});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* name : SAMPLE_DATABASES) {
        const std::string path = data + "/" + name + ".TDB";
        const ProgramRun check = run_program({TDBTOOL_PATH, "check", path}, {});
        EXPECT_EQ(check.status, 0) << name << ": " << check.output;
        EXPECT_FALSE(dump(name).empty()) << name;
    }
    // The files agree with each other: a few records read back by key text.
    struct Expected {
        const char* database;
        const char* text;
    };
    for (const Expected& e : {
             Expected{"CUSTOMER", "Acme Tool Works"},
             Expected{"CUSTOMER", "Purchasing Manager"},
             Expected{"PHONE", "Lynch Ann"},
             Expected{"PRODUCT", "DP-200"},
             Expected{"PRODCAT", "Safety"},
             // 12-31-2009 is day 5845; the year 2009's quota key is '@'.
             Expected{"CALENDAR", "5845\\x0012-31-09"},
             Expected{"TICKLER", "5845\\x0012-31-09"},
             Expected{"EXPENSE", "5845\\x00\\x0012-31-09"},
             Expected{"QUOTAS", "@\\x00600000.00"},
             Expected{"FORECAST", "Acme Tool Works\\x7F~p\\x7F"},
             Expected{"FORECAST", "Acme Tool Works\\x7Fp\\x7FDP-200"},
             Expected{"PFORCAST", "DP-200\\x7Fp"},
             Expected{"PFORCAST", "Tools\\x7F~p"},
             Expected{"SCALLREP", "Acme Tool Works\\x7F5844\\x7F01"},
         }) {
        EXPECT_NE(dump(e.database).find(e.text), std::string::npos) << e.database << ": " << e.text;
    }
}

// A database that is there keeps its bytes; the others are still added, and
// a second run adds nothing.
TEST_F(SampleDataTest, NeverWritesOverWhatIsThere) {
    ASSERT_EQ(init({data}).status, 0);
    ASSERT_TRUE(write_file(data + "/CUSTOMER.TDB", "mine"));
    ASSERT_TRUE(write_file(data + "/PHONE.TDX", "my index"));
    // Said once, naming both.
    const std::string said = init_errors({"--sample", data});
    EXPECT_EQ(said,
              "tavro-init: the sample records of CUSTOMER.TDB, PHONE.TDB are left out: those databases are already "
              "there\n");
    EXPECT_EQ(read_file(data + "/CUSTOMER.TDB"), "mine");
    EXPECT_EQ(read_file(data + "/PHONE.TDX"), "my index");
    EXPECT_NE(access((data + "/CUSTOMER.TDX").c_str(), F_OK), 0);
    EXPECT_NE(access((data + "/PHONE.TDB").c_str(), F_OK), 0);
    EXPECT_FALSE(dump("PRODUCT").empty());
    const std::string calendar = read_file(data + "/CALENDAR.TDB");
    const std::string expense = read_file(data + "/EXPENSE.TDB");
    // Nothing to add: nothing said, as at every start of `tavro --sample`
    // after the first.
    EXPECT_EQ(init_errors({"--sample", data}), "");
    EXPECT_EQ(read_file(data + "/CALENDAR.TDB"), calendar);
    EXPECT_EQ(read_file(data + "/EXPENSE.TDB"), expense);
}

TEST_F(SampleDataTest, WrongCommandLinesAreRefused) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--sample"}, {"--other", "x"}, {"--sample", "a", "b", "c"}}) {
        EXPECT_EQ(init(args).status, 2) << args.size();
    }
    EXPECT_NE(access(data.c_str(), F_OK), 0);
}

// One program started from the main menu on the sample data: the menu's
// keys, the launch row it starts, and texts of stored records that the
// program must draw before it hands back.
struct ProgramCase {
    const char* name;
    const char* script;
    std::string start;
    std::vector<std::string> shown;
};

// A program name three times over, as a start line of the trace shows the
// calendar's and the tickler's rows (the file, then argv[0] and argv[1]).
std::string three_times(const std::string& name) {
    return name + " " + name + " " + name;
}

void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleProgramTest : public ProgramHarness, public ::testing::WithParamInterface<ProgramCase> {
protected:
    // The sample data, and the suite's real programs in the program folder.
    SampleProgramTest() {
        init_options = {"--sample"};
        menu_stand_in = false;
    }
    void SetUp() override {
        ProgramHarness::SetUp();
        for (const auto& [name, path] : std::vector<std::pair<std::string, std::string>>{
                 {"TAVRO.EXE", MENU_PATH},
                 {DAY_MENU_NAME, MENU_PATH},
                 {"TAVRO5.EXE", SALES_FORECASTER_PATH},
                 {"TAVRO6.EXE", PRODUCT_FORECASTER_PATH},
                 {"TAVRO7.EXE", CALL_REPORT_PATH},
                 {"TAVRO8.EXE", EXPENSE_PATH},
                 {CALENDAR_NAME, CALENDAR_PATH},
                 {TICKLER_NAME, TICKLER_PATH}})
            // The main menu under both names, which are one in the sales edition.
            if (access((bin + "/" + name).c_str(), F_OK) != 0) install_program(path, name);
    }
    // The main menu run in the data directory on 12-31-2009 with an input
    // script, the programs of bin, a ready printer that prints nothing.
    ProgramRun run_menu(const std::string& script) {
        date = "2009-12-31";
        return run_in_data(MENU_PATH, {MENU_PATH}, script,
                           {"TAVRO_MENU_RETURN", "TAVRO_LPT1=/bin/true", "TAVRO_LPT1_STATUS=0x90"})
            .run;
    }
};

TEST_P(SampleProgramTest, ShowsTheSampleRecordsAndHandsBack) {
    const ProgramCase& c = GetParam();
    const ProgramRun run = run_menu(c.script);
    const std::string trace = read_file(root + "/trace");
    EXPECT_EQ(run.status, 0) << trace;
    const size_t started = trace.find("start " + c.start);
    ASSERT_NE(started, std::string::npos) << trace;
    // The calendar and the tickler hand back to this edition's main menu
    // name, the other modules to the sales one.
    const bool day_program =
        c.start.rfind(std::string(CALENDAR_NAME) + " ", 0) == 0 || c.start.rfind(std::string(TICKLER_NAME) + " ", 0) == 0;
    const std::string menu = day_program ? DAY_MENU_NAME : "TAVRO.EXE";
    const size_t back = trace.find("start " + menu + " 0 " + menu + " 10 ", started);
    ASSERT_NE(back, std::string::npos) << trace;
    for (const std::string& text : c.shown) {
        const size_t at = trace.find(" \"" + text + "\"\n", started);
        EXPECT_TRUE(at != std::string::npos && at < back) << text;
    }
}

// The sales forecaster's report of Acme's 2009 forecast, printed to the
// print file (the printer flag of a new data directory), which is kept:
// the months, the year and the year's quota from QUOTAS.TDB.
TEST_F(SampleProgramTest, ForecastReportSetsTheYearAgainstTheQuota) {
    const ProgramRun run =
        run_menu("key Down\nkey Down\nkey Enter\nkey Down\nkey Down\nkey Enter\nkey Enter\n"
                 "key Enter\nkey Enter\n" + copies_answer(MULTI_PRINT_EDITION) + "key Esc\nkey Esc\n");
    EXPECT_EQ(run.status, 0) << read_file(root + "/trace");
    const std::string report = read_file(data + "/FORECAST.PRN");
    for (const char* text : {"Acme Tool Works", "2009", "$       12000.00", "$       15000.00",
                             "$      156000.00", "2009 Quota:             $      600000.00",
                             "26.00%"}) {
        EXPECT_NE(report.find(text), std::string::npos) << text << "\n" << report;
    }
}

// The menu's module list: Calendar, Activity Tickler, Sales Forecaster,
// Product Forecaster, Expense Reports, Sales Call Reports. "Today" is
// 12-31-2009.
INSTANTIATE_TEST_SUITE_P(
    Programs, SampleProgramTest,
    ::testing::Values(
        // Today's calendar: the stored day, edited ("E"), then left.
        ProgramCase{"Calendar", "key Enter\nkey Enter\nkey e\nkey Esc\nkey Esc\nkey Esc\n",
                    three_times(CALENDAR_NAME) + " 0 15 1",
                    {"Year-end forecast review", "Office party"}},
        // Today's activities.
        ProgramCase{"ActivityTickler",
                    "key Down\nkey Enter\nkey Enter\nkey e\nkey Esc\nkey Esc\nkey Esc\n",
                    three_times(TICKLER_NAME) + " 1 15 0",
                    {"Follow up with Tom Reed on the fleet order", "Plan the January sales calls"}},
        // F5 in the calendar's day: the dialer's phone list, each name
        // (stored last name first) shown first name first.
        ProgramCase{"Dialer",
                    "key Enter\nkey Enter\nkey e\nkey F5\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n",
                    three_times(CALENDAR_NAME) + " 0 15 1",
                    {"8", "Ann Lynch", "Tom Reed"}},
        // The account forecast of Acme for 2009, chosen from the customer
        // list the menu offers; the totals panel adds every account's.
        ProgramCase{"SalesForecaster",
                    "key Down\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey Enter\nkey Enter\n"
                    "key Enter\nkey Esc\nkey Esc\nkey Esc\n",
                    "TAVRO5.EXE TAVRO5.EXE 0 5 1 16 1 0 0 Acme\\x1fTool\\x1fWorks",
                    {"Acme Tool Works", "12000.00", "15000.00", "19000.00"}},
        // The product forecaster's product list, and the DP-200 forecast.
        ProgramCase{"ProductForecaster",
                    "key Down\nkey Down\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey Enter\n"
                    "key Enter\nkey a\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n",
                    "TAVRO6.EXE TAVRO6.EXE 0 5 3 16",
                    {"Drill press, bench model", "Service contract, one year", "1249.00",
                     "10000.00"}},
        // The category list and the Safety category's forecast, with every
        // category's year-to-date totals.
        ProgramCase{"ProductCategoryForecast",
                    "key Down\nkey Down\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey Down\n"
                    "key Enter\nkey Enter\nkey a\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n",
                    "TAVRO6.EXE TAVRO6.EXE 0 5 4 16",
                    {"3", "Safety", "Service", "Tools", "1600.00", "2000.00", "37600.00"}},
        // Today's expense report, edited.
        ProgramCase{"ExpenseReports",
                    "key Up\nkey Up\nkey Enter\nkey Down\nkey Enter\nkey e\nkey Esc\nkey Esc\n"
                    "key Esc\nkey Esc\n",
                    "TAVRO8.EXE TAVRO8.EXE TAVRO8.EXE 0 20", {"24.99"}},
        // Acme's call report, chosen in the report list.
        ProgramCase{"CallReports",
                    "key Up\nkey Enter\nkey Down\nkey Enter\nkey Enter\nkey a\nkey Esc\nkey Esc\n"
                    "key Esc\nkey Esc\nkey Esc\n",
                    "TAVRO7.EXE TAVRO7.EXE TAVRO7.EXE 0 5 1 0 Acme\\x1fTool\\x1fWorks",
                    {"Wednesday - December 30, 2009", "Raj Patel", "Purchasing Manager", "Metal lathe, 14 inch"}}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

}  // namespace
