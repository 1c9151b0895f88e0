// The calendar and tickler pop-up menu: its screen, its keys and clicks,
// the balloons of its boxes and keys, the import switch of the editions
// that offer it, and the results it leaves in mode_word and sub_mode.
#include "popup_menu.h"

#include <cstdio>
#include <cstring>

#include "colours.h"
#include "help_viewer.h"
#include "event_import.h"
#include "utility_buttons.h"
#include "clock.h"
#include "date_menu.h"
#include "day_records.h"
#include "dialog_frames.h"
#include "edition.h"
#include "files.h"
#include "graphics.h"
#include "icon_row.h"
#include "icons.h"
#include "key_caps.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "progress.h"
#include "screensave.h"
#include "tapbox_row.h"
#include "text.h"
#include "trace.h"

// Runs one menu for two utilities, with module_id telling which one and, by an added
// IMPORT_MODULE_STEP, whether the import is chosen. calendar_tickler_menu paints the screen and
// calls wait_for_choice, which turns keys and clicks into a Pick and stays inside until a box is
// chosen. A chosen box then either runs the import and brings the menu back, or goes through
// apply_choice to the caller. popup_menu_state keeps the open balloon and the import icon's look
// between polls. Drawing and hit tests both depend on whether the Tapbox row is on, so their
// positions must be changed together.
PopupMenuState popup_menu_state;

