// The date pop-up of a dated screen: a click on the date title of a
// calendar or tickler day, an expense report or a sales call report
// re-dates the screen. The whole screen and the screen context are kept,
// the user picks a date (the date-selection menu, or the module's own
// picker through its hook), the screen and the context come back and the
// new date title is drawn.
//
// The screen is kept in a slot of its own (DATE_POPUP_SLOT), never the
// dialer's. When it cannot be kept, box 250 is shown and nothing changes.
// A back-out leaves the current date as it was in every module.
#pragma once

void run_date_popup();

// The width of the date title the calendar day (module 7) or the tickler
// day (module 8) drew; 0 on any other screen. The day's title click zone
// and its balloon are that wide, centred on x 320, in every program.
int day_date_title_width();

// Hooks: every program defines these.
//
// Module 3, before anything else: the user picks the order or quote date.
// Empty: nothing.
void orders_date_pick_hook();
// Module 5, before anything else: the date selection and, unless the user
// backed out, the picked date (MM-DD-YY) written into the report being
// edited. Empty: nothing.
void call_report_date_pick_hook();
// Module 6, before anything else (from_today always 0): as above for the
// expense report. Empty: nothing.
void expense_date_pick_hook(int from_today);
// Module 6, right after the pick unless the user backed out: builds the
// report's date caption. Empty: nothing.
void expense_date_caption_hook();
// Module 3, after the screen came back: draws the order or quote date
// title at (x, y) and returns its width. Empty: -1.
int orders_date_title_hook(int x, int y);
// Module 5, after the screen came back: draws the report's date title
// (kind 0) at (x, y) and returns its width. Empty: -1.
int call_report_date_title_hook(int kind, int x, int y);
// Module 6, after the screen came back: draws the report's date caption
// box at (x, y) and returns its width. Empty: -1.
int expense_date_title_hook(int x, int y);
