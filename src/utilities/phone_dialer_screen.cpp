// The dial screen of the picked name (its five values from PHONE.TDB) and
// the "Phone Dialer Action Window" over it: F9 dials, F10 shows the help,
// Esc leaves; the set-area-code icon and a missing area code open the
// local area code prompt, which saves the parameters record.
#include <cctype>
#include <cstring>

#include "clock.h"
#include "dialog_frames.h"
#include "field_editor.h"
#include "graphics.h"
#include "icon_row.h"
#include "icons.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "overlay.h"
#include "parameters.h"
#include "phone_dialer.h"
#include "progress.h"
#include "help_viewer.h"
#include "status_boxes.h"
#include "tapbox_row.h"
#include "utility_buttons.h"


namespace {

// Runs one picked phone entry from its stored record to a dialled call. dial_phone_screen reads
// the record into phone_dialer_state, paints the form and hands over to dialer_action_window,
// which makes the number to show and then loops on wait_window_input. Keys and clicks come back
// from that wait as the same few values, so the loop has one path for both. The record has to be
// read before the values are drawn or the number is made, and a failed read ends the screen before
// the window opens.
void draw_area_code_icon(int number) {
    draw_utility_icon(number, 25, 45);
}

constexpr int NUMBER_SHOWN_MAX = 25;
constexpr int VALUE_WIDTH = 270;
constexpr int AREA_CODE_ICON = 50;
constexpr int AREA_CODE_ICON_PRESSED = 55;
constexpr int AREA_ICON_X = 25;

// Balloons of the window.
constexpr int BALLOON_DIAL_KEY = 231;
constexpr int BALLOON_HELP_KEY = 33;
constexpr int BALLOON_EXIT_KEY = 3320;
constexpr int BALLOON_AREA_ICON = 2050;

bool in_box(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

// ASCII from blank to tilde. NUL fails the test too, so the loops that use it stop at the end of a
// string without a separate check.
bool printable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// Copies at most limit bytes of source, stopping at its NUL; the result is
// always NUL-terminated inside size bytes.
void copy_text(char* dest, size_t size, const char* source, size_t limit) {
    // strnlen looks no further than limit, so source may lack a NUL as long as limit stays inside
    // it. size must be at least 1, or size - 1 would wrap round to a huge value.
    size_t n = strnlen(source, limit);
    if (n > size - 1) n = size - 1;
    std::memcpy(dest, source, n);
    dest[n] = '\0';
}

void append_text(char* dest, size_t size, const char* source, size_t limit) {
    // dest must already hold a terminated string shorter than size; added text that does not fit
    // in the rest is cut.
    const size_t used = std::strlen(dest);
    copy_text(dest + used, size - used, source, limit);
}

// The picked entry's display text turned back into the stored name: its
// last word moved back to the front.
void stored_name_of(const char* display, char key[PHONE_NAME_SIZE]) {
    std::memset(key, 0, PHONE_NAME_SIZE);
    // "John Smith" has its last blank at offset 4, so "Smith", a blank and the first 4 characters
    // give "Smith John". A single word is taken as it stands.
    const char* last_blank = std::strrchr(display, ' ');
    char text[LIST_DISPLAY_SIZE + 2] = {};
    if (last_blank == nullptr) {
        copy_text(text, sizeof text, display, LIST_DISPLAY_SIZE);
    } else {
        const size_t before = static_cast<size_t>(last_blank - display);
        copy_text(text, sizeof text, last_blank + 1, LIST_DISPLAY_SIZE);
        append_text(text, sizeof text, " ", 1);
        append_text(text, sizeof text, display, before);
    }
    copy_text(key, PHONE_NAME_SIZE, text, PHONE_NAME_SIZE - 1);
}

// Reads the record of the picked entry; false when it cannot be read.
bool read_picked_record() {
    // d.record may be used only after true comes back: a failed close reports false although the
    // record has already been overwritten.
    PhoneDialerState& d = phone_dialer_state;
    const ListSlot& slot = module_state.list_slot_table[module_state.slot_index & 15];
    char display[LIST_DISPLAY_SIZE + 1] = {};
    std::memcpy(display, slot.display_text, LIST_DISPLAY_SIZE);
    char key[PHONE_NAME_SIZE];
    stored_name_of(display, key);
    Database* db = db_open(PHONE_FILE, "r+", PHONE_FIELD_COUNT, PHONE_FIELDS);
    if (db == nullptr) return false;
    // Each step runs only if the one before it succeeded, and a find result other than 1 counts as
    // not found. The close below runs in either case.
    bool ok = db_lock(db, DB_LOCK_WRITE_WAIT) == 0 && db_find(db, 0, key) == 1 &&
              db_read_record(db, &d.record) == 0;
    if (db_close(db) != 0) ok = false;
    if (!ok) return false;
    // The record's strings are held to their fields.
    d.record.name[PHONE_NAME_SIZE - 1] = '\0';
    d.record.title[PHONE_TITLE_SIZE - 1] = '\0';
    d.record.company[PHONE_COMPANY_SIZE - 1] = '\0';
    d.record.phone[PHONE_NUMBER_SIZE - 1] = '\0';
    d.record.fax[PHONE_FAX_SIZE - 1] = '\0';
    return true;
}

// A value cut to what fits in the value box.
void draw_value(int x, int y, const char* value) {
    char text[PHONE_COMPANY_SIZE + 1] = {};
    copy_text(text, sizeof text, value, PHONE_COMPANY_SIZE);
    // The font is set before measuring because the width depends on it. Characters are then cut
    // from the end one at a time until the text fits; an empty value ends the loop at once.
    use_prompt_font();
    for (size_t n = std::strlen(text); n > 0 && text_width(text) > VALUE_WIDTH; n--) text[n - 1] = '\0';
    text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(x, y, text);
}

void show_help(const char* number) {
    std::memcpy(module_state.help_screen_number, number, 3);
    module_state.help_screen_number[3] = '\0';
    show_help_screens();
}

// "000" stands for no code set. A code shorter than three characters fails at its NUL, so nothing
// behind it is read.
bool area_code_usable(const char* code) {
    if (std::strncmp(code, "000", 3) == 0) return false;
    for (int i = 0; i < 3; i++)
        if (code[i] < '0' || code[i] > '9') return false;
    return true;
}

// The window's key row: layout 20 with its three keys.
void draw_window_keys() {
    module_state.key_icon_layout = KEY_LAYOUT_DIALER;
    tapbox_state.key_range_first = 0;
    tapbox_state.key_range_last = 2;
    tapbox_state.small_key_first = -1;
    tapbox_state.small_key_last = -2;
    draw_key_icon_row(1, 3);
}

void animate_window_key(int key) {
    hide_pointer();
    animate_key_press(key);
    show_pointer();
}

void draw_window() {
    PhoneDialerState& d = phone_dialer_state;
    hide_pointer();
    save_screen_area(75, 250, 565, 330);
    gfx_fill_rect(75, 250, 565, 330, BOX_WHITE);
    gfx_rect(75, 250, 565, 330, BOX_HIGHLIGHT_COLOUR);
    gfx_rect(76, 251, 564, 329, BOX_HIGHLIGHT_COLOUR);
    gfx_fill_rect(77, 252, 563, 263, BOX_HIGHLIGHT_COLOUR);
    use_title_font();
    draw_text_centred(320, 253, "Phone Dialer Action Window", BOX_WHITE);
    draw_window_keys();
    use_title_font();
    text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(113, 273, "Dial");
    text_draw(413, 273, "Help");
    text_draw(503, 273, "Exit");
    draw_mouse_help_icon(module_state.hover_help_switch == 1 ? ICON_ON : ICON_OFF, MOUSE_HELP_ICON_X, ICON_ROW_Y);
    draw_area_code_icon(AREA_CODE_ICON);

    use_line_font();
    if (d.has_number) {
        text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
        text_draw(185, 275, "Dial");
        // The number follows after the width of a blank.
        int x = 185 + text_width("Dial") + text_width(" ");
        text_set_colour(BOX_RED, TEXT_NO_BACKGROUND);
        // Drawn one character at a time so that x ends just behind the last one, where the
        // question mark goes.
        for (int i = 0; i < NUMBER_SHOWN_MAX && printable(static_cast<unsigned char>(d.number[i])); i++) {
            const char one[2] = {d.number[i], '\0'};
            text_draw(x, 275, one);
            x += text_width(one);
        }
        text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
        text_draw(x, 275, "?");
    } else {
        text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
        text_draw(177, 275, "No Phone Number on File");
    }
    show_pointer();
}

// The balloons of the window's keys and icon while mouse help is on.
void track_window_balloons(int x, int y) {
    PhoneDialerState& d = phone_dialer_state;
    int code = 0;
    int bx = 0;
    if (module_state.hover_help_switch == 1) {
        if (in_box(x, y, 103, 273, 147, 304)) {
            code = BALLOON_DIAL_KEY;
            bx = 50;
        } else if (in_box(x, y, 403, 273, 447, 304)) {
            code = BALLOON_HELP_KEY;
            bx = 350;
        } else if (in_box(x, y, 493, 273, 537, 304)) {
            code = BALLOON_EXIT_KEY;
            bx = 440;
        } else if (in_box(x, y, AREA_ICON_X, 45, 105, 73)) {
            code = BALLOON_AREA_ICON;
            bx = 1;
        }
    }
    // An unchanged code ends here; otherwise a resting pointer would close and reopen its balloon
    // at each poll.
    if (code == d.open_balloon) return;
    if (d.open_balloon != 0) show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
    d.open_balloon = code;
    if (code == BALLOON_AREA_ICON)
        show_mouse_help(code, bx, 81);
    else if (code != 0)
        show_mouse_help(code, bx, 200);
}

// Serves both the balloons of track_window_balloons and those of the switch icon, which
// switch_hover marks. Clearing both marks lets the next poll open a balloon again.
void close_window_balloons() {
    PhoneDialerState& d = phone_dialer_state;
    if (d.open_balloon != 0 || d.switch_hover != 0)
        show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
    d.open_balloon = 0;
    d.switch_hover = 0;
}

enum WindowInput { INPUT_ESC, INPUT_F9, INPUT_F10, INPUT_OTHER };

// Looks at the keyboard first and the pointer after it. Clicks on the area code icon and the mouse
// help switch are dealt with in here and the wait goes on; the caller sees only the window's keys
// and wrong ones.
int wait_window_input() {
    PhoneDialerState& d = phone_dialer_state;
    show_pointer();
    for (;;) {
        if (key_available()) {
            close_window_balloons();
            const int key = read_key();
            // A first read of 0 announces an extended key whose scan code is the next read. Both
            // must be taken, or the scan code would pass for a key of its own.
            if (key == 0) {
                const int scan = read_key();
                if (scan == SCAN_F9) return INPUT_F9;
                if (scan == SCAN_F10) return INPUT_F10;
                continue;  // other extended keys are ignored
            }
            if (key == KEY_ESC) return INPUT_ESC;
            return INPUT_OTHER;
        }
        const int x = pointer_x();
        const int y = pointer_y();
        track_window_balloons(x, y);
        // Tracking goes on with mouse help off while switch_hover is set, so that a hover already
        // begun can still end.
        if (module_state.hover_help_switch == 1 || d.switch_hover != 0) {
            int balloon = 0;
            d.switch_hover = track_switch_icon_hover(x, y, d.switch_hover, &balloon);
        }
        const int px = pointer_release_x(0);
        // The count belongs to the pointer_release_x call just above, so it is tested before the
        // next pointer call. At zero there was no click and px is not used.
        if (module_state.release_count == 0) continue;
        const int py = pointer_release_y(0);
        close_window_balloons();
        if (in_box(px, py, AREA_ICON_X, 45, 105, 73)) {
            enter_area_code(1);
            show_pointer();
            continue;
        }
        if (in_box(px, py, MOUSE_HELP_ICON_X, ICON_ROW_Y, MOUSE_HELP_ICON_X + 40, 73)) {
            // The switch turns from what mouse help is now, so two clicks
            // leave it as it was.
            const int state = module_state.hover_help_switch == 1 ? MOUSE_HELP_STATE_ON : MOUSE_HELP_STATE_OFF;
            click_switch_icons(px, py, state);
            show_pointer();
            continue;
        }
        if (py >= 283 && py <= 314) {
            if (px >= 103 && px <= 147) return INPUT_F9;
            if (px >= 403 && px <= 447) return INPUT_F10;
            if (px >= 493 && px <= 537) return INPUT_ESC;
        }
    }
}

}  // namespace

// Only the printable start of stored is taken, at most NUMBER_SHOWN_MAX characters. shown needs
// room for two more and the NUL, since "1-" may go in front. With nothing printable at the start,
// shown is empty and has_number 0.
void make_shown_number(const char* stored, char* shown, int* has_number) {
    char part[PHONE_NUMBER_SIZE] = {};
    int n = 0;
    while (n < PHONE_NUMBER_SIZE - 1 && n < NUMBER_SHOWN_MAX && printable(static_cast<unsigned char>(stored[n]))) {
        part[n] = stored[n];
        n++;
    }
    *has_number = n > 0 ? 1 : 0;
    shown[0] = '\0';
    // The long-distance "1-" goes by the number itself, not by an extension stored after it.
    char dialled[PHONE_NUMBER_SIZE];
    dial_characters(part, dialled, sizeof dialled);
    // Numbers of up to eight dialled characters count as local. One that already starts with 1
    // gets no second prefix.
    if (std::strlen(dialled) > 8 && part[0] != '1') std::strcpy(shown, "1-");
    std::strcat(shown, part);
}

void drop_local_area_code(char* number, const char* area_code) {
    if (!area_code_usable(area_code)) return;
    if (std::strlen(number) <= 13) return;
    if (number[0] != '1' || number[1] != '-' || std::strncmp(number + 2, area_code, 3) != 0) return;
    // With area code 213, "1-213-555-1234" has 14 characters and passes the length test. The text
    // from offset 5, "-555-1234", moves to offset 1 and leaves "1-555-1234". The ranges overlap,
    // hence memmove; the + 1 takes the NUL along.
    std::memmove(number + 1, number + 5, std::strlen(number + 5) + 1);
}

// Called with y 90, the fifth box starts at 230 and its outer frame ends at 246, just above the
// action window's top edge at 250. The name comes from the list slot in display order, not from
// the record.
void draw_dial_form(int x, int y) {
    static const char* const LABELS[5] = {"Name:", "Title:", "Company:", "Phone Number:", "FAX Number:"};
    use_line_font();
    for (int i = 0; i < 5; i++) {
        const int ly = y + 35 * i;
        text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
        text_draw(x, ly, LABELS[i]);
        text_set_colour(BOX_WHITE, TEXT_NO_BACKGROUND);
        text_draw(x + 1, ly, LABELS[i]);
        gfx_fill_rect(x + 145, ly, x + 500, ly + 14, BOX_WHITE);
        gfx_rect(x + 144, ly - 1, x + 501, ly + 15, BOX_LINE_COLOUR);
        gfx_rect(x + 143, ly - 2, x + 502, ly + 16, BOX_HIGHLIGHT_COLOUR);
    }
    const ListSlot& slot = module_state.list_slot_table[module_state.slot_index & 15];
    char name[LIST_DISPLAY_SIZE + 1] = {};
    std::memcpy(name, slot.display_text, LIST_DISPLAY_SIZE);
    draw_value(x + 148, y + 1, name);
}

// line is the first row to fill, from 1 for the title to 4 for the fax number. Lower values are
// raised to 1 because draw_dial_form has already filled row 0.
void draw_phone_values(int line, int x, int y) {
    const PhoneRecord& r = phone_dialer_state.record;
    const char* const values[5] = {r.name, r.title, r.company, r.phone, r.fax};
    for (int i = line < 1 ? 1 : line; i < 5; i++) draw_value(x + 148, y + 35 * i + 1, values[i]);
}

// from_icon is 1 after a click, which also shows the icon pressed and then released, and 0 when
// the window asks by itself.
void enter_area_code(int from_icon) {
    ModuleState& s = module_state;
    // The prompt's field words (field code, box height, buffer, status),
    // mode and drawing settings are the window's again when it closes.
    Overlay kept;
    overlay_begin(kept);
    hide_pointer();
    if (from_icon) draw_area_code_icon(AREA_CODE_ICON_PRESSED);
    show_start_error(PROMPT_AREA_CODE);
    gfx_fill_rect(301, 180, 339, 194, BOX_WHITE);
    gfx_rect(301, 180, 339, 194, BOX_LINE_COLOUR);
    // The prompt takes digits only, also when it opens by itself.
    s.field_code = FIELD_DIGITS3;
    std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
    if (std::strncmp(s.area_code, "000", 3) != 0) {
        s.mode_word = MODE_EDIT;
        std::memcpy(s.edit_buffer, s.area_code, 3);
    } else {
        s.mode_word = MODE_NEW;
    }
    s.small_field_box = 1;
    show_pointer();
    // The stored code stands in the box; Enter without typing keeps it.
    if (s.mode_word == MODE_EDIT) {
        use_line_font();
        text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
        text_draw(304, 181, s.edit_buffer);
    }
    edit_field(4, 304, 181, 337);
    hide_pointer();
    // Only three digits make an area code: anything else keeps the stored one.
    bool three_digits = true;
    // With only "21" in the buffer the third byte is NUL, which is no digit, so the test fails.
    // The cast keeps bytes above 127 from reaching isdigit as negative values, which it does not
    // allow.
    for (int i = 0; i < 3; i++) three_digits = three_digits && std::isdigit(static_cast<unsigned char>(s.edit_buffer[i]));
    three_digits = three_digits && s.edit_buffer[3] == '\0';
    if (s.last_key != KEY_ESC && three_digits) {
        std::memset(s.area_code, 0, sizeof s.area_code);
        copy_text(s.area_code, sizeof s.area_code, s.edit_buffer, 3);
        save_parameters(9, s.area_code[0], s.area_code[1], s.area_code[2]);
    }
    show_start_error(PROMPT_CLOSE);
    // The window's own words come back however the prompt was opened.
    const int key = s.last_key;
    overlay_end_all(kept);
    // Set again after the restore, so that the key that ended the prompt outlives it.
    s.last_key = key;
    if (from_icon) draw_area_code_icon(AREA_CODE_ICON);
    show_pointer();
}

// Returns 0 when the user leaves, otherwise the result of dial_number. Wrong keys, the help and F9
// without a number keep the window open.
int dialer_action_window() {
    ModuleState& s = module_state;
    PhoneDialerState& d = phone_dialer_state;
    make_shown_number(d.record.phone, d.number, &d.has_number);
    d.open_balloon = 0;
    d.switch_hover = 0;
    draw_window();
    // Asked once, before the loop. If the user gives no code, drop_local_area_code later leaves
    // the number as it is.
    if (d.has_number && !area_code_usable(s.area_code)) enter_area_code(0);
    for (;;) {
        const int input = wait_window_input();
        if (input == INPUT_OTHER) {
            show_message(MSG_ILLEGAL_INPUT);
            continue;
        }
        if (input == INPUT_F10) {
            animate_window_key(SCAN_F10);
            show_help("075");
            continue;
        }
        if (input == INPUT_ESC) {
            animate_window_key(KEY_ESC);
            s.last_key = KEY_ESC;
            s.mode_word = MODE_LEAVE;
            return 0;
        }
        animate_window_key(SCAN_F9);
        if (!d.has_number) {
            show_message(MSG_NO_NUMBER);
            continue;
        }
        // Cut only at F9, so the window has shown the number in full and a code entered through
        // the icon in the meantime counts.
        drop_local_area_code(d.number, s.area_code);
        const int result = dial_number();
        if (d.from_list) {
            s.mode_word = MODE_LEAVE;
            return result;
        }
        return result;
    }
}

// 0 comes back both for an unreadable record and for Esc; of the two, only Esc sets MODE_LEAVE.
int dial_phone_screen() {
    ModuleState& s = module_state;
    PhoneDialerState& d = phone_dialer_state;
    set_up_screen_mouse(POINTER_PARK_X, POINTER_PARK_Y);
    hide_pointer();
    gfx_fill_rect(10, 42, 629, 340, BOX_GREY);
    use_big_font();
    draw_button_frame(320, 47, text_width(" Dial Phone Number "));
    draw_text_centred(320, 50, " Dial Phone Number ", BOX_WHITE);
    s.field_code = FIELD_DIALER;
    if (!read_picked_record()) {
        show_pointer();
        return 0;
    }
    // Set once the record has been read; dialer_action_window then sets MODE_LEAVE after dialling.
    d.from_list = 1;
    draw_dial_form(53, 90);
    draw_phone_values(1, 53, 90);
    show_pointer();
    clock_wait_ticks(4);
    return dialer_action_window();
}
