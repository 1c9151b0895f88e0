// The activity tickler day: loading the day of the current date from
// TICKLER.TDB, drawing it, and the editing loop with its stores, deletes,
// day steps, re-dating, print, export and event transfer. The save
// sequence is the calendar's (day_store.h).
#include "tickler_day.h"

#include <cstdio>
#include <cstring>

#include "calendar_day.h"
#include "colours.h"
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
#include "graphics.h"
#include "hand_back.h"
#include "icons.h"
#include "key_caps.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "printer.h"
#include "progress.h"
#include "question_dialogs.h"
#include "record_dates.h"
#include "status_boxes.h"
#include "system_date.h"
#include "tapbox_row.h"
#include "text.h"
#include "text_filter.h"
#include "utility_state.h"

// Runs one day of activities as a loop of two steps. load_tickler_day settles the date and key,
// reads the stored record and draws the screen. edit_one_field then edits one activity per call
// and answers whether to go on, load again or return. Both work on the one record buffer in
// utility_state, and mode_word in module_state carries the choice between new, edit, transfer and
// print from step to step. Typing lives in edit_buffer and reaches the record only through
// store_current_activity, so a path that skips that call drops the typing.
TicklerDayState tickler_day_state;

void reset_tickler_day_state() { tickler_day_state = TicklerDayState{}; }

