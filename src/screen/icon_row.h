// The top icon row: where its icons stand with the Tapbox row on and off,
// the left click and the hover balloons of its two switches (the Tapbox
// switch and the mouse-help switch), and the two drawing routines of the
// 16-entry pick lists.
#pragma once

// Places of the top icon row (top left corners; icons 40 x 28).
constexpr int ICON_ROW_Y = 45;
constexpr int TICKLER_ICON_X = 25;
constexpr int CALENDAR_ICON_X = 75;
constexpr int DIALER_ICON_X = 125;
// With the Tapbox row off the utility icons sit in the bottom band.
constexpr int ICON_BAND_Y = 305;
constexpr int TICKLER_BAND_X = 158;
constexpr int CALENDAR_BAND_X = 300;
constexpr int DIALER_BAND_X = 442;
constexpr int PRINTER_ICON_X = 485;
constexpr int PRINTER_ICON_Y = 58;
constexpr int SWITCH_ICON_X = 525;        // the "OFF" key cap, or the help icon
constexpr int SWITCH_ICON_X_AFTER_POPUP = 535;
constexpr int MOUSE_HELP_ICON_X = 575;
constexpr int ON_KEY_X = 575;             // the small "ON" key in the bottom band
constexpr int ON_KEY_X_AFTER_POPUP = 585;

// Mouse-help states of click_switch_icons.
constexpr int MOUSE_HELP_STATE_OFF = 0;
constexpr int MOUSE_HELP_STATE_ON = 10;

// Hover states of track_switch_icon_hover: the balloon open over a switch.
constexpr int SWITCH_HOVER_NONE = 0;
constexpr int SWITCH_HOVER_MOUSE_HELP = '.';
constexpr int SWITCH_HOVER_TAPBOX = '/';
constexpr int SWITCH_HOVER_ON_KEY = '0';
constexpr int SWITCH_HOVER_HELP = '1';

// Balloon codes of the switches and the code that closes a balloon.
constexpr int BALLOON_MOUSE_HELP_SWITCH = 46;
constexpr int BALLOON_TAPBOX_SWITCH = 47;
constexpr int BALLOON_ON_KEY = 48;
constexpr int BALLOON_HELP_ICON = 49;
constexpr int BALLOON_CLOSE = 1000;

// The balloon unit's entry: opens the balloon of a code at (x, y) (closing
// any open one first), or with BALLOON_CLOSE closes the balloon open at
// (x, y), if there is one there. To close whatever is open, give
// module_state.balloon_x and balloon_y (where the last one opened).
void show_mouse_help(int code, int x, int y);

// The left click at (x, y) on the switches; state is the mouse-help state
// (0 off, 10 on); returns the new state.
int click_switch_icons(int x, int y, int state);

// One pass of the switches' hover balloons at the pointer (x, y): state is
// the balloon open over a switch (SWITCH_HOVER_*); returns the new state.
// The balloon code opened or closed in this pass goes to *balloon (0 when
// none).
int track_switch_icon_hover(int x, int y, int state, int* balloon);

// Columns of draw_list_entry: 8 the left column (x 85), any other value
// the right one (x 350).
constexpr int LIST_COLUMN_LEFT = 8;
constexpr int LIST_COLUMN_RIGHT = 9;

// One entry of a two-column list: letter 'a'..'p' names the slot.
void draw_list_entry(char letter, int column, int y);
// Marks the chosen entry with a patterned bar, the bar's pixels kept on
// page 1 at (x, 0).
void highlight_list_entry(char letter);

// The text draw_list_entry shows for a slot (at most 40 bytes with the NUL).
void list_entry_text(char letter, char* out, int size);
