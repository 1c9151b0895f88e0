// The weekly window of TAVRO5.EXE and TAVRO6.EXE end to end: the program run headless
// with the virtual clock and a set date in a fresh data directory, F7 on a
// month of the Monthly grid, week amounts typed, and the stored forecast's
// month and week fields read back with tdbtool.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../platform/programs/test_processes.h"
#include "database.h"
#include "forecast_records.h"
#include "parameters.h"

namespace {

using Row = std::vector<std::string>;

const std::string DEL(1, '\x7f');

// A launch of the account build: action, mode, type, year, mouse help,
// printer, scope, account, slot, pointer.
Row forecast_row(const std::string& action, const std::string& mode, const std::string& type = "1",
                 const std::string& year = "2", const std::string& account = "Acme Tools",
                 const std::string& slot = "1", const std::string& scope = "0") {
    return {"TAVRO5.EXE", action, mode, type, year, "1", "0", scope, account, slot, "2"};
}

Row product_row(const std::string& action, const std::string& mode, const std::string& type = "3") {
    return {"TAVRO6.EXE", action, mode, type, "2", "1", "0", "0", "", "1", "2"};
}

Row hand_back_row(const std::string& help = "1", const std::string& pointer = "2", const std::string& quarter = "1") {
    return {"0", "TAVRO.EXE", "10", "4", help, "0", "0", pointer, quarter};
}

std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            i++;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A record of the account build with its texts in place, NUL elsewhere.
struct Amounts {
    std::vector<std::string> months = std::vector<std::string>(12, "0.00");
    std::vector<std::string> quarters = std::vector<std::string>(4, "0.00");
    std::string year = "0.00";
    std::vector<std::string> weeks;
};

void put(std::string& record, size_t offset, const std::string& text) { record.replace(offset, text.size(), text); }

std::string account_record(const std::string& key, const std::string& first_year, const Amounts& a,
                           const std::string& second_year = "") {
    std::string r(FORECAST_RECORD_SIZE, '\0');
    put(r, 0, key);
    put(r, 120, first_year);
    put(r, 125, second_year);
    for (size_t m = 0; m < a.months.size(); m++) put(r, 130 + 12 * m, a.months[m]);
    for (size_t q = 0; q < a.quarters.size(); q++) put(r, 274 + 16 * q, a.quarters[q]);
    put(r, 338, a.year);
    for (size_t w = 0; w < a.weeks.size(); w++) put(r, 370 + 11 * w, a.weeks[w]);
    return r;
}

struct ForecastRun {
    ProgramRun run;
    std::vector<Recorded> started;
    std::string trace;
};

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

class WeeklyForecastProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = make_temp_dir();
        ASSERT_FALSE(root.empty());
        data = root + "/data";
        bin = root + "/bin";
        ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
        ASSERT_EQ(run_program({INIT_PATH, data}, {}).status, 0);
        ASSERT_EQ(symlink(RECORDER_PATH, (bin + "/TAVRO.EXE").c_str()), 0);
    }
    void TearDown() override { remove_tree(root); }

    // One run of a program (by path) with this argument vector, argv[0] included.
    ForecastRun run_forecaster(const std::string& path, const Row& row, const std::string& script = "") {
        write_file(root + "/script", script);
        unlink((root + "/started").c_str());
        unlink((root + "/trace").c_str());
        const std::vector<std::string> env =
            changed_environment({"TAVRO_VIDEO=headless", "TAVRO_CLOCK=virtual", "TAVRO_DATE=1995-06-15",
                                 "TAVRO_INPUT=" + root + "/script", "TAVRO_TRACE=" + root + "/trace",
                                 "TAVRO_BIN=" + bin, "TAVRO_SNAP_DIR=" + root, "TAVRO_RECORD_FILE=" + root + "/started", "TAVRO_INPUT_NEXT"});
        std::vector<std::string> args = row;
        std::vector<std::string> env_copy = env;
        std::vector<char*> argv = pointer_row(args);
        std::vector<char*> envp = pointer_row(env_copy);
        int pipe_fds[2];
        EXPECT_EQ(pipe(pipe_fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
        char old_dir[4096];
        EXPECT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        EXPECT_EQ(chdir(data.c_str()), 0);
        StartedProgram started;
        const int spawned = posix_spawn(&started.pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
        EXPECT_EQ(chdir(old_dir), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_fds[1]);
        EXPECT_EQ(spawned, 0);
        started.output_fd = pipe_fds[0];
        ForecastRun result;
        result.run = finish_program(started);
        result.started = read_records(root + "/started");
        result.trace = read_file(root + "/trace");
        return result;
    }
    ForecastRun run5(const Row& row, const std::string& script = "") { return run_forecaster(TAVRO5_PATH, row, script); }
    ForecastRun run6(const Row& row, const std::string& script = "") { return run_forecaster(TAVRO6_PATH, row, script); }

    void expect_handed_back(const ForecastRun& result, const Row& row = hand_back_row()) {
        EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
        ASSERT_EQ(result.started.size(), 1u) << result.trace;
        EXPECT_EQ(result.started[0].args, row);
        EXPECT_TRUE(has(result.trace, "message 18")) << "the Returning To notice";
    }

    // Every stored record of a database, in key order, padded to its size.
    std::vector<std::string> stored(const std::string& file, size_t size) {
        std::vector<std::string> records;
        if (access((data + "/" + file).c_str(), F_OK) != 0) return records;
        const ProgramRun dump = run_program({TDBTOOL_PATH, "dump", data + "/" + file}, {});
        EXPECT_EQ(dump.status, 0);
        for (const std::string& line : split_after(dump.output, '\n')) {
            std::string record = unescape(line.substr(0, line.size() - (line.back() == '\n' ? 1 : 0)));
            record.resize(size, '\0');
            records.push_back(record);
        }
        return records;
    }
    std::vector<std::string> forecasts() { return stored("FORECAST.TDB", FORECAST_RECORD_SIZE); }

    // Puts records into a database through the engine, creating it.
    void seed(const char* file, uint16_t size, const FieldDescriptor* fields, const std::vector<std::string>& records) {
        char old_dir[4096];
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(data.c_str()), 0);
        if (access(file, F_OK) != 0) {
            EXPECT_EQ(db_create(file, size, FORECAST_FIELD_COUNT, fields), 0);
        }
        Database* db = db_open(file, "r+", FORECAST_FIELD_COUNT, fields);
        EXPECT_NE(db, nullptr);
        if (db != nullptr) {
            EXPECT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
            for (const std::string& r : records) EXPECT_EQ(db_insert(db, r.data()), 0);
            EXPECT_EQ(db_close(db), 0);
        }
        ASSERT_EQ(chdir(old_dir), 0);
    }
    void seed_forecasts(const std::vector<std::string>& records) {
        seed(FORECAST_FILE, FORECAST_RECORD_SIZE, FORECAST_FIELDS, records);
    }

    bool data_file(const std::string& name) { return access((data + "/" + name).c_str(), F_OK) == 0; }

    std::string root, data, bin;
};

const std::string K = "Acme Tools" + DEL + "~b" + DEL;  // type 1, fiscal year 1995

std::string text_at(const std::string& record, size_t offset, size_t size) {
    return std::string(record.c_str() + offset, strnlen(record.c_str() + offset, size));
}
std::string month_of(const std::string& record, int m) { return text_at(record, 130 + 12 * m, 12); }
std::string week_of(const std::string& record, int w) { return text_at(record, 370 + 11 * w, 11); }
std::string year_of(const std::string& record) { return text_at(record, 338, 16); }

// A trace line of a text drawn in HLV13 in this colour at (x, y).
std::string drawn(int x, int y, const std::string& text, int colour = 5) {
    return "text HLV13 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour) + " \"" +
           text + "\"";
}

// "key Enter" n times: from month 1 to month n + 1 without typing.
std::string enters(int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += "key Enter\n";
    return s;
}

}  // namespace