namespace {

constexpr int BOX_X0 = 154, BOX_X1 = 560;
constexpr int TEXT_X = 156;
// The room from TEXT_X to one pixel inside the box's right edge: 559 - 156 = 403. edit_field gets
// the same right limit, BOX_X1 - 1, so a change of the box or text position must change this too.
constexpr int LINE_TEXT_WIDTH = 403;
constexpr int FIRST_LINE_Y = 108;
constexpr int LINE_STEP = 22;
constexpr int LABEL_X = 65;
constexpr int CAPTION_SET_DAY = 54;

constexpr int LAST_KEY_DONE = 99;


// Hands out a reference into utility_state, so an assignment such as r = stored overwrites the
// shared buffer itself, key and date included.
TicklerDayRecord& record() { return utility_state.tickler_record; }

// Empties the eight texts only; the key and date written just before in load_tickler_day must
// survive it.
void clear_activities() { std::memset(record().activities, 0, sizeof record().activities); }

// The typed text (edit_buffer) into the current activity through the entry
// filter: size 59 for a typed activity (the filter keeps the 60th
// character, as the calendar's keeps its 40th), size 60 at the end of the
// event marking; the rest of the activity NUL.
void store_current_activity() {
    // tickler_line counts from 1 and the array from 0; a line outside 1..8 stores nothing.
    const int line = tickler_day_state.tickler_line;
    if (line < 1 || line > TICKLER_ACTIVITIES) return;
    store_typed_line(record().activities[line - 1], TICKLER_ACTIVITY_CHARS, TICKLER_ACTIVITY_SIZE);
}

// Draws from the record, not from edit_buffer, so typed text has to be stored before this is
// called.
void redraw_activity(int line) {
    hide_pointer();
    draw_tickler_lines(0, FIRST_LINE_Y, LINES_ONE_BASE + line);
    show_pointer();
}

void draw_heading() {
    ModuleState& s = module_state;
    // The mode is tested before sub_mode, so today's day opened for editing is headed as an edit.
    const char* first = s.mode_word == MODE_EDIT                ? " Edit "
                        : s.mode_word == MODE_TRANSFER          ? " Transfer "
                        : s.sub_mode == TICKLER_SUB_SET_DATE    ? " Set "
                                                                : " Today's ";
    char heading[64];
    std::snprintf(heading, sizeof heading, "%sActivity Tickler ", first);
    day_use_font(FONT_HLV16, 32, TITLE_COLOUR);
    draw_button_frame(320, 50, text_width(heading));
    day_use_font(FONT_HLV16, 32, TITLE_COLOUR);
    draw_text_centred(320, 50, heading, TITLE_COLOUR);
}

void set_help_number() {
    ModuleState& s = module_state;
    // By the time draw_tickler_frame calls this, a transfer has already become MODE_EDIT. The copy
    // of 4 bytes takes the three digits and their NUL.
    const char* number = (s.mode_word == MODE_EDIT || s.mode_word == MODE_TRANSFER) ? HELP_TICKLER_EDIT
                         : s.sub_mode == TICKLER_SUB_SET_DATE                      ? HELP_TICKLER_SET_DATE
                                                                                   : HELP_TICKLER_TODAY;
    std::memcpy(s.help_screen_number, number, 4);
}

// Loads the day of the current date and draws it. False when the editor
// must return (a status box was shown, or the day was printed).
bool load_tickler_day() {
    ModuleState& s = module_state;
    TicklerDayState& t = tickler_day_state;
    TicklerDayRecord& r = record();

    // 1. The field code and the work area.
    if (s.mode_word == MODE_DAY_STEP_FROM_EDIT || s.mode_word == MODE_DAY_STEP_FROM_VIEW) s.mode_word = MODE_NEW;
    s.field_code = s.mode_word == MODE_EDIT ? FIELD_TICKLER_STORED : FIELD_TICKLER_NEW;
    set_up_screen_mouse(620, 300);
    hide_pointer();
    fill_work_area(s.mode_word == MODE_PRINT ? WORK_WHITE : WORK_GREY, 1);

    // 2. The record's date and key.
    // A day reloaded in place keeps its date; a day picked in the dates
    // list takes the entry's.
    if (s.mode_word == MODE_NEW || s.mode_word == MODE_TRANSFER || s.answer_word == ANSWER_KEEP_LOADED_DATE ||
        s.answer_word == ANSWER_EDIT_EXISTING) {
        // Here the current date is the source and the buffer's date field follows it; in the other
        // branch the picked list entry is the source and the current date follows.
        set_tickler_record_date();
    } else {
        take_tickler_date(0);
    }
    compute_day_of_year();
    // The key is made from the current date, so this has to come after the date has been settled
    // above.
    tickler_date_title(TITLE_KEY_ONLY);
    // Without this the previous day's texts would stay in the buffer whenever no stored day
    // replaces them.
    clear_activities();
    std::memcpy(utility_state.loaded_date, r.date, DATE_FIELD_SIZE);
    s.popup_date_changed[TICKLER_WORD] = 0;
    // Filled again only when a stored day is taken into the buffer, which is what the test before
    // mark_occupied_tickler_lines relies on.
    t.edit_chosen_date[0] = '\0';

    // 3..5. Read the stored day.
    // A missing file is an empty day.
    Database* db = nullptr;
    // The stored day is read into a copy of its own, so the buffer stays an empty day until the
    // question is answered.
    TicklerDayRecord stored{};
    bool stored_here = false;
    const StoredDay opened = open_stored_day(tickler_store(), &db, reinterpret_cast<char*>(&stored), &stored_here);
    if (opened == STORED_DAY_FAILED) return false;
    if (opened == STORED_DAY_OPEN) {
        if (stored_here && (s.mode_word == MODE_NEW || s.mode_word == MODE_TRANSFER)) {
            // Remembered because the question reports its answer through mode_word; both answers
            // need to know whether a transfer was under way.
            const int mode = s.mode_word;
            fill_work_area(WORK_GREY, 1);
            ask_edit_existing(EDIT_OBJECT_EVENTS);
            if (s.mode_word == MODE_EDIT) {
                r = stored;
                std::memcpy(t.edit_chosen_date, r.date, DATE_FIELD_SIZE);
                s.field_code = FIELD_TICKLER_STORED;
                // Puts the transfer back after an edit answer, so the heading still says so;
                // draw_tickler_frame turns it into an edit afterwards.
                if (mode == MODE_TRANSFER) s.mode_word = MODE_TRANSFER;
            } else {
                // The stored day is turned down: the mode from before the question returns and the
                // activities start empty, under the same date and key.
                s.mode_word = mode == MODE_TRANSFER ? MODE_TRANSFER : MODE_NEW;
                clear_activities();
                s.answer_word = 0;
            }
        } else if (stored_here && s.mode_word != MODE_NEW && s.mode_word != MODE_TRANSFER) {
            // Opened for editing, printing or a reload, the stored day is taken without a
            // question. If none is stored, the cleared activities remain.
            r = stored;
            std::memcpy(t.edit_chosen_date, r.date, DATE_FIELD_SIZE);
        }
        if (t.edit_chosen_date[0] != '\0' && s.transfer_state == TRANSFER_TICKLER_PLACING)
            mark_occupied_tickler_lines();
        if (!close_stored_day(tickler_store(), db)) return false;
    }

    // The print of a day picked in the dates list.
    if (s.mode_word == MODE_PRINT) {
        // Pairs with the hide_pointer at the start of the load, as this path leaves before the
        // drawing. Returning false ends the editor after the report.
        show_pointer();
        tickler_report();
        forget_marked_dates(1);
        return false;
    }

    // 6. The screen.
    fill_work_area(WORK_GREY, 1);
    // The title is drawn from the record's date field, so it shows the stored record's date when
    // one was taken.
    t.date_title_width = tickler_date_title(TITLE_DRAW);
    draw_tickler_frame(0, FIRST_LINE_Y);
    draw_tickler_icons();
    if (s.key_icon_switch != KEY_ICONS_OFF) draw_key_icon_captions(CAPTION_SET_DAY);
    // The frame has just turned MODE_TRANSFER into MODE_EDIT, so a transfer's target day has its
    // lines drawn here too.
    if (s.mode_word != MODE_NEW) draw_tickler_lines(0, FIRST_LINE_Y, LINES_ALL);
    t.tickler_line = 1;
    show_pointer();
    return true;
}

// The F7 / F8 day step: the new date; the day is loaded again as new.
void step_day(int step) {
    ModuleState& s = module_state;
    // The sum can leave the year: F7 on 1 January gives 0. The date is therefore rebuilt from it
    // first, and day_of_year and day_number are then computed again from that date.
    s.day_of_year += step;
    set_date_from_day_of_year();
    compute_day_of_year();
    compute_day_number();
    s.mode_word = MODE_NEW;
    s.sub_mode = current_date_is_today() ? TICKLER_SUB_TODAY : TICKLER_SUB_SET_DATE;
    s.answer_word = 0;
    // A pop-up entry left at 1 or 2 would make edit_one_field set the mode again on each pass, for
    // a day the menu did not open.
    tickler_day_state.tickler_popup_entry = 0;
}

bool activities_hold_text(int current) {
    // Looks one activity past the current one, held at the last: on activity 3 it checks 1..4, on
    // activity 8 it checks 1..8.
    const int last = current + 1 > TICKLER_ACTIVITIES ? TICKLER_ACTIVITIES : current + 1;
    return texts_hold_print(record().activities[0], TICKLER_ACTIVITY_SIZE, last, TICKLER_ACTIVITY_CHARS);
}

// What the editing loop does next.
enum LoopOutcome { EDIT_ON, RELOAD, RETURN };

LoopOutcome edit_one_field() {
    ModuleState& s = module_state;
    TicklerDayState& t = tickler_day_state;
    // The pop-up's entry sets the mode afresh for each field, but text in the activity wins below:
    // entry 1 on a filled activity still gives MODE_EDIT.
    if (t.tickler_popup_entry == 1) s.mode_word = MODE_NEW;
    if (t.tickler_popup_entry == 2) s.mode_word = MODE_EDIT;
    const int line = t.tickler_line;
    // Zeroing the whole buffer first leaves a NUL after the copied characters, even when all 60
    // are used.
    std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
    std::memcpy(s.edit_buffer, record().activities[line - 1], TICKLER_ACTIVITY_CHARS);
    if (s.edit_buffer[0] != '\0') s.mode_word = MODE_EDIT;
    s.previous_field_flag = 0;
    // Each field starts with a clean exit status: a status that a key left
    // before (a print, an export, a question answered No) is not this field's.
    if (s.field_exit_status != FIELD_STATUS_KEEP_POINTER) s.field_exit_status = FIELD_STATUS_TYPED;
    if (edit_field(TICKLER_ACTIVITY_CHARS, TEXT_X, tickler_line_y(line), BOX_X1 - 1) == FIELD_PRINTER_ICON)
        s.mode_word = MODE_PRINT;

    if (s.previous_field_flag == PREVIOUS_DATE_TITLE) {
        // Stored first, because the next pass fills edit_buffer from the record again and would
        // lose the typing. tickler_line is unchanged, so editing resumes on the same activity.
        store_current_activity();
        run_date_popup();
        resume_field_after_interruption();
        s.previous_field_flag = 0;
        hide_pointer();
        t.date_title_width = tickler_date_title(TITLE_DRAW);
        show_pointer();
        return EDIT_ON;
    }
    const bool key_ended = s.field_exit_status == FIELD_STATUS_KEY;
    if (key_ended && s.last_key == SCAN_F9) {
        // F9 depends on the stage of the transfer. While marking, a successful copy leaves with
        // MODE_TRANSFER, on which run_tickler_choice asks for the target date. While placing, the
        // events go into this day and the lines are redrawn. At any other stage the transfer words
        // are cleared and editing goes on.
        if (s.transfer_state == TRANSFER_TICKLER_MARKING) {
            store_current_activity();
            if (copy_marked_tickler_events() == 1) {
                s.mode_word = MODE_TRANSFER;
                return RETURN;
            }
        } else if (s.transfer_state == TRANSFER_TICKLER_PLACING) {
            place_tickler_events();
            if (s.mode_word != MODE_PRINT) {
                hide_pointer();
                draw_tickler_lines(0, FIRST_LINE_Y, LINES_TRANSFER_VIEW);
                show_pointer();
            }
        } else {
            s.transfer_state = 0;
            s.marked_count = 0;
            s.last_key = 0;
            resume_field_after_interruption();
        }
        return EDIT_ON;
    }
    if (key_ended && (s.last_key == SCAN_F7 || s.last_key == SCAN_F8)) {
        const int step = s.last_key == SCAN_F7 ? -1 : 1;
        // The typing has to be in the record before the save. The date moves only after
        // save_before_step, since the record still belongs to the old day until then.
        store_current_activity();
        const StoreOutcome outcome = save_before_step(tickler_store(), line > 1 && activities_hold_text(line));
        if (outcome == STORE_GO_ON_EDITING) return EDIT_ON;
        if (outcome == STORE_EDITOR_RETURNS) return RETURN;
        step_day(step);
        return RELOAD;
    }
    if (s.field_exit_status == FIELD_STATUS_PICKED) {
        store_current_activity();
        redraw_activity(line);
        // A row outside 1..8 leaves the current activity as it is. The status set next is the one
        // value the following pass does not reset, so it reaches edit_field.
        if (s.chosen_row >= 1 && s.chosen_row <= TICKLER_ACTIVITIES) t.tickler_line = s.chosen_row;
        s.field_exit_status = FIELD_STATUS_KEEP_POINTER;
        return EDIT_ON;
    }
    if (s.field_exit_status == FIELD_STATUS_AT_START) {
        s.field_exit_status = FIELD_STATUS_TYPED;
        store_current_activity();
        redraw_activity(line);
        // Moves one activity down and stops at 8; unlike the plain exit at the end, it redraws the
        // box even when the activity is empty.
        if (t.tickler_line < TICKLER_ACTIVITIES) t.tickler_line++;
        return EDIT_ON;
    }
    if (s.previous_field_flag == PREVIOUS_FIELD) {
        s.previous_field_flag = 0;
        s.field_exit_status = FIELD_STATUS_TYPED;
        store_current_activity();
        redraw_activity(line);
        // Moves one activity up and stays on 1 when already there.
        if (t.tickler_line > 1) t.tickler_line--;
        return EDIT_ON;
    }
    if (key_ended) {
        // Esc leaves without storing the typed text and drops any transfer marks. F7, F8 and F9
        // never get this far, as they were handled above.
        if (s.last_key == KEY_ESC) {
            s.marked_count = 0;
            s.transfer_state = 0;
            s.mode_word = MODE_LEAVE;
            return RETURN;
        }
        if (s.last_key == SCAN_F1) {
            // A delete does not take the typing into the record first, unlike F2, F3 and F4.
            s.mode_word = MODE_DELETE;
        } else if (s.last_key == SCAN_F2 || s.last_key == SCAN_F3) {
            store_current_activity();
        } else if (s.last_key == SCAN_F4 && (s.mode_word == MODE_EDIT || s.field_code == FIELD_TICKLER_STORED)) {
            // F4 exports wherever the key row offers it (a stored day opened
            // for editing), even on an empty activity of today's day.
            store_current_activity();
            s.mode_word = MODE_EXPORT;
            show_busy_box(BUSY_EXPORTING);
        } else {
            // Any other key: the day again as stored; the typing is lost.
            t.tickler_line = 1;
            // Makes the reload keep the current date; otherwise an edit mode would send it to the
            // entry picked last in the dates list.
            s.answer_word = ANSWER_KEEP_LOADED_DATE;
            return RELOAD;
        }
        const StoreOutcome outcome = run_store_key(tickler_store());
        if (outcome == STORE_STORED) s.last_key = LAST_KEY_DONE;
        // Only STORE_GO_ON_EDITING keeps the loop running; a finished store and a status box both
        // end the editor, told apart by last_key.
        return outcome == STORE_GO_ON_EDITING ? EDIT_ON : RETURN;
    }
    // Enter, Tab, Down or a full field.
    store_current_activity();
    // An activity left empty is not redrawn here.
    if (record().activities[line - 1][0] != '\0') redraw_activity(line);
    if (t.tickler_line < TICKLER_ACTIVITIES) t.tickler_line++;
    return EDIT_ON;
}

}  // namespace