namespace {

constexpr int BOX_COUNT = 5;
constexpr int BOX_WIDTH = 200;
constexpr int BOX_HEIGHT = 28;
constexpr int TITLE_X = 320;
constexpr int TITLE_Y = 68;
constexpr int ICON_TOP_Y0 = 45, ICON_TOP_Y1 = 73;
constexpr int BAND_Y0 = 305, BAND_Y1 = 333;
constexpr int ROW_Y0 = 300, ROW_Y1 = 331;
constexpr int IMPORT_X0 = 25, IMPORT_X1 = 115;
constexpr int IMPORT_ICON_PLAIN = 25;
constexpr int IMPORT_ICON_PRESSED = 30;
constexpr int BOX_BALLOON_X = 245, BOX_BALLOON_Y = 145;
constexpr int ROW_BALLOON_Y = 245;
constexpr int IMPORT_BALLOON = 2002;
constexpr int IMPORT_BALLOON_X = 25, IMPORT_BALLOON_Y = 81;

struct Box {
    int x, y;
};
// Top left corners in the order of the box numbers, two columns of two and the Exit box below.
// Exit spans x 220 to 420, centred on 320 like the title.
constexpr Box BOXES[BOX_COUNT] = {{80, 105}, {360, 105}, {80, 155}, {360, 155}, {220, 205}};

// The keys of the Tapbox row and their x ranges (y 300..331).
struct RowKey {
    // An ASCII code for Esc and the digits but a scan code for F10, so it is compared only within
    // this table's own entries.
    int key;
    int x0, x1;
};
constexpr RowKey ROW_KEYS[] = {{KEY_ESC, 62, 106}, {'1', 157, 201}, {'2', 252, 296},
                               {'3', 347, 391},         {'4', 442, 486}, {SCAN_F10, 537, 581}};

bool in_box(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

bool row_off() { return module_state.key_icon_switch == KEY_ICONS_OFF; }

// The utility the menu serves, whether or not the import is chosen.
bool calendar_menu() {
    const int m = module_state.module_id;
    return m == MODULE_CALENDAR || m == MODULE_CALENDAR + IMPORT_MODULE_STEP;
}

// A module_id raised by IMPORT_MODULE_STEP must fall strictly between these bounds; otherwise
// import_click would add the step again and not take it off.
bool import_chosen() {
    const int m = module_state.module_id;
    return m > MODULE_IMPORT && m < MODULE_IMPORT + 10;
}

// Each utility has its own flag in import_key_cap, 0 for the calendar and 1 for the tickler.
int import_cap_word() { return calendar_menu() ? 0 : 1; }

// Sets every text setting the menu relies on, so nothing left by earlier drawing shows through. It
// must also run before text_width, which measures in the current font.
void use_font(int font, int colour) {
    text_set_font(&module_state.fonts[font]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

void title_text(char* out, size_t size) {
    std::snprintf(out, size, "%s%s", calendar_menu() ? " Calendar" : " Activity Tickler",
                  import_chosen() ? " Database Import Utility " : "  Main Menu ");
}

void draw_title() {
    char title[64];
    title_text(title, sizeof title);
    use_font(FONT_HLV16, TITLE_COLOUR);
    const int width = text_width(title);
    gfx_fill_rect(TITLE_X - width / 2 - 12, TITLE_Y - 4, TITLE_X + width / 2 + 16, TITLE_Y + 24, BOX_WHITE);
    draw_button_frame(TITLE_X - 6, TITLE_Y - 1, width);
    use_font(FONT_HLV16, TITLE_COLOUR);
    text_draw(TITLE_X - width / 2, TITLE_Y, title);
    module_state.text_width = width;
    trace_event("popup menu %s", title);
}

// index counts from 0, while the number shown and the choices count from 1. The text has two parts
// in two colours, so both are measured first and centred as one: with a joint width of 120, box 0
// at x 80 starts its text at 80 + 100 - 60 = 120.
void draw_box(int index, bool chosen) {
    const Box& b = BOXES[index];
    const int fill = chosen ? 10 : 5;
    const int frame = chosen ? 1 : 13;
    gfx_fill_rect(b.x, b.y, b.x + BOX_WIDTH, b.y + BOX_HEIGHT, fill);
    gfx_rect(b.x, b.y, b.x + BOX_WIDTH, b.y + BOX_HEIGHT, frame);
    static const char* const WORDS[4] = {"Today's ", "Set ", "Edit ", "Print "};
    char lead[16];
    char rest[32];
    if (index < 4) {
        std::snprintf(lead, sizeof lead, "%d)", index + 1);
        // "1)" and the words straight after it; only "ESC) " has a blank.
        std::snprintf(rest, sizeof rest, "%s%s", WORDS[index], calendar_menu() ? "Calendar" : "Tickler");
    } else {
        std::snprintf(lead, sizeof lead, "ESC) ");
        std::snprintf(rest, sizeof rest, "Exit");
    }
    use_font(FONT_HLV16, chosen ? 1 : 11);
    const int lead_width = text_width(lead);
    use_font(FONT_HLV16, chosen ? 1 : 13);
    const int width = lead_width + text_width(rest);
    const int x = b.x + BOX_WIDTH / 2 - width / 2;
    const int y = b.y + 6;
    use_font(FONT_HLV16, chosen ? 1 : 11);
    text_draw(x, y, lead);
    use_font(FONT_HLV16, chosen ? 1 : 13);
    text_draw(x + lead_width, y, rest);
}

void draw_icons() {
    ModuleState& s = module_state;
    draw_mouse_help_icon(s.hover_help_switch == 1 ? ICON_ON : ICON_OFF, 575, ICON_TOP_Y0);
    // Without the row there is no F10 key to click, so a help icon takes the place at 525 and the
    // switch that brings the row back moves to the lower band.
    if (row_off()) {
        draw_help_icon(ICON_NORMAL, 525, ICON_TOP_Y0);
        draw_key_cap_icon(KEY_CAP_ON, 575, BAND_Y0);
        gfx_fill_rect(100, 255, 540, 286, BOX_WHITE);
    } else {
        draw_key_cap_icon(KEY_CAP_OFF, 525, ICON_TOP_Y0);
    }
    if (menu_offers_import()) draw_import_icon(import_chosen() ? 5 : 0);
}

void draw_menu_screen() {
    ModuleState& s = module_state;
    hide_pointer();
    fill_work_area(BOX_WHITE, 1);
    // Set before any balloon is looked up, because balloon_at works out the code of the Esc key
    // from it.
    s.field_code = calendar_menu() ? FIELD_CALENDAR_MENU : FIELD_TICKLER_MENU;
    std::memcpy(s.help_screen_number, calendar_menu() ? "006" : "008", 4);
    draw_title();
    for (int i = 0; i < BOX_COUNT; ++i) draw_box(i, false);
    draw_icons();
    if (!row_off()) set_key_icon_layout(KEY_LAYOUT_MENU);
    clock_wait_ticks(4);
    draw_prompt_bar(1, 100, 255);
    show_pointer();
}

void close_balloon() {
    PopupMenuState& m = popup_menu_state;
    if (m.open_balloon == 0) return;
    show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
    m.open_balloon = 0;
}

// The balloon code and place under the pointer (0: none).
int balloon_at(int x, int y, int* bx, int* by) {
    const ModuleState& s = module_state;
    for (int i = 0; i < BOX_COUNT; ++i)
        if (in_box(x, y, BOXES[i].x, BOXES[i].y, BOXES[i].x + BOX_WIDTH, BOXES[i].y + BOX_HEIGHT)) {
            *bx = BOX_BALLOON_X;
            *by = BOX_BALLOON_Y;
            // For the third box i is 2, which gives 163 in the calendar menu and 183 in the
            // tickler menu.
            return (calendar_menu() ? 161 : 181) + i;
        }
    if (!row_off() && y >= ROW_Y0 && y <= ROW_Y1) {
        for (const RowKey& k : ROW_KEYS)
            if (x >= k.x0 && x <= k.x1) {
                *bx = k.x0;
                *by = ROW_BALLOON_Y;
                if (k.key == KEY_ESC) return s.field_code + 194;
                if (k.key == SCAN_F10) return 5;
                return 190 + (k.key - '1');
            }
    }
    if (menu_offers_import() && in_box(x, y, IMPORT_X0, ICON_TOP_Y0, IMPORT_X1, ICON_TOP_Y1)) {
        *bx = IMPORT_BALLOON_X;
        *by = IMPORT_BALLOON_Y;
        return IMPORT_BALLOON;
    }
    return 0;
}

void track_balloons(int x, int y) {
    PopupMenuState& m = popup_menu_state;
    int bx = 0, by = 0;
    // With mouse help off the code is 0, so a balloon still open is closed below. An unchanged
    // code returns early and the balloon does not flicker.
    const int code = module_state.hover_help_switch == 1 ? balloon_at(x, y, &bx, &by) : 0;
    if (code == m.open_balloon) return;
    close_balloon();
    if (code == 0) return;
    show_mouse_help(code, bx, by);
    m.open_balloon = code;
}

// What the input chose.
enum Pick { PICK_NONE, PICK_BOX, PICK_HELP, PICK_REDRAW };

void show_help() {
    hide_pointer();
    // The feedback goes to whichever control is on the screen: the help icon without the row, the
    // F10 key with it.
    if (row_off()) {
        draw_help_icon(ICON_PRESSED, 525, ICON_TOP_Y0);
    } else {
        module_state.last_key = SCAN_F10;
        animate_key_press(SCAN_F10);
    }
    show_help_screens();
    if (row_off()) draw_help_icon(ICON_NORMAL, 525, ICON_TOP_Y0);
    show_pointer();
}

// A key: 1..4 and Esc choose a box (into *box), F10 shows the help, any
// other key gives message 1.
Pick key_pick(int key, bool extended, int* box) {
    // Scan codes and ASCII codes overlap: a scan code of 49 has the value of '1'. The extended
    // flag keeps such a key from choosing a box. For '3' the sum gives box 3.
    if (!extended && key >= '1' && key <= '4') {
        *box = key - '1' + 1;
        return PICK_BOX;
    }
    if (!extended && key == KEY_ESC) {
        *box = BOX_COUNT;
        return PICK_BOX;
    }
    if (extended && key == SCAN_F10) return PICK_HELP;
    show_message(MSG_ILLEGAL_INPUT);
    return PICK_NONE;
}

// The switches of the top row and the bottom band: mouse help, Tapbox row.
bool switch_click(int x, int y) {
    ModuleState& s = module_state;
    if (in_box(x, y, 575, ICON_TOP_Y0, 615, ICON_TOP_Y1)) {
        hide_pointer();
        if (s.hover_help_switch == 1) {
            close_balloon();
            s.hover_help_switch = 0;
        } else {
            s.hover_help_switch = 1;
        }
        draw_mouse_help_icon(s.hover_help_switch == 1 ? ICON_ON : ICON_OFF, 575, ICON_TOP_Y0);
        clock_wait_ticks(9);
        show_pointer();
        return true;
    }
    // The place at 525 in the top row turns the row off only while the row is on; with the row off
    // the help icon stands there, and click_pick tests for it before it comes here.
    const bool off_click = !row_off() && in_box(x, y, 525, ICON_TOP_Y0, 565, ICON_TOP_Y1);
    const bool on_click = row_off() && in_box(x, y, 575, BAND_Y0, 615, BAND_Y1);
    if (!off_click && !on_click) return false;
    s.key_icon_switch = off_click ? KEY_ICONS_OFF : 0;
    // The row setting goes to the parameters after it has changed; the mouse help switch above
    // makes no such call.
    save_parameters(0, 0, 0, 0);
    clock_wait_ticks(9);
    return true;
}

// The import icon: a left click switches the import on or off and the
// menu is drawn again.
void import_click() {
    // Adding and subtracting the same step brings module_id back to its start after two clicks.
    // calendar_menu accepts both values, so the utility stays the same.
    ModuleState& s = module_state;
    if (import_chosen()) {
        draw_import_icon(0);
        s.module_id -= IMPORT_MODULE_STEP;
    } else {
        draw_import_icon(5);
        s.module_id += IMPORT_MODULE_STEP;
    }
}

bool over_import_icon(int x, int y) {
    if (!menu_offers_import()) return false;
    return in_box(x, y, IMPORT_X0, row_off() ? BAND_Y0 : ICON_TOP_Y0, IMPORT_X1, row_off() ? BAND_Y1 : ICON_TOP_Y1);
}

// A left click at (x, y).
Pick click_pick(int x, int y, int* box) {
    for (int i = 0; i < BOX_COUNT; ++i)
        if (in_box(x, y, BOXES[i].x, BOXES[i].y, BOXES[i].x + BOX_WIDTH, BOXES[i].y + BOX_HEIGHT)) {
            *box = i + 1;
            return PICK_BOX;
        }
    if (!row_off() && y >= ROW_Y0 && y <= ROW_Y1) {
        for (const RowKey& k : ROW_KEYS)
            if (x >= k.x0 && x <= k.x1) {
                if (k.key == SCAN_F10) return PICK_HELP;
                *box = k.key == KEY_ESC ? BOX_COUNT : k.key - '1' + 1;
                return PICK_BOX;
            }
        // A click between two keys of the row ends here and is not tried against the switches.
        return PICK_NONE;
    }
    if (row_off() && in_box(x, y, 525, ICON_TOP_Y0, 565, ICON_TOP_Y1)) return PICK_HELP;
    if (switch_click(x, y)) return PICK_REDRAW;
    if (over_import_icon(x, y)) {
        import_click();
        return PICK_REDRAW;
    }
    return PICK_NONE;
}

// Waits for a choice: the box 1..5. Each click acts once: the driver
// counts a button's releases, a click is taken where the button came up,
// and two clicks that came before one look are both served.
int wait_for_choice() {
    for (;;) {
        show_pointer();
        if (key_available()) {
            close_balloon();
            int key = read_key();
            const bool extended = key == 0;
            if (extended) key = read_key();
            int box = 0;
            const Pick pick = key_pick(key, extended, &box);
            if (pick == PICK_BOX) return box;
            if (pick == PICK_HELP) show_help();
            continue;
        }
        const int x = pointer_x();
        const int y = pointer_y();
        track_balloons(x, y);
        const int px = pointer_release_x(0);
        // Copied at once, because the later call for the right button sets release_count anew.
        const int clicks = module_state.release_count;
        if (clicks > 0) {
            const int py = pointer_release_y(0);
            close_balloon();
            // All the clicks use the one position read above, but each is tested against the
            // layout the click before it left. A chosen box drops the remaining ones.
            for (int i = 0; i < clicks; ++i) {
                int box = 0;
                const Pick pick = click_pick(px, py, &box);
                if (pick == PICK_BOX) return box;
                if (pick == PICK_HELP) show_help();
                if (pick == PICK_REDRAW) draw_menu_screen();
            }
            continue;
        }
        const int rx = pointer_release_x(1);
        const int right_clicks = module_state.release_count;
        if (right_clicks > 0) {
            const int ry = pointer_release_y(1);
            if (!over_import_icon(rx, ry)) continue;
            for (int i = 0; i < right_clicks; ++i) {
                // A reference, so the toggled value goes straight into the menu state. An even
                // number of right clicks leaves the icon as it was.
                int& flag = popup_menu_state.import_key_cap[import_cap_word()];
                flag = toggle_import_key_cap(flag);
                draw_import_icon(import_chosen() ? 5 : 0);
            }
        }
    }
}

void loading_message() {
    const bool calendar = calendar_menu();
    // No loading message appears when the utility has no data file yet.
    if (file_exists(calendar ? CALENDAR_FILE : TICKLER_FILE))
        show_message(calendar ? MSG_LOADING_CALENDAR : MSG_LOADING_TICKLER);
}

// Puts the box number into mode_word and sub_mode for the caller. Boxes 1 and 2 share MODE_NEW and
// differ only in sub_mode, whose values are not the same for the two utilities.
void apply_choice(int box) {
    ModuleState& s = module_state;
    const bool calendar = calendar_menu();
    switch (box) {
        case 1:
            s.mode_word = MODE_NEW;
            s.sub_mode = calendar ? 1 : 0;
            break;
        case 2:
            s.mode_word = MODE_NEW;
            s.sub_mode = calendar ? 2 : 6;
            break;
        case 3:
            s.mode_word = MODE_EDIT;
            // For the tickler, sub_mode keeps the value it had.
            if (calendar) s.sub_mode = 3;
            loading_message();
            break;
        case 4:
            s.mode_word = MODE_PRINT;
            s.sub_mode = 0;
            loading_message();
            break;
        default:
            // Exit also clears the month, year index and first weekday, and marks the utility as
            // done.
            s.mode_word = MODE_LEAVE;
            s.sub_mode = 0;
            s.current_month = 0;
            s.year_index = 0;
            date_menu_state.first_weekday = 0;
            s.utility_done[calendar ? UTILITY_CALENDAR : UTILITY_TICKLER] = 1;
            break;
    }
}

}  // namespace

// Edition 199 offers the import, 200 to 499 do not, 500 to 599 do, and 600 and above do not.
bool menu_offers_import() {
    const int edition = get_edition();
    return edition < 200 || (edition >= 500 && edition <= 599);
}

// Swaps 0 and 1; other values come back unchanged.
int toggle_import_key_cap(int flag) {
    if (flag == 0) return 1;
    if (flag == 1) return 0;
    return flag;
}

void draw_import_icon(int style) {
    hide_pointer();
    const bool pressed = style == 5;
    // The icon moves to the lower band when the row is off, and over_import_icon must follow the
    // same rule for clicks to meet it.
    const int y = row_off() ? BAND_Y0 : ICON_TOP_Y0;
    if (popup_menu_state.import_key_cap[import_cap_word()] != 0)
        draw_key_cap_icon(pressed ? KEY_CAP_F6 + KEY_CAP_PRESSED_STEP : KEY_CAP_F6, IMPORT_X0, y);
    else
        draw_utility_icon(pressed ? IMPORT_ICON_PRESSED : IMPORT_ICON_PLAIN, IMPORT_X0, y);
    // Gives the pressed look time to be seen before a redraw.
    if (pressed) clock_wait_ticks(9);
    show_pointer();
}

void calendar_tickler_menu() {
    ModuleState& s = module_state;
    PopupMenuState& m = popup_menu_state;
    for (;;) {
        reset_mouse_driver();
        set_up_screen_mouse(620, 280);
        m.open_balloon = 0;
        m.chosen_box = 0;
        draw_menu_screen();
        const int box = wait_for_choice();
        close_balloon();
        m.chosen_box = box;
        hide_pointer();
        draw_box(box - 1, true);
        if (!row_off()) draw_key_icon_row(1, 3);
        draw_prompt_bar(200, 100, 255);
        show_pointer();
        // With the import chosen, boxes 1 to 4 all start the same import. module_id then goes back
        // to the plain utility, so the menu returns with the import switched off.
        if (box < BOX_COUNT && import_chosen()) {
            const int target = s.module_id - IMPORT_MODULE_STEP;
            trace_event("popup menu import %d", target);
            run_import_utility(target);
            s.module_id = target;
            continue;
        }
        // Reached with the import chosen only through Exit; the step is taken off so that the
        // caller gets the plain module_id.
        if (import_chosen()) s.module_id -= IMPORT_MODULE_STEP;
        apply_choice(box);
        trace_event("popup menu chose %d mode %d sub %d", box, s.mode_word, s.sub_mode);
        return;
    }
}
