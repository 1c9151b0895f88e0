// What the pickers call in units that are not part of the programs yet:
// the list scroll bars and their hover tracking, the balloons of the
// lettered rows and of the key-icon row, and the help viewer.
// product_picker_pending.cpp holds weak stand-ins for all but the help
// viewer, which is a weak reference (called only when linked); a unit
// that lands with the real routine takes the stand-in's place.
#pragma once

#include <cstdint>

// The fine (and, above 2000 records, coarse) scroll bar of a list.
void show_list_scrollbars(int32_t record_count);

// The balloons of a list's key-icon row: four keys (layout 5) or five
// (layout 49); each returns the new balloon state.
int track_four_key_hover(int x, int y, int state, int code1, int code2, int code3, int code4);
int track_five_key_hover(int x, int y, int state, int code1, int code2, int code3, int code4, int code5);

// The balloon of a lettered row of a list (codes 401..408 the left column,
// 411..418 the right one, for the product list) at (x, y).
void draw_list_row_balloon(int code, int unused, int x, int y);

// The help viewer over help_screen_number.
void show_help_screens() __attribute__((weak));
