// The step of a key that stores, deletes, prints or exports a calendar or
// tickler day, the same for both days but for what their DayStore names
// (day_store.h).
#include <cstdint>

#include "calendar_day.h"
#include "clock.h"
#include "day_reports.h"
#include "day_store.h"
#include "dialog_frames.h"
#include "field_editor.h"
#include "message_boxes.h"
#include "module_state.h"
#include "printer.h"

namespace {

constexpr int EXPORT_PAUSE_TICKS = 18;

// Editing goes on in the field the key ended, where it stood.
StoreOutcome go_on_editing() {
    resume_field_after_interruption();
    return STORE_GO_ON_EDITING;
}

}  // namespace

StoreOutcome save_before_step(const DayStore& d, bool ask) {
    ModuleState& s = module_state;
    if (!ask) return STORE_STORED;
    s.answer_word = ANSWER_ASK_SAVE_EXIT;
    show_message(MSG_CONFIRM);
    if (s.answer_word != ANSWER_FIRST_BUTTON) return STORE_STORED;
    return run_store_key(d);
}

StoreOutcome run_store_key(const DayStore& d) {
    ModuleState& s = module_state;
    if (s.mode_word == MODE_PRINT) {
        // The day's printer icon says where the print goes in every
        // program: a print to the file is told by its box, as the day
        // programs' own icon handling does before it comes here.
        if (s.printer_flag == PRINTER_FLAG_FILE) s.printer_flag = PRINTER_FLAG_FILE_ONCE;
        if (check_printer_ready(d.print_kind) == PRINT_GIVE_UP) {
            draw_calendar_printer_icon();
            s.mode_word = MODE_EDIT;
            return go_on_editing();
        }
        day_report_state.from_printer_icon = 1;
        report_day(*d.report);
        day_report_state.from_printer_icon = 0;
        // No busy box is opened for the icon's print (its boxes close
        // themselves), so none is closed: closing one would put back
        // whatever an earlier box left under it.
        draw_calendar_printer_icon();
        s.mode_word = MODE_EDIT;
        return go_on_editing();
    }
    if (d.record[0] == '\0') {
        s.mode_word = MODE_LEAVE;
        return STORE_EDITOR_RETURNS;
    }
    if (s.mode_word == MODE_EXPORT) {
        report_day(*d.report);
        clock_wait_ticks(EXPORT_PAUSE_TICKS);
        show_busy_box(BUSY_CLOSE);
        s.mode_word = MODE_EDIT;
        return go_on_editing();
    }
    const SaveResult result = s.mode_word == MODE_DELETE ? delete_day(d) : store_day(d);
    if (result == SAVE_FAILED) return STORE_EDITOR_RETURNS;
    if (result == SAVE_BACK_TO_EDITING) {
        if (s.mode_word == MODE_DELETE) s.mode_word = MODE_EDIT;
        return go_on_editing();
    }
    if (d.stored_pause_ticks > 0) clock_wait_ticks(static_cast<uint32_t>(d.stored_pause_ticks));
    show_busy_box(BUSY_CLOSE);
    return STORE_STORED;
}
