// The weekly window over one month of the Monthly grid: the month's
// amount typed week by week into the forecast record's week fields.
//
// Fiscal weeks: 52 in the 4-4-5 pattern. Fiscal month n (0..11) owns the
// weeks from weekly_first_week(n) = 4n + n / 3 (0, 4, 8, 13, 17, 21, 26,
// 30, 34, 39, 43, 47); months 2, 5, 8 and 11 have five weeks, the others
// four.
#pragma once

#include "forecast_records.h"

constexpr int WEEKLY_ENTRIES = 5;

// The window's own words.
struct WeeklyForecastState {
    // The week texts of the month, week 1 of the month first.
    char weeks[WEEKLY_ENTRIES][WEEK_AMOUNT_SIZE];
    int x;  // the window's X (its area is X - 20 .. X + 170)
    int y;  // the window's Y (its area is Y .. Y + 100)
};
extern WeeklyForecastState weekly_forecast_state;

int weekly_first_week(int month);
int weekly_week_count(int month);
// The window's X and Y over month n.
int weekly_window_x(int month);
int weekly_window_y(int month);

// Copies the buffer's weeks into month n's week fields, adds their values
// and leaves the sum ("0.00" for zero) in edit_buffer.
void commit_weekly_amounts(int month);
