// The page of a list screen (list_page.h).
#include "list_page.h"

#include <cctype>

#include "graphics.h"
#include "keyboard.h"
#include "list_balloons.h"
#include "list_scroll_bars.h"
#include "module_state.h"
#include "mouse.h"
#include "mouse_driver.h"
#include "icon_row.h"
#include "icons.h"
#include "key_caps.h"
#include "mouse_help.h"
#include "tapbox_row.h"

namespace {

// Handles paging and input for a list of two columns by eight rows. wait_list_input polls keys,
// hover, track presses and button releases in that order and returns one event for the caller to
// act on, with the hooks of ListLoop adding or replacing steps. The current page is held in
// list_scroll_state as a block counter and a fine thumb; list_page_number turns these into a page
// and show_list_page_thumbs sets them from one. Steps and drags leave change flags there, which
// take_list_scroll_change reads and clears.
constexpr int ROWS = 8;
constexpr int ROW_TOP = 110;
constexpr int ROW_STEP = 17;
constexpr int ROW_HEIGHT = 13;

// bar_x is the left edge and the 20 columns after it count: a bar at 600 takes x 601..620.
bool on_bar(int x, int bar_x) { return x >= bar_x + 1 && x <= bar_x + 20; }

// A bar counts only when bars are drawn and the list is long enough for it, so hit tests and thumb
// drawing go by the same rule.
bool fine_drawn(int32_t records) {
    return list_scroll_state.scroll_bars_drawn == 1 && records >= SCROLL_FINE_MIN_RECORDS;
}
bool coarse_drawn(int32_t records) {
    return list_scroll_state.scroll_bars_drawn == 1 && records >= SCROLL_COARSE_MIN_RECORDS;
}

// The drawn bar under x: its left edge, or -1.
int bar_under(int x, int32_t records) {
    if (fine_drawn(records) && on_bar(x, FINE_BAR_X)) return FINE_BAR_X;
    if (coarse_drawn(records) && on_bar(x, COARSE_BAR_X)) return COARSE_BAR_X;
    return -1;
}

}  // namespace

int list_entry_at(int x, int y) {
    for (int row = 0; row < ROWS; row++) {
        // Rows are 17 apart but 14 lines high, so y 124..126 hits nothing. At (330, 130) row 1
        // covers 127..140 and the right column gives entry 2 * 1 + 1 = 3.
        if (y < ROW_TOP + ROW_STEP * row || y > ROW_TOP + ROW_HEIGHT + ROW_STEP * row) continue;
        if (x >= 62 && x <= 290) return 2 * row;
        if (x >= 326 && x <= 554) return 2 * row + 1;
    }
    return -1;
}

void clear_list_columns() {
    hide_pointer();
    // Page and fill are changed for the two white areas, so the drawing state is saved here and
    // put back before the small keys are drawn.
    const GfxState saved = gfx_state();
    gfx_set_page(0);
    gfx_set_fill_solid();
    gfx_fill_rect(80, 110, 325, 244, 15);
    gfx_fill_rect(345, 110, 580, 244, 15);
    gfx_state_edit() = saved;
    if (module_state.key_icon_switch != KEY_ICONS_OFF) draw_list_small_keys();
    show_pointer();
}

int list_key_icon_at(int x, int y, bool five_keys) {
    if (y < 300 || y > 331 || module_state.key_icon_switch == KEY_ICONS_OFF) return 0;
    static const int FOUR_LEFT[] = {100, 232, 364, 496};
    static const int FOUR_CODES[] = {TAPBOX_KEY_ESC, TAPBOX_KEY_F4, TAPBOX_KEY_F6, TAPBOX_KEY_F10};
    static const int FIVE_LEFT[] = {78, 188, 298, 408, 518};
    static const int FIVE_CODES[] = {TAPBOX_KEY_ESC, TAPBOX_KEY_F2, TAPBOX_KEY_F4, TAPBOX_KEY_F6, TAPBOX_KEY_F10};
    const int* left = five_keys ? FIVE_LEFT : FOUR_LEFT;
    const int* codes = five_keys ? FIVE_CODES : FOUR_CODES;
    // x 200 lies on the second of five keys (188..232) and gives F2; in the four-key row it falls
    // between 144 and 232 and gives 0.
    const int count = five_keys ? 5 : 4;
    for (int i = 0; i < count; i++)
        if (x >= left[i] && x <= left[i] + 44) return codes[i];
    return 0;
}

