// The expense form interrupted in the middle of typing, end to end through
// TAVRO8.EXE: F2 over an amount typed but not yet entered, the date title's
// pop-up, and the printout's date range passes. The typing reaches the
// stored report, nothing hands back before the save, and the screen after
// an interruption is the screen before it where nothing should change.
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "database.h"
#include "edition_features.h"
#include "engine_records.h"
#include "expense_program_fixture.h"
#include "expense_record.h"
#include "snapshot_pixels.h"

namespace {

const Row TODAY = {"TAVRO8.EXE", "0", "20", "1", "0", "2"};

std::string amount(const ExpenseReportRecord& r, int i) { return expense_amount(&r, i); }

class ExpenseInterruptionTest : public ExpenseProgramFixture {
protected:
    ProgramResult run(const std::string& script, const std::vector<std::string>& settings = {}) {
        return run_expense_on(TODAY, script, "2001-03-15", settings);
    }
    // EXPENSE.TDB holding the report of 15 March 2001: Air/Train 40.00,
    // Personal Car 2.50 (10 miles at 25 cents), Hotel 85.50.
    void store_report() { store_one_report("2631", "03-15-01", {{1, "40.00"}, {4, "2.50"}, {5, "85.50"}}, "128.00"); }
};

// F2 with an amount in the field being typed: the keys, whether the stored
// report is opened for editing first, and the amounts and total stored.
struct SaveCase {
    const char* name;
    bool stored_first;
    const char* script;
    std::vector<std::pair<int, std::string>> amounts;
    const char* total;
};

class ExpenseSaveTypedTest : public ExpenseInterruptionTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ExpenseSaveTypedTest, F2StoresTheAmountBeingTyped) {
    const SaveCase& c = GetParam();
    if (c.stored_first) store_report();
    const ProgramResult r = run(c.script);
    expect_handed_back(r);
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    for (const auto& [field, text] : c.amounts) EXPECT_EQ(amount(stored[0], field), text) << field;
    EXPECT_STREQ(stored[0].total, c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Form, ExpenseSaveTypedTest,
    ::testing::Values(
        SaveCase{"NewReportFirstField", false, "text 12\nkey F2\n", {{1, "12.00"}, {2, "0.00"}}, "12.00"},
        SaveCase{"NewReportAfterAnEnteredOne", false, "text 12\nkey Enter\ntext 3.5\nkey F2\n",
                 {{1, "12.00"}, {2, "3.50"}}, "15.50"},
        // The stored Air/Train retyped: its old amount leaves the total.
        SaveCase{"EditedReportRetyped", true, "key E\ntext 10\nkey F2\n", {{1, "10.00"}, {5, "85.50"}}, "98.00"},
        // Nothing typed: the stored amount stays.
        SaveCase{"EditedReportNothingTyped", true, "key E\nkey F2\n", {{1, "40.00"}, {5, "85.50"}}, "128.00"}),
    [](const auto& info) { return std::string(info.param.name); });


// The date title clicked while an amount is typed, mouse help off. The
// date menu left with Esc, or a day picked whose caption is narrower than
// today's: the form is then the one that a start on that day shows, the
// title's old box and the click's highlight gone; the amount typed goes
// on and is stored.
struct RedateCase {
    const char* name;
    const char* menu_keys;
    const char* shown_date;  // the day the form shows afterwards
};

void PrintTo(const RedateCase& c, std::ostream* os) { *os << c.name; }

class ExpenseRedateTest : public ExpenseInterruptionTest, public ::testing::WithParamInterface<RedateCase> {};

TEST_P(ExpenseRedateTest, TheTitleIsDrawnWholeAndTheTypingGoesOn) {
    const RedateCase& c = GetParam();
    const Row quiet = {"TAVRO8.EXE", "0", "20", "0", "0", "2"};
    // The form of the day shown afterwards, opened on that day.
    const ProgramResult reference =
        run_expense_on(quiet, "text 12\nsnap reference\nkey Esc\nkey E\n", c.shown_date, {});
    const Snapshot expected = read_snapshot(root + "/reference.png");
    ASSERT_TRUE(expected.ok()) << reference.trace;
    const ProgramResult r = run_expense_on(quiet, std::string("text 12\nclick 200 90\n") + c.menu_keys +
                                                      "snap after\ntext 3\nkey Enter\nkey F2\n",
                                           "2001-03-15", {});
    expect_handed_back(r);
    const Snapshot after = read_snapshot(root + "/after.png");
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(pixels_differing_in(expected, after, {0, 0, 639, 349}), 0);
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(amount(stored[0], 1), "123.00") << "the typing went on in its field";
}

INSTANTIATE_TEST_SUITE_P(Title, ExpenseRedateTest,
                         ::testing::Values(RedateCase{"BackedOut", "key Esc\n", "2001-03-15"},
                                           RedateCase{"NarrowerDay", "text FCE4\nkey Enter\n", "2001-05-04"}),
                         [](const auto& info) { return std::string(info.param.name); });


// The printout's range: the end-date pass shows the start pass's key row
// (ESC and F10 with "Exit" and "Help"), and a click on ESC there backs out
// of the range as the Esc key does: nothing is printed and the program
// hands back.
TEST_F(ExpenseInterruptionTest, EndDatePassKeepsTheKeyRowAndItsEscBacksOut) {
    const Row print_to_file = {"TAVRO8.EXE", "4", "10", "1", "0", "2"};
    // 12 March 2001 as the start (year page F, 2001 C, March C, 12).
    const ProgramResult r = run_expense_on(print_to_file,
                                           "snap start_pass\nkey F\nkey C\nkey C\nkey 1\nkey 2\nsnap end_pass\n"
                                           "click 100 315\n",
                                           "2001-03-15", {"TAVRO_LPT1_STATUS=0x90"});
    expect_handed_back(r);
    const size_t end_menu = r.trace.find(in_edition_words("Print Expense Report End Date Menu"));
    ASSERT_NE(end_menu, std::string::npos) << r.trace;
    const std::string end_pass = r.trace.substr(end_menu);
    EXPECT_TRUE(has(end_pass, "\"Exit\"")) << end_pass;
    EXPECT_TRUE(has(end_pass, "\"Help\""));
    EXPECT_FALSE(has(r.trace, "expense range end")) << "no range was taken";
    EXPECT_NE(access((data + "/EXPENSE.PRN").c_str(), F_OK), 0) << "nothing printed";
    const Snapshot start = read_snapshot(root + "/start_pass.png"), end = read_snapshot(root + "/end_pass.png");
    ASSERT_TRUE(start.ok() && end.ok());
    EXPECT_EQ(pixels_differing_in(start, end, {0, 285, 380, 349}), 0) << "the key row as in the start pass";
}

}  // namespace
