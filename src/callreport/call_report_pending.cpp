// Stand-ins for the calls of call_report_calls.h whose units are not part
// of this program yet. Each does the least that keeps the flow whole:
//   - the form is one wait for keys over the report image: typed
//     characters go to the end of the business potential line, Esc leaves,
//     F1 deletes (with its question), F2 saves, F3 saves and starts the
//     next new report, F4 exports; in print mode it prints at once;
//   - print and export write nothing.
// Each step leaves a trace line ("call report ...").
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

constexpr int SCAN_F2 = SCAN_F1 + 1;
constexpr int SCAN_F3 = SCAN_F1 + 2;
constexpr int SCAN_F4 = SCAN_F1 + 3;

SalesCallReportRecord& image() { return call_report_state.call_report_image; }

}  // namespace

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
