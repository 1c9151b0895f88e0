// The expense form end to end: TAVRO8.EXE run headless with the virtual
// clock and a set date in a fresh data directory from tavro-init, the
// argument recorder standing in for the main menu program, a key script,
// and then the stored reports read back with tdbtool dump and the drawn
// texts read from the trace.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "edition_features.h"
#include "engine_records.h"
#include "expense_program_fixture.h"
#include "database.h"
#include "expense_record.h"

namespace {

// Where the form draws in this edition: from edition 500 on the amounts and
// the total stand 15 pixels further right, and the date title (its caption
// 142 pixels into the title box) starts at x 25 instead of 32.
constexpr int AMOUNT_SHIFT = PERSONAL_EDITION ? 15 : 0;
constexpr int DATE_CAPTION_X = (PERSONAL_EDITION ? 25 : 32) + 142;

// The trace line of an amount or the total drawn in body type, given by its
// place in the sales edition's form.
std::string amount_at(int sales_x, int y, int colour, const std::string& text) {
    return "text HLV13 " + std::to_string(sales_x + AMOUNT_SHIFT) + " " + std::to_string(y) + " " +
           std::to_string(colour) + " \"" + text + "\"";
}

// The trace line of the date title's caption.
std::string date_caption(const std::string& text) {
    return "text HLV13 " + std::to_string(DATE_CAPTION_X) + " 83 5 \"" + text + "\"";
}

// Today's report (mode 20) needs no date menu; 15 asks for the date.
const Row TODAY = {"TAVRO8.EXE", "0", "20", "1", "0", "2"};
const Row NEW_REPORT = {"TAVRO8.EXE", "0", "15", "1", "0", "2"};

size_t count_of(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) n++;
    return n;
}

// "Enter" n times, one field each.
std::string enters(int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += "key Enter\n";
    return s;
}

using FormRun = ProgramResult;

class ExpenseFormRun : public ExpenseProgramFixture {
protected:
    FormRun run(const Row& row, const std::string& script, const std::string& on = "2001-03-15",
                const std::vector<std::string>& extra_env = {}) {
        return run_expense_on(row, script, on, extra_env);
    }

    // Every record of a database, in key order.
    std::vector<std::string> dump(const std::string& file, size_t size) {
        if (access((data + "/" + file).c_str(), F_OK) != 0) return {};
        const ProgramRun d = run_program({TDBTOOL_PATH, "dump", data + "/" + file}, {});
        EXPECT_EQ(d.status, 0) << d.output;
        return dumped_records(d.output, size);
    }

    // The mileage rate digits stored in the parameters record.
    std::string stored_rate() {
        const std::vector<std::string> records = dump("TAVPARAM.TDB", 18);
        if (records.empty()) return "";
        return std::string(records[0].c_str() + 14);
    }

    // EXPENSE.TDB holding one report of 15 March 2001 (day number 2631),
    // or of the day given: Air/Train 40.00 and Hotel 85.50, 10 miles at
    // 25 cents.
    void store_report(const char* key = "2631", const char* date = "03-15-01") {
        store_one_report(key, date, {{1, "40.00"}, {4, "2.50"}, {5, "85.50"}}, "128.00");
    }

};

std::string amount(const ExpenseReportRecord& r, int i) { return expense_amount(&r, i); }