int track_list_row_hover(int entry, int open, int left_base, int right_base) {
    // Entries alternate left and right. With bases 401 and 411, entry 5 is odd and gives 411 + 5 /
    // 2 = 413, the third row on the right. An entry off the page gives 0, no balloon.
    const int code = entry < 0 || entry >= LIST_PAGE_ENTRIES ? 0 : (entry % 2 == 0 ? left_base : right_base) + entry / 2;
    if (code == open) return open;
    if (open != 0) {
        // With a key waiting the old balloon stays and its code is returned, so the caller's state
        // still matches the screen; wait_list_input runs its closing hook before it reads the key.
        if (key_available()) return open;
        show_mouse_help(BALLOON_CLOSE, LIST_ROW_BALLOON_X, LIST_ROW_BALLOON_Y);
        open = 0;
    }
    if (code != 0) {
        draw_list_row_balloon(code, 0, LIST_ROW_BALLOON_X, LIST_ROW_BALLOON_Y);
        open = code;
    }
    return open;
}

// The 0 is meant for the caller's balloon state, so closing and forgetting are one assignment.
int close_list_row_balloon(int open) {
    if (open != 0) show_mouse_help(BALLOON_CLOSE, LIST_ROW_BALLOON_X, LIST_ROW_BALLOON_Y);
    return 0;
}

int32_t list_page_number() {
    const ListScrollState& s = list_scroll_state;
    // Pages count from 1, because a block's first page has its thumb one below the track top. The
    // same thumb one block further on is page SCROLL_PAGES_PER_BLOCK + 1.
    return static_cast<int32_t>(SCROLL_PAGES_PER_BLOCK) * s.block_counter + s.fine_thumb - s.scroll_track_top;
}

int32_t list_page_count(int32_t records) {
    // An empty list still has one page. Otherwise the division rounds up: LIST_PAGE_ENTRIES
    // records make one page, one record more makes two.
    if (records <= 0) return 1;
    return (records + LIST_PAGE_ENTRIES - 1) / LIST_PAGE_ENTRIES;
}

void show_list_page_thumbs(int32_t page) {
    ListScrollState& s = list_scroll_state;
    // Only the lower end is corrected; a page past the last one is taken as given.
    if (page < 1) page = 1;
    const int first = s.scroll_track_top + 1;
    const int block = static_cast<int>((page - 1) / SCROLL_PAGES_PER_BLOCK);
    const int fine = first + static_cast<int>((page - 1) % SCROLL_PAGES_PER_BLOCK);
    int coarse = first + block;
    // Only the drawn thumb is held at 111 below the track top. block_counter keeps the true block,
    // so list_page_number stays exact on very long lists.
    if (coarse > s.scroll_track_top + 111) coarse = s.scroll_track_top + 111;
    // Both comparisons must precede the writes below. The coarse one compares blocks and not thumb
    // places, since blocks past the limit share one place.
    const bool fine_moves = fine != s.fine_thumb;
    const bool coarse_moves = block != s.block_counter;
    s.fine_thumb_previous = s.fine_thumb;
    s.fine_thumb = fine;
    if (coarse_moves) {
        s.coarse_thumb_previous = s.coarse_thumb;
        s.coarse_thumb = coarse;
    }
    s.block_counter = block;
    if (fine_moves && fine_drawn(s.record_count)) draw_scroll_thumb(0, FINE_BAR_X);
    if (coarse_moves && coarse_drawn(s.record_count)) draw_scroll_thumb(0, COARSE_BAR_X);
}

// From then on F6 and the fine bar's down arrow stop at the last page; the coarse bar's arrow is
// not held.
void stop_list_at_last_page() { list_scroll_state.stops_at_last_page = 1; }

namespace {

// A step forward of the fine bar would leave a list that stops at its
// last page.
bool held_at_last_page(int32_t records) {
    // The >= also holds a list whose record count shrank and left the page beyond the new last
    // one.
    return list_scroll_state.stops_at_last_page == 1 && list_page_number() >= list_page_count(records);
}

}  // namespace

// 27 is the Esc character while the other four are scan codes. Pass a typed character only if it
// is Esc: 'D' is 68 too and would come out as F10.
int list_key_input(int code) {
    switch (code) {
        case 27: return LIST_INPUT_ESC;
        case 60: return LIST_INPUT_F2;
        case 62: return LIST_INPUT_F4;
        case 64: return LIST_INPUT_F6;
        case 68: return LIST_INPUT_F10;
        default: return LIST_INPUT_NONE;
    }
}

