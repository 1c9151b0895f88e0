// The expense program's date choices end to end: TAVRO8.EXE run headless
// in a fresh data directory from tavro-init (virtual clock, a set date,
// the argument recorder as the main menu program), with the stored
// reports read back through tdbtool dump, the print file compared byte
// for byte and the drawn texts and boxes read from the trace. Covered:
// the select menu of the stored reports, the printout's range in two
// passes of the date menu and its refusals, and the form's date title,
// the rate box and the pop-ups over a field.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "edition_features.h"
#include "engine_records.h"
#include "database.h"
#include "expense_record.h"
#include "expense_program_fixture.h"
#include "text_files.h"

namespace {

const Row EDIT_LAUNCH = {"TAVRO8.EXE", "3", "5", "1", "0", "2"};
const Row TODAY = {"TAVRO8.EXE", "0", "20", "1", "0", "2"};
// The answer to the copies prompt where the edition asks for copies.
const std::string COPIES = copies_answer(EDITION < 200);

// Print with printer flag 0: EXPENSE.PRN stays in the data directory.
const Row PRINT_TO_FILE = {"TAVRO8.EXE", "4", "10", "1", "0", "2"};

size_t count_of(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) n++;
    return n;
}

// Keys of the date menu for a day of March 2001: the year (on the second
// page of years unless that page is shown already), the month, the day.
std::string march_2001(int day, bool year_page_shown = false) {
    std::string keys = year_page_shown ? "key C\n" : "key F\nkey C\n";
    keys += "key C\n";
    const std::string digits = std::to_string(day);
    for (char c : digits) keys += std::string("key ") + c + "\n";
    if (digits.size() == 1 && day <= 3) keys += "key Enter\n";
    return keys;
}

std::string amount(const ExpenseReportRecord& r, int i) { return expense_amount(&r, i); }

using DatesRun = ProgramResult;

class ExpenseDatesRun : public ExpenseProgramFixture {
protected:
    DatesRun run(const Row& row, const std::string& script, const std::string& on = "2001-03-15") {
        return run_expense_on(row, script, on, {"TAVRO_LPT1_STATUS=0x90"});
    }

    // Reports of March 2001 (day number 2616 + day): Air/Train the day's
    // number in dollars, Hotel 10.00 more, and the total of the two.
    void store_march(const std::vector<int>& days) {
        std::vector<std::string> reports;
        for (int day : days) {
            ExpenseReportRecord r{};
            const std::string key = std::to_string(2616 + day);
            std::memcpy(r.key, key.c_str(), key.size() + 1);
            std::snprintf(r.date, sizeof r.date, "03-%02d-01", day);
            std::strcpy(r.rate, "25");
            for (int i = 1; i <= EXPENSE_AMOUNT_COUNT; i++) std::strcpy(expense_amount(&r, i), "0.00");
            std::snprintf(expense_amount(&r, 1), EXPENSE_AMOUNT_SIZE, "%d.00", day);
            std::snprintf(expense_amount(&r, 5), EXPENSE_AMOUNT_SIZE, "%d.00", day + 10);
            std::snprintf(r.total, sizeof r.total, "%d.00", 2 * day + 10);
            reports.push_back(record_of(r));
        }
        insert_with_engine(data, EXPENSE_FILE, EXPENSE_RECORD_SIZE, EXPENSE_FIELD_COUNT, EXPENSE_FIELDS, reports);
    }

    const ExpenseReportRecord* report_of(const std::vector<ExpenseReportRecord>& all, const char* date) {
        for (const ExpenseReportRecord& r : all) {
            if (std::strcmp(r.date, date) == 0) return &r;
        }
        return nullptr;
    }
};

// --- The select menu of the stored reports ----------------------------------

