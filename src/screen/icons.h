// The drawn icons of the top icon row: the three utility pictures (the
// activity tickler, the calendar, the phone dialer), the mouse-help switch,
// the printer and the help icon that stands in the Tapbox switch's place
// while the Tapbox row is off. Each is drawn at (x, y), its top left
// corner, clipped to the screen.
#pragma once

#include "printer_icon.h"  // draw_printer_icon: the shell's printer boxes draw it too

// Styles of the pictures.
constexpr int ICON_NORMAL = 5;
constexpr int ICON_PRESSED = 10;
constexpr int ICON_OFF = 5;   // mouse-help switch off
constexpr int ICON_ON = 10;   // mouse-help switch on

constexpr int ICON_WIDTH = 40;
constexpr int ICON_HEIGHT = 28;
constexpr int CALENDAR_ICON_WIDTH = 41;

void draw_tickler_icon(int style, int x, int y);
void draw_calendar_icon(int style, int x, int y);
void draw_dialer_icon(int style, int x, int y);
void draw_mouse_help_icon(int style, int x, int y);
// Where the screen drew its mouse-help switch in the top icon row (y 45)
// last: its left x (585 until one is drawn), so that a click on the switch
// redraws it in its place.
int mouse_help_icon_x();
void draw_help_icon(int style, int x, int y);
