// The call date of the report in call_report_image (field 2, MM-DD-YY with
// the years 1994..2009 as 94..99 and 00..09): picked through the
// date-selection menu, made the shared current date, drawn as a caption,
// and the days of a month on which reports are stored.
#pragma once

// Caption types of call_date_title.
constexpr int CALL_TITLE_BOXED = 0;      // weekday, month, day, year in its box
constexpr int CALL_TITLE_PLAIN = 2;      // month, day, year, no box
constexpr int CALL_TITLE_TEXT_ONLY = 3;  // weekday caption into edit_buffer, nothing drawn

// The date-selection menu (the customer name in edit_buffer for its title)
// with the report days marked; unless it was left with Esc (back_out_flag
// 99) the chosen current date becomes the image's call date.
void pick_call_date();

// The caption of the image's call date: "Thursday - March 7, 1996" (types
// 0 and 3, the weekday that of the current date) or "March 7, 1996" (type
// 2), in HLV13 colour 5 at (x, y); type 0 draws its white box with a
// colour-5 frame first. Types 0 and 3 also make the image's day number
// from the current date. Returns the caption's pixel width (type 3: 0,
// the caption in edit_buffer).
int call_date_title(int type, int x, int y);

// The image's call date made the current date (current_month, current_day,
// year_index, day_of_year) and copied to loaded_date.
void set_date_from_call_date();

// day_flags of the date menu's month (current_month of year_index): '1'
// for each day on which any customer has a stored report, '0' for the
// rest. A missing SCALLREP.TDB marks no day; a lock, walk or close failure
// shows its status and hands back with the fatal flag. The image is left
// as it was.
void mark_call_report_days();
