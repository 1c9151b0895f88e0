// The weekly printout: the stored reports of the chosen range, a week of
// day columns a page, into EXPENSE.PRN (layout in expense_print.h), then
// the copies sent to the printer when the printer flag asks for it.
#include <cstdio>
#include <cstring>

#include "clock.h"
#include "colours.h"
#include "date_helpers.h"
#include "day_number.h"
#include "dialog_frames.h"
#include "edition.h"
#include "expense_calls.h"
#include "expense_form.h"
#include "expense_main.h"
#include "expense_print.h"
#include "expense_state.h"
#include "expense_storage.h"
#include "field_mouse.h"
#include "module_state.h"
#include "parameters.h"
#include "printer.h"
#include "progress.h"
#include "copies_prompt.h"
#include "question_dialogs.h"
#include "record_fields.h"
#include "status_boxes.h"

namespace {

constexpr int PRINT_KIND_EXPENSE = MODULE_EXPENSE;
constexpr int ICON_PRINT_WAIT_TICKS = 18;
constexpr int COPIES_EDITION = 200;  // below it the copies are asked for
constexpr const char* ZERO_AMOUNT = "0.00";
constexpr int DATE_TEXT_LENGTH = EXPENSE_DATE_SIZE - 1;

[[noreturn]] void print_failed(Database* db, std::FILE* file, int status) {
    // A null pointer means not open or already closed, so callers pass null for whatever they have
    // closed themselves.
    if (file != nullptr) std::fclose(file);
    if (db != nullptr) db_close(db);
    show_db_status(status);
    expense_hand_back(1);
}

void set_text(char* field, int size, const char* text) {
    // Clearing the whole field first pads a short text with zeros and, as at most size - 1 bytes
    // are copied, ends a long one.
    std::memset(field, 0, static_cast<size_t>(size));
    std::memcpy(field, text, strnlen(text, static_cast<size_t>(size) - 1));
}

// The report of the current date into day: the stored one when a report
// under its day number holds its own date, else zero amounts.
void read_day(Database* db, std::FILE* file, PrintDay& day) {
    ModuleState& s = module_state;
    ExpensePrintState& p = expense_print_state;
    day.weekday = weekday_of_current_date();
    day.month = s.current_month;
    day.day = s.current_day;
    day.year_index = s.year_index;
    set_text(day.miles, EXPENSE_MILES_SIZE, "0");
    bool stored = false;
    if (db != nullptr) {
        compute_day_number();
        // The key buffer has the field's size: the search reads the whole field.
        char key[EXPENSE_KEY_SIZE] = {};
        day_number_key(s.day_number, key);
        const int found = db_find(db, EXPENSE_KEY_FIELD, key);
        if (found < 0) print_failed(db, file, DBSTAT_SEARCH_ERROR);
        if (found == 1) {
            if (!read_record_fields(db, &p.report, EXPENSE_FIELD_COUNT, EXPENSE_FIELDS))
                print_failed(db, file, DBSTAT_SEARCH_ERROR);
            char date[EXPENSE_DATE_SIZE];
            report_date_text(day.month, day.day, day.year_index, date);
            stored = std::strncmp(p.report.date, date, DATE_TEXT_LENGTH) == 0;
        }
    }
    if (stored) {
        std::memcpy(day.amounts, p.report.amounts, sizeof day.amounts);
        std::memcpy(day.total, p.report.total, sizeof day.total);
        std::memcpy(day.miles, p.report.miles, sizeof day.miles);
    } else {
        for (auto& amount : day.amounts) set_text(amount, EXPENSE_AMOUNT_SIZE, ZERO_AMOUNT);
        set_text(day.total, EXPENSE_TOTAL_SIZE, ZERO_AMOUNT);
    }
    double subtotal = 0.0;
    for (int a = 1; a <= 16; a++) {
        const double v = amount_value(day.amounts[a - 1]);
        p.week_totals[a - 1] += v;
        subtotal += v;
    }
    const double advance = amount_value(day.amounts[AMOUNT_TRAVEL_ADVANCE - 1]);
    p.week_totals[WEEK_ADVANCE] += advance;
    p.week_totals[WEEK_SUBTOTAL] += subtotal;
    p.grand_expense_total += subtotal;
    p.grand_advance_total += advance;
    format_week_totals();
    if (advance == 0.0)
        set_text(day.subtotal, PRINT_CELL_SIZE, day.total);
    else
        two_decimal_text(amount_value(day.total) + advance, day.subtotal);
}

// The next day: after 31 December, 1 January of the next year.
void step_day() {
    module_state.day_of_year += 1;
    set_date_from_day_of_year();
}

}  // namespace

