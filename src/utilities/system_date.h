// The current date from the system clock.
#pragma once

// Sets the current date (current_month, current_day, year_index,
// day_of_year, day_number) and today_day_of_year from the clock's date
// (TAVRO_DATE when it is set). A date before 1994 is taken as 1 January
// 1994, one after 2009 as 31 December 2009. Keeps the date's text (month
// name, day with a leading zero as a blank, ", ", four-digit year, a blank)
// in today_text and its width in HLV13 in text_width. Returns day_of_year.
int set_date_to_today();
