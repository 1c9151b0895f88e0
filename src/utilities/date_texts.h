// The text forms of a date: the four-digit years and month names of the
// range 1994..2009, the two-digit year of a date field, and the date field
// itself (MM-DD-YY and NUL, 9 bytes: month at 0-1, '-' at 2, day at 3-4,
// '-' at 5, year at 6-7).
#pragma once

constexpr int FIRST_YEAR_INDEX = 1;
constexpr int LAST_YEAR_INDEX = 16;

// "1994" .. "2009" by year index 1..16; an index outside the range gives
// the nearest end's text.
const char* year_text(int year_index);

// "January " .. "December " (each with one trailing blank) by month 1..12;
// a month outside the range gives "".
const char* month_name(int month);

// The two year digits of a date field: 1..6 give "94".."99", 7..16 give
// "00".."09". An index outside the range is taken as the nearest end.
void two_digit_year(int year_index, char digits[2]);

// The year index of two year digits: tens '0' gives units + 7, any other
// tens digit units - 3 (no digit is checked, so "90" gives -3).
int year_index_from_digits(const char digits[2]);

// Writes MM-DD-YY and NUL (9 bytes) from month, day and year index. Month
// and day are held to two digits (0..99).
void make_date_field(char field[9], int month, int day, int year_index);

// Month, day and year index of a date field, by the character values with
// no check (a damaged field gives whatever numbers its characters make).
void parse_date_field(const char field[9], int* month, int* day, int* year_index);

// The number of days of a month of a year index: 29 for February of year
// index 3, 7, 11 and 15, 28 for other Februaries, 30 for April, June,
// September and November, 31 for the rest; 0 for a month outside 1..12.
int days_in_month(int month, int year_index);

// True when day is a day of that month (1..days_in_month).
bool day_fits_month(int day, int month, int year_index);
