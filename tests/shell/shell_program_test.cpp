// Module programs over the shell, run as the main menu program runs them:
// the guard, the font error, the hand-back rows, a short command line and
// the failure to start the main menu program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edition_features.h"
#include "database.h"
#include "parameters.h"
#include "shell_test_support.h"

namespace {

using Row = std::vector<std::string>;

// The rows recorded by the stand-in main menu program.
std::vector<Row> recorded_rows(const std::string& path) {
    // Two passes: the first cuts the text at each NUL, the second groups the pieces into rows.
    // "argc=2", "0", "TAVRO.EXE", each ended by a NUL, give one row of two items. Empty text gives
    // no rows, and bytes after the last NUL are dropped.
    std::vector<Row> rows;
    const std::string text = read_file(path);
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); i++)
        if (text[i] == '\0') {
            items.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    size_t i = 0;
    // Stops at the first item that is not an argc header. The count must be a number, since
    // std::stoul throws otherwise.
    while (i < items.size() && items[i].rfind("argc=", 0) == 0) {
        size_t argc = std::stoul(items[i].substr(5));
        i++;
        Row row;
        // A record cut short gives a shorter row, which then fails the comparison with the wanted
        // one, instead of a read past the end.
        for (size_t k = 0; k < argc && i < items.size(); k++) row.push_back(items[i++]);
        rows.push_back(row);
    }
    return rows;
}

bool make_parameters(const std::string& dir) {
    const std::string tdb = dir + "/" + PARAMETERS_FILE;
    // The field table is copied because the index name in it is replaced by a full path: this
    // process does not change into dir, so bare file names would land elsewhere.
    FieldDescriptor fields[PARAMETER_FIELD_COUNT];
    for (int i = 0; i < PARAMETER_FIELD_COUNT; i++) fields[i] = PARAMETER_FIELDS[i];
    const std::string tdx = dir + "/" + PARAMETERS_INDEX_FILE;
    std::snprintf(fields[0].index_name, sizeof fields[0].index_name, "%s", tdx.c_str());
    if (db_create(tdb.c_str(), PARAMETER_RECORD_SIZE, PARAMETER_FIELD_COUNT, fields) != 0) return false;
    Database* db = db_open(tdb.c_str(), "r+", PARAMETER_FIELD_COUNT, fields);
    if (db == nullptr) return false;
    ParameterRecord r{};
    r.key[0] = '2';
    std::memcpy(r.area_code, "000", 3);
    set_parameter_word(r.fiscal_start_quarter, 1);
    std::memcpy(r.mileage_rate, "00", 2);
    // The insert is tried only once the write lock is held.
    bool ok = db_lock(db, DB_LOCK_WRITE) == 0 && db_insert(db, &r) == 0;
    // db_close stands first so that the database is closed even when the lock or the insert
    // failed; with ok in front, && would skip it.
    return db_close(db) == 0 && ok;
}

// Each test gets fresh directories holding everything a normal run needs, then takes away or adds
// what its case is about before calling run(). A failed ASSERT in SetUp skips the test body, but
// TearDown still runs.
class ShellProgramTest : public ::testing::Test {
protected:
    std::string data;   // the programs' current directory
    std::string bin;    // the suite's folder, with the stand-in TAVRO.EXE
    std::string record; // what the stand-in records
    void SetUp() override {
        data = make_scratch();
        bin = make_scratch();
        ASSERT_FALSE(data.empty());
        ASSERT_FALSE(bin.empty());
        record = bin + "/rows";
        ASSERT_TRUE(copy_fonts(data));
        ASSERT_TRUE(make_parameters(data));
        ASSERT_EQ(symlink(SHELL_MENU_STAND_IN, (bin + "/" + DAY_MENU_NAME).c_str()), 0);
    }
    void TearDown() override {
        remove_tree(data);
        remove_tree(bin);
    }
    ChildRun run(const char* program, const Row& args, const Row& more_env = {}) {
        // The bare TAVRO_INPUT drops an inherited value, because run_child compares names up to
        // the "=", and has no value of its own. Entries in more_env are appended without replacing
        // these, so use it for names that have no value here.
        Row env = {"TAVRO_VIDEO=headless", "TAVRO_CLOCK=virtual", "TAVRO_BIN=" + bin, "TAVRO_RECORD_FILE=" + record,
                   "TAVRO_TRACE=" + data + "/trace", "TAVRO_INPUT"};
        for (const std::string& e : more_env) env.push_back(e);
        return run_child(program, args, data, env);
    }
};

