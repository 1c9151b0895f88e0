// The help database's read (layout in help_record.h).
#include "help_record.h"
#include "trace.h"

#include <cstring>

#include "module_state.h"
#include "mouse.h"
#include "status_boxes.h"


HelpViewerState help_viewer_state;

namespace {
constexpr int STATUS_LOCK_HELP = 61;
constexpr int STATUS_CLOSE_HELP = 63;
}  // namespace

void load_help_record() {
    HelpRecord* record = &help_viewer_state.record;
    Database* db = db_open(HELP_DATABASE_FILE, "r", HELP_FIELD_COUNT, HELP_FIELDS);
    if (db == nullptr) {
        show_db_missing(MISSING_HELP);
        set_pointer_range(POINTER_RANGE_X_MIN, POINTER_RANGE_Y_MIN, POINTER_RANGE_X_MAX,
                          POINTER_RANGE_Y_MAX);
        set_pointer_position(POINTER_PARK_X, POINTER_PARK_Y);
        module_state.mode_word = MODE_LEAVE;
        return;
    }
    if (db_lock(db, DB_LOCK_READ_WAIT) != 0) {
        db_close(db);
        show_db_status(STATUS_LOCK_HELP);
        module_state.mode_word = MODE_LEAVE;
        return;
    }
    char key[4];
    std::memcpy(key, record->key, 3);
    key[3] = '\0';
    if (db_find(db, 0, key) == 1) {
        // Field by field into a whole record, so that a file of another
        // record size never writes past the buffer; the key stays as asked.
        HelpRecord read{};
        if (db_read_field(db, 1, read.codes) == 0 && db_read_field(db, 2, read.text) == 0) {
            std::memcpy(read.key, key, 4);
            *record = read;
        }
    } else {
        // Nothing is said on the screen: the last record read is shown.
        trace_event("help record %s not on file", key);
    }
    if (db_close(db) != 0) {
        show_db_status(STATUS_CLOSE_HELP);
        module_state.mode_word = MODE_LEAVE;
    }
}