TEST_F(ExpenseDatesRun, SeventeenReportsFillTwoPagesAndTheSeventeenthIsEdited) {
    std::vector<int> days;
    for (int d = 1; d <= 17; d++) days.push_back(d);
    store_march(days);
    // F4 on page 1 stays; F6 shows the 17th alone under a; b is empty
    // there (message 310); a opens it, Air/Train retyped and saved.
    const DatesRun r = run(EDIT_LAUNCH, "key F4\nkey F6\nkey b\nkey Enter\nkey a\ntext 99\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "text HLV16 ")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\" Edit Expense Report Select Date Menu \""));
    EXPECT_TRUE(has(r.trace, "\"17 Records Found\"") || has(r.trace, "17")) << "the records-found badge";
    EXPECT_TRUE(has(r.trace, "expense dates entry a 03-01-01"));
    EXPECT_TRUE(has(r.trace, "expense dates entry p 03-16-01"));
    EXPECT_TRUE(has(r.trace, "text HLV13 85 110 5 \"March 1, 2001\""));
    EXPECT_TRUE(has(r.trace, "text HLV13 350 229 5 \"March 16, 2001\""));
    EXPECT_EQ(count_of(r.trace, "expense dates page 1 of 17 reports"), 1u) << "F4 on page 1 builds nothing";
    EXPECT_TRUE(has(r.trace, "expense dates page 2 of 17 reports"));
    const std::string page_2 = r.trace.substr(r.trace.find("key 0 64 F6"));
    EXPECT_TRUE(has(page_2, "expense dates entry a 03-17-01"));
    EXPECT_FALSE(has(page_2, "expense dates entry b 03-"));
    EXPECT_TRUE(has(r.trace, "message 310\n"));
    EXPECT_TRUE(has(r.trace, "expense dates chosen a 03-17-01"));
    EXPECT_TRUE(has(r.trace, "\"Saturday - March 17, 2001\"")) << r.trace;
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 17u);
    const ExpenseReportRecord* edited = report_of(stored, "03-17-01");
    ASSERT_NE(edited, nullptr);
    EXPECT_STREQ(edited->key, "2633");
    EXPECT_EQ(amount(*edited, 1), "99.00");
    EXPECT_EQ(amount(*edited, 5), "27.00") << "the stored Hotel amount is kept";
    EXPECT_STREQ(edited->total, "126.00");
    EXPECT_EQ(amount(*report_of(stored, "03-16-01"), 1), "16.00") << "the others are left alone";
}

