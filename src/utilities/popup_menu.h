// The calendar and tickler pop-up menu: the first screen of the calendar
// and activity tickler utilities, five boxes from which the user chooses
// today's day, a day of a chosen date, a stored day to edit, a stored day
// to print, or leaving. Which utility it serves follows module_id (7
// calendar, 8 tickler; 27 and 28 while the import utility is chosen, in
// the editions that offer it).
//
// Screen places (640 x 350, work area white):
//   title     in a button frame centred on x 320 at y 68
//   boxes     200 x 28: 1 (80, 105), 2 (360, 105), 3 (80, 155), 4 (360, 155),
//             5 (220, 205); fill 5, frame 13; chosen: fill 10, frame 1
//   icons     mouse-help switch (575, 45); Tapbox switch cap (525, 45), or
//             with the row off the help icon there and the ON cap at
//             (575, 305); the import icon (25, 45) where offered
//   row       layout 23 (ESC, 1, 2, 3, 4, F10); the prompt bar at (100, 255)
//
// Results (read by the callers from mode_word and sub_mode):
//   choice     mode_word  sub_mode calendar / tickler
//   1 Today's  15         1 / 0
//   2 Set      15         2 / 6
//   3 Edit     5          3 / unchanged   (message 87 / 86 when the file exists)
//   4 Print    10         0 / 0           (the same message)
//   Esc        99         0 / 0           current_month and year_index 0, the
//                                         utility's utility_done word 1
#pragma once

constexpr int FIELD_CALENDAR_MENU = 81;
constexpr int FIELD_TICKLER_MENU = 91;
constexpr int IMPORT_MODULE_STEP = 20;  // added to module_id while the import is chosen

// Where the menu stands (for the tests and the trace).
struct PopupMenuState {
    int chosen_box;         // 1..5 of the last choice, 0 none
    int import_key_cap[2];  // 0 calendar, 1 tickler: the import icon as its key cap
    int open_balloon;       // balloon code open, 0 none
};
extern PopupMenuState popup_menu_state;

void calendar_tickler_menu();

// 1 for 0, 0 for 1, other values unchanged.
int toggle_import_key_cap(int flag);
// The import icon at (25, 45): style 0 plain, 5 pressed (held 9 ticks).
void draw_import_icon(int style);
// True in the editions that offer the import from the menu (below 200 and
// 500 to 599).
bool menu_offers_import();