// n must not be negative: the cast would turn it into a huge length.
std::string spaces(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The tickler's name in the guard: one blank less before a two-digit number.
const std::string TICKLER_QUOTED = (PERSONAL_EDITION ? spaces(35) : spaces(34)) + "\"" + TICKLER_NAME + "\"";

TEST_F(ShellProgramTest, GuardScreenForAnotherName) {
    struct Case {
        const char* program;
        Row args;
        std::string quoted_line;
    };
    // The first "x" is argv[0]; the name that the guard checks is the next item. The last case has
    // no name at all.
    const Case cases[] = {
        {SHELL_PROBE_CALENDAR, {"x", "tavro9.exe", "2", "15", "1"}, spaces(35) + "\"" + CALENDAR_NAME + "\""},
        {SHELL_PROBE_TICKLER, {"x", "TAVRO9.EXE", "1", "15"}, TICKLER_QUOTED},
        {SHELL_PROBE_TICKLER, {"x"}, TICKLER_QUOTED},
    };
    for (const Case& c : cases) {
        ChildRun result = run(c.program, c.args);
        EXPECT_EQ(result.status, 1) << "the guard is a failure";
        // The newlines in front of each run of blanks pin the exact column; blanks alone would
        // also match a line indented further.
        EXPECT_NE(result.output.find("\n\n\n" + spaces(34) + "You Can't Run\n\n" + c.quoted_line + "\n\n" +
                                     spaces(37) + "Directly"),
                  std::string::npos)
            << result.output;
        EXPECT_NE(result.output.find(PERSONAL_EDITION ? "To Start the Personal TAVRO Organizer"
                                                      : "To Start the Sales TAVRO Organizer"),
                  std::string::npos);
        // The record is not cleared between cases, so a row written by one case would fail the
        // later ones too.
        EXPECT_TRUE(recorded_rows(record).empty()) << "nothing is started";
    }
}

TEST_F(ShellProgramTest, MissingFontShowsItsErrorScreen) {
    ASSERT_EQ(unlink((data + "/SSM15.GFT").c_str()), 0);
    // The name is the right one, so the run gets past the guard and the missing font is what stops
    // it.
    ChildRun result = run(SHELL_PROBE_CALENDAR, {"x", CALENDAR_NAME, "2", "15", "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find(spaces(20) + "Error Loading -- SSM15.GFT -- Font File"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("Font File is either Damaged or Can't Be Found"), std::string::npos);
    EXPECT_TRUE(recorded_rows(record).empty());
}

TEST_F(ShellProgramTest, HandBackRows) {
    struct Case {
        const char* program;
        Row args;
        Row want;
        bool notice;
    };
    // Wanted rows hold the module's number in slot 3 (7 calendar, 8 tickler). Action "49" puts 49
    // in slot 5 and the import value in slot 6: import value 1 gives "49", "1". Other actions
    // leave both 0. Mode 9999 is the case without a notice.
    const Case cases[] = {
        // name, action, mode, sub-mode, mouse help, printer, import value, pointer
        {SHELL_PROBE_CALENDAR, {"x", CALENDAR_NAME, "2", "15", "1", "1", "0", "0", "2"},
         {"0", DAY_MENU_NAME, "10", "7", "1", "0", "0", "2"}, true},
        {SHELL_PROBE_CALENDAR, {"x", CALENDAR_NAME, "49", "15", "1", "0", "0", "0", "1"},
         {"0", DAY_MENU_NAME, "10", "7", "0", "49", "0", "1"}, true},
        {SHELL_PROBE_TICKLER, {"x", TICKLER_NAME, "49", "15", "1", "1", "0", "1", "2"},
         {"0", DAY_MENU_NAME, "10", "8", "1", "49", "1", "2"}, true},
        {SHELL_PROBE_TICKLER, {"x", TICKLER_NAME, "2", "9999", "0", "0", "0", "0", "1"},
         {"0", DAY_MENU_NAME, "10", "8", "0", "0", "0", "1"}, false},
    };
    for (const Case& c : cases) {
        // Leftovers would let an earlier case's row or notice count for this one. The results are
        // ignored because neither file exists on the first pass.
        unlink(record.c_str());
        unlink((data + "/trace").c_str());
        ChildRun result = run(c.program, c.args);
        EXPECT_EQ(result.status, 0);
        std::vector<Row> rows = recorded_rows(record);
        // Must be fatal, as rows[0] is read next.
        ASSERT_EQ(rows.size(), 1u) << c.args[2] << " " << c.args[3];
        EXPECT_EQ(rows[0], c.want);
        const std::string trace = read_file(data + "/trace");
        // The notice number follows from the module's number: 14 + 7 = 21 for the calendar, 14 + 8
        // = 22 for the tickler.
        const std::string notice = "message " + std::to_string(14 + std::stoi(c.want[3]));
        EXPECT_EQ(trace.find(notice) != std::string::npos, c.notice) << trace;
        EXPECT_NE(trace.find("start "), std::string::npos);
    }
}

TEST_F(ShellProgramTest, ShortCommandLineDoesNotCrash) {
    // Only the name: every other slot reads as empty, so numbers are 0.
    ChildRun result = run(SHELL_PROBE_TICKLER, {"x", TICKLER_NAME});
    EXPECT_EQ(result.status, 0);
    std::vector<Row> rows = recorded_rows(record);
    ASSERT_EQ(rows.size(), 1u);
    // The pointer style comes back as 1 although its empty slot reads as 0.
    EXPECT_EQ(rows[0], (Row{"0", DAY_MENU_NAME, "10", "8", "0", "0", "0", "1"}));
}

TEST_F(ShellProgramTest, MissingParametersFileLeavesWithoutNoticeWhenTheModeSaysSo) {
    ASSERT_EQ(unlink((data + "/TAVPARAM.TDB").c_str()), 0);
    ChildRun result = run(SHELL_PROBE_CALENDAR, {"x", CALENDAR_NAME, "2", "15"});
    EXPECT_EQ(result.status, 0);
    // The hand-back still takes place, once, without the parameters.
    EXPECT_EQ(recorded_rows(record).size(), 1u);
    EXPECT_FALSE(path_exists(data + "/TAVPARAM.TDB")) << "the file is never created";
}

TEST_F(ShellProgramTest, MainMenuThatCannotStart) {
    ASSERT_EQ(unlink((bin + "/" + DAY_MENU_NAME).c_str()), 0);
    ASSERT_EQ(mkdir((data + "/VIDEOBUF").c_str(), 0755), 0);
    // Two files with unlike names, since a directory can be removed only when it is empty: both
    // must be deleted first.
    ASSERT_TRUE(write_file(data + "/VIDEOBUF/ABCDEFGH", "swap"));
    ASSERT_TRUE(write_file(data + "/VIDEOBUF/SCR00001", "swap"));
    // The start-error box waits for a key; this scripted Enter ends it.
    ASSERT_TRUE(write_file(data + "/input", "key Enter\n"));
    ChildRun result = run(SHELL_PROBE_CALENDAR, {"x", CALENDAR_NAME, "2", "15", "0", "0", "0", "0", "1"},
                          {"TAVRO_INPUT=" + data + "/input"});
    EXPECT_EQ(result.status, 1) << "a failure, not a normal end";
    EXPECT_FALSE(path_exists(data + "/VIDEOBUF")) << "emptied and removed";
    const std::string trace = read_file(data + "/trace");
    EXPECT_NE(trace.find(std::string("start failed ") + DAY_MENU_NAME), std::string::npos) << trace;
    // Code 0 is the start error for the main menu program, which is why the box text checked below
    // says "Main Menu".
    EXPECT_NE(trace.find("start error 0"), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"Main Menu\""), std::string::npos) << trace;
}

}  // namespace
