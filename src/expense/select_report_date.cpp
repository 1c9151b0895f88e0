// The select menu of the stored expense reports: their dates in key order,
// sixteen a page in two columns (entries a..p), from which the user picks
// the report to edit. The chosen entry's display text is the report's
// date, which the form opens.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "clock.h"
#include "clock_control.h"
#include "colours.h"
#include "date_texts.h"
#include "dialog_frames.h"
#include "expense_calls.h"
#include "expense_main.h"
#include "expense_record.h"
#include "expense_storage.h"
#include "graphics.h"
#include "help_viewer.h"
#include "icon_row.h"
#include "icons.h"
#include "key_caps.h"
#include "keyboard.h"
#include "list_balloons.h"
#include "list_marks.h"
#include "list_page.h"
#include "list_scroll_bars.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "progress.h"
#include "status_boxes.h"
#include "tapbox_row.h"
#include "text.h"
#include "trace.h"

namespace {

// Shows the stored report dates a page at a time and returns the letter of the one chosen, or 0 on
// Esc. select_report_date resets select_state, counts the reports, builds page 1 and then handles
// one input event after another. build_page fills the list slots of module_state, and the drawing
// and the choice both read the dates from there. Paging goes through the scroll bar thumbs: they
// move first, and page_of_thumbs then tells which page to build. The file is opened, locked and
// closed within build_page, so it is not held while the user thinks.
constexpr int ENTRIES = 16;
constexpr int ENTRY_LEFT_X = 85, ENTRY_RIGHT_X = 350;
// Eight rows stand at 110 to 110 + 17 * 7 = 229, which keeps them above the prompt bar at 255.
constexpr int ENTRY_TOP_Y = 110, ENTRY_STEP_Y = 17;
constexpr int CAPTIONS_LIST = 5;
constexpr int FIELD_SELECT_LIST = 99;
constexpr int MSG_NO_EXPENSE_REPORTS = 364;
constexpr int MSG_SELECT_DATED_ENTRY = 310;
constexpr int PAGE_PAUSE_TICKS = 4;
constexpr int PROMPT_BAR_SELECT = 1;
constexpr int PROMPT_BAR_CLEAR = 200;
constexpr int PROMPT_BAR_X = 100, PROMPT_BAR_Y = 255;
// Balloon codes of the menu.
constexpr int BALLOON_ESC = 20, BALLOON_F4 = 37, BALLOON_F6 = 35, BALLOON_F10 = 33;
constexpr int BALLOON_BAR_UP = 403, BALLOON_BAR_TRACK = 404, BALLOON_BAR_DOWN = 405;
constexpr int BALLOON_ROW_LEFT = 321, BALLOON_ROW_RIGHT = 331;

// The menu's own words for one call.
struct SelectReportState {
    // Taken once when the menu opens; build_page bounds its walk by the record count it reads
    // afresh from the file.
    int32_t count;  // stored reports
    int page;       // shown, 1 first
    ListMarks page_marks;  // where the page walks start
    // For the last three, 0 means that no balloon is open; close_balloons and the tracking keep
    // them so.
    int row_balloon, key_hover, bar_hover, switch_hover;
};
// Kept at file level because the callbacks of SELECT_DATE_LOOP get no state passed to them.
SelectReportState select_state;

// Even entries go left and odd ones right: entry 5, letter f, is in row 5 / 2 = 2 and stands at x
// 350, y 110 + 34 = 144.
int entry_x(int entry) { return entry % 2 == 0 ? ENTRY_LEFT_X : ENTRY_RIGHT_X; }
int entry_y(int entry) { return ENTRY_TOP_Y + ENTRY_STEP_Y * (entry / 2); }

int page_count() { return static_cast<int>(list_page_count(select_state.count)); }

// The page the scroll bars ask for, from 1; the menu goes no further than
// its last page, where the thumbs are held.
int page_of_thumbs() {
    if (list_page_number() > page_count()) show_list_page_thumbs(page_count());
    return static_cast<int>(list_page_number());
}

// Pass the handle while it is open, and null after a failed db_close, so that it is not closed a
// second time.
[[noreturn]] void walk_failed(Database* db, int status) {
    if (db != nullptr) db_close(db);
    show_db_status(status);
    expense_hand_back(1);
}

// "March 5, 1996" from the entry's MM-DD-YY.
void entry_text(const char* date, char* out, size_t size) {
    const int month = (date[0] - '0') * 10 + (date[1] - '0');
    const int day = (date[3] - '0') * 10 + (date[4] - '0');
    // The year has two digits: a leading 9 means 19xx and anything else 20xx, so "03-05-96" gives
    // 1996 and "12-31-08" gives 2008. A month outside 1..12 is left out instead of being looked
    // up.
    std::snprintf(out, size, "%s%d, %s%.2s", month >= 1 && month <= 12 ? month_name(month) : "", day,
                  date[6] == '9' ? "19" : "20", date + 6);
}

void draw_entry(int entry) {
    char text[40];
    // The slot must hold a full MM-DD-YY, as entry_text reads fixed positions; build_page skips
    // the empty slots.
    entry_text(module_state.list_slot_table[entry].display_text, text, sizeof text);
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(5, BOX_WHITE);
    text_draw(entry_x(entry), entry_y(entry), text);
}

// The page asked for: the dates of the reports with ordinals
// 16 (page - 1) + 1 .. 16 page into the list slots, drawn.
void build_page() {
    ModuleState& s = module_state;
    SelectReportState& m = select_state;
    Database* db = db_open(EXPENSE_FILE, "r", EXPENSE_FIELD_COUNT, EXPENSE_FIELDS);
    // Any failed open counts as having no reports. expense_hand_back does not return, so db is
    // valid below.
    if (db == nullptr) {
        show_message(MSG_NO_EXPENSE_REPORTS);
        expense_hand_back(1);
    }
    if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) walk_failed(db, DBSTAT_LOCKING + EXPENSE_DB_NUMBER);
    // All slots are emptied first, because an empty text marks an entry without a report, and a
    // short last page would otherwise keep dates of the page before.
    for (int i = 0; i < ENTRIES; i++) std::memset(s.list_slot_table[i].display_text, 0, LIST_DISPLAY_SIZE);
    const int32_t records = db_record_count(db);
    // Positions count from 0 here: page 3 starts at 32 and covers 32..47, which go to slots 0..15.
    const int32_t first = static_cast<int32_t>(m.page - 1) * ENTRIES;
    // The walk is bounded by the record count, so a damaged index cannot
    // lead it round for ever.
    // The walk starts at the nearest page start passed before.
    const int32_t start = list_walk_start(m.page_marks, db, EXPENSE_KEY_FIELD, first, records);
    // The walk may start before the page: from a mark at 16, page 3 passes 16..31, marking them
    // for later walks, and copies dates from 32 on. A negative start leaves the page empty.
    if (records > 0 && start >= 0) {
        for (int32_t at = start; at < records && at < first + ENTRIES; at++) {
            list_walk_mark(m.page_marks, db, EXPENSE_KEY_FIELD, at);
            if (at >= first) {
                char date[EXPENSE_DATE_SIZE] = {};
                if (db_read_field(db, EXPENSE_DATE_FIELD, date) != 0) walk_failed(db, DBSTAT_SEARCH_ERROR);
                date[EXPENSE_DATE_SIZE - 1] = '\0';
                std::memcpy(s.list_slot_table[at - first].display_text, date, EXPENSE_DATE_SIZE - 1);
            }
            if (db_next(db, EXPENSE_KEY_FIELD) != 0) break;
        }
    }
    // The file is closed before anything is drawn, so the lock does not last through the drawing
    // and the pause.
    if (db_close(db) != 0) walk_failed(nullptr, DBSTAT_CLOSING + EXPENSE_DB_NUMBER);
    clear_list_columns();
    hide_pointer();
    for (int i = 0; i < ENTRIES; i++)
        if (s.list_slot_table[i].display_text[0] != '\0') {
            draw_entry(i);
            trace_event("expense dates entry %c %s", 'a' + i, s.list_slot_table[i].display_text);
        }
    show_pointer();
    trace_event("expense dates page %d of %d reports", m.page, static_cast<int>(m.count));
    clock_wait_ticks(PAGE_PAUSE_TICKS);
}

