// The calendar day's editing loop and its save sequence: the sixteen hour
// lines typed through edit_field, F2 store, F1 delete, Esc, the F7 / F8
// day steps and the re-dating through the title.
//
// A save replaces a stored record without asking only when that record is
// the day the user chose to edit (calendar_day_state.edit_chosen_date);
// any other stored record under the key asks the replace question (650),
// and a record of the other day of a shared day number is never touched.
#include <cstdio>
#include <cstring>

#include "calendar_day.h"
#include "event_import.h"
#include "event_transfer.h"
#include "keyboard.h"
#include "utility_buttons.h"
#include "clock.h"
#include "date_helpers.h"
#include "date_popup.h"
#include "date_texts.h"
#include "day_number.h"
#include "day_records.h"
#include "day_reports.h"
#include "day_store.h"
#include "dialog_frames.h"
#include "field_editor.h"
#include "hand_back.h"
#include "icons.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "printer.h"
#include "progress.h"
#include "question_dialogs.h"
#include "status_boxes.h"
#include "system_date.h"
#include "text.h"
#include "text_filter.h"
#include "utility_state.h"

namespace {


// The line being typed (edit_buffer) into the current line of the record:
// the entry filter, at most 40 characters, the rest of the line NUL.
void store_current_line() {
    const int line = calendar_day_state.calendar_line;
    if (line < 1 || line > CALENDAR_LINES) return;
    store_typed_line(utility_state.calendar_record.lines[line - 1], CALENDAR_LINE_CHARS, CALENDAR_LINE_SIZE);
}

void redraw_line(int line) {
    hide_pointer();
    draw_calendar_lines(0, calendar_line_y(1), LINES_ONE_BASE + line);
    show_pointer();
}

// True when some line from the first up to the one after the current line
// holds a printable character.
bool calendar_lines_hold_text(int current) {
    const int last = current + 1 > CALENDAR_LINES ? CALENDAR_LINES : current + 1;
    return texts_hold_print(utility_state.calendar_record.lines[0], CALENDAR_LINE_SIZE, last, CALENDAR_LINE_CHARS);
}

// The F7 / F8 day step: the new date and the mode the screen is entered
// with again.
void step_day(int step) {
    ModuleState& s = module_state;
    s.day_of_year += step;
    set_date_from_day_of_year();
    compute_day_of_year();
    compute_day_number();
    if (s.mode_word == MODE_EDIT && s.sub_mode != SUB_MODE_TODAY) {
        s.mode_word = MODE_DAY_STEP_FROM_EDIT;
        s.sub_mode = SUB_MODE_EDIT;
    } else {
        s.mode_word = MODE_DAY_STEP_FROM_VIEW;
        s.sub_mode = current_date_is_today() ? SUB_MODE_TODAY : SUB_MODE_SET_DATE;
    }
}

void set_help_number() {
    ModuleState& s = module_state;
    const char* number = s.mode_word == MODE_EDIT                ? HELP_CALENDAR_EDIT
                         : s.sub_mode == SUB_MODE_TODAY          ? HELP_CALENDAR_TODAY
                         : s.sub_mode == SUB_MODE_EDIT           ? HELP_CALENDAR_NEW_OTHER
                                                                 : HELP_CALENDAR_SET_DATE;
    std::memcpy(s.help_screen_number, number, 4);
}

}  // namespace

