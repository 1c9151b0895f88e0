// Reading, writing, counting and marking the stored expense reports
// (record layout in expense_record.h).
#include "expense_storage.h"

#include <cstdio>
#include <cstring>

#include "clock.h"
#include "colours.h"
#include "date_helpers.h"
#include "date_texts.h"
#include "day_number.h"
#include "dialog_frames.h"
#include "expense_calls.h"
#include "expense_main.h"
#include "expense_record.h"
#include "expense_state.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "open_for_writing.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "progress.h"
#include "question_dialogs.h"
#include "record_fields.h"
#include "status_boxes.h"
#include "utility_state.h"

namespace {

constexpr int EXPORT_PAUSE_TICKS = 12;
constexpr int ANSWER_ASK_AGAIN = 93;
constexpr int DATE_TEXT_LENGTH = EXPENSE_DATE_SIZE - 1;
constexpr const char* ZERO_AMOUNT = "0.00";

ExpenseReportRecord& image() { return expense_state.expense_report_image; }

bool same_date(const char* a, const char* b) { return std::strncmp(a, b, DATE_TEXT_LENGTH) == 0; }

// A failed database call: the handle closed, the status box, the hand-back.
[[noreturn]] void storage_failed(Database* db, int status) {
    if (db != nullptr) db_close(db);
    show_db_status(status);
    expense_hand_back(1);
}

void close_or_fail(Database* db) {
    if (db_close(db) != 0) storage_failed(nullptr, DBSTAT_CLOSING + EXPENSE_DB_NUMBER);
}

void lock_or_fail(Database* db, int lock_type) {
    if (lock_with_retry(db, lock_type) != 0) storage_failed(db, DBSTAT_LOCKING + EXPENSE_DB_NUMBER);
}

// The current mileage rate's two digits ("." + two digits) into the image.
void take_current_rate() {
    ExpenseReportRecord& r = image();
    std::memset(r.rate, 0, sizeof r.rate);
    r.rate[0] = module_state.mileage_rate_text[1];
    r.rate[1] = module_state.mileage_rate_text[2];
}

// A new report of that day: every amount and the total "0.00", no miles.
void blank_report() {
    ExpenseReportRecord& r = image();
    for (int amount = 1; amount <= EXPENSE_AMOUNT_COUNT; amount++) {
        char* text = expense_amount(&r, amount);
        std::memset(text, 0, EXPENSE_AMOUNT_SIZE);
        std::memcpy(text, ZERO_AMOUNT, std::strlen(ZERO_AMOUNT));
    }
    std::memset(r.total, 0, sizeof r.total);
    std::memcpy(r.total, ZERO_AMOUNT, std::strlen(ZERO_AMOUNT));
    std::memset(r.miles, 0, sizeof r.miles);
    take_current_rate();
}

// Finds the stored report under key: 1 when one is stored and holds date
// (it is then current), 0 when none or the other day's is stored, -1 after
// an engine failure. stored_date receives the stored report's date.
int find_report_of_day(Database* db, const char* key, const char* date, char stored_date[EXPENSE_DATE_SIZE]) {
    std::memset(stored_date, 0, EXPENSE_DATE_SIZE);
    const int found = db_find(db, EXPENSE_KEY_FIELD, key);
    if (found <= 0) return found;
    if (db_read_field(db, EXPENSE_DATE_FIELD, stored_date) != 0) return -1;
    stored_date[EXPENSE_DATE_SIZE - 1] = '\0';
    return same_date(stored_date, date) ? 1 : 0;
}

// The current report, field by field, into the image.
bool read_report_fields(Database* db) { return read_record_fields(db, &image(), EXPENSE_FIELD_COUNT, EXPENSE_FIELDS); }

// Mode 50: the question, then the stored report of that day removed.
// Returns false when the answer kept it.
bool delete_report(Database* db) {
    ModuleState& s = module_state;
    do {
        s.answer_word = ANSWER_ASK_DELETE;
        show_message(MSG_CONFIRM);
        if (s.answer_word == ANSWER_ASK_AGAIN) show_message(MSG_CLOSE);
    } while (s.answer_word == ANSWER_ASK_AGAIN);
    if (s.answer_word != ANSWER_FIRST_BUTTON) {
        s.answer_word = ANSWER_SECOND_BUTTON;
        show_message(MSG_CLOSE);
        if (db != nullptr) close_or_fail(db);
        return false;
    }
    show_saving_progress();  // "Deleting" in this mode
    if (db == nullptr) return true;  // no file: nothing is stored
    lock_or_fail(db, DB_LOCK_WRITE_WAIT);
    char stored_date[EXPENSE_DATE_SIZE];
    const int found = find_report_of_day(db, image().key, image().date, stored_date);
    if (found < 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
    if (found == 1 && db_delete_current(db) != 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
    close_or_fail(db);
    return true;
}

// A missing EXPENSE.TDB made and opened for writing.
Database* create_expense_database() {
    int status = 0;
    Database* db = create_for_writing(
        WritableDatabase{EXPENSE_FILE, EXPENSE_RECORD_SIZE, EXPENSE_FIELD_COUNT, EXPENSE_FIELDS, EXPENSE_DB_NUMBER, 0},
        &status);
    if (db == nullptr) storage_failed(nullptr, status);
    return db;
}

// Modes 5 and new: the insert, with the replace question on a stored
// report of the same day. Returns false when nothing was stored.
bool store_report(Database* db) {
    ModuleState& s = module_state;
    const int mode = s.mode_word;
    bool opened = db != nullptr;
    if (db == nullptr) db = create_expense_database();
    lock_or_fail(db, DB_LOCK_WRITE_WAIT);
    char stored_date[EXPENSE_DATE_SIZE];
    if (mode == MODE_EDIT) {
        // The report of this day is replaced without a question; a report
        // of the other day of a shared key is left alone.
        s.answer_word = ANSWER_ASK_DELETE;
        const int found = find_report_of_day(db, image().key, image().date, stored_date);
        if (found < 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
        if (found == 1 && db_delete_current(db) != 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
    }
    bool saving_shown = false;
    while (db_insert(db, &image()) != 0) {
        if (engine_error != DB_E_DUPLICATE) storage_failed(db, DBSTAT_EXPENSE_INSERT);
        const int found = find_report_of_day(db, image().key, image().date, stored_date);
        if (found < 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
        if (found == 0) {
            // The other day of a shared day number holds the key: kept.
            close_or_fail(db);
            s.answer_word = ANSWER_SECOND_BUTTON;
            show_shared_key_notice(stored_date);
            return false;
        }
        s.answer_word = ANSWER_ASK_DELETE;
        show_message(MSG_REPLACE_REPORT_FULL);
        if (s.answer_word != ANSWER_FIRST_BUTTON) {
            s.answer_word = ANSWER_SECOND_BUTTON;
            close_or_fail(db);
            return false;
        }
        if (db_delete_current(db) != 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
        show_saving_progress();
        saving_shown = true;
    }
    if (opened && !saving_shown && mode != MODE_DELETE && mode != MODE_PRINT && mode != MODE_EXPORT) show_saving_progress();
    close_or_fail(db);
    return true;
}

}  // namespace

void report_day_key() {
    compute_day_of_year();
    compute_day_number();
    ExpenseReportRecord& r = image();
    std::memset(r.key, 0, sizeof r.key);
    day_number_key(module_state.day_number, r.key);
}

void day_key_text() {
    compute_day_of_year();
    compute_day_number();
    char key[DAY_KEY_TEXT_SIZE];
    day_number_key(module_state.day_number, key);
    std::memset(module_state.edit_buffer, 0, sizeof module_state.edit_buffer);
    std::memcpy(module_state.edit_buffer, key, sizeof key);
}

void load_expense_report() {
    ModuleState& s = module_state;
    Database* db = db_open(EXPENSE_FILE, "r", EXPENSE_FIELD_COUNT, EXPENSE_FIELDS);
    if (db == nullptr) {
        if (engine_error != ENGINE_E_MISSING) storage_failed(nullptr, DBSTAT_OPENING + EXPENSE_DB_NUMBER);
        if (s.mode_word == MODE_EDIT) {
            blank_report();
            s.mode_word = MODE_NEW;
        }
        take_current_rate();
        return;
    }
    lock_or_fail(db, DB_LOCK_READ_WAIT);
    char stored_date[EXPENSE_DATE_SIZE];
    const int found = find_report_of_day(db, image().key, image().date, stored_date);
    if (found < 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
    const bool new_report = s.mode_word >= MODE_NEW && s.mode_word <= MODE_TODAY_REPORT;
    if (found == 0) {
        // Nothing of this day is stored: a new report. A report opened
        // for editing that has gone meanwhile is shown as a new one rather
        // than reading whatever stands next to its key.
        if (!new_report) {
            blank_report();
            s.mode_word = MODE_NEW;
        }
        take_current_rate();
        close_or_fail(db);
        return;
    }
    if (new_report) {
        fill_work_area(WORK_WHITE, 1);
        ask_edit_existing(EDIT_OBJECT_REPORT);
        if (s.answer_word != ANSWER_EDIT_EXISTING) {
            s.mode_word = MODE_NEW;
            s.answer_word = 0;
            blank_report();
            close_or_fail(db);
            return;
        }
        s.mode_word = MODE_EDIT;
    }
    if (!read_report_fields(db)) storage_failed(db, DBSTAT_SEARCH_ERROR);
    s.mileage_rate_text[1] = image().rate[0];
    s.mileage_rate_text[2] = image().rate[1];
    close_or_fail(db);
}

void save_expense_report() {
    ModuleState& s = module_state;
    if (s.last_key == SCAN_F4) {
        s.mode_word = MODE_EXPORT;
        show_busy_box(BUSY_EXPORTING);
        clock_wait_ticks(EXPORT_PAUSE_TICKS);
    }
    if (image().date[0] != '\0') {
        if (s.mode_word == MODE_EXPORT) {
            export_expense_report();
        } else {
            Database* db = db_open(EXPENSE_FILE, "r+", EXPENSE_FIELD_COUNT, EXPENSE_FIELDS);
            if (db == nullptr && engine_error != ENGINE_E_MISSING)
                storage_failed(nullptr, DBSTAT_OPENING + EXPENSE_DB_NUMBER);
            const bool done = s.mode_word == MODE_DELETE ? delete_report(db) : store_report(db);
            if (!done) return;
        }
    }
    s.entry_mode = 0;
    s.last_key = 0;
}

void mark_expense_report_days() {
    ModuleState& s = module_state;
    for (int day = 1; day < DAY_FLAG_COUNT; day++) utility_state.day_flags[day] = '0';
    Database* db = db_open(EXPENSE_FILE, "r", EXPENSE_FIELD_COUNT, EXPENSE_FIELDS);
    if (db == nullptr) {
        if (engine_error == ENGINE_E_MISSING) return;
        storage_failed(nullptr, DBSTAT_OPENING + EXPENSE_DB_NUMBER);
    }
    lock_or_fail(db, DB_LOCK_READ_WAIT);
    const int32_t count = db_record_count(db);
    if (count < 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
    if (count == 0) {
        close_or_fail(db);
        return;
    }
    if (db_first(db, EXPENSE_KEY_FIELD) != 0 || db_align(db, EXPENSE_KEY_FIELD) != 0)
        storage_failed(db, DBSTAT_SEARCH_ERROR);
    // The walk visits at most the record count, so a damaged index cannot
    // lead it round for ever; the report image is not touched.
    for (int32_t seen = 0; seen < count; seen++) {
        uint32_t position = 0;
        if (db_get_position(db, &position) != 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
        if (position == 0) break;
        char date[EXPENSE_DATE_SIZE] = {};
        if (db_read_field(db, EXPENSE_DATE_FIELD, date) != 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
        int month = 0, day = 0, year_index = 0;
        parse_date_field(date, &month, &day, &year_index);
        if (month == s.current_month && year_index == s.year_index && day >= 1 && day < DAY_FLAG_COUNT)
            utility_state.day_flags[day] = '1';
        if (db_next(db, EXPENSE_KEY_FIELD) != 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
    }
    close_or_fail(db);
}

int32_t count_expense_reports() {
    Database* db = db_open(EXPENSE_FILE, "r", EXPENSE_FIELD_COUNT, EXPENSE_FIELDS);
    if (db == nullptr) return 0;
    int32_t count = 0;
    if (lock_with_retry(db, DB_LOCK_READ_WAIT) == 0) {
        count = db_record_count(db);
        if (count < 0) count = 0;
        draw_records_found(count, 320, 80);
    }
    db_close(db);
    return count;
}
