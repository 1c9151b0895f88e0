// Loading and saving the one forecast of a run: the record buffer by the
// build's layout, the amounts, the read of the stored forecast and the
// save, new-key search, replace and delete (layouts in forecast_records.h).
#include <cstdio>
#include <cstring>

#include "clock.h"
#include "dialog_frames.h"
#include "engine_error.h"
#include "forecaster.h"
#include "forecast_report.h"
#include "forecaster_calls.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "open_for_writing.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "progress.h"
#include "status_boxes.h"

namespace {

constexpr int PRINT_PAUSE_TICKS = 6;

bool is_print() { return module_state.mode_word == MODE_PRINT; }

void clear_field(int field) { std::memset(forecast_field(field), 0, static_cast<size_t>(forecast_field_size(field))); }

// Clears the field before copying, so text must not point into field itself. At most size - 1
// characters are kept and the last byte stays NUL: with size 5, "123456" is stored as "1234".
void set_field_text(char* field, int size, const char* text) {
    std::memset(field, 0, static_cast<size_t>(size));
    for (int i = 0; i + 1 < size && text[i] != 0; i++) field[i] = text[i];
}

// Every month text that does not begin with a printable character (a
// blank is one) becomes "0.00".
void zero_unprintable_months() {
    for (int m = 0; m < FORECAST_MONTHS; m++) {
        // Only the first byte is tested. An empty month begins with NUL and is replaced, while one
        // that begins with a blank is left alone, because amount_value skips leading blanks.
        const unsigned char first = static_cast<unsigned char>(forecast_month_text(m)[0]);
        if (first < ' ' || first > '~') set_field_text(forecast_month_text(m), MONTH_AMOUNT_SIZE, "0.00");
    }
}

// A forecast database failure: its status box, the database given back,
// and the fatal hand-back.
[[noreturn]] void database_failure(int status, Database* db) {
    // The status is shown before the close, and the result of the close is ignored because the run
    // is ending anyway. Pass nullptr when no database is open or when closing it is what failed.
    show_db_status(status);
    if (db != nullptr) db_close(db);
    hand_back_to_main_menu(1);
}

void close_or_fail(Database* db) {
    // The handle is not passed on, so a database whose close has failed is not closed a second
    // time. The DBSTAT_ codes that name a database are bases to which its number is added.
    if (db_close(db) != 0) database_failure(DBSTAT_CLOSING + FORECAST_DATABASE, nullptr);
}

// The field-sized search value of a key text.
void key_value(const char* key, char* value) {
    // The value is padded with NULs to the full length of the key field, the same form the key has
    // in the record, and its last byte stays NUL. The target needs room for the whole field, not
    // just for the text.
    const int size = forecast_field_size(FORECAST_KEY_FIELD);
    std::memset(value, 0, static_cast<size_t>(size));
    for (int i = 0; i + 1 < size && key[i] != 0; i++) value[i] = key[i];
}

// Returns 1 when the key exists and leaves that record current, which the read and delete calls
// after it rely on. A negative result never reaches the caller, so callers only compare with 1.
int find_key(Database* db, const char* key) {
    char value[FORECAST_RECORD_MAX];
    key_value(key, value);
    const int found = db_find(db, FORECAST_KEY_FIELD, value);
    if (found < 0) database_failure(DBSTAT_SEARCH_ERROR, db);
    return found;
}

// The caller's flag makes repeated calls harmless: save_forecast locks early when it must search
// or delete, and calls this again before the insert without locking twice. db must be open.
void lock_for_writing(Database* db, bool* locked) {
    if (*locked) return;
    if (lock_with_retry(db, DB_LOCK_WRITE_WAIT) != 0) database_failure(DBSTAT_LOCKING + FORECAST_DATABASE, db);
    *locked = true;
}

// The first free key K DEL "0001" .. "3999" into the record's key field;
// false when every one is taken.
bool take_new_key(Database* db) {
    // The write lock has to be held before this search and kept until the insert; otherwise
    // another program could store the same key in between. The record's key field changes only
    // when a free key is found.
    const char* built = forecast_slot_key();
    char candidate[FORECAST_RECORD_MAX];
    for (int suffix = KEY_SUFFIX_FIRST; suffix <= KEY_SUFFIX_LAST; suffix++) {
        if (suffixed_forecast_key(built, suffix, candidate, static_cast<size_t>(forecast_field_size(0))) < 0)
            return false;
        // Anything but 1 means the candidate is not stored yet. With suffixes 0001 and 0002 taken,
        // the third pass finds 0003 free and writes it to the record.
        if (find_key(db, candidate) != 1) {
            key_value(candidate, forecast_field(FORECAST_KEY_FIELD));
            return true;
        }
    }
    return false;
}

// The key of the record to replace or delete: the stored forecast that was
// opened, else K itself.
const char* edit_key() {
    const char* opened = forecaster_state.opened_key;
    return opened[0] != 0 ? opened : forecast_slot_key();
}

// True when a stored key is K, DEL and a four-digit suffix.
bool is_suffixed_key(const char* key, int key_size, const char* built) {
    const int n = static_cast<int>(std::strlen(built));
    if (n + KEY_SUFFIX_LENGTH >= key_size || std::memcmp(key, built, static_cast<size_t>(n)) != 0) return false;
    if (key[n] != KEY_DEL) return false;
    for (int i = 1; i < KEY_SUFFIX_LENGTH; i++)
        if (key[n + i] < '0' || key[n + i] > '9') return false;
    return key[n + KEY_SUFFIX_LENGTH] == 0;
}

// K itself is not stored: the forecasts saved as new under K and a suffix.
// Reads the only one, or the one the person picks from the list, into the
// record buffer. Returns 1 when one was read, 0 when there is none (the
// buffer as it was), -1 when the person gave up the list.
int read_suffixed_forecast(Database* db) {
    ForecasterState& f = forecaster_state;
    static unsigned char kept[FORECAST_RECORD_MAX];
    std::memcpy(kept, f.record, sizeof kept);
    const char* built = forecast_slot_key();
    const int key_size = forecast_field_size(FORECAST_KEY_FIELD);
    int found = 0;
    const int32_t count = db_record_count(db);
    if (count > 0 && db_first(db, FORECAST_KEY_FIELD) != 0) database_failure(DBSTAT_FIRST_NEXT_ERROR, db);
    for (int32_t i = 0; i < count && found < STORED_CHOICES_MAX; i++) {
        if (db_read_record(db, f.record) != 0) database_failure(DBSTAT_OPENING + FORECAST_DATABASE, db);
        const char* key = forecast_field(FORECAST_KEY_FIELD);
        if (is_suffixed_key(key, key_size, built)) {
            StoredForecastChoice& c = f.stored_choices[found++];
            key_value(key, c.key);
            zero_unprintable_months();
            total_forecast_months();
            std::memcpy(c.year_text, forecast_field(FORECAST_YEAR_FIELD), sizeof c.year_text);
            c.year_text[sizeof c.year_text - 1] = 0;
        }
        if (i + 1 < count && db_next(db, FORECAST_KEY_FIELD) != 0) database_failure(DBSTAT_FIRST_NEXT_ERROR + 1, db);
    }
    std::memcpy(f.record, kept, sizeof kept);
    if (found == 0) return 0;
    const int chosen = found == 1 ? 0 : choose_stored_forecast(found);
    if (chosen < 0) return -1;
    if (find_key(db, f.stored_choices[chosen].key) != 1 || db_read_record(db, f.record) != 0)
        database_failure(DBSTAT_SEARCH_ERROR, db);
    return 1;
}

void finish_save(Database* db) {
    ModuleState& s = module_state;
    // Closing comes first because a failed close does not return, so the run is marked as done
    // only after the database has closed properly.
    if (db != nullptr) close_or_fail(db);
    s.report_scope = 0;
    s.forecast_view = 0;
    s.entry_mode = 0;
    s.last_key = 0;
    forecaster_state.leave_flag = LEAVE_DONE;
    s.mode_word = MODE_LEAVE;
}

// The delete question; true when the user confirmed it.
bool confirm_delete(Database* db) {
    ModuleState& s = module_state;
    // The question is put again, with its box closed in between, for as long as the answer comes
    // back as ANSWER_ASK_AGAIN. The answer word is set anew on each pass because it also selects
    // the question.
    for (;;) {
        s.answer_word = ANSWER_ASK_DELETE;
        show_message(MSG_CONFIRM);
        if (s.answer_word != ANSWER_ASK_AGAIN) break;
        show_message(MSG_CLOSE);
    }
    // On a refusal the database is closed here, so the caller must not use db after false. The
    // answer is stored again after the box and the close, and the mode and leave flag stay as they
    // were.
    if (s.answer_word == ANSWER_SECOND_BUTTON) {
        show_message(MSG_CLOSE);
        if (db != nullptr) close_or_fail(db);
        s.answer_word = ANSWER_SECOND_BUTTON;
        return false;
    }
    fill_work_area(15, 1);
    show_busy_box(BUSY_SAVING);
    wait_hourglass();
    return true;
}

}  // namespace

