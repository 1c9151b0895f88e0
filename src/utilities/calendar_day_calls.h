// What the calendar day and the stand-alone calendar program call in units
// that are not part of this program yet: the date pop-up of the title, the
// event transfer's copy and placing, the day's print and export, the dates
// list, the event import and the transfer button. calendar_day_pending.cpp
// holds their empty stand-ins; each goes when its unit lands.
#pragma once

// The date pop-up of a day screen's title: a new current date and record
// date, popup_date_changed set; a back-out leaves the date as it was.
void run_date_popup();

// The event transfer: marks occupied_lines for the lines of a target day
// read while placing; copies the marked lines (returns 1 when the day
// editor must return with mode 25, 0 when editing goes on); ends the
// placing by putting the copied texts on their lines.
void mark_occupied_calendar_lines();
int copy_marked_calendar_events();
void place_calendar_events();

// Print (mode 10) or export (mode 45) of the day in the record buffer.
void calendar_report();

// The "Select Date Menu" list of the stored days (kind 0 calendar, 1
// tickler): slot_index and last_key hold the chosen entry, mode_word 99
// after Esc.
void dates_list_screen(int kind);

// The event import for a target module (7 calendar, 8 tickler).
void run_import_utility(int target);

// The utility button of a screen's icon row (the transfer button 400).
void draw_utility_icon(int number, int x, int y);

// The mouse-help balloon of a code at (x, y); 1000 closes the open one.
void show_mouse_help(int code, int x, int y);
