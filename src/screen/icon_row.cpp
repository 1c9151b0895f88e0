// The switches of the top icon row (the Tapbox switch and the mouse-help
// switch) with their clicks and hover balloons, and the entries of the
// 16-entry pick lists.
#include "icon_row.h"

#include <cstdio>
#include <cstring>

#include "clock.h"
#include "dialog_frames.h"
#include "edition.h"
#include "icons.h"
#include "icons_drawing.h"
#include "key_caps.h"
#include "keyboard.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "printer.h"
#include "tapbox_row.h"

namespace {

constexpr uint32_t SWITCH_WAIT_TICKS = 9;
constexpr uint32_t CLICK_END_WAIT_TICKS = 4;
constexpr uint32_t HIGHLIGHT_WAIT_TICKS = 12;

// Balloon places of the switches.
constexpr int MOUSE_HELP_BALLOON_X = 490, MOUSE_HELP_BALLOON_Y = 81;
constexpr int TAPBOX_BALLOON_X = 460, TAPBOX_BALLOON_Y = 81;
constexpr int ON_KEY_BALLOON_X = 490, ON_KEY_BALLOON_Y = 245;
constexpr int HELP_BALLOON_X = 460, HELP_BALLOON_Y = 81;

constexpr int LIST_BAR_WIDTH = 206;
constexpr int LIST_BAR_HEIGHT = 12;
constexpr int LIST_LEFT_X = 85;
constexpr int LIST_RIGHT_X = 350;
// Most characters of a customer's name that a list entry shows.
constexpr int LIST_CUSTOMER_KEY_LIMIT = 29;
constexpr char KEY_PART_SEPARATOR = 127;

// Alternate pixels, shifted by one on every other row; highlight_list_entry falls back on it when
// no fill pattern is set.
const uint8_t CHECKERBOARD[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

const char* const MONTH_NAMES[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

bool inside(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

// The click areas repeat the 40 x 28 icon places of icon_row.h as plain numbers, edges included.
// Moving MOUSE_HELP_ICON_X, SWITCH_ICON_X, ON_KEY_X or their rows means changing these three as
// well.
bool over_mouse_help_switch(int x, int y) { return inside(x, y, 575, 45, 615, 73); }
bool over_tapbox_switch(int x, int y) { return inside(x, y, 525, 45, 565, 73); }
bool over_on_key(int x, int y) { return inside(x, y, 575, 305, 615, 333); }

// Any value other than KEY_ICONS_OFF counts as on; switching on stores 0.
bool row_is_off() { return module_state.key_icon_switch == KEY_ICONS_OFF; }

void clear_bottom_band() {
    SavedDrawing saved = begin_drawing();
    gfx_fill_rect(11, 290, 629, 339, 15);
    end_drawing(saved);
}

// The caption set the Tapbox row comes back with on a list: the print list
// of the editions that print from their lists, else the plain list.
int list_caption_set_after_switch_on() {
    int module = module_state.module_id;
    int edition = get_edition();
    bool print_list_module = module != MODULE_ORDERS_QUOTES && module != MODULE_SALES_FORECASTER &&
                             module != MODULE_EXPENSE && module != MODULE_SALES_CYCLE_PLANNER;
    bool print_edition = edition < 200 || (edition >= 500 && edition <= 599);
    // The whole chain of conditions decides between the two sets: edition 550 in print mode gives
    // 49 in a module not excluded above, edition 300 gives 5.
    return print_list_module && module_state.mode_word == MODE_PRINT && print_edition ? 49 : 5;
}

// The slot of a letter 'a'..'p', or -1.
int letter_slot(char letter) { return letter >= 'a' && letter <= 'p' ? letter - 'a' : -1; }

// "MM-DD-YY" as "Month D, YYYY"; false when the text is no such date.
bool format_list_date(const char* field, char* out, int size) {
    // Reads the characters up to index 7, so the caller must first make sure that there are eight;
    // text after them is ignored. Nothing is written to out when the result is false.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!digit(field[i])) return false;
    if (field[2] != '-' || field[5] != '-') return false;
    int month = (field[0] - '0') * 10 + (field[1] - '0');
    int day = (field[3] - '0') * 10 + (field[4] - '0');
    int year = (field[6] - '0') * 10 + (field[7] - '0');
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    // Two-digit years pivot at 94: 94 to 99 become 1994 to 1999, and 00 to 93 become 2000 to 2093.
    // So "03-07-94" gives "March 7, 1994" and "12-01-05" gives "December 1, 2005".
    year += year >= 94 ? 1900 : 2000;
    std::snprintf(out, static_cast<size_t>(size), "%s %d, %d", MONTH_NAMES[month - 1], day, year);
    return true;
}

}  // namespace

// One click acts on one switch at most. The branches for the Tapbox row also ask whether the row
// is on or off, since the ON key stands in the band only while it is off. Just the mouse-help
// switch changes the returned state; the Tapbox switch keeps its own in
// module_state.key_icon_switch.
int click_switch_icons(int x, int y, int state) {
    if (over_mouse_help_switch(x, y)) {
        hide_pointer();
        // The caller's state picks the direction, and hover_help_switch is set to match it. A
        // state that is neither on nor off changes nothing and is returned as it came.
        if (state == MOUSE_HELP_STATE_ON) {
            draw_mouse_help_icon(ICON_OFF, MOUSE_HELP_ICON_X, ICON_ROW_Y);
            module_state.hover_help_switch = 0;
            // Clearing the switch stops track_switch_icon_hover from opening new balloons but does
            // not close an open one, so that is done here.
            show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
            clock_wait_ticks(SWITCH_WAIT_TICKS);
            state = MOUSE_HELP_STATE_OFF;
        } else if (state == MOUSE_HELP_STATE_OFF) {
            draw_mouse_help_icon(ICON_ON, MOUSE_HELP_ICON_X, ICON_ROW_Y);
            module_state.hover_help_switch = 1;
            clock_wait_ticks(SWITCH_WAIT_TICKS);
            state = MOUSE_HELP_STATE_ON;
        }
    } else if (over_on_key(x, y) && row_is_off()) {
        hide_pointer();
        // The band is emptied before the row comes back, because with the row off it holds the
        // utility icons and the ON key.
        clear_bottom_band();
        draw_key_cap_icon(KEY_CAP_OFF, SWITCH_ICON_X, ICON_ROW_Y);
        draw_prompt_bar(1, 100, 255);
        // The flag is 20 just for the drawing of the captions, and the row already counts as on by
        // then.
        tapbox_state.row_redraw_flag = 20;
        module_state.key_icon_switch = 0;
        draw_key_icon_captions(list_caption_set_after_switch_on());
        tapbox_state.row_redraw_flag = 0;
        clock_wait_ticks(SWITCH_WAIT_TICKS);
        save_parameters(0, 0, 0, 0);
    } else if (over_tapbox_switch(x, y) && !row_is_off()) {
        // With the row off, the help icon stands in this same place, so the click is taken as the
        // switch only while the row is on.
        hide_pointer();
        // The ON cap is the switch's pressed look for the moment; the help icon drawn below takes
        // over its place.
        draw_key_cap_icon(KEY_CAP_ON, SWITCH_ICON_X, ICON_ROW_Y);
        clear_bottom_band();
        draw_key_cap_icon(KEY_CAP_ON, ON_KEY_X, ICON_BAND_Y);
        draw_prompt_bar(1, 100, 255);
        draw_help_icon(ICON_NORMAL, SWITCH_ICON_X, ICON_ROW_Y);
        module_state.key_icon_switch = KEY_ICONS_OFF;
        save_parameters(0, 0, 0, 0);
        clock_wait_ticks(SWITCH_WAIT_TICKS);
    }
    clock_wait_ticks(CLICK_END_WAIT_TICKS);
    show_pointer();
    return state;
}

int track_switch_icon_hover(int x, int y, int state, int* balloon) {
    *balloon = 0;
    bool off = row_is_off();
    // With no balloon open, a pass opens one at most and returns the state that stands for it. The
    // caller must hand that state back on the next pass, or the balloon will not be closed from
    // here.
    if (state == SWITCH_HOVER_NONE) {
        // Balloons open only while the mouse help is switched on; one that
        // is open still closes below when the pointer leaves.
        if (module_state.hover_help_switch != 1) return SWITCH_HOVER_NONE;
        if (over_mouse_help_switch(x, y)) {
            *balloon = BALLOON_MOUSE_HELP_SWITCH;
            show_mouse_help(*balloon, MOUSE_HELP_BALLOON_X, MOUSE_HELP_BALLOON_Y);
            return SWITCH_HOVER_MOUSE_HELP;
        }
        if (over_tapbox_switch(x, y) && !off) {
            *balloon = BALLOON_TAPBOX_SWITCH;
            show_mouse_help(*balloon, TAPBOX_BALLOON_X, TAPBOX_BALLOON_Y);
            return SWITCH_HOVER_TAPBOX;
        }
        if (over_on_key(x, y) && off) {
            *balloon = BALLOON_ON_KEY;
            show_mouse_help(*balloon, ON_KEY_BALLOON_X, ON_KEY_BALLOON_Y);
            return SWITCH_HOVER_ON_KEY;
        }
        // Same area as the Tapbox switch: the row's state decides whether the balloon explains the
        // switch or the help icon.
        if (over_tapbox_switch(x, y) && off) {
            *balloon = BALLOON_HELP_ICON;
            show_mouse_help(*balloon, HELP_BALLOON_X, HELP_BALLOON_Y);
            return SWITCH_HOVER_HELP;
        }
        return SWITCH_HOVER_NONE;
    }
    // A waiting key is left unread and the balloon stays as it is, with 0 in *balloon.
    if (key_available()) return state;
    // A balloon is closed by the place where it was opened, so each case below must repeat the
    // coordinates used for opening it.
    int bx = 0, by = 0;
    bool still_over = false;
    switch (state) {
        case SWITCH_HOVER_MOUSE_HELP:
            still_over = over_mouse_help_switch(x, y);
            bx = MOUSE_HELP_BALLOON_X, by = MOUSE_HELP_BALLOON_Y;
            break;
        case SWITCH_HOVER_TAPBOX:
            still_over = over_tapbox_switch(x, y);
            bx = TAPBOX_BALLOON_X, by = TAPBOX_BALLOON_Y;
            break;
        case SWITCH_HOVER_ON_KEY:
            still_over = over_on_key(x, y);
            bx = ON_KEY_BALLOON_X, by = ON_KEY_BALLOON_Y;
            break;
        case SWITCH_HOVER_HELP:
            still_over = over_tapbox_switch(x, y);
            bx = HELP_BALLOON_X, by = HELP_BALLOON_Y;
            break;
        default:
            // Not a state of these switches: nothing of theirs is open.
            return state;
    }
    if (still_over) return state;
    *balloon = BALLOON_CLOSE;
    show_mouse_help(BALLOON_CLOSE, bx, by);
    return SWITCH_HOVER_NONE;
}

void list_entry_text(char letter, char* out, int size) {
    // Without room for the NUL, out is not touched. With room it is made empty at once, so a
    // letter outside 'a' to 'p' gives an empty text.
    if (size <= 0) return;
    out[0] = '\0';
    int slot = letter_slot(letter);
    if (slot < 0) return;
    const ListSlot& entry = module_state.list_slot_table[slot];
    int module = module_state.module_id;
    if (module == MODULE_CUSTOMER_LIST || module == MODULE_SALES_CYCLE_PLANNER ||
        (module == MODULE_ORDERS_QUOTES && printer_state.order_quote_kind == 3)) {
        // The customer's name: the key text up to its first part separator.
        int n = 0;
        // The limits are tested before the character is read, so the loop stays inside key_text
        // even when that has no NUL, and one byte of out is kept for the terminator. A key of
        // "SMITH", byte 127 and "JOHN" gives "SMITH".
        while (n < LIST_CUSTOMER_KEY_LIMIT && n < LIST_KEY_SIZE && n < size - 1 && entry.key_text[n] != '\0' &&
               entry.key_text[n] != KEY_PART_SEPARATOR) {
            out[n] = entry.key_text[n];
            ++n;
        }
        out[n] = '\0';
        return;
    }
    // The extra byte ends the text even when display_text fills its whole field without a NUL.
    char display[LIST_DISPLAY_SIZE + 1];
    std::memcpy(display, entry.display_text, LIST_DISPLAY_SIZE);
    display[LIST_DISPLAY_SIZE] = '\0';
    if (module == MODULE_CALENDAR || module == MODULE_ACTIVITY_TICKLER) {
        // The length test must come first, as format_list_date reads eight characters. Text that
        // is no date goes on to the plain copy below.
        if (std::strlen(display) >= 8 && format_list_date(display, out, size)) return;
        if (display[0] == '\0') return;
    }
    std::snprintf(out, static_cast<size_t>(size), "%s", display);
}

// The caller chooses column and row, but highlight_list_entry works them out from the letter, so
// the two must agree on where a slot stands.
void draw_list_entry(char letter, int column, int y) {
    if (letter_slot(letter) < 0) return;
    int x = column == LIST_COLUMN_LEFT ? LIST_LEFT_X : LIST_RIGHT_X;
    char text[40];
    list_entry_text(letter, text, sizeof text);
    SavedDrawing saved = begin_drawing();
    // The bar is wiped even when the slot has no text, so an entry drawn there earlier disappears.
    gfx_fill_rect(x, y, x + LIST_BAR_WIDTH, y + LIST_BAR_HEIGHT, 15);
    use_icon_font(FONT_HLV13, TEXT_FACE_PLAIN, 0, 5, TEXT_NO_BACKGROUND);
    if (text[0] != '\0') text_draw(x + 2, y, text);
    end_drawing(saved);
}

void highlight_list_entry(char letter) {
    int slot = letter_slot(letter);
    if (slot < 0) return;
    // Slots run across, then down: even ones left, odd ones right, rows 17 apart from 111. Letter
    // 'f' is slot 5, so its bar is at x 350, y 111 + 17 * 2 = 145.
    int x = slot % 2 == 0 ? LIST_LEFT_X : LIST_RIGHT_X;
    int y = 111 + 17 * (slot / 2);
    SavedDrawing saved = begin_drawing();
    // The copy has to be made before the fill, or it would hold the marked bar. Each column has
    // one place on page 1, so a second highlight in the same column replaces the pixels kept
    // there.
    gfx_copy_rect(0, x, y, x + LIST_BAR_WIDTH, y + LIST_BAR_HEIGHT, 1, x, 0);
    bool pattern_set = false;
    // A single byte other than zero makes the pattern count as set; eight zeros select the
    // checkerboard.
    for (uint8_t row : module_state.fill_pattern) pattern_set = pattern_set || row != 0;
    gfx_set_fill_mask(pattern_set ? module_state.fill_pattern : CHECKERBOARD);
    gfx_fill_rect(x, y, x + LIST_BAR_WIDTH, y + LIST_BAR_HEIGHT, 13);
    end_drawing(saved);
    // The pause that lets the mark be seen is made here just while the Tapbox row is off.
    if (row_is_off()) clock_wait_ticks(HIGHLIGHT_WAIT_TICKS);
}
