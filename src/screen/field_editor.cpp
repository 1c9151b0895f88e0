// edit_field: the keyboard half of the field editor, the cursor cell and
// the text window inside the field's box.
//
// The text is edit_buffer; the part the box shows starts `scroll` pixels
// into the drawn text, so the character under the cursor stands at
//   cursor x = x_left - scroll + width(text before the cursor).
// Every change redraws the visible part: the band of the box (x_left ..
// x_right, the box rows or the font's cell if taller) is wiped white, the
// text is drawn from x_left - scroll, and whatever the text kit wrote left
// or right of the box is put back from a copy of those rows, so no pixel
// outside the box changes. The cursor cell keeps the pixels it covers in
// the call's record and puts them back before the text changes and when the
// field ends.
#include "field_editor.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "field_mouse.h"
#include "graphics.h"
#include "icons.h"
#include "keyboard.h"
#include "messages.h"
#include "module_state.h"
#include "mouse.h"
#include "overlay.h"
#include "page_store.h"
#include "tapbox_row.h"
#include "text.h"

namespace {

constexpr int CURSOR_WIDTH = 10;
constexpr int HELP_ICON_X = 535;
constexpr int HELP_ICON_Y = 45;

bool is_digit(int ch) { return ch >= '0' && ch <= '9'; }

bool is_control(int ch) { return ch == KEY_ENTER || ch == KEY_TAB || ch == KEY_BACKSPACE || ch == KEY_ESC; }

bool is_day_line(int code) {
    return code == FIELD_CALENDAR_NEW || code == FIELD_CALENDAR_STORED || code == FIELD_TICKLER_NEW ||
           code == FIELD_TICKLER_STORED;
}

bool placing_transfer() {
    int s = module_state.transfer_state;
    return s == TRANSFER_CALENDAR_PLACING || s == TRANSFER_TICKLER_PLACING;
}

bool marking_transfer() {
    int s = module_state.transfer_state;
    return s == TRANSFER_CALENDAR_MARKING || s == TRANSFER_TICKLER_MARKING;
}

bool wide_style(int code) { return code == FIELD_TRANSFER_DIGITS || code == FIELD_MILES || code == FIELD_IMPORT_NAME; }

bool tapbox_on() { return module_state.key_icon_switch != KEY_ICONS_OFF; }

int text_length() { return static_cast<int>(strnlen(module_state.edit_buffer, FIELD_TEXT_MAX)); }

// Width of the first n characters of the text under the field's settings.
int prefix_width(int n) {
    char piece[FIELD_TEXT_MAX + 1];
    n = std::clamp(n, 0, text_length());
    std::memcpy(piece, module_state.edit_buffer, static_cast<size_t>(n));
    piece[n] = '\0';
    return text_width(piece);
}

int cursor_x_of(const FieldEditorCall& c) { return c.x_left - c.scroll + prefix_width(c.index); }

// The text's settings for this field (font HLV13, colour 5 on white).
void set_field_text_style() {
    int code = module_state.field_code;
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(wide_style(code) ? TEXT_FACE_PLAIN | TEXT_FACE_BOLD_BIT : TEXT_FACE_PLAIN);
    text_set_spacing(wide_style(code) ? 3 : code == FIELD_DIGITS3 ? 2 : 1);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(5, 15);
}

// The rows and columns of the field's band, held to the screen.
struct Band {
    int x0, x1, y0, y1;
    bool empty() const { return x0 > x1 || y0 > y1; }
};

Band band_of(const FieldEditorCall& c) {
    Band b{std::max(c.x_left, 0), std::min(c.x_right, SCREEN_WIDTH - 1), std::max(c.y, 0),
           std::min(c.y + c.band_height - 1, SCREEN_HEIGHT - 1)};
    return b;
}

// Wipes the box white.
void blank_box(const FieldEditorCall& c) {
    Band b = band_of(c);
    if (!b.empty()) gfx_fill_rect(b.x0, b.y0, b.x1, b.y1, 15);
}

// Draws the visible part of the text inside the box and nothing outside it:
// the text's cells may reach below the band (a box lower than the font's
// cell), and those rows are put back whole.
void draw_visible_text(const FieldEditorCall& c) {
    Band b = band_of(c);
    if (b.empty()) return;
    uint8_t* page = page_pixels(0);
    if (page == nullptr) return;
    // The field draws in its own style, whatever was drawn in between.
    set_field_text_style();
    static uint8_t rows[GFT_MAX_HEIGHT + 16][SCREEN_WIDTH];
    const int cell_y1 = std::min(c.y + std::max(c.band_height, text_height()) - 1, SCREEN_HEIGHT - 1);
    int count = std::min(cell_y1 - b.y0 + 1, static_cast<int>(sizeof rows / sizeof rows[0]));
    for (int r = 0; r < count; ++r) std::memcpy(rows[r], page + (b.y0 + r) * SCREEN_WIDTH, SCREEN_WIDTH);
    gfx_set_page(0);
    gfx_fill_rect(b.x0, b.y0, b.x1, b.y1, 15);
    text_draw(c.x_left - c.scroll, c.y, module_state.edit_buffer);
    for (int r = 0; r < count; ++r) {
        uint8_t* line = page + (b.y0 + r) * SCREEN_WIDTH;
        if (b.y0 + r > b.y1) {
            std::memcpy(line, rows[r], SCREEN_WIDTH);
            continue;
        }
        std::memcpy(line, rows[r], static_cast<size_t>(b.x0));
        std::memcpy(line + b.x1 + 1, rows[r] + b.x1 + 1, static_cast<size_t>(SCREEN_WIDTH - 1 - b.x1));
    }
    page_touch();
}

// The character at the box's left edge leaves it: the text moves left by
// that character's width.
void scroll_one_left(FieldEditorCall& c) {
    int len = text_length();
    for (int k = 0; k < len; ++k) {
        int end = prefix_width(k + 1);
        if (end > c.scroll) {
            c.scroll = end;
            return;
        }
    }
}

// Keeps the cursor cell inside the box: not left of x_left, not past
// x_right - 10 (while text lies left of the box to move in).
void keep_cursor_in_box(FieldEditorCall& c) {
    int before = prefix_width(c.index);
    if (c.x_left - c.scroll + before < c.x_left) c.scroll = before;
    int guard = FIELD_TEXT_MAX + 1;
    while (cursor_x_of(c) > c.x_right - CURSOR_WIDTH && c.scroll < before && guard-- > 0) scroll_one_left(c);
    if (c.scroll < 0) c.scroll = 0;
}

void refresh(FieldEditorCall& c) {
    field_hide_cursor(c);
    keep_cursor_in_box(c);
    draw_visible_text(c);
    field_show_cursor(c);
}

void refuse_key(FieldEditorCall& c) {
    field_hide_cursor(c);
    show_message(MSG_ILLEGAL_INPUT);
    set_field_text_style();
    field_show_cursor(c);
}

// A weekly amount keeps its point and two decimals within the field's
// length, so it holds max_length - 3 whole digits: false when this digit,
// typed at the cursor, would make one more (commas and leading zeros do not
// count). The digit is then refused rather than cut off later.
bool weekly_digit_fits(const FieldEditorCall& c, int ch) {
    char text[FIELD_TEXT_MAX + 2] = {};
    const int len = text_length();
    std::memcpy(text, module_state.edit_buffer, static_cast<size_t>(len));
    const int at = std::clamp(c.index, 0, len);
    if (c.insert_mode) {
        std::memmove(text + at + 1, text + at, static_cast<size_t>(len - at));
        text[at] = static_cast<char>(ch);
    } else {
        text[at] = static_cast<char>(ch);
    }
    int whole = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (!is_digit(*p)) continue;
        if (whole == 0 && *p == '0') continue;
        whole++;
    }
    return whole <= c.max_length - 3;
}

