// Forecast reports and exports: one report of the forecast on hand (print
// or export by mode_word), the print runs over many forecasts, the end of
// a print run with its "not on file" page and the send of FORECAST.PRN.
#include <cstdio>
#include <cstring>

#include "clock.h"
#include "dialog_frames.h"
#include "edition.h"
#include "engine_error.h"
#include "files.h"
#include "forecast_report.h"
#include "forecast_totals.h"
#include "forecaster.h"
#include "forecaster_calls.h"
#include "graphics.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "copies_prompt.h"
#include "printer.h"
#include "question_dialogs.h"
#include "status_boxes.h"

// Carries forecasts from the database to FORECAST.PRN or FORECAST.TXT and on to the printer.
// run_forecast_totals_report walks the records in key order, picks them with
// forecast_report_key_matches, and either sums them or passes them one by one to
// print_forecast_report. finish_forecast_report then sends the print file and goes back to the
// main menu. The steps share forecast_report_state: copies is 0 at the start of a run until
// start_print_run sets it after the first page is written, and a send with 0 copies does nothing.
ForecastReportState forecast_report_state;

namespace {

constexpr char DEL = 127;
constexpr int PRINT_KIND_FORECAST = MODULE_SALES_FORECASTER;
// The same limit sets how an export opens its file: "wb" from 200 up, "ab" below it.
constexpr int COPIES_EDITION = 200;  // below it the copies are asked for
constexpr int EXPORT_PAUSE_TICKS = 18;
constexpr int RUN_PAUSE_TICKS = 6;
// Year indexes run from 1 to 16, one for each year letter from 'a' to 'p'.
constexpr int LAST_YEAR_INDEX = 16;
constexpr int KEY_PARTS = 4;

bool product_type(int type) { return type == FORECAST_TYPE_PRODUCT || type == FORECAST_TYPE_CATEGORY; }

bool totals_scope(int scope) { return scope == SCOPE_YEAR_TOTALS || scope == SCOPE_EVERY_YEAR_TOTALS; }

// Ends the run on a database error. Callers pass nullptr when there is nothing left to close: the
// open failed, or the close itself was the failing step. As the function is declared noreturn,
// hand_back_to_main_menu must not come back, and callers go on as if the failing case were gone.
[[noreturn]] void run_failure(int status, Database* db) {
    show_db_status(status);
    if (db != nullptr) db_close(db);
    hand_back_to_main_menu(1);
}

// The parts of a stored key between its DELs (the first four).
constexpr int KEY_PART_SIZE = FORECAST_RECORD_MAX;
// count is at least 1, even for an empty key, and parts past count are empty strings.
struct KeyParts {
    char part[KEY_PARTS][KEY_PART_SIZE];
    int count;
};

// Cuts a key at its DELs. "ACME" DEL "c" DEL "X100" gives three parts, "ACME", "c" and "X100". The
// scan stops at a NUL, at key_size (a full field has no NUL) or at the fourth DEL. The zeroing
// ends each part with a NUL, because a part stops growing one byte short of its size.
void split_key(const char* key, int key_size, KeyParts* p) {
    std::memset(p, 0, sizeof *p);
    p->count = 1;
    int length = 0;
    for (int i = 0; i < key_size && key[i] != 0; i++) {
        if (key[i] == DEL) {
            if (p->count == KEY_PARTS) break;
            p->count++;
            length = 0;
        } else if (length + 1 < KEY_PART_SIZE) {
            p->part[p->count - 1][length++] = key[i];
        }
    }
}

bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The year part of a key: "~" and the letter for the whole-account and
// whole-category forecasts, the letter alone for the others.
bool year_part_is(const char* part, bool whole) {
    // The length test keeps the two key shapes apart: "~c" passes only as a whole forecast and "c"
    // only as one of the others.
    if (whole) return std::strlen(part) == 2 && part[0] == '~' && part[1] >= 'a' && part[1] <= 'p';
    return std::strlen(part) == 1 && part[0] >= 'a' && part[0] <= 'p';
}

// The year part "~" + letter or letter alone equals this fiscal year's.
bool year_part_of(const char* part, bool whole, char letter) {
    // Callers check the shape with year_part_is first, so the position read here holds a letter. A
    // letter of 0 matches no key.
    return letter != 0 && part[whole ? 1 : 0] == letter;
}

// The first report of a run: the printer check and the number of copies.
// Giving up, or no copies, ends the run.
void start_print_run() {
    // Later reports of the run pass straight through, since copies stays above 0 once set.
    // run_forecast_totals_report puts it back to 0 so that the next run checks and asks again.
    ForecastReportState& r = forecast_report_state;
    if (r.copies > 0) return;
    if (check_printer_ready(PRINT_KIND_FORECAST) == PRINT_GIVE_UP) hand_back_to_main_menu(1);
    r.copies = 1;
    if (get_edition() < COPIES_EDITION) {
        r.copies = ask_copies();
        if (r.copies <= 0) hand_back_to_main_menu(1);
    }
    show_busy_box(BUSY_PRINTING);
}

// Writes one page to FORECAST.PRN and, for the first page of a run, goes on to the printer check
// and the copies prompt. With icon_print set it only writes the file and leaves the outcome in
// write_failed, with no prompt and no jump to the main menu.
void print_report() {
    ModuleState& s = module_state;
    ForecastReportState& r = forecast_report_state;
    if (r.icon_print == 0) {
        hide_pointer();
        gfx_fill_rect(240, 220, 500, 289, 15);
        show_pointer();
    }
    if (totals_scope(s.report_scope))
        set_fiscal_year_texts();
    else
        total_forecast_months();
    // The quota comes from edit_buffer, so it must be loaded there before this call, as the run
    // does with load_sales_quota. The extra byte ends a text that fills the whole buffer.
    char quota[EDIT_BUFFER_SIZE + 1];
    std::memcpy(quota, s.edit_buffer, EDIT_BUFFER_SIZE);
    quota[EDIT_BUFFER_SIZE] = 0;
    // Scopes 10 and 50 make a single page and replace the file. The other scopes add page after
    // page, so three matches in scope 20 leave three pages in one file.
    const bool rewrite = s.report_scope == SCOPE_THIS_FORECAST || s.report_scope == SCOPE_YEAR_TOTALS;
    r.write_failed = 0;
    static ReportText page;
    forecast_report_page(quota, &page);
    if (!write_forecast_text(FORECAST_PRINT_FILE, rewrite ? "wb" : "ab", page)) {
        // Nothing is printed from a file that could not be written; the user is told.
        r.write_failed = 1;
        show_message(MSG_PRINT_FILE_NOT_WRITTEN);
        if (r.icon_print != 0) return;
        hand_back_to_main_menu(1);
    }
    r.reports++;
    if (r.icon_print != 0) return;
    start_print_run();
    wait_hourglass();
}

// A failed export shows its message and returns, so a run goes on with the next record, where a
// failed page outside the icon print ends it.
void export_report() {
    ForecastReportState& r = forecast_report_state;
    show_busy_box(BUSY_EXPORTING);
    total_forecast_months();
    const char* mode = get_edition() >= COPIES_EDITION ? "wb" : "ab";
    static ReportText text;
    forecast_export_text(&text);
    const bool written = write_forecast_text(FORECAST_EXPORT_FILE, mode, text);
    clock_wait_ticks(EXPORT_PAUSE_TICKS);
    show_busy_box(BUSY_CLOSE);
    r.write_failed = written ? 0 : 1;
    if (!written) show_message(MSG_EXPORT_FILE_NOT_WRITTEN);
}

// Adds the forecast in the record buffer to the grand totals.
void add_to_grand_totals() {
    ForecasterState& f = forecaster_state;
    for (int m = 0; m < FORECAST_MONTHS; m++) {
        // A month that does not begin with a printable character counts as 0. The page text
        // applies the same test and shows "0.00", so the sums agree with the single pages.
        const unsigned char first = static_cast<unsigned char>(forecast_month_text(m)[0]);
        const double value = first < ' ' || first > '~' ? 0 : amount_value(forecast_month_text(m));
        f.report_month_totals[m] += value;
        // Quarters and year are summed from the months, not from the record's own quarter and year
        // texts. Months 0 to 2 go to quarter 0, months 9 to 11 to quarter 3.
        f.report_quarter_totals[m / 3] += value;
        f.report_year_total += value;
    }
}

void clear_grand_totals() {
    ForecasterState& f = forecaster_state;
    for (double& v : f.report_month_totals) v = 0;
    for (double& v : f.report_quarter_totals) v = 0;
    f.report_year_total = 0;
}

}  // namespace

