// The report selection of one pass of the main flow: the call date and key
// of a new report, or the "Select Report Menu" over the customer's stored
// reports, 16 call dates a page, from which one report is chosen into the
// image (or, printing in editions below 200, reports are marked for one
// printout).
//
// A report belongs to the customer when key_of_customer says so; the
// pages, the count and the chosen entry all use that one rule, so entry k
// of page p always stands for the customer's report with ordinal
// 16 (p - 1) + k + 1 in key order.
#include "call_report_select.h"

#include <cctype>
#include <cstring>
#include <unistd.h>

#include "call_report_calls.h"
#include "call_report_main.h"
#include "call_report_select_calls.h"
#include "call_report_state.h"
#include "call_report_storage.h"
#include "clock.h"
#include "colours.h"
#include "date_menu.h"
#include "dialog_frames.h"
#include "edition.h"
#include "graphics.h"
#include "icon_row.h"
#include "icons.h"
#include "key_caps.h"
#include "keyboard.h"
#include "list_page.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "progress.h"
#include "status_boxes.h"
#include "tapbox_row.h"
#include "trace.h"

ReportSelectState report_select_state;

namespace {

constexpr int ENTRY_PAUSE_TICKS = 4;
constexpr int CHOSEN_PAUSE_TICKS = 12;
constexpr int CAPTIONS_LIST = 5;
constexpr int CAPTIONS_PRINT_LIST = 49;
constexpr int MSG_NOTHING_ON_FILE = 8;
constexpr int MSG_SELECT_DATED_ENTRY = 310;
constexpr int DATE_TITLE_LIST = 2;
constexpr int ENTRY_LEFT_X = 85;
constexpr int ENTRY_RIGHT_X = 350;
constexpr int ENTRY_TOP_Y = 110;
constexpr int ENTRY_STEP_Y = 17;
// Balloon codes of the menu.
constexpr int BALLOON_ESC = 3040;
constexpr int BALLOON_F2 = 3103;
constexpr int BALLOON_F4 = 19;
constexpr int BALLOON_F6 = 39;
constexpr int BALLOON_F10 = 33;
constexpr int BALLOON_BAR_UP = 413;
constexpr int BALLOON_BAR_TRACK = 414;
constexpr int BALLOON_BAR_DOWN = 415;
constexpr int BALLOON_ROW_LEFT = 321;
constexpr int BALLOON_ROW_RIGHT = 331;
// The instruction bar under the list: drawn (kind 1) or cleared white.
constexpr int PROMPT_BAR_SELECT = 1;
constexpr int PROMPT_BAR_CLEAR = 200;
constexpr int PROMPT_BAR_X = 100;
constexpr int PROMPT_BAR_Y = 255;

SalesCallReportRecord& image() { return call_report_state.call_report_image; }

void trace_key(const char* what) {
    if (!trace_enabled()) return;
    char shown[CALL_KEY_SIZE];
    std::memcpy(shown, image().key, sizeof shown);
    shown[CALL_KEY_SIZE - 1] = '\0';
    for (char& c : shown)
        if (c == KEY_SEPARATOR) c = '|';
    trace_event("call report %s %s", what, shown);
}

const char* chosen_customer() {
    const ModuleState& s = module_state;
    const int slot = s.slot_index >= 0 && s.slot_index < LIST_SLOTS ? s.slot_index : 0;
    return s.list_slot_table[slot].key_text;
}

void take_pattern() {
    char* pattern = call_report_state.customer_pattern;
    std::memset(pattern, 0, CALL_KEY_SIZE);
    std::strncpy(pattern, chosen_customer(), CALL_KEY_SIZE - 1);
}

void leave_selection() {
    module_state.mode_word = MODE_LEAVE;
    module_state.transfer_state = 0;
}

// Marks rather than chooses: printing in editions below 200.
bool marking_edition() { return module_state.mode_word == MODE_PRINT && get_edition() < 200; }

int entry_x(int entry) { return entry % 2 == 0 ? ENTRY_LEFT_X : ENTRY_RIGHT_X; }
int entry_y(int entry) { return ENTRY_TOP_Y + ENTRY_STEP_Y * (entry / 2); }

// --- The walk over SCALLREP.TDB -------------------------------------------

[[noreturn]] void walk_failed(Database* db, int status) {
    if (db != nullptr) db_close(db);
    show_db_status(status);
    sales_call_hand_back(1);
}

// SCALLREP.TDB open and locked for reading; null when it does not exist.
// A damaged one is said before the menu takes a key.
Database* open_for_walk() {
    Database* db = db_open(CALL_REPORT_FILE, "r", CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS);
    if (db == nullptr && engine_error != ENGINE_E_MISSING)
        walk_failed(nullptr, DBSTAT_OPENING + CALL_REPORT_DB_NUMBER);
    if (db == nullptr) return nullptr;
    if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) walk_failed(db, DBSTAT_LOCKING + CALL_REPORT_DB_NUMBER);
    return db;
}