// The field code's character rule: true when the typed byte is taken.
bool key_allowed(const FieldEditorCall& c, int ch) {
    int code = module_state.field_code;
    const FieldEditorBuild& build = field_editor_build;
    if (build.forecaster_fields && code == FIELD_FORECAST_MONTHLY)
        return is_digit(ch) || ch == '.' || ch == ',' || is_control(ch);
    if (build.forecaster_fields && code == FIELD_WEEKLY_AMOUNT)
        return (is_digit(ch) && weekly_digit_fits(c, ch)) || ch == ',' || is_control(ch);
    if (build.forecaster_fields && code == FIELD_AMOUNT) return is_digit(ch) || ch == ',' || is_control(ch);
    if (build.expense_fields && (code == FIELD_EXPENSE_ENTER || code == FIELD_EXPENSE_EDIT))
        return is_digit(ch) || ch == '.' || ch == ',' || is_control(ch);
    if (code == FIELD_DIGITS3) {
        if (ch == KEY_ENTER || ch == KEY_BACKSPACE || ch == KEY_ESC) return true;
        if (!is_digit(ch)) return false;
        // A fourth digit is refused, in either mode.
        int len = text_length();
        bool extends = c.insert_mode || c.index >= len;
        return !(extends && len >= 3);
    }
    if (code == FIELD_COPIES || code == FIELD_TRANSFER_DIGITS || code == FIELD_MILES)
        return is_digit(ch) || ch == KEY_ENTER || ch == KEY_BACKSPACE || ch == KEY_ESC;
    return true;
}

