// The day number: the record key of every dated record of the suite. It
// counts from 1 on 1 January 1994 by the suite's own leap-day rule, on
// which the keys of stored files depend:
//   n = (year_index - 1) x 365, plus 1 for each k of 3, 6, 9, 12, 15 when
//   year_index > k, or year_index = k and the month is March or later, or
//   year_index = k on 29 February; day_number = n + day_of_year.
// day_of_year counts 29 February in 1996, 2000, 2004 and 2008, while the
// extra day falls in 1996, 1999, 2002, 2005 and 2008. So 31 December of
// 1996, 2000, 2004 and 2008 shares its number with the 1 January after it
// (1097, 2558, 4019, 5481), and 790, 1886, 2982, 4078 and 5174 belong to no
// date. 1 January 1994 is 1, 31 December 2009 is 5845.
#pragma once

constexpr int LAST_DAY_NUMBER = 5845;
constexpr int DAY_KEY_TEXT_SIZE = 5;  // four digits and NUL

// day_number from year_index, current_month, current_day and day_of_year
// (the caller computes day_of_year first).
void compute_day_number();

// The key text of a day number: four decimal digits with leading zeros and
// NUL ("0001" .. "5845"). A number outside 0..9999 is held to that range.
void day_number_key(int day_number, char key[DAY_KEY_TEXT_SIZE]);

// Holds the current date inside 1994..2009: a year index below 1 becomes
// 1 January 1994, one above 16 31 December 2009; a month outside 1..12 and
// a day outside its month are held to the nearest valid one. Then
// day_of_year and day_number are computed afresh.
void hold_current_date_in_range();