TEST_F(WeeklyForecastProgramTest, FourWeeksOfTheFirstMonthMakeItsAmount) {
    std::string script = "key F7\n";
    for (int j = 0; j < 4; j++) script += "text 100\nkey Enter\n";
    script += "key F2\n";
    const ForecastRun result = run5(forecast_row("0", "15"), script);
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(month_of(records[0], 0), "400.00");
    EXPECT_EQ(year_of(records[0]), "400.00");
    for (int w = 0; w < 4; w++) EXPECT_EQ(week_of(records[0], w), "100.00") << w;
    EXPECT_EQ(week_of(records[0], 4), "") << "the next month's first week is not touched";
    // The window over month 1: its left edge at x 1, four lines 19 pixels
    // apart, empty weeks shown as 0.00, each typed week drawn normalised.
    EXPECT_TRUE(has(result.trace, "weekly window 1 4")) << result.trace;
    EXPECT_TRUE(has(result.trace, drawn(47, 115, "Weekly Forecast", 15)));
    EXPECT_TRUE(has(result.trace, drawn(10, 130, "Week 1")));
    EXPECT_TRUE(has(result.trace, drawn(10, 187, "Week 4")));
    EXPECT_FALSE(has(result.trace, "\"Week 5\""));
    EXPECT_TRUE(has(result.trace, drawn(179, 131, "0.00")));
    EXPECT_TRUE(has(result.trace, drawn(179, 188, "100.00")));
    // The month's box shows the sum.
    EXPECT_TRUE(has(result.trace, drawn(120, 133, "400.00")));
}