bool insert_allowed() {
    int code = module_state.field_code;
    if (field_editor_build.forecaster_fields && code == FIELD_FORECAST_MONTHLY) return false;
    if (field_editor_build.expense_fields && (code == FIELD_EXPENSE_ENTER || code == FIELD_EXPENSE_EDIT)) return false;
    return true;
}

// Status after Enter, Tab or Down: 3 at the first position, else 0 or
// (keep true) left as it was.
void set_status_at_end(const FieldEditorCall& c, bool keep) {
    if (c.index == 0)
        module_state.field_exit_status = FIELD_STATUS_AT_START;
    else if (!keep)
        module_state.field_exit_status = FIELD_STATUS_TYPED;
}

// What a key did.
enum KeyOutcome { KEY_GOES_ON, KEY_ENDS_FIELD };

// A function key returned to the caller: status 2, animated, field ends.
KeyOutcome return_function_key(int scan) {
    module_state.last_key = scan;
    module_state.field_exit_status = FIELD_STATUS_KEY;
    animate_tapbox_key(scan);
    return KEY_ENDS_FIELD;
}

// Step 10: a typed character goes into the text at the cursor.
KeyOutcome type_character(FieldEditorCall& c, int ch) {
    int len = text_length();
    int max = c.max_length;
    char* buf = module_state.edit_buffer;
    if (c.insert_mode) {
        if (len >= max) {
            refresh(c);
            refuse_key(c);
            return KEY_GOES_ON;
        }
        std::memmove(buf + c.index + 1, buf + c.index, static_cast<size_t>(len - c.index + 1));
        buf[c.index] = static_cast<char>(ch);
    } else {
        if (c.index >= max) return KEY_ENDS_FIELD;
        buf[c.index] = static_cast<char>(ch);
        if (c.index >= len) buf[c.index + 1] = '\0';
    }
    c.index++;
    module_state.last_key = ch;
    refresh(c);
    return c.index >= max ? KEY_ENDS_FIELD : KEY_GOES_ON;
}

KeyOutcome backspace(FieldEditorCall& c) {
    if (c.index == 0) return KEY_GOES_ON;
    char* buf = module_state.edit_buffer;
    int len = text_length();
    c.index--;
    std::memmove(buf + c.index, buf + c.index + 1, static_cast<size_t>(len - c.index));
    // The cursor would leave the box on the left: the text is drawn from x_left again.
    if (c.x_left - c.scroll + prefix_width(c.index) < c.x_left) c.scroll = 0;
    module_state.last_key = KEY_BACKSPACE;
    refresh(c);
    return KEY_GOES_ON;
}

KeyOutcome typed_key(FieldEditorCall& c, int ch) {
    const FieldEditorBuild& build = field_editor_build;
    int code = module_state.field_code;
    if (placing_transfer()) return KEY_GOES_ON;
    if (c.display_only && ch != KEY_ESC) return KEY_GOES_ON;
    if (c.balloon_open != 0) field_close_balloon(c);
    if (!key_allowed(c, ch)) {
        refuse_key(c);
        return KEY_GOES_ON;
    }
    if (build.forecaster_fields && code == FIELD_FORECAST_MONTHLY && !is_control(ch) && ch != '.' && c.index == 8) {
        // A grid cell holds 8 characters before its point: any other key
        // there is left in last_key for the next cell.
        module_state.last_key = ch;
        return KEY_ENDS_FIELD;
    }
    if (!is_control(ch) && c.index == 0) {
        field_hide_cursor(c);
        blank_box(c);
        if (build.forecaster_fields && (code == FIELD_AMOUNT || code == FIELD_WEEKLY_AMOUNT))
            gfx_fill_rect(295, 189, 395, 203, 15);
        field_show_cursor(c);
    }
    if (ch == KEY_ESC) {
        module_state.last_key = KEY_ESC;
        if (build.forecaster_fields && code == FIELD_WEEKLY_AMOUNT) return KEY_ENDS_FIELD;
        module_state.field_exit_status = FIELD_STATUS_KEY;
        if (!wide_style(code)) animate_tapbox_key(KEY_ESC);
        return KEY_ENDS_FIELD;
    }
    if (module_state.entry_mode == ENTRY_REPLACE && (ch == KEY_ENTER || ch == KEY_TAB)) {
        module_state.entry_mode = ENTRY_NORMAL;
        set_status_at_end(c, false);
        module_state.last_key = ch;
        return KEY_ENDS_FIELD;
    }
    if (ch == KEY_ENTER || ch == KEY_TAB) {
        set_status_at_end(c, true);
        module_state.last_key = ch;
        return KEY_ENDS_FIELD;
    }
    if (ch == KEY_BACKSPACE) return backspace(c);
    return type_character(c, ch);
}

