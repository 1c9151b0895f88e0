// The forecast screen and its grid: the layout of both views, the cells of
// the twelve months, four quarters and the year with their year-to-date
// partners, the entry loop over the month cells, and the rules that turn
// typed text into a stored amount text.
//
// Cells: 1..12 fiscal months, 13..16 quarters, 17 the year (the forecast's
// panel); 21..37 the same, drawn as a pair with the totals panel's cell.
// Cells 1..12 and 21..32 belong to the Monthly view, 13..17 and 33..37 to
// the Summary view.
#pragma once

constexpr int CELL_BASE_X = 20;
constexpr int CELL_MONTH_FIRST = 1;
constexpr int CELL_QUARTER_FIRST = 13;
constexpr int CELL_YEAR = 17;
constexpr int CELL_PAIR_OFFSET = 20;  // cell + 20: drawn with its totals partner
constexpr int TOTALS_PANEL_DROP = 100;  // the totals amount stands this far below its cell

// Field lengths of the grid and the weekly window.
constexpr int MONTH_FIELD_LENGTH = 11;
constexpr int QUARTER_FIELD_LENGTH = 15;
// Digits before the point that a month or week text keeps (room for ".00").
constexpr int AMOUNT_WHOLE_DIGITS_MAX = 8;

// Sources of normalize_amount_text.
constexpr int AMOUNT_SOURCE_CELL = 0;
constexpr int AMOUNT_SOURCE_WEEK = 1;

// answer_word after the weekly window was cancelled.
constexpr int ANSWER_WEEKLY_CANCELLED = 1999;

// What the forecast screen of one program's build shows differently.
struct ForecastScreenBuild {
    // help_screen_number by forecast type (1..4): Monthly, Summary.
    const char* help_numbers[5][2];
    // 1: the names line shows the pick (product description and model
    // number, or the category); 0: the forecast key's text.
    int names_from_pick;
};
extern const ForecastScreenBuild forecast_screen_build;

// The grid's own words.
struct ForecastGridState {
    int typed_amounts;    // 1 after a month amount was entered in this run of the loop
    int month;            // the month being edited, 0..11
    char totals_text[20]; // the totals-panel amount being drawn
};
extern ForecastGridState forecast_grid_state;

// The text rules, on plain strings (used by the routines below and by the
// weekly window). The source text ends at NUL; commas are skipped; the
// result (at most length characters and a NUL) goes to out, which holds
// length + 1 bytes.
void normalize_amount(const char* source, int length, char* out);

// Normalises a cell's text into the record: source 0 with a month cell
// (1..12) takes edit_buffer, any other cell its own stored text (months
// 21..32; quarters and the year 13..17 / 33..37 at 15 characters). Source
// 1 normalises week `number` (0..4) of the month being edited; the five
// week flag says whether that month has a fifth week.
void normalize_amount_text(int source, int number, int five_week_flag);

// Cell positions (base x is 20 everywhere).
int forecast_cell_x(int cell, int base_x);
int forecast_cell_y(int cell);

// The calendar month (0 January .. 11 December) of fiscal month 0..11.
int fiscal_calendar_month(int fiscal_month);
// A month's name as a caption carries it: "January-" .. "November-", "December ".
const char* forecast_month_caption_name(int calendar_month);
// The caption over fiscal month 0..11: the name and the four digits of the
// calendar year it falls in, every 0 as the letter O.
void forecast_month_caption(int fiscal_month, char* out, int size);

// The screen of the current view.
void draw_forecast_screen();
void draw_forecast_top_icons();
void draw_forecast_key_icon_captions();
void draw_forecast_names(int x, int y);
// One cell at (x, y): normalise, clear the box, read the double, update
// the totals panel, draw the amounts (the totals one 100 pixels lower).
void draw_forecast_cell(int x, int y, int cell);
// The totals amount in totals_text, right-aligned at x.
void draw_totals_cell(int x, int y);

// The entry loop: leaves its outcome in mode_word and last_key.
void edit_forecast();
