// The Icon Help page (icon_help.h).
#include "icon_help.h"

#include <cstring>
#include <initializer_list>

#include "clock.h"
#include "colours.h"
#include "dialog_frames.h"
#include "edition.h"
#include "graphics.h"
#include "icons.h"
#include "key_caps.h"
#include "keyboard.h"
#include "module_state.h"
#include "mouse.h"
#include "mouse_driver.h"
#include "text.h"
#include "trace.h"
#include "utility_buttons.h"

namespace {

constexpr int ICON_X = 70;
// Lengths in clock ticks: how long a tested icon stays in its pressed look, and the pause after a
// right click has swapped a picture.
constexpr int TEST_TICKS = 18, TOGGLE_TICKS = 6;

// A button of the page (one of the screen's utility buttons).
struct UtilityButton {
    int number;  // draw_utility_icon number; + 5 pressed
    const char* description;
    bool reverse;  // carries "[R]"
};

// page_for builds the page once per showing, and the drawing routines and hit() take their places
// from the same fields, so a picture and its click area move together. After that, the toggles are
// the one part that changes.
struct IconHelpPage {
    int kind;  // 5 the dialer, 6 a day screen, 7 any other screen
    // 0 to 2, the size of buttons; slots past the count keep a null description and must not be
    // drawn.
    int button_count;
    UtilityButton buttons[2];
    // Screen rows. button_y is the top of the first utility button and stays 0 on a page without
    // one.
    int intro_y, button_y, icon_y, icon_step, band_y;
    // 0 shows the picture, 1 the key cap. The first three indexes equal the icon numbers of hit();
    // utility button b is at 3 + b.
    int toggles[5];  // tickler, calendar, dialer, first button, second button
};

bool field_is(int code, std::initializer_list<int> list) {
    for (int c : list)
        if (c == code) return true;
    return false;
}

// Both range ends matter: 199, 500 and 598 pass, while 200 and 599 do not.
bool import_edition() {
    const int e = get_edition();
    return e < 200 || (e >= 500 && e <= 598);
}

// Starts from a zeroed page, so each button fills the next free slot and every toggle begins as a
// picture. A field whose edition or transfer test fails keeps kind 7 and gets no button.
// icon_help_window repeats these field tests, so a new case belongs in both.
IconHelpPage page_for(int field) {
    IconHelpPage p{};
    p.kind = 7;
    if (field == 221) {
        p.kind = 5;
        p.buttons[p.button_count++] = {50, "Enters Set Local Area Code Utility.", true};
    } else if (field_is(field, {711, 712})) {
        p.kind = 6;
        p.buttons[p.button_count++] = {400, "Enters Calendar Event Transfer Utility.", true};
    } else if (field_is(field, {811, 812})) {
        p.kind = 6;
        p.buttons[p.button_count++] = {400, "Enters Activity Tickler Event Transfer Utility.", true};
    } else if (field_is(field, {81, 91}) && import_edition()) {
        p.kind = 6;
        p.buttons[p.button_count++] = {25,
                                       field == 81 ? "Enters Calendar Database Import Utility."
                                                   : "Enters Activity Tickler Database Import Utility.",
                                       true};
    } else if (field_is(field, {511, 512}) && call_report_transfers_offered()) {
        p.kind = 6;
        p.buttons[p.button_count++] = {100, "Contact Information Transfer Utility.", true};
        p.buttons[p.button_count++] = {200, "Product Information Transfer Utility.", true};
    }
    // Kind 7 is exactly the case without buttons, so the subtraction in the other branch works on
    // a count of 1 or 2.
    if (p.kind == 7) {
        p.intro_y = 44;
        p.icon_y = 63;
        p.band_y = 300;
    } else {
        p.intro_y = 28;
        p.button_y = 47;
        // The icons move down 32 rows for a second button, the same step as button_top: one button
        // puts them at 80, two at 112.
        p.icon_y = 80 + 32 * (p.button_count - 1);
        p.band_y = p.button_count == 2 ? 325 : 316;
    }
    p.icon_step = 33;
    return p;
}

void use_text() { use_box_font(FONT_HLV13, TEXT_FACE_PLAIN, 2); }

void draw_words(int x, int y, const char* s, int colour) {
    use_text();
    text_set_colour(colour, WHITE);
    text_draw(x, y, s);
}

constexpr int ICON_COUNT = 7;
const char* const ICON_WORDS[ICON_COUNT] = {
    "Starts Activity Tickler. Returns to current program.",
    "Starts Calendar Manager. Returns to current program.",
    "Starts Automatic Phone Dialer. Returns to current program.",
    "Prints on-screen information. Returns to current program.",
    "Turns Tapbox display on and off.",
    "Displays HELP screens when Tapbox display is turned off.",
    "Turns Mouse Help on and off.",
};
// Indexed by icon number, in the order tickler, calendar, dialer; a change of icon order must be
// made here and in ICON_WORDS too.
constexpr int ICON_HOT_KEY_CAP[3] = {KEY_CAP_F12, KEY_CAP_F11, KEY_CAP_F5};

// The 13 is the printer's drop within its slot: on a kind 7 page its slot starts at 63 + 3 * 33 =
// 162 and its picture at 175.
int icon_top(const IconHelpPage& p, int i) { return p.icon_y + p.icon_step * i + (i == 3 ? 13 : 0); }
// The printer answers on its slot's rows, 13 above its picture.
int slot_top(const IconHelpPage& p, int i) { return p.icon_y + p.icon_step * i; }

// The toggle is looked at first, so a swapped icon shows its key cap in both the normal and the
// pressed look. The Tapbox switch has no separate style: its pressed look is the ON cap in place
// of the OFF cap.
void draw_icon(const IconHelpPage& p, int i, bool pressed) {
    const int y = icon_top(p, i);
    const int style = pressed ? ICON_PRESSED : ICON_NORMAL;
    if (i < 3 && p.toggles[i] == 1) {
        draw_key_cap_icon(ICON_HOT_KEY_CAP[i] + (pressed ? KEY_CAP_PRESSED_STEP : 0), ICON_X, y);
        return;
    }
    switch (i) {
    case 0: draw_tickler_icon(style, ICON_X, y); break;
    case 1: draw_calendar_icon(style, ICON_X, y); break;
    case 2: draw_dialer_icon(style, ICON_X, y); break;
    case 3: draw_printer_icon(style, ICON_X, y); break;
    case 4: draw_key_cap_icon(pressed ? KEY_CAP_ON : KEY_CAP_OFF, ICON_X, y); break;
    case 5: draw_help_icon(style, ICON_X, y); break;
    default: draw_mouse_help_icon(style, ICON_X, y); break;
    }
}

void draw_icon_words(const IconHelpPage& p, int i, int colour) {
    // The printer's picture stands 13 lower, its paper rising to its slot.
    const int y = i == 3 ? slot_top(p, i) + 10 : icon_top(p, i) + 9;
    // test() writes the same words in red and then in the line colour, so the strip is wiped
    // before each drawing. It is 28 rows high and ends before the next slot, 33 rows on.
    gfx_fill_rect(128, y - 9, 535, y + 18, WHITE);
    if (i < 3) {
        draw_words(128, y, "[R] ", RED);
        draw_words(152, y, ICON_WORDS[i], colour);
    } else {
        draw_words(128, y, ICON_WORDS[i], colour);
    }
}

int button_top(const IconHelpPage& p, int b) { return p.button_y + 32 * b; }

void draw_button(const IconHelpPage& p, int b, bool pressed) {
    const UtilityButton& u = p.buttons[b];
    const int y = button_top(p, b);
    if (p.toggles[3 + b] == 1) {
        // The utility button's picture is wiped first, so that nothing of it is left around the
        // key cap. Both buttons of a two-button page use the same F6 cap.
        gfx_fill_rect(ICON_X, y, ICON_X + 90, y + 28, WHITE);
        draw_key_cap_icon(KEY_CAP_F6 + (pressed ? KEY_CAP_PRESSED_STEP : 0), ICON_X, y);
        return;
    }
    draw_utility_icon(u.number + (pressed ? UTILITY_BUTTON_PRESSED : 0), ICON_X, y);
}

void draw_button_words(const IconHelpPage& p, int b, int colour) {
    const int y = button_top(p, b) + 9;
    gfx_fill_rect(166, y - 9, 535, y + 18, WHITE);
    draw_words(166, y, "[R] ", RED);
    draw_words(190, y, p.buttons[b].description, colour);
}

void draw_hint_pieces(int y, const TextPiece* pieces, int count) {
    use_title_font();
    draw_pieces_centred(320, y, pieces, count);
}

void draw_page(const IconHelpPage& p) {
    draw_words(70, p.intro_y, "Click on any icon to activate the function described.", LINE_COLOUR);
    for (int b = 0; b < p.button_count; ++b) {
        draw_button(p, b, false);
        draw_button_words(p, b, LINE_COLOUR);
    }
    for (int i = 0; i < ICON_COUNT; ++i) {
        draw_icon(p, i, false);
        draw_icon_words(p, i, LINE_COLOUR);
    }
    const int b = p.band_y;
    gfx_fill_rect(55, b - 5, 585, b + 22, LINE_COLOUR);
    gfx_line(55, b - 4, 585, b - 4, 13);
    gfx_rect(55, b - 3, 585, b + 22, LINE_COLOUR);
    gfx_rect(56, b - 2, 584, b + 21, 11);
    const TextPiece row1[] = {{"Click Left Mouse Button On Icon To Test - ", 13}, {"Type Any Key To Exit", RED}};
    draw_hint_pieces(b + 1, row1, 2);
    const TextPiece row2[] = {{"Click Right Mouse Button on Icon with ", 15},
                              {"[R]", RED},
                              {" Displayed to Show Key Icon", 15}};
    draw_hint_pieces(b + 11, row2, 3);
}

// What lies under (x, y): 0..6 an icon, 10 + b a utility button, -1 none.
int hit(const IconHelpPage& p, int x, int y) {
    // Buttons come first because they share the icons' left edge but reach 78 columns right, past
    // the 40 that the next test allows.
    for (int b = 0; b < p.button_count; ++b)
        if (x >= ICON_X && x <= ICON_X + 78 && y >= button_top(p, b) && y <= button_top(p, b) + 28) return 10 + b;
    // The descriptions are not clickable; a point to the right of the picture counts as a miss.
    if (x < ICON_X || x > ICON_X + 40) return -1;
    // Slots are 33 rows apart and 29 rows answer, so four rows between neighbours hit nothing:
    // from 63, the first icon takes 63 to 91 and the second starts at 96.
    for (int i = 0; i < ICON_COUNT; ++i) {
        const int top = i == 3 ? slot_top(p, i) : icon_top(p, i);
        if (y >= top && y <= top + 28) return i;
    }
    return -1;
}

// Shows the effect without starting the function: the first pass draws the pressed look with red
// words and waits, the second puts the normal look back. The toggles are left alone, so a key cap
// is pressed as a key cap.
void test(IconHelpPage& p, int what) {
    hide_pointer();
    trace_event("icon help test %d", what);
    for (int pass = 0; pass < 2; ++pass) {
        const int colour = pass == 0 ? RED : LINE_COLOUR;
        if (what >= 10) {
            draw_button(p, what - 10, pass == 0);
            draw_button_words(p, what - 10, colour);
        } else {
            draw_icon(p, what, pass == 0);
            draw_icon_words(p, what, colour);
        }
        if (pass == 0) clock_wait_ticks(TEST_TICKS);
    }
    show_pointer();
}

}  // namespace