void move_left(FieldEditorCall& c) {
    if (c.index == 0) return;
    c.index--;
    // Passing x_left with characters before it: the text moves right by one character.
    int before = prefix_width(c.index);
    if (c.x_left - c.scroll + before < c.x_left) c.scroll = before;
    refresh(c);
}

void move_right(FieldEditorCall& c) {
    if (c.index >= text_length()) return;
    c.index++;
    int guard = FIELD_TEXT_MAX + 1;
    while (cursor_x_of(c) > c.x_right - 12 && c.scroll < prefix_width(c.index) && guard-- > 0) scroll_one_left(c);
    refresh(c);
}

void move_home(FieldEditorCall& c) {
    c.index = 0;
    c.scroll = 0;
    refresh(c);
}

void move_end(FieldEditorCall& c) {
    c.index = text_length();
    int total = prefix_width(c.index);
    // A text wider than the box is shown right-aligned, the cursor at x_right - 10.
    if (c.x_left + total > c.x_right - CURSOR_WIDTH)
        c.scroll = c.x_left + total - (c.x_right - CURSOR_WIDTH);
    else
        c.scroll = 0;
    refresh(c);
}

void report_memory() {
    long kb = free_memory_kb(sysconf(_SC_AVPHYS_PAGES), sysconf(_SC_PAGESIZE));
    std::printf("MEM=%ld KB\n", kb);
    std::fflush(stdout);
}

KeyOutcome extended_key(FieldEditorCall& c, int scan) {
    const FieldEditorBuild& build = field_editor_build;
    int code = module_state.field_code;
    if (placing_transfer() && scan != SCAN_F10) return KEY_GOES_ON;
    if (c.display_only && scan != SCAN_F1 + 7 && scan != SCAN_F10) return KEY_GOES_ON;
    if (c.balloon_open != 0) field_close_balloon(c);
    if (build.memory_report_key && scan == SCAN_ALT_F12) {
        report_memory();
        return KEY_GOES_ON;
    }
    bool forecast_code = build.forecaster_fields && (code == FIELD_FORECAST_MONTHLY || code == FIELD_FORECAST_SUMMARY);
    switch (scan) {
    case SCAN_DOWN:
        module_state.entry_mode = ENTRY_NORMAL;
        set_status_at_end(c, false);
        module_state.last_key = SCAN_DOWN;
        return KEY_ENDS_FIELD;
    case SCAN_INS:
        c.insert_mode = !c.insert_mode && insert_allowed();
        return KEY_GOES_ON;
    case SCAN_UP:
    case SCAN_SHIFT_TAB:
        module_state.entry_mode = ENTRY_REPLACE;
        module_state.previous_field_flag = PREVIOUS_FIELD;
        module_state.last_key = scan;
        return KEY_ENDS_FIELD;
    case SCAN_LEFT:
        move_left(c);
        return KEY_GOES_ON;
    case SCAN_RIGHT:
        move_right(c);
        return KEY_GOES_ON;
    case SCAN_HOME:
        move_home(c);
        return KEY_GOES_ON;
    case SCAN_END:
        move_end(c);
        return KEY_GOES_ON;
    case SCAN_F1:
    case SCAN_F1 + 3:  // F4
        if (forecast_code || code == FIELD_CALENDAR_NEW || code == FIELD_TICKLER_NEW) return KEY_GOES_ON;
        return return_function_key(scan);
    case SCAN_F1 + 1:  // F2
        module_state.entry_mode = ENTRY_NORMAL;
        return return_function_key(scan);
    case SCAN_F1 + 6:  // F7
    case SCAN_F1 + 7:  // F8
        if (scan == SCAN_F1 + 6 && module_state.forecast_view == 2) return KEY_GOES_ON;
        if (module_state.module_id == MODULE_SALES_CYCLE_PLANNER) module_state.entry_mode = ENTRY_NORMAL;
        return return_function_key(scan);
    case SCAN_F1 + 2:  // F3
        module_state.entry_mode = ENTRY_NORMAL;
        // The tickler day stores with F3 as with F2.
        if (code == FIELD_TICKLER_NEW || code == FIELD_TICKLER_STORED) return return_function_key(scan);
        // A screen whose Tapbox row offers F3 takes the key as a click on its cap.
        if (tapbox_offers_f3()) return return_function_key(scan);
        return KEY_GOES_ON;
    case SCAN_F6:
        if (is_day_line(code)) {
            // A second F6 while lines are being marked changes nothing: the
            // help number set aside at the first one stays.
            if (!marking_transfer()) start_event_transfer(c);
            return KEY_GOES_ON;
        }
        if (module_state.field_box_mode == FIELD_BOX_F6_ENDS) {
            module_state.entry_mode = ENTRY_NORMAL;
            return return_function_key(scan);
        }
        return KEY_GOES_ON;
    case SCAN_F9:
        // The personal information screen prints without saving on F9 (its
        // Tapbox cap, with the row on or off): the key ends the field as a
        // click on the cap does.
        if (code == FIELD_PERSONAL_INFO) return return_function_key(scan);
        if (!is_day_line(code)) return KEY_GOES_ON;
        // With no transfer begun F9 does nothing; nothing was set aside to give back.
        if (!marking_transfer()) return KEY_GOES_ON;
        if (module_state.marked_count == 0) {
            end_event_transfer();
            return KEY_ENDS_FIELD;
        }
        // Returned like F2.
        module_state.entry_mode = ENTRY_NORMAL;
        return return_function_key(scan);
    case SCAN_F1 + 4:  // F5
    case SCAN_F11:
    case SCAN_F12:
        field_utility_key(c, scan);
        return KEY_GOES_ON;
    case SCAN_F10:
        field_help_key(c);
        return KEY_GOES_ON;
    default:
        return KEY_GOES_ON;
    }
}

