/*
 * Runs modal boxes over the menu screen. A box function copies page 0 to page 1, draws its frame
 * and content, waits in wait_menu_input, and copies page 1 back before it returns. Page 1 holds a
 * single copy, so one box must be closed before the next is opened. Drawing happens between
 * mouse_hide and mouse_show, and set_text comes before the text calls because they take no font,
 * alignment or colour of their own.
 */
#include "menu_screen.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace {

constexpr int BOX_LEFT = 120;
constexpr int BOX_RIGHT = 519;
constexpr int BOX_ROW = 16;
constexpr int BOX_VISIBLE_ROWS = 12;

void set_text(const Font& font, int colour, int background, int align_x) {
    text_set_font(&font);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(align_x, TEXT_ALIGN_TOP);
    text_set_colour(colour, background);
}

// The title band ends at top + 22. The space below it belongs to the caller, whose content starts
// at top + 30 in lists and notices and at top + 32 in type_line.
void draw_box_frame(int top, int bottom, const MenuFonts& fonts, const char* title) {
    mouse_hide();
    gfx_fill_rect(BOX_LEFT, top, BOX_RIGHT, bottom, 15);
    gfx_rect(BOX_LEFT, top, BOX_RIGHT, bottom, 1);
    gfx_rect(BOX_LEFT + 2, top + 2, BOX_RIGHT - 2, bottom - 2, 1);
    gfx_fill_rect(BOX_LEFT + 3, top + 3, BOX_RIGHT - 3, top + 22, 1);
    set_text(fonts.medium, 15, TEXT_NO_BACKGROUND, TEXT_ALIGN_CENTRE);
    text_draw(320, top + 5, title);
    mouse_show();
}

}  // namespace

MenuInput wait_menu_input() {
    for (;;) {
        if (key_available()) {
            MenuInput input{INPUT_KEY, read_key(), 0, 0, 0};
            // Code 0 announces a key without a character, and its scan code is the next value to
            // read. Left unread, that value would come back as a separate key on the next call.
            if (input.code == 0) {
                input.scan = read_key();
            }
            return input;
        }
        int count = 0;
        int x = 0;
        int y = 0;
        mouse_release_data(MOUSE_LEFT, count, x, y);
        if (count > 0) {
            return MenuInput{INPUT_CLICK, 0, 0, x, y};
        }
        mouse_release_data(MOUSE_RIGHT, count, x, y);
        if (count > 0) {
            return MenuInput{INPUT_RIGHT_CLICK, 0, 0, x, y};
        }
    }
}

bool is_back_out(const MenuInput& input) {
    return (input.kind == INPUT_KEY && input.code == KEY_ESC) || input.kind == INPUT_RIGHT_CLICK;
}

// The right and bottom edges are outside the area, which keeps the division below rows. With top
// 79, row_height 16 and 12 rows, py 79 gives row 0, py 95 gives row 1, py 270 gives row 11 and py
// 271 gives -1.
int list_row_at(int left, int top, int width, int row_height, int rows, int px, int py) {
    if (px < left || px >= left + width || py < top || py >= top + rows * row_height) {
        return -1;
    }
    return (py - top) / row_height;
}

void save_screen_under_box() {
    mouse_hide();
    gfx_copy_rect(0, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 1, 0, 0);
    mouse_show();
}

void restore_screen_under_box() {
    mouse_hide();
    gfx_copy_rect(1, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 0, 0, 0);
    mouse_show();
}

