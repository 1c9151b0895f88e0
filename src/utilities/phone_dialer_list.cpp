// The phone list picker of the dialer: the names of PHONE.TDB in key order,
// 16 to a page in two lettered columns, picked by letter or click; F4 and F6
// turn the pages, F10 shows the help, Esc leaves.
#include <cctype>
#include <cstddef>
#include <cstring>

#include "clock.h"
#include "dialog_frames.h"
#include "edition.h"
#include "graphics.h"
#include "icon_row.h"
#include "icons.h"
#include "key_caps.h"
#include "key_compare.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "phone_dialer.h"
#include "help_viewer.h"
#include "list_balloons.h"
#include "list_page.h"
#include "list_scroll_bars.h"
#include "progress.h"
#include "status_boxes.h"
#include "tapbox_row.h"
#include "text_filter.h"

PhoneDialerState phone_dialer_state;

void reset_phone_dialer_state() { phone_dialer_state = PhoneDialerState{}; }

namespace {

constexpr int PHONE_DATABASE = 2;  // the status boxes' number of the phone list
constexpr int NAMES_PER_PAGE = 16;
constexpr int PICK_PAUSE_TICKS = 12;


constexpr int CAPTIONS_LIST = 5;
constexpr int CAPTIONS_PRINT_LIST = 49;

// Balloons of the lettered rows: 301..308 the left column, 311..318 the
// right one, opened at (245, 145).
constexpr int ROW_BALLOON_LEFT = 301;
constexpr int ROW_BALLOON_RIGHT = 311;
// The keys' balloons and the fine bar's.
constexpr int BALLOON_ESC = 12, BALLOON_F2 = 3015, BALLOON_F4 = 16, BALLOON_F6 = 29, BALLOON_F10 = 33;
constexpr int BALLOON_BAR_UP = 400, BALLOON_BAR_TRACK = 401, BALLOON_BAR_DOWN = 402;

// The printed-list path (letters mark names, F2 prints) belongs to the
// editions below 200 and from 500 to 599.
bool print_list_edition() {
    const int e = get_edition();
    return module_state.mode_word == MODE_PRINT && (e < 200 || (e >= 500 && e <= 599));
}

// The page the scroll bars ask for, from 1; past the last name it is empty.
int page_asked() { return static_cast<int>(list_page_number()); }

void draw_list_title() {
    char title[64];
    if (module_state.mode_word == MODE_DIAL)
        std::strcpy(title, " Dial Phone Number ");
    else
        std::strcpy(title, "Phone List ");
    std::strcat(title, "Select Name Menu ");
    use_big_font();
    draw_button_frame(320, 47, text_width(title));
    draw_text_centred(320, 50, title, BOX_WHITE);
}

void draw_list_icons() { draw_list_switches(false); }

void clear_slots() {
    for (ListSlot& slot : module_state.list_slot_table) slot = ListSlot{};
}

// Reads the page asked for into the slot table and draws its names.
// Returns false when the screen must end (mode_word 99 or a status box).
bool load_page() {
    PhoneDialerState& d = phone_dialer_state;
    Database* db = db_open(PHONE_FILE, "r", PHONE_FIELD_COUNT, PHONE_FIELDS);
    if (db == nullptr) {
        // No file: no names; a damaged one is said as such.
        if (engine_error == ENGINE_E_MISSING) {
            show_message(MSG_NO_NAMES);
        } else {
            show_db_status(DBSTAT_OPENING + PHONE_DATABASE);
        }
        module_state.mode_word = MODE_LEAVE;
        return false;
    }
    if (db_lock(db, DB_LOCK_READ_WAIT) != 0) {
        db_close(db);
        show_db_status(DBSTAT_LOCKING + PHONE_DATABASE);
        module_state.mode_word = MODE_LEAVE;
        return false;
    }
    const int32_t count = db_record_count(db);
    if (count >= 0) show_list_scrollbars(count);
    const int wanted = page_asked();
    clear_slots();
    d.page_shown = 0;
    bool failed = count < 0;
    // The walk starts at the nearest page start passed before.
    int32_t start = 0;
    if (!failed) start = list_walk_start(d.page_marks, db, 0, static_cast<int32_t>(wanted - 1) * NAMES_PER_PAGE, count);
    if (start < 0) failed = true;
    // The walk is bounded by the record count, so a damaged index cannot
    // lead it round for ever; it stops after the page asked for.
    for (int32_t i = start; !failed && i < count; i++) {
        list_walk_mark(d.page_marks, db, 0, i);
        const int page = static_cast<int>(i / NAMES_PER_PAGE) + 1;
        if (page > wanted) break;
        const int k = static_cast<int>(i % NAMES_PER_PAGE);
        if (k == 0) clear_slots();
        char name[PHONE_NAME_SIZE + 1] = {};
        if (db_read_field(db, 0, name) != 0) {
            failed = true;
            break;
        }
        ListSlot& slot = module_state.list_slot_table[k];
        std::memcpy(slot.key_text, name, PHONE_NAME_SIZE);
        rotate_first_word(slot.display_text, name, LIST_DISPLAY_SIZE);
        if (page == wanted) d.page_shown = wanted;
        if (db_next(db, 0) != 0) failed = true;
    }
    db_close(db);
    if (failed) {
        show_db_status(DBSTAT_SEARCH_ERROR);
        module_state.mode_word = MODE_LEAVE;
        return false;
    }
    // A page past the last name shows nothing, and nothing can be picked
    // from it: the slots of the last full page walked are not kept.
    if (d.page_shown != wanted) clear_slots();
    clear_list_columns();
    hide_pointer();
    for (int k = 0; k < NAMES_PER_PAGE; k++)
        draw_list_entry(static_cast<char>('a' + k), k % 2 == 0 ? LIST_COLUMN_LEFT : LIST_COLUMN_RIGHT,
                        111 + 17 * (k / 2));
    draw_prompt_bar(1, 100, 255);
    show_pointer();
    return true;
}

void show_help(const char* number) {
    std::memcpy(module_state.help_screen_number, number, 3);
    module_state.help_screen_number[3] = '\0';
    show_help_screens();
}

void list_help() {
    if (module_state.mode_word == MODE_DIAL)
        show_help("074");
    else if (module_state.mode_word == MODE_PRINT)
        show_help(print_list_edition() ? "152" : "077");
    else
        show_help("014");
}

// The lettered row under (x, y) as its letter, or 0.
int row_letter_at(int x, int y) {
    const int entry = list_entry_at(x, y);
    return entry < 0 ? 0 : 'a' + entry;
}

// The balloons of the lettered row, the key row and the fine bar under the
// pointer while mouse help is on; each closes when the pointer leaves.
void track_row_balloon(int x, int y) {
    PhoneDialerState& d = phone_dialer_state;
    const ModuleState& s = module_state;
    const int entry = s.hover_help_switch == 1 ? list_entry_at(x, y) : -1;
    d.open_balloon = track_list_row_hover(entry, d.open_balloon, ROW_BALLOON_LEFT, ROW_BALLOON_RIGHT);
    if (s.hover_help_switch != 1) return;
    if (s.key_icon_switch != KEY_ICONS_OFF) {
        if (print_list_edition())
            d.key_hover = track_five_key_hover(x, y, d.key_hover, BALLOON_ESC, BALLOON_F2, BALLOON_F4, BALLOON_F6,
                                               BALLOON_F10);
        else
            d.key_hover = track_four_key_hover(x, y, d.key_hover, BALLOON_ESC, BALLOON_F4, BALLOON_F6, BALLOON_F10);
    }
    if (d.record_count > NAMES_PER_PAGE)
        d.bar_hover = track_scroll_bar_hover(x, y, d.bar_hover, BALLOON_BAR_UP, BALLOON_BAR_TRACK, BALLOON_BAR_DOWN);
}

void close_row_balloon() {
    PhoneDialerState& d = phone_dialer_state;
    d.open_balloon = close_list_row_balloon(d.open_balloon);
    if (d.key_hover != 0 || d.bar_hover != 0) {
        show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
        d.key_hover = d.bar_hover = 0;
    }
}

// A click on the Tapbox row or a lettered row, as the key it stands for.
int click_input(int x, int y, int* letter) {
    if (y >= 300 && y <= 331 && module_state.key_icon_switch != KEY_ICONS_OFF) {
        if (print_list_edition()) {
            if (x >= 78 && x <= 122) return LIST_INPUT_ESC;
            if (x >= 188 && x <= 232) return LIST_INPUT_F2;
            if (x >= 298 && x <= 342) return LIST_INPUT_F4;
            if (x >= 408 && x <= 452) return LIST_INPUT_F6;
            if (x >= 519 && x <= 562) return LIST_INPUT_F10;
        } else {
            if (x >= 101 && x <= 145) return LIST_INPUT_ESC;
            if (x >= 233 && x <= 277) return LIST_INPUT_F4;
            if (x >= 365 && x <= 409) return LIST_INPUT_F6;
            if (x >= 497 && x <= 541) return LIST_INPUT_F10;
        }
        return LIST_INPUT_NONE;
    }
    *letter = row_letter_at(x, y);
    return *letter != 0 ? LIST_INPUT_LETTER : LIST_INPUT_NONE;
}

// The wait of the list: the row and switch balloons follow the pointer; a
// key closes the switch balloon too.
void track_list_hover(int x, int y) {
    PhoneDialerState& d = phone_dialer_state;
    track_row_balloon(x, y);
    int balloon = 0;
    d.switch_hover = track_switch_icon_hover(x, y, d.switch_hover, &balloon);
}

void close_balloons_for_key() {
    PhoneDialerState& d = phone_dialer_state;
    close_row_balloon();
    if (d.switch_hover != 0) {
        show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
        d.switch_hover = 0;
    }
}

// F4, F6, F10, and F2 where the list prints; other extended keys are ignored.
int list_extended_key(int scan) {
    if (scan == SCAN_F2 && !print_list_edition()) return LIST_INPUT_NONE;
    return scan == 27 ? LIST_INPUT_NONE : list_key_input(scan);
}

int32_t list_records() { return phone_dialer_state.record_count; }

int list_captions() { return print_list_edition() ? CAPTIONS_PRINT_LIST : CAPTIONS_LIST; }

const ListLoop PHONE_LIST_LOOP = {
    list_records, track_list_hover, close_row_balloon, close_balloons_for_key, list_extended_key, false, nullptr,
    draw_list_icons, list_captions, click_input,
};

}  // namespace

