// The current date (current_month, current_day, year_index 1..16 for
// 1994..2009, day_of_year) and the conversions between its forms.
#pragma once

// Years that hold a 29 February: year index 3, 7, 11 and 15 (1996, 2000,
// 2004, 2008).
bool is_leap_year_index(int year_index);

// The calendar's count of a day: 1 for 1 January 1994, one more for each
// day after it (29 February of 1996, 2000, 2004 and 2008 included). Unlike
// the day number (the record key), two days' counts always differ by the
// days between them, so lengths and orders of dates are taken from it.
// Year indexes outside 1..16 are held at the ends.
int calendar_day_count(int year_index, int day_of_year);

// day_of_year from current_month and current_day; returns year_index.
int compute_day_of_year();

// current_month and current_day (and day_of_year) from day_of_year; a day
// before 1 January goes to 31 December of the year before, one after 31
// December to 1 January of the next, held at 1 January 1994 and at 31
// December 2009.
void set_date_from_day_of_year();

// The weekday of the current date: 0 Saturday, 1 Sunday .. 6 Friday.
int weekday_of_current_date();

// edit_buffer := the weekday's name and " - " ("Saturday - ").
void day_name_text(int weekday);

constexpr int WEEKDAY_SATURDAY = 0;
constexpr int WEEKDAY_FRIDAY = 6;
constexpr int FIRST_YEAR = 1994;
constexpr int YEAR_INDEX_COUNT = 16;