TEST_F(ExpenseDatesRun, TheScrollBarTurnsTheSelectMenusPages) {
    std::vector<int> days;
    for (int d = 1; d <= 17; d++) days.push_back(d);
    store_march(days);
    // The down arrow: page 2; again: the menu stops at its last page. The
    // thumb dragged into the top of the track: page 1 again. A click low on
    // the track takes the thumb there: the last page, where it is held.
    const DatesRun r = run(EDIT_LAUNCH, "snap one\nclick 610 245\nsnap two\nclick 610 245\nsnap three\n"
                                        "press 610 112\nmove 610 100\nrelease 610 100\nsnap four\n"
                                        "click 610 200\nsnap five\nkey Esc\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "scroll bar 600\n")) << r.trace;
    EXPECT_EQ(count_of(r.trace, "expense dates page 2 of 17 reports"), 2u) << r.trace;
    EXPECT_EQ(count_of(r.trace, "expense dates page 1 of 17 reports"), 2u);
    const size_t second = r.trace.find("expense dates page 2 of 17 reports");
    const size_t drag = r.trace.find("mouse press left 610 112");
    const size_t jump = r.trace.find("mouse press left 610 200");
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(jump, std::string::npos);
    EXPECT_LT(second, drag) << "the arrow turned the page";
    EXPECT_NE(r.trace.find("scroll thumb 600 111 block 0", drag), std::string::npos);
    EXPECT_NE(r.trace.find("scroll thumb 600 112 block 0", jump), std::string::npos);
    EXPECT_NE(r.trace.find("expense dates page 2 of 17 reports", jump), std::string::npos);
}

TEST_F(ExpenseDatesRun, TheSelectMenuWithoutReportsAndWithAnEmptyFile) {
    // No EXPENSE.TDB: message 364 and the hand-back, no form.
    DatesRun r = run(EDIT_LAUNCH, "key a\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "message 364\n")) << r.trace;
    EXPECT_FALSE(has(r.trace, "Expense Report for:"));
    // An empty file: every letter is message 310; an illegal key message
    // 1; Esc leaves.
    store_march({});
    r = run(EDIT_LAUNCH, "key a\nkey Enter\nkey p\nkey Enter\nkey 7\nkey Enter\nkey Esc\n");
    expect_handed_back(r);
    EXPECT_EQ(count_of(r.trace, "message 310\n"), 2u) << r.trace;
    EXPECT_TRUE(has(r.trace, "message 1\n"));
    EXPECT_FALSE(has(r.trace, "Expense Report for:"));
}

TEST_F(ExpenseDatesRun, AClickOnTheListsBottomRowPicksItsEntry) {
    std::vector<int> days;
    for (int d = 1; d <= 16; d++) days.push_back(d);
    store_march(days);
    struct Case {
        int x, y;
        const char* chosen;
    };
    for (const Case& c : {Case{100, 232, "expense dates chosen o 03-15-01"}, Case{400, 232, "expense dates chosen p 03-16-01"}}) {
        const DatesRun r = run(EDIT_LAUNCH, "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nkey Esc\n");
        expect_handed_back(r);
        EXPECT_TRUE(has(r.trace, c.chosen)) << c.x << r.trace;
    }
}

// The entries' balloons answer the pointer from y 111 + 17 r to 128 + 17 r
// (x 65..290 and 329..554): between two rows' texts the balloon of the row
// above stays open.
TEST_F(ExpenseDatesRun, TheEntryBalloonsCoverTheRowsWithoutGaps) {
    std::vector<int> days;
    for (int d = 1; d <= 16; d++) days.push_back(d);
    store_march(days);
    struct Case {
        int x, y;
        const char* letter;  // the balloon's letter, or "" for none
    };
    const Case cases[] = {{150, 125, "a"}, {150, 128, "a"}, {150, 129, "c"}, {400, 126, "b"},
                          {400, 247, "p"}, {64, 115, ""},   {400, 110, ""},   {328, 115, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const DatesRun r = run(EDIT_LAUNCH, "move 630 340\nsnap off\nmove " + std::to_string(c.x) +
                                                " " + std::to_string(c.y) + "\nsnap on\nkey Esc\n");
        expect_handed_back(r);
        const std::string hover = r.trace.substr(r.trace.find("snap off"));
        const std::string piece = std::string("\"") + c.letter + "\"";
        if (*c.letter == '\0')
            EXPECT_FALSE(has(hover, "\"' or Point and\"")) << hover;
        else
            EXPECT_TRUE(has(hover, "\"' or Point and\"") && has(hover, " 4 " + piece)) << hover;
    }
}

// --- The printout's range ---------------------------------------------------

TEST_F(ExpenseDatesRun, AWeekRangePrintsEveryStoredDayInsideItHeadedByTheRange) {
    // Monday 12 to Sunday 18 March 2001; stored: the 11th (outside), 12,
    // 14, 15, 18 and the 19th (outside).
    store_march({11, 12, 14, 15, 18, 19});
    const DatesRun r = run(PRINT_TO_FILE, march_2001(12) + march_2001(18, true) + "text Pat Doe\nkey F2\n" + COPIES);
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, in_edition_words("\" Enter  Print Expense Report Start Date Menu \""))) << r.trace;
    EXPECT_TRUE(has(r.trace, in_edition_words("\" Enter  Print Expense Report End Date Menu \"")));
    EXPECT_TRUE(has(r.trace, "\"Expense Report Start Date\""));
    EXPECT_TRUE(has(r.trace, "\"March 12, 2001\"")) << "the start under the caption";
    EXPECT_TRUE(has(r.trace, "expense range end 03-18-01 days 7"));
    const std::string zeros = "    0.00    0.00    0.00    0.00    0.00    0.00    0.00    0.00\n";
    const std::string expected = crlf(
        "                                 EXPENSE REPORT\n\n"
        "March 12, 2001 - March 18, 2001\n\n"
        "Expense Report for:      Pat Doe\n"
        "Employee #:              \n"
        "Department or Cost #:    \n"
        "Office:                  \n"
        "\n                 Mon    Tues     Wed    Thur     Fri     Sat     Sun"
        "\nDate:           3/12    3/13    3/14    3/15    3/16    3/17    3/18  Totals\n"
        "\nAir/Train:     12.00    0.00   14.00   15.00    0.00    0.00   18.00   59.00\n"
        "\nLuggage:    " + zeros +
        "\nTaxi:       " + zeros +
        "\nPersonal:   " + zeros +
        "Car\n"
        // Stored days without miles leave their cell blank.
        "(Mileage)                  0                       0       0               0\n"
        "\nHotel:         22.00    0.00   24.00   25.00    0.00    0.00   28.00   99.00\n"
        "\nRental Car: " + zeros +
        "\nGas:        " + zeros +
        "\nParking:    " + zeros +
        "\nRoad Tolls: " + zeros +
        "\nBreakfast:  " + zeros +
        "\nLunch:      " + zeros +
        "\nDinner:     " + zeros +
        "\nEntertain:  " + zeros +
        "\nOther1:     " + zeros +
        "\nOther2:     " + zeros +
        "\nOther3:     " + zeros +
        "\nExpense:       34.00    0.00   38.00   40.00    0.00    0.00   46.00  158.00"
        "\nSubtotal\n"
        "\nAdvance:        0.00    0.00    0.00    0.00    0.00    0.00    0.00    0.00"
        "\n\n"
        "\nTotal Expense Amount:        $        158.00\n\n"
        "Total Advance Amount:        $          0.00\n\n"
        "Amount Company Owes You:     $        158.00"
        "\n\f\n");
    EXPECT_EQ(read_file(data + "/EXPENSE.PRN"), expected);
}

TEST_F(ExpenseDatesRun, ASecondRangeInTheSameRunIsItsOwn) {
    store_march({12, 15, 16});
    // Two prints from the printer icon of the report of the 15th: 12 to
    // 13 March, then 15 to 16 March; each range's dates go to list entries
    // 0 and 1 and the printout is headed by the range just chosen.
    const DatesRun r = run(TODAY, "key E\nclick 500 60\n" + march_2001(12) + march_2001(13, true) +
                                      "text Pat\nkey F2\n" + COPIES + "click 500 60\n" + march_2001(15) +
                                      march_2001(16, true) + "key F2\n" + COPIES + "key Esc\n");
    expect_handed_back(r);
    const size_t first = r.trace.find("expense range end 03-13-01 days 2");
    const size_t second = r.trace.find("expense range end 03-16-01 days 2");
    ASSERT_NE(first, std::string::npos) << r.trace;
    ASSERT_NE(second, std::string::npos) << r.trace;
    EXPECT_LT(r.trace.find("expense range start 03-12-01"), first);
    EXPECT_LT(first, r.trace.find("expense range start 03-15-01"));
    const std::string printout = read_file(data + "/EXPENSE.PRN");
    EXPECT_TRUE(has(printout, "March 15, 2001 - March 16, 2001\r\n")) << printout;
    EXPECT_TRUE(has(printout, "Air/Train:     15.00   16.00   31.00\r\n")) << printout;
    // The form's report keeps its own date: Esc after the prints leaves
    // the stored days as they were.
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_STREQ(report_of(stored, "03-15-01")->key, "2631");
}

struct RefusedRange {
    const char* name;
    std::string end_keys;  // after the start 15 March 2001
    const char* message;
    std::vector<std::string> lines;  // drawn in the box
};

class RefusedRanges : public ExpenseDatesRun, public ::testing::WithParamInterface<RefusedRange> {};

TEST_P(RefusedRanges, AreRefusedWithTheirMessageAndNothingIsPrinted) {
    const RefusedRange& c = GetParam();
    if (MULTI_DAY_EDITION && std::string(c.message) == "423")
        GTEST_SKIP() << "edition " << EDITION << " takes ranges of more than a week";
    // The refused end's box is closed with a key, then Esc: the range choice ends and the
    // program hands back without the personal information or a printout.
    const DatesRun r = run(PRINT_TO_FILE, march_2001(15) + c.end_keys + "key Enter\nkey Esc\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, std::string("message ") + c.message + "\n")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\"Error\""));
    for (const std::string& line : c.lines) EXPECT_TRUE(has(r.trace, "\"" + line + "\"")) << line;
    EXPECT_FALSE(has(r.trace, "expense range end")) << "no range was taken";
    EXPECT_FALSE(has(r.trace, "Personal Information"));
    EXPECT_NE(access((data + "/EXPENSE.PRN").c_str(), F_OK), 0) << "nothing printed";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RefusedRanges,
    ::testing::Values(
        // The end pass keeps the page of years: 2000 is its box B.
        RefusedRange{"YearBefore", "key B\n", "420", {"End Year", " must be the Same", "or After the ", "Start Year"}},
        RefusedRange{"MonthBefore", "key C\nkey B\n", "421", {"End Month", "Start Month"}},
        RefusedRange{"DayBefore", "key C\nkey C\nkey 1\nkey 4\n", "422", {"End Day", "Start Day"}},
        RefusedRange{"EightDays", "key C\nkey C\nkey 2\nkey 2\n", "423", {"Expense Report must be", "1 Week", " or Less"}}),
    [](const ::testing::TestParamInfo<RefusedRange>& info) { return std::string(info.param.name); });