void draw_switches() { draw_list_switches(true); }

void draw_title() {
    const char* title = " Edit Expense Report Select Date Menu ";
    use_line_font();
    draw_button_frame(315, 50, text_width(title));
    draw_text_centred(320, 50, title, TITLE_COLOUR);
}

void close_balloons() {
    SelectReportState& m = select_state;
    m.row_balloon = close_list_row_balloon(m.row_balloon);
    // The switch, key and bar balloons share one close call at the saved balloon position, so all
    // three states are cleared together; the row balloon has its own.
    if (m.switch_hover != 0 || m.key_hover != 0 || m.bar_hover != 0) {
        show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
        m.switch_hover = m.key_hover = m.bar_hover = 0;
    }
}

// The entry whose balloon the pointer at (x, y) asks for, or -1: rows
// y 111 + 17 r .. 128 + 17 r (the upper row where two meet), the left
// column x 65..290, the right one 329..554.
int hover_entry_at(int x, int y) {
    // At (400, 150) row 2 matches, since it covers y 145..162, and x lies in the right column, so
    // the result is 5. At y = 128 rows 0 and 1 both match, and the first one found wins.
    for (int row = 0; row < 8; row++) {
        if (y < 111 + 17 * row || y > 128 + 17 * row) continue;
        if (x >= 65 && x <= 290) return 2 * row;
        if (x >= 329 && x <= 554) return 2 * row + 1;
        return -1;
    }
    return -1;
}