TEST_F(WeeklyForecastProgramTest, TheThirdMonthOfAQuarterHasFiveWeeks) {
    std::string script = enters(2) + "key F7\n";
    for (int j = 0; j < 5; j++) script += "text 100\nkey Enter\n";
    script += "key F2\n";
    const ForecastRun result = run5(forecast_row("0", "15"), script);
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(month_of(records[0], 2), "500.00");
    EXPECT_EQ(year_of(records[0]), "500.00");
    for (int w = 0; w < 52; w++) EXPECT_EQ(week_of(records[0], w), w >= 8 && w <= 12 ? "100.00" : "") << w;
    // Five lines 15 pixels apart.
    EXPECT_TRUE(has(result.trace, "weekly window 3 5")) << result.trace;
    EXPECT_TRUE(has(result.trace, drawn(199, 130, "Week 1")));
    EXPECT_TRUE(has(result.trace, drawn(199, 190, "Week 5")));
    EXPECT_TRUE(has(result.trace, drawn(368, 189, "100.00")));
}

TEST_F(WeeklyForecastProgramTest, EscLeavesTheMonthAndItsWeeksAsTheyWere) {
    Amounts a;
    a.months[0] = "40.00";
    a.quarters[0] = "40.00";
    a.year = "40.00";
    a.weeks = {"10.00", "10.00", "10.00", "10.00"};
    seed_forecasts({account_record(K, "1995", a)});
    const ForecastRun result =
        run5(forecast_row("0", "5"), "key F7\ntext 999\nkey Enter\ntext 5\nkey Esc\nkey F2\n");
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(month_of(records[0], 0), "40.00");
    EXPECT_EQ(year_of(records[0]), "40.00");
    for (int w = 0; w < 4; w++) EXPECT_EQ(week_of(records[0], w), "10.00") << w;
    EXPECT_TRUE(has(result.trace, drawn(179, 131, "10.00"))) << "the stored weeks are shown";
}

TEST_F(WeeklyForecastProgramTest, SecondHalfMonthsWriteTheSecondHalfsWeeks) {
    Amounts a;
    a.weeks = std::vector<std::string>(52, "1.00");
    seed_forecasts({account_record(K, "1995", a)});
    // A click on month 7's box, then its window.
    std::string script = "click 60 172\nkey F7\n";
    for (int j = 0; j < 4; j++) script += "text 5\nkey Enter\n";
    script += "key F2\n";
    const ForecastRun result = run5(forecast_row("0", "5"), script);
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(month_of(records[0], 6), "20.00");
    for (int w = 0; w < 52; w++) EXPECT_EQ(week_of(records[0], w), w >= 26 && w <= 29 ? "5.00" : "1.00") << w;
    EXPECT_TRUE(has(result.trace, "weekly window 7 4")) << result.trace;
    EXPECT_TRUE(has(result.trace, drawn(47, 150, "Weekly Forecast", 15)));
}