void print_expense_report() {
    ModuleState& s = module_state;
    ExpensePrintState& p = expense_print_state;
    const ExpenseRangeState& r = expense_range_state;
    const bool icon_print = field_mouse_state.print_icon_flag == PRINT_ICON_CLICKED;
    if (!icon_print) fill_work_area(WORK_WHITE, 1);

    // The current date is the range start; it is put back at the end.
    compute_day_of_year();
    const CurrentDate start = s;
    char start_text[40], end_text[40];
    long_date_text(s.current_month, s.current_day, s.year_index, start_text, sizeof start_text);
    // No range chosen (no end, no days): the start day alone.
    int day_count = r.range_day_count;
    if (day_count < 1 || r.range_end_month < 1) {
        day_count = 1;
        std::memcpy(end_text, start_text, sizeof end_text);
    } else {
        long_date_text(r.range_end_month, r.range_end_day, r.range_end_year, end_text, sizeof end_text);
    }
    const int pages = print_page_count(day_count, get_edition());
    // A range longer than the pages hold (the one-page editions print one
    // week) is printed as far as they reach, and the heading names the last
    // day printed, so no day it names is left out.
    if (day_count > pages * PRINT_DAYS_A_PAGE) {
        day_count = pages * PRINT_DAYS_A_PAGE;
        for (int d = 1; d < day_count; d++) step_day();
        long_date_text(s.current_month, s.current_day, s.year_index, end_text, sizeof end_text);
        current_date_words() = start;
    }

    Database* db = db_open(EXPENSE_FILE, "r", EXPENSE_FIELD_COUNT, EXPENSE_FIELDS);
    if (db == nullptr && engine_error != ENGINE_E_MISSING) print_failed(nullptr, nullptr, DBSTAT_OPENING + EXPENSE_DB_NUMBER);
    if (db != nullptr && lock_with_retry(db, DB_LOCK_READ_WAIT) != 0)
        print_failed(db, nullptr, DBSTAT_LOCKING + EXPENSE_DB_NUMBER);

    std::FILE* file = std::fopen(EXPENSE_PRINT_FILE, "wb");
    if (file == nullptr) print_failed(db, nullptr, DBSTAT_OPENING + EXPENSE_DB_NUMBER);
    p.grand_expense_total = 0.0;
    p.grand_advance_total = 0.0;
    for (int page = 1; page <= pages; page++) {
        for (double& t : p.week_totals) t = 0.0;
        format_week_totals();
        write_page_head(file, start_text, end_text);
        p.day_count = print_days_on_page(page, pages, day_count);
        for (int d = 0; d < p.day_count; d++) {
            read_day(db, file, p.days[d]);
            step_day();
        }
        write_week_grid(file);
        if (page == pages) write_grand_totals(file);
        write_print_text(file, "\n\f\n");
    }
    const bool written = std::fclose(file) == 0;
    if (db != nullptr && db_close(db) != 0) print_failed(nullptr, nullptr, DBSTAT_CLOSING + EXPENSE_DB_NUMBER);
    current_date_words() = start;
    compute_day_number();
    if (!written) print_failed(nullptr, nullptr, DBSTAT_CLOSING + EXPENSE_DB_NUMBER);

    int copies = 1;
    if (get_edition() < COPIES_EDITION) {
        copies = ask_copies();
        if (copies == 0) expense_hand_back(1);
    }
    show_busy_box(BUSY_PRINTING);
    if (icon_print)
        clock_wait_ticks(ICON_PRINT_WAIT_TICKS);
    else
        animate_progress();
    if (s.printer_flag == PRINTER_FLAG_PRINTER) print_report_copies(PRINT_KIND_EXPENSE, PRN_FILE_EXPENSE, copies);
    show_busy_box(BUSY_CLOSE);
    s.entry_mode = 0;
    s.last_key = 0;
}

void export_expense_report() {
    ModuleState& s = module_state;
    if (s.mode_word == MODE_EXPORT) {
        // Editions from 200 up start the export file anew, while lower ones add the report to its
        // end.
        std::FILE* file = std::fopen(EXPENSE_EXPORT_FILE, get_edition() >= COPIES_EDITION ? "wb" : "ab");
        if (file == nullptr) {
            show_db_status(DBSTAT_OPENING + EXPENSE_DB_NUMBER);
            expense_hand_back(1);
        }
        write_export_report(file, expense_state.expense_report_image);
        // Checked because buffered text may fail to reach the disk only at this point.
        if (std::fclose(file) != 0) {
            show_db_status(DBSTAT_CLOSING + EXPENSE_DB_NUMBER);
            expense_hand_back(1);
        }
    } else {
        animate_progress();
    }
    s.entry_mode = 0;
    s.last_key = 0;
}
