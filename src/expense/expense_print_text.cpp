// The text pieces of the weekly printout and the export (file layouts in
// expense_print.h): cells, dates, totals, the page head, the week grid and
// the final block. Nothing here draws or touches a database.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "date_texts.h"
#include "edition.h"
#include "expense_form.h"
#include "expense_print.h"
#include "personal_info.h"

// Turns report data into the lines of the weekly printout and the one-day export. The printout
// functions read expense_print_state, which must hold the page's days and totals beforehand;
// format_week_totals has to run before write_week_grid, because the grid prints the texts and not
// the numbers. The grand totals are turned into text only when the final block is written. The
// export takes its record as a parameter and leaves that state alone. Both outputs go through
// write_print_text, which makes the line ends.
ExpenseRangeState expense_range_state;
ExpensePrintState expense_print_state;

void reset_expense_print_state() { expense_print_state = ExpensePrintState{}; }

namespace {

constexpr int EXPORT_LABEL_WIDTH = 17;
constexpr int GRAND_WIDTH = 14;

// The label of each grid row; null for a row with none (22).
constexpr const char* GRID_LABELS[23] = {
    "            ", "Date:       ", "Air/Train:  ", "Luggage:    ", "Taxi:       ", "Personal:   ",
    "(Mileage)   ", "Hotel:      ", "Rental Car: ", "Gas:        ", "Parking:    ", "Road Tolls: ",
    "Breakfast:  ", "Lunch:      ", "Dinner:     ", "Entertain:  ", "Other1:     ", "Other2:     ",
    "Other3:     ", "Expense:    ", "Subtotal",     "Advance:    ", nullptr,
};

// The 19 labels of the export, each with the amount it shows (0: the
// miles, 18: the total).
struct ExportLine {
    const char* label;
    int amount;
};
constexpr int EXPORT_MILES = 0;
constexpr int EXPORT_TOTAL = 18;
constexpr ExportLine EXPORT_LINES[19] = {
    {"Air/Train:", 1},  {"Luggage:", 2},      {"Taxi:", 3},        {"Personal Car:", 4}, {"(Mileage)", EXPORT_MILES},
    {"Hotel:", 5},      {"Rental Car:", 6},   {"Gas:", 7},         {"Parking:", 8},      {"Road Tolls:", 9},
    {"Breakfast:", 10}, {"Lunch:", 11},       {"Dinner:", 12},     {"Entertainment:", 13}, {"Other1:", 14},
    {"Other2:", 15},    {"Other3:", 16},      {"Advance:", 17},    {"Total", EXPORT_TOTAL},
};

constexpr const char* WEEKDAY_NAMES[7] = {"Sat", "Sun", "Mon", "Tues", "Wed", "Thur", "Fri"};

// A text field of a record, bounded by its size.
void bounded(const char* field, int size, char* out) {
    // The buffer must have size + 1 bytes. Callers pass the field size less one, leaving out the
    // field's last byte: a 16-byte amount gives at most 15 characters, even when the stored field
    // has no NUL.
    std::memset(out, 0, static_cast<size_t>(size) + 1);
    std::memcpy(out, field, static_cast<size_t>(size));
    out[size] = '\0';
}

void write_cell(std::FILE* file, const char* text) {
    char cell[PRINT_CELL_WIDTH + 1];
    print_cell(text, cell);
    write_print_text(file, cell);
}

// Row r's day cells and Totals cell.
void write_grid_cells(std::FILE* file, int row) {
    const ExpensePrintState& p = expense_print_state;
    char text[PRINT_CELL_SIZE];
    for (int d = 0; d < p.day_count; d++) {
        const PrintDay& day = p.days[d];
        if (row == 0) {
            write_cell(file, print_weekday_name(day.weekday));
        } else if (row == 1) {
            char cell[PRINT_CELL_WIDTH + 1];
            print_date_cell(day.month, day.day, cell);
            write_print_text(file, cell);
        } else if (row == 6) {
            bounded(day.miles, EXPENSE_MILES_SIZE - 1, text);
            write_cell(file, text);
        } else if (row == 19) {
            write_cell(file, day.subtotal);
        } else {
            // Rows 2..5 show amounts 1..4, 7..18 amounts 5..16, 21 amount 17.
            const int amount = row == 21 ? 17 : row <= 5 ? row - 1 : row - 2;
            // Amounts count from 1 and the array from 0: row 7 (Hotel) is amount 5, read from
            // amounts[4].
            bounded(day.amounts[amount - 1], EXPENSE_AMOUNT_SIZE - 1, text);
            write_cell(file, text);
        }
    }
    // The weekday row has no Totals cell; that heading stands in the date row below.
    if (row == 0) return;
    if (row == 1) {
        // Exactly eight characters, so it fills a cell without print_cell.
        write_print_text(file, "  Totals");
    } else if (row == 6) {
        // week_totals has no slot for miles, so they are added up here from the day texts. Seven
        // days of 99999 make 699993, which still fits a cell.
        long miles = 0;
        for (int d = 0; d < p.day_count; d++) miles += miles_value(p.days[d].miles);
        std::snprintf(text, sizeof text, "%ld", miles);
        write_cell(file, text);
    } else if (row == 19) {
        write_cell(file, p.week_total_texts[WEEK_SUBTOTAL]);
    } else if (row == 21) {
        // The advance is amount 17, but its week total is at index 17 and not 16, because the
        // subtotal takes 16. That is why this row can't use the general formula below.
        write_cell(file, p.week_total_texts[WEEK_ADVANCE]);
    } else {
        const int amount = row <= 5 ? row - 1 : row - 2;
        write_cell(file, p.week_total_texts[amount - 1]);
    }
}

}  // namespace

