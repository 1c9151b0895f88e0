// The weekly expense printout (EXPENSE.PRN) and the one-day text export
// (EXPENSE.TXT): their work state, kept apart from the form's, the range
// of the printout, and the text pieces both files are made of.
//
// EXPENSE.PRN, per page (every line ends CR LF on disk):
//   33 blanks "EXPENSE REPORT", a blank line
//   "<Month> D, YYYY - <Month> D, YYYY" (range start - range end), a blank line
//   "Expense Report for:" / "Employee #:" / "Department or Cost #:" /
//   "Office:", each padded to column 26, then the personal information
//   the week grid: a 12-column label, one 8-column cell a day (up to 7),
//   an 8-column Totals cell; rows double-spaced, "Car" under "Personal:"
//   the last page only: the expense and advance totals and the amount
//   owed, each "$" and 14 columns
//   a line break, a form feed, a line break
//
// EXPENSE.TXT, per export: the report's MM-DD-YY, its date in words,
// nineteen lines of a 17-column label and a value, three line breaks.
#pragma once

#include <cstdio>

#include "expense_record.h"

constexpr const char* EXPENSE_PRINT_FILE = "EXPENSE.PRN";
constexpr const char* EXPENSE_EXPORT_FILE = "EXPENSE.TXT";

constexpr int PRINT_DAYS_A_PAGE = 7;
constexpr int PRINT_MAX_PAGES = 53;
constexpr int PRINT_CELL_WIDTH = 8;
constexpr int PRINT_CELL_SIZE = 24;  // room for any cell text with its NUL
constexpr int WEEK_TOTAL_COUNT = 18;
constexpr int WEEK_SUBTOTAL = 16;    // week_totals index of the day subtotals
constexpr int WEEK_ADVANCE = 17;     // week_totals index of the travel advances

// The range of the printout: the current date is its start; the end and
// the number of days (start and end included) are chosen with it.
struct ExpenseRangeState {
    int range_start_day;
    int range_end_year;  // year index 1..16
    int range_end_month;
    int range_end_day;
    int range_day_count;
};
extern ExpenseRangeState expense_range_state;

// One day column of a page.
struct PrintDay {
    int weekday;  // 0 Saturday .. 6 Friday
    int month, day, year_index;
    char amounts[EXPENSE_AMOUNT_COUNT][EXPENSE_AMOUNT_SIZE];
    char total[EXPENSE_TOTAL_SIZE];
    char subtotal[PRINT_CELL_SIZE];
    char miles[EXPENSE_MILES_SIZE];
};

struct ExpensePrintState {
    ExpenseReportRecord report;  // the report being read
    PrintDay days[PRINT_DAYS_A_PAGE];
    int day_count;  // days on the page being built
    double week_totals[WEEK_TOTAL_COUNT];
    char week_total_texts[WEEK_TOTAL_COUNT][PRINT_CELL_SIZE];
    double grand_expense_total;
    double grand_advance_total;
};
extern ExpensePrintState expense_print_state;

void reset_expense_print_state();

// Pages of a range of day_count days for an edition, and the days on a
// page (never more than seven, never less than one).
int print_page_count(int day_count, int edition);
int print_days_on_page(int page, int pages, int day_count);

// A value as a two-decimal text: rounded, "0" before the point below 1,
// a leading "-" when negative (and not 0.00).
void two_decimal_text(double value, char out[PRINT_CELL_SIZE]);

// An 8-column cell: the text right-aligned; 8 or more characters show as
// a blank and "xxxxxxx".
void print_cell(const char* text, char out[PRINT_CELL_WIDTH + 1]);

// "January 5, 1996".
void long_date_text(int month, int day, int year_index, char* out, int size);

// The date cell of row 1: 3 blanks and MM/DD with a blank for a leading
// zero of the month ("    1/03", "   12/25").
void print_date_cell(int month, int day, char out[PRINT_CELL_WIDTH + 1]);

// The weekday name of row 0 (0 Saturday .. 6 Friday).
const char* print_weekday_name(int weekday);

// The whole-number value of a miles text (its leading digits).
long miles_value(const char* text);

// Writes text to a print file with each "\n" as CR LF.
void write_print_text(std::FILE* file, const char* text);

// The week grid of the page in expense_print_state, as rows 0..22.
void write_week_grid(std::FILE* file);

// The page head: title, range and personal information.
void write_page_head(std::FILE* file, const char* start_text, const char* end_text);

// The final block of the last page (grand totals and what is owed).
void write_grand_totals(std::FILE* file);

// The 18 week totals as texts.
void format_week_totals();

// The export lines of one report (from its date field through the three
// closing line breaks).
void write_export_report(std::FILE* file, const ExpenseReportRecord& report);