// Tests the shape of the key first, then what the scope asks for. Whole-account and category keys
// are name, "~" and letter; product keys are model, letter; account-product keys are account,
// letter, model. In scope 20 the name decides and the year is left open; elsewhere the year letter
// must fit.
bool forecast_report_key_matches(const char* key, int key_size, int type, int scope, int year_index,
                                 const char* account, const char* product) {
    const char letter = forecast_year_letter(year_index);
    static KeyParts p;
    split_key(key, key_size, &p);
    if (p.count < 2) return false;
    const char* name = p.part[0];
    const char* year = p.part[1];
    switch (type) {
        case FORECAST_TYPE_ACCOUNT:
            if (!year_part_is(year, true)) return false;
            if (scope == SCOPE_EVERY_YEAR) return same(name, account);
            return year_part_of(year, true, letter);
        case FORECAST_TYPE_ACCOUNT_PRODUCT:
            if (p.count < 3 || !year_part_is(year, false)) return false;
            if (scope == SCOPE_EVERY_YEAR) return same(name, account) && same(p.part[2], product);
            if (!year_part_of(year, false, letter)) return false;
            // Scope 30 takes the account's forecasts for any product, scope 40 the product's
            // forecasts for any account. The remaining scopes take the whole year.
            if (scope == SCOPE_YEAR_FORECASTS) return same(name, account);
            if (scope == SCOPE_FROM_YEAR) return same(p.part[2], product);
            return true;
        case FORECAST_TYPE_PRODUCT:
            if (!year_part_is(year, false)) return false;
            if (scope == SCOPE_EVERY_YEAR) return same(name, product);
            return year_part_of(year, false, letter);
        case FORECAST_TYPE_CATEGORY: {
            if (!year_part_is(year, true)) return false;
            if (scope == SCOPE_EVERY_YEAR) {
                char run[CATEGORY_RUN_MAX + 1];
                // Stored category keys hold the form category_key_run makes, so the picked name is
                // put into that form before the two are compared.
                category_key_run(product, run, sizeof run);
                return same(name, run);
            }
            return year_part_of(year, true, letter);
        }
        default:
            return false;
    }
}

