// The scroll bars of a list and their balloons.
#pragma once

#include <cstdint>

// The fine (and, above 2000 records, coarse) scroll bar of a list.
void show_list_scrollbars(int32_t record_count);

// The balloons of the fine bar (up arrow, track, down arrow); returns the
// new balloon state.
int track_scroll_bar_hover(int x, int y, int state, int code_up, int code_track, int code_down);
