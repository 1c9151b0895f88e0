// The expense form's arithmetic and texts in process: typed amounts to
// stored texts, the mileage product, totals, the report's date text both
// ways, the rate check and the date caption.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../shell/dialog_test_support.h"
#include "date_helpers.h"
#include "expense_form.h"
#include "expense_range.h"
#include "field_editor.h"
#include "expense_state.h"
#include "module_program.h"
#include "module_state.h"

// A const at namespace scope is private to its file unless a header has declared it extern, so the
// declaration in module_program.h has to come first for other objects to link to this one.
const ModuleProgram module_program = {"TAVRO8.EXE", nullptr, 1, 8, 8, MODULE_EXPENSE, 0};

namespace {

// Input as it was typed beside the text that amount_entry_text must leave in the buffer.
struct TypedAmount {
    const char* typed;
    const char* stored;
};

// Decimals past the second are cut, not rounded, so both "7.125" and "7.129" give "7.12". Commas
// before the point drop out wherever they stand: "12,34,5.67" becomes "12345.67". A second point
// or a comma after the point ends the number, so "1.2.3" gives "1.20" and "1.,5" gives "1.00".
// Input without digits gives "0.00".
TEST(ExpenseAmounts, TypedTextBecomesDigitsPointAndTwoDecimals) {
    const TypedAmount cases[] = {
        {"", "0.00"},          {"12", "12.00"},        {"1,000", "1000.00"},  {"1,234.5", "1234.50"},
        {"7.125", "7.12"},     {"7.129", "7.12"},      {"0.5", "0.50"},       {".5", "0.50"},
        {".", "0.00"},         {"3.", "3.00"},         {"1.2.3", "1.20"},     {"1.,5", "1.00"},
        {"123456789", "123456789.00"}, {",,,", "0.00"}, {"12,34,5.67", "12345.67"},
    };
    for (const TypedAmount& c : cases) {
        char out[AMOUNT_TEXT_SIZE];
        // The buffer starts full of 'x', so a result that lacks its own terminator would run on
        // into the filling and fail the comparison.
        std::memset(out, 'x', sizeof out);
        amount_entry_text(c.typed, out);
        EXPECT_STREQ(out, c.stored) << "typed \"" << c.typed << "\"";
    }
}

// The product is counted in cents: 99999 miles at 99 is 9899901 cents, stored as "98999.01".
// Reading the miles stops at the first character that is no digit, so "12a" counts as 12 and gives
// 3.00, and an empty field counts as zero.
TEST(ExpenseAmounts, MileageIsMilesTimesCentsToTheCent) {
    struct Case {
        const char* miles;
        const char* rate;
        const char* amount;
    };
    const Case cases[] = {
        {"120", "25", "30.00"}, {"3", "25", "0.75"},     {"1", "01", "0.01"},    {"", "25", "0.00"},
        {"99999", "99", "98999.01"}, {"40", "31", "12.40"}, {"12a", "25", "3.00"},
    };
    for (const Case& c : cases) {
        char out[AMOUNT_TEXT_SIZE];
        mileage_amount_text(c.miles, c.rate, out);
        EXPECT_STREQ(out, c.amount) << c.miles << " miles at " << c.rate;
    }
}

// The two texts differ in the sign alone: -60.0 gives the digits "60.00" and the stored text
// "-60.00". Rounding comes before the sign is chosen, so -0.004 is stored as "0.00" and not as
// "-0.00".
TEST(ExpenseAmounts, TotalsAreRoundedAndTheStoredOneCarriesTheSign) {
    struct Case {
        double total;
        const char* digits;
        const char* stored;
    };
    const Case cases[] = {
        {60.0, "60.00", "60.00"},   {-60.0, "60.00", "-60.00"}, {0.75, "0.75", "0.75"},
        {0.004, "0.00", "0.00"},    {-0.004, "0.00", "0.00"},   {1234.5 + 7.12, "1241.62", "1241.62"},
    };
    for (const Case& c : cases) {
        char digits[TOTAL_TEXT_SIZE], stored[TOTAL_TEXT_SIZE];
        total_digits_text(c.total, digits);
        stored_total_text(c.total, stored);
        EXPECT_STREQ(digits, c.digits) << c.total;
        EXPECT_STREQ(stored, c.stored) << c.total;
    }
    // Sixteen of the largest amounts still fit the total's field.
    char stored[TOTAL_TEXT_SIZE];
    // The result has 15 characters, the minus included, so TOTAL_TEXT_SIZE must be at least 16 to
    // hold the terminator as well.
    stored_total_text(-16 * 999999999.99, stored);
    EXPECT_STREQ(stored, "-15999999999.84");
}

// Text without a leading number, empty or not, counts as zero rather than as an error, so a total
// can be summed over fields that were left blank.
TEST(ExpenseAmounts, ValuesOfAmountTexts) {
    EXPECT_DOUBLE_EQ(amount_value("12.50"), 12.5);
    EXPECT_DOUBLE_EQ(amount_value("-60.00"), -60.0);
    EXPECT_DOUBLE_EQ(amount_value(""), 0.0);
    EXPECT_DOUBLE_EQ(amount_value("abc"), 0.0);
}

// Year index 1 is 1994 and 16 is 2009, so the two-digit year is enough to tell the century: "94"
// to "99" belong to the 1900s and "00" to "09" to the 2000s. Years outside that window, such as
// "93" and "10", are refused.
TEST(ExpenseDates, ReportDateTextAndItsParseGoBothWays) {
    struct Case {
        int month, day, year_index;
        const char* text;
    };
    const Case cases[] = {{1, 1, 1, "01-01-94"}, {12, 31, 6, "12-31-99"}, {1, 1, 7, "01-01-00"},
                          {3, 15, 8, "03-15-01"}, {12, 31, 16, "12-31-09"}, {2, 29, 3, "02-29-96"}};
    for (const Case& c : cases) {
        char text[EXPENSE_DATE_SIZE];
        report_date_text(c.month, c.day, c.year_index, text);
        EXPECT_STREQ(text, c.text);
        int m = 0, d = 0, y = 0;
        // A failed parse ends the test here, so the zeros set above are not compared as though
        // they were parsed values.
        ASSERT_TRUE(parse_report_date(text, &m, &d, &y)) << c.text;
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
        EXPECT_EQ(y, c.year_index);
    }
    int m = 0, d = 0, y = 0;
    // The refused texts cover the month and day ranges, 29 February in 1997 (no leap year), 31
    // April, the years just outside the window, dashes in the wrong places of an eight-character
    // text, and letters.
    for (const char* bad : {"", "13-01-01", "00-10-01", "02-29-97", "04-31-01", "01-01-93", "01-01-10", "0101-01-",
                            "ab-cd-ef"})
        EXPECT_FALSE(parse_report_date(bad, &m, &d, &y)) << bad;
}

// The length counts as well as the value: "5" is refused where "01" passes, so a rate of one cent
// needs its leading zero.
TEST(ExpenseDates, RateNeedsTwoDigitsThatAreNotBothZero) {
    EXPECT_TRUE(mileage_rate_valid("25"));
    EXPECT_TRUE(mileage_rate_valid("01"));
    EXPECT_FALSE(mileage_rate_valid("00"));
    EXPECT_FALSE(mileage_rate_valid("5"));
    EXPECT_FALSE(mileage_rate_valid(""));
    EXPECT_FALSE(mileage_rate_valid("2a"));
}

TEST(ExpenseDates, CaptionOfAStoredReportKeepsTheBlankOfTheDaysZero) {
    // Both states are globals shared by the tests of this program, so whatever an earlier test
    // left in them must go first.
    reset_module_state();
    reset_expense_state();
    ModuleState& s = module_state;
    s.current_month = 1;
    s.current_day = 5;
    s.year_index = 8;  // 2001
    s.mode_word = MODE_NEW;
    EXPECT_STREQ(expense_date_caption(), "Friday - January 5, 2001");
    // In edit mode the report's date text gives the date; its day's
    // leading zero stands as a blank.
    std::strcpy(expense_state.expense_report_image.date, "01-05-01");
    // The mode decides the source of the date: MODE_NEW takes the current date, MODE_EDIT the
    // stored report's text. That text must be in place before the caption is asked for.
    s.mode_word = MODE_EDIT;
    // July would show up in the caption if edit mode still read the current date, and the check
    // below finds out whether the function put back what it may have changed on the way.
    s.current_month = 7;  // the current date is not what the caption shows
    EXPECT_STREQ(expense_date_caption(), "Friday - January  5, 2001");
    EXPECT_EQ(s.current_month, 7) << "the current date is left as it was";
    std::strcpy(expense_state.expense_report_image.date, "12-25-96");
    EXPECT_STREQ(expense_date_caption(), "Wednesday - December 25, 1996");
}

// The balloon texts by code and field code, each piece as drawn: colour
// and text.
struct BalloonCase {
    // The code names the box under the pointer, while field_code picks the opening word: "Enter",
    // "Edit" or "Print". An empty list of pieces means that no balloon text may be drawn.
    int code;
    int field_code;
    std::vector<std::string> pieces;
};

class ExpenseBalloons : public DialogTest {};

TEST_F(ExpenseBalloons, ThreeLinesByCodeInTheirColours) {
    const BalloonCase cases[] = {
        {120, FIELD_EXPENSE_ENTER,
         {"5 \"Enter \"", "5 \"Expense Report\"", "4 \"Air/Train \"", "4 \"Expense\"", "4 \"Amount \"",
          "5 \"in Box\""}},
        {123, FIELD_EXPENSE_EDIT,
         {"5 \"Edit \"", "5 \"Expense Report\"", "4 \"Personal Car \"", "4 \"Expense\"", "4 \"Amount \"",
          "5 \"in Box\""}},
        {134, FIELD_EXPENSE_ENTER,
         {"5 \"Enter \"", "5 \"Expense Report\"", "4 \"Other3 \"", "4 \"Expense\"", "4 \"Amount \"",
          "5 \"in Box\""}},
        {136, FIELD_EXPENSE_EDIT,
         {"5 \"Edit \"", "5 \"Expense Report\"", "4 \"Travel Advance\"", "4 \"Amount \"", "5 \"in Box\""}},
        {142, FIELD_EXPENSE_ENTER,
         {"5 \"Enter \"", "5 \"Expense Report\"", "4 \"Personal Car \"", "4 \"Mileage\"", "4 \"Rate \"",
          "5 \"in Box\""}},
        {139, FIELD_PERSONAL_INFO,
         {"5 \"Print \"", "5 \"Expense Report\"", "4 \"Enter \"", "4 \"Employee Number\"",
          "4 \"Information \"", "5 \"in Box\""}},
        {137, FIELD_EXPENSE_ENTER, {}},
        {1000, FIELD_EXPENSE_ENTER, {}},
    };
    for (const BalloonCase& c : cases) {
        SCOPED_TRACE(c.code);
        // The start mark moves to the present end of the trace, so the texts of earlier balloons
        // are not counted for this case.
        trace_start = read_file(dialog_trace_path()).size();
        module_state.field_code = c.field_code;
        expense_form_mouse_help(c.code, 245, 145);
        EXPECT_EQ(texts_drawn(), c.pieces);
    }
}

struct RangeCase {
    int start_month, start_day, start_year;  // year index
    int end_month, end_day, end_year;
    // Both the first and the last day count, so a range that starts and ends on the same day has
    // one.
    int days;
};

// Works through the global current date and leaves it changed, so a caller must keep the returned
// number rather than read module_state again after the next call.
int day_of_year_of(int month, int day, int year_index) {
    module_state.current_month = month;
    module_state.current_day = day;
    module_state.year_index = year_index;
    compute_day_of_year();
    return module_state.day_of_year;
}

// Within a year the count is end minus start plus one: 28 February 1996 is day 59 and 1 March day
// 61, which makes 3. Across New Year the length of the start year matters: 30 December is day 364
// of 365 in 1995 but day 365 of 366 in 1996, and both ranges to 2 January come to 4.
TEST(ExpenseRange, DaysCountStartAndEndAcrossMonthsLeapDaysAndTheYearsEnd) {
    const RangeCase cases[] = {
        {1, 2, 2, 1, 8, 2, 7},     // 2 to 8 January 1995
        {2, 28, 3, 3, 1, 3, 3},    // across 29 February 1996
        {2, 28, 2, 3, 1, 2, 2},    // 1995 has no 29 February
        {12, 30, 2, 1, 2, 3, 4},   // into 1996
        {12, 30, 3, 1, 2, 4, 4},   // out of the leap year 1996
        {3, 15, 8, 3, 15, 8, 1},   // one day
        {3, 15, 8, 3, 14, 8, 0},   // an end before the start is no range
    };
    for (const RangeCase& c : cases) {
        const int start = day_of_year_of(c.start_month, c.start_day, c.start_year);
        const int end = day_of_year_of(c.end_month, c.end_day, c.end_year);
        EXPECT_EQ(range_day_count_of(c.start_year, start, c.end_year, end), c.days)
            << c.start_month << "/" << c.start_day << " - " << c.end_month << "/" << c.end_day;
    }
}

}  // namespace
