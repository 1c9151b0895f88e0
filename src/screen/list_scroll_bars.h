// The scroll bars of a list and their balloons.
//
// A list of more than 16 records gets the fine bar at the right edge
// (x 600), one of more than 2000 also the coarse bar at the left edge
// (x 25). With T the track top (110) and x a bar's left edge: the bar is
// x..x + 21 wide, the up arrow's box y T - 15..T, the track T..T + 126,
// the down arrow's box T + 126..T + 141; a thumb is 14 pixels high, its
// top between T + 1 and T + 111. The list screens turn the thumbs into a
// page (list_page.h).
#pragma once

#include <cstdint>

constexpr int FINE_BAR_X = 600;
constexpr int COARSE_BAR_X = 25;
constexpr int SCROLL_TRACK_TOP = 110;
constexpr int SCROLL_THUMB_FIRST = SCROLL_TRACK_TOP + 1;   // thumbs at rest
constexpr int SCROLL_THUMB_LAST = SCROLL_TRACK_TOP + 111;
constexpr int SCROLL_THUMB_HEIGHT = 14;
constexpr int SCROLL_FINE_MIN_RECORDS = 17;     // a list this long has the fine bar
constexpr int SCROLL_COARSE_MIN_RECORDS = 2001;  // and this long the coarse bar too
// The steps of the fine thumb, one page each: a block of pages is what the
// fine track spans; the coarse bar moves by blocks.
constexpr int SCROLL_PAGES_PER_BLOCK = 111;
constexpr int SCROLL_RECORDS_PER_PAGE = 16;
// What drag_scroll_thumb answers: the drag ran into an end of the track, or
// the button came up (or the pointer left the bar) elsewhere.
constexpr int DRAG_AT_END = 0;
constexpr int DRAG_ENDED = 9999;

// The module state of the bars (one list at a time).
struct ListScrollState {
    int scroll_track_top;
    int fine_thumb, fine_thumb_previous;
    int coarse_thumb, coarse_thumb_previous;
    int block_counter;     // the coarse bar's steps, 0..block_limit(count)
    int fine_changed;      // set by a step or drag of the bar; the list reads its page again and clears it
    int coarse_changed;
    int fine_thumb_moved;  // set when the last step or drag touched that bar
    int coarse_moved;
    int scroll_bars_drawn;  // the bars of the current list are drawn
    int32_t record_count;   // of the list the bars were last shown for
    int stops_at_last_page; // the list's choice: no step forward past its last page
    int press_x, press_y;   // a press on a track, for the drag that follows it
};
extern ListScrollState list_scroll_state;

// A list screen's start: the track top 110, both thumbs at rest, no flag
// set, block 0, nothing drawn.
void reset_list_scroll();

// The largest block_counter a list of `record_count` records can use: the
// block of its last page ((pages - 1) / 111, 0 for an empty list).
int block_limit(int32_t record_count);

// The bars of a list of record_count records, once per list: nothing for 16
// records or fewer or once drawn; else the fine bar with its thumb and,
// above 2000 records, the coarse bar with its thumb.
void show_list_scrollbars(int32_t record_count);

// An empty bar at x: the arrow boxes and the track grey, outlined, with the
// two arrows.
void draw_scroll_bar(int x);
// The thumb of the bar at x at its position (the previous one erased).
// Mode 0 draws, mode 1 draws while dragging; answers 1 when mode 1 and the
// thumb stands at an end of the track, else 0.
int draw_scroll_thumb(int mode, int x);

// One step back (up arrow, F4) or forward (down arrow, F6) on the bar under
// pointer_x: the fine bar when pointer_x lies on it, the coarse bar when it
// lies on that one; the key in last_key (F4 or F6) is animated when the
// Tapbox row is on. The bars are then refreshed.
void scroll_step_back(int pointer_x, int pointer_y, int fine_x, int coarse_x, int32_t record_count);
void scroll_step_forward(int pointer_x, int pointer_y, int fine_x, int coarse_x, int32_t record_count);

// A press on a track: the thumb follows the pointer until the button comes
// up (DRAG_ENDED), the thumb reaches an end of the track (DRAG_AT_END) or
// the pointer leaves the bar sideways (DRAG_ENDED). Either answer means
// the list reads its page again. The wait sleeps between polls.
int drag_scroll_thumb(int pointer_x, int pointer_y, int fine_x, int coarse_x);

// Redraws the thumbs that moved and clears the two list columns for the
// new page; nothing when no thumb moved.
void refresh_scroll_bars(int fine_x, int coarse_x);

// The balloons of the fine bar (up arrow, track, down arrow); returns the
// new balloon state (list_balloons.cpp).
int track_scroll_bar_hover(int x, int y, int state, int code_up, int code_track, int code_down);