TEST_F(ExpenseFormRun, TypedAmountsAreStoredInTheirFormAndTheMileageRateIsAskedFirst) {
    // tavro-init leaves the rate "00": field 4 asks for the rate (25,
    // which ends its two-character box), then the miles (120).
    const std::string script = "text 12\nkey Enter\ntext 1,234.5\nkey Enter\ntext 7.125\nkey Enter\n"
                               "text 25\ntext 120\nkey Enter\ntext 1,000\nkey Enter\nkey F2\n";
    const FormRun r = run(TODAY, script);
    expect_handed_back(r);
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    const ExpenseReportRecord& s = stored[0];
    EXPECT_STREQ(s.key, "2631");
    EXPECT_STREQ(s.date, "03-15-01");
    EXPECT_STREQ(s.rate, "25");
    EXPECT_STREQ(s.miles, "120");
    EXPECT_EQ(amount(s, 1), "12.00");
    EXPECT_EQ(amount(s, 2), "1234.50");
    EXPECT_EQ(amount(s, 3), "7.12") << "decimals past two are dropped";
    EXPECT_EQ(amount(s, 4), "30.00") << "120 miles at 25 cents";
    EXPECT_EQ(amount(s, 5), "1000.00");
    for (int i = 6; i <= EXPENSE_AMOUNT_COUNT; i++) EXPECT_EQ(amount(s, i), "0.00") << i;
    EXPECT_STREQ(s.total, "2283.62");
    EXPECT_EQ(stored_rate(), "25") << "the rate typed goes to the parameters record";

    EXPECT_TRUE(has(r.trace, "text HLV16 238 50 14 \" Today's Expense Report \""));
    // Labels with their shadow one pixel left, the "$" marks, the date title.
    EXPECT_TRUE(has(r.trace, "text HLV13 31 109 5 \"Air/Train:\"\ntext HLV13 32 109 15 \"Air/Train:\""));
    EXPECT_TRUE(has(r.trace, "text HLV13 331 249 5 \"Travel \""));
    EXPECT_TRUE(has(r.trace, "text HLV13 461 269 5 \"$\"\ntext HLV13 462 269 13 \"$\""));
    EXPECT_TRUE(has(r.trace, date_caption("Thursday - March 15, 2001")));
    EXPECT_TRUE(has(r.trace, "start error 198\n")) << "the rate prompt";
    EXPECT_TRUE(has(r.trace, "start error 199\n")) << "its panel redrawn for the miles";
    EXPECT_TRUE(has(r.trace, amount_at(297, 169, 5, "30.00")));
    EXPECT_TRUE(has(r.trace, amount_at(597, 269, 5, "2283.62")));
}

TEST_F(ExpenseFormRun, AStoredRateGoesStraightToTheMilesAndTheyMultiplyToTheCent) {
    // The first run stores the rate 25; the second asks only for miles.
    ASSERT_EQ(run(TODAY, "key Enter\nkey Enter\nkey Enter\ntext 25\ntext 1\nkey Enter\nkey Esc\n").run.status, 0);
    ASSERT_EQ(stored_rate(), "25");
    const FormRun r = run(TODAY, "key Enter\nkey Enter\nkey Enter\ntext 3\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    EXPECT_FALSE(has(r.trace, "start error 198\n")) << "no rate prompt";
    EXPECT_TRUE(has(r.trace, "start error 197\n")) << "the miles prompt";
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_STREQ(stored[0].miles, "3");
    EXPECT_EQ(amount(stored[0], 4), "0.75") << "a 0 before the point";
    EXPECT_STREQ(stored[0].total, "0.75");
}

TEST_F(ExpenseFormRun, AnEmptyRateKeepsTheStoredRateAndPassesThePersonalCarField) {
    // Enter in the rate box with nothing typed: nothing replaces "00" in
    // the parameters record and the next field follows.
    const FormRun r = run(TODAY, enters(3) + "key Enter\ntext 5\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    EXPECT_EQ(stored_rate(), "00");
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(amount(stored[0], 4), "0.00");
    EXPECT_EQ(amount(stored[0], 5), "5.00") << "Hotel followed Personal Car";
}

// The sales edition takes the travel advance off the total, so that an
// advance above the expenses gives a red total in parentheses; the personal
// edition adds it like every other amount.
TEST_F(ExpenseFormRun, TravelAdvanceAboveTheExpensesGivesTheTotalOfTheEdition) {
    // 40.00 of expenses, every other field passed, 100.00 of advance; Enter
    // after typing in field 17 stays there, Enter on it empty asks Save /
    // Exit, and Save stores the report.
    const std::string script = "text 40\nkey Enter\n" + enters(2) + "key Enter\n" + enters(12) +
                               "text 100\nkey Enter\nkey Enter\nkey S\n";
    const FormRun r = run(TODAY, script);
    expect_handed_back(r);
    if (PERSONAL_EDITION) {
        EXPECT_TRUE(has(r.trace, amount_at(597, 269, 5, "140.00"))) << r.trace;
        EXPECT_FALSE(has(r.trace, "\"(60.00)\"")) << r.trace;
    } else {
        EXPECT_TRUE(has(r.trace, amount_at(601, 269, 4, "(60.00)"))) << r.trace;
    }
    EXPECT_EQ(count_of(r.trace, "message 5\n"), 1u) << "one Save / Exit question";
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(amount(stored[0], 1), "40.00");
    EXPECT_EQ(amount(stored[0], 17), "100.00");
    EXPECT_STREQ(stored[0].total, PERSONAL_EDITION ? "140.00" : "-60.00");
}

TEST_F(ExpenseFormRun, ExitAfterTheLastFieldLeavesWithoutSaving) {
    const FormRun r = run(TODAY, "text 40\nkey Enter\n" + enters(16) + "key E\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "\"(Exit Does Not Save Input)\"")) << r.trace;
    EXPECT_NE(access((data + "/EXPENSE.TDB").c_str(), F_OK), 0) << "nothing stored";
}

TEST_F(ExpenseFormRun, UpDropsTheTypedTextAndGoesBackAField) {
    // 12 in field 1; 5 typed in field 2 and left with Up; 7 in field 1
    // again; field 2 passed with Enter keeps its old 0.00.
    const FormRun r = run(TODAY, "text 12\nkey Enter\ntext 5\nkey Up\ntext 7\nkey Enter\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(amount(stored[0], 1), "7.00");
    EXPECT_EQ(amount(stored[0], 2), "0.00");
    EXPECT_STREQ(stored[0].total, "7.00") << "the old 12.00 left the total";
}

TEST_F(ExpenseFormRun, AStoredReportIsEditedAndReplacedUnderItsKey) {
    store_report();
    // "Edit Existing Report ?" answered Edit; Air/Train retyped as 10.
    const FormRun r = run(TODAY, "key E\ntext 10\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "\" Edit Expense Report \"")) << r.trace;
    EXPECT_TRUE(has(r.trace, amount_at(297, 189, 5, "85.50"))) << "the stored Hotel amount is shown";
    EXPECT_TRUE(has(r.trace, amount_at(597, 269, 5, "128.00"))) << "the stored total";
    EXPECT_FALSE(has(r.trace, "message 655")) << "an edit replaces without asking";
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(amount(stored[0], 1), "10.00");
    EXPECT_EQ(amount(stored[0], 5), "85.50");
    EXPECT_STREQ(stored[0].miles, "10");
    EXPECT_STREQ(stored[0].total, "98.00");
}

TEST_F(ExpenseFormRun, ADayTakenUpForEditingFromTheQuestionKeepsTheCaptionOfTheCurrentDate) {
    // The caption is made before the report is loaded: today's report of
    // 5 March taken up with Edit shows the day without a blank before it.
    store_report("2621", "03-05-01");
    const FormRun r = run(TODAY, "key E\nkey Esc\n", "2001-03-05");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "\" Edit Expense Report \"")) << r.trace;
    EXPECT_TRUE(has(r.trace, date_caption("Monday - March 5, 2001"))) << r.trace;
    EXPECT_FALSE(has(r.trace, "March  5")) << r.trace;
}

