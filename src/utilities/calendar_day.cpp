// The calendar day's screen: loading the day of the current date from
// CALENDAR.TDB and drawing the heading, the date title, the sixteen line
// boxes with their hours, the icons and the Tapbox row.
#include "calendar_day.h"

#include <cstdio>
#include <cstring>

#include "colours.h"
#include "event_import.h"
#include "event_transfer.h"
#include "utility_buttons.h"
#include "date_helpers.h"
#include "date_texts.h"
#include "day_number.h"
#include "day_records.h"
#include "day_store.h"
#include "dialog_frames.h"
#include "field_editor.h"
#include "graphics.h"
#include "hand_back.h"
#include "icons.h"
#include "key_caps.h"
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
#include "utility_state.h"

// Loads the calendar day of the current date into the shared record in utility_state and paints
// it. calendar_day_screen leads: it settles mode, sub-mode and date, rebuilds the record's key,
// reads the stored day, and then calls the drawing functions from back to front. These pass data
// through module_state, whose edit_buffer serves as a scratch text, and take their positions from
// calendar_line_y. The mode word is both input and result, so the order of the steps in
// calendar_day_screen matters.
CalendarDayState calendar_day_state;

void reset_calendar_day_state() { calendar_day_state = CalendarDayState{}; }

namespace {

// Text begins 2 pixels inside its box, so in the left column it may run from 81 to 309, just short
// of the border at 310; the right column runs from 371 to 599 before 600.
constexpr int LINE_TEXT_WIDTH = 228;
constexpr int LEFT_BOX_X0 = 79, LEFT_BOX_X1 = 310;
constexpr int RIGHT_BOX_X0 = 369, RIGHT_BOX_X1 = 600;
constexpr int FIRST_LINE_Y = 115;
// Each column holds eight lines, at y 115, 137 and so on to 269. A box reaches from y - 1 to y +
// 13, so the step must stay above 14 to keep the boxes apart.
constexpr int LINE_STEP = 22;
constexpr int CAPTION_SET_DAY = 54;

// The words of utility_key_caps that choose a key cap instead of a picture.
constexpr int KEY_CAP_TICKLER = 0;
constexpr int KEY_CAP_CALENDAR = 1;
constexpr int KEY_CAP_DIALER = 2;
constexpr int KEY_CAP_TRANSFER = 3;
constexpr int CAP_F12 = 25, CAP_F5 = 15, CAP_F6 = 30, CAP_SWITCH_OFF = 5, CAP_SWITCH_ON = 10;
constexpr int TRANSFER_ICON = 400;

// Empties the line texts only; the record's date and key stay.
void clear_lines() { std::memset(utility_state.calendar_record.lines, 0, sizeof utility_state.calendar_record.lines); }

}  // namespace

