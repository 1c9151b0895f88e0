// The balloons of the list screens: the key-icon rows (four or five keys),
// the lettered rows, and the fine scroll bar's up arrow, track and down
// arrow. Each tracker keeps its balloon state in the caller's word: 0 none
// open, else the key number (1..5) or the bar part (400..402).
#include <cstdio>

#include "icon_row.h"
#include "keyboard.h"
#include "list_balloons.h"
#include "list_scroll_bars.h"
#include "module_state.h"
#include "mouse.h"
#include "mouse_help.h"
#include "text.h"

namespace {

constexpr int KEY_TOP = 293;
constexpr int KEY_BOTTOM = 324;
constexpr int KEY_BALLOON_Y = 240;
constexpr int KEY_WIDTH = 44;

bool inside(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

// Shows the key balloon of a row key: the forecaster's own for its first
// key of the four-key row, the standard one elsewhere.
void open_key_balloon(int key, int code, int x, bool four_keys) {
    if (four_keys && key == 1 && module_state.module_id == MODULE_SALES_FORECASTER)
        menu_balloon_hook(1, 0, x, KEY_BALLOON_Y);
    else
        show_mouse_help(code, x, KEY_BALLOON_Y);
}

void close_key_balloon(int key, int x, bool four_keys) {
    if (four_keys && key == 1 && module_state.module_id == MODULE_SALES_FORECASTER)
        menu_balloon_hook(BALLOON_CLOSE, 0, x, KEY_BALLOON_Y);
    else
        show_mouse_help(BALLOON_CLOSE, x, KEY_BALLOON_Y);
}

int track_key_row(int x, int y, int state, const int* lefts, const int* balloon_xs, const int* codes, int count,
                  bool four_keys) {
    int key = 0;
    if (inside(x, y, 0, KEY_TOP, 639, KEY_BOTTOM))
        for (int i = 0; i < count; i++)
            if (x >= lefts[i] && x <= lefts[i] + KEY_WIDTH) key = i + 1;
    if (state == key) return state;
    if (state >= 1 && state <= count) close_key_balloon(state, balloon_xs[state - 1], four_keys);
    if (key != 0) open_key_balloon(key, codes[key - 1], balloon_xs[key - 1], four_keys);
    return key;
}

}  // namespace

int track_four_key_hover(int x, int y, int state, int code1, int code2, int code3, int code4) {
    static const int LEFTS[4] = {100, 232, 364, 496};
    static const int BALLOON_XS[4] = {47, 179, 311, 443};
    const int codes[4] = {code1, code2, code3, code4};
    return track_key_row(x, y, state, LEFTS, BALLOON_XS, codes, 4, true);
}

int track_five_key_hover(int x, int y, int state, int code1, int code2, int code3, int code4, int code5) {
    static const int LEFTS[5] = {78, 188, 298, 408, 518};
    static const int BALLOON_XS[5] = {25, 135, 245, 355, 465};
    const int codes[5] = {code1, code2, code3, code4, code5};
    return track_key_row(x, y, state, LEFTS, BALLOON_XS, codes, 5, false);
}

int track_scroll_bar_hover(int x, int y, int state, int code_up, int code_track, int code_down) {
    // Where the balloons of the up arrow, the track and the down arrow open.
    static const int BALLOON_YS[3] = {91, 161, 232};
    constexpr int BALLOON_X = 440;
    int part = 0;
    if (x >= 600 && x <= 621) {
        if (y >= 95 && y <= 109) part = 400;
        if (y >= 110 && y <= 236) part = 401;
        if (y >= 237 && y <= 251) part = 402;
    }
    if (state == part) return state;
    if (state >= 400 && state <= 402) {
        if (key_available()) return state;
        // The bar's own balloon: when the pointer went straight on to a
        // row or a key, theirs has opened in its place and stays.
        show_mouse_help(BALLOON_CLOSE, BALLOON_X, BALLOON_YS[state - 400]);
    }
    if (part != 0) {
        const int codes[3] = {code_up, code_track, code_down};
        show_mouse_help(codes[part - 400], BALLOON_X, BALLOON_YS[part - 400]);
    }
    return part;
}

void draw_list_row_balloon(int code, int, int x, int y) {
    const char* noun = nullptr;
    int base = 0;
    if (code >= 301 && code <= 318) { noun = "Name"; base = 300; }
    if (code >= 321 && code <= 338) { noun = "Date"; base = 320; }
    if (code >= 401 && code <= 418) { noun = "Product"; base = 400; }
    show_mouse_help(BALLOON_FRAME_ONLY, x, y);
    if (noun == nullptr) return;
    const int column = code - base >= 11 ? 1 : 0;
    const int row = code - base - 1 - 10 * column;
    if (row < 0 || row > 7) return;
    const char letter = static_cast<char>('a' + 2 * row + column);
    const bool category = base == 400 && module_state.forecast_type == 4;
    char rows[256];
    // Every row fits in the balloon's 143 pixels (23 characters of the
    // balloon's fixed face): the category list names its entry as the
    // "Category", which its title has called a product category already.
    if (category)
        std::snprintf(rows, sizeof rows,
                      "Type '{%c}' or Point and|Click Left Mouse|Button on '{%c}' Tapbox or|on the Category '{%c}'|"
                      "to Select Category",
                      letter, letter, letter);
    else
        std::snprintf(rows, sizeof rows,
                      "Type '{%c}' or Point and|Click Left Mouse|Button on '{%c}' Tapbox|or on the %s '{%c}'|to Select %s",
                      letter, letter, noun, letter, noun);
    draw_mouse_help_rows(rows, x, y);
}
