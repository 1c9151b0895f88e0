// The organizer utilities' share of the module state: the words the
// calendar, the tickler and the date-selection menu keep between calls.
#pragma once

#include "day_records.h"
#include "month_table.h"

constexpr int DAY_FLAG_COUNT = 32;
constexpr int TODAY_TEXT_SIZE = 128;

struct UtilityState {
    // The day of year of the system date at the last set_date_to_today.
    int today_day_of_year;
    // The kept part of the system date's text: month name, day (a leading
    // zero as a blank), ", ", four-digit year and a blank.
    char today_text[TODAY_TEXT_SIZE];
    // The date of the day loaded last (MM-DD-YY and NUL).
    char loaded_date[DATE_FIELD_SIZE];
    // Character d (1..31): '1' when day d of the month shown in the
    // date-selection menu has a stored record, else '0'. Character 0 is not
    // a day.
    char day_flags[DAY_FLAG_COUNT];
    MonthTableRecord month_table_record;
    CalendarDayRecord calendar_record;
    TicklerDayRecord tickler_record;
};

extern UtilityState utility_state;

// Puts every word back to its value at the program's start (all zero).
void reset_utility_state();