// The pointer leads into the live record buffer, so writing through it changes what will be saved,
// and any later read of a record overwrites what it points to.
char* forecast_field(int field) {
    return reinterpret_cast<char*>(forecaster_state.record) + forecast_build.fields[field].offset;
}

int forecast_field_size(int field) { return forecast_build.fields[field].length; }

// The months lie back to back in a single field, so month 2 begins 2 * MONTH_AMOUNT_SIZE bytes
// into it. The caller keeps the index within 0..11.
char* forecast_month_text(int month) { return forecast_field(FORECAST_MONTHS_FIELD) + month * MONTH_AMOUNT_SIZE; }

char* forecast_quarter_text(int quarter) {
    return forecast_field(FORECAST_QUARTERS_FIELD) + quarter * QUARTER_AMOUNT_SIZE;
}

double amount_value(const char* text) {
    double value = 0;
    int i = 0;
    while (text[i] == ' ') i++;
    // Worked through for " 12.50": the blank is skipped, the digits give 1 and then 12, and the
    // decimals add 5 * 0.1 and 0 * 0.01, making 12.5. A comma ends the number, so "1,250" reads as
    // 1, and a leading minus sign gives 0.
    for (; text[i] >= '0' && text[i] <= '9'; i++) value = value * 10 + (text[i] - '0');
    if (text[i] == '.') {
        double scale = 0.1;
        for (i++; text[i] >= '0' && text[i] <= '9'; i++, scale /= 10) value += (text[i] - '0') * scale;
    }
    return value;
}

