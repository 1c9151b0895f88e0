// The weekly window: F7 on a month of the Monthly grid opens it over that
// month; four (or five) week amounts are typed and their sum becomes the
// month's amount. The week texts are the record's week fields (11 bytes
// each, field 9 of the forecast record); this unit keeps a copy of the
// month's weeks while the window is open and writes them back only when
// the window is closed normally.
#include "weekly_forecast.h"

#include <cstring>

#include "colours.h"
#include "field_editor.h"
#include "forecast_grid.h"
#include "forecaster.h"
#include "forecaster_calls.h"
#include "graphics.h"
#include "keyboard.h"
#include "module_state.h"
#include "mouse.h"
#include "text.h"
#include "trace.h"

// Lets a user enter a month's amount week by week in a small window drawn over the grid. The
// window works on a shared copy of the week texts and does not fill it itself, so
// load_weekly_amounts must run for the same month first. The pixels beneath are saved before
// anything is drawn; then one field at a time is edited, normalised and redrawn until a key
// commits or cancels. A commit hands the sum back in edit_buffer, while a cancel is told only
// through answer_word. Both ends restore the pixels and the caller's field code.
WeeklyForecastState weekly_forecast_state;

namespace {

constexpr int RIM_COLOUR = 13;
constexpr int BODY_COLOUR = 7;
constexpr int SHADOW_COLOUR = 5;
constexpr int WEEKLY_TITLE_COLOUR = 15;
// One byte less than the stored field, so a NUL always follows the typed text.
constexpr int WEEK_TEXT_LENGTH = WEEK_AMOUNT_SIZE - 1;

bool printable(char c) { return c >= ' ' && c <= '~'; }

// No range check here: callers stay within weeks 0..51, since the last month starts at 47 and has
// five.
char* week_field(int week) { return forecast_field(FORECAST_WEEKS_FIELD) + week * WEEK_AMOUNT_SIZE; }

// Clears the whole field first, so no bytes of a longer old text remain after the new one, and
// cuts at size - 1. The source must not be the target itself, as it would be wiped before it is
// read.
void set_text(char* to, int size, const char* text) {
    std::memset(to, 0, static_cast<size_t>(size));
    for (int i = 0; i + 1 < size && text[i] != '\0'; i++) to[i] = text[i];
}

void use_prompt(int align_x, int colour) {
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(align_x, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

// Line j's top: lines 19 pixels apart, 15 in a five-week window.
int line_y(int j, int five) { return five != 0 ? 15 * j : 19 * j; }
// The tighter step keeps the fifth box inside the frame: its top is y + 18 + 60 = y + 78 and its
// bottom y + 92, while the body ends at y + 96. With 19-pixel steps it would run past the window's
// bottom at y + 100.
int box_top(int y, int j, int five) { return (five != 0 ? y + 18 : y + 20) + line_y(j, five); }
int field_y(int y, int j, int five) { return (five != 0 ? y + 19 : y + 21) + line_y(j, five); }

// Week j's text normalised in the buffer and drawn right-aligned in its box.
void show_week(int j, int five) {
    WeeklyForecastState& w = weekly_forecast_state;
    // An empty week starts with NUL, which is not printable, so it shows and is later stored as
    // 0.00.
    if (!printable(w.weeks[j][0])) set_text(w.weeks[j], WEEK_AMOUNT_SIZE, "0.00");
    char text[WEEK_AMOUNT_SIZE + 1] = {};
    std::memcpy(text, w.weeks[j], WEEK_TEXT_LENGTH);
    char normal[WEEK_AMOUNT_SIZE + 1];
    normalize_amount(text, WEEK_TEXT_LENGTH, normal);
    set_text(w.weeks[j], WEEK_AMOUNT_SIZE, normal);
    const int top = box_top(w.y, j, five);
    hide_pointer();
    gfx_fill_rect(w.x + 58, top + 1, w.x + 160, top + 13, WHITE);
    use_prompt(TEXT_ALIGN_RIGHT, LINE_COLOUR);
    text_draw(w.x + 158, field_y(w.y, j, five), w.weeks[j]);
    show_pointer();
}

void draw_window(int weeks, int five) {
    const WeeklyForecastState& w = weekly_forecast_state;
    const int x = w.x;
    const int y = w.y;
    hide_pointer();
    gfx_fill_rect(x - 20, y, x + 170, y + 100, LINE_COLOUR);
    gfx_fill_rect(x - 19, y + 1, x + 169, y + 99, RIM_COLOUR);
    gfx_fill_rect(x - 17, y + 3, x + 167, y + 97, LINE_COLOUR);
    gfx_fill_rect(x - 16, y + 4, x + 166, y + 96, BODY_COLOUR);
    use_prompt(TEXT_ALIGN_LEFT, SHADOW_COLOUR);
    // The darker title goes down first, one pixel right and below, so that the second one leaves
    // it showing as a shadow.
    text_draw(x + 27, y + 6, "Weekly Forecast");
    text_set_colour(WEEKLY_TITLE_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(x + 26, y + 5, "Weekly Forecast");
    // Measured once on one label, so the colons and dollar signs stand in one column whatever the
    // digit.
    const int label_width = text_width("Week 5");
    for (int j = 0; j < weeks; j++) {
        char label[8] = "Week 1";
        label[5] = static_cast<char>('1' + j);
        const int ly = y + 20 + line_y(j, five);
        text_set_colour(LINE_COLOUR, TEXT_NO_BACKGROUND);
        text_draw(x - 11, ly, label);
        text_draw(x - 11 + label_width, ly, ":  $");
        const int top = box_top(y, j, five);
        gfx_fill_rect(x + 57, top, x + 161, top + 14, WHITE);
    }
    show_pointer();
}

// The area under the window, pixel by pixel (points off the screen are
// neither read nor written).
void save_area() {
    WeeklyForecastState& w = weekly_forecast_state;
    for (int r = 0; r < WEEKLY_AREA_HEIGHT; r++)
        for (int c = 0; c < WEEKLY_AREA_WIDTH; c++) {
            // A negative colour marks a point off the screen; it is kept as 0 because the store is
            // unsigned.
            const int colour = gfx_get_pixel(w.x - 20 + c, w.y + r);
            w.under[r][c] = static_cast<unsigned char>(colour < 0 ? 0 : colour);
        }
    for (int r = 0; r < WEEKLY_BAND_HEIGHT; r++)
        for (int c = 0; c < WEEKLY_BAND_WIDTH; c++) {
            const int colour = gfx_get_pixel(WEEKLY_BAND_X + c, WEEKLY_BAND_Y + r);
            w.under_amount_box[r][c] = static_cast<unsigned char>(colour < 0 ? 0 : colour);
        }
}

// The two areas can overlap, as for month 2, whose window spans 190..380 across. Both were saved
// before the window was drawn, so they hold the same pixels there and the order of restoring does
// not matter.
void restore_area() {
    const WeeklyForecastState& w = weekly_forecast_state;
    for (int r = 0; r < WEEKLY_AREA_HEIGHT; r++)
        for (int c = 0; c < WEEKLY_AREA_WIDTH; c++) gfx_pixel(w.x - 20 + c, w.y + r, w.under[r][c]);
    for (int r = 0; r < WEEKLY_BAND_HEIGHT; r++)
        for (int c = 0; c < WEEKLY_BAND_WIDTH; c++)
            gfx_pixel(WEEKLY_BAND_X + c, WEEKLY_BAND_Y + r, w.under_amount_box[r][c]);
}

void close_window(int field_code) {
    hide_pointer();
    restore_area();
    show_pointer();
    module_state.field_code = field_code;
}

}  // namespace

// Each finished quarter adds one week to the plain four per month: month 5 starts at 20 + 1 = 21,
// and its five weeks end at 25, just before month 6 at 26.
int weekly_first_week(int month) { return 4 * month + month / 3; }

int weekly_week_count(int month) { return month % 3 == 2 ? 5 : 4; }

// The end columns are shifted inwards to keep the area on the screen: month 0 gives x = 21 and an
// area from 1, month 5 gives 500 - 31 = 469 and an area up to 639.
int weekly_window_x(int month) {
    const int c = month % 6;
    const int o = c == 0 ? 21 : c == 5 ? -31 : 10;
    return 100 * c + o;
}

int weekly_window_y(int month) { return 110 + 35 * (month / 6); }

void load_weekly_amounts(int month) {
    WeeklyForecastState& w = weekly_forecast_state;
    // Entries beyond the month's weeks, or all of them for a month out of range, stay empty.
    std::memset(w.weeks, 0, sizeof w.weeks);
    if (month < 0 || month >= FORECAST_MONTHS) return;
    const int first = weekly_first_week(month);
    for (int j = 0; j < weekly_week_count(month); j++) std::memcpy(w.weeks[j], week_field(first + j), WEEK_AMOUNT_SIZE);
    for (auto& week : w.weeks) week[WEEK_AMOUNT_SIZE - 1] = '\0';
}

void commit_weekly_amounts(int month) {
    ModuleState& s = module_state;
    WeeklyForecastState& w = weekly_forecast_state;
    double sum = 0;
    if (month >= 0 && month < FORECAST_MONTHS) {
        const int first = weekly_first_week(month);
        // The count comes from the month, not from the window's flag, so the flag passed to the
        // window has to agree with weekly_week_count.
        for (int j = 0; j < weekly_week_count(month); j++) {
            w.weeks[j][WEEK_AMOUNT_SIZE - 1] = '\0';
            set_text(week_field(first + j), WEEK_AMOUNT_SIZE, w.weeks[j]);
            sum += amount_value(w.weeks[j]);
        }
    }
    std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
    format_amount(sum, s.edit_buffer, MONTH_FIELD_LENGTH + 1);
    std::memset(w.weeks[0], 0, WEEK_AMOUNT_SIZE);
}

void weekly_forecast_window(int month, int five_week_flag) {
    ModuleState& s = module_state;
    WeeklyForecastState& w = weekly_forecast_state;
    // Refused before anything is saved or drawn, so there is nothing to restore.
    if (month < 0 || month >= FORECAST_MONTHS) {
        s.answer_word = ANSWER_WEEKLY_CANCELLED;
        return;
    }
    const int five = five_week_flag != 0 ? 1 : 0;
    const int weeks = five != 0 ? 5 : 4;
    const int caller_field_code = s.field_code;
    w.x = weekly_window_x(month);
    w.y = weekly_window_y(month);
    hide_pointer();
    // Must come before draw_window, and with the pointer hidden, or the window or the pointer
    // would be put back as background.
    save_area();
    show_pointer();
    draw_window(weeks, five);
    for (int j = 0; j < weeks; j++) show_week(j, five);
    trace_event("weekly window %d %d", month + 1, weeks);
    s.field_code = FIELD_WEEKLY_AMOUNT;
    int j = 0;
    for (;;) {
        // The editor's shared words are set afresh on every pass, so the last field's key or exit
        // status cannot decide the next one.
        s.small_field_box = 1;
        s.field_box_mode = 0;
        s.entry_mode = ENTRY_REPLACE;
        s.field_exit_status = 0;
        s.previous_field_flag = 0;
        s.last_key = 0;
        std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
        std::memcpy(s.edit_buffer, w.weeks[j], WEEK_TEXT_LENGTH);
        if (edit_field(WEEK_TEXT_LENGTH, w.x + 60, field_y(w.y, j, five), w.x + 160) == FIELD_PRINTER_ICON)
            s.mode_word = MODE_PRINT;
        s.field_code = FIELD_WEEKLY_AMOUNT;
        // Tested before the typed text is taken over. The record's week fields have not been
        // touched yet, so leaving here needs no undo.
        if (s.last_key == KEY_ESC) {
            s.answer_word = ANSWER_WEEKLY_CANCELLED;
            s.last_key = 0;
            close_window(caller_field_code);
            return;
        }
        const int status = s.field_exit_status;
        s.field_exit_status = 0;
        // What was typed replaces the week; a field left without typing
        // (the editor starts empty here) keeps the week as it was.
        if (status != FIELD_STATUS_AT_START && s.edit_buffer[0] != '\0') {
            normalize_amount_text(AMOUNT_SOURCE_WEEK, j, five);
            set_text(w.weeks[j], WEEK_AMOUNT_SIZE, s.edit_buffer);
        }
        show_week(j, five);
        bool commit = false;
        // This status steps forward and commits from the last week. A key exit commits from any
        // week, and is tested before the upward keys, which stop at the first week. Any other key
        // steps forward: in a four-week window it commits at j = 3.
        if (status == FIELD_STATUS_AT_START) {
            if (j == weeks - 1) commit = true; else j++;
        } else if (status == FIELD_STATUS_KEY) {
            commit = true;
        } else if (s.last_key == SCAN_UP || s.last_key == SCAN_SHIFT_TAB) {
            if (j > 0) j--;
        } else if (j == weeks - 1) {
            commit = true;
        } else {
            j++;
        }
        if (commit) break;
    }
    // This path sets no answer_word itself, so a caller that tells the endings apart by it must
    // not enter with the cancel value still there.
    commit_weekly_amounts(month);
    close_window(caller_field_code);
}