void calendar_day_editor() {
    ModuleState& s = module_state;
    CalendarDayState& c = calendar_day_state;
    if (s.mode_word == MODE_PRINT) {
        calendar_report();
        forget_marked_dates(0);
        return;
    }
    set_help_number();
    c.calendar_line = 1;

    for (;;) {
        if (c.calendar_popup_entry == 1) s.mode_word = MODE_NEW;
        if (c.calendar_popup_entry == 2) s.mode_word = MODE_EDIT;
        const int line = c.calendar_line;
        std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
        std::memcpy(s.edit_buffer, utility_state.calendar_record.lines[line - 1], CALENDAR_LINE_CHARS);
        if (s.edit_buffer[0] != '\0') s.mode_word = MODE_EDIT;
        s.previous_field_flag = 0;
        // Each field starts with a clean exit status: a status that a key left
        // before (a print, an export, a question answered No) is not this field's.
        if (s.field_exit_status != FIELD_STATUS_KEEP_POINTER) s.field_exit_status = FIELD_STATUS_TYPED;
        const int x_left = calendar_line_x(line);
        if (edit_field(CALENDAR_LINE_CHARS, x_left, calendar_line_y(line), x_left + 228) == FIELD_PRINTER_ICON)
            s.mode_word = MODE_PRINT;

        if (s.previous_field_flag == PREVIOUS_DATE_TITLE) {
            store_current_line();
            run_date_popup();
            resume_field_after_interruption();
            s.previous_field_flag = 0;
            continue;
        }
        const bool key_ended = s.field_exit_status == FIELD_STATUS_KEY;
        if (key_ended && s.last_key == SCAN_F9) {
            if (s.transfer_state == TRANSFER_CALENDAR_MARKING) {
                store_current_line();
                if (copy_marked_calendar_events() == 1) {
                    s.mode_word = MODE_TRANSFER;
                    return;
                }
            } else if (s.transfer_state == TRANSFER_CALENDAR_PLACING) {
                place_calendar_events();
                for (int placed = 1; placed <= CALENDAR_LINES; placed++) redraw_line(placed);
            } else {
                s.transfer_state = 0;
                s.marked_count = 0;
                s.last_key = 0;
                resume_field_after_interruption();
            }
            continue;
        }
        if (key_ended && (s.last_key == SCAN_F7 || s.last_key == SCAN_F8)) {
            const int step = s.last_key == SCAN_F7 ? -1 : 1;
            store_current_line();
            const StoreOutcome outcome = save_before_step(calendar_store(), line > 1 && calendar_lines_hold_text(line));
            if (outcome == STORE_GO_ON_EDITING) continue;  // not stored: editing goes on
            if (outcome == STORE_EDITOR_RETURNS) return;   // a failure ended the day
            step_day(step);
            return;
        }
        if (s.field_exit_status == FIELD_STATUS_PICKED) {
            store_current_line();
            redraw_line(line);
            if (s.chosen_row >= 1 && s.chosen_row <= CALENDAR_LINES) c.calendar_line = s.chosen_row;
            s.field_exit_status = FIELD_STATUS_KEEP_POINTER;
            continue;
        }
        if (s.field_exit_status == FIELD_STATUS_AT_START) {
            s.field_exit_status = FIELD_STATUS_TYPED;
            store_current_line();
            redraw_line(line);
            if (c.calendar_line < CALENDAR_LINES) c.calendar_line++;
            continue;
        }
        if (s.previous_field_flag == PREVIOUS_FIELD) {
            s.previous_field_flag = 0;
            s.field_exit_status = FIELD_STATUS_TYPED;
            store_current_line();
            redraw_line(line);
            if (c.calendar_line > 1) c.calendar_line--;
            continue;
        }
        if (key_ended) {
            if (s.last_key == KEY_ESC) {
                s.marked_count = 0;
                s.transfer_state = 0;
                s.mode_word = MODE_LEAVE;
                return;
            }
            if (s.last_key == SCAN_F1) {
                s.mode_word = MODE_DELETE;
            } else if (s.last_key == SCAN_F2) {
                store_current_line();
            } else if (s.last_key == SCAN_F4 && (s.mode_word == MODE_EDIT || s.field_code == FIELD_CALENDAR_STORED)) {
                // F4 exports wherever the key row offers it: a stored day
                // opened for editing, even on an empty line of today's day
                // (whose entry makes each field start as new). The line
                // being typed goes into the day first, as F2 stores it.
                store_current_line();
                s.mode_word = MODE_EXPORT;
                show_busy_box(BUSY_EXPORTING);
            } else {
                s.mode_word = MODE_LEAVE;
                return;
            }
            const StoreOutcome outcome = run_store_key(calendar_store());
            if (outcome == STORE_STORED) s.mode_word = MODE_LEAVE;
            if (outcome != STORE_GO_ON_EDITING) return;
            continue;
        }
        // Enter, Tab, Down or a full field.
        store_current_line();
        if (utility_state.calendar_record.lines[line - 1][0] != '\0') redraw_line(line);
        if (c.calendar_line < CALENDAR_LINES) c.calendar_line++;
    }
}