void format_amount(double value, char* out, int size) {
    // Written as a negated test so that a NaN, which fails every comparison, also becomes 0. The
    // text is cut to size - 1 characters if it is longer.
    if (!(value > 0)) value = 0;
    std::snprintf(out, static_cast<size_t>(size), "%.2f", value);
}

void total_forecast_months() {
    ForecasterState& f = forecaster_state;
    // The month texts are the source and everything else is derived from them, so this must run
    // after the last change to a month text. Quarter 1, for example, adds months 3, 4 and 5, and
    // the year adds the four quarters.
    for (int m = 0; m < FORECAST_MONTHS; m++) f.month_amounts[m] = amount_value(forecast_month_text(m));
    f.year_amount = 0;
    for (int q = 0; q < FORECAST_QUARTERS; q++) {
        f.quarter_amounts[q] = f.month_amounts[3 * q] + f.month_amounts[3 * q + 1] + f.month_amounts[3 * q + 2];
        f.year_amount += f.quarter_amounts[q];
    }
    for (int q = 0; q < FORECAST_QUARTERS; q++) {
        char text[QUARTER_AMOUNT_SIZE];
        format_amount(f.quarter_amounts[q], text, sizeof text);
        set_field_text(forecast_quarter_text(q), QUARTER_AMOUNT_SIZE, text);
    }
    char text[YEAR_AMOUNT_SIZE];
    format_amount(f.year_amount, text, sizeof text);
    set_field_text(forecast_field(FORECAST_YEAR_FIELD), YEAR_AMOUNT_SIZE, text);
}

void set_fiscal_year_texts() {
    const int y = module_state.year_index;
    clear_field(FORECAST_FIRST_YEAR_FIELD);
    clear_field(FORECAST_SECOND_YEAR_FIELD);
    // Both texts are already blank here, so an index outside 1..16 leaves no year from an earlier
    // forecast behind.
    if (y < 1 || y > 16) return;
    std::snprintf(forecast_field(FORECAST_FIRST_YEAR_FIELD), YEAR_TEXT_SIZE, "%04d", 1993 + y);
    const int quarter = module_state.fiscal_start_quarter;
    // A fiscal year starting in quarter 2, 3 or 4 runs into the next calendar year and gets a
    // second text. Index 1 gives "1994" alone for a start in quarter 1, and "1994" with "1995" for
    // a start in quarter 3.
    if (quarter >= 2 && quarter <= 4)
        std::snprintf(forecast_field(FORECAST_SECOND_YEAR_FIELD), YEAR_TEXT_SIZE, "%04d", 1994 + y);
}