int forecast_key_year_index(const char* key, int key_size) {
    static KeyParts p;
    split_key(key, key_size, &p);
    // With no DEL in the key, part 1 is an empty string and the result is 0. Taking the last
    // character serves both shapes: "c" and "~c" give 3.
    const int length = static_cast<int>(std::strlen(p.part[1]));
    if (p.count < 2 || length == 0) return 0;
    const char letter = p.part[1][length - 1];
    return letter >= 'a' && letter <= 'p' ? letter - 'a' + 1 : 0;
}

void print_forecast_report() {
    if (module_state.mode_word == MODE_EXPORT)
        export_report();
    else
        print_report();
}

void run_forecast_totals_report() {
    ModuleState& s = module_state;
    ForecasterState& f = forecaster_state;
    ForecastReportState& r = forecast_report_state;
    const int scope = s.report_scope;
    const int type = s.forecast_type;
    r.reports = 0;
    r.copies = 0;
    // Scope 60, and scope 40 of the whole-account and product forecasts,
    // go through the fiscal years one by one.
    const bool year_by_year = scope == SCOPE_EVERY_YEAR_TOTALS ||
                              (scope == SCOPE_FROM_YEAR && (type == FORECAST_TYPE_ACCOUNT || product_type(type)));
    // Scope 40 of the whole-account forecasts keeps the year index on hand and goes on from there;
    // the other year-by-year runs begin at 1.
    if (scope == SCOPE_EVERY_YEAR_TOTALS || (scope == SCOPE_FROM_YEAR && product_type(type))) s.year_index = 1;
    char account[sizeof(ListSlot) + 1];
    std::memcpy(account, forecast_slot_key(), sizeof(ListSlot));
    account[sizeof(ListSlot)] = 0;
    const char* product = type == FORECAST_TYPE_CATEGORY ? f.picked_category : f.picked_model;
    // Most scopes append to the print file, so pages of an earlier run have to go first.
    if (file_exists(FORECAST_PRINT_FILE)) std::remove(FORECAST_PRINT_FILE);
    clear_grand_totals();

    int matches = 0;
    Database* db = db_open(forecast_build.database_file, "r", FORECAST_FIELD_COUNT, forecast_build.fields);
    // A missing database is no failure. The run goes on with no matches and ends with the "not on
    // file" page.
    if (db == nullptr && engine_error != ENGINE_E_MISSING) run_failure(DBSTAT_OPENING + FORECAST_DATABASE, nullptr);
    if (db != nullptr) {
        if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) run_failure(DBSTAT_LOCKING + FORECAST_DATABASE, db);
        for (;;) {
            int year_matches = 0;
            const int32_t count = db_record_count(db);
            if (count > 0 && db_first(db, FORECAST_KEY_FIELD) != 0) run_failure(DBSTAT_FIRST_NEXT_ERROR, db);
            for (int32_t i = 0; i < count; i++) {
                if (db_read_record(db, f.record) != 0) run_failure(DBSTAT_OPENING + FORECAST_DATABASE, db);
                const char* key = forecast_field(FORECAST_KEY_FIELD);
                const int key_size = forecast_field_size(FORECAST_KEY_FIELD);
                if (forecast_report_key_matches(key, key_size, type, scope, s.year_index, account, product)) {
                    year_matches++;
                    matches++;
                    if (totals_scope(scope)) {
                        add_to_grand_totals();
                    } else {
                        // Each report carries the quota of its own fiscal year.
                        if (scope == SCOPE_EVERY_YEAR) s.year_index = forecast_key_year_index(key, key_size);
                        load_sales_quota(5, 0, 0);
                        print_forecast_report();
                    }
                }
                // The step is left out after the last record, so running off the end is not taken
                // for an error.
                if (i + 1 < count && db_next(db, FORECAST_KEY_FIELD) != 0)
                    run_failure(DBSTAT_FIRST_NEXT_ERROR + 1, db);
            }
            if (!year_by_year) break;
            // Scope 60 makes one page for each year that has forecasts; a year without any gets no
            // page. The sums must not carry over into the next year.
            if (scope == SCOPE_EVERY_YEAR_TOTALS && year_matches > 0) {
                load_sales_quota(5, 0, 0);
                print_forecast_report();
                reset_forecast_totals();
            }
            if (++s.year_index > LAST_YEAR_INDEX) break;
        }
        if (db_close(db) != 0) run_failure(DBSTAT_CLOSING + FORECAST_DATABASE, nullptr);
    }
    if (scope == SCOPE_YEAR_TOTALS) {
        load_sales_quota(5, 0, 0);
        print_forecast_report();
    }
    clock_wait_ticks(RUN_PAUSE_TICKS);
    finish_forecast_report(matches, r.copies);
}

void finish_forecast_report(int matches, int copies) {
    ModuleState& s = module_state;
    ForecastReportState& r = forecast_report_state;
    // With no match in scope 50 a page of zero totals is already in the file; the "wb" below
    // replaces it.
    if (s.report_scope != SCOPE_THIS_FORECAST && matches == 0) {
        static ReportText page;
        forecast_not_on_file_page(&page);
        if (!write_forecast_text(FORECAST_PRINT_FILE, "wb", page)) {
            show_message(MSG_PRINT_FILE_NOT_WRITTEN);
            hand_back_to_main_menu(1);
        }
        // The page is printed like a report: checked and counted first.
        start_print_run();
        // The value passed in was read before start_print_run could set the number of copies, so
        // it is read again.
        copies = r.copies;
    }
    send_forecast_print_file(copies);
    hand_back_to_main_menu(0);
}

void send_forecast_print_file(int copies) {
    const ModuleState& s = module_state;
    // An export run, a printer flag other than the printer's, or no copies leaves the file unsent.
    if (s.mode_word != MODE_PRINT || s.printer_flag != PRINTER_FLAG_PRINTER || copies <= 0) return;
    print_report_copies(PRINT_KIND_FORECAST, PRN_FILE_FORECAST, copies);
}
