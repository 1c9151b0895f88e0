// The drawn icons of the top icon row: the three utility pictures (the
// activity tickler, the calendar, the phone dialer), the mouse-help switch,
// the printer and the help icon that stands in the Tapbox switch's place
// while the Tapbox row is off. Each is drawn at (x, y), its top left
// corner, clipped to the screen.
#pragma once

// Styles of the pictures.
constexpr int ICON_NORMAL = 5;
constexpr int ICON_PRESSED = 10;
constexpr int ICON_OFF = 5;   // mouse-help switch off
constexpr int ICON_ON = 10;   // mouse-help switch on
constexpr int PRINTER_ICON_PRESSED = 10;  // besides 5 available and 3 not available (printer.h)

constexpr int ICON_WIDTH = 40;
constexpr int ICON_HEIGHT = 28;
constexpr int CALENDAR_ICON_WIDTH = 41;
constexpr int PRINTER_PAPER_RISE = 13;  // the printer's paper stands this far above its y

void draw_tickler_icon(int style, int x, int y);
void draw_calendar_icon(int style, int x, int y);
void draw_dialer_icon(int style, int x, int y);
void draw_mouse_help_icon(int style, int x, int y);
void draw_printer_icon(int style, int x, int y);
void draw_help_icon(int style, int x, int y);