void load_forecast() {
    ModuleState& s = module_state;
    ForecasterState& f = forecaster_state;
    const bool print = is_print();
    const bool reentry = s.answer_word == ANSWER_SWITCHED_FIRST || s.answer_word == ANSWER_SWITCHED_AGAIN;
    if (!reentry) {
        for (int m = 0; m < FORECAST_MONTHS; m++) std::memset(forecast_month_text(m), 0, MONTH_AMOUNT_SIZE);
        for (int q = 0; q < FORECAST_QUARTERS; q++) std::memset(forecast_quarter_text(q), 0, QUARTER_AMOUNT_SIZE);
    }
    if (s.answer_word == ANSWER_SWITCHED_FIRST) {
        s.field_box_mode = 0;
        update_forecast_totals(50);
        if (s.forecast_view == VIEW_SUMMARY) s.field_box_mode = 1;
    }
    set_up_screen_mouse(620, 300);
    fill_work_area(print ? 15 : 7, 1);
    for (double& total : f.report_month_totals) total = 0;
    for (double& total : f.report_quarter_totals) total = 0;
    f.report_year_total = 0;
    for (double& amount : f.month_amounts) amount = 0;

    if (!print) {
        std::memcpy(f.screen_years[0], forecast_field(FORECAST_FIRST_YEAR_FIELD), YEAR_TEXT_SIZE);
        std::memcpy(f.screen_years[1], forecast_field(FORECAST_SECOND_YEAR_FIELD), YEAR_TEXT_SIZE);
        draw_forecast_screen();
    }
    // A view switch keeps the amounts typed so far: nothing is reloaded.
    if (!reentry) {
        const bool whole_report = print && s.report_scope != SCOPE_THIS_FORECAST && s.report_scope != SCOPE_EVERY_YEAR;
        if (!whole_report && s.field_box_mode != 1) {
            key_value(forecast_slot_key(), forecast_field(FORECAST_KEY_FIELD));
            if (s.forecast_type == FORECAST_TYPE_PRODUCT)
                set_field_text(forecast_field(FORECAST_PRODUCT_FIELD), forecast_field_size(FORECAST_PRODUCT_FIELD),
                               f.picked_product);
            if (s.forecast_type == FORECAST_TYPE_CATEGORY)
                set_field_text(forecast_field(FORECAST_NAME_FIELD), forecast_field_size(FORECAST_NAME_FIELD),
                               f.picked_category);
        }
        if (print && s.report_scope != SCOPE_THIS_FORECAST) {
            run_forecast_totals_report();
            return;
        }
        Database* db = db_open(forecast_build.database_file, "r", FORECAST_FIELD_COUNT, forecast_build.fields);
        if (db == nullptr) {
            // A missing database is an empty forecast; anything else fails.
            if (engine_error != ENGINE_E_MISSING) database_failure(DBSTAT_OPENING + FORECAST_DATABASE, nullptr);
        } else {
            if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) database_failure(DBSTAT_LOCKING + FORECAST_DATABASE, db);
            // Editing (and printing this forecast) opens the stored forecast
            // of K: K itself, else the suffixed forecast saved as new.
            const bool open_stored = s.mode_word == MODE_EDIT || print;
            int found = find_key(db, forecast_field(FORECAST_KEY_FIELD));
            if (found == 1 && db_read_record(db, f.record) != 0) database_failure(DBSTAT_SEARCH_ERROR, db);
            if (found != 1 && open_stored) found = read_suffixed_forecast(db);
            close_or_fail(db);
            if (found < 0) {
                // The list was given up: nothing is opened and the run leaves.
                if (print) hand_back_to_main_menu(0);
                f.leave_flag = LEAVE_DONE;
                s.mode_word = MODE_LEAVE;
                s.answer_word = 0;
                s.report_scope = 0;
                s.forecast_view = 0;
                return;
            } else if (found == 1 && open_stored) {
                key_value(forecast_field(FORECAST_KEY_FIELD), f.opened_key);
            }
        }
    }
    if (print) {
        zero_unprintable_months();
    }
    total_forecast_months();
    if (print) {
        load_sales_quota(5, 0, 0);
        print_forecast_report();
        clock_wait_ticks(PRINT_PAUSE_TICKS);
        finish_forecast_report(1, forecast_report_state.copies);
    }
    if (f.leave_flag == LEAVE_DONE || s.mode_word == MODE_LEAVE) {
        s.answer_word = 0;
        s.report_scope = 0;
        s.forecast_view = 0;
    }
}