KeyOutcome handle_key(FieldEditorCall& c, int code, bool extended) {
    return extended ? extended_key(c, code) : typed_key(c, code);
}

// Step 5 of the start: whether the text in edit_buffer stays. The day
// lines of a utility opened over the program (a pop-up day) follow the
// day's own rule, not the program build's: in edit mode a stored line
// keeps its text in every program, so leaving it never erases it.
bool keeps_text() {
    int code = module_state.field_code;
    bool edit = module_state.mode_word == MODE_EDIT;
    const bool utility_day_line = module_state.utility_fields && is_day_line(code);
    switch (utility_day_line ? KEEP_TEXT_DAY_EDIT : field_editor_build.keep_text) {
    case KEEP_TEXT_EDIT:
        return edit;
    case KEEP_TEXT_EXPENSE:
        if (code == FIELD_EXPENSE_ENTER || code == FIELD_CALENDAR_STORED || code == FIELD_TICKLER_STORED) return false;
        if (code == FIELD_EXPENSE_EDIT) return module_state.current_amount_field == 4;
        return true;
    default: {
        int m = module_state.module_id;
        return edit && (m == MODULE_CALENDAR || m == MODULE_ACTIVITY_TICKLER);
    }
    }
}

// The field that ended last, and whether the next field goes on where it
// stood. The prompts of boxes that an interruption runs between the
// field's end and its start again (the copies, the area code) are fields
// of their own and do not count.
struct EndedField {
    bool valid;
    int x_left, y, x_right, max_length, field_code;
    int index, scroll;
    bool insert_mode;
    int start_status, start_entry_mode;
    uint32_t band_hash;  // the box's pixels as the field left them
    char text[EDIT_BUFFER_SIZE];
};
EndedField ended_field;
bool resume_requested = false;

bool box_prompt(int code) { return code == FIELD_DIGITS3 || code == FIELD_COPIES; }

// A hash of the pixels of the field's band (FNV-1a), to tell whether the
// box still shows what the field drew.
uint32_t band_hash_of(const FieldEditorCall& c) {
    const Band b = band_of(c);
    const uint8_t* page = page_pixels(0);
    uint32_t h = 2166136261u;
    if (page == nullptr || b.empty()) return h;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) h = (h ^ page[y * SCREEN_WIDTH + x]) * 16777619u;
    return h;
}

