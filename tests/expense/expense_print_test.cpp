// The weekly printout and the export run in this process: the cell, date
// and page rules as tables, and whole EXPENSE.PRN / EXPENSE.TXT files
// written from a scratch EXPENSE.TDB and compared byte for byte.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../shell/dialog_test_support.h"
#include "database.h"
#include "date_helpers.h"
#include "date_texts.h"
#include "day_number.h"
#include "expense_calls.h"
#include "expense_form.h"
#include "expense_print.h"
#include "expense_record.h"
#include "expense_state.h"
#include "module_program.h"
#include "personal_info.h"
#include "printer.h"
#include "utility_state.h"
#include "expense_reports.h"
#include "edition_features.h"
#include "text_files.h"

// The edition-dependent expectations below use the EDITION and MULTI_DAY_EDITION constants, not
// this object.
const ModuleProgram module_program = {"TAVRO8.EXE", nullptr, 1, 8, 8, MODULE_EXPENSE, 0};

namespace {

// Gives the tests a clean set of globals, a way to fill a scratch EXPENSE.TDB and a range to
// print. The usual order is store, then set_range, then print_range, then print_file; a test that
// leaves out store prints a range without stored reports.
class ExpensePrintTest : public DialogTest {
protected:
    // The base set-up runs first, and the settings of the module state come after it so that it
    // can't overwrite them. Range and personal information are cleared by assigning
    // value-initialised objects, which keeps one test's name or end date out of the next printout.
    void SetUp() override {
        DialogTest::SetUp();
        reset_expense_state();
        reset_expense_print_state();
        reset_expense_form_state();
        reset_utility_state();
        expense_range_state = ExpenseRangeState{};
        personal_info_image = PersonalInfoRecord{};
        module_state.module_id = MODULE_EXPENSE;
        module_state.key_icon_switch = KEY_ICONS_OFF;
        module_state.pointer_style = POINTER_STYLE_ARROW;
        // With this flag the printout stays on disk as EXPENSE.PRN, where print_file can read it,
        // instead of being sent and removed.
        module_state.printer_flag = PRINTER_FLAG_FILE;
    }

    // Prints the range, answering the copies prompt where the edition asks.
    void print_range() {
        // The answer has to be waiting before the print call, because that call doesn't return
        // until the prompt has been answered.
        script(copies_answer(EDITION < 200).c_str());
        print_expense_report();
    }

    // An ASSERT that fails here leaves this helper but not the calling test, which then goes on
    // with a file that is missing or incomplete. Look at the first failure reported, not at the
    // differences in the printout that follow it.
    void store(const std::vector<ExpenseReportRecord>& reports) {
        ASSERT_EQ(db_create(EXPENSE_FILE, EXPENSE_RECORD_SIZE, EXPENSE_FIELD_COUNT, EXPENSE_FIELDS), 0);
        Database* db = db_open(EXPENSE_FILE, "r+", EXPENSE_FIELD_COUNT, EXPENSE_FIELDS);
        ASSERT_NE(db, nullptr);
        // The write lock is taken before the first insert, and closing the database comes last, so
        // the printout opens a finished file.
        ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
        for (const ExpenseReportRecord& r : reports) EXPECT_EQ(db_insert(db, &r), 0);
        EXPECT_EQ(db_close(db), 0);
    }

    // The range from the current date (month, day, year index) to an end.
    void set_range(int month, int day, int year_index, int end_month, int end_day, int end_year_index, int days) {
        // The start goes into the current date and the end into the range state. The number of
        // days is taken as given and not derived, so the caller must count both ends: 30 December
        // to 2 January is 4. The day of the year and the day number are computed after the date
        // fields are set, since they have to describe the new start.
        ModuleState& s = module_state;
        s.current_month = month;
        s.current_day = day;
        s.year_index = year_index;
        compute_day_of_year();
        compute_day_number();
        expense_range_state.range_end_month = end_month;
        expense_range_state.range_end_day = end_day;
        expense_range_state.range_end_year = end_year_index;
        expense_range_state.range_day_count = days;
    }