bool list_track_pressed(int32_t records) {
    ListScrollState& s = list_scroll_state;
    int count = 0, x = 0, y = 0;
    mouse_press_data(MOUSE_LEFT, count, x, y);
    if (count == 0) return false;
    const int bar = bar_under(x, records);
    const int t = s.scroll_track_top;
    // Presses on the arrows are refused here, as list_scroll_click takes those on release. A press
    // on the track is remembered at the bar's middle column.
    if (bar < 0 || y < t || y > t + 126) return false;
    s.press_x = bar + 10;
    s.press_y = y;
    return true;
}

// Works from press_x and press_y, so list_track_pressed must have answered true just before.
void drag_pressed_thumb() {
    // The drag follows the pointer from where it stands now.
    drag_scroll_thumb(list_scroll_state.press_x, list_scroll_state.press_y, FINE_BAR_X, COARSE_BAR_X);
    // The answer is dropped but the call is needed: flags left set would make the next step report
    // a change that came from this drag.
    take_list_scroll_change();
}

bool on_list_scroll_bar(int x, int y, int32_t records) {
    const int t = list_scroll_state.scroll_track_top;
    // The track has a 15-line arrow at either end. With t = 110 the up arrow is 95..109, the track
    // 110..236 and the down arrow 237..251.
    return bar_under(x, records) >= 0 && y >= t - 15 && y <= t + 141;
}

int list_scroll_click(int x, int y, int32_t records) {
    const int bar = bar_under(x, records);
    const int t = list_scroll_state.scroll_track_top;
    // -1 tells the caller that the click missed the bars and may belong to something else; 0 is a
    // click on a bar that turned nothing, 1 one that did.
    if (!on_list_scroll_bar(x, y, records)) return -1;
    // One step for each click: a button held on an arrow steps once.
    module_state.last_key = 0;
    if (y < t)
        scroll_step_back(x, y, FINE_BAR_X, COARSE_BAR_X, records);
    else if (y > t + 126 && !(bar == FINE_BAR_X && held_at_last_page(records)))
        scroll_step_forward(x, y, FINE_BAR_X, COARSE_BAR_X, records);
    else
        return 0;
    return take_list_scroll_change() ? 1 : 0;
}

bool list_scroll_key(int scan, int32_t records) {
    // F4 on the first page does nothing.
    if (scan == TAPBOX_KEY_F4 && list_page_number() <= 1) return false;
    if (scan == TAPBOX_KEY_F6 && held_at_last_page(records)) return false;
    // Set after the two refusals, so a refused key leaves last_key as it was. The steps get the
    // fine bar's middle column as their x, as if that bar had been clicked.
    module_state.last_key = scan;
    if (scan == TAPBOX_KEY_F4)
        scroll_step_back(FINE_BAR_X + 10, 0, FINE_BAR_X, COARSE_BAR_X, records);
    else if (scan == TAPBOX_KEY_F6)
        scroll_step_forward(FINE_BAR_X + 10, 0, FINE_BAR_X, COARSE_BAR_X, records);
    else
        return false;
    return take_list_scroll_change();
}

bool take_list_scroll_change() {
    ListScrollState& s = list_scroll_state;
    const bool changed = s.fine_changed != 0 || s.coarse_changed != 0;
    s.fine_changed = 0;
    s.coarse_changed = 0;
    return changed;
}

void animate_list_key(int key) {
    // Recorded even with the Tapbox row off, when there is no key icon to animate.
    module_state.last_key = key;
    if (module_state.key_icon_switch == KEY_ICONS_OFF) return;
    hide_pointer();
    animate_key_press(key);
    show_pointer();
}

void draw_list_row_switch(bool clear_band) {
    if (module_state.key_icon_switch == KEY_ICONS_OFF) {
        // clear_band matters only with the row off. The fill must precede the ON key, which stands
        // inside this band.
        if (clear_band) gfx_fill_rect(11, 290, 629, 339, 15);
        draw_help_icon(ICON_NORMAL, SWITCH_ICON_X, ICON_ROW_Y);
        draw_key_cap_icon(KEY_CAP_ON, ON_KEY_X, ICON_BAND_Y);
    } else {
        draw_key_cap_icon(KEY_CAP_OFF, SWITCH_ICON_X, ICON_ROW_Y);
    }
}

void draw_list_switches(bool clear_band) {
    draw_mouse_help_icon(module_state.hover_help_switch == 1 ? ICON_ON : ICON_OFF, MOUSE_HELP_ICON_X, ICON_ROW_Y);
    draw_list_row_switch(clear_band);
}

