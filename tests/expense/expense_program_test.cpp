// TAVRO8.EXE run headless as the main menu program starts it, with the
// virtual clock and a set date, in a fresh data directory from tavro-init
// and the argument recorder standing in for the main menu program: the
// name guard, the hand-back row, and each action's flow.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "edition_features.h"
#include "engine_records.h"
#include "expense_program_fixture.h"
#include "database.h"
#include "expense_record.h"

namespace {

// What the expense program hands back with the mouse help on and pointer
// style 2 (slot 0 included).
const Row HAND_BACK = {"0", "TAVRO.EXE", "10", "6", "1", "0", "0", "2"};

// The main menu's launch rows from slot 1 (argument 0 is the program's
// path): name, action, mode, mouse help, printer, pointer style.
Row launch(const std::string& action, const std::string& mode, const std::string& printer = "0") {
    return {"TAVRO8.EXE", action, mode, "1", printer, "2"};
}

using ExpenseRun = ProgramResult;

class ExpenseProgramTest : public ExpenseProgramFixture {
protected:
    // One run with the main menu's row (slot 1 onwards) and a script.
    ExpenseRun run_expense(const Row& row, const std::string& script = "",
                           const std::vector<std::string>& extra_env = {}) {
        return run_expense_on(row, script, "2001-03-15", extra_env);
    }

    // EXPENSE.TDB with one stored report, as an earlier run leaves it.
    void store_report() {
        const std::string file = data + "/EXPENSE.TDB";
        ExpenseReportRecord r{};
        std::snprintf(r.key, sizeof r.key, "2631");
        std::snprintf(r.date, sizeof r.date, "03-15-01");
        insert_with_engine(data, EXPENSE_FILE, EXPENSE_RECORD_SIZE, EXPENSE_FIELD_COUNT, EXPENSE_FIELDS, {record_of(r)});
        stored_bytes = read_file(file);
    }

    // The run ended in the hand-back with this row.
    void expect_handed_back(const ExpenseRun& result, const Row& row = HAND_BACK) {
        EXPECT_EQ(result.run.status, 0) << result.run.output;
        ASSERT_EQ(result.started.size(), 1u) << result.trace;
        EXPECT_EQ(result.started[0].args, row);
        EXPECT_TRUE(has(result.trace, "message 20\n")) << "the Returning To notice";
        EXPECT_TRUE(has(result.trace, in_edition_words("\"Expense Report\"")));
    }

    std::string stored_bytes;
};

}  // namespace

namespace {

std::string spaces(int n) { return std::string(static_cast<size_t>(n), ' '); }

TEST_F(ExpenseProgramTest, OnlyItsOwnExactNamePassesTheGuard) {
    // From edition 500 on the name is not looked at.
    if (PERSONAL_EDITION) GTEST_SKIP() << "edition " << EDITION << " does not check the expense program's name";
    const Row names[] = {
        {"tavro8.exe", "49", "15", "1", "0", "2"},
        {"TAVRO8.EXE ", "49", "15", "1", "0", "2"},
        {"TAVRO8", "49"},
        {"TAVRO9.EXE", "49"},
        {},
    };
    for (const Row& row : names) {
        SCOPED_TRACE(!row.empty() ? "\"" + row[0] + "\"" : std::string("no name"));
        const ExpenseRun result = run_expense(row, "key Enter\n");
        EXPECT_EQ(result.run.status, 1) << "the guard is a failure";
        EXPECT_TRUE(has(result.run.output, spaces(34) + "You Can't Run\n\n" + spaces(35) + "\"TAVRO8.EXE\"\n\n" +
                                               spaces(37) + "Directly"))
            << result.run.output;
        EXPECT_TRUE(has(result.run.output, "To Start the Sales TAVRO Organizer"));
        EXPECT_TRUE(result.started.empty()) << "nothing is started";
    }
}

TEST_F(ExpenseProgramTest, Action49HandsBackAtOnceWithTheSettingsInTheRow) {
    struct Case {
        Row row;
        Row handed_back;
    };
    const Case cases[] = {
        {{"TAVRO8.EXE", "49", "15", "1", "0", "2"}, HAND_BACK},
        {{"TAVRO8.EXE", "49", "15", "0", "1", "1"}, {"0", "TAVRO.EXE", "10", "6", "0", "0", "0", "1"}},
        {{"TAVRO8.EXE", "49", "5", "3", "0", "7"}, {"0", "TAVRO.EXE", "10", "6", "0", "0", "0", "1"}},
        // Slots not given read as 0; slots past 6 are not read.
        {{"TAVRO8.EXE", "49"}, {"0", "TAVRO.EXE", "10", "6", "0", "0", "0", "1"}},
        {{"TAVRO8.EXE", "49", "15", "1", "0", "2", "9", "9"}, HAND_BACK},
    };
    store_report();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.size());
        const ExpenseRun result = run_expense(c.row);
        expect_handed_back(result, c.handed_back);
        EXPECT_FALSE(has(result.trace, "message 85")) << "no loading notice";
    }
    EXPECT_EQ(read_file(data + "/EXPENSE.TDB"), stored_bytes) << "the reports are not touched";
}

