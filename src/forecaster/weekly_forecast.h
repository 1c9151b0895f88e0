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
// The window's area: X - 20 .. X + 170 by Y .. Y + 100.
constexpr int WEEKLY_AREA_WIDTH = 191;
constexpr int WEEKLY_AREA_HEIGHT = 101;
constexpr int WEEKLY_BAND_X = 295;
constexpr int WEEKLY_BAND_Y = 189;
constexpr int WEEKLY_BAND_WIDTH = 101;
constexpr int WEEKLY_BAND_HEIGHT = 15;

// The window's own words.
struct WeeklyForecastState {
    // The week texts of the month, week 1 of the month first.
    char weeks[WEEKLY_ENTRIES][WEEK_AMOUNT_SIZE];
    int x;  // the window's X (its area is X - 20 .. X + 170)
    int y;  // the window's Y (its area is Y .. Y + 100)
    // The pixels under the window, kept here rather than on page 1: the
    // notices a week field may open (a refused key) keep their own areas
    // there, and one over the window would spoil a copy kept beside them.
    unsigned char under[WEEKLY_AREA_HEIGHT][WEEKLY_AREA_WIDTH];
    // The field editor blanks the amount box (295, 189)-(395, 203) on the
    // first digit typed in a weekly amount field, wherever the window
    // stands; the grid's pixels there are kept and put back too.
    unsigned char under_amount_box[WEEKLY_BAND_HEIGHT][WEEKLY_BAND_WIDTH];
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