// Rounds up to whole weeks: 7 days give 13 / 7 = 1 page, 8 days give 14 / 7 = 2. Editions 200 to
// 499 and those above 599 get one page whatever the range, and 53 pages cover at most 371 days.
int print_page_count(int day_count, int edition) {
    if (day_count < 1) return 1;
    if ((edition >= 200 && edition <= 499) || edition > 599) return 1;
    int pages = (day_count + PRINT_DAYS_A_PAGE - 1) / PRINT_DAYS_A_PAGE;
    return pages > PRINT_MAX_PAGES ? PRINT_MAX_PAGES : pages;
}

// Pages count from 1. Ten days on two pages give 7, then 10 - 7 = 3. When the page count was held
// down, the last page would get too many days, so 30 days on one page are cut to 7, the size of
// the days array.
int print_days_on_page(int page, int pages, int day_count) {
    int days = page < pages ? PRINT_DAYS_A_PAGE : day_count - PRINT_DAYS_A_PAGE * (pages - 1);
    if (days > PRINT_DAYS_A_PAGE) days = PRINT_DAYS_A_PAGE;
    return days < 1 ? 1 : days;
}

void two_decimal_text(double value, char out[PRINT_CELL_SIZE]) {
    char digits[TOTAL_TEXT_SIZE];
    stored_total_text(value, digits);
    std::memset(out, 0, PRINT_CELL_SIZE);
    // A fixed number of bytes is copied, and the cleared buffer supplies the closing NUL. This
    // needs TOTAL_TEXT_SIZE - 1 to stay below PRINT_CELL_SIZE.
    std::memcpy(out, digits, TOTAL_TEXT_SIZE - 1);
}

void print_cell(const char* text, char out[PRINT_CELL_WIDTH + 1]) {
    const size_t length = std::strlen(text);
    // Seven characters are the most that fit, so a blank always parts neighbouring columns:
    // "1234.56" is shown, "12345.67" becomes the x's. An empty text gives eight blanks.
    if (length >= PRINT_CELL_WIDTH) {
        std::memcpy(out, " xxxxxxx", PRINT_CELL_WIDTH + 1);
        return;
    }
    std::snprintf(out, PRINT_CELL_WIDTH + 1, "%8s", text);
}

void long_date_text(int month, int day, int year_index, char* out, int size) {
    // The format has no blank between month and day, so the month name has to bring its own.
    std::snprintf(out, static_cast<size_t>(size), "%s%d, %s", month_name(month), day, year_text(year_index));
}

void print_date_cell(int month, int day, char out[PRINT_CELL_WIDTH + 1]) {
    // Brings any number into 0..99, negative ones too (-3 becomes 97), so each part takes at most
    // two digits and the cell stays eight characters wide.
    const int m = ((month % 100) + 100) % 100, d = ((day % 100) + 100) % 100;
    out[0] = out[1] = out[2] = ' ';
    out[3] = m < 10 ? ' ' : static_cast<char>('0' + m / 10);
    out[4] = static_cast<char>('0' + m % 10);
    out[5] = '/';
    out[6] = static_cast<char>('0' + d / 10);
    out[7] = static_cast<char>('0' + d % 10);
    out[8] = '\0';
}

const char* print_weekday_name(int weekday) {
    if (weekday < 0 || weekday > 6) return "";
    return WEEKDAY_NAMES[weekday];
}

// Stops at the first character that is not a digit or at the field size, so an empty text gives 0
// and a missing NUL does no harm. "120" builds up as 1, 12, 120.
long miles_value(const char* text) {
    long value = 0;
    for (int i = 0; i < EXPENSE_MILES_SIZE && std::isdigit(static_cast<unsigned char>(text[i])); i++)
        value = value * 10 + (text[i] - '0');
    return value;
}

void write_print_text(std::FILE* file, const char* text) {
    for (const char* c = text; *c != '\0'; c++) {
        // The CR is written here, so the file should be open in binary mode; text mode on DOS or
        // Windows would add a second one.
        if (*c == '\n') std::fputc('\r', file);
        std::fputc(*c, file);
    }
}

void format_week_totals() {
    ExpensePrintState& p = expense_print_state;
    for (int i = 0; i < WEEK_TOTAL_COUNT; i++) two_decimal_text(p.week_totals[i], p.week_total_texts[i]);
}