void remember_ended_field(const FieldEditorCall& c) {
    if (box_prompt(module_state.field_code)) return;
    EndedField& e = ended_field;
    e.valid = true;
    e.x_left = c.x_left;
    e.y = c.y;
    e.x_right = c.x_right;
    e.max_length = c.max_length;
    e.field_code = module_state.field_code;
    e.index = c.index;
    e.scroll = c.scroll;
    e.insert_mode = c.insert_mode;
    e.start_status = c.start_status;
    e.start_entry_mode = c.start_entry_mode;
    e.band_hash = band_hash_of(c);
    std::memcpy(e.text, module_state.edit_buffer, sizeof e.text);
    e.text[FIELD_TEXT_MAX] = '\0';
}

// The request made after an interruption, taken by the next field: the
// field that ended last when it is this one (the same box and field
// code), else none.
const EndedField* take_resume(const FieldEditorCall& c) {
    const bool asked = resume_requested;
    resume_requested = false;
    const EndedField& e = ended_field;
    const bool same = e.valid && e.x_left == c.x_left && e.y == c.y && e.x_right == c.x_right &&
                      e.max_length == c.max_length && e.field_code == module_state.field_code;
    return asked && same ? &e : nullptr;
}

void finish_field(FieldEditorCall& c, bool release) {
    field_hide_cursor(c);
    remember_ended_field(c);
    gfx_set_line_style(GFX_LINE_SOLID);
    if (release && c.prepared) field_release_popup_memory();
}

}  // namespace

void resume_field_after_interruption() { resume_requested = ended_field.valid; }

long free_memory_kb(long pages, long page_size) {
    if (pages <= 0 || page_size <= 0) return 0;
    // Multiplied before the division, so a few free pages still count.
    return static_cast<long>(static_cast<long long>(pages) * page_size / 1024);
}

void field_help_key(FieldEditorCall& c) {
    module_state.last_key = SCAN_F10;
    field_hide_cursor(c);
    if (tapbox_on())
        animate_tapbox_key(SCAN_F10);
    else
        draw_help_icon(ICON_PRESSED, HELP_ICON_X, HELP_ICON_Y);
    // The viewer's mode_word 99 (no help database) stays for the screen.
    Overlay kept;
    overlay_begin(kept);
    const TapboxRowState row = tapbox_state;
    field_hot_key_help(c);
    tapbox_state = row;
    overlay_end(kept);
    module_state.last_key = 0;
    show_pointer();
    if (!tapbox_on()) draw_help_icon(ICON_NORMAL, HELP_ICON_X, HELP_ICON_Y);
    set_field_text_style();
    field_show_cursor(c);
}

void field_utility_key(FieldEditorCall& c, int scan) {
    if (scan == field_editor_build.own_utility_scan) return;
    // The prompts of boxes (the area code, the copies) open no pop-up.
    if (box_prompt(module_state.field_code)) return;
    module_state.last_key = scan;
    field_hide_cursor(c);
    // Whatever the pop-up's own fields and screens leave in the shared
    // words, this field goes on as it stood.
    Overlay kept;
    overlay_begin(kept);
    const TapboxRowState row = tapbox_state;
    if (scan == SCAN_F1 + 4)
        field_hot_key_dialer(c);
    else if (scan == SCAN_F11)
        field_hot_key_calendar(c);
    else
        field_hot_key_tickler(c);
    tapbox_state = row;
    overlay_end_all(kept);
    set_field_text_style();
    field_show_cursor(c);
}

void animate_tapbox_key(int key) {
    module_state.last_key = key;
    if (!tapbox_on()) return;
    animate_key_press(key);
    set_field_text_style();
}

void field_hide_cursor(FieldEditorCall& c) {
    if (!c.cursor_shown) return;
    c.cursor_shown = false;
    uint8_t* page = page_pixels(0);
    if (page == nullptr) return;
    int x0 = std::max(c.cursor_x, std::max(c.x_left, 0));
    int x1 = std::min({c.cursor_x + CURSOR_WIDTH - 1, c.x_right, SCREEN_WIDTH - 1});
    for (int r = 0; r < c.box_height; ++r) {
        int y = c.y + r;
        if (y < 0 || y >= SCREEN_HEIGHT) continue;
        for (int x = x0; x <= x1; ++x) page[y * SCREEN_WIDTH + x] = c.under_cursor[r * CURSOR_WIDTH + (x - c.cursor_x)];
    }
    page_touch();
}