void close_walk(Database* db) {
    if (db_close(db) != 0) walk_failed(nullptr, DBSTAT_CLOSING + CALL_REPORT_DB_NUMBER);
}

// The current record, field by field, into the image, each field ended
// with NUL.
bool read_report_fields(Database* db) {
    char* record = reinterpret_cast<char*>(&image());
    for (int field = 0; field < CALL_REPORT_FIELD_COUNT; field++) {
        const FieldDescriptor& f = CALL_REPORT_FIELDS[field];
        if (db_read_field(db, static_cast<uint16_t>(field), record + f.offset) != 0) return false;
        record[f.offset + f.length - 1] = '\0';
    }
    return true;
}

// Puts the walk on the customer's first report: the first key at or
// after the customer's name and the separator (every key of the customer
// starts so, and keys are ordered byte by byte, so the customer's reports
// stand together from there). 1 when the walk stands there, 0 when it
// stays on the first record (no name to look for), -1 after a failure of
// the engine.
int find_customer_start(Database* db) {
    const char* customer = call_report_state.customer_pattern;
    const size_t length = strnlen(customer, CALL_KEY_SIZE);
    if (length == 0 || length + 1 >= static_cast<size_t>(CALL_KEY_SIZE)) return 0;
    char start[CALL_KEY_SIZE] = {};
    std::memcpy(start, customer, length);
    start[length] = KEY_SEPARATOR;
    return db_find(db, CALL_KEY_FIELD, start) >= 0 ? 1 : -1;
}

// Visits the customer's reports in key order with ordinals first..last;
// visit(db, ordinal) is called on each and may end the walk by returning
// false. The walk visits at most the record count, so a damaged index
// cannot lead it round for ever, and ends after the customer's last
// report.
template <typename Visit>
void walk_customer_reports(Database* db, int32_t first, int32_t last, Visit visit) {
    const int32_t records = db_record_count(db);
    // The walk starts at the customer's report nearest before the first
    // one asked for that an earlier walk passed at a page start (marks
    // stand on reports of the customer, by their ordinal - 1), else at the
    // customer's first report.
    ListMarks& marks = report_select_state.page_marks;
    if (records <= 0) return;
    int32_t ordinal = list_walk_start(marks, db, CALL_KEY_FIELD, first - 1, records);
    if (ordinal < 0) return;
    // Standing where the customer's reports begin (or on one of them), the
    // first key of another customer ends them.
    bool inside = ordinal > 0;
    if (ordinal == 0) {
        const int found = find_customer_start(db);
        if (found < 0) return;
        inside = found == 1;
    }
    if (db_align(db, CALL_KEY_FIELD) != 0) return;
    for (int32_t seen = 0; seen < records; seen++) {
        uint32_t position = 0;
        if (db_get_position(db, &position) != 0 || position == 0) return;
        char key[CALL_KEY_SIZE] = {};
        if (db_read_field(db, CALL_KEY_FIELD, key) != 0) return;
        key[CALL_KEY_SIZE - 1] = '\0';
        if (key_of_customer(key, call_report_state.customer_pattern)) {
            list_walk_mark(marks, db, CALL_KEY_FIELD, ordinal);
            ordinal++;
            if (ordinal > last) return;
            if (ordinal >= first && !visit(db, ordinal)) return;
        } else if (inside) {
            return;  // past the customer's last report, or none stored
        }
        if (db_next(db, CALL_KEY_FIELD) != 0) return;
    }
}

// --- Drawing ----------------------------------------------------------------

void draw_title() {
    char title[64];
    std::strcpy(title, module_state.mode_word == MODE_EDIT ? " Edit " : " Print ");
    std::strcat(title, "Sales Call Report Select Report Menu ");
    use_line_font();
    draw_button_frame(320, 47, text_width(title));
    draw_text_centred(320, 50, title, TITLE_COLOUR);
}

int caption_set() { return marking_edition() ? CAPTIONS_PRINT_LIST : CAPTIONS_LIST; }