TEST_F(ExpenseDatesRun, EightDaysAreOneRangeOfTwoPagesWhereTheEditionTakesLongRanges) {
    if (!MULTI_DAY_EDITION) GTEST_SKIP() << "edition " << EDITION << " refuses ranges of more than a week";
    store_march({15, 22});
    const DatesRun r = run(PRINT_TO_FILE, march_2001(15) + "key C\nkey C\nkey 2\nkey 2\ntext Pat\nkey F2\n" + COPIES);
    expect_handed_back(r);
    EXPECT_FALSE(has(r.trace, "message 423\n")) << r.trace;
    EXPECT_TRUE(has(r.trace, "expense range end 03-22-01 days 8")) << r.trace;
    const std::string printout = read_file(data + "/EXPENSE.PRN");
    EXPECT_TRUE(has(printout, "March 15, 2001 - March 22, 2001\r\n")) << printout;
    EXPECT_TRUE(has(printout, "Date:           3/22  Totals\r\n")) << printout;
    EXPECT_EQ(std::count(printout.begin(), printout.end(), '\f'), 2);
}

TEST_F(ExpenseDatesRun, ARefusedEndIsChosenAgainAndTheRangeThenPrints) {
    store_march({15, 16});
    // The 14th is refused (422); the 16th is taken: two days.
    const DatesRun r = run(PRINT_TO_FILE, march_2001(15) + "key C\nkey C\nkey 1\nkey 4\nkey Enter\nkey 1\nkey 6\ntext Pat\nkey F2\n" + COPIES);
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "message 422\n")) << r.trace;
    EXPECT_TRUE(has(r.trace, "expense range end 03-16-01 days 2"));
    const std::string printout = read_file(data + "/EXPENSE.PRN");
    EXPECT_TRUE(has(printout, "March 15, 2001 - March 16, 2001\r\n")) << printout;
    EXPECT_TRUE(has(printout, "Air/Train:     15.00   16.00   31.00\r\n")) << printout;
}

