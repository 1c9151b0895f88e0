// A database opened for writing, made when missing (open_for_writing.h).
#include "open_for_writing.h"

#include "clock.h"
#include "engine_error.h"
#include "message_boxes.h"
#include "module_state.h"
#include "status_boxes.h"

// Opens a database read/write, making the file only when the first open reports it missing.
// open_for_writing tries first and hands over to create_for_writing. *status is written only on
// failure, so success shows in the returned pointer.
Database* create_for_writing(const WritableDatabase& w, int* status) {
    show_message(MSG_CREATING_BASE + w.db_number);
    if (db_create(w.file, w.record_size, w.field_count, w.fields) != 0) {
        show_message(MSG_CLOSE);
        *status = DBSTAT_CREATING + w.db_number;
        return nullptr;
    }
    Database* db = db_open(w.file, "r+", w.field_count, w.fields);
    // The wait runs even when the reopen failed; db is tested only after the notice is closed.
    if (w.pause_ticks > 0) clock_wait_ticks(w.pause_ticks);
    show_message(MSG_CLOSE);
    if (db == nullptr) *status = DBSTAT_OPENING + w.db_number;
    return db;
}

Database* open_for_writing(const WritableDatabase& w, int* status) {
    Database* db = db_open(w.file, "r+", w.field_count, w.fields);
    if (db != nullptr) return db;
    // Only a missing file goes on to be made; any other failure ends here, so db_create never runs
    // on it.
    if (engine_error != ENGINE_E_MISSING) {
        *status = DBSTAT_OPENING + w.db_number;
        return nullptr;
    }
    return create_for_writing(w, status);
}
