// The date field of the calendar and tickler record buffers and the
// current date, each set from the other.
#pragma once

// The buffer's date field := the current date as MM-DD-YY.
void set_calendar_record_date();
void set_tickler_record_date();

// With from_list 0 the date of the dates-list entry picked last (the
// display text of list slot slot_index) is first copied into the buffer's
// date field. Then the date field goes to loaded_date and becomes the
// current date (held inside 1994..2009, with day_of_year and day_number).
// Returns year_index.
int take_calendar_date(int from_list);
int take_tickler_date(int from_list);