// Activity 1 sits at y 108, activity 3 at 108 + 22 * 2 = 152 and activity 8 at 262.
int tickler_line_y(int line) { return FIRST_LINE_Y + LINE_STEP * (line - 1); }

void tickler_title_text(const char* date, char* out, int size) {
    ModuleState& s = module_state;
    // The helpers below work on the current date and on edit_buffer, so both are kept here and put
    // back at the end. Without that, drawing a title would change the day being edited and lose
    // its typing.
    const CurrentDate kept = s;
    char saved_buffer[EDIT_BUFFER_SIZE];
    std::memcpy(saved_buffer, s.edit_buffer, sizeof saved_buffer);
    parse_date_field(date, &s.current_month, &s.current_day, &s.year_index);
    hold_current_date_in_range();
    compute_day_of_year();
    day_name_text(weekday_of_current_date());
    // The year digits start at offset 6 of MM-DD-YY: "03-16-01" gives "200" and "1", "03-16-98"
    // gives "199" and "8". Only the decade digit 9 selects the 1990s, which fits the range
    // 1994..2009.
    const char* year_digits = date + 6;
    std::snprintf(out, size, "%.16s%.12s%d, %s%c", s.edit_buffer, month_name(s.current_month), s.current_day % 100,
                  year_digits[0] == '9' ? "199" : "200", year_digits[1]);
    std::memcpy(s.edit_buffer, saved_buffer, sizeof saved_buffer);
    current_date_words() = kept;
}

