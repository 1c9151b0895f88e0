// The "Select Date Menu" of the calendar and the tickler (dates_list.h).
#include "dates_list.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "calendar_day.h"
#include "clock.h"
#include "clock_control.h"
#include "colours.h"
#include "date_texts.h"
#include "day_records.h"
#include "day_reports.h"
#include "dialog_frames.h"
#include "graphics.h"
#include "hand_back.h"
#include "icon_row.h"
#include "icons.h"
#include "key_caps.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "help_viewer.h"
#include "list_balloons.h"
#include "list_page.h"
#include "list_scroll_bars.h"
#include "progress.h"
#include "status_boxes.h"
#include "tapbox_row.h"
#include "text.h"
#include "tickler_day.h"
#include "trace.h"
#include "utility_state.h"

// Shows the stored days of one kind a page at a time and lets the user choose a day or mark
// several. dates_list_screen sets kind and clears page, marks and hover state before it draws,
// since the small choosers, the titles and the page walk read that shared state. It then counts
// the days, fills the first page from the database and loops on wait_list_input, which is handed
// the callbacks gathered in DATES_LIST_LOOP. The result goes back through module_state: slot_index
// and last_key name the entry, and mode_word tells the caller to leave. When dates are marked, a
// letter toggles a mark and F2 ends the list.
DatesListState dates_list_state;