void write_page_head(std::FILE* file, const char* start_text, const char* end_text) {
    const PersonalInfoRecord& r = personal_info_image;
    char name[PERSONAL_NAME_SIZE + 1], number[PERSONAL_NUMBER_SIZE + 1], department[PERSONAL_NUMBER_SIZE + 1],
        office[PERSONAL_OFFICE_SIZE + 1];
    bounded(r.name, PERSONAL_NAME_SIZE - 1, name);
    bounded(r.employee_number, PERSONAL_NUMBER_SIZE - 1, number);
    bounded(r.department, PERSONAL_NUMBER_SIZE - 1, department);
    bounded(r.office, PERSONAL_OFFICE_SIZE - 1, office);
    char line[160];
    write_print_text(file, "                                 EXPENSE REPORT\n\n");
    std::snprintf(line, sizeof line, "%s - %s\n\n", start_text, end_text);
    write_print_text(file, line);
    std::snprintf(line, sizeof line, "Expense Report for:      %s\n", name);
    write_print_text(file, line);
    std::snprintf(line, sizeof line, "Employee #:              %s\n", number);
    write_print_text(file, line);
    std::snprintf(line, sizeof line, "Department or Cost #:    %s\n", department);
    write_print_text(file, line);
    std::snprintf(line, sizeof line, "Office:                  %s\n", office);
    write_print_text(file, line);
}

void write_week_grid(std::FILE* file) {
    for (int row = 0; row <= 22; row++) {
        // Each row begins by ending the line before it, and the break after most rows then makes
        // the double spacing. Mileage skips this one because "Car" has already ended its line.
        if (row != 6) write_print_text(file, "\n");
        if (GRID_LABELS[row] != nullptr) write_print_text(file, GRID_LABELS[row]);
        if (row != 20 && row != 22) write_grid_cells(file, row);
        // Row 0 stays open so that the dates come directly under the weekdays, and row 19 so that
        // "Subtotal" comes directly under "Expense:". Row 21 is ended by the leading break of the
        // empty row 22.
        if (row != 0 && row != 19 && row != 21) write_print_text(file, "\n");
        // "Personal:" and "Car" make one label of two lines.
        if (row == 5) write_print_text(file, "Car\n");
    }
}

void write_grand_totals(std::FILE* file) {
    const ExpensePrintState& p = expense_print_state;
    char expense[PRINT_CELL_SIZE], advance[PRINT_CELL_SIZE], owed[TOTAL_TEXT_SIZE];
    two_decimal_text(p.grand_expense_total, expense);
    two_decimal_text(p.grand_advance_total, advance);
    const double difference = p.grand_expense_total - p.grand_advance_total;
    total_digits_text(difference, owed);
    char line[160];
    std::snprintf(line, sizeof line, "\nTotal Expense Amount:        $%*s\n\n", GRAND_WIDTH, expense);
    write_print_text(file, line);
    std::snprintf(line, sizeof line, "Total Advance Amount:        $%*s\n\n", GRAND_WIDTH, advance);
    write_print_text(file, line);
    // The wording follows the sign of expenses minus advances: 120.50 against 200.00 gives -79.50,
    // "You Owe Company". Equal amounts count as the company's side. The line is left without a
    // break.
    std::snprintf(line, sizeof line, "Amount %s   $%*s", difference >= 0 ? "Company Owes You:  " : "You Owe Company:   ",
                  GRAND_WIDTH, owed);
    write_print_text(file, line);
}

void write_export_report(std::FILE* file, const ExpenseReportRecord& report) {
    char text[EXPENSE_TOTAL_SIZE + 1];
    char line[160];
    bounded(report.date, EXPENSE_DATE_SIZE - 1, text);
    std::snprintf(line, sizeof line, "%s\n", text);
    write_print_text(file, line);
    int month = 0, day = 0, year_index = 0;
    if (parse_report_date(report.date, &month, &day, &year_index)) {
        // One byte is held back for the line break appended next.
        long_date_text(month, day, year_index, line, sizeof line - 1);
        std::strcat(line, "\n");
    } else {
        // A date that can't be parsed still gives an empty line, so the labelled lines keep their
        // places.
        std::strcpy(line, "\n");
    }
    write_print_text(file, line);
    for (int i = 0; i < 19; i++) {
        const ExportLine& l = EXPORT_LINES[i];
        if (l.amount == EXPORT_MILES)
            bounded(report.miles, EXPENSE_MILES_SIZE - 1, text);
        else if (l.amount == EXPORT_TOTAL)
            bounded(report.total, EXPENSE_TOTAL_SIZE - 1, text);
        else
            bounded(report.amounts[l.amount - 1], EXPENSE_AMOUNT_SIZE - 1, text);
        // The Total line gets no break of its own; the first of the three closing breaks ends it,
        // and the other two leave blank lines.
        std::snprintf(line, sizeof line, "%-*s%s%s", EXPORT_LABEL_WIDTH, l.label, text, i < 18 ? "\n" : "");
        write_print_text(file, line);
    }
    write_print_text(file, "\n\n\n");
}
