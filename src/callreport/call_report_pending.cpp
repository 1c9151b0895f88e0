// Stand-ins for the calls of call_report_calls.h whose units are not part
// of this program yet. Each does the least that keeps the flow whole:
//   - the selection takes today as the call date of a new report (no date
//     menu) and, for editing and printing, the customer's first report
//     (entry a of the first page);
//   - the form is one wait for keys over the report image: typed
//     characters go to the end of the business potential line, Esc leaves,
//     F1 deletes (with its question), F2 saves, F3 saves and starts the
//     next new report, F4 exports; in print mode it prints at once;
//   - print and export write nothing.
// Each step leaves a trace line ("call report ..."), the key with its DELs
// shown as '|'.
#include <cstring>

#include "call_report_calls.h"
#include "call_report_record.h"
#include "call_report_state.h"
#include "call_report_storage.h"
#include "dialog_frames.h"
#include "date_texts.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "parameters.h"
#include "progress.h"
#include "status_boxes.h"
#include "system_date.h"
#include "trace.h"

namespace {

constexpr int WORK_AREA_WHITE = 15;
constexpr int SCAN_F2 = SCAN_F1 + 1;
constexpr int SCAN_F3 = SCAN_F1 + 2;
constexpr int SCAN_F4 = SCAN_F1 + 3;
constexpr int MSG_NOTHING_ON_FILE = 8;

SalesCallReportRecord& image() { return call_report_state.call_report_image; }

void trace_key(const char* what) {
    if (!trace_enabled()) return;
    char shown[CALL_KEY_SIZE];
    std::memcpy(shown, image().key, sizeof shown);
    shown[CALL_KEY_SIZE - 1] = '\0';
    for (char& c : shown)
        if (c == KEY_SEPARATOR) c = '|';
    trace_event("call report %s %s", what, shown);
}

const char* chosen_customer() {
    const ModuleState& s = module_state;
    const int slot = s.slot_index >= 0 && s.slot_index < LIST_SLOTS ? s.slot_index : 0;
    return s.list_slot_table[slot].key_text;
}

void take_pattern() {
    char* pattern = call_report_state.customer_pattern;
    std::memset(pattern, 0, CALL_KEY_SIZE);
    std::strncpy(pattern, chosen_customer(), CALL_KEY_SIZE - 1);
}

void leave_selection() {
    module_state.mode_word = MODE_LEAVE;
    module_state.transfer_state = 0;
}

void select_new_report() {
    ModuleState& s = module_state;
    std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
    std::strncpy(s.edit_buffer, chosen_customer(), sizeof s.edit_buffer - 1);
    set_date_to_today();
    make_date_field(image().call_date, s.current_month, s.current_day, s.year_index);
    make_call_day_number();
    take_pattern();
    std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
    if (make_new_report_key() != 0) {
        // No key for this customer and day: the report cannot be added.
        trace_key("no key");
        show_db_status(DBSTAT_CALL_REPORT_DUPLICATE);
        leave_selection();
        return;
    }
    trace_key("new");
    fill_work_area(WORK_AREA_WHITE, 1);
}

// The customer's first report in key order into the image; false when
// there is none.
bool read_first_report() {
    Database* db = db_open(CALL_REPORT_FILE, "r", CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS);
    if (db == nullptr) return false;
    if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) {
        db_close(db);
        return false;
    }
    bool found = false;
    const int32_t records = db_record_count(db);
    if (records > 0 && db_first(db, CALL_KEY_FIELD) == 0 && db_align(db, CALL_KEY_FIELD) == 0) {
        for (int32_t seen = 0; seen < records && !found; seen++) {
            char key[CALL_KEY_SIZE] = {};
            if (db_read_field(db, CALL_KEY_FIELD, key) != 0) break;
            key[CALL_KEY_SIZE - 1] = '\0';
            if (key_of_customer(key, call_report_state.customer_pattern)) {
                found = db_read_record(db, &image()) == 0;
                break;
            }
            if (db_next(db, CALL_KEY_FIELD) != 0) break;
        }
    }
    db_close(db);
    return found;
}

void select_stored_report() {
    take_pattern();
    fill_work_area(WORK_AREA_WHITE, 1);
    const int32_t count = count_customer_reports();
    if (count <= 0) {
        // A missing file is an empty menu, which the user can only leave.
        if (count == 0) show_message(MSG_NOTHING_ON_FILE);
        leave_selection();
        return;
    }
    if (!read_first_report()) {
        leave_selection();
        return;
    }
    trace_key("chosen");
}

}  // namespace

void select_call_report() {
    if (module_state.mode_word == MODE_NEW)
        select_new_report();
    else
        select_stored_report();
}

void call_report_form(int page) {
    ModuleState& s = module_state;
    CallReportState& c = call_report_state;
    bool traced = false;
    for (;;) {
        if (c.launch_kind == LAUNCH_KIND_NEW) s.mode_word = MODE_NEW;
        if (c.launch_kind == LAUNCH_KIND_EDIT) s.mode_word = MODE_EDIT;
        if (!traced) trace_event("call report form page %d mode %d", page, s.mode_word);
        traced = true;
        if (s.mode_word == MODE_PRINT) {
            save_call_report();
            return;
        }
        const int code = read_key();
        if (code == KEY_ESC) {
            s.last_key = KEY_ESC;
            s.mode_word = MODE_LEAVE;
            return;
        }
        if (code >= ' ' && code < KEY_SEPARATOR) {
            char* line = image().business_potential;
            const size_t length = std::strlen(line);
            if (length + 1 < sizeof image().business_potential) line[length] = static_cast<char>(code);
            continue;
        }
        if (code != 0) continue;
        const int scan = read_key();
        s.last_key = scan;
        if (scan == SCAN_F1) {
            s.mode_word = MODE_DELETE;
            save_call_report();
            if (s.answer_word == ANSWER_SECOND_BUTTON) {
                s.answer_word = 0;
                traced = false;
                continue;
            }
            return;
        }
        if (scan == SCAN_F2 || scan == SCAN_F4) {
            save_call_report();
            return;
        }
        if (scan == SCAN_F3) {
            const bool new_report = s.mode_word == MODE_NEW;
            save_call_report();
            if (new_report) {
                c.next_report_flag = NEXT_REPORT;
                customer_of_key(image().key, s.list_slot_table[0].key_text, LIST_KEY_SIZE);
            }
            return;
        }
    }
}

void print_call_report() {
    trace_event("call report print mode %d", module_state.mode_word);
    if (module_state.mode_word == MODE_EXPORT) show_busy_box(BUSY_CLOSE);
}