// Sets all the text attributes together, so a caller does not depend on what was drawn before.
// Call it before text_width too, because the width is measured in the font then in force.
void day_use_font(int font, int face, int colour) {
    text_set_font(&module_state.fonts[font]);
    text_set_face(face);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

// The longest start of text that fits in width pixels, into out.
void day_cut_to_width(const char* text, int width, char* out, int size) {
    int n = 0;
    out[0] = '\0';
    // The text grows by one character and is measured whole each time; the character that passes
    // the width is taken back. With a size of 10 at most 9 characters and the NUL are written. The
    // size must be at least 1, as the NUL is stored first.
    while (text[n] != '\0' && n < size - 1) {
        out[n] = text[n];
        out[n + 1] = '\0';
        if (text_width(out) > width) {
            out[n] = '\0';
            break;
        }
        n++;
    }
}

int calendar_line_x(int line) { return line <= 8 ? LEFT_BOX_X0 + 2 : RIGHT_BOX_X0 + 2; }

int calendar_line_y(int line) {
    return FIRST_LINE_Y + LINE_STEP * (line <= 8 ? line - 1 : line - 9);
}

// The key is rebuilt before the type is looked at, so each type refreshes it for the current date.
// The text type leaves the title in edit_buffer; the drawing type empties that buffer and returns
// the width plus 2, where the others return 0.
int calendar_date_title(int type) {
    ModuleState& s = module_state;
    compute_day_of_year();
    compute_day_number();
    day_number_key(s.day_number, utility_state.calendar_record.key);
    if (type == TITLE_KEY_ONLY) return 0;

    // The weekday arrives in edit_buffer, which the title is then built from, so nothing may write
    // to the buffer between the two calls.
    day_name_text(weekday_of_current_date());
    // Weekday and " - " (at most 12), month name (10), day (2), ", " and year.
    char title[64];
    std::snprintf(title, sizeof title, "%.16s%.12s%d, %.4s", s.edit_buffer, month_name(s.current_month),
                  s.current_day % 100, year_text(s.year_index));
    if (type == TITLE_TEXT_ONLY) {
        std::snprintf(s.edit_buffer, sizeof s.edit_buffer, "%.63s", title);
        return 0;
    }
    s.edit_buffer[0] = '\0';
    day_use_font(FONT_HLV13, 32, LINE_COLOUR);
    const int width = text_width(title);
    // Centres the title on x 320: a width of 200 gives x0 = 220 and a panel from 215 to 425.
    const int x0 = 320 - width / 2;
    gfx_fill_rect(x0 - 5, 83, x0 + width + 5, 97, WORK_WHITE);
    gfx_rect(x0 - 5, 83, x0 + width + 5, 97, LINE_COLOUR);
    text_draw(x0, 84, title);
    return width + 2;
}

// Edit mode is tested first, so today's day opened for editing is headed " Edit ". The wide flag
// has to follow the same choice, as it moves the frame and the text 18 pixels right for " Transfer
// " and " Today's ".
void draw_calendar_heading() {
    ModuleState& s = module_state;
    const char* first = s.mode_word == MODE_EDIT       ? " Edit "
                        : s.mode_word == MODE_TRANSFER ? " Transfer "
                        : s.sub_mode == SUB_MODE_TODAY ? " Today's "
                                                       : " Set ";
    const bool wide = s.mode_word == MODE_TRANSFER || (s.mode_word != MODE_EDIT && s.sub_mode == SUB_MODE_TODAY);
    char heading[64];
    std::snprintf(heading, sizeof heading, "%sCalendar Information ", first);
    day_use_font(FONT_HLV16, 32, TITLE_COLOUR);
    draw_button_frame(wide ? 335 : 317, 50, text_width(heading));
    day_use_font(FONT_HLV16, 32, TITLE_COLOUR);
    draw_text_centred(wide ? 340 : 322, 50, heading, TITLE_COLOUR);
}

void draw_calendar_hours(int y_top) {
    // The distance from the normal screen position; 0 when y_top is FIRST_LINE_Y, so the same
    // layout can be drawn higher or lower.
    const int shift = y_top - FIRST_LINE_Y;
    day_use_font(FONT_HLV16, 32, LINE_COLOUR);
    const int am = text_width("AM"), pm = text_width("PM");
    text_draw(194 - am, 101 + shift, "AM");
    text_draw(195 - am, 101 + shift, "AM");
    text_draw(484 - pm, 101 + shift, "PM");
    text_draw(485 - pm, 101 + shift, "PM");
    day_use_font(FONT_HLV13, 32, LINE_COLOUR);
    char label[8];
    for (int line = 1; line <= CALENDAR_LINES; line++) {
        const int y = calendar_line_y(line) + shift;
        int x = 329;
        if (line <= 8) {
            const int hour = line + 4;
            std::snprintf(label, sizeof label, "%d:00", hour);
            x = hour <= 9 ? 39 : 32;
        } else {
            std::snprintf(label, sizeof label, "%d:00", line - 8);
        }
        // Like "AM" and "PM", each hour is drawn twice, one pixel apart.
        text_draw(x, y, label);
        text_draw(x + 1, y, label);
    }
}

// LINES_ALL writes only the texts and relies on boxes already being on the screen. LINES_ONE_BASE
// + n repaints the box of line n and then its text, so LINES_ONE_BASE + 9 redraws the first line
// of the right column. A number past the last line draws nothing.
void draw_calendar_lines(int x_offset, int y_top, int which) {
    const int shift = y_top - FIRST_LINE_Y;
    int first = 1, last = CALENDAR_LINES;
    if (which > LINES_ONE_BASE) first = last = which - LINES_ONE_BASE;
    if (first < 1 || last > CALENDAR_LINES) return;
    char shown[CALENDAR_LINE_SIZE];
    for (int line = first; line <= last; line++) {
        const int x0 = (line <= 8 ? LEFT_BOX_X0 : RIGHT_BOX_X0) + x_offset;
        const int x1 = (line <= 8 ? LEFT_BOX_X1 : RIGHT_BOX_X1) + x_offset;
        const int y = calendar_line_y(line) + shift;
        if (which != LINES_ALL) {
            gfx_fill_rect(x0, y - 1, x1, y + 13, WORK_WHITE);
            gfx_rect(x0, y - 1, x1, y + 13, LINE_COLOUR);
        }
        const char* text = utility_state.calendar_record.lines[line - 1];
        // The box has been repainted by now, so a line that was just emptied loses its old text on
        // the screen.
        if (text[0] == '\0') continue;
        day_use_font(FONT_HLV13, 32, LINE_COLOUR);
        char bounded[CALENDAR_LINE_SIZE];
        // The copy guarantees a closing NUL even when the stored line fills its whole field.
        std::memcpy(bounded, text, CALENDAR_LINE_SIZE - 1);
        bounded[CALENDAR_LINE_SIZE - 1] = '\0';
        day_cut_to_width(bounded, LINE_TEXT_WIDTH, shown, sizeof shown);
        text_draw(x0 + 2, y, shown);
    }
}

// The sixteen empty line boxes.
static void draw_line_boxes() {
    for (int line = 1; line <= CALENDAR_LINES; line++) {
        const int x0 = line <= 8 ? LEFT_BOX_X0 : RIGHT_BOX_X0;
        const int x1 = line <= 8 ? LEFT_BOX_X1 : RIGHT_BOX_X1;
        const int y = calendar_line_y(line);
        gfx_fill_rect(x0, y - 1, x1, y + 13, WORK_WHITE);
        gfx_rect(x0, y - 1, x1, y + 13, LINE_COLOUR);
    }
}

void draw_calendar_printer_icon() {
    // The icon shows the printer flag: not available while printing goes
    // to the print file.
    ModuleState& s = module_state;
    s.printer_icon_style = s.printer_flag == PRINTER_FLAG_FILE ? PRINTER_ICON_NOT_AVAILABLE : PRINTER_ICON_AVAILABLE;
    draw_printer_icon(s.printer_icon_style, 485, 58);
}

void draw_calendar_icons() { draw_day_icon_row(true); }

// A nonzero word in utility_key_caps swaps that icon's picture for its key cap at the same place.
// The calendar flag affects only the first icon, which leads to the other utility.
void draw_day_icon_row(bool calendar) {
    ModuleState& s = module_state;
    // The other day utility: the tickler beside the calendar, the calendar
    // beside the tickler.
    if (calendar && s.utility_key_caps[KEY_CAP_TICKLER] != 0)
        draw_key_cap_icon(CAP_F12, 105, 45);
    else if (calendar)
        draw_tickler_icon(5, 105, 45);
    else if (s.utility_key_caps[KEY_CAP_CALENDAR] != 0)
        draw_key_cap_icon(KEY_CAP_F11, 105, 45);
    else
        draw_calendar_icon(5, 105, 45);
    if (s.utility_key_caps[KEY_CAP_DIALER] != 0)
        draw_key_cap_icon(CAP_F5, 155, 45);
    else
        draw_dialer_icon(5, 155, 45);
    if (s.utility_key_caps[KEY_CAP_TRANSFER] != 0)
        draw_key_cap_icon(CAP_F6, 15, 45);
    else
        draw_utility_icon(TRANSFER_ICON, 15, 45);
    draw_calendar_printer_icon();
    draw_mouse_help_icon(s.hover_help_switch == 1 ? 10 : 5, 585, 45);
    // With the key icons off, the help icon takes the place at (535, 45) and the cap that switches
    // them on sits at (585, 305).
    if (s.key_icon_switch == KEY_ICONS_OFF) {
        draw_help_icon(5, 535, 45);
        draw_key_cap_icon(CAP_SWITCH_ON, 585, 305);
    } else {
        draw_key_cap_icon(CAP_SWITCH_OFF, 535, 45);
    }
}

// May change mode_word on the way: a day step becomes MODE_NEW, a transfer ends as MODE_EDIT or
// MODE_NEW, and the question about an existing day can turn a new day into an edited one. Callers
// must read the mode again afterwards.
void calendar_day_screen() {
    ModuleState& s = module_state;
    CalendarDayState& c = calendar_day_state;
    CalendarDayRecord& record = utility_state.calendar_record;

    // 1. The field code and the sub-mode from the mode.
    if (s.mode_word == MODE_DAY_STEP_FROM_EDIT || s.mode_word == MODE_DAY_STEP_FROM_VIEW) {
        s.mode_word = MODE_NEW;
    } else {
        if (s.mode_word == MODE_NEW || s.mode_word == MODE_TRANSFER) s.field_code = FIELD_CALENDAR_NEW;
        if (s.mode_word == MODE_EDIT) s.field_code = FIELD_CALENDAR_STORED;
        // The target day of a transfer is the date just chosen, even when
        // the transfer began on today's day.
        if (s.mode_word == MODE_TRANSFER) s.sub_mode = SUB_MODE_SET_DATE;
        // Today's sub-mode survives in the new, edit and print modes; otherwise the sub-mode
        // follows from the mode.
        if (s.sub_mode != SUB_MODE_TODAY) {
            if (s.mode_word == MODE_NEW || s.mode_word == MODE_TRANSFER) s.sub_mode = SUB_MODE_SET_DATE;
            if (s.mode_word == MODE_EDIT) s.sub_mode = SUB_MODE_EDIT;
            if (s.mode_word == MODE_PRINT) s.sub_mode = SUB_MODE_PRINT;
        }
        if (s.back_out_flag == 99) return;
    }
    // Needed for a day step, which skipped the field codes above.
    if (s.mode_word == MODE_NEW) s.field_code = FIELD_CALENDAR_NEW;
    // 2. The mouse and the work area.
    set_up_screen_mouse(620, 300);
    hide_pointer();
    fill_work_area(s.mode_word == MODE_PRINT ? WORK_WHITE : WORK_GREY, 1);

    // 3. The date.
    if (s.sub_mode == SUB_MODE_TODAY) {
        set_date_to_today();
    } else if (s.mode_word != MODE_NEW && s.answer_word != ANSWER_KEEP_LOADED_DATE &&
               s.answer_word != ANSWER_EDIT_EXISTING && s.sub_mode >= SUB_MODE_SET_DATE &&
               s.sub_mode <= SUB_MODE_PRINT && s.mode_word != MODE_TRANSFER) {
        // Reached for a stored day only. New days and transfers keep the date already set, and the
        // two excluded answers mean that the loaded date must stay.
        take_calendar_date(0);
    }
    // 4. The record's date and key.
    if (s.mode_word == MODE_NEW || s.mode_word == MODE_TRANSFER) {
        set_calendar_record_date();
        calendar_date_title(TITLE_TEXT_ONLY);
        s.edit_buffer[0] = '\0';
    } else {
        calendar_date_title(TITLE_KEY_ONLY);
    }
    if (s.mode_word == MODE_TRANSFER) clear_lines();
    std::memcpy(utility_state.loaded_date, record.date, DATE_FIELD_SIZE);
    s.popup_date_changed[CALENDAR_WORD] = 0;
    // A day loaded afresh is no day chosen for editing until it is read.
    c.edit_chosen_date[0] = '\0';

    // 5..9. Read the stored day.
    Database* db = nullptr;
    // The day is read into a local copy, so the shared record stays untouched until it is known
    // whether the stored day is wanted.
    CalendarDayRecord stored{};
    bool stored_here = false;
    const StoredDay opened = open_stored_day(calendar_store(), &db, reinterpret_cast<char*>(&stored), &stored_here);
    if (opened == STORED_DAY_FAILED) return;
    if (opened == STORED_DAY_OPEN) {
        bool read_done = false;
        if (stored_here && (s.mode_word == MODE_NEW || s.mode_word == MODE_TRANSFER)) {
            fill_work_area(WORK_GREY, 1);
            ask_edit_existing(EDIT_OBJECT_SCHEDULE);
            // The answer comes back in mode_word: MODE_EDIT takes over the stored day, and
            // anything else goes on as an empty new day, even if a transfer led here.
            if (s.mode_word == MODE_EDIT) {
                record = stored;
                std::memcpy(c.edit_chosen_date, record.date, DATE_FIELD_SIZE);
                s.field_code = FIELD_CALENDAR_STORED;
                // Must follow the copy into the record, so that the lines marked are those of the
                // stored day.
                if (s.transfer_state == TRANSFER_CALENDAR_PLACING) mark_occupied_calendar_lines();
                read_done = true;
            } else {
                s.mode_word = MODE_NEW;
                clear_lines();
                // Cleared so that this answer does not influence how the next load picks its date.
                s.answer_word = 0;
                read_done = true;
            }
        }
        if (!read_done) {
            // A new day or a transfer gets here only when the date has no stored day, so it starts
            // empty.
            if (s.mode_word == MODE_NEW || s.mode_word == MODE_TRANSFER) {
                clear_lines();
            } else if (stored_here) {
                record = stored;
                std::memcpy(c.edit_chosen_date, record.date, DATE_FIELD_SIZE);
                if (s.transfer_state == TRANSFER_CALENDAR_PLACING) mark_occupied_calendar_lines();
            } else {
                clear_lines();
            }
        }
        if (!close_stored_day(calendar_store(), db)) return;
    } else {
        // No file: an empty day, whatever the mode.
        clear_lines();
    }

    // 10. The screen.
    if (s.mode_word != MODE_PRINT) {
        fill_work_area(WORK_GREY, 1);
        // The heading has to come before MODE_TRANSFER is changed below, or it would read " Edit "
        // instead of " Transfer ".
        draw_calendar_heading();
        c.date_title_width = calendar_date_title(TITLE_DRAW);
        draw_calendar_icons();
        // The boxes go first, because the LINES_ALL call below adds only texts and a later fill
        // would cover them.
        draw_line_boxes();
        draw_calendar_hours(FIRST_LINE_Y);
        if (s.key_icon_switch != KEY_ICONS_OFF) draw_key_icon_captions(CAPTION_SET_DAY);
        // From here on the target of a transfer counts as an edited day, which also lets its
        // stored lines be drawn; a new day has none to draw.
        if (s.mode_word == MODE_TRANSFER) s.mode_word = MODE_EDIT;
        if (s.mode_word != MODE_NEW) draw_calendar_lines(0, FIRST_LINE_Y, LINES_ALL);
    }
    show_pointer();
}
