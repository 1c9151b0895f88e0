// Day of year, weekday and day names of the current date.
#include "date_helpers.h"

#include <cstdio>

#include "module_state.h"

namespace {

// Days of the months before each month (no leap day).
constexpr int DAYS_BEFORE_MONTH[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The weekday of 1 January of each year index 1..16.
constexpr int NEW_YEAR_WEEKDAY[YEAR_INDEX_COUNT] = {6, 0, 1, 3, 4, 5, 6, 1, 2, 3, 4, 6, 0, 1, 2, 4};

// These are stems, not finished short names: day_name_text puts a suffix and "day" after them, so
// a changed spelling here needs its suffix changed too.
constexpr const char* DAY_ABBREVIATIONS[7] = {"Sat", "Sun", "Mon", "Tues", "Wed", "Thur", "Fri"};

// Keeps the index inside NEW_YEAR_WEEKDAY, whose entry for year index n is at n - 1.
int clamp_year_index(int year_index) {
    return year_index < 1 ? 1 : year_index > YEAR_INDEX_COUNT ? YEAR_INDEX_COUNT : year_index;
}

int clamp_month(int month) { return month < 1 ? 1 : month > 12 ? 12 : month; }

int year_days(int year_index) { return 365 + (is_leap_year_index(year_index) ? 1 : 0); }

}  // namespace

bool is_leap_year_index(int year_index) {
    return year_index == 3 || year_index == 7 || year_index == 11 || year_index == 15;
}

int calendar_day_count(int year_index, int day_of_year) {
    const int year = clamp_year_index(year_index);
    int count = day_of_year;
    // Adds the whole years before this one: 1 January of year index 4 gives 365 + 365 + 366 + 1 =
    // 1097. day_of_year itself is not held to a range.
    for (int y = 1; y < year; y++) count += year_days(y);
    return count;
}

int compute_day_of_year() {
    const int month = clamp_month(module_state.current_month);
    int day = module_state.current_day + DAYS_BEFORE_MONTH[month - 1];
    // The table has no leap day, so it is added from March on: 1 March of year index 3 gives 59 +
    // 1 + 1 = 61.
    if (month >= 3 && is_leap_year_index(module_state.year_index)) day++;
    module_state.day_of_year = day;
    return module_state.year_index;
}

void set_date_from_day_of_year() {
    int day = module_state.day_of_year;
    if (day < 1) {
        if (module_state.year_index <= 1) {
            module_state.year_index = 1;
            day = 1;
        } else {
            module_state.year_index--;
            // A step crosses one year at most and lands on its nearest day: 0 and -20 both become
            // 31 December of the year before. The excess is not carried over.
            day = year_days(module_state.year_index);
        }
    } else if (day > year_days(module_state.year_index)) {
        if (module_state.year_index >= YEAR_INDEX_COUNT) {
            module_state.year_index = YEAR_INDEX_COUNT;
            day = year_days(YEAR_INDEX_COUNT);
        } else {
            module_state.year_index++;
            day = 1;
        }
    }
    const int leap = is_leap_year_index(module_state.year_index) ? 1 : 0;
    int month = 12;
    // Searches down from December for the first month that starts on or before the day; January
    // needs no test. Day 60 of a leap year is below March's first day, 61, and at or above
    // February's, 32, so it becomes 29 February.
    while (month > 1) {
        int first = DAYS_BEFORE_MONTH[month - 1] + (month >= 3 ? leap : 0) + 1;
        if (day >= first) break;
        month--;
    }
    module_state.current_month = month;
    module_state.current_day = day - DAYS_BEFORE_MONTH[month - 1] - (month >= 3 ? leap : 0);
    module_state.day_of_year = day;
}

int weekday_of_current_date() {
    const int offset = NEW_YEAR_WEEKDAY[clamp_year_index(module_state.year_index) - 1];
    int remainder = module_state.day_of_year % 7;
    if (remainder < 0) remainder += 7;
    // Days count from 1, so the table entry is one less than the weekday number wanted: day 1 of
    // year index 1 gives 1 + 6 = 7, remainder 0, Saturday. day_of_year must already match the
    // month and day.
    return (remainder + offset) % 7;
}

void day_name_text(int weekday) {
    if (weekday < 0 || weekday > 6) {
        module_state.edit_buffer[0] = '\0';
        return;
    }
    // Completes the stems that need more than "day": "Sat" + "ur", "Wed" + "nes", "Thur" + "s".
    const char* suffix = weekday == 0 ? "ur" : weekday == 4 ? "nes" : weekday == 5 ? "s" : "";
    std::snprintf(module_state.edit_buffer, sizeof module_state.edit_buffer, "%s%sday - ",
                  DAY_ABBREVIATIONS[weekday], suffix);
}