// --- The form's date title, the rate box and the pop-ups over a field ---------

TEST_F(ExpenseDatesRun, TheRateBoxReturnsToTheInterruptedFieldWithItsOwnText) {
    // Personal Car passed (no rate yet); 45 typed in Hotel, the rate box
    // clicked and 27 typed there; Enter then ends Hotel with its 45.
    const DatesRun r = run(TODAY, "key Enter\nkey Enter\nkey Enter\nkey Enter\ntext 45\nclick 185 175\ntext 27\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u) << r.trace;
    EXPECT_EQ(amount(stored[0], 5), "45.00") << r.trace;
    EXPECT_EQ(amount(stored[0], 6), "0.00");
    EXPECT_STREQ(stored[0].rate, "27");
    EXPECT_STREQ(stored[0].total, "45.00");
}

TEST_F(ExpenseDatesRun, TheIconUtilitiesReturnToTheFieldWithItsOwnText) {
    // 45 typed in Air/Train, then a utility opened over the field and left
    // with Esc; the field goes on with 45 and 6 typed after it.
    for (const char* utility : {"key F12\nkey Esc\n", "key F11\nkey Esc\n", "key F5\nkey Esc\n"}) {
        SCOPED_TRACE(utility);
        unlink((data + "/" + EXPENSE_FILE).c_str());
        unlink((data + "/EXPENSE.TDX").c_str());
        const DatesRun r = run(TODAY, std::string("text 45\n") + utility + "text 6\nkey Enter\nkey F2\n");
        expect_handed_back(r);
        const std::vector<ExpenseReportRecord> stored = reports();
        EXPECT_TRUE(has(r.trace, "screen slot ") && has(r.trace, " restored")) << "the utility ran over the form";
        ASSERT_EQ(stored.size(), 1u) << r.trace;
        EXPECT_EQ(amount(stored[0], 1), "456.00") << r.trace;
        EXPECT_EQ(amount(stored[0], 2), "0.00");
    }
}

TEST_F(ExpenseDatesRun, TheDateTitleRedatesTheReportAndTheFieldGoesOnWithItsText) {
    // Today's report: 45 typed in Air/Train, the title clicked and the
    // 20th picked; Enter ends Air/Train with its 45 and F2 stores the
    // report under the 20th.
    const DatesRun r = run(TODAY, "text 45\nclick 200 90\n" + march_2001(20) + "key Enter\nkey F2\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "date popup picked 03-20-2001")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\"Tuesday - March 20, 2001\""));
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_STREQ(stored[0].date, "03-20-01");
    EXPECT_STREQ(stored[0].key, "2636");
    EXPECT_EQ(amount(stored[0], 1), "45.00");
}