    std::string print_file() const { return read_file(EXPENSE_PRINT_FILE); }
};

// A cell is eight characters wide and begins with a blank, which leaves seven for the text.
// "1234.00" just fits; "12345.00" has eight characters and is crossed out whole, so a cut number
// can't be mistaken for a smaller amount.
TEST(ExpensePrintCells, TextsRightAlignedAndTooLongOnesCrossedOut) {
    struct Case {
        const char* text;
        const char* cell;
    } cases[] = {
        {"0.50", "    0.50"}, {"1234.00", " 1234.00"}, {"12345.00", " xxxxxxx"},
        {"123456789.00", " xxxxxxx"}, {"", "        "}, {"Thur", "    Thur"},
    };
    for (const Case& c : cases) {
        char cell[PRINT_CELL_WIDTH + 1];
        print_cell(c.text, cell);
        EXPECT_STREQ(cell, c.cell) << c.text;
    }
}

// The day keeps its leading zero and the month doesn't, so 1 July is "7/01". Amounts round to the
// nearest cent, 0.005 going up to "0.01", and a value that rounds to zero loses its minus sign:
// -0.001 is "0.00".
TEST(ExpensePrintCells, DatesAndTwoDecimalTotals) {
    char cell[PRINT_CELL_WIDTH + 1];
    print_date_cell(12, 31, cell);
    EXPECT_STREQ(cell, "   12/31");
    print_date_cell(7, 1, cell);
    EXPECT_STREQ(cell, "    7/01");
    print_date_cell(1, 3, cell);
    EXPECT_STREQ(cell, "    1/03");
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0.0, "0.00"}, {0.5, "0.50"}, {0.005, "0.01"}, {12.345, "12.35"}, {-20.0, "-20.00"}, {-0.001, "0.00"}};
    for (const Case& c : cases) {
        char text[PRINT_CELL_SIZE];
        two_decimal_text(c.value, text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
    char date[40];
    // The long form has no leading zero in the day, and year index 3 stands for 1996.
    long_date_text(3, 5, 3, date, sizeof date);
    EXPECT_STREQ(date, "March 5, 1996");
}

// Editions 100 and 550 print a page for each week begun, so 15 days need 3 pages, with 53 as the
// limit: 400 days would need 58. Editions 200, 499 and 600 print a single page whatever the
// length. A range of no days still gets one page.
TEST(ExpensePrintPages, PagesByDayCountAndEdition) {
    struct Case {
        int days, edition, pages;
    } cases[] = {
        {3, 100, 1},   {7, 100, 1},   {8, 100, 2},    {14, 100, 2}, {15, 550, 3},
        {400, 100, 53}, {30, 200, 1}, {30, 499, 1},   {30, 600, 1}, {0, 100, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(print_page_count(c.days, c.edition), c.pages) << c.days << " " << c.edition;
    // The arguments are the page, the number of pages and the days in the range. Ten days on two
    // pages split into 7 and 3.
    EXPECT_EQ(print_days_on_page(1, 2, 10), 7);
    EXPECT_EQ(print_days_on_page(2, 2, 10), 3);
    // One page for a long range: the page still holds seven columns only.
    EXPECT_EQ(print_days_on_page(1, 1, 30), 7);
}

// The sign of the balance chooses the wording and the amount is printed without it: 100.00 spent
// against 120.00 advanced gives "You Owe Company" with 20.00. An even balance takes the "Company
// Owes You" line with 0.00.
TEST(ExpensePrintTotals, AdvancesAboveExpensesAreOwedToTheCompany) {
    struct Case {
        double expenses, advances;
        const char* last_line;
    } cases[] = {
        {100.0, 120.0, "Amount You Owe Company:      $         20.00"},
        {120.0, 100.0, "Amount Company Owes You:     $         20.00"},
        {50.0, 50.0, "Amount Company Owes You:     $          0.00"},
    };
    for (const Case& c : cases) {
        reset_expense_print_state();
        expense_print_state.grand_expense_total = c.expenses;
        expense_print_state.grand_advance_total = c.advances;
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        write_grand_totals(f);
        // Standard C requires a repositioning call between writing a stream and reading it, and
        // this one also goes back to the first byte.
        std::rewind(f);
        char buffer[512] = {};
        const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
        std::fclose(f);
        const std::string text(buffer, n);
        char expense[64], advance[64];
        // The amount is right-aligned in 14 columns after the dollar sign. The last line ends
        // without a line break, which is why none is added in the comparison.
        std::snprintf(expense, sizeof expense, "\r\nTotal Expense Amount:        $%14.2f\r\n\r\n", c.expenses);
        std::snprintf(advance, sizeof advance, "Total Advance Amount:        $%14.2f\r\n\r\n", c.advances);
        EXPECT_EQ(text, std::string(expense) + advance + c.last_line);
    }
}

// The 1st is stored with empty miles and prints a blank mileage cell, while the 31st, which has no
// report, prints 0. The hotel amount of 12345.00 is too wide for its cell and is crossed out, but
// the sums still use its value: 40.00 + 12345.00 + 0.50 makes 12385.50, and less the advance of
// 120.00 it leaves 12265.50.
TEST_F(ExpensePrintTest, ThreeDaysAcrossTheSharedKeyOfNewYear1997) {
    // 31 December 1996 and 1 January 1997 share a day number: the report
    // stored under it is the 1st's, so the 31st prints as not stored.
    const ExpenseReportRecord first =
        make_expense_report(1, 1, 4, "25", "", {{1, "40.00"}, {5, "12345.00"}, {17, "120.00"}}, "12265.00");
    const ExpenseReportRecord second = make_expense_report(1, 2, 4, "25", "12", {{3, "0.50"}}, "0.50");
    store({first, second});
    std::strcpy(personal_info_image.name, "Pat Doe");
    std::strcpy(personal_info_image.employee_number, "E-17");
    std::strcpy(personal_info_image.department, "400");
    std::strcpy(personal_info_image.office, "North");
    set_range(12, 31, 3, 1, 2, 4, 3);
    print_range();

    // A row without amounts: three day columns and the total, so its length depends on the number
    // of days in this range.
    const std::string zeros = "    0.00    0.00    0.00    0.00\n";
    const std::string expected =
        "                                 EXPENSE REPORT\n\n"
        "December 31, 1996 - January 2, 1997\n\n"
        "Expense Report for:      Pat Doe\n"
        "Employee #:              E-17\n"
        "Department or Cost #:    400\n"
        "Office:                  North\n"
        "\n                Tues     Wed    Thur"
        "\nDate:          12/31    1/01    1/02  Totals\n"
        "\nAir/Train:      0.00   40.00    0.00   40.00\n"
        "\nLuggage:    " + zeros +
        "\nTaxi:           0.00    0.00    0.50    0.50\n"
        "\nPersonal:   " + zeros +
        "Car\n"
        "(Mileage)          0              12      12\n"
        "\nHotel:          0.00 xxxxxxx    0.00 xxxxxxx\n"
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
        "\nExpense:        0.00 xxxxxxx    0.50 xxxxxxx"
        "\nSubtotal\n"
        "\nAdvance:        0.00  120.00    0.00  120.00"
        "\n\n"
        "\nTotal Expense Amount:        $      12385.50\n\n"
        "Total Advance Amount:        $        120.00\n\n"
        "Amount Company Owes You:     $      12265.50"
        "\n\f\n";
    // The expected text is written with plain newlines for reading; crlf turns them into the line
    // ends that the file holds.
    EXPECT_EQ(print_file(), crlf(expected));
    // The current date is the range start again; the printer flag 0 keeps the file.
    EXPECT_EQ(module_state.current_month, 12);
    EXPECT_EQ(module_state.current_day, 31);
    EXPECT_EQ(module_state.year_index, 3);
    EXPECT_EQ(module_state.last_key, 0);
}

// The weekday and the date must both run on over the year's end: 30 December 1994 is a Friday, so
// 2 January 1995 stands under "Mon". Days without a report count as zero and don't end the
// printout.
TEST_F(ExpensePrintTest, ARangeCrossingNewYear1995GoesOnWithItsWeekdays) {
    // No EXPENSE.TDB: every day prints as not stored.
    set_range(12, 30, 1, 1, 2, 2, 4);
    print_range();
    const std::string text = print_file();
    EXPECT_NE(text.find("December 30, 1994 - January 2, 1995\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n                 Fri     Sat     Sun     Mon\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nDate:          12/30   12/31    1/01    1/02  Totals\r\n"), std::string::npos);
    EXPECT_NE(text.find("(Mileage)          0       0       0       0       0\r\n"), std::string::npos);
    EXPECT_NE(text.find("Amount Company Owes You:     $          0.00\r\n\f\r\n"), std::string::npos);
}

// The searched text joins the weekday, the date and "Totals" without a gap, so it also fails if a
// second day column appears in a range of one day. The days include 29 February 2000, which exists
// because a century year divisible by 400 is a leap year.
TEST_F(ExpensePrintTest, HeadingsOfKnownDays) {
    struct Case {
        int month, day, year_index;
        const char* weekday;
        const char* date;
    } cases[] = {
        {12, 31, 3, "    Tues", "   12/31"}, {7, 1, 4, "    Tues", "    7/01"}, {1, 1, 8, "     Mon", "    1/01"},
        {2, 29, 7, "    Tues", "    2/29"},
    };
    for (const Case& c : cases) {
        set_range(c.month, c.day, c.year_index, c.month, c.day, c.year_index, 1);
        print_range();
        const std::string text = print_file();
        EXPECT_NE(text.find(std::string("\r\n            ") + c.weekday + "\r\nDate:       " + c.date + "  Totals"),
                  std::string::npos)
            << c.month << "/" << c.day << "\n" << text;
    }
}

TEST_F(ExpensePrintTest, ALongRangeOnOnePagePrintsItsFirstWeekOnly) {
    // Edition 200 prints one page: its seven columns, never more, and its
    // heading names the last day printed, so no day it names is left out.
    // The multi-day editions print a page a week, the last with the days
    // left, each headed by the whole range.
    set_range(3, 1, 8, 3, 20, 8, 20);
    print_range();
    const std::string text = print_file();
    EXPECT_NE(text.find("Date:           3/01    3/02    3/03    3/04    3/05    3/06    3/07  Totals\r\n"),
              std::string::npos)
        << text;
    // Twenty days make pages of 7, 7 and 6, so the last page starts on 15 March.
    if (MULTI_DAY_EDITION) {
        EXPECT_NE(text.find("Date:           3/15    3/16    3/17    3/18    3/19    3/20  Totals\r\n"),
                  std::string::npos)
            << text;
        // A form feed ends each page, so counting them counts the pages.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
        EXPECT_NE(text.find("\r\nMarch 1, 2001 - March 20, 2001\r\n"), std::string::npos) << text;
    } else {
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
        EXPECT_NE(text.find("\r\nMarch 1, 2001 - March 7, 2001\r\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("March 20"), std::string::npos) << text;
    }
}

// The total depends on the days that were printed. Seven columns from 28 December end on 3
// January, so the one-page edition leaves the report of the 5th out and totals 0.00, while the
// multi-day editions reach it on a second page with the remaining two days.
TEST_F(ExpensePrintTest, ALongRangeOverNewYearIsHeadedByTheDaysItPrints) {
    // 28 December 1996 to 5 January 1997, nine calendar days over the
    // shared day number of 31 December and 1 January; a report of 80.00 on
    // the 5th.
    store({make_expense_report(1, 5, 4, "25", "", {{1, "80.00"}}, "80.00")});
    set_range(12, 28, 3, 1, 5, 4, 9);
    print_range();
    const std::string text = print_file();
    EXPECT_NE(text.find("Date:          12/28   12/29   12/30   12/31    1/01    1/02    1/03  Totals\r\n"),
              std::string::npos)
        << text;
    if (MULTI_DAY_EDITION) {
        EXPECT_NE(text.find("\r\nDecember 28, 1996 - January 5, 1997\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Date:           1/04    1/05  Totals\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Total Expense Amount:        $         80.00\r\n"), std::string::npos) << text;
    } else {
        EXPECT_NE(text.find("\r\nDecember 28, 1996 - January 3, 1997\r\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("January 5"), std::string::npos) << text;
        EXPECT_NE(text.find("Total Expense Amount:        $          0.00\r\n"), std::string::npos) << text;
    }
}

// The report comes from the image in memory, so no EXPENSE.TDB is needed. The total is 12.00 +
// 30.00 + 85.50 + 44.00 less the advance of 100.00, which is 71.50; fields that were not given are
// listed as 0.00.
TEST_F(ExpensePrintTest, ExportListsEachAmountOnItsLine) {
    expense_state.expense_report_image =
        make_expense_report(3, 15, 8, "25", "120", {{1, "12.00"}, {4, "30.00"}, {5, "85.50"}, {6, "44.00"}, {17, "100.00"}},
                    "71.50");
    module_state.mode_word = MODE_EXPORT;
    export_expense_report();
    const std::string expected =
        "03-15-01\n"
        "March 15, 2001\n"
        "Air/Train:       12.00\n"
        "Luggage:         0.00\n"
        "Taxi:            0.00\n"
        "Personal Car:    30.00\n"
        "(Mileage)        120\n"
        "Hotel:           85.50\n"
        "Rental Car:      44.00\n"
        "Gas:             0.00\n"
        "Parking:         0.00\n"
        "Road Tolls:      0.00\n"
        "Breakfast:       0.00\n"
        "Lunch:           0.00\n"
        "Dinner:          0.00\n"
        "Entertainment:   0.00\n"
        "Other1:          0.00\n"
        "Other2:          0.00\n"
        "Other3:          0.00\n"
        "Advance:         100.00\n"
        "Total            71.50"
        "\n\n\n";
    EXPECT_EQ(read_file(EXPENSE_EXPORT_FILE), crlf(expected));
    // Edition 200 and above writes a new file each time; below 200 each
    // export is appended.
    export_expense_report();
    // The second export shows the difference between the editions: where exports are appended the
    // whole text stands twice in the file, otherwise the new file is identical to the first.
    EXPECT_EQ(read_file(EXPENSE_EXPORT_FILE), EDITION < 200 ? crlf(expected) + crlf(expected) : crlf(expected));
    EXPECT_EQ(module_state.last_key, 0);
}

}  // namespace
