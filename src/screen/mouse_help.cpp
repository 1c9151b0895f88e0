// The mouse-help balloons. One balloon is open at a time: opening another
// closes the open one first. A close (code 1000 at x, y) closes the open
// balloon only when it stands at (x, y); with no balloon there it does
// nothing. So one tracker's close cannot take away the balloon another
// tracker opened after it, wherever it stands.
// The pixels under the balloon are kept here, not on the hidden page that
// the dialog boxes share; a close puts them back only where the balloon
// still shows, so a screen redrawn under an open balloon keeps its new
// pixels and no part of the balloon stays behind.
#include "mouse_help.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "colours.h"
#include "edition.h"
#include "graphics.h"
#include "icon_row.h"
#include "module_state.h"
#include "mouse.h"
#include "overlay.h"
#include "text.h"

namespace {

constexpr int W = BALLOON_WIDTH_PIXELS;
constexpr int H = BALLOON_HEIGHT_PIXELS;
constexpr int FACE_FIXED = 48;
constexpr int FACE_PROPORTIONAL = 32;
constexpr int PITCH = 6;

struct MouseHelpState {
    bool open;
    int x, y;
    uint8_t under[H][W];  // the screen before the balloon
    uint8_t drawn[H][W];  // the frame as drawn
};
MouseHelpState mouse_help_state;

// Rows of the shared texts.
constexpr BalloonText SHARED_TEXTS[] = {
    // Key family: Tapbox keys and their keyboard keys.
    {1, "Type {Esc} key to", -1, -1, 0},
    {2, "Type {F2} key to {SAVE}|and  {EXIT}|Entry Screen", -1, -1, 0},
    {3, "Type {F3} key to {SAVE}|and  {CLEAR}|Entry Screen", -1, -1, 0},
    {4, "Type {F6} key to go", -1, -1, 0},
    {5, "Type {F1O} key to|display {HELP}  screens", -1, -1, 0},
    {6, "Type {Esc} key to", -1, -1, 0},
    {7, "Type {F1} key to  {DELETE}|Information stored in|Record and {EXIT}", -1, -1, 0},
    {8, "Type {F2} key to {SAVE}|and  {EXIT}|Entry Screen", -1, -1, 0},
    {9, "Type {F4} key to {EXPORT}|Information to {ASCII}|{File} and {EXIT}", -1, -1, 0},
    {10, "Type {F6} key to go", -1, -1, 0},
    {11, "Type {F1O} key to|display {HELP}  screens", -1, -1, 0},
    {12, "Type {Esc} key to|{EXIT} Name|{Selection} screen", -1, -1, 0},
    {13, "Type {Esc} key to|{EXIT} Product|{Selection} screen", -1, -1, 0},
    {14, "Type {Esc} key to|{EXIT}|{Selection} screen", -1, -1, 0},
    {15, "Type {Esc} key to|{EXIT}|{Selection} screen", -1, -1, 0},
    {16, "Type {F4} key to go to|to {Previous} {Name}|{Selection} screen", -1, -1, 0},
    {17, "Type {F4} key to go to|to {Previous} {Product}|{Selection} screen", -1, -1, 0},
    {18, "Type {F4} key to go to|to {Previous}|{Selection} screen", -1, -1, 0},
    {19, "Type {F4} key to go to|to {Previous}|{Selection} screen", -1, -1, 0},
    {20, "Type {Esc} key to||{Selection} screen", -1, -1, 0},
    {21, "Type {F2} key to {SAVE}|and  {EXIT}|Entry Screen", -1, -1, 0},
    {22, "Type {F3} key to {SAVE}|and  {CLEAR}|Entry Screen", -1, -1, 0},
    {23, "Type {F1O} key to|display {HELP}  screens", -1, -1, 0},
    {25, "Type {F1} key to  {DELETE}|Information stored in|Record and {EXIT}", -1, -1, 0},
    {26, "Type {F2} key to {SAVE}|and  {EXIT}|Entry Screen", -1, -1, 0},
    {27, "Type {F4} key to {EXPORT}|Information to {ASCII}|{File} and {EXIT}", -1, -1, 0},
    {28, "Type {F1O} key to|display {HELP}  screens", -1, -1, 0},
    {29, "Type {F6} key to go|to {Next} {Name}|{Selection} screen", -1, -1, 0},
    {30, "Type {F6} key to go|to {Next} {Product}|{Selection} screen", -1, -1, 0},
    {31, "Type {Esc} key to|{EXIT} Customer|{Selection} screen", -1, -1, 0},
    {32, "Type {F6} key to go|to {Next} {Customer}|{Selection} screen", -1, -1, 0},
    {33, "Type {F1O} key to|display {HELP}  screens", -1, -1, 0},
    {34, "Type {Esc} key to|{EXIT} Date|{Selection} screen", -1, -1, 0},
    {35, "Type {F6} key to go|to {Next} {Date}|{Selection} screen", -1, -1, 0},
    {36, "Type {F4} key to go to|to {Previous} {Customer}|{Selection} screen", -1, -1, 0},
    {37, "Type {F4} key to go to|to {Previous} {Date}|{Selection} screen", -1, -1, 0},
    {38, "Type {F6} key to go|to {Next}|{Selection} screen", -1, -1, 0},
    {39, "Type {F6} key to go|to {Next}|{Selection} screen", -1, -1, 0},
    // Key family: the day screens, the dialer, the expense day keys.
    {3000, "Type {F7} key to go to|{Previous} {Day's}|Activity Tickler", -1, -1, 0},
    {3001, "Type {F8} key to go to|{Next} {Day's}|Activity Tickler", -1, -1, 0},
    {3002, "Type {F9} key to transfer|selected events to the|next {Activity Tickler}|Date", -1, -1, 0},
    {3010, "Type {F7} key to go to|{Previous} {Day's}|Calendar", -1, -1, 0},
    {3011, "Type {F8} key to go to|{Next} {Day's}|Calendar", -1, -1, 0},
    {3012, "Type {F9} key to transfer|selected events to the|next {Calendar} Date", -1, -1, 0},
    {3022, "Type {F9} key to Display|{Expense Types}", -1, MODULE_EXPENSE, 500},
    {3022, "Type {F9} key to {Print}||{Without Saving}", -1, -1, 0},
    {3101, "Type {F2} key to|{Print} {Calendar Events}", -1, -1, 0},
    {3102, "Type {F2} key to|{Print} {Activity Tickler}|{Events}", -1, -1, 0},
    {3110, "Type {F7} key to go to|{Previous} {Day's}|Expense Journal", -1, -1, 500},
    {3111, "Type {F8} key to go to|{Next} {Day's}|Expense Journal", -1, -1, 500},
    {3110, "Type {F7} key to go to|{Previous} {Day's}|Expense Report", -1, -1, 0},
    {3111, "Type {F8} key to go to|{Next} {Day's}|Expense Report", -1, -1, 0},
    {3300, "Type {Esc} key to|{EXIT} to {Calendar}|Main Menu", -1, -1, 0},
    {3310, "Type {Esc} key to|{EXIT} to {Activity}|{Tickler} Main Menu", -1, -1, 0},
    {3320, "Type {Esc} key to|{EXIT} Phone Dialer", -1, -1, 0},
    // Icon family: the top icon row and the utility icons.
    {41, "Left Mouse Button|Starts {Activity Tickler}|Right Mouse Button|Displays {Key Icon}", -1, -1, 0},
    {42, "Left Mouse Button|Starts {Calendar}|Right Mouse Button|Displays {Key Icon}", -1, -1, 0},
    {43, "Left Mouse Button|Starts {Phone Dialer}|Right Mouse Button|Displays {Key Icon}", -1, -1, 0},
    {44, "Left Mouse Button prints|{On-Screen Information}|Right Mouse Button|(De){Activates} Printer", -1, -1, 0},
    {46, "Turns Mouse Help|{On} or {Off}", -1, -1, 0},
    {47, "Turns Tapbox Display|{Off}", -1, -1, 0},
    {48, "Turns Tapbox Display|{On}", -1, -1, 0},
    {49, "Shows {HELP} screens|when Tapbox display|is turned off", -1, -1, 0},
    {2002, "Left Mouse Button|Starts {Event Import}|Right Mouse Button|Displays {Key Icon}", -1, -1, 0},
    {2050, "Left Mouse Button|Starts {Set Area Code}|Right Mouse Button|Displays {Key Icon}", -1, -1, 0},
    {2060, "Left Mouse Button|Starts {Transfer} {Customer}|Right Mouse Button|Displays {Key Icon}", -1, -1, 0},
    {2070, "Left Mouse Button|Starts {Transfer} {Product}|Right Mouse Button|Displays {Key Icon}", -1, -1, 0},
    {2080, "Left Mouse Button|Starts {Transfer} {Event}|Right Mouse Button|Displays {Key Icon}", -1, -1, 0},
    {2090, "Left Mouse Button|Starts {Transfer} {Event}|Right Mouse Button|Displays {Key Icon}", -1, -1, 0},
    {4999, "Point and Click|Left Mouse Button|to {Change Date}", -1, -1, 0},
    // Scroll-bar family: up arrow, track, down arrow of each list.
    {400, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} {Names} from|{Customer Name List}", -1, -1, 0},
    {401, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} {Names} from|{Customer Name List}", -1, -1, 0},
    {402, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} {Names} from|{Customer Name List}", -1, -1, 0},
    {403, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} {Dates} from|{Date List}", -1, -1, 0},
    {404, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} {Dates} from|{Date List}", -1, -1, 0},
    {405, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} {Dates} from|{Date List}", -1, -1, 0},
    {406, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} from", -1, -1, 0},
    {407, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} from", -1, -1, 0},
    {408, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} from", -1, -1, 0},
    {410, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} {Products} from|{Product List}", -1, -1, 0},
    {411, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} {Products}|from {Product List}", -1, -1, 0},
    {412, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} {Products}|from {Product List}", -1, -1, 0},
    {413, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} from", -1, -1, 0},
    {414, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} from", -1, -1, 0},
    {415, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} from", -1, -1, 0},
    // Prompt family (proportional face, drawn after a cleared text area).
    {231, "Type {F9} Key or Click Left|Mouse Button on {F9}|Tapbox to {Dial} Displayed|Phone Number", -1, -1, 0},
    {299, "Type {1, 2, 3, 4, 5,} or {6}|or Click Left Mouse Button|on {1, 2, 3, 4, 5,} or 6|"
          "Tapbox to {Select Name(s)}|Select {1} to {6} Names", -1, -1, 0},
    {990, "Type {A, B, C, D, E,} or|Click Left Mouse Button|on {Year} Box to Chose Year.|"
          "Type {F} or Click on {F Box}|for {More Years}", -1, -1, 0},
    {991, "Type {A, B, C, D, E, F,}|{G, H, I, J, K, or L}|or Click Left Mouse|Button on {Month} Box|to Chose Month",
     -1, -1, 0},
};

constexpr const char* DAY_PROMPT_ROW4 = "days or {1}{, 2,} or {3} and {2nd}";
constexpr const char* DAY_PROMPT_ROW4_FEBRUARY = "days or {1} or {2} and {2nd}";

bool holds(const BalloonText& t, int code) {
    if (t.code != code) return false;
    if (t.mode >= 0 && module_state.mode_word != t.mode) return false;
    if (t.module >= 0 && module_state.module_id != t.module) return false;
    if (t.edition_from > 0 && get_edition() < t.edition_from) return false;
    return true;
}

const char* text_of(int code) {
    const BalloonVocabulary& v = balloon_vocabulary_hook();
    for (int i = 0; i < v.count; i++)
        if (holds(v.texts[i], code)) return v.texts[i].rows;
    for (int i = 0; i < v.sister_count; i++)
        if (holds(v.sister_texts[i], code)) return v.sister_texts[i].rows;
    for (const BalloonText& t : SHARED_TEXTS)
        if (holds(t, code)) return t.rows;
    return nullptr;
}

void use_font(int face, int colour) {
    text_set_font(&module_state.fonts[FONT_BIT5X7]);
    text_set_face(face);
    text_set_spacing(face == FACE_FIXED ? PITCH : 0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

// One row (up to the next '|' or the end) into pieces: plain and {red}.
struct Piece {
    char text[64];
    bool red;
};

int split_row(const char* row, Piece* pieces, int max) {
    int n = 0;
    const char* p = row;
    while (*p != '\0' && *p != '|' && n < max) {
        const bool red = *p == '{';
        if (red) p++;
        size_t len = 0;
        while (p[len] != '\0' && p[len] != '|' && p[len] != (red ? '}' : '{')) len++;
        const size_t kept = len < sizeof pieces[n].text ? len : sizeof pieces[n].text - 1;
        std::memcpy(pieces[n].text, p, kept);
        pieces[n].text[kept] = '\0';
        pieces[n].red = red;
        p += len;
        if (red && *p == '}') p++;
        if (kept > 0) n++;
    }
    return n;
}

// Draws one row centred on x + 75 at row y.
void draw_row(const char* row, int x, int y, int face, int plain) {
    Piece pieces[12];
    const int n = split_row(row, pieces, 12);
    int width = 0;
    for (int i = 0; i < n; i++) {
        use_font(face, plain);
        width += text_width(pieces[i].text);
    }
    int cx = x + 75 - width / 2;
    for (int i = 0; i < n; i++) {
        use_font(face, pieces[i].red ? RED : plain);
        text_draw(cx, y, pieces[i].text);
        cx += text_width(pieces[i].text);
    }
}

// Draws every row of a text: four-row texts from y + 15 by 10, five-row
// texts from y + 14 by 8.
void draw_rows(const char* rows, int x, int y, int face, int plain) {
    int count = 1;
    for (const char* p = rows; *p != '\0'; p++)
        if (*p == '|') count++;
    const int first = count >= 5 ? 14 : 15;
    const int step = count >= 5 ? 8 : 10;
    const char* p = rows;
    for (int i = 0; i < count; i++) {
        draw_row(p, x, y + first + step * i, face, plain);
        while (*p != '\0' && *p != '|') p++;
        if (*p == '|') p++;
    }
}

void clear_text_area(int x, int y) { gfx_fill_rect(x + 4, y + 13, x + 146, y + 53, WHITE); }

// The menu-box family: the pop-up menu's boxes (161..165 calendar,
// 181..185 tickler) and the same items on its Tapbox keys (271..275,
// 281..285).
void draw_menu_box_text(int code, int x, int y) {
    const int base = code >= 271 ? (code >= 281 ? 281 : 271) : (code >= 181 ? 181 : 161);
    const int item = code - base + 1;
    if (item < 1 || item > 5) return;
    const bool calendar = base == 161 || base == 271;
    const bool tapbox = base >= 271;
    const bool esc = item == 5;
    static const char* const CALENDAR_FUNCTIONS[] = {"Today's", "Set Calendar", "Edit Calendar", "Print Calendar"};
    static const char* const TICKLER_FUNCTIONS[] = {"Today's", "Set Activity", "Edit Activity", "Print Activity"};
    char rows[5][64];
    const char digit = static_cast<char>('0' + item);
    if (esc)
        std::strcpy(rows[0], "Type {ESC }or Point and");
    else
        std::snprintf(rows[0], sizeof rows[0], "Type '{%c}' or Point and", digit);
    std::strcpy(rows[1], "Click Left Mouse");
    if (!tapbox)
        std::strcpy(rows[2], "Button on Menu Box");
    else if (esc)
        std::strcpy(rows[2], "Button on {ESC }Tapbox");
    else
        std::snprintf(rows[2], sizeof rows[2], "Button on the {%c} Tapbox", digit);
    if (esc)
        std::snprintf(rows[3], sizeof rows[3], "to exit the {%s}", calendar ? "Calendar" : "Activity");
    else
        std::snprintf(rows[3], sizeof rows[3], "to Begin {%s}",
                      calendar ? CALENDAR_FUNCTIONS[item - 1] : TICKLER_FUNCTIONS[item - 1]);
    if (calendar)
        std::strcpy(rows[4], esc ? "Main Menu" : item == 1 ? "{Calendar }Function" : "Function");
    else
        std::strcpy(rows[4], esc ? "{Tickler }Main Menu" : "{Tickler }Function");
    clear_text_area(x, y);
    for (int i = 0; i < 5; i++) draw_row(rows[i], x, y + 14 + 8 * i, FACE_FIXED, LINE_COLOUR);
}

void draw_prompt_text(int code, int x, int y) {
    clear_text_area(x, y);
    if (code == 992) {
        char rows[256];
        std::snprintf(rows, sizeof rows, "Click Left Mouse Button|on {Day Box} or Type|{Day#} and {\"CR\"} for 1 digit|%s|"
                      "{Day#} for two digit days",
                      module_state.current_month == 2 ? DAY_PROMPT_ROW4_FEBRUARY : DAY_PROMPT_ROW4);
        draw_rows(rows, x, y, FACE_PROPORTIONAL, LINE_COLOUR);
        return;
    }
    const char* rows = text_of(code);
    if (rows != nullptr) draw_rows(rows, x, y, FACE_PROPORTIONAL, LINE_COLOUR);
}

void draw_family_text(int code, int x, int y) {
    const int plain = balloon_vocabulary_hook().plain_colour;
    const char* rows = text_of(code);
    if (rows != nullptr) draw_rows(rows, x, y, FACE_FIXED, plain);
}

// A pixel of the visible page as kept here; a place off the screen (a
// balloon standing over the right or bottom edge) reads as 0 both when it
// is kept and when it is compared.
uint8_t pixel_at(int x, int y) {
    const int c = gfx_get_pixel(x, y);
    return static_cast<uint8_t>(c < 0 ? 0 : c);
}

void close_balloon() {
    MouseHelpState& s = mouse_help_state;
    if (!s.open) return;
    s.open = false;
    // The frame ring standing whole means the balloon is still shown as a
    // whole (its text is inside the ring): everything goes back. Otherwise
    // the screen was drawn over it, and only the pixels that still show
    // the frame as drawn go back.
    bool whole = true;
    for (int i = 0; i < W && whole; i++)
        whole = pixel_at(s.x + i, s.y) == s.drawn[0][i] && pixel_at(s.x + i, s.y + H - 1) == s.drawn[H - 1][i];
    for (int j = 0; j < H && whole; j++)
        whole = pixel_at(s.x, s.y + j) == s.drawn[j][0] && pixel_at(s.x + W - 1, s.y + j) == s.drawn[j][W - 1];
    for (int j = 0; j < H; j++)
        for (int i = 0; i < W; i++)
            if (whole || pixel_at(s.x + i, s.y + j) == s.drawn[j][i]) gfx_pixel(s.x + i, s.y + j, s.under[j][i]);
}

}  // namespace

bool mouse_help_open() { return mouse_help_state.open; }

void draw_mouse_help_frame(int x, int y) {
    const GfxState kept = gfx_state();
    gfx_fill_rect(x, y, x + 150, y + 56, LINE_COLOUR);
    gfx_fill_rect(x + 1, y + 1, x + 149, y + 55, 13);
    gfx_fill_rect(x + 3, y + 12, x + 147, y + 54, WHITE);
    gfx_rect(x + 3, y + 12, x + 147, y + 54, LINE_COLOUR);
    gfx_fill_rect(x + 3, y + 2, x + 147, y + 10, LINE_COLOUR);
    gfx_fill_rect(x + 30, y + 3, x + 120, y + 9, WHITE);
    gfx_rect(x + 30, y + 2, x + 120, y + 10, RED);
    gfx_rect(x + 29, y + 2, x + 121, y + 10, RED);
    gfx_fill_rect(x + 40, y + 3, x + 41, y + 9, RED);
    gfx_fill_rect(x + 109, y + 3, x + 110, y + 9, RED);
    gfx_fill_rect(x + 31, y + 3, x + 39, y + 9, 11);
    gfx_fill_rect(x + 111, y + 3, x + 119, y + 9, 11);
    use_font(FACE_FIXED, LINE_COLOUR);
    text_draw(x + 47, y + 2, "mouse help");
    gfx_state_edit() = kept;
}

// The balloon draws in its own font and colours and leaves the caller's
// settings and words as they were (overlay.h).
void show_mouse_help(int code, int x, int y) {
    Overlay kept;
    overlay_begin(kept);
    hide_pointer();
    const int page = gfx_state().page;
    // The balloon's fonts are its own: the caller's text settings (a
    // field's font, say) are put back after.
    const TextSettings text = gfx_state().text;
    gfx_set_page(0);
    MouseHelpState& s = mouse_help_state;
    if (code == BALLOON_CLOSE) {
        // Only the balloon that stands at (x, y): a close sent for a
        // balloon that another one has already replaced leaves the new one.
        if (s.open && s.x == x && s.y == y) close_balloon();
    } else {
        close_balloon();
        module_state.balloon_x = x;
        module_state.balloon_y = y;
        s.x = x;
        s.y = y;
        for (int j = 0; j < H; j++)
            for (int i = 0; i < W; i++) s.under[j][i] = pixel_at(x + i, y + j);
        draw_mouse_help_frame(x, y);
        for (int j = 0; j < H; j++)
            for (int i = 0; i < W; i++) s.drawn[j][i] = pixel_at(x + i, y + j);
        s.open = true;
        if (code >= 160 && code <= 289) draw_menu_box_text(code, x, y);
        if ((code >= 41 && code <= 49) || code == 2002 || (code >= 2050 && code <= 2090) || code == 4999) {
            clear_text_area(x, y);
            draw_family_text(code, x, y);
        }
        if (code <= 40 || (code >= 3000 && code <= 3350)) draw_family_text(code, x, y);
        if (code >= 400 && code <= 450) draw_family_text(code, x, y);
        if (code >= 901 && code <= 919) module_balloon_hook(code, x, y);
        if ((code >= 990 && code <= 992) || code == 299 || code == 231) draw_prompt_text(code, x, y);
    }
    gfx_set_page(page);
    gfx_state_edit().text = text;
    show_pointer();
    overlay_end(kept);
}

void draw_mouse_help_rows(const char* rows, int x, int y) {
    const GfxState kept = gfx_state();
    hide_pointer();
    const TextSettings text = gfx_state().text;
    clear_text_area(x, y);
    draw_rows(rows, x, y, FACE_FIXED, LINE_COLOUR);
    gfx_state_edit().text = text;
    show_pointer();
    gfx_state_edit() = kept;
}

void draw_calendar_line_balloon(int code, int x, int y) {
    const GfxState kept = gfx_state();
    if (code < 140 || code > 155) {
        gfx_state_edit() = kept;
        return;
    }
    static const char* const HOURS[] = {"5", "6", "7", "8", "9", "1O", "11", "12",
                                        "1", "2", "3", "4", "5", "6", "7", "8"};
    hide_pointer();
    const TextSettings text = gfx_state().text;
    clear_text_area(x, y);
    char rows[128];
    std::snprintf(rows, sizeof rows, "%s|{%s:OO %cM Event}|{Schedule }in Box",
                  module_state.field_code == 712 ? "Edit Calendar" : "Enter Calendar", HOURS[code - 140],
                  code <= 146 ? 'A' : 'P');
    draw_rows(rows, x, y, FACE_FIXED, LINE_COLOUR);
    gfx_state_edit().text = text;
    show_pointer();
    gfx_state_edit() = kept;
}

void draw_tickler_line_balloon(int code, int x, int y) {
    const GfxState kept = gfx_state();
    if (code < 160 || code > 167) {
        gfx_state_edit() = kept;
        return;
    }
    hide_pointer();
    const TextSettings text = gfx_state().text;
    clear_text_area(x, y);
    char rows[128];
    std::snprintf(rows, sizeof rows, "%s|{Activity %d Schedule}|in Box",
                  module_state.field_code == 812 ? "Edit Activity Tickler" : "Enter Activity Tickler", code - 159);
    draw_rows(rows, x, y, FACE_FIXED, LINE_COLOUR);
    gfx_state_edit().text = text;
    show_pointer();
    gfx_state_edit() = kept;
}