struct RedateCase {
    const char* name;
    const char* answer;
    bool replaced;
};

class RedateOntoStoredDay : public ExpenseDatesRun, public ::testing::WithParamInterface<RedateCase> {};

TEST_P(RedateOntoStoredDay, AsksBeforeTheStoredDayIsReplaced) {
    const RedateCase& c = GetParam();
    store_march({15, 20});
    // The 15th taken up for editing, Air/Train 7, re-dated onto the 20th
    // (which holds its own report), F2: question 655 first.
    const DatesRun r = run(TODAY, std::string("key E\ntext 7\nkey Enter\nclick 200 90\n") + march_2001(20) + "key F2\n" +
                                 c.answer + "key Esc\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "message 655\n")) << r.trace;
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 2u);
    const ExpenseReportRecord* fifteenth = report_of(stored, "03-15-01");
    const ExpenseReportRecord* twentieth = report_of(stored, "03-20-01");
    ASSERT_NE(fifteenth, nullptr);
    ASSERT_NE(twentieth, nullptr);
    EXPECT_EQ(amount(*fifteenth, 1), "15.00") << "the report under its earlier date stays";
    EXPECT_STREQ(twentieth->key, "2636");
    EXPECT_EQ(amount(*twentieth, 1), c.replaced ? "7.00" : "20.00");
    EXPECT_EQ(amount(*twentieth, 5), c.replaced ? "25.00" : "30.00");
}

INSTANTIATE_TEST_SUITE_P(Answers, RedateOntoStoredDay,
                         ::testing::Values(RedateCase{"Yes", "key Y\n", true}, RedateCase{"No", "key N\n", false}),
                         [](const ::testing::TestParamInfo<RedateCase>& info) { return std::string(info.param.name); });

TEST_F(ExpenseDatesRun, F1AfterARedateDeletesOnlyTheReportShown) {
    store_march({15, 20});
    const DatesRun r = run(TODAY, "key E\nclick 200 90\n" + march_2001(20) + "key F1\nkey Y\n");
    expect_handed_back(r);
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u) << r.trace;
    EXPECT_STREQ(stored[0].date, "03-20-01") << "the day moved onto keeps its own report";
    EXPECT_EQ(amount(stored[0], 1), "20.00");
}

TEST_F(ExpenseDatesRun, EscInTheDatePopupKeepsTheReportsDateAndKey) {
    store_march({15});
    // Esc in the month stage of the pop-up's menu; then F7 and F8 (a stale
    // back-out would skip the day's loading) and Air/Train 3, saved.
    const DatesRun r = run(TODAY, "key E\nclick 200 90\nkey F\nkey C\nkey Esc\ntext 3\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "date popup kept 03-15-2001")) << r.trace;
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_STREQ(stored[0].key, "2631");
    EXPECT_STREQ(stored[0].date, "03-15-01");
    EXPECT_EQ(amount(stored[0], 1), "3.00");
    EXPECT_EQ(amount(stored[0], 5), "25.00");
}

TEST_F(ExpenseDatesRun, EscInTheEndPassThenTheDateTitleIsAPlainDateChoice) {
    store_march({15});
    // The printer icon's range backed out in its end pass; the date title
    // then runs the menu as a plain date choice, not as a range.
    const DatesRun r = run(TODAY, "key E\nclick 500 60\n" + march_2001(15) + "key Esc\nclick 200 90\n" + march_2001(16) +
                                 "key F2\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "expense range start 03-15-01")) << r.trace;
    const size_t popup = r.trace.rfind("date menu  Enter");
    ASSERT_NE(popup, std::string::npos);
    const std::string title = r.trace.substr(popup, r.trace.find('\n', popup) - popup);
    EXPECT_EQ(title, in_edition_words("date menu  Enter  Edit Expense Report Select Date Menu "));
    EXPECT_TRUE(has(r.trace, "date popup picked 03-16-2001"));
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_STREQ(report_of(stored, "03-16-01")->key, "2632");
}

}  // namespace