void draw_mouse_help_switch() {
    draw_mouse_help_icon(module_state.hover_help_switch == 1 ? ICON_ON : ICON_OFF, MOUSE_HELP_ICON_X, ICON_ROW_Y);
}

// The key-icon switch: the OFF key cap, or with the row off the help icon
// and the small ON key in a cleared bottom band.
void draw_key_row_switch() { draw_list_row_switch(true); }

void draw_switch_icons() { draw_list_switches(true); }

// The icons and the key captions that come with the first page: the
// mouse-help icon, the captions, then the key-icon switch.
void draw_menu_icons() {
    draw_mouse_help_switch();
    draw_key_icon_captions(caption_set());
    draw_key_row_switch();
}

// One list date at its entry's place, drawn through the image's call-date
// field (which is put back afterwards).
void draw_entry_date(int entry) {
    char saved[CALL_DATE_SIZE];
    std::memcpy(saved, image().call_date, sizeof saved);
    std::memcpy(image().call_date, report_select_state.report_date_list[entry], CALL_DATE_SIZE);
    call_date_title(DATE_TITLE_LIST, entry_x(entry), entry_y(entry));
    std::memcpy(image().call_date, saved, sizeof saved);
}

void draw_entry_unmarked(int entry) {
    const int x = entry_x(entry);
    const int y = entry_y(entry) + 1;
    gfx_fill_rect(x, y, x + 180, y + 13, BOX_WHITE);
    draw_entry_date(entry);
}

void draw_page(int dates) {
    ReportSelectState& m = report_select_state;
    clear_list_columns();
    hide_pointer();
    int shown = dates;
    if (shown > m.report_count) shown = static_cast<int>(m.report_count);
    for (int entry = 0; entry < shown && entry < REPORTS_PER_PAGE; entry++)
        if (m.report_date_list[entry][0] != '\0') {
            draw_entry_date(entry);
            trace_event("call report entry %c %s", 'a' + entry, m.report_date_list[entry]);
        }
    show_pointer();
    clock_wait_ticks(ENTRY_PAUSE_TICKS);
}

// --- Balloons -----------------------------------------------------------

void close_balloons() {
    ReportSelectState& m = report_select_state;
    m.row_balloon = close_list_row_balloon(m.row_balloon);
    if (m.switch_hover != SWITCH_HOVER_NONE) {
        show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
        m.switch_hover = SWITCH_HOVER_NONE;
    }
}

void track_hover(int x, int y) {
    ReportSelectState& m = report_select_state;
    const ModuleState& s = module_state;
    int balloon = 0;
    m.switch_hover = track_switch_icon_hover(x, y, m.switch_hover, &balloon);
    if (s.hover_help_switch != 1) return;
    // Only an entry with a date has a balloon.
    int entry = list_entry_at(x, y);
    if (entry >= 0 && m.report_date_list[entry][0] == '\0') entry = -1;
    m.row_balloon = track_list_row_hover(entry, m.row_balloon, BALLOON_ROW_LEFT, BALLOON_ROW_RIGHT);
    if (s.key_icon_switch != KEY_ICONS_OFF) {
        if (marking_edition())
            m.key_hover = track_five_key_hover(x, y, m.key_hover, BALLOON_ESC, BALLOON_F2, BALLOON_F4, BALLOON_F6,
                                               BALLOON_F10);
        else
            m.key_hover = track_four_key_hover(x, y, m.key_hover, BALLOON_ESC, BALLOON_F4, BALLOON_F6, BALLOON_F10);
    }
    if (m.report_count > REPORTS_PER_PAGE)
        m.bar_hover = track_scroll_bar_hover(x, y, m.bar_hover, BALLOON_BAR_UP, BALLOON_BAR_TRACK, BALLOON_BAR_DOWN);
}

// --- Input ----------------------------------------------------------------

// A click on the Tapbox row or a lettered row, as the input it stands for.
int click_input(int x, int y, int* letter) {
    if (y >= 300 && y <= 331 && module_state.key_icon_switch != KEY_ICONS_OFF) {
        if (current_tapbox_layout() == nullptr) return LIST_INPUT_NONE;
        return list_key_input(list_key_icon_at(x, y, marking_edition()));
    }
    const int entry = list_entry_at(x, y);
    if (entry < 0) return LIST_INPUT_NONE;
    *letter = 'a' + entry;
    return LIST_INPUT_LETTER;
}