namespace {

constexpr int ENTRIES = 16;
constexpr int ENTRY_LEFT_X = 85, ENTRY_RIGHT_X = 350;
constexpr int ENTRY_TOP_Y = 111, ENTRY_STEP_Y = 17;
constexpr int CAPTIONS_LIST = 5;
constexpr int CAPTIONS_PRINT_LIST = 49;
constexpr int FIELD_SELECT_LIST = 99;
constexpr int MSG_NO_CALENDAR_DATES = 365;
constexpr int MSG_NO_TICKLER_DATES = 366;
constexpr int MSG_SELECT_DATED_ENTRY = 310;
constexpr int CHOSEN_PAUSE_TICKS = 12;
constexpr int PAGE_PAUSE_TICKS = 4;
// Balloons: the lettered rows, the keys and the fine bar.
constexpr int BALLOON_ROW_LEFT = 321, BALLOON_ROW_RIGHT = 331;
constexpr int BALLOON_ESC = 34, BALLOON_F4 = 37, BALLOON_F6 = 35, BALLOON_F10 = 33;
constexpr int BALLOON_F2_CALENDAR = 3101, BALLOON_F2_TICKLER = 3102;
constexpr int BALLOON_BAR_UP = 403, BALLOON_BAR_TRACK = 404, BALLOON_BAR_DOWN = 405;

// The balloons open while the list waits.
struct DatesHover {
    // Zero means that no such balloon is open. The trackers take the old value and return the new
    // one, so the result has to be stored back or a balloon would be opened twice or left
    // standing.
    int row_balloon, key_hover, bar_hover, switch_hover;
};
DatesHover hover;

// This and the choosers below read dates_list_state.kind at the moment of the call, so kind must
// be set before the first of them is used.
bool calendar_kind() { return dates_list_state.kind == DATES_LIST_CALENDAR; }
int day_word() { return calendar_kind() ? CALENDAR_WORD : TICKLER_WORD; }
int db_number() { return calendar_kind() ? CALENDAR_DB_NUMBER : TICKLER_DB_NUMBER; }
const char* day_file() { return calendar_kind() ? CALENDAR_FILE : TICKLER_FILE; }
const FieldDescriptor* day_fields() { return calendar_kind() ? CALENDAR_FIELDS : TICKLER_FIELDS; }

// Marks dates instead of choosing one: printing in the multi-day editions.
bool marking() { return module_state.mode_word == MODE_PRINT && multi_day_edition(); }

// Passes no date: marked_dates takes it from the entry of last_key, which must be set first. The
// number 0 has no effect here, as it counts for PRINT_DATE_FETCH alone.
int mark_dates(int operation) {
    return calendar_kind() ? print_date_list(operation, 0) : tickler_print_date_list(operation, 0);
}

// A file that cannot be opened or locked counts as 0, and the badge is drawn in that case too.
int32_t count_days(const char* file, const FieldDescriptor* fields) {
    int32_t count = 0;
    Database* db = db_open(file, "r", DAY_RECORD_FIELD_COUNT, fields);
    if (db != nullptr) {
        if (db_lock(db, DB_LOCK_READ_WAIT) == 0) count = db_record_count(db);
        db_close(db);
    }
    draw_records_found(count, 320, 80);
    return count;
}

// Entries run across, then down: 'a' is left, 'b' right, 'c' left in the second row. Entry 5 ('f')
// lies at x 350, y 111 + 17 * 2 = 145.
int entry_x(int entry) { return entry % 2 == 0 ? ENTRY_LEFT_X : ENTRY_RIGHT_X; }
int entry_y(int entry) { return ENTRY_TOP_Y + ENTRY_STEP_Y * (entry / 2); }

// Fills the list slots with the dates of the page asked for and draws
// them. False when the list must end (the tickler without days, or a
// database status box).
bool fill_page() {
    ModuleState& s = module_state;
    DatesListState& d = dates_list_state;
    // Blank slots are what marks an entry as absent: the drawing loop skips them and
    // dates_list_screen refuses their letters. A short last page must therefore not keep dates of
    // the page before.
    for (int i = 0; i < ENTRIES; i++) std::memset(s.list_slot_table[i].display_text, 0, LIST_DISPLAY_SIZE);
    clear_list_columns();
    Database* db = db_open(day_file(), "r", DAY_RECORD_FIELD_COUNT, day_fields());
    if (db == nullptr) {
        show_message(calendar_kind() ? MSG_NO_CALENDAR_DATES : MSG_NO_TICKLER_DATES);
        // Without a pop-up of its own the list ends (the program then
        // hands back); the calendar pop-up stays on the empty list.
        if (!calendar_kind() || s.utility_active[day_word()] == 0) {
            s.mode_word = MODE_LEAVE;
            return false;
        }
        return true;
    }
    if (db_lock(db, DB_LOCK_READ_WAIT) != 0) {
        db_close(db);
        show_db_status(DBSTAT_LOCKING + db_number());
        // With no pop-up running there is nothing to fall back to, so the program hands back to
        // the main menu; otherwise just the list ends.
        if (s.utility_active[day_word()] == 0) return_to_main_menu(1);
        return false;
    }
    const int32_t records = db_record_count(db);
    // Index of the page's first record: page 2 starts at record 32, and with 40 records it fills
    // slots 0..7.
    const int32_t first = static_cast<int32_t>(d.page) * ENTRIES;
    // The walk starts at the nearest page start passed before.
    const int32_t start = list_walk_start(d.page_marks, db, 0, first, records);
    if (records > 0 && start >= 0) {
        for (int32_t at = start; at < records && at < first + ENTRIES; at++) {
            // Records before the wanted page are marked as they are passed, so a later page change
            // can start its walk nearer.
            list_walk_mark(d.page_marks, db, 0, at);
            if (at >= first) {
                char date[DATE_FIELD_SIZE] = {};
                if (db_read_field(db, DAY_RECORD_DATE_FIELD, date) != 0) break;
                // Copies the eight visible characters; the NUL after them comes from the clearing
                // at the top.
                std::memcpy(s.list_slot_table[at - first].display_text, date, DATE_FIELD_SIZE - 1);
            }
            if (db_next(db, 0) != 0) break;
        }
    }
    // The page is drawn after the close succeeds, so no database is held open while the list waits
    // for input.
    if (db_close(db) != 0) {
        show_db_status(DBSTAT_CLOSING + db_number());
        if (s.utility_active[day_word()] == 0) return_to_main_menu(1);
        return false;
    }
    hide_pointer();
    for (int i = 0; i < ENTRIES; i++)
        if (s.list_slot_table[i].display_text[0] != '\0') {
            draw_date_list_entry(i);
            trace_event("dates list entry %c %s", 'a' + i, s.list_slot_table[i].display_text);
        }
    show_pointer();
    clock_wait_ticks(PAGE_PAUSE_TICKS);
    return true;
}

void draw_switches() { draw_list_switches(false); }

int caption_set() { return marking() ? CAPTIONS_PRINT_LIST : CAPTIONS_LIST; }

void draw_screen() {
    ModuleState& s = module_state;
    // The work area is filled before the title and captions, as the fill would wipe them. The
    // records badge and the scroll bars are drawn by the caller after this for the same reason.
    set_up_screen_mouse(620, 300);
    hide_pointer();
    fill_work_area(15, 1);
    draw_dates_list_title(dates_list_state.kind);
    if (s.key_icon_switch != KEY_ICONS_OFF) draw_key_icon_captions(caption_set());
    draw_switches();
    s.field_code = FIELD_SELECT_LIST;
    show_pointer();
}

void set_help_number() {
    const char* number;
    if (marking())
        number = calendar_kind() ? "151" : "153";
    else if (module_state.mode_word == MODE_PRINT)
        number = calendar_kind() ? "050" : "054";
    else
        number = calendar_kind() ? "048" : "052";
    // Four bytes: three digits and the NUL.
    std::memcpy(module_state.help_screen_number, number, 4);
}

int click_input(int x, int y, int* letter) {
    // The key row takes the click even where it hits no icon. With the icons off, the click is
    // tested against the entries instead.
    if (y >= 300 && y <= 331 && module_state.key_icon_switch != KEY_ICONS_OFF)
        return list_key_input(list_key_icon_at(x, y, marking()));
    const int entry = list_entry_at(x, y);
    if (entry < 0) return LIST_INPUT_NONE;
    *letter = 'a' + entry;
    return LIST_INPUT_LETTER;
}

void close_balloons() {
    // The row balloon has its own closing call; the other three share one close at the stored
    // balloon position, so one call serves whichever of them is open.
    hover.row_balloon = close_list_row_balloon(hover.row_balloon);
    if (hover.switch_hover != 0 || hover.key_hover != 0 || hover.bar_hover != 0) {
        show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
        hover.switch_hover = hover.key_hover = hover.bar_hover = 0;
    }
}

void track_hover(int x, int y) {
    const ModuleState& s = module_state;
    int balloon = 0;
    // The switch icons are tracked before the hover help test, so they respond even while hover
    // help is off.
    hover.switch_hover = track_switch_icon_hover(x, y, hover.switch_hover, &balloon);
    if (s.hover_help_switch != 1) return;
    hover.row_balloon = track_list_row_hover(list_entry_at(x, y), hover.row_balloon, BALLOON_ROW_LEFT, BALLOON_ROW_RIGHT);
    if (s.key_icon_switch != KEY_ICONS_OFF) {
        if (marking())
            hover.key_hover = track_five_key_hover(x, y, hover.key_hover, BALLOON_ESC,
                                                   calendar_kind() ? BALLOON_F2_CALENDAR : BALLOON_F2_TICKLER,
                                                   BALLOON_F4, BALLOON_F6, BALLOON_F10);
        else
            hover.key_hover = track_four_key_hover(x, y, hover.key_hover, BALLOON_ESC, BALLOON_F4, BALLOON_F6, BALLOON_F10);
    }
    // Exactly 16 days fit on one page, so the bar's balloons start with the 17th day.
    if (dates_list_state.day_count > ENTRIES)
        hover.bar_hover = track_scroll_bar_hover(x, y, hover.bar_hover, BALLOON_BAR_UP, BALLOON_BAR_TRACK, BALLOON_BAR_DOWN);
}

// F2 acts only while dates are marked for a printout; elsewhere it is
// illegal input, as every other key the list does not take.
int extended_key(int scan) {
    const int input = list_key_input(scan);
    if (input == LIST_INPUT_F2 && !marking()) return LIST_INPUT_OTHER;
    // A key that list_key_input does not know is turned into LIST_INPUT_OTHER, so that the user
    // gets the illegal input message instead of silence.
    if (input != LIST_INPUT_NONE) return input;
    return LIST_INPUT_OTHER;
}

int32_t day_count() { return dates_list_state.day_count; }

// The values are matched to ListLoop by position, so their order must follow its members.
const ListLoop DATES_LIST_LOOP = {
    day_count, track_hover, close_balloons, nullptr, extended_key, false, nullptr, draw_switches, caption_set,
    click_input,
};

// The page the bars ask for, 0 first; the list goes no further than its
// last page, where the thumbs are held.
int page_of_thumbs() {
    // Page numbers of the thumbs count from 1, d.page from 0: thumbs at 3 give page 2.
    const int32_t last = list_page_count(dates_list_state.day_count);
    if (list_page_number() > last) show_list_page_thumbs(last);
    return static_cast<int>(list_page_number() - 1);
}

}  // namespace