void field_show_cursor(FieldEditorCall& c) {
    if (c.display_only || placing_transfer()) return;
    field_hide_cursor(c);
    uint8_t* page = page_pixels(0);
    if (page == nullptr) return;
    c.cursor_x = cursor_x_of(c);
    int x0 = std::max(c.cursor_x, std::max(c.x_left, 0));
    int x1 = std::min({c.cursor_x + CURSOR_WIDTH - 1, c.x_right, SCREEN_WIDTH - 1});
    int y0 = c.y, y1 = c.y + c.box_height - 1;
    if (x0 > x1) return;
    for (int r = 0; r < c.box_height; ++r) {
        int y = c.y + r;
        if (y < 0 || y >= SCREEN_HEIGHT) continue;
        for (int x = x0; x <= x1; ++x) c.under_cursor[r * CURSOR_WIDTH + (x - c.cursor_x)] = page[y * SCREEN_WIDTH + x];
    }
    c.cursor_shown = true;
    gfx_set_page(0);
    if (module_state.field_code == FIELD_COPIES) {
        gfx_set_line_style(GFX_LINE_SOLID);
        gfx_line(x0, y1, x1, y1, 5);
        return;
    }
    int mode = module_state.mode_word;
    if (mode == MODE_NEW || mode == 30) {
        gfx_fill_rect(x0, y0, x1, y1, 5);
        gfx_set_line_style(GFX_LINE_SOLID);
        if (x1 - x0 >= 2) gfx_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 13);
    } else {
        gfx_set_line_style(GFX_LINE_SOLID);
        gfx_rect(x0, y0, x1, y1, 4);
        gfx_set_line_style(GFX_LINE_DOTTED);
        gfx_rect(x0, y0, x1, y1, 13);
        gfx_set_line_style(GFX_LINE_SOLID);
    }
}

void start_event_transfer(FieldEditorCall& c) {
    field_hide_cursor(c);
    field_draw_transfer_icon_pressed();
    module_state.last_key = SCAN_F6;
    std::memcpy(module_state.transfer_help_number, module_state.help_screen_number, 3);
    module_state.transfer_help_number[3] = '\0';
    bool calendar = module_state.field_code == FIELD_CALENDAR_NEW || module_state.field_code == FIELD_CALENDAR_STORED;
    std::memcpy(module_state.help_screen_number, calendar ? "119" : "120", 4);
    module_state.transfer_state = calendar ? TRANSFER_CALENDAR_MARKING : TRANSFER_TICKLER_MARKING;
    field_transfer_notice(1);
    set_field_text_style();
    field_show_cursor(c);
}

void end_event_transfer() {
    module_state.last_key = SCAN_F9;
    animate_tapbox_key(SCAN_F9);
    field_transfer_notice(2);
    std::memcpy(module_state.help_screen_number, module_state.transfer_help_number, 3);
    module_state.help_screen_number[3] = '\0';
    module_state.transfer_state = TRANSFER_ENDED;
}