void track_hover(int x, int y) {
    SelectReportState& m = select_state;
    const ModuleState& s = module_state;
    int balloon = 0;
    // The switch icons are tracked even with hover help off; the rest needs it on and no key
    // waiting, so that typed input goes first.
    m.switch_hover = track_switch_icon_hover(x, y, m.switch_hover, &balloon);
    if (s.hover_help_switch != 1 || key_available()) return;
    m.row_balloon = track_list_row_hover(hover_entry_at(x, y), m.row_balloon, BALLOON_ROW_LEFT, BALLOON_ROW_RIGHT);
    if (s.key_icon_switch != KEY_ICONS_OFF)
        m.key_hover = track_four_key_hover(x, y, m.key_hover, BALLOON_ESC, BALLOON_F4, BALLOON_F6, BALLOON_F10);
    // With 16 reports or fewer there is a single page, so the bars are not tracked.
    if (m.count > ENTRIES)
        m.bar_hover = track_scroll_bar_hover(x, y, m.bar_hover, BALLOON_BAR_UP, BALLOON_BAR_TRACK, BALLOON_BAR_DOWN);
}

int click_input(int x, int y, int* letter) {
    // The key caps are 45 pixels wide: x = 250 falls in 233..277 and gives F4. A click between two
    // caps ends here and is not tried as a list entry.
    if (y >= 300 && y <= 331 && module_state.key_icon_switch != KEY_ICONS_OFF) {
        static const int LEFT[] = {101, 233, 365, 497};
        static const int CODES[] = {KEY_ESC, SCAN_F4, SCAN_F6, SCAN_F10};
        for (int i = 0; i < 4; i++)
            if (x >= LEFT[i] && x <= LEFT[i] + 44) return list_key_input(CODES[i]);
        return LIST_INPUT_NONE;
    }
    const int entry = list_entry_at(x, y);
    // The letter is written only when an entry was hit, so it has meaning only with
    // LIST_INPUT_LETTER.
    if (entry < 0) return LIST_INPUT_NONE;
    *letter = 'a' + entry;
    return LIST_INPUT_LETTER;
}

// F2 has no use in this menu; other extended keys neither.
int extended_key(int scan) {
    const int input = list_key_input(scan);
    // A scan code that maps to Esc must not leave the menu. Clicks on the Esc cap call
    // list_key_input directly and still work.
    if (input == LIST_INPUT_ESC || input == LIST_INPUT_F2) return LIST_INPUT_NONE;
    return input;
}

int32_t report_count() { return select_state.count; }

int list_captions() { return CAPTIONS_LIST; }

