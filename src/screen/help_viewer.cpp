// The help viewer: the record of help_screen_number drawn as one or two
// framed pages by its line codes (help_record.h), the keys and clicks that
// test the key caps, pictures and demonstrations it shows, then the Icon
// Help page. The screen under the window is kept on page 1 (columns
// 50..590) and put back at each page change and when the viewer leaves.
#include "help_viewer.h"

#include <cstdio>
#include <cstring>

#include "clock.h"
#include "colours.h"
#include "dialog_frames.h"
#include "graphics.h"
#include "help_record.h"
#include "icon_help.h"
#include "keyboard.h"
#include "module_state.h"
#include "mouse.h"
#include "mouse_driver.h"
#include "overlay.h"
#include "text.h"
#include "trace.h"

namespace {

// The window spans columns 50..590, so its middle is column 320, where the titles and hint rows
// are centred. CENTRE_Y is the middle row of a 350-row screen, and draw_page grows each page's
// window equally up and down from it.
constexpr int WIN_X0 = 50, WIN_X1 = 590;
constexpr int CENTRE_Y = 175;
constexpr int SCREEN_BOTTOM = 349;
constexpr int FIELD_DIALER = 221;
constexpr int PRESS_TICKS = 15, SHIFT_TAB_TICKS = 27, PICK_TICKS = 9;

// What a line of a page shows that answers keys or clicks.
enum ActorKind { ACTOR_CAP, ACTOR_PICTURE, ACTOR_PICK, ACTOR_BAR };

// One entry per drawn line that can be tested. It keeps the places draw_page worked out, so that a
// test repaints the cap and its words exactly where they stand without laying the page out again,
// and the record line, from which the text can be fetched once more.
struct Actor {
    ActorKind kind;
    char key;    // the line code's third character
    char style;  // its second
    int line;    // record line
    int x, y;    // the cap's, picture's or demonstration's top left
    int text_x, text_y;
};

// A record line adds at most one actor and a page has at most HELP_LINES lines, so draw_page can
// append without checking for room. A line code that made two actors would break this.
constexpr int MAX_ACTORS = HELP_LINES;

// The caller sets first, end, two_page, number and has_end before draw_page, which works out top
// and bottom, fills the actors and clears the three test flags. The same object serves both pages,
// so nothing tested on page 1 carries over in it.
struct Page {
    int first, end;  // record lines first..end-1
    bool two_page;
    int number;      // 1 or 2
    int top, bottom;
    bool has_end;    // the record has its "9" line
    Actor actors[MAX_ACTORS];
    int actor_count;
    bool j_tested;   // the first F10 went to the "j" cap
    bool shift_held; // the Shift cap of the pair is held down by a click
    bool bar_low;    // the scroll-bar demonstration's button in the lower half
};

struct ViewerRun {
    int tab;  // the tab stop in pixels, kept across lines and pages
};
// Shared by draw_split, which sets the tab, and draw_page, which places later lines by it. The
// lines therefore have to be drawn in record order. show_help_screens zeroes it once per opening,
// not per page.
ViewerRun run;

// The text of a record line, at most 80 characters, always terminated.
void line_text(int line, char out[HELP_TEXT_SIZE]) {
    std::memcpy(out, help_viewer_state.record.text[line], HELP_TEXT_MAX);
    out[HELP_TEXT_MAX] = '\0';
}
char code_at(int line, int i) { return help_viewer_state.record.codes[line][i]; }

// The font is chosen anew before each measuring or drawing of line text, because the caps, titles
// and hints select other fonts in between.
void use_line_text_font() { use_box_font(FONT_HLV13, TEXT_FACE_PLAIN, 2); }

// Leaves the line font selected, so code that measures between two pieces of cap or title text has
// to select its own font again.
int width_of(const char* s) {
    use_line_text_font();
    return text_width(s);
}

void draw_text(int x, int y, const char* s, int colour) {
    use_line_text_font();
    // The white background suits text inside the page. Cap labels use TEXT_NO_BACKGROUND instead,
    // since they may stand on a filled cap.
    text_set_colour(colour, WHITE);
    text_draw(x, y, s);
}

// The end of the record's lines: the first "9" line, or the first line with
// no code at all, or the 30th line (a record without its end line shows
// the lines it has, never more than its 30).
int record_end(bool* has_end) {
    *has_end = false;
    for (int i = 0; i < HELP_LINES; ++i) {
        const char type = code_at(i, 0);
        if (type == '9') {
            *has_end = true;
            return i;
        }
        if (type == '\0') return i;
    }
    return HELP_LINES;
}

// A text or heading line after a key or picture line starts below the cap
// (22 rows from 4 above the key line's row), which the 13-pixel step alone
// would have it drawn over, cutting off the cap's bottom edge. The page is
// as much taller. (The demonstrations keep their own places.)
constexpr int BELOW_CAP = 6;

bool is_key_or_picture(char type) { return type == '2' || type == '3'; }

bool starts_below_cap(char prev_type, char type, char style) {
    // Style "u" is left out because draw_page puts such a line on the row of the line before it,
    // beside that line's text and not under the cap. Example: a key line's text is at row 100, its
    // cap covers 96..118, and the 13-pixel step would start the next line at 113; BELOW_CAP moves
    // it to 119.
    return is_key_or_picture(prev_type) && (type == '0' || type == '1' || type == 'Z' || type == 'z') && style != 'u';
}

bool is_spacing_style(char style) {
    return style == 'k' || style == 'p' || style == '1' || style == '2' || style == '5' || style == '3';
}

// The height of the page of lines first..end-1.
int page_height(int first, int end) {
    // This adds up the steps draw_page will take, before anything is drawn, because the window
    // must be framed first. The two work from the same line codes, so a new line type or a changed
    // step there needs its match here, or the last lines meet the hint band and are left out.
    int lines = 0, keys = 0, pictures = 0, picks = 0, bars = 0, below_caps = 0;
    char prev_type = ' ';
    for (int i = first; i < end; ++i) {
        const char type = code_at(i, 0), style = code_at(i, 1), key = code_at(i, 2);
        if (type == '8') continue;
        if (starts_below_cap(prev_type, type, style)) below_caps++;
        // Noted before the skips below, because draw_page too counts a "u" line or a pick line as
        // the previous one. A page break, skipped above, changes nothing in either loop.
        prev_type = type;
        // Such a line shares the row of the line before it, and draw_page gives it no step, so it
        // takes no height.
        if (style == 'u' && key == '8') continue;
        if (type == '4') {
            picks++;
            continue;
        }
        lines++;
        // A "Z" line's style is the first digit of its tab stop. Without the exception, a tab stop
        // such as 12 or 35 would be taken for a spacing style and add an empty line.
        if (is_spacing_style(style) && type != 'Z') lines++;
        if (type == '2') keys++;
        if (type == '3') pictures++;
        if (type == '5') bars++;
    }
    // The 52 are the 15 rows above the first line and the 37 that draw_page keeps below its last.
    // Example: a heading of style "1" and two key lines of a style without spacing give 52 + 13 *
    // 4 + 8 * 2 = 120, so the window is rows 115..235.
    return 52 + 13 * lines + 8 * keys + 9 * pictures + 19 * picks + 56 * bars + BELOW_CAP * below_caps;
}

// Cap labels by the key character of a key line.
const char* cap_label(char key) {
    static const char* const DIGITS[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const LETTERS[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
    // "1" and "j" both name F10, so one page can carry two F10 caps that page_key still tells
    // apart. As "j" is taken here, the letters below run "a".."i" for the digits and "k".."v" for
    // A..L: "c" gives "3" and "m" gives "C". An unknown character gives a blank cap.
    switch (key) {
    case '1': case 'j': return "F1O";
    case '2': return "F1";
    case '3': return "F2";
    case '4': return "F3";
    case '5': return "F4";
    case '6': return "ESC";
    case '7': return "F6";
    case '8': return "F7";
    case '9': return "F8";
    case 'x': return "F9";
    default: break;
    }
    if (key >= 'a' && key <= 'i') return DIGITS[key - 'a'];
    if (key >= 'k' && key <= 'v') return LETTERS[key - 'k'];
    return "";
}

void draw_cap(int x, int y, int width, const char* label, bool pressed, int label_dx) {
    // A pressed cap moves two pixels left and two down. The white rectangle covers both positions,
    // so either state can be drawn straight over the other: a cap at column 58 is 58..93 when up
    // and 56..91 when down, and 56..93 is cleared.
    const int dx = pressed ? -2 : 0, dy = pressed ? 2 : 0;
    gfx_fill_rect(x - 2, y, x + width, y + 24, WHITE);
    gfx_fill_rect(x + dx, y + dy, x + width + dx, y + 22 + dy, pressed ? LINE_COLOUR : WHITE);
    gfx_rect(x + dx, y + dy, x + width + dx, y + 22 + dy, 10);
    gfx_rect(x + 1 + dx, y + 1 + dy, x + width - 1 + dx, y + 21 + dy, 10);
    // The three-character labels get the smaller last argument. They are found by their text, so a
    // change to either spelling in cap_label has to be made here as well.
    const bool narrow = std::strcmp(label, "F1O") == 0 || std::strcmp(label, "ESC") == 0;
    use_box_font(FONT_BIT5X7, TEXT_FACE_PLAIN | TEXT_FACE_FIXED_BIT, narrow ? 5 : 7);
    text_set_colour(pressed ? WHITE : LINE_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(x + label_dx + dx, y + 8 + dy, label);
}

void draw_key_cap(const Actor& a, bool pressed) { draw_cap(a.x, a.y, 35, cap_label(a.key), pressed, 8); }

const char* picture_label(char key) {
    // Three characters share "Enter" and two share "Tab". The cap looks the same, but page_key,
    // page_click and picture_words tell them apart by the character, and draw_page places the text
    // of "6" and "7" further left.
    switch (key) {
    case '1': case '6': case '7': return "Enter";
    case '2': return "Backspace";
    case '3': case '5': return "Tab";
    case '4': return "Shift";
    default: return "";
    }
}

void draw_picture(int x, int y, const char* label, bool pressed, bool label_stays) {
    const int dx = pressed ? -2 : 0, dy = pressed ? 2 : 0;
    gfx_fill_rect(x - 2, y, x + 77, y + 24, WHITE);
    gfx_fill_rect(x + dx, y + dy, x + 75 + dx, y + 22 + dy, pressed ? LINE_COLOUR : WHITE);
    gfx_rect(x + dx, y + dy, x + 75 + dx, y + 22 + dy, 10);
    gfx_rect(x + 1 + dx, y + 1 + dy, x + 74 + dx, y + 21 + dy, 10);
    use_box_font(FONT_BIT5X7, TEXT_FACE_PLAIN | TEXT_FACE_FIXED_BIT, 7);
    const bool white = pressed && !label_stays;
    text_set_colour(white ? WHITE : (pressed ? WHITE : LINE_COLOUR), TEXT_NO_BACKGROUND);
    if (pressed && label_stays) text_set_colour(LINE_COLOUR, WHITE);
    text_draw(x + 8 + dx, y + 8 + dy, label);
}

// The Shift-Tab pair: its Tab cap stands 85 pixels right of the Shift cap.
constexpr int SHIFT_TAB_STEP = 85;

void draw_picture_actor(const Actor& a, bool pressed) {
    draw_picture(a.x, a.y, picture_label(a.key), pressed, a.key == '2');
    // The pair is one actor, stored at the Shift cap; its Tab cap has no entry of its own. Code
    // that tests or clicks it must add SHIFT_TAB_STEP itself. The Tab cap is drawn up here even
    // when the Shift cap is pressed.
    if (a.key == '4') draw_picture(a.x + SHIFT_TAB_STEP, a.y, "Tab", false, false);
}

void draw_pick_key(const Actor& a, const char* label, bool pressed) {
    const int dx = pressed ? -2 : 0, dy = pressed ? 2 : 0;
    gfx_fill_rect(a.x - 2, a.y, a.x + 22, a.y + 18, WHITE);
    gfx_fill_rect(a.x + dx, a.y + dy, a.x + 20 + dx, a.y + 16 + dy, pressed ? LINE_COLOUR : WHITE);
    gfx_rect(a.x + dx, a.y + dy, a.x + 20 + dx, a.y + 16 + dy, 10);
    use_box_font(FONT_BIT5X7, TEXT_FACE_PLAIN | TEXT_FACE_FIXED_BIT, 7);
    text_set_colour(pressed ? WHITE : LINE_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(a.x + 7 + dx, a.y + 5 + dy, label);
}

const char* bar_list_name(char key) {
    static const char* const NAMES[] = {"Customer Name List",    "Date List",          "Order List",
                                        "Sales Call Report List", "Expense Report List", "Name List",
                                        "Product List",          "Product Category List"};
    // The key character picks the same entry here, in bar_object_word and in BAR_UP_DOWN_X, so the
    // three tables must keep one order and one length. Outside "1".."8" the name is empty.
    return key >= '1' && key <= '8' ? NAMES[key - '1'] : "";
}
const char* bar_object_word(char key) {
    static const char* const WORDS[] = {"Customer Name ", "Date ", "Order Number ", "Report Date ",
                                        "Report Date ",    "Name ", "Product ",      "Product Category "};
    return key >= '1' && key <= '8' ? WORDS[key - '1'] : "";
}
// The column where "Up and Down" starts for each list name, so that it stands to the right of the
// name. A changed name in bar_list_name may need a new column.
constexpr int BAR_UP_DOWN_X[8] = {241, 171, 176, 255, 251, 176, 191, 253};

// The scroll-bar demonstration: up arrow, a 30-pixel track with its
// 15-pixel button, down arrow, 21 pixels wide from (x, y).
void draw_bar(const Actor& a, bool low) {
    const int x = a.x, y = a.y;
    gfx_fill_rect(x, y, x + 21, y + 60, WHITE);
    gfx_rect(x, y, x + 21, y + 60, LINE_COLOUR);
    gfx_rect(x, y, x + 21, y + 15, LINE_COLOUR);
    gfx_rect(x, y + 45, x + 21, y + 60, LINE_COLOUR);
    const GfxPoint up[3] = {{x + 10, y + 3}, {x + 4, y + 12}, {x + 17, y + 12}};
    const GfxPoint down[3] = {{x + 10, y + 57}, {x + 4, y + 48}, {x + 17, y + 48}};
    gfx_fill_polygon(up, 3, LINE_COLOUR);
    gfx_fill_polygon(down, 3, LINE_COLOUR);
    // The track runs from y + 15 to y + 45, and the button fills its upper or its lower half; it
    // has no places in between.
    const int by = y + 15 + (low ? 15 : 0);
    gfx_fill_rect(x + 2, by, x + 19, by + 15, 7);
    gfx_rect(x + 2, by, x + 19, by + 15, LINE_COLOUR);
}

void draw_bar_name(const Actor& a, bool low) {
    const int row = a.y + 30;
    // Clears rows a.y + 30 to a.y + 57 only, right of the bar. The two lines of instructions above
    // and the record's own text at a.y + 61 are drawn once by draw_page and must survive each move
    // of the button.
    gfx_fill_rect(105, row, 584, row + 27, WHITE);
    // An unknown key falls back to the first column, only to keep the index inside the table.
    const int k = a.key >= '1' && a.key <= '8' ? a.key - '1' : 0;
    draw_text(105, low ? row + 14 : row, bar_list_name(a.key), low ? RED : LINE_COLOUR);
    draw_text(BAR_UP_DOWN_X[k], row, "Up and Down", LINE_COLOUR);
}

// A split line: the text up to and including its first "-" in red, the
// rest in colour 5 after it (or at x + tab for style "q"). Sets the tab
// stop to the red part's width plus an "E".
void draw_split(int x, int y, const char* s, char style, int red, int rest) {
    const char* dash = std::strchr(s, '-');
    // Without a "-" the whole line is in the rest colour and the tab stop keeps its earlier value,
    // so the lines after it still align to the last split one.
    if (dash == nullptr) {
        draw_text(x, y, s, rest);
        return;
    }
    char head[HELP_TEXT_SIZE];
    // The text has at most 80 characters, so even a "-" in the last place leaves room for the NUL.
    const size_t n = static_cast<size_t>(dash - s) + 1;
    std::memcpy(head, s, n);
    head[n] = '\0';
    draw_text(x, y, head, red);
    const int head_width = width_of(head);
    // Style "q" uses the tab stop and the other styles set it. Example: with a red part 30 pixels
    // wide and an "E" of 8, the rest starts at x + 30 and the tab becomes 38; a later "q" line
    // starts its rest at x + 38, however long its own red part is.
    draw_text(style == 'q' ? x + run.tab : x + head_width, y, dash + 1, rest);
    if (style != 'q') run.tab = head_width + width_of("E");
}

bool split_style(char type, char style) {
    return type == 'Z' || type == 'z' || style == 'z' || style == 'w' || style == 'y' || style == 'q';
}

// Draws a line's text at its place in the given colours.
void draw_line_text(int line, int x, int y, int red, int rest) {
    char s[HELP_TEXT_SIZE];
    line_text(line, s);
    const char type = code_at(line, 0), style = code_at(line, 1);
    if (split_style(type, style))
        draw_split(x, y, s, style, red, rest);
    else
        draw_text(x, y, s, rest);
}

void draw_band(const Page& p) {
    // Has to come after draw_window, whose white fill reaches down to bottom - 6 and would cover
    // the band.
    gfx_fill_rect(55, p.bottom - 29, 585, p.bottom - 2, LINE_COLOUR);
    gfx_rect(56, p.bottom - 28, 584, p.bottom - 3, 11);
    gfx_line(55, p.bottom - 29, 585, p.bottom - 29, 13);
}

void draw_centred_pieces(int y, const TextPiece* pieces, int count) {
    use_title_font();
    draw_pieces_centred(320, y, pieces, count);
}

void draw_hints(const Page& p, char last_type) {
    // The last line drawn decides: only a page that ends in a key, picture or pick line, or any
    // page for the FIELD_DIALER field, is described as one to test. A single page that ends
    // otherwise has an empty band.
    const bool keys = last_type == '2' || last_type == '3' || last_type == '4' ||
                      module_state.field_code == FIELD_DIALER;
    if (keys) {
        const TextPiece row1[] = {
            {"Type Displayed Keys or Click Left Mouse Button on Tapbox To Test -", 13},
            {"- Type Esc To Exit", 12}};
        draw_centred_pieces(p.bottom - 23, row1, 2);
        // Without an end line the hint offers more tapbox help instead of the Icon Help. Only the
        // wording changes; the way on from the page is the same.
        const TextPiece row2[] = {{"Type Any Other Key or Click Right Mouse Button for ", 15},
                                  {p.has_end ? "Icon" : "More Tapbox", 15},
                                  {" Help", 15}};
        draw_centred_pieces(p.bottom - 13, row2, 3);
    } else if (p.two_page) {
        const TextPiece row1[] = {{"Type Esc to Exit", 12}};
        draw_centred_pieces(p.bottom - 23, row1, 1);
        const TextPiece row2[] = {{"Type Any Other Key or Click Right Mouse Button for Tapbox Help", 15}};
        draw_centred_pieces(p.bottom - 13, row2, 1);
    }
}

void draw_window(int top, int bottom, const char* title) {
    // The frame starts two rows above top, so top must be at least 2. show_help_screens draws the
    // Icon Help's window with this too, with bounds that come from icon_help_window.
    gfx_fill_rect(50, top - 2, 590, bottom, LINE_COLOUR);
    gfx_fill_rect(52, top, 588, bottom - 1, 13);
    gfx_fill_rect(55, top + 1, 585, top + 10, LINE_COLOUR);
    gfx_rect(55, top + 12, 585, bottom - 5, LINE_COLOUR);
    gfx_fill_rect(275, top, 365, top + 11, WHITE);
    gfx_fill_rect(275, top, 276, top + 11, RED);
    gfx_fill_rect(364, top, 365, top + 11, RED);
    gfx_fill_rect(56, top + 13, 584, bottom - 6, WHITE);
    use_box_font(FONT_BIT5X8, TEXT_FACE_PLAIN | TEXT_FACE_FIXED_BIT, 6);
    text_set_colour(LINE_COLOUR, TEXT_NO_BACKGROUND);
    text_set_align(TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
    text_draw(320, top + 2, title);
    // Back to left alignment, which the line texts and cap labels drawn next count on without
    // setting it.
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    trace_event("help window %s %d..%d", title, top, bottom);
}

// The full height of the columns is kept, not just the window's rows, so one copy serves both
// pages and the Icon Help, whatever their heights. It has to be taken before the first window is
// drawn and with the pointer hidden, or the pointer's image would be put back with the screen.
void save_screen() { gfx_copy_rect(0, WIN_X0, 0, WIN_X1, SCREEN_BOTTOM, 1, WIN_X0, 0); }
void restore_screen() { gfx_copy_rect(1, WIN_X0, 0, WIN_X1, SCREEN_BOTTOM, 0, WIN_X0, 0); }

// Draws page p (the pointer hidden): its window, its lines, its hint band,
// and notes its actors; shows the pointer.
void draw_page(Page& p) {
    const int height = page_height(p.first, p.end);
    int h = height / 2;
    // At the limit of 173 the window is rows 2..348, which leaves room for the frame's two rows
    // above top. A taller page is cut by the last_row test below.
    if (h > CENTRE_Y - 2) h = CENTRE_Y - 2;  // a window never taller than the screen
    p.top = CENTRE_Y - h;
    p.bottom = CENTRE_Y + h;
    // Actors from the page before would answer keys and clicks at places where nothing is drawn
    // any more.
    p.actor_count = 0;
    p.j_tested = false;
    p.shift_held = false;
    p.bar_low = false;
    char title[16];
    std::snprintf(title, sizeof title, "Help Screen %d", p.number);
    draw_window(p.top, p.bottom, title);
    draw_band(p);
    set_pointer_range(WIN_X0, p.top, WIN_X1, p.bottom);
    set_pointer_position(550, p.top + 20);
    const int last_row = p.bottom - 37;  // lines stop above the hint band
    int y = p.top + 15;
    int prev_y = y, prev_end = 60;
    char prev_type = ' ', last_type = ' ';
    for (int i = p.first; i < p.end; ++i) {
        const char type = code_at(i, 0), style = code_at(i, 1), key = code_at(i, 2);
        if (type == '8') continue;
        char s[HELP_TEXT_SIZE];
        line_text(i, s);
        const bool after_key = prev_type == '2' || prev_type == '3';
        int row = y, x = 60, advance = 13;
        if (type == '2' || type == '3') {
            // A second key or picture line directly under another gets four more rows to make room
            // for its cap. Example: from y = 100 the first text is at row 104 and the step is 17;
            // the second starts from 117, its text is at 125 and its step is 21.
            row = y + 4 + (after_key ? 4 : 0) + (style == '1' ? 4 : 0);
            advance = row - y + 13;
        } else if (type == '4') {
            advance = 19;
        } else if (type == '5') {
            advance = 13 + 56;
        } else if (type == '0' && (key == '8' || key == '9')) {
            // 106 is the text column of the key lines, so this text lines up one "E" past the red
            // part of the last split line above it.
            x = 106 + run.tab;
            if (style == 'u') {
                // Set beside the previous line's text, 31 pixels after its end. Key "8" takes no
                // step of its own; key "9" still moves on by a full line.
                row = prev_y;
                x = prev_end - 15 + 46;
                if (key == '8') advance = 0;
            }
        } else if (type == '0' && key == '7') {
            x = style == 'x' ? 106 + run.tab : style == 'q' ? 106 : 60;
        } else if (style == 'v' || style == 'p') {
            x = 52 + run.tab + width_of("- ");
        } else if (style == 'j' || style == 'k') {
            x = 50 + width_of("Product Category/Year - ");
        }
        // A heading has a fixed step of 26. page_height arrives at the same 26 for a heading with
        // a spacing style, by counting two lines.
        if (type == '1') advance = 26;
        // As in page_height, the style of a "Z" line is a digit of its tab stop and must not be
        // taken for spacing.
        if (is_spacing_style(style) && style != '1' && style != '2' && type != 'Z' && type != '1') advance += 13;
        if (starts_below_cap(prev_type, type, style)) {
            row += BELOW_CAP;
            advance += BELOW_CAP;
        }
        // The first line that does not fit ends the page, and the lines after it are left out as
        // well. They make no actor, so a key or click never tests something that is not shown, and
        // last_type stays that of the last line drawn.
        if (y + advance > last_row) break;
        last_type = type;
        switch (type) {
        case '1':
            draw_text(60, row, s, LINE_COLOUR);
            gfx_line(60, row + 15, 60 + width_of(s) - 1, row + 15, LINE_COLOUR);
            prev_end = 60 + width_of(s);
            break;
        case '2': {
            Actor a{ACTOR_CAP, key, style, i, 58, row - 4, 106, row};
            p.actors[p.actor_count++] = a;
            draw_key_cap(a, false);
            draw_line_text(i, 106, row, RED, LINE_COLOUR);
            prev_end = 106 + width_of(s);
            break;
        }
        case '3': {
            // The Shift-Tab pair reaches column 220 (60 + 85 + 75), so text beside pictures starts
            // at 245. "6" and "7" are single Enter caps, which end at 135, and can have their text
            // at 150.
            const int tx = (key == '6' || key == '7') ? 150 : 245;
            Actor a{ACTOR_PICTURE, key, style, i, 60, row - 4, tx, row};
            p.actors[p.actor_count++] = a;
            draw_picture_actor(a, false);
            draw_line_text(i, tx, row, RED, LINE_COLOUR);
            prev_end = tx + width_of(s);
            break;
        }
        case '4': {
            Actor a{ACTOR_PICK, key, style, i, 68, row, 105, row + 2};
            p.actors[p.actor_count++] = a;
            draw_pick_key(a, key == '5' ? "1" : "a", false);
            draw_text(105, row + 2, s, LINE_COLOUR);
            prev_end = 105 + width_of(s);
            break;
        }
        case '5': {
            Actor a{ACTOR_BAR, key, style, i, 62, row, 105, row + 61};
            p.actors[p.actor_count++] = a;
            draw_bar(a, false);
            draw_text(105, row + 2, "Point and click left mouse button on scroll bar arrows or click", LINE_COLOUR);
            draw_text(105, row + 15, "and drag scroll bar button to move", LINE_COLOUR);
            draw_bar_name(a, false);
            draw_text(60, row + 61, s, LINE_COLOUR);
            prev_end = 60 + width_of(s);
            break;
        }
        case 'Z':
            // Style and key are read as a two-digit number of "E" widths: "1" and "2" set the tab
            // to 12 of them. It is set before the draw, so it already holds for this line. When
            // either is not a digit, the earlier tab stays.
            if (style >= '0' && style <= '9' && key >= '0' && key <= '9')
                run.tab = ((style - '0') * 10 + (key - '0')) * width_of("E");
            draw_split(x, row, s, 'q', RED, LINE_COLOUR);
            prev_end = x + width_of(s);
            break;
        case 'z':
            draw_split(x, row, s, 'q', RED, LINE_COLOUR);
            prev_end = x + width_of(s);
            break;
        default:
            if (split_style(type, style))
                draw_split(x, row, s, style, RED, LINE_COLOUR);
            else
                draw_text(x, row, s, LINE_COLOUR);
            prev_end = x + width_of(s);
            break;
        }
        prev_type = type;
        prev_y = row;
        y += advance;
    }
    draw_hints(p, last_type);
    trace_event("help page %d lines %d..%d", p.number, p.first, p.end - 1);
    show_pointer();
}

const Actor* find_actor(const Page& p, ActorKind kind, char key) {
    for (int i = 0; i < p.actor_count; ++i)
        if (p.actors[i].kind == kind && p.actors[i].key == key) return &p.actors[i];
    return nullptr;
}

// Line codes have no NUL of their own, so the next line's code is copied and ended before the
// search; otherwise strstr would run on into the codes after it. The record's last line has no
// next one.
bool next_code_has(int line, const char* what) {
    if (line + 1 >= HELP_LINES) return false;
    char code[HELP_CODE_SIZE + 1];
    std::memcpy(code, help_viewer_state.record.codes[line + 1], HELP_CODE_SIZE);
    code[HELP_CODE_SIZE] = '\0';
    return std::strstr(code, what) != nullptr;
}

// Needed before new words are drawn, because shorter ones would leave the end of the old ones
// standing. It stops at column 583, inside the frame.
void clear_text(const Actor& a) { gfx_fill_rect(a.text_x, a.text_y, 583, a.text_y + 12, WHITE); }

// The test of a key cap: pressed, its text in red; after 15 ticks the cap
// normal again and the text redrawn as its key asks.
void test_cap(const Actor& a, bool function_key, bool f9) {
    hide_pointer();
    trace_event("help test cap %s", cap_label(a.key));
    draw_key_cap(a, true);
    clear_text(a);
    draw_line_text(a.line, a.text_x, a.text_y, RED, RED);
    clock_wait_ticks(PRESS_TICKS);
    draw_key_cap(a, false);
    clear_text(a);
    const bool split = a.style == 'z' || a.style == 'w' || a.style == 'y';
    if (function_key) {
        // A function key's text stays red after its test, as a mark that it was tried; of a "z",
        // "w" or "y" line only the part up to the "-" stays red. The other caps, below, go back to
        // the normal colour except for a red head.
        draw_line_text(a.line, a.text_x, a.text_y, RED, split ? LINE_COLOUR : RED);
    } else {
        const bool red_head = f9 || a.style == 'z' || next_code_has(a.line, "0q");
        draw_line_text(a.line, a.text_x, a.text_y, red_head ? RED : LINE_COLOUR, LINE_COLOUR);
    }
    show_pointer();
}

void test_picture(const Actor& a, const char* words) {
    hide_pointer();
    trace_event("help test picture %c", a.key);
    draw_picture_actor(a, true);
    clear_text(a);
    draw_text(a.text_x, a.text_y, words, RED);
    clock_wait_ticks(PRESS_TICKS);
    draw_picture_actor(a, false);
    clear_text(a);
    // The words of the test stay in place of the record's line text; for an Enter "1" or a Tab
    // picture these are fixed words, not the record's.
    draw_text(a.text_x, a.text_y, words, LINE_COLOUR);
    show_pointer();
}

// The result may point into s, so the caller's buffer has to last until the words are drawn. Only
// key "7" shows the record's own line.
const char* picture_words(const Actor& a, char s[HELP_TEXT_SIZE]) {
    if (a.key == '6') return "Ends day selection for single digit dates";
    if (a.key == '7') {
        line_text(a.line, s);
        return s;
    }
    return "Move to next input line";
}

void test_shift_tab(const Actor& a) {
    hide_pointer();
    trace_event("help test picture shift-tab");
    draw_picture(a.x, a.y, "Shift", true, false);
    draw_picture(a.x + SHIFT_TAB_STEP, a.y, "Tab", true, false);
    clear_text(a);
    draw_text(a.text_x, a.text_y, "Move back to previous input line", RED);
    clock_wait_ticks(SHIFT_TAB_TICKS);
    draw_picture(a.x + SHIFT_TAB_STEP, a.y, "Tab", false, false);
    draw_picture(a.x, a.y, "Shift", false, false);
    clear_text(a);
    draw_text(a.text_x, a.text_y, "Move back to previous input line", LINE_COLOUR);
    show_pointer();
}

// The pick demonstration: a letter (or digit) picked from the list.
void test_pick(const Page& p, const Actor& a, char picked) {
    const Actor* bar = nullptr;
    for (int i = 0; i < p.actor_count; ++i)
        if (p.actors[i].kind == ACTOR_BAR) bar = &p.actors[i];
    // A pick of key "5" is always about customer names. The others take their word from the
    // scroll-bar demonstration on the same page, the last one if there are several, and have none
    // without it.
    const char* word = a.key == '5' ? "Customer Name " : bar != nullptr ? bar_object_word(bar->key) : "";
    const char label[2] = {picked, '\0'};
    char quoted[8];
    std::snprintf(quoted, sizeof quoted, " '%c' ", picked);
    hide_pointer();
    trace_event("help test pick %c", picked);
    for (int pass = 0; pass < 2; ++pass) {
        const int colour = pass == 0 ? RED : LINE_COLOUR;
        // The cap keeps the picked character after the second pass, so a pick of "c" leaves "c" on
        // a cap that was drawn as "a".
        draw_pick_key(a, label, pass == 0);
        clear_text(a);
        int x = a.text_x;
        draw_text(x, a.text_y, word, colour);
        x += width_of(word);
        draw_text(x, a.text_y, "at position ", colour);
        x += width_of("at position ");
        // Clears the place of the character before it is drawn. The pieces are drawn from left to
        // right, each starting where the measured width of the one before ends, so this order has
        // to stay.
        gfx_fill_rect(x, a.text_y - 8, x + 20, a.text_y + 20, WHITE);
        draw_text(x, a.text_y, quoted, RED);
        x += width_of(quoted);
        draw_text(x, a.text_y, " selected", colour);
        if (pass == 0) clock_wait_ticks(PICK_TICKS);
    }
    show_pointer();
}

// The year pick of A..F and the month pick of page 2.
void test_letter(const Page& p, int letter) {
    // The second digit of the screen number chooses the wording on page 1. Letter A gives "Selects
    // 1994, 1999, or 2004 Forecast" for a digit up to "3" and "Selects the Year 1994, 1999, or
    // 2004 " above it.
    const char digit = module_state.help_screen_number[1];
    const Actor* cap = find_actor(p, ACTOR_CAP, static_cast<char>('k' + letter));
    char words[HELP_TEXT_SIZE];
    if (p.number == 2) {
        static const char* const MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
        std::snprintf(words, sizeof words, "%s Selected", MONTHS[letter]);
    } else {
        // Page 1 has words for A..F only. G..L return without drawing, but page_key still counts
        // them as tested, so the page stays. Page 2 uses all twelve, which is why callers must
        // pass 0..11.
        if (letter > 5) return;
        static const char* const YEARS[] = {"1994, 1999, or 2004 ", "1995, 2000, or 2005 ",
                                            "1996, 2001, or 2006 ", "1997, 2002, or 2007 ",
                                            "1998, 2003, or 2008 ", "More Years or "};
        const bool year_word = digit > '3';
        std::snprintf(words, sizeof words, "Selects %s%s%s%s%s", year_word ? "the Year " : "", YEARS[letter],
                      letter == 5 ? (year_word ? "the Year " : "") : "", letter == 5 ? "2009" : "",
                      digit <= '3' ? "Forecast" : "");
    }
    // Without a cap of the letter the words stand on the page's last row.
    const int tx = cap != nullptr ? cap->text_x : 106;
    const int ty = cap != nullptr ? cap->text_y : p.bottom - 44;
    hide_pointer();
    trace_event("help test letter %c", 'A' + letter);
    for (int pass = 0; pass < 2; ++pass) {
        if (cap != nullptr) draw_key_cap(*cap, pass == 0);
        gfx_fill_rect(tx, ty, 583, ty + 12, WHITE);
        draw_text(tx, ty, words, pass == 0 ? RED : LINE_COLOUR);
        if (pass == 0) clock_wait_ticks(PRESS_TICKS);
    }
    show_pointer();
}

// The key character of the cap a key stands for, or 0.
char cap_key_of(int key, bool extended) {
    if (extended) {
        // The reverse of cap_label for the keyboard: F1..F4 give "2".."5", F6..F8 give "7".."9",
        // and the digits 1..9 give "a".."i". F5 has no cap and gives 0. A change to the characters
        // in one of the two functions needs the same change in the other.
        if (key >= SCAN_F1 && key <= SCAN_F1 + 3) return static_cast<char>('2' + key - SCAN_F1);
        if (key >= SCAN_F1 + 5 && key <= SCAN_F1 + 7) return static_cast<char>('7' + key - SCAN_F1 - 5);
        if (key == SCAN_F1 + 8) return 'x';
        if (key == SCAN_F10) return '1';
        return 0;
    }
    if (key >= '1' && key <= '9') return static_cast<char>('a' + key - '1');
    return 0;
}

// What a key did on the page.
enum KeyResult { KEY_TESTED, KEY_LEAVE, KEY_OTHER, KEY_NOTHING };

KeyResult page_key(Page& p, int key, bool extended) {
    // Tested before all else, so no actor can keep Esc from leaving. Scan codes and characters
    // share the same numbers, so each test here also looks at extended.
    if (!extended && key == KEY_ESC) return KEY_LEAVE;
    char s[HELP_TEXT_SIZE];
    // On the first of two pages, Enter, Shift-Tab and Backspace without a picture to test do
    // nothing, where other untested keys turn the page.
    const bool turns = !p.two_page || p.number == 2;
    if (!extended && (key == KEY_ENTER || key == KEY_TAB)) {
        if (key == KEY_ENTER) {
            // The order of this list decides, not the order on the page: when several Enter
            // pictures are shown, "1" is the one tested.
            for (char pic : {'1', '6', '7'})
                if (const Actor* a = find_actor(p, ACTOR_PICTURE, pic)) {
                    test_picture(*a, picture_words(*a, s));
                    return KEY_TESTED;
                }
            return turns ? KEY_OTHER : KEY_NOTHING;
        }
        if (const Actor* a = find_actor(p, ACTOR_PICTURE, '3')) {
            test_picture(*a, picture_words(*a, s));
            return KEY_TESTED;
        }
        return KEY_OTHER;
    }
    if (extended && key == SCAN_SHIFT_TAB) {
        if (const Actor* a = find_actor(p, ACTOR_PICTURE, '4')) {
            test_shift_tab(*a);
            return KEY_TESTED;
        }
        return turns ? KEY_OTHER : KEY_NOTHING;
    }
    if (!extended && key == KEY_BACKSPACE) return turns ? KEY_OTHER : KEY_NOTHING;
    if (!extended && key >= 'A' && key <= 'L') {
        const char digit = module_state.help_screen_number[1];
        const bool shown = find_actor(p, ACTOR_CAP, static_cast<char>('k' + key - 'A')) != nullptr;
        // On page 1 a second digit below "4" needs the letter's cap on the page, one above "4"
        // tests the letter even without a cap, and "4" itself never does. An untested letter moves
        // on like any other key.
        const bool test = p.number == 2 || (digit < '4' && shown) || digit > '4';
        if (!test) return KEY_OTHER;
        test_letter(p, key - 'A');
        return KEY_TESTED;
    }
    for (int i = 0; i < p.actor_count; ++i) {
        const Actor& a = p.actors[i];
        if (a.kind != ACTOR_PICK) continue;
        // The pick lines come before the caps because the digits also stand for the caps "a".."i".
        // With a "5" pick on the page, 1..6 go to it and 7..9 still reach the caps.
        if (a.key == '5' && !extended && key >= '1' && key <= '6') {
            test_pick(p, a, static_cast<char>(key));
            return KEY_TESTED;
        }
        if (a.key != '5' && !extended && key >= 'a' && key <= 'l') {
            test_pick(p, a, static_cast<char>(key));
            return KEY_TESTED;
        }
    }
    const char cap = cap_key_of(key, extended);
    if (cap != 0) {
        const Actor* a = nullptr;
        if (cap == '1') {
            const Actor* j = find_actor(p, ACTOR_CAP, 'j');
            const Actor* one = find_actor(p, ACTOR_CAP, '1');
            // The first F10 after the page is drawn tests the second F10
            // cap; later ones the first (or the second again when alone).
            a = (j != nullptr && (!p.j_tested || one == nullptr)) ? j : one;
            if (j != nullptr) p.j_tested = true;
        } else {
            a = find_actor(p, ACTOR_CAP, cap);
        }
        if (a != nullptr) {
            test_cap(*a, extended && a->key != 'j', extended && key == SCAN_F1 + 8);
            return KEY_TESTED;
        }
    }
    return KEY_OTHER;
}

// A left click: the cap, picture, pick key or bar under (x, y).
void page_click(Page& p, int x, int y) {
    char s[HELP_TEXT_SIZE];
    for (int i = 0; i < p.actor_count; ++i) {
        const Actor& a = p.actors[i];
        switch (a.kind) {
        case ACTOR_CAP:
            if (x >= 60 && x <= 88 && y >= a.y + 2 && y <= a.y + 20) {
                if (a.key == '6') return;  // Esc is drawn only
                if (a.key >= 'k' && a.key <= 'v') {
                    // Letter caps go the way of the typed letter, so the same rules by screen
                    // number and page apply: a click on cap "m" acts as "C". The result is
                    // dropped, so a left click never turns the page.
                    page_key(p, 'A' + (a.key - 'k'), false);
                    return;
                }
                const bool fkey = (a.key >= '1' && a.key <= '9') || a.key == 'x';
                test_cap(a, fkey && a.key != 'j', a.key == 'x');
                return;
            }
            break;
        case ACTOR_PICTURE:
            if (x >= a.x && x <= a.x + 58 && y >= a.y + 2 && y <= a.y + 20) {
                if (a.key == '1' || a.key == '3' || a.key == '6' || a.key == '7') {
                    test_picture(a, picture_words(a, s));
                } else if (a.key == '4') {
                    hide_pointer();
                    draw_picture(a.x, a.y, "Shift", true, false);
                    show_pointer();
                    // The Shift cap stays drawn down, and the test waits for a click on the Tab
                    // cap. A click on Tab without this first does nothing.
                    p.shift_held = true;
                }
                return;
            }
            if (a.key == '4' && p.shift_held && x >= a.x + SHIFT_TAB_STEP && x <= a.x + SHIFT_TAB_STEP + 58 &&
                y >= a.y + 2 && y <= a.y + 20) {
                p.shift_held = false;
                test_shift_tab(a);
                return;
            }
            break;
        case ACTOR_PICK:
            if (x >= a.x && x <= a.x + 20 && y >= a.y && y <= a.y + 16) {
                test_pick(p, a, a.key == '5' ? '1' : 'a');
                return;
            }
            break;
        case ACTOR_BAR:
            if (x >= a.x && x <= a.x + 21 && y >= a.y && y <= a.y + 60) {
                // The arrows at either end set the button's place outright; inside the track the
                // half that was hit decides. With the bar at row 100, rows up to 129 give high and
                // rows from 130 give low.
                const bool low = y >= a.y + 45 ? true : y < a.y + 15 ? false : y >= a.y + 30;
                // run_page calls this on every turn of its loop while the button is held, so it
                // redraws only on a change; otherwise the bar would flicker and the trace fill up.
                if (low != p.bar_low) {
                    p.bar_low = low;
                    hide_pointer();
                    draw_bar(a, low);
                    draw_bar_name(a, low);
                    show_pointer();
                    trace_event("help bar %s", low ? "low" : "high");
                }
                return;
            }
            break;
        }
    }
}

// Runs a page's loop. Returns KEY_LEAVE (Esc) or KEY_OTHER (on to the
// next page or the Icon Help).
KeyResult run_page(Page& p) {
    int count = 0, x = 0, y = 0;
    // Presses from before the page was drawn are not for it.
    mouse_clear_counts();
    for (;;) {
        // Button 1 is the right one, which the hint band gives as the way on. It is asked first,
        // so it wins when both were pressed since the last turn.
        mouse_press_data(1, count, x, y);
        if (count > 0) return KEY_OTHER;
        mouse_press_data(0, count, x, y);
        if (count > 0) {
            page_click(p, x, y);
        } else if (left_button_down() != 0) {
            // A held button drags the scroll-bar demonstration's button.
            for (int i = 0; i < p.actor_count; ++i)
                if (p.actors[i].kind == ACTOR_BAR) page_click(p, pointer_x(), pointer_y());
        }
        if (key_available()) {
            int key = read_key();
            bool extended = false;
            // A 0 announces an extended key, whose scan code is the next read. Both reads belong
            // together, or the scan code would be taken for a character.
            if (key == 0) {
                key = read_key();
                extended = true;
            }
            const KeyResult r = page_key(p, key, extended);
            // KEY_TESTED and KEY_NOTHING both stay on the page.
            if (r == KEY_LEAVE || r == KEY_OTHER) return r;
        }
    }
}

void leave_viewer() {
    hide_pointer();
    restore_screen();
    // The full range comes back before the pointer is parked, so that the last window's narrower
    // range does not hold it.
    set_pointer_range(POINTER_RANGE_X_MIN, POINTER_RANGE_Y_MIN, POINTER_RANGE_X_MAX, POINTER_RANGE_Y_MAX);
    set_pointer_position(POINTER_PARK_X, POINTER_PARK_Y);
    show_pointer();
}

}  // namespace

void show_help_screens() {
    ModuleState& s = module_state;
    // The caller's editing context (drawing settings, pointer range, the
    // field's words) comes back as it was, whatever the pages drew; a
    // missing database's mode_word 99 stays for the caller.
    Overlay kept;
    overlay_begin(kept);
    reset_mouse_driver();
    if (s.pointer_style != 1) set_pointer_shape(HAND_HOT_X, HAND_HOT_Y, HAND_POINTER);
    HelpRecord& record = help_viewer_state.record;
    // load_help_record looks up the key that stands in the buffer, so it is put there first. When
    // the key is not on file, the lines of the record read last stay under the new key and are
    // shown.
    std::memcpy(record.key, s.help_screen_number, 3);
    record.key[3] = '\0';
    trace_event("help open %.3s", s.help_screen_number);
    load_help_record();
    if (s.mode_word == MODE_LEAVE) {
        // Every way out after overlay_begin has to pass overlay_end. The screen has not been saved
        // yet, so leave_viewer must not run here.
        overlay_end(kept);
        return;
    }
    run.tab = 0;
    bool has_end = false;
    const int end = record_end(&has_end);
    int brk = -1;
    for (int i = 0; i < end; ++i)
        if (code_at(i, 0) == '8') {
            // Only the first break divides the record. Later ones fall on page 2, where the
            // drawing skips them, so there are never more than two pages.
            brk = i;
            break;
        }
    gfx_set_page(0);
    // The driver's reset has hidden the pointer; each page shows it once
    // drawn.
    save_screen();
    Page page{};
    page.has_end = has_end;
    page.two_page = brk >= 0;
    page.number = 1;
    page.first = 0;
    page.end = brk >= 0 ? brk : end;
    draw_page(page);
    KeyResult r = run_page(page);
    // Esc on page 1 passes over page 2 and the Icon Help straight to leave_viewer.
    if (r == KEY_OTHER && page.two_page) {
        hide_pointer();
        // The saved screen is put back first because page 2 may be shorter than page 1, whose
        // edges would otherwise show around it.
        restore_screen();
        page.number = 2;
        page.first = brk + 1;
        page.end = end;
        draw_page(page);
        r = run_page(page);
    }
    if (r == KEY_OTHER) {
        hide_pointer();
        restore_screen();
        int top = 0, bottom = 0;
        icon_help_window(&top, &bottom);
        draw_window(top, bottom, "Icon Help");
        // The pointer reaches the whole Icon Help window, not the last
        // page's.
        set_pointer_range(WIN_X0, top, WIN_X1, bottom);
        show_icon_help();
    }
    // Reached after Esc as well as after the Icon Help, and before overlay_end, so the caller's
    // settings return last, over the pointer range set in leave_viewer.
    leave_viewer();
    overlay_end(kept);
}
