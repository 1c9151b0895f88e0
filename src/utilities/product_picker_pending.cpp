// Stand-ins for the calls of product_picker_calls.h until their units are
// linked: no scroll bars are drawn, the key-icon and row balloons stay
// closed. They are weak, so a real definition anywhere in the program
// wins; the stand-ins go when their units land.
#include "product_picker_calls.h"

__attribute__((weak)) void show_list_scrollbars(int32_t) {}

__attribute__((weak)) int track_four_key_hover(int, int, int state, int, int, int, int) { return state; }

__attribute__((weak)) int track_five_key_hover(int, int, int state, int, int, int, int, int) { return state; }

__attribute__((weak)) void draw_list_row_balloon(int, int, int, int) {}