int32_t count_phone_records() {
    Database* db = db_open(PHONE_FILE, "r", PHONE_FIELD_COUNT, PHONE_FIELDS);
    if (db == nullptr) return 0;
    if (db_lock(db, DB_LOCK_READ_WAIT) != 0) {
        db_close(db);
        return 0;
    }
    int32_t count = db_record_count(db);
    if (count < 0) count = 0;
    draw_records_found(count, 320, 80);
    db_close(db);
    return count;
}

void phone_list_screen() {
    ModuleState& s = module_state;
    PhoneDialerState& d = phone_dialer_state;
    if (s.mode_word == MODE_NEW) return;
    close_progress_notice();
    set_up_screen_mouse(POINTER_PARK_X, POINTER_PARK_Y);
    hide_pointer();
    s.field_code = FIELD_PHONE_LIST;
    fill_work_area(BOX_WHITE, 1);
    draw_list_title();
    draw_key_icon_captions(print_list_edition() ? CAPTIONS_PRINT_LIST : CAPTIONS_LIST);
    draw_list_icons();
    reset_list_scroll();
    list_marks_reset(d.page_marks);
    d.switch_hover = 0;
    d.open_balloon = 0;
    d.key_hover = 0;
    d.bar_hover = 0;
    d.record_count = count_phone_records();
    if (!load_page()) return;
    for (;;) {
        const ListEvent event = wait_list_input(PHONE_LIST_LOOP);
        const int input = event.input;
        const int letter = event.letter;
        switch (input) {
            case LIST_INPUT_ESC:
                animate_list_key(KEY_ESC);
                s.last_key = KEY_ESC;
                s.mode_word = MODE_LEAVE;
                return;
            case LIST_INPUT_F10:
                animate_list_key(SCAN_F10);
                list_help();
                break;
            case LIST_INPUT_F4:
            case LIST_INPUT_F6:
                if (!list_scroll_key(input == LIST_INPUT_F4 ? SCAN_F4 : SCAN_F6, d.record_count)) break;
                if (!load_page()) return;
                break;
            case LIST_INPUT_PAGE:
                if (!load_page()) return;
                break;
            case LIST_INPUT_F2:
                // The printed phone list is not part of the delivered
                // edition: nothing is marked, so nothing prints.
                break;
            case LIST_INPUT_LETTER: {
                const int k = letter - 'a';
                if (print_list_edition()) {
                    const int op = phone_select_hook(PHONE_SELECT_TEST, k) != 0 ? PHONE_SELECT_REMOVE
                                                                                : PHONE_SELECT_ADD;
                    phone_select_hook(op, k);
                    break;
                }
                if (s.list_slot_table[k].display_text[0] == '\0') {
                    show_message(MSG_SELECT_ENTRY_BASE);
                    break;
                }
                hide_pointer();
                highlight_list_entry(static_cast<char>(letter));
                show_pointer();
                clock_wait_ticks(PICK_PAUSE_TICKS);
                s.slot_index = k;
                s.last_key = letter;
                return;
            }
            case LIST_INPUT_OTHER:
                show_message(MSG_ILLEGAL_INPUT);
                break;
            default:
                break;
        }
    }
}
