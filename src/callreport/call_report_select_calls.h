// What the report selection calls in units that are not part of this
// program yet: the call-date routines, the file of reports marked for one
// printout, the list scroll bars and the list balloons.
// call_report_select_pending.cpp holds their stand-ins; the scroll-bar
// and balloon stand-ins are weak, so a real definition anywhere in the
// program wins.
#pragma once

#include <cstdint>

// The date-selection menu for a new report's call date: the chosen date
// into the image's call date (MM-DD-YY); back_out_flag 99 after Esc.
void pick_call_date();

// The image's call date drawn as a caption at (x, y); type 2: month name,
// day and four-digit year without the weekday. Returns its pixel width.
int call_date_title(int type, int x, int y);

// Operations on the reports marked for one printout (SCALLTMP.TDB).
constexpr int SELECTED_ADD = 0;
constexpr int SELECTED_REMOVE = 1;
constexpr int SELECTED_LOAD = 2;
constexpr int SELECTED_TEST = 3;
constexpr int SELECTED_COUNT = 4;
constexpr int SELECTED_IS_MARKED = 9;  // answer of SELECTED_TEST
int selected_reports(int operation, int number);

// The fine (and, above 2000 records, coarse) scroll bar of a list.
void show_list_scrollbars(int32_t record_count);
// The balloons of the fine bar (up arrow, track, down arrow) and of a
// list's key-icon row (four keys, layout 5, or five, layout 49); each
// returns the new balloon state.
int track_scroll_bar_hover(int x, int y, int state, int code_up, int code_track, int code_down);
int track_four_key_hover(int x, int y, int state, int code1, int code2, int code3, int code4);
int track_five_key_hover(int x, int y, int state, int code1, int code2, int code3, int code4, int code5);
// The balloon of a lettered row of a list at (x, y).
void draw_list_row_balloon(int code, int unused, int x, int y);
// The help viewer over help_screen_number (linked where it is carried).
void show_help_screens() __attribute__((weak));