TEST_F(WeeklyForecastProgramTest, TheSixthMonthsWindowStandsAtTheRightEdge) {
    const ForecastRun result = run5(forecast_row("0", "15"), enters(5) + "key F7\nkey Esc\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "weekly window 6 5")) << result.trace;
    // X 469: the area from x 449 to 639.
    EXPECT_TRUE(has(result.trace, drawn(495, 115, "Weekly Forecast", 15)));
    EXPECT_TRUE(has(result.trace, drawn(458, 130, "Week 1")));
    EXPECT_FALSE(data_file("FORECAST.TDB"));
}

TEST_F(WeeklyForecastProgramTest, UntypedWeeksKeepTheirAmountsAndAFunctionKeyCommits) {
    Amounts a;
    a.weeks = {"10.00", "20.00"};
    seed_forecasts({account_record(K, "1995", a)});
    // Week 1 is passed without typing; week 2 gets "1,000" and F2 closes
    // the window with the weeks as they stand.
    const ForecastRun result = run5(forecast_row("0", "5"), "key F7\nkey Enter\ntext 1,000\nkey F2\nkey F2\n");
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(week_of(records[0], 0), "10.00");
    EXPECT_EQ(week_of(records[0], 1), "1000.00");
    EXPECT_EQ(week_of(records[0], 2), "0.00");
    EXPECT_EQ(week_of(records[0], 3), "0.00");
    EXPECT_EQ(month_of(records[0], 0), "1010.00");
    EXPECT_EQ(year_of(records[0]), "1010.00");
}

TEST_F(WeeklyForecastProgramTest, UpGoesBackOneWeekAndNeverBeforeTheFirst) {
    const ForecastRun result =
        run5(forecast_row("0", "15"),
             "key F7\nkey Up\ntext 1\nkey Enter\ntext 2\nkey Enter\nkey Up\ntext 5\nkey Enter\n" + enters(2) + "key F2\n");
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(week_of(records[0], 0), "1.00");
    EXPECT_EQ(week_of(records[0], 1), "5.00");
    EXPECT_EQ(week_of(records[0], 2), "0.00");
    EXPECT_EQ(week_of(records[0], 3), "0.00");
    EXPECT_EQ(month_of(records[0], 0), "6.00");
}

TEST_F(WeeklyForecastProgramTest, ClosingTheWindowPutsBackTheGridUnderIt) {
    // A refused '.' in a week opens the illegal-input notice over the
    // window, and the first digit typed blanks the field editor's amount
    // box beside it; closing the window still gives back the grid as it was.
    const std::string script = "snap before\nkey F7\ntext 1.\nkey Space\nkey Esc\nsnap cancelled\n"
                               "key F7\ntext 3\nkey Enter\nkey Esc\nsnap again\nkey Esc\n";
    const ForecastRun result = run5(forecast_row("0", "15"), script);
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "message 1\n")) << result.trace;
    const std::string before = read_file(root + "/before.png");
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(read_file(root + "/cancelled.png") == before) << "after Esc";
    EXPECT_TRUE(read_file(root + "/again.png") == before) << "after a typed week and Esc";
}

TEST_F(WeeklyForecastProgramTest, TheProductBuildKeepsTheWeeksInItsOwnLayout) {
    // One category to pick (PRODUCT.TDB must be there as well, empty).
    char old_dir[4096];
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    ASSERT_EQ(chdir(data.c_str()), 0);
    const FieldDescriptor product_key[1] = {{0, 11, 24, FIELD_INDEXED | FIELD_UNIQUE, "PRODUCT.TDX"}};
    const FieldDescriptor category_key[1] = {{0, 31, 24, FIELD_INDEXED | FIELD_UNIQUE, "PRODCAT.TDX"}};
    EXPECT_EQ(db_create("PRODUCT.TDB", 85, 1, product_key), 0);
    EXPECT_EQ(db_create("PRODCAT.TDB", 31, 1, category_key), 0);
    Database* db = db_open("PRODCAT.TDB", "r+", 1, category_key);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
    std::string category(31, '\0');
    category.replace(0, 5, "Tools");
    EXPECT_EQ(db_insert(db, category.data()), 0);
    EXPECT_EQ(db_close(db), 0);
    ASSERT_EQ(chdir(old_dir), 0);

    std::string script = "key a\n" + enters(1) + "key F7\n";
    for (int j = 0; j < 4; j++) script += "text 25\nkey Enter\n";
    script += "key F2\n";
    const ForecastRun result = run6(product_row("0", "15", "4"), script);
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "weekly window 2 4")) << result.trace;
    const std::vector<std::string> records = stored(PRODUCT_FORECAST_FILE, PRODUCT_FORECAST_RECORD_SIZE);
    ASSERT_EQ(records.size(), 1u);
    // Months at 88 (12 bytes each), the year at 296, weeks at 328 (11 each).
    EXPECT_EQ(text_at(records[0], 88 + 12, 12), "100.00");
    EXPECT_EQ(text_at(records[0], 296, 16), "100.00");
    for (int w = 0; w < 52; w++) EXPECT_EQ(text_at(records[0], 328 + 11 * w, 11), w >= 4 && w <= 7 ? "25.00" : "") << w;
}