int edit_field(int max_length, int x_left, int y, int x_right) {
    const FieldEditorBuild& build = field_editor_build;
    ModuleState& ms = module_state;
    FieldEditorCall c{};
    c.max_length = std::clamp(max_length, 1, FIELD_TEXT_MAX);
    c.x_left = x_left;
    c.y = y;
    c.x_right = x_right;
    int code = ms.field_code;
    // The caller's drawing settings come back when the field ends.
    const GfxState callers_drawing = gfx_state();

    // 1. The pointer's range.
    set_pointer_range(POINTER_RANGE_X_MIN, code >= FIELD_TRANSFER_DIGITS ? 250 : POINTER_RANGE_Y_MIN,
                      POINTER_RANGE_X_MAX, POINTER_RANGE_Y_MAX);
    // 2. Placing transferred events.
    if (placing_transfer()) field_transfer_notice(0);
    // 3. The box's height.
    c.box_height = ms.small_field_box == 1 ? 10 : 12;
    if (build.resets_small_box) ms.small_field_box = ms.module_id == MODULE_SALES_FORECASTER ? 1 : 0;
    // 4. Memory for a pop-up's saved screen.
    bool personal = build.expense_fields && code == FIELD_PERSONAL_INFO;
    if (!personal) {
        c.prepared = true;
        c.can_save = field_prepare_popup_memory();
    }
    // 5. The initial text.
    ms.edit_buffer[FIELD_TEXT_MAX] = '\0';
    if (!keeps_text()) std::memset(ms.edit_buffer, 0, sizeof ms.edit_buffer);
    if (text_length() > c.max_length) ms.edit_buffer[c.max_length] = '\0';
    // 6. The cursor and the pointer.
    c.index = 0;
    if (ms.field_exit_status == FIELD_STATUS_KEEP_POINTER)
        ms.field_exit_status = 0;
    else
        set_pointer_position(POINTER_PARK_X, POINTER_PARK_Y);
    c.start_status = ms.field_exit_status;
    c.start_entry_mode = ms.entry_mode == ENTRY_RESUME_KEY ? ENTRY_NORMAL : ms.entry_mode;
    // 7. The text's style.
    set_field_text_style();
    // The band: the box's rows, or as many as the font inks when it inks more.
    c.band_height = std::max(c.box_height, text_ink_height());
    c.display_only = ms.field_box_mode == FIELD_BOX_DISPLAY_ONLY;
    // An interrupted expense field goes on where it stood.
    bool resume = false;
    if (build.expense_fields && (ms.entry_mode == ENTRY_INTERRUPTED || ms.entry_mode == ENTRY_RESUME_FIELD)) {
        std::memset(ms.edit_buffer, 0, sizeof ms.edit_buffer);
        std::memcpy(ms.edit_buffer, ms.interrupted_text, sizeof ms.interrupted_text - 1);
        if (text_length() > c.max_length) ms.edit_buffer[c.max_length] = '\0';
        c.index = std::clamp(ms.interrupted_index, 0, text_length());
        c.scroll = std::max(0, c.x_left + prefix_width(c.index) - ms.interrupted_cursor_x);
        keep_cursor_in_box(c);
        resume = true;
    }
    // A field started again after an interruption goes on where it stood.
    // (An interrupted expense field's own resumption comes first.)
    const EndedField* resumed = take_resume(c);
    if (resume) resumed = nullptr;
    if (resumed != nullptr) {
        const EndedField& e = *resumed;
        std::memcpy(ms.edit_buffer, e.text, sizeof ms.edit_buffer);
        if (text_length() > c.max_length) ms.edit_buffer[c.max_length] = '\0';
        c.index = std::clamp(e.index, 0, text_length());
        c.scroll = std::max(0, e.scroll);
        c.insert_mode = e.insert_mode && insert_allowed();
        keep_cursor_in_box(c);
        ms.field_exit_status = e.start_status;
        ms.entry_mode = e.start_entry_mode;
        c.start_status = e.start_status;
        c.start_entry_mode = e.start_entry_mode;
        // The box shows the text as the field left it when the
        // interruption put back the screen under it; a screen drawn anew
        // meanwhile gets the field's text drawn again.
        if (band_hash_of(c) != e.band_hash) draw_visible_text(c);
    }
    // 8. Entry mode 4 takes the key in last_key as the first typed one. A
    // resumed field goes on with its own text only: the key in last_key
    // ended the box that interrupted it and belongs to that box.
    int first_key = 0;
    if (!resume && ms.entry_mode == ENTRY_RESUME_KEY) {
        ms.entry_mode = ENTRY_NORMAL;
        ms.field_exit_status = 0;
        first_key = ms.last_key;
    } else {
        if (resume) {
            ms.entry_mode = ENTRY_NORMAL;
            ms.field_exit_status = 0;
        }
        ms.last_key = 0;
    }
    // 9. The cursor cell and the pointer.
    field_show_cursor(c);
    if (code != FIELD_COPIES) show_pointer();

    bool ended = false;
    if (first_key >= 32 && first_key < 256) {
        if (c.index == 0 && !is_control(first_key)) {
            field_hide_cursor(c);
            blank_box(c);
            if (build.forecaster_fields && (code == FIELD_AMOUNT || code == FIELD_WEEKLY_AMOUNT))
                gfx_fill_rect(295, 189, 395, 203, 15);
        }
        ended = type_character(c, first_key) == KEY_ENDS_FIELD;
    }
    bool printer_icon = false;
    while (!ended) {
        int mouse = field_mouse_pass(c);
        if (mouse == FIELD_MOUSE_ENDED) break;
        if (mouse == FIELD_MOUSE_PRINTER) {
            printer_icon = true;
            break;
        }
        if (mouse == FIELD_MOUSE_HANDED_BACK) {
            finish_field(c, false);
            gfx_state_edit() = callers_drawing;
            return FIELD_HANDED_BACK;
        }
        if (!key_available()) continue;
        int key = read_key();
        bool extended = key == 0;
        if (extended) key = read_key();
        ended = handle_key(c, key, extended) == KEY_ENDS_FIELD;
    }
    finish_field(c, true);
    gfx_state_edit() = callers_drawing;
    return printer_icon ? FIELD_PRINTER_ICON : 0;
}
