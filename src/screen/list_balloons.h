// The balloons of a list: its lettered rows and its key-icon row.
#pragma once

// The balloons of a list's key-icon row: four keys (layout 5) or five
// (layout 49); each returns the new balloon state.
int track_four_key_hover(int x, int y, int state, int code1, int code2, int code3, int code4);
int track_five_key_hover(int x, int y, int state, int code1, int code2, int code3, int code4, int code5);

// The balloon of a lettered row of a list (codes 401..408 the left column,
// 411..418 the right one, for the product list) at (x, y).
void draw_list_row_balloon(int code, int unused, int x, int y);

// Hooks: every program defines these.
//
// The first key of a four-key row in the forecaster (module 4) opens and
// closes the program's own balloon (code 1 to open, BALLOON_CLOSE to
// close, at (47, 240)). Empty where never reached.
void menu_balloon_hook(int code, int unused, int x, int y);
