// The day flags from the stored calendar or tickler days.
#include "day_flags.h"

#include <cstring>

#include "date_texts.h"
#include "day_records.h"
#include "hand_back.h"
#include "module_state.h"
#include "status_boxes.h"
#include "utility_state.h"

namespace {

constexpr int CALENDAR_DATABASE = 7;
constexpr int TICKLER_DATABASE = 8;
constexpr int TICKLER_POPUP_SLOT = 0;
constexpr int CALENDAR_POPUP_SLOT = 1;

struct DayStore {
    const char* file;
    const FieldDescriptor* fields;
    char* date;  // the record buffer's date field
    int database;
    int popup_slot;
};

// After a failure: the box, then back to the running pop-up, or to the main
// menu program when none runs. The handle is closed first.
void fail_marking(Database* db, const DayStore& store, const char* kept_date, int status) {
    if (db != nullptr) db_close(db);
    std::memcpy(store.date, kept_date, DATE_FIELD_SIZE);
    show_db_status(status);
    if (module_state.utility_active[store.popup_slot] == 0) return_to_main_menu(1);
}

void mark_days(const DayStore& store) {
    char kept_date[DATE_FIELD_SIZE];
    std::memcpy(kept_date, store.date, DATE_FIELD_SIZE);
    for (int d = 1; d < DAY_FLAG_COUNT; d++) utility_state.day_flags[d] = '0';

    Database* db = db_open(store.file, "r", DAY_RECORD_FIELD_COUNT, store.fields);
    // No file marks no day; a damaged one is said before a date is chosen.
    if (db == nullptr && engine_error != ENGINE_E_MISSING) {
        fail_marking(nullptr, store, kept_date, DBSTAT_OPENING + store.database);
        return;
    }
    if (db == nullptr) return;
    if (db_lock(db, DB_LOCK_READ_WAIT) != 0) {
        fail_marking(db, store, kept_date, DBSTAT_LOCKING + store.database);
        return;
    }
    const int32_t count = db_record_count(db);
    if (count < 0) {
        fail_marking(db, store, kept_date, DBSTAT_SEARCH_ERROR);
        return;
    }
    if (count > 0 && (db_first(db, 0) != 0 || db_align(db, 0) != 0)) {
        fail_marking(db, store, kept_date, DBSTAT_SEARCH_ERROR);
        return;
    }
    // The walk visits at most the record count, so a damaged index cannot
    // lead it round for ever.
    for (int32_t seen = 0; seen < count; seen++) {
        uint32_t position = 0;
        if (db_get_position(db, &position) != 0) {
            fail_marking(db, store, kept_date, DBSTAT_SEARCH_ERROR);
            return;
        }
        if (position == 0) break;
        if (db_read_field(db, DAY_RECORD_DATE_FIELD, store.date) != 0) {
            fail_marking(db, store, kept_date, DBSTAT_SEARCH_ERROR);
            return;
        }
        int month = 0, day = 0, year_index = 0;
        parse_date_field(store.date, &month, &day, &year_index);
        if (month == module_state.current_month && year_index == module_state.year_index &&
            day >= 1 && day < DAY_FLAG_COUNT)
            utility_state.day_flags[day] = '1';
        if (db_next(db, 0) != 0) {
            fail_marking(db, store, kept_date, DBSTAT_SEARCH_ERROR);
            return;
        }
    }
    std::memcpy(store.date, kept_date, DATE_FIELD_SIZE);
    if (db_close(db) != 0) {
        fail_marking(nullptr, store, kept_date, DBSTAT_CLOSING + store.database);
    }
}

}  // namespace

void mark_calendar_days() {
    mark_days({CALENDAR_FILE, CALENDAR_FIELDS, utility_state.calendar_record.date, CALENDAR_DATABASE,
               CALENDAR_POPUP_SLOT});
}

void mark_tickler_days() {
    mark_days({TICKLER_FILE, TICKLER_FIELDS, utility_state.tickler_record.date, TICKLER_DATABASE,
               TICKLER_POPUP_SLOT});
}