namespace {

bool in_area(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

// The switch icons of the top row (the Tapbox switch and the mouse-help
// icon), or the small ON key and the help icon of the bottom band.
bool on_switch_icons(int x, int y) {
    return in_area(x, y, SWITCH_ICON_X, ICON_ROW_Y, 615, 73) || in_area(x, y, ON_KEY_X, ICON_BAND_Y, 615, 333);
}

// After the Tapbox row went off or on: the bottom band white as a list
// shows it with the row off, the switches again, and the captions when the
// row is on.
void redraw_list_switches(const ListLoop& loop) {
    hide_pointer();
    gfx_fill_rect(11, 290, 629, 339, 15);
    gfx_fill_rect(SWITCH_ICON_X, ICON_ROW_Y, 570, 73, 15);
    // Neither hook is checked for null here. wait_list_input has tested draw_switches, but a loop
    // that sets it must set caption_set as well. The captions come after the fill that would wipe
    // them.
    loop.draw_switches();
    if (module_state.key_icon_switch != KEY_ICONS_OFF) draw_key_icon_captions(loop.caption_set());
    show_pointer();
}

ListEvent list_event(int input) { return ListEvent{input, 0, 0, 0, 0, 0}; }

}  // namespace

// Blocks until there is something for the caller to act on. close_balloons, track_hover and
// records must be set; close_for_key, extended_key, press_on_track, click_input and draw_switches
// may be null.
ListEvent wait_list_input(const ListLoop& loop) {
    ModuleState& s = module_state;
    show_pointer();
    for (;;) {
        if (key_available()) {
            if (loop.close_for_key != nullptr)
                loop.close_for_key();
            else
                loop.close_balloons();
            if (loop.park_on_key) set_pointer_position(620, 300);
            ListEvent event = list_event(LIST_INPUT_KEY);
            event.key = read_key();
            // An extended key arrives as 0 followed by its scan code; left unread, the scan code
            // would be taken for the next key.
            if (event.key == 0) event.scan = read_key();
            // A loop without extended_key gets the raw key and sorts it itself, Esc and letters
            // included.
            if (loop.extended_key == nullptr) return event;
            if (event.key == 0) {
                event.input = loop.extended_key(event.scan);
                // An extended key the list has no use for is swallowed and the wait goes on,
                // though the balloons are already closed.
                if (event.input == LIST_INPUT_NONE) continue;
                return event;
            }
            // 'C' and 'c' choose alike, and 'a' to 'p' match the 16 entries of the page. 'Q' comes
            // out as LIST_INPUT_OTHER; event.key keeps the case typed.
            const int key = std::tolower(event.key);
            if (event.key == 27) {
                event.input = LIST_INPUT_ESC;
            } else if (key >= 'a' && key <= 'p') {
                event.input = LIST_INPUT_LETTER;
                event.letter = key;
            } else {
                event.input = LIST_INPUT_OTHER;
            }
            return event;
        }
        // x and y of one query, so the hover is of one place.
        int hover_x = 0, hover_y = 0;
        pointer_position(hover_x, hover_y);
        loop.track_hover(hover_x, hover_y);
        const int32_t records = loop.records();
        if (list_track_pressed(records)) {
            loop.close_balloons();
            const int turned = loop.press_on_track != nullptr ? loop.press_on_track(records) : -1;
            // A negative answer, or no hook, means the built-in drag, and 0 keeps waiting. The
            // built-in drag ends in a page event even if the thumb came back to its old page.
            if (turned < 0) drag_pressed_thumb();
            if (turned != 0) return list_event(LIST_INPUT_PAGE);
            continue;
        }
        // A click is taken where the left button came up; the driver counts
        // releases, so a quick click between two polls is not lost.
        const int px = pointer_release_x(0);
        if (s.release_count == 0) continue;
        const int py = pointer_release_y(0);
        loop.close_balloons();
        const int on_bar = list_scroll_click(px, py, records);
        if (on_bar == 1) return list_event(LIST_INPUT_PAGE);
        if (on_bar == 0) continue;
        // Without draw_switches a click on these icons is passed on like any other.
        if (loop.draw_switches != nullptr && on_switch_icons(px, py)) {
            const int before = s.key_icon_switch;
            click_switch_icons(px, py, s.hover_help_switch == 1 ? MOUSE_HELP_STATE_ON : MOUSE_HELP_STATE_OFF);
            // The switches are redrawn only if the click changed the Tapbox row, but the click is
            // used up either way.
            if (s.key_icon_switch != before) redraw_list_switches(loop);
            continue;
        }
        ListEvent event = list_event(LIST_INPUT_CLICK);
        event.x = px;
        event.y = py;
        if (loop.click_input == nullptr) return event;
        event.input = loop.click_input(px, py, &event.letter);
        // LIST_INPUT_NONE from the hook means the click hit nothing of the list, so the wait goes
        // on.
        if (event.input != LIST_INPUT_NONE) return event;
    }
}