// A waiting key parks the pointer at (620, 300) once its balloon is closed.
const ListLoop SELECT_DATE_LOOP = {
    report_count, track_hover, close_balloons, nullptr, extended_key, true, nullptr, draw_switches, list_captions,
    click_input,
};

ListEvent wait_input() {
    clock_wait_ticks(PAGE_PAUSE_TICKS);
    return wait_list_input(SELECT_DATE_LOOP);
}

void clear_prompt_bar() {
    hide_pointer();
    draw_prompt_bar(PROMPT_BAR_CLEAR, PROMPT_BAR_X, PROMPT_BAR_Y);
    show_pointer();
}

}  // namespace

// On a choice the returned letter is also in slot_index, and the date stays in that entry's slot
// for the caller. On Esc the result is 0, with mode_word set to MODE_LEAVE.
int select_report_date() {
    ModuleState& s = module_state;
    SelectReportState& m = select_state;
    // Count and page marks of an earlier call may no longer fit the file, since reports can be
    // saved or deleted in between.
    m = SelectReportState{};
    m.page = 1;
    list_marks_reset(m.page_marks);
    reset_list_scroll();
    stop_list_at_last_page();
    close_progress_notice();
    set_up_screen_mouse(620, 300);
    hide_pointer();
    fill_work_area(BOX_WHITE, 1);
    draw_title();
    if (s.key_icon_switch != KEY_ICONS_OFF) draw_key_icon_captions(CAPTIONS_LIST);
    draw_switches();
    s.field_code = FIELD_SELECT_LIST;
    show_pointer();
    // The count also draws the records-found badge, so it comes after fill_work_area, which would
    // paint over it.
    m.count = count_expense_reports();
    build_page();
    show_list_scrollbars(m.count);
    hide_pointer();
    draw_prompt_bar(PROMPT_BAR_SELECT, PROMPT_BAR_X, PROMPT_BAR_Y);
    show_pointer();
    for (;;) {
        const ListEvent event = wait_input();
        const int input = event.input;
        const int letter = event.letter;
        switch (input) {
            case LIST_INPUT_ESC:
                animate_list_key(KEY_ESC);
                clear_prompt_bar();
                s.last_key = KEY_ESC;
                s.mode_word = MODE_LEAVE;
                return 0;
            case LIST_INPUT_F4:
            case LIST_INPUT_F6:
                s.last_key = input == LIST_INPUT_F4 ? SCAN_F4 : SCAN_F6;
                // The key moves the thumbs first and the page is then read from them; on false
                // nothing is rebuilt.
                if (!list_scroll_key(s.last_key, m.count)) break;
                m.page = page_of_thumbs();
                build_page();
                break;
            case LIST_INPUT_PAGE:
                m.page = page_of_thumbs();
                build_page();
                break;
            case LIST_INPUT_F10:
                animate_list_key(SCAN_F10);
                // The menu has two help screens, 044 when it was opened for printing and 042
                // otherwise; the 4 bytes include the NUL.
                std::memcpy(s.help_screen_number, s.mode_word == MODE_PRINT ? "044" : "042", 4);
                show_help_screens();
                s.last_key = 0;
                if (s.key_icon_switch == KEY_ICONS_OFF) draw_help_icon(ICON_NORMAL, SWITCH_ICON_X, ICON_ROW_Y);
                break;
            case LIST_INPUT_LETTER: {
                s.last_key = letter;
                const int entry = letter - 'a';
                // On a last page with three reports only a, b and c hold dates; d shows the
                // message and the menu goes on.
                if (s.list_slot_table[entry].display_text[0] == '\0') {
                    show_message(MSG_SELECT_DATED_ENTRY);
                    break;
                }
                hide_pointer();
                highlight_list_entry(static_cast<char>(letter));
                show_pointer();
                animate_list_key(letter);
                clear_prompt_bar();
                // slot_index takes the letter itself, not the entry number: for c it is 'c', while
                // the slot used is 2.
                s.slot_index = letter;
                trace_event("expense dates chosen %c %s", letter, s.list_slot_table[entry].display_text);
                return letter;
            }
            case LIST_INPUT_OTHER:
                show_message(MSG_ILLEGAL_INPUT);
                break;
            default:
                break;
        }
    }
}