int32_t count_calendar_days() { return count_days(CALENDAR_FILE, CALENDAR_FIELDS); }
int32_t count_tickler_days() { return count_days(TICKLER_FILE, TICKLER_FIELDS); }

void draw_dates_list_title(int kind) {
    char title[64];
    std::snprintf(title, sizeof title, "%s%sSelect Date Menu ", module_state.mode_word == MODE_PRINT ? " Print " : " Edit ",
                  kind == DATES_LIST_CALENDAR ? "Calendar " : "Activity Tickler ");
    use_line_font();
    draw_button_frame(320, 47, text_width(title));
    draw_text_centred(320, 50, title, TITLE_COLOUR);
}

void draw_date_list_entry(int entry) {
    // An entry outside 0..15 draws nothing and so cannot read past the slots.
    if (entry < 0 || entry >= ENTRIES) return;
    const char* date = module_state.list_slot_table[entry].display_text;
    int month = 0, day = 0, year_index = 0;
    parse_date_field(date, &month, &day, &year_index);
    char text[40];
    // The century comes from the tens digit of the year, '9' for 19 and any other for 20, and the
    // two digits are copied as stored. "03-03-01" gives "March 3, 2001"; the blank after the month
    // belongs to month_name.
    std::snprintf(text, sizeof text, "%s%d, %s%.2s", month_name(month), day, date[6] == '9' ? "19" : "20", date + 6);
    const int x = entry_x(entry), y = entry_y(entry);
    // Filling the row first also wipes a highlight, which is how an unmarked date gets its plain
    // look back.
    gfx_fill_rect(x, y, x + 180, y + 13, 15);
    day_use_font(FONT_HLV13, 32, 5);
    text_draw(x + 2, y, text);
}