int choose_from_list(const MenuFonts& fonts, const char* title,
                     const std::vector<std::string>& items, int start) {
    if (items.empty()) {
        return -1;
    }
    const int count = static_cast<int>(items.size());
    const int visible = std::min(count, BOX_VISIBLE_ROWS);
    // Centres the rows on y 175. For 20 items, 12 are visible, list_top is 175 - 96 = 79, and the
    // box runs from 49 to 279.
    const int list_top = 175 - (visible * BOX_ROW) / 2;
    const int top = list_top - 30;
    const int bottom = list_top + visible * BOX_ROW + 8;
    int marked = std::clamp(start, 0, count - 1);
    int first = std::max(0, marked - visible + 1);
    save_screen_under_box();
    draw_box_frame(top, bottom, fonts, title);
    for (;;) {
        // Scrolls just far enough to keep the marked item in view. With 12 visible rows and first
        // at 0, moving the mark to 12 makes the lower bound 1, so first becomes 1; moving it above
        // first pulls first up to the mark. Since first never passes count - visible, first + row
        // stays a valid index.
        first = std::clamp(first, std::max(0, marked - visible + 1), marked);
        mouse_hide();
        for (int row = 0; row < visible; ++row) {
            const int item = first + row;
            const int y = list_top + row * BOX_ROW;
            const bool on = item == marked;
            gfx_fill_rect(BOX_LEFT + 8, y, BOX_RIGHT - 8, y + BOX_ROW - 1, on ? 1 : 15);
            set_text(fonts.small, on ? 15 : 0, TEXT_NO_BACKGROUND, TEXT_ALIGN_LEFT);
            text_draw(BOX_LEFT + 14, y + 1, items[static_cast<size_t>(item)].c_str());
        }
        mouse_show();
        const MenuInput input = wait_menu_input();
        if (is_back_out(input)) {
            restore_screen_under_box();
            return -1;
        }
        if (input.kind == INPUT_CLICK) {
            const int row = list_row_at(BOX_LEFT + 8, list_top, BOX_RIGHT - BOX_LEFT - 16, BOX_ROW,
                                        visible, input.x, input.y);
            if (row >= 0) {
                restore_screen_under_box();
                return first + row;
            }
            continue;
        }
        if (input.code == KEY_ENTER) {
            restore_screen_under_box();
            return marked;
        }
        // scan is filled in only when code is 0, so other character keys are dropped before the
        // switch. Clicks and Esc have been dealt with by this point.
        if (input.code != 0) {
            continue;
        }
        switch (input.scan) {
        case SCAN_UP: marked = std::max(0, marked - 1); break;
        case SCAN_DOWN: marked = std::min(count - 1, marked + 1); break;
        case SCAN_PGUP: marked = std::max(0, marked - visible); break;
        case SCAN_PGDN: marked = std::min(count - 1, marked + visible); break;
        case SCAN_HOME: marked = 0; break;
        case SCAN_END: marked = count - 1; break;
        default: break;
        }
    }
}

// Edits a copy that starts as the caller's text cut to max_length. The caller's string is written
// only on Enter, so backing out leaves it as it was. Enter on an empty line is accepted and stores
// an empty string.
bool type_line(const MenuFonts& fonts, const char* title, std::string* text, size_t max_length) {
    const int top = 140;
    const int bottom = 210;
    save_screen_under_box();
    draw_box_frame(top, bottom, fonts, title);
    std::string line = text->substr(0, max_length);
    for (;;) {
        mouse_hide();
        gfx_fill_rect(BOX_LEFT + 10, top + 32, BOX_RIGHT - 10, top + 50, 7);
        set_text(fonts.small, 0, TEXT_NO_BACKGROUND, TEXT_ALIGN_LEFT);
        const std::string shown = line + "_";
        text_draw(BOX_LEFT + 14, top + 35, shown.c_str());
        set_text(fonts.small, 1, TEXT_NO_BACKGROUND, TEXT_ALIGN_CENTRE);
        text_draw(320, top + 54, "Enter takes the name, Esc goes back");
        mouse_show();
        const MenuInput input = wait_menu_input();
        if (is_back_out(input)) {
            restore_screen_under_box();
            return false;
        }
        if (input.kind != INPUT_KEY) {
            continue;
        }
        if (input.code == KEY_ENTER) {
            restore_screen_under_box();
            *text = line;
            return true;
        }
        if (input.code == KEY_BACKSPACE) {
            if (!line.empty()) {
                line.pop_back();
            }
        } else if (input.code >= 0x20 && input.code <= 0x7E && line.size() < max_length) {
            // The text must still fit the box on one line.
            set_text(fonts.small, 0, TEXT_NO_BACKGROUND, TEXT_ALIGN_LEFT);
            const std::string longer = line + static_cast<char>(input.code) + "_";
            // The cursor underscore is measured along with the new character, so it fits too. The
            // limit is 519 - 120 - 28 = 371 pixels, and a character that would reach it is
            // ignored.
            if (text_width(longer.c_str()) < BOX_RIGHT - BOX_LEFT - 28) {
                line += static_cast<char>(input.code);
            }
        }
    }
}

void show_notice_box(const MenuFonts& fonts, const std::vector<std::string>& lines) {
    // Three lines give a height of 40 + 48 + 20 = 108 and a top of 121. The text then sits at y
    // 151, 167 and 183, and the prompt at 203, inside the bottom edge at 229.
    const int height = 40 + static_cast<int>(lines.size()) * BOX_ROW + 20;
    const int top = 175 - height / 2;
    save_screen_under_box();
    draw_box_frame(top, top + height, fonts, "TAVRO Organizer");
    mouse_hide();
    set_text(fonts.small, 0, TEXT_NO_BACKGROUND, TEXT_ALIGN_CENTRE);
    int y = top + 30;
    for (const std::string& line : lines) {
        text_draw(320, y, line.c_str());
        y += BOX_ROW;
    }
    set_text(fonts.small, 4, TEXT_NO_BACKGROUND, TEXT_ALIGN_CENTRE);
    text_draw(320, y + 4, "Type Any Key to Continue");
    mouse_show();
    wait_menu_input();
    restore_screen_under_box();
}