int tickler_date_title(int type) {
    ModuleState& s = module_state;
    // The key comes from the current date while the titles below come from the record's date
    // field, so the two must agree when this is called.
    if (type == TITLE_KEY_ONLY) {
        compute_day_number();
        day_number_key(s.day_number, record().key);
        return 0;
    }
    char title[64];
    tickler_title_text(record().date, title, sizeof title);
    if (type == TITLE_TEXT_ONLY) {
        // tickler_title_text puts edit_buffer back as it was, so the text can only be copied there
        // after it returns.
        std::snprintf(s.edit_buffer, sizeof s.edit_buffer, "%.63s", title);
        return 0;
    }
    day_use_font(FONT_HLV13, 32, LINE_COLOUR);
    const int width = text_width(title);
    // Centres the text on x 320: a width of 120 starts at 260, its box runs from 255 to 385, and
    // 122 is returned.
    const int x0 = 320 - width / 2;
    gfx_fill_rect(x0 - 5, 83, x0 + width + 5, 97, WORK_WHITE);
    gfx_rect(x0 - 5, 83, x0 + width + 5, 97, LINE_COLOUR);
    text_draw(x0, 84, title);
    return width + 2;
}

void draw_tickler_frame(int x_offset, int y_top) {
    ModuleState& s = module_state;
    const int shift = y_top - FIRST_LINE_Y;
    s.field_code = s.mode_word == MODE_EDIT ? FIELD_TICKLER_STORED : FIELD_TICKLER_NEW;
    // The heading must be drawn before the next step changes MODE_TRANSFER to MODE_EDIT, or it
    // would never say Transfer; the help number is chosen after it.
    draw_heading();
    if (s.mode_word == MODE_TRANSFER) s.mode_word = MODE_EDIT;
    set_help_number();
    char label[16];
    for (int line = 1; line <= TICKLER_ACTIVITIES; line++) {
        const int y = tickler_line_y(line) + shift;
        gfx_fill_rect(BOX_X0 + x_offset, y - 1, BOX_X1 + x_offset, y + 13, WORK_WHITE);
        gfx_rect(BOX_X0 + x_offset, y - 1, BOX_X1 + x_offset, y + 13, LINE_COLOUR);
        std::snprintf(label, sizeof label, "Activity %d:", line);
        day_use_font(FONT_HLV13, 32, LINE_COLOUR);
        text_draw(LABEL_X + x_offset, y, label);
        // The second drawing, one pixel to the right, makes the label look bold.
        text_draw(LABEL_X + 1 + x_offset, y, label);
    }
}