// The loading notice of the expense database (message 85) by action,
// mode and whether EXPENSE.TDB exists. Every flow ends in the hand-back
// without writing: Esc leaves the form's date menu or the form.
struct NoticeCase {
    const char* action;
    const char* mode;
    bool stored;
    bool notice;
    const char* script = "key Esc\n";
};

class ExpenseNoticeTest : public ExpenseProgramTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(ExpenseNoticeTest, LoadingNoticeOnlyWhereTheFlowReadsStoredReports) {
    const NoticeCase& c = GetParam();
    if (c.stored) store_report();
    const ExpenseRun result = run_expense(launch(c.action, c.mode), c.script);
    expect_handed_back(result);
    EXPECT_EQ(has(result.trace, "message 85\n"), c.notice) << result.trace;
    if (c.notice) {
        EXPECT_TRUE(has(result.trace, "\"Loading the\"")) << result.trace;
    }
    if (c.stored) {
        EXPECT_EQ(read_file(data + "/EXPENSE.TDB"), stored_bytes);
    } else {
        EXPECT_NE(access((data + "/EXPENSE.TDB").c_str(), F_OK), 0) << "never created by a read";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flows, ExpenseNoticeTest,
    ::testing::Values(NoticeCase{"3", "5", true, true}, NoticeCase{"3", "5", false, false},
                      NoticeCase{"3", "10", true, false}, NoticeCase{"0", "15", true, false},
                      NoticeCase{"0", "20", true, false, "key N\nkey Esc\n"}, NoticeCase{"0", "10", true, false},
                      NoticeCase{"0", "5", true, true}, NoticeCase{"0", "25", true, true},
                      NoticeCase{"0", "5", false, false}, NoticeCase{"x", "5", true, true},
                      // The action is an exact text: " 3" and "03" enter a report.
                      NoticeCase{" 3", "15", true, false}, NoticeCase{"03", "10", true, false}));

TEST_F(ExpenseProgramTest, PrintWithAReadyPrinterHandsBackWhenNoRangeIsChosen) {
    const ExpenseRun result = run_expense(launch("4", "10", "1"), "key Esc\n", {"TAVRO_LPT1_STATUS=0x90"});
    expect_handed_back(result);
    EXPECT_FALSE(has(result.trace, "Paper")) << "no printer box";
    EXPECT_FALSE(has(result.trace, "Personal Information")) << "no personal information screen";
    EXPECT_EQ(access((data + "/EXPENSE.PRN").c_str(), F_OK), -1) << "nothing printed";
}

TEST_F(ExpenseProgramTest, PrintGivenUpHandsBack) {
    // Out of paper, and still after the notice: printing is given up.
    const ExpenseRun result = run_expense(launch("4", "10", "1"), "key Enter\n", {"TAVRO_LPT1_STATUS=0x20"});
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "Paper")) << result.trace;
    EXPECT_EQ(access((data + "/EXPENSE.PRN").c_str(), F_OK), -1);
}

}  // namespace