// A press on the fine bar's track above its thumb turns one page back
// (nothing on the first page), below it one page forward, as the arrows
// do; a press on the thumb itself, or on the coarse bar's track, drags.
// -1: drag; 0: nothing moved; 1: the page must be read again.
int turn_page_from_track(int32_t count) {
    const ListScrollState& s = list_scroll_state;
    if (s.press_x != FINE_BAR_X + 10) return -1;
    const int thumb = s.fine_thumb;
    if (s.press_y >= thumb && s.press_y <= thumb + 14) return -1;
    module_state.last_key = 0;
    if (s.press_y < thumb) {
        if (list_page_number() <= 1) return 0;
        scroll_step_back(s.press_x, s.press_y, FINE_BAR_X, COARSE_BAR_X, count);
    } else {
        scroll_step_forward(s.press_x, s.press_y, FINE_BAR_X, COARSE_BAR_X, count);
    }
    return take_list_scroll_change() ? 1 : 0;
}

// F2 where the edition marks reports; Esc as a scan code and other
// extended keys are ignored.
int extended_key(int scan) {
    const int input = list_key_input(scan);
    if (input == LIST_INPUT_F2 && !marking_edition()) return LIST_INPUT_NONE;
    if (input == LIST_INPUT_ESC) return LIST_INPUT_NONE;
    return input;
}

int32_t report_count() { return report_select_state.report_count; }

// A press on the fine bar's track above or below its thumb turns a page.
const ListLoop SELECT_MENU_LOOP = {
    report_count, track_hover, close_balloons, nullptr, extended_key, false, turn_page_from_track, draw_switch_icons,
    caption_set, click_input,
};

void show_help(const char* number) {
    std::memcpy(module_state.help_screen_number, number, 3);
    module_state.help_screen_number[3] = '\0';
    show_help_screens();
}

void menu_help() {
    if (module_state.mode_word != MODE_PRINT)
        show_help("038");
    else
        show_help(get_edition() < 200 ? "040" : "155");
}

// --- The two selections ---------------------------------------------------

void select_new_report() {
    ModuleState& s = module_state;
    std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
    std::strncpy(s.edit_buffer, chosen_customer(), sizeof s.edit_buffer - 1);
    s.back_out_flag = 0;
    // A new report starts empty: nothing of the report stored before it
    // (with F3) is carried into it.
    std::memset(&call_report_state.call_report_image, 0, sizeof call_report_state.call_report_image);
    pick_call_date();
    if (s.mode_word == MODE_LEAVE || s.back_out_flag == BACK_OUT) sales_call_hand_back(1);
    make_call_day_number();
    take_pattern();
    std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
    if (make_new_report_key() != 0) {
        // Every number of this customer's day is taken: the report cannot
        // be added.
        trace_key("no key");
        show_db_status(DBSTAT_DATABASE_FULL);
        leave_selection();
        return;
    }
    trace_key("new");
    fill_work_area(BOX_WHITE, 1);
}

// Marked reports left from an earlier run are not this printout's.
void forget_old_marks() {
    unlink(SELECTION_FILE);
    unlink(SELECTION_INDEX_FILE);
    call_report_state.print_date_count = 0;
}

// The page the scroll bars ask for, from 1; past the customer's last
// report it is empty.
int current_page() { return static_cast<int>(list_page_number()); }

// Builds and draws the page under the thumbs. False when the menu ends
// (the customer has no report: message 8 and mode_word 99).
bool show_page() {
    ReportSelectState& m = report_select_state;
    const int page = current_page();
    const int dates = build_report_page(page);
    trace_event("call report page %d of %d reports", page, static_cast<int>(m.report_count));
    if (page == 1 && dates == 0 && !m.file_missing) {
        show_message(MSG_NOTHING_ON_FILE);
        leave_selection();
        return false;
    }
    const bool first = !m.first_page_drawn;
    if (first) {
        draw_menu_icons();
        m.first_page_drawn = true;
    }
    module_state.field_code = FIELD_SELECT_LIST;
    draw_page(dates);
    if (first) draw_prompt_bar(PROMPT_BAR_SELECT, PROMPT_BAR_X, PROMPT_BAR_Y);
    return true;
}

// The entry chosen for editing or printing: the report into the image.
// False when the menu stays (no date there, or the report has gone).
bool choose_entry(int entry) {
    ReportSelectState& m = report_select_state;
    if (m.report_date_list[entry][0] == '\0') {
        show_message(MSG_SELECT_DATED_ENTRY);
        return false;
    }
    if (!load_report_entry(current_page(), entry)) {
        // Deleted since the page was read: the page is read again, so the
        // menu shows what the file holds now.
        m.report_count = count_customer_reports();
        if (m.report_count < 0) m.report_count = 0;
        return false;
    }
    trace_key("chosen");
    return true;
}