void draw_tickler_lines(int x_offset, int y_top, int which) {
    const int shift = y_top - FIRST_LINE_Y;
    int first = 1, last = TICKLER_ACTIVITIES;
    // A value above the base names one activity, base + 3 being activity 3; lower values keep the
    // full range. A line outside 1..8 then draws nothing.
    if (which > LINES_ONE_BASE) first = last = which - LINES_ONE_BASE;
    if (first < 1 || last > TICKLER_ACTIVITIES) return;
    char shown[TICKLER_ACTIVITY_SIZE];
    for (int line = first; line <= last; line++) {
        const int y = tickler_line_y(line) + shift;
        // The boxes are cleared for every choice but LINES_ALL, which relies on draw_tickler_frame
        // having just drawn them empty. A cleared box also removes the old text of an activity
        // that is now empty.
        if (which != LINES_ALL) {
            gfx_fill_rect(BOX_X0 + x_offset, y - 1, BOX_X1 + x_offset, y + 13, WORK_WHITE);
            gfx_rect(BOX_X0 + x_offset, y - 1, BOX_X1 + x_offset, y + 13, LINE_COLOUR);
        }
        const char* text = record().activities[line - 1];
        if (text[0] == '\0') continue;
        day_use_font(FONT_HLV13, 32, LINE_COLOUR);
        char bounded[TICKLER_ACTIVITY_SIZE];
        // Copies at most 60 characters and ends them itself, so the cut to 403 pixels works on a
        // terminated text whatever the record's last byte holds.
        std::memcpy(bounded, text, TICKLER_ACTIVITY_CHARS);
        bounded[TICKLER_ACTIVITY_CHARS] = '\0';
        day_cut_to_width(bounded, LINE_TEXT_WIDTH, shown, sizeof shown);
        text_draw(TEXT_X + x_offset, y, shown);
    }
}

void draw_tickler_icons() { draw_day_icon_row(false); }

void tickler_day_editor() {
    for (;;) {
        // Each reload passes through here and starts again on activity 1; false means there is no
        // day to edit, so the editor ends.
        if (!load_tickler_day()) return;
        LoopOutcome outcome = EDIT_ON;
        while (outcome == EDIT_ON) outcome = edit_one_field();
        if (outcome == RETURN) return;
    }
}
