// Writing and counting the stored sales call reports, and the key of a new
// report (record layout in call_report_record.h).
#include "call_report_storage.h"

#include <cstring>

#include "call_report_calls.h"
#include "call_report_main.h"
#include "call_report_record.h"
#include "call_report_state.h"
#include "clock.h"
#include "date_helpers.h"
#include "day_number.h"
#include "dialog_frames.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "open_for_writing.h"
#include "module_state.h"
#include "parameters.h"
#include "progress.h"
#include "record_fields.h"
#include "status_boxes.h"

namespace {

constexpr int EXPORT_PAUSE_TICKS = 12;
constexpr int CREATE_PAUSE_TICKS = 18;

SalesCallReportRecord& image() { return call_report_state.call_report_image; }

// A failed database call: the handle closed, the status box, the hand-back.
[[noreturn]] void storage_failed(Database* db, int status) {
    if (db != nullptr) db_close(db);
    show_db_status(status);
    sales_call_hand_back(1);
}

void close_or_fail(Database* db) {
    if (db_close(db) != 0) storage_failed(nullptr, DBSTAT_CLOSING + CALL_REPORT_DB_NUMBER);
}

void lock_or_fail(Database* db, int lock_type) {
    if (lock_with_retry(db, lock_type) != 0) storage_failed(db, DBSTAT_LOCKING + CALL_REPORT_DB_NUMBER);
}

Database* open_call_reports(const char* mode) {
    return db_open(CALL_REPORT_FILE, mode, CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS);
}

// The current record, field by field, into the image.
bool read_report_fields(Database* db) {
    return read_record_fields(db, &image(), CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS);
}

// A missing SCALLREP.TDB made and opened for writing, with its notice.
Database* create_call_reports() {
    // The notice stays a moment after the file opened.
    int status = 0;
    Database* db = create_for_writing(WritableDatabase{CALL_REPORT_FILE, CALL_REPORT_RECORD_SIZE,
                                                       CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS,
                                                       CALL_REPORT_DB_NUMBER, CREATE_PAUSE_TICKS},
                                    &status);
    if (db == nullptr) storage_failed(nullptr, status);
    return db;
}

// Removes the stored report under the image's key, when there is one.
void delete_stored_report(Database* db) {
    const int found = db_find(db, CALL_KEY_FIELD, image().key);
    if (found < 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
    if (found == 1 && db_delete_current(db) != 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
}

// The image inserted; a duplicate key shows its own box first.
void insert_report(Database* db) {
    if (db_insert(db, &image()) == 0) return;
    if (engine_error == DB_E_DUPLICATE) {
        show_db_status(DBSTAT_CALL_REPORT_DUPLICATE);
        if (db_lock(db, DB_LOCK_NONE) != 0) show_db_status(DBSTAT_UNLOCKING + CALL_REPORT_DB_NUMBER);
    }
    storage_failed(db, DBSTAT_CALL_REPORT_INSERT);
}

// Mode 50: the delete question, then the stored report removed. Returns
// false when the answer kept it.
bool delete_report(Database* db) {
    ModuleState& s = module_state;
    s.answer_word = ANSWER_ASK_DELETE;
    show_message(MSG_CONFIRM);
    if (s.answer_word != ANSWER_FIRST_BUTTON) {
        s.answer_word = ANSWER_SECOND_BUTTON;
        show_message(MSG_CLOSE);
        if (db != nullptr) close_or_fail(db);
        return false;
    }
    show_saving_progress();
    if (db == nullptr) return true;  // no file: nothing is stored
    lock_or_fail(db, DB_LOCK_WRITE_WAIT);
    delete_stored_report(db);
    close_or_fail(db);
    return true;
}

// True when the image's key is dated by its day-number field: the day
// text between the key's two DELs. A report re-dated on the form has a
// new day number under its old key.
bool key_has_image_day() {
    const char* key = image().key;
    const char* del = static_cast<const char*>(std::memchr(key, KEY_SEPARATOR, sizeof image().key));
    if (del == nullptr) return true;
    return std::strncmp(del + 1, image().day_number, CALL_DAY_SIZE - 1) == 0;
}

// The first free sequence number of the image's customer and day into a
// new key; false when every number 01..99 of the day is taken (or the
// name cannot make a key).
bool first_free_key(Database* db, const char* customer, const char* day, char key[CALL_KEY_SIZE]) {
    for (int n = FIRST_SEQUENCE; n <= LAST_SEQUENCE; n++) {
        if (!make_call_report_key(customer, day, n, key)) return false;
        // A failed search counts as a number taken.
        if (db_find(db, CALL_KEY_FIELD, key) == 0) return true;
    }
    return false;
}

// Mode 5 replaces the stored report of the image's key; a new report (or
// an edited one whose file has gone) is inserted, the file created when
// it is missing. A report whose call date was changed on the form goes
// under the first free number of its new day; the record under its old
// key is removed only after the new one is stored.
void store_report(Database* db) {
    if (db == nullptr) db = create_call_reports();
    lock_or_fail(db, DB_LOCK_WRITE_WAIT);
    char old_key[CALL_KEY_SIZE];
    std::memcpy(old_key, image().key, sizeof old_key);
    if (!key_has_image_day()) {
        char customer[CALL_KEY_SIZE];
        char day[CALL_DAY_SIZE];
        customer_of_key(old_key, customer, sizeof customer);
        std::memcpy(day, image().day_number, sizeof day);
        day[CALL_DAY_SIZE - 1] = '\0';
        char key[CALL_KEY_SIZE];
        if (!first_free_key(db, customer, day, key)) storage_failed(db, DBSTAT_DATABASE_FULL);
        std::memcpy(image().key, key, sizeof key);
        insert_report(db);
        if (module_state.mode_word == MODE_EDIT) {
            const int found = db_find(db, CALL_KEY_FIELD, old_key);
            if (found < 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
            if (found == 1 && db_delete_current(db) != 0) storage_failed(db, DBSTAT_SEARCH_ERROR);
        }
        close_or_fail(db);
        return;
    }
    if (module_state.mode_word == MODE_EDIT) delete_stored_report(db);
    insert_report(db);
    close_or_fail(db);
}

}  // namespace

void make_call_day_number() {
    compute_day_of_year();
    compute_day_number();
    std::memset(image().day_number, 0, sizeof image().day_number);
    day_number_key(module_state.day_number, image().day_number);
}

int make_new_report_key() {
    ModuleState& s = module_state;
    const int slot = s.slot_index >= 0 && s.slot_index < LIST_SLOTS ? s.slot_index : 0;
    char customer[LIST_KEY_SIZE];
    std::memcpy(customer, s.list_slot_table[slot].key_text, sizeof customer);
    customer[LIST_KEY_SIZE - 1] = '\0';
    char day[CALL_DAY_SIZE];
    std::memcpy(day, image().day_number, sizeof day);
    day[CALL_DAY_SIZE - 1] = '\0';

    char key[CALL_KEY_SIZE];
    std::memset(image().key, 0, sizeof image().key);
    if (!make_call_report_key(customer, day, FIRST_SEQUENCE, key)) return -1;
    Database* db = open_call_reports("r");
    if (db == nullptr) {
        if (engine_error != ENGINE_E_MISSING) storage_failed(nullptr, DBSTAT_OPENING + CALL_REPORT_DB_NUMBER);
        // No file yet: the first number is free, and sub_mode is left as
        // it was (only a search of the file sets it).
        std::memcpy(image().key, key, sizeof key);
        return 0;
    }
    lock_or_fail(db, DB_LOCK_READ_WAIT);
    const int result = first_free_key(db, customer, day, key) ? 0 : -1;
    if (result == 0) std::memcpy(image().key, key, sizeof key);
    close_or_fail(db);
    s.sub_mode = SUB_MODE_NEW_KEY;
    return result;
}

void save_call_report() {
    ModuleState& s = module_state;
    if (s.last_key == SCAN_F10) return;
    if (s.last_key == SCAN_F4) {
        s.mode_word = MODE_EXPORT;
        show_busy_box(BUSY_EXPORTING);
        clock_wait_ticks(EXPORT_PAUSE_TICKS);
    }
    const int mode = s.mode_word;
    if (mode == MODE_PRINT || mode == MODE_EXPORT) {
        print_call_report();
    } else {
        // A report without a key (no free number was left for its day) is
        // never written.
        if (image().key[0] == '\0' && mode != MODE_DELETE) return;
        Database* db = open_call_reports("r+");
        if (db == nullptr && engine_error != ENGINE_E_MISSING)
            storage_failed(nullptr, DBSTAT_OPENING + CALL_REPORT_DB_NUMBER);
        bool busy_shown = false;
        if (db != nullptr && mode != MODE_DELETE) {
            show_saving_progress();
            busy_shown = true;
        }
        if (mode == MODE_DELETE) {
            if (!delete_report(db)) return;
            busy_shown = true;
        } else {
            store_report(db);
        }
        if (busy_shown) show_busy_box(BUSY_CLOSE);
    }
    if (s.last_key != SCAN_F3) {
        s.entry_mode = 0;
        s.last_key = 0;
    }
}

int32_t count_customer_reports() {
    Database* db = open_call_reports("r");
    if (db == nullptr) return -1;
    if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) {
        db_close(db);
        return -1;
    }
    int32_t count = 0;
    const int32_t records = db_record_count(db);
    if (records > 0 && db_first(db, CALL_KEY_FIELD) == 0 && db_align(db, CALL_KEY_FIELD) == 0) {
        // The walk visits at most the record count, so a damaged index
        // cannot lead it round for ever.
        for (int32_t seen = 0; seen < records; seen++) {
            uint32_t position = 0;
            if (db_get_position(db, &position) != 0 || position == 0) break;
            if (!read_report_fields(db)) break;
            if (key_of_customer(image().key, call_report_state.customer_pattern)) count++;
            if (db_next(db, CALL_KEY_FIELD) != 0) break;
        }
    }
    if (db_close(db) != 0) return -1;
    return count;
}