TEST_F(ExpenseFormRun, F8FromAStoredReportShowsTheNextDayAsANewReport) {
    store_report();
    const FormRun r = run(TODAY, "key E\nkey F8\ntext 9\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "\"Friday - March 16, 2001\"")) << r.trace;
    const size_t next = r.trace.find("key 0 66 F8");
    ASSERT_NE(next, std::string::npos);
    const std::string after = r.trace.substr(next);
    EXPECT_TRUE(has(after, "\" Today's Expense Report \"")) << "a new report, the run's title";
    EXPECT_EQ(count_of(after, "\"0.00\""), 18u) << "17 amounts and the total";
    EXPECT_FALSE(has(after, "\"85.50\""));
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_STREQ(stored[0].date, "03-15-01");
    EXPECT_STREQ(stored[0].total, "128.00") << "the stored day is left alone";
    EXPECT_STREQ(stored[1].key, "2632");
    EXPECT_STREQ(stored[1].date, "03-16-01");
    EXPECT_STREQ(stored[1].miles, "");
    EXPECT_EQ(amount(stored[1], 1), "9.00");
}

TEST_F(ExpenseFormRun, F7AfterTypingAsksToSaveFirst) {
    // 20 in field 1, then F7 in field 2: Save stores 15 March, and the
    // form goes on with 14 March.
    const FormRun r = run(TODAY, "text 20\nkey Enter\nkey F7\nkey S\ntext 3\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    EXPECT_EQ(count_of(r.trace, "message 5\n"), 1u);
    EXPECT_TRUE(has(r.trace, "\"Wednesday - March 14, 2001\""));
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_STREQ(stored[0].date, "03-14-01");
    EXPECT_EQ(amount(stored[0], 1), "3.00");
    EXPECT_STREQ(stored[1].date, "03-15-01");
    EXPECT_EQ(amount(stored[1], 1), "20.00");
}

TEST_F(ExpenseFormRun, F8OnTheLastDayStaysOnIt) {
    const FormRun r = run(TODAY, "key F8\ntext 1\nkey Enter\nkey F2\n", "2009-12-31");
    expect_handed_back(r);
    EXPECT_EQ(count_of(r.trace, "\"Thursday - December 31, 2009\""), 2u) << r.trace;
    EXPECT_FALSE(has(r.trace, "2010"));
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_STREQ(stored[0].key, "5845");
    EXPECT_STREQ(stored[0].date, "12-31-09");
}

struct ExpenseStep {
    const char* name;
    const char* today;
    const char* key;    // F7 or F8
    const char* title;  // of the day reached
    const char* stored_key;
    const char* stored_date;
};

class ExpenseStepRun : public ExpenseFormRun, public ::testing::WithParamInterface<ExpenseStep> {};

// F7 / F8 step by the calendar across 29 February and the year's end; the
// day reached is stored under its own day number, also where 31 December
// and 1 January share one or the number after 28 February is skipped.
TEST_P(ExpenseStepRun, StepsByTheCalendarAndStoresUnderTheDaysOwnNumber) {
    const ExpenseStep& c = GetParam();
    const FormRun r = run(TODAY, std::string("key ") + c.key + "\ntext 1\nkey Enter\nkey F2\n", c.today);
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, std::string("\"") + c.title + "\"")) << r.trace;
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_STREQ(stored[0].key, c.stored_key);
    EXPECT_STREQ(stored[0].date, c.stored_date);
    EXPECT_EQ(amount(stored[0], 1), "1.00");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ExpenseStepRun,
    ::testing::Values(
        ExpenseStep{"OntoTheLeapDay", "1996-02-28", "F8", "Thursday - February 29, 1996", "0791", "02-29-96"},
        ExpenseStep{"OverTheLeapDay", "1996-02-29", "F8", "Friday - March 1, 1996", "0792", "03-01-96"},
        ExpenseStep{"BackOntoTheLeapDay", "2008-03-01", "F7", "Friday - February 29, 2008", "5175", "02-29-08"},
        ExpenseStep{"OverTheSkippedNumber", "2002-02-28", "F8", "Friday - March 1, 2002", "2983", "03-01-02"},
        ExpenseStep{"ForwardOverTheSharedNumber", "2000-12-31", "F8", "Monday - January 1, 2001", "2558", "01-01-01"},
        ExpenseStep{"BackOverTheSharedNumber", "2001-01-01", "F7", "Sunday - December 31, 2000", "2558", "12-31-00"}),
    [](const ::testing::TestParamInfo<ExpenseStep>& info) { return std::string(info.param.name); });