void toggle_mark(int entry) {
    if (selected_reports(SELECTED_TEST, 0) == SELECTED_IS_MARKED) {
        selected_reports(SELECTED_REMOVE, 0);
        hide_pointer();
        draw_entry_unmarked(entry);
        show_pointer();
    } else {
        selected_reports(SELECTED_ADD, 0);
        hide_pointer();
        highlight_list_entry(static_cast<char>('a' + entry));
        show_pointer();
    }
}

void select_stored_report() {
    ModuleState& s = module_state;
    ReportSelectState& m = report_select_state;
    m = ReportSelectState{};
    take_pattern();
    fill_work_area(BOX_WHITE, 1);
    hide_pointer();
    draw_title();
    reset_list_scroll();
    m.report_count = count_customer_reports();
    if (m.report_count < 0) m.report_count = 0;
    draw_records_found(m.report_count, 320, 80);
    show_list_scrollbars(m.report_count);
    show_pointer();
    if (marking_edition()) forget_old_marks();
    if (!show_page()) return;
    for (;;) {
        const ListEvent event = wait_list_input(SELECT_MENU_LOOP);
        const int input = event.input;
        const int letter = event.letter;
        switch (input) {
            case LIST_INPUT_ESC:
                animate_list_key(KEY_ESC);
                leave_selection();
                return;
            case LIST_INPUT_F10:
                animate_list_key(SCAN_F10);
                menu_help();
                break;
            case LIST_INPUT_F4:
            case LIST_INPUT_F6:
                if (!list_scroll_key(input == LIST_INPUT_F4 ? SCAN_F4 : SCAN_F6, m.report_count)) break;
                if (!show_page()) return;
                break;
            case LIST_INPUT_PAGE:
                if (!show_page()) return;
                break;
            case LIST_INPUT_F2:
                animate_list_key(SCAN_F2);
                selected_reports(SELECTED_COUNT, 0);
                if (call_report_state.print_date_count <= 0) {
                    show_message(MSG_NONE_SELECTED);
                    break;
                }
                return;
            case LIST_INPUT_LETTER: {
                const int entry = letter - 'a';
                if (!choose_entry(entry)) {
                    if (m.report_date_list[entry][0] != '\0' && !show_page()) return;
                    break;
                }
                if (marking_edition()) {
                    toggle_mark(entry);
                    break;
                }
                if (s.mode_word != MODE_PRINT) {
                    hide_pointer();
                    draw_prompt_bar(PROMPT_BAR_CLEAR, PROMPT_BAR_X, PROMPT_BAR_Y);
                    highlight_list_entry(static_cast<char>(letter));
                    show_pointer();
                    clock_wait_ticks(CHOSEN_PAUSE_TICKS);
                }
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

}  // namespace

int32_t report_ordinal(int page, int entry) {
    return static_cast<int32_t>(REPORTS_PER_PAGE) * (page - 1) + entry + 1;
}

int build_report_page(int page) {
    ReportSelectState& m = report_select_state;
    std::memset(m.report_date_list, 0, sizeof m.report_date_list);
    m.file_missing = false;
    Database* db = open_for_walk();
    if (db == nullptr) {
        m.file_missing = true;
        return 0;
    }
    int dates = 0;
    const int32_t first = report_ordinal(page, 0);
    const int32_t last = report_ordinal(page, REPORTS_PER_PAGE - 1);
    walk_customer_reports(db, first, last, [&](Database* d, int32_t ordinal) {
        char* date = m.report_date_list[ordinal - first];
        if (db_read_field(d, CALL_DATE_FIELD, date) != 0) {
            date[0] = '\0';
            return false;
        }
        date[CALL_DATE_SIZE - 1] = '\0';
        dates++;
        return true;
    });
    close_walk(db);
    return dates;
}

bool load_report_entry(int page, int entry) {
    Database* db = open_for_walk();
    if (db == nullptr) return false;
    const int32_t wanted = report_ordinal(page, entry);
    bool loaded = false;
    walk_customer_reports(db, wanted, wanted, [&](Database* d, int32_t) {
        loaded = read_report_fields(d);
        return false;
    });
    close_walk(db);
    return loaded;
}

void select_call_report() {
    // Reset, the hand unless pointer_style is 1, the normal range, parked.
    set_up_screen_mouse(POINTER_PARK_X, POINTER_PARK_Y);
    if (module_state.mode_word == MODE_NEW)
        select_new_report();
    else
        select_stored_report();
}
