// The scroll bars of the list screens: drawing the bars and their thumbs,
// one step of a bar, dragging a thumb, and redrawing what moved.
//
// The fine thumb names the page within a block of 111 pages, the coarse
// bar's block_counter the block, so every page of a long list can be
// reached. block_counter never goes past the block of the list's last page
// (block_limit), however often the coarse bar is stepped forward.
#include "list_scroll_bars.h"

#include "colours.h"
#include "graphics.h"
#include "keyboard.h"
#include "list_page.h"
#include "module_state.h"
#include "mouse.h"
#include "mouse_driver.h"
#include "tapbox_row.h"
#include "trace.h"

ListScrollState list_scroll_state;

namespace {

constexpr int BAR_WIDTH = 21;
constexpr int OUTLINE = 5;
constexpr int THUMB_OUTLINE = 12;
constexpr int THUMB_OUTLINE_DRAGGING = 15;
constexpr int FINE_PATTERN_COLOUR = 7;
constexpr int COARSE_PATTERN_COLOUR = 9;
constexpr int ERASE_REACH = 20;
constexpr uint8_t CHECKERBOARD[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// The bar a drawing call means: the coarse bar stands at the left edge.
bool coarse_bar(int x) { return x < 320; }

// A pointer x lies on the bar at x.
bool on_bar(int pointer_x, int x) { return pointer_x >= x + 1 && pointer_x <= x + 20; }

bool row_on() { return module_state.key_icon_switch != KEY_ICONS_OFF; }

int clamp(int v, int low, int high) { return v < low ? low : (v > high ? high : v); }

void outline_boxes(int x) {
    const int t = list_scroll_state.scroll_track_top;
    gfx_rect(x, t - 15, x + BAR_WIDTH, t, OUTLINE);
    gfx_rect(x, t, x + BAR_WIDTH, t + 126, OUTLINE);
    gfx_rect(x, t + 126, x + BAR_WIDTH, t + 141, OUTLINE);
}

// Sets the block from a coarse thumb that moved by a drag: one block a
// step of the thumb, within the list's blocks; the thumb shows the block
// taken.
void block_from_coarse_thumb() {
    ListScrollState& s = list_scroll_state;
    const int first = s.scroll_track_top + 1;
    int block = s.coarse_thumb - first;
    const int limit = block_limit(s.record_count);
    if (block > limit) block = limit;
    if (block < 0) block = 0;
    s.block_counter = block;
    s.coarse_thumb = first + block;
}

}  // namespace

void reset_list_scroll() {
    ListScrollState& s = list_scroll_state;
    s = ListScrollState{};
    s.scroll_track_top = SCROLL_TRACK_TOP;
    s.fine_thumb = s.fine_thumb_previous = SCROLL_THUMB_FIRST;
    s.coarse_thumb = s.coarse_thumb_previous = SCROLL_THUMB_FIRST;
}

int block_limit(int32_t record_count) {
    if (record_count <= 0) return 0;
    const int32_t pages = (record_count + SCROLL_RECORDS_PER_PAGE - 1) / SCROLL_RECORDS_PER_PAGE;
    return static_cast<int>((pages - 1) / SCROLL_PAGES_PER_BLOCK);
}

void show_list_scrollbars(int32_t record_count) {
    ListScrollState& s = list_scroll_state;
    s.record_count = record_count;
    if (record_count < SCROLL_FINE_MIN_RECORDS || s.scroll_bars_drawn == 1) return;
    s.scroll_bars_drawn = 1;
    hide_pointer();
    draw_scroll_bar(FINE_BAR_X);
    s.fine_thumb_previous = s.fine_thumb;
    draw_scroll_thumb(0, FINE_BAR_X);
    if (record_count >= SCROLL_COARSE_MIN_RECORDS) {
        draw_scroll_bar(COARSE_BAR_X);
        s.coarse_thumb_previous = s.coarse_thumb;
        draw_scroll_thumb(0, COARSE_BAR_X);
    }
    show_pointer();
}

void draw_scroll_bar(int x) {
    const int t = list_scroll_state.scroll_track_top;
    const GfxState saved = gfx_state();
    gfx_set_page(0);
    gfx_set_fill_solid();
    gfx_set_line_style(GFX_LINE_SOLID);
    gfx_fill_rect(x, t - 15, x + BAR_WIDTH, t, GREY);
    gfx_fill_rect(x, t, x + BAR_WIDTH, t + 126, GREY);
    gfx_fill_rect(x, t + 126, x + BAR_WIDTH, t + 141, GREY);
    outline_boxes(x);
    const GfxPoint up[3] = {{x + 5, t - 5}, {x + 10, t - 11}, {x + 16, t - 5}};
    gfx_fill_polygon(up, 3, OUTLINE);
    gfx_fill_rect(x + 8, t - 5, x + 12, t - 3, OUTLINE);
    const GfxPoint down[3] = {{x + 5, t + 131}, {x + 10, t + 137}, {x + 16, t + 131}};
    gfx_fill_polygon(down, 3, OUTLINE);
    gfx_fill_rect(x + 8, t + 129, x + 13, t + 131, OUTLINE);
    gfx_state_edit() = saved;
    trace_event("scroll bar %d", x);
}

int draw_scroll_thumb(int mode, int x) {
    const ListScrollState& s = list_scroll_state;
    const int t = s.scroll_track_top;
    const bool coarse = coarse_bar(x);
    const int thumb = coarse ? s.coarse_thumb : s.fine_thumb;
    const int previous = coarse ? s.coarse_thumb_previous : s.fine_thumb_previous;
    const bool at_end = thumb <= t + 1 || thumb >= t + 111;
    const GfxState saved = gfx_state();
    gfx_set_page(0);
    gfx_set_fill_solid();
    gfx_set_line_style(GFX_LINE_SOLID);
    hide_pointer();
    // The old thumb goes, as far as the track reaches.
    gfx_fill_rect(x + 1, clamp(previous - ERASE_REACH, t + 1, t + 125), x + BAR_WIDTH - 1,
                  clamp(previous + ERASE_REACH, t + 1, t + 125), GREY);
    const int top = clamp(thumb, t + 1, t + 112);
    const int outline = mode == 1 && !at_end ? THUMB_OUTLINE_DRAGGING : THUMB_OUTLINE;
    gfx_fill_rect(x + 1, top, x + BAR_WIDTH - 1, top + SCROLL_THUMB_HEIGHT, WHITE);
    gfx_rect(x + 1, top, x + BAR_WIDTH - 1, top + SCROLL_THUMB_HEIGHT, outline);
    gfx_set_fill_mask(CHECKERBOARD);
    gfx_fill_rect(x + 2, top + 1, x + 19, top + 13, coarse ? COARSE_PATTERN_COLOUR : FINE_PATTERN_COLOUR);
    gfx_set_fill_solid();
    // The erase may have reached the outlines of the arrow boxes.
    outline_boxes(x);
    show_pointer();
    gfx_state_edit() = saved;
    if (mode == 0) trace_event("scroll thumb %d %d block %d", x, thumb, s.block_counter);
    return mode == 1 && at_end ? 1 : 0;
}

void scroll_step_back(int pointer_x, int, int fine_x, int coarse_x, int32_t record_count) {
    ModuleState& m = module_state;
    ListScrollState& s = list_scroll_state;
    const int first = s.scroll_track_top + 1;
    const int last = s.scroll_track_top + 111;
    const bool big = record_count >= SCROLL_COARSE_MIN_RECORDS;
    hide_pointer();
    if (m.last_key == TAPBOX_KEY_F4 && row_on()) animate_key_press(TAPBOX_KEY_F4);
    if (on_bar(pointer_x, fine_x)) {
        s.fine_thumb_previous = s.fine_thumb;
        s.fine_thumb--;
        s.fine_changed = 1;
        s.fine_thumb_moved = 1;
        if (s.fine_thumb < first) {
            if (big && s.block_counter > 0) {
                // Back past the first page of a block: the last page of
                // the block before.
                s.fine_thumb = last;
                s.block_counter--;
                s.coarse_thumb_previous = s.coarse_thumb;
                s.coarse_thumb = clamp(s.coarse_thumb - 1, first, last);
                s.coarse_moved = 1;
            } else {
                s.fine_thumb = first;
            }
        }
    } else if (on_bar(pointer_x, coarse_x)) {
        s.coarse_thumb_previous = s.coarse_thumb;
        s.coarse_thumb--;
        if (big && s.block_counter > 0) s.block_counter--;
        s.coarse_changed = 1;
        s.coarse_moved = 1;
        if (s.coarse_thumb < first) s.coarse_thumb = first;
    }
    refresh_scroll_bars(fine_x, coarse_x);
    show_pointer();
}

void scroll_step_forward(int pointer_x, int, int fine_x, int coarse_x, int32_t record_count) {
    ModuleState& m = module_state;
    ListScrollState& s = list_scroll_state;
    const int first = s.scroll_track_top + 1;
    const int last = s.scroll_track_top + 111;
    const bool big = record_count >= SCROLL_COARSE_MIN_RECORDS;
    const int limit = block_limit(record_count);
    hide_pointer();
    if (m.last_key == TAPBOX_KEY_F6 && row_on()) animate_key_press(TAPBOX_KEY_F6);
    if (on_bar(pointer_x, fine_x)) {
        s.fine_thumb_previous = s.fine_thumb;
        s.fine_thumb++;
        s.fine_changed = 1;
        s.fine_thumb_moved = 1;
        if (s.fine_thumb > last) {
            if (big && s.block_counter < limit) {
                // On past the last page of a block: the first page of the
                // next one.
                s.fine_thumb = first;
                s.block_counter++;
                s.coarse_thumb_previous = s.coarse_thumb;
                s.coarse_thumb = clamp(s.coarse_thumb + 1, first, last);
                s.coarse_moved = 1;
            } else {
                s.fine_thumb = last;
            }
        }
    } else if (on_bar(pointer_x, coarse_x)) {
        s.coarse_thumb_previous = s.coarse_thumb;
        s.coarse_changed = 1;
        s.coarse_moved = 1;
        // The thumb and the block go on together, each held at its end.
        if (!big || s.block_counter < limit) {
            s.coarse_thumb++;
            if (big) s.block_counter++;
        }
        if (s.coarse_thumb > last) s.coarse_thumb = last;
    }
    refresh_scroll_bars(fine_x, coarse_x);
    show_pointer();
}

int drag_scroll_thumb(int press_x, int, int fine_x, int coarse_x) {
    ListScrollState& s = list_scroll_state;
    const int t = s.scroll_track_top;
    bool coarse = false;
    if (on_bar(press_x, coarse_x) && !on_bar(press_x, fine_x))
        coarse = true;
    else if (!on_bar(press_x, fine_x))
        return DRAG_ENDED;
    const int bar_x = coarse ? coarse_x : fine_x;
    int& thumb = coarse ? s.coarse_thumb : s.fine_thumb;
    int& previous = coarse ? s.coarse_thumb_previous : s.fine_thumb_previous;
    set_pointer_range(bar_x - 4, t - 4, bar_x + 24, t + 129);
    int result = DRAG_ENDED;
    int last_y = -1;
    bool held = true;
    for (;;) {
        const int x = pointer_x();
        const int y = pointer_y();
        if (!on_bar(x, bar_x)) break;  // off the bar sideways
        if (y != last_y) {
            last_y = y;
            previous = thumb;
            thumb = clamp(y, t, t + 111);
            if (draw_scroll_thumb(1, bar_x) == 1) {
                result = DRAG_AT_END;
                break;
            }
        }
        pointer_release_x(MOUSE_LEFT);
        if (module_state.release_count >= 1) {
            held = false;
            break;
        }
    }
    // A drag that stopped at an end of the track or off the bar keeps the
    // button's release: it is waited for and forgotten, so that it does
    // not count as a click on whatever lies under the pointer.
    if (held) {
        // Each query polls the input and sleeps when nothing came.
        while (left_button_down() == 1) continue;
        mouse_clear_counts();
    }
    // The thumb stops where a page is: between the first and the last
    // position of the track.
    previous = thumb;
    thumb = clamp(thumb, t + 1, t + 111);
    if (coarse) {
        block_from_coarse_thumb();
        s.coarse_changed = 1;
        s.coarse_moved = 1;
    } else {
        s.fine_changed = 1;
        s.fine_thumb_moved = 1;
    }
    refresh_scroll_bars(fine_x, coarse_x);
    draw_scroll_thumb(0, bar_x);
    set_pointer_range(POINTER_RANGE_X_MIN, POINTER_RANGE_Y_MIN, POINTER_RANGE_X_MAX, POINTER_RANGE_Y_MAX);
    return result;
}

void refresh_scroll_bars(int fine_x, int coarse_x) {
    ListScrollState& s = list_scroll_state;
    if (s.fine_thumb_moved == 0 && s.coarse_moved == 0) return;
    hide_pointer();
    clear_list_columns();
    if (s.scroll_bars_drawn == 1) {
        if (s.fine_thumb_moved == 1) draw_scroll_thumb(0, fine_x);
        if (s.coarse_moved == 1 && s.record_count >= SCROLL_COARSE_MIN_RECORDS) draw_scroll_thumb(0, coarse_x);
    }
    s.fine_thumb_moved = 0;
    s.coarse_moved = 0;
    show_pointer();
}