void dates_list_screen(int kind) {
    ModuleState& s = module_state;
    DatesListState& d = dates_list_state;
    d.kind = kind;
    d.page = 0;
    // Marks left by an earlier list may belong to the other database or to records changed since,
    // so the walk must start afresh.
    list_marks_reset(d.page_marks);
    hover = DatesHover{};
    reset_list_scroll();
    stop_list_at_last_page();
    draw_screen();
    d.day_count = calendar_kind() ? count_calendar_days() : count_tickler_days();
    show_list_scrollbars(d.day_count);
    // A marking starts with no date marked, whatever an earlier list left.
    if (marking()) forget_marked_dates(kind);
    if (!fill_page()) return;
    for (;;) {
        set_help_number();
        const ListEvent event = wait_list_input(DATES_LIST_LOOP);
        const int input = event.input;
        const int letter = event.letter;
        // Esc drops the marks along with the list, so a later printout finds none of them.
        if (input == LIST_INPUT_ESC) {
            if (marking()) forget_marked_dates(kind);
            s.marked_count = 0;
            s.transfer_state = 0;
            s.mode_word = MODE_LEAVE;
            show_returning_message(s.module_id);
            return;
        }
        // A key that moves nothing, as at either end, goes back to waiting without reading the
        // page again.
        if ((input == LIST_INPUT_F4 || input == LIST_INPUT_F6) && !list_scroll_key(input == LIST_INPUT_F4 ? SCAN_F4 : SCAN_F6, d.day_count))
            continue;
        if (input == LIST_INPUT_F4 || input == LIST_INPUT_F6 || input == LIST_INPUT_PAGE) {
            d.page = page_of_thumbs();
            if (!fill_page()) return;
            continue;
        }
        if (input == LIST_INPUT_F10) {
            // A help database that cannot be read ends the list.
            show_help_screens();
            if (s.mode_word == MODE_LEAVE) return;
            continue;
        }
        if (input == LIST_INPUT_F2) {
            // F2 needs at least one marked date. marked_printout is the signal by which print_days
            // takes the marked dates instead of the day in the buffer.
            if (d.day_count > 0 && day_report_state.print_date_count > 0) {
                day_report_state.marked_printout = 1;
                return;
            }
            show_message(MSG_NONE_SELECTED);
            continue;
        }
        if (input == LIST_INPUT_OTHER) {
            show_message(MSG_ILLEGAL_INPUT);
            continue;
        }
        // The letter gives the slot: 'c' is slot 2.
        const int entry = letter - 'a';
        if (s.list_slot_table[entry].display_text[0] == '\0') {
            show_message(MSG_SELECT_DATED_ENTRY);
            continue;
        }
        // Both are set before any mark_dates call, because the date to test, add or remove is
        // looked up through them.
        s.slot_index = entry;
        s.last_key = letter;
        if (marking()) {
            hide_pointer();
            // A letter works as a toggle: a date already marked is removed and its row redrawn
            // plain, any other is highlighted and added. The list stays open for more.
            if (mark_dates(PRINT_DATE_TEST) == PRINT_DATE_MARKED) {
                mark_dates(PRINT_DATE_REMOVE);
                draw_date_list_entry(entry);
            } else {
                highlight_list_entry(static_cast<char>(letter));
                mark_dates(PRINT_DATE_ADD);
            }
            show_pointer();
            continue;
        }
        hide_pointer();
        highlight_list_entry(static_cast<char>(letter));
        show_pointer();
        // Keeps the highlight in view for a moment before the caller replaces the screen.
        // mode_word is left as it was, which tells a choice from Esc.
        clock_wait_ticks(CHOSEN_PAUSE_TICKS);
        return;
    }
}