// The rows must hold the band that page_for places, which ends at band_y + 22: 322 within 324
// without a button, 338 within 340 with one, 347 within 349 with two.
void icon_help_window(int* top, int* bottom) {
    const int field = module_state.field_code;
    *top = 26;
    *bottom = 324;
    if (field_is(field, {221, 711, 712, 811, 812}) || (field_is(field, {81, 91}) && import_edition())) {
        *top = 10;
        *bottom = 340;
    }
    if (field_is(field, {511, 512}) && call_report_transfers_offered()) {
        *top = 1;
        *bottom = 349;
    }
}

int show_icon_help() {
    // The page is local, so swapped pictures are forgotten when the page is left.
    IconHelpPage p = page_for(module_state.field_code);
    draw_page(p);
    trace_event("icon help kind %d", p.kind);
    show_pointer();
    int count = 0, x = 0, y = 0;
    mouse_clear_counts();
    for (;;) {
        mouse_press_data(0, count, x, y);
        if (count > 0) {
            const int what = hit(p, x, y);
            // A left click that hits nothing is ignored, unlike a right click, which ends the
            // page.
            if (what >= 0) test(p, what);
        }
        mouse_press_data(1, count, x, y);
        if (count > 0) {
            const int what = hit(p, x, y);
            // Button code 11 becomes toggle 4, while icons 0 to 2 are their own index. Other
            // values are no valid choice, and the next line returns before they can be used as an
            // index.
            const int toggle = what >= 10 ? 3 + (what - 10) : what;
            if (what < 0 || (what >= 3 && what < 10)) return 0;
            p.toggles[toggle] ^= 1;
            hide_pointer();
            if (what >= 10)
                draw_button(p, what - 10, false);
            else
                draw_icon(p, what, false);
            trace_event("icon help toggle %d %d", what, p.toggles[toggle]);
            show_pointer();
            clock_wait_ticks(TOGGLE_TICKS);
        }
        if (key_available()) {
            int key = read_key();
            // A first read of 0 announces an extended key, whose code comes with the second read;
            // 0 followed by 59 returns 59.
            if (key == 0) key = read_key();
            return key;
        }
    }
}