int save_forecast() {
    ModuleState& s = module_state;
    if (s.last_key != SCAN_F1 && s.last_key != SCAN_F2 && s.last_key != SCAN_F4) {
        s.forecast_view = 0;
        return 0;
    }
    Database* db = db_open(forecast_build.database_file, "r+", FORECAST_FIELD_COUNT, forecast_build.fields);
    const int open_error = engine_error;
    // Only a missing file is created below; any other failure to open ends here.
    if (db == nullptr && open_error != ENGINE_E_MISSING) database_failure(DBSTAT_OPENING + FORECAST_DATABASE, nullptr);
    bool locked = false;

    if (db != nullptr && s.mode_word != MODE_DELETE && s.mode_word != MODE_PRINT && s.mode_word != MODE_EXPORT) {
        fill_work_area(15, 1);
        show_busy_box(BUSY_SAVING);
        wait_hourglass();
    }

    if (s.mode_word == MODE_NEW) {
        if (db != nullptr) {
            lock_for_writing(db, &locked);
            if (!take_new_key(db)) {
                // Every suffix is taken: the forecast cannot be stored, and says so.
                database_failure(DBSTAT_INSERT_FAILED, db);
            }
        } else {
            char key[FORECAST_RECORD_MAX];
            if (suffixed_forecast_key(forecast_slot_key(), KEY_SUFFIX_FIRST, key,
                                      static_cast<size_t>(forecast_field_size(FORECAST_KEY_FIELD))) < 0)
                database_failure(DBSTAT_INSERT_FAILED, nullptr);
            key_value(key, forecast_field(FORECAST_KEY_FIELD));
            s.mode_word = MODE_NEW_INTO_NEW_FILE;
        }
    } else if (s.mode_word == MODE_DELETE) {
        if (!confirm_delete(db)) return 0;
        if (db != nullptr) {
            lock_for_writing(db, &locked);
            if (find_key(db, edit_key()) == 1 && db_delete_current(db) != 0)
                database_failure(DBSTAT_LOCKING + FORECAST_DATABASE, db);
        }
        // With no database there is nothing to delete: the run ends as after a delete.
        finish_save(db);
        return 0;
    } else if (s.mode_word == MODE_EDIT) {
        // The stored forecast under K is replaced by this one.
        key_value(edit_key(), forecast_field(FORECAST_KEY_FIELD));
        if (db != nullptr) {
            lock_for_writing(db, &locked);
            if (find_key(db, edit_key()) == 1 && db_delete_current(db) != 0)
                database_failure(DBSTAT_LOCKING + FORECAST_DATABASE, db);
        }
    }

    // A month left empty is kept as "0.00"; quarters and year follow the months.
    zero_unprintable_months();
    total_forecast_months();

    if (db == nullptr) {
        int status = 0;
        db = create_for_writing(WritableDatabase{forecast_build.database_file, forecast_build.record_size,
                                                 FORECAST_FIELD_COUNT, forecast_build.fields, FORECAST_DATABASE, 0},
                                &status);
        if (db == nullptr) database_failure(status, nullptr);
    }
    lock_for_writing(db, &locked);
    if (db_insert(db, forecaster_state.record) != 0) {
        if (engine_error == DB_E_DUPLICATE) {
            show_db_status(DBSTAT_DUPLICATE_CUSTOMER);
            if (lock_with_retry(db, DB_LOCK_NONE) != 0) database_failure(DBSTAT_UNLOCKING + FORECAST_DATABASE, db);
        }
        database_failure(DBSTAT_INSERT_FAILED, db);
    }
    finish_save(db);
    return 0;
}
