// What the forecaster's main routine and storage call in the other units
// of the forecaster: the weekly window, the product and category picker,
// the sales quota, the reports and the year-to-date totals panel.
#pragma once

// The forecast screen and the entry loop over its grid.
#include "forecast_grid.h"

// The weekly window over month n (0..11): load its week amounts, then the
// window; it leaves answer_word 1999 when cancelled, else the weekly sum
// in edit_buffer.
void load_weekly_amounts(int month);
void weekly_forecast_window(int month, int five_week_flag);

// The product (or, for forecast type 4, category) pick list: the chosen
// entry in the list slots and picked_*; mode_word 99 after Esc; -1 after a
// database failure or a missing PRODUCT.TDB.
int pick_product(int rows_filled);

// The year-to-date panel: load the totals of the year's forecasts from the
// forecast database; add a cell (1..12 a month, 50 the whole forecast).
void load_forecast_totals();
void update_forecast_totals(int cell);

// The quota of the fiscal year for the report.
void load_sales_quota(int kind, int first, int second);

// Reports: one report of the forecast in the record buffer (the export
// with mode_word 45, else the print), the print runs over many forecasts
// (scopes 20 to 60), and the end of a print run: the "not on file" page
// when nothing matched, the send of the copies, the hand-back.
void print_forecast_report();
void run_forecast_totals_report();
[[noreturn]] void finish_forecast_report(int matches, int copies);