TEST_F(ExpenseFormRun, F1DeletesTheStoredReportOnlyAfterYes) {
    store_report();
    const std::string before = read_file(data + "/EXPENSE.TDB");
    // No: the report stays and editing goes on; Esc leaves.
    FormRun r = run(TODAY, "key E\nkey F1\nkey N\nkey Esc\n");
    expect_handed_back(r);
    EXPECT_EQ(read_file(data + "/EXPENSE.TDB"), before);
    r = run(TODAY, "key E\nkey F1\nkey Y\n");
    expect_handed_back(r);
    EXPECT_TRUE(reports().empty());
}

TEST_F(ExpenseFormRun, F1AndF4DoNothingOnANewReport) {
    const FormRun r = run(TODAY, "key F1\nkey F4\ntext 4\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    EXPECT_FALSE(has(r.trace, "message 5\n")) << "no delete question";
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(amount(stored[0], 1), "4.00");
}

TEST_F(ExpenseFormRun, F4ExportsWithoutWritingAndEditingGoesOn) {
    store_report();
    const std::string before = read_file(data + "/EXPENSE.TDB");
    // Luggage typed after the export shows that the form went on in the
    // field where F4 was pressed.
    const FormRun r = run(TODAY, "key E\ntext 1\nkey Enter\nkey F4\ntext 2\nkey Enter\nkey Esc\n");
    expect_handed_back(r);
    EXPECT_EQ(read_file(data + "/EXPENSE.TDB"), before) << "the export leaves the database alone";
    const size_t exporting = r.trace.find("\"Exporting\"");
    ASSERT_NE(exporting, std::string::npos) << r.trace;
    EXPECT_TRUE(has(r.trace.substr(exporting), amount_at(297, 129, 5, "2.00")));
}

TEST_F(ExpenseFormRun, APrintFromThePrinterIconPrintsTheRangeAndTheFormGoesOn) {
    store_report();
    // Edit, the printer icon, the range 15 March 2001 (start and end) and F2 in the
    // personal information; then Air/Train (the field the click left)
    // typed again and Esc.
    const FormRun r = run(TODAY,
                          "key E\nclick 500 60\nkey F\nkey C\nkey C\nkey 1\nkey 5\nkey C\nkey C\nkey 1\nkey 5\nkey F2\n" +
                              copies_answer(EDITION < 200) + "text 2\nkey Enter\nkey Esc\n",
                          "2001-03-15", {"TAVRO_LPT1_STATUS=0x90"});
    expect_handed_back(r);
    const size_t printing = r.trace.find("\"Printing\"");
    ASSERT_NE(printing, std::string::npos) << r.trace;
    const std::string after = r.trace.substr(printing);
    EXPECT_TRUE(has(after, "\" Edit Expense Report \"")) << "the form is shown again in edit mode";
    EXPECT_TRUE(has(after, amount_at(597, 269, 5, "128.00"))) << "with the report's own total";
    EXPECT_TRUE(has(after, amount_at(297, 109, 5, "2.00"))) << "and editing goes on in its field";
    EXPECT_TRUE(has(after, date_caption("Thursday - March 15, 2001")));
    EXPECT_EQ(access((data + "/EXPENSE.PRN").c_str(), F_OK), 0) << "the printout was made";
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(amount(stored[0], 1), "40.00") << "Esc after the print saves nothing";
}

TEST_F(ExpenseFormRun, TheDateMenuChoosesTheDayOfANewReport) {
    // 2001 is on the second page of years (F, then C); March C; day 2, 7.
    const FormRun r = run(NEW_REPORT, "key F\nkey C\nkey C\nkey 2\nkey 7\ntext 6\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "message 402\n")) << "the loading notice of the date menu";
    EXPECT_TRUE(has(r.trace, "\"Tuesday - March 27, 2001\"")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\" Enter Expense Report \""));
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_STREQ(stored[0].date, "03-27-01");
    EXPECT_STREQ(stored[0].key, "2643");
}

TEST_F(ExpenseFormRun, AnEditLaunchWithoutAChosenReportEntersANewOne) {
    // Mode 5 from the main menu without the select menu: the date is asked.
    const FormRun r = run({"TAVRO8.EXE", "0", "5", "1", "0", "2"}, "key Esc\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "message 402\n")) << r.trace;
    EXPECT_NE(access((data + "/EXPENSE.TDB").c_str(), F_OK), 0);
}

TEST_F(ExpenseFormRun, PrintModeOnlyChoosesTheRange) {
    // Action 4 with a ready printer: the form's run is the date menu's two
    // passes, start and end; no report is shown or written. Esc
    // leaves the personal information screen that follows without printing.
    const FormRun r = run({"TAVRO8.EXE", "4", "10", "1", "1", "2"}, "key F\nkey C\nkey C\nkey 1\nkey 5\nkey C\nkey C\nkey 1\nkey 5\nkey Esc\n",
                          "2001-03-15", {"TAVRO_LPT1_STATUS=0x90"});
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "message 402\n"));
    EXPECT_TRUE(has(r.trace, "date menu picked 03-15-2001")) << r.trace;
    EXPECT_FALSE(has(r.trace, "Expense Report for:")) << "no form drawn";
    EXPECT_NE(access((data + "/EXPENSE.TDB").c_str(), F_OK), 0);
}

}  // namespace

namespace {

// A database refused at its first open (here EXPENSE.TDB with its update
// flag set, as a program without the journal leaves it when it is ended
// in a change) is reported with the status box before the form takes a
// key, and nothing typed afterwards reaches the file.
TEST_F(ExpenseFormRun, ADamagedDatabaseIsReportedBeforeAnyTyping) {
    store_report();
    const std::string path = data + "/" + EXPENSE_FILE;
    std::string bytes = read_file(path);
    ASSERT_GE(bytes.size(), 20u);
    bytes[6] = static_cast<char>(bytes[6] | 1);
    ASSERT_TRUE(write_file(path, bytes));
    const FormRun r = run(TODAY, "key Enter\ntext 10\nkey Enter\nkey F2\n");
    const size_t box = r.trace.find("db status 6\n");
    ASSERT_NE(box, std::string::npos) << r.trace;
    const size_t first_key = r.trace.find("\nkey ");
    EXPECT_TRUE(first_key == std::string::npos || box < first_key) << "the box before any key:\n" << r.trace;
    EXPECT_EQ(read_file(path), bytes) << "the damaged file is left as it was";
}

}  // namespace
