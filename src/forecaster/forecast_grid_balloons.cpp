// The texts of the forecast grid's balloons: what each month, quarter and
// year box of the forecast's panel and of the year-to-date panel shows,
// written into the balloon frame the field editor's mouse half opened.
#include <cstdio>
#include <cstring>

#include "colours.h"
#include "forecast_balloons.h"
#include "forecast_grid.h"
#include "forecast_records.h"
#include "forecaster.h"
#include "graphics.h"
#include "module_state.h"
#include "text.h"

namespace {

// Turns a balloon code and the forecast type into short centred text lines and draws them inside a
// frame that is already open. The drawing routine takes the type from module_state, has the line
// builder fill a local array, and draws as many lines as the builder reports. The month names keep
// their trailing blank so that a year or a further word can follow directly.
constexpr const char* MONTH_NAMES[12] = {"January ", "February ", "March ",     "April ",   "May ",      "June ",
                                         "July ",    "August ",   "September ", "October ", "November ", "December "};
constexpr int BALLOON_WHITE = 15;
constexpr int MONTH_TEXT_SIZE = 24;

// Sets the whole text state, not just the colour, so a balloon line does not depend on what was
// drawn before. The centre alignment makes the x given to text_draw the middle of the line.
void use_balloon_font(int colour) {
    text_set_font(&module_state.fonts[FONT_BIT5X7]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

// Joins two pieces into one line; text beyond 39 characters is cut to leave room for the NUL.
void put(char* line, const char* a, const char* b = "") {
    std::snprintf(line, GRID_BALLOON_LINE_SIZE, "%s%s", a, b);
}

// "July 1995": the fiscal month's name and the calendar year it falls in.
void month_and_year(int fiscal_month, char* out) {
    const int calendar = fiscal_calendar_month(fiscal_month);
    const int first = fiscal_calendar_month(0);
    // Months whose calendar number lies before the fiscal start fall in the next year. With a July
    // start (first = 6) and year_index 2, July gives 1995 and January (0 < 6) gives 1996; with a
    // January start no month moves on.
    const int year = (1993 + module_state.year_index + (calendar < first ? 1 : 0)) % 10000;
    std::snprintf(out, MONTH_TEXT_SIZE, "%s%04d", MONTH_NAMES[calendar], year);
}

}  // namespace

int forecast_grid_balloon_lines(int code, int type, char lines[GRID_BALLOON_LINES][GRID_BALLOON_LINE_SIZE]) {
    // Lines a code does not use stay empty strings, also when 0 is returned.
    for (int i = 0; i < GRID_BALLOON_LINES; i++) lines[i][0] = 0;
    const bool product = type == FORECAST_TYPE_PRODUCT || type == FORECAST_TYPE_CATEGORY;
    const bool upper_month = (code >= 81 && code <= 86) || (code >= 91 && code <= 96);
    const bool lower_month = (code >= 101 && code <= 106) || (code >= 111 && code <= 116);
    if (upper_month || lower_month) {
        const int base = upper_month ? 80 : 100;
        // Each half-year has its own run of codes with a gap between them: 81..86 give months
        // 0..5, and 91..96 give 6..11 (91 - 80 - 5 = 6). The lower panel works the same from 100.
        const int f = code - base <= 6 ? code - base - 1 : code - base - 5;
        char month[MONTH_TEXT_SIZE];
        month_and_year(f, month);
        if (upper_month) {
            put(lines[0], "Enter or Edit");
            put(lines[1], month);
            if (product)
                put(lines[2], type == FORECAST_TYPE_PRODUCT ? "Product" : "Product Category", " Sales");
            else
                put(lines[2], type == FORECAST_TYPE_ACCOUNT_PRODUCT ? "Account/Product" : "Account", " Sales");
            put(lines[3], "Forecast in Box");
        } else if (product) {
            put(lines[0], "Displays");
            put(lines[1], month);
            put(lines[2], "Total Forecast for");
            put(lines[3], type == FORECAST_TYPE_PRODUCT ? "All Products" : "All Product Categories");
        } else if (type == FORECAST_TYPE_ACCOUNT_PRODUCT) {
            put(lines[0], "Displays");
            put(lines[1], month, " Total");
            put(lines[2], "Fiscal Product ", "Forecast");
            put(lines[3], "for ", "All Accounts");
        } else {
            put(lines[0], "Displays");
            put(lines[1], month);
            put(lines[2], "Total ", "Forecast for");
            put(lines[3], "All Accounts");
        }
        return 4;
    }
    const bool upper_sum = code >= 141 && code <= 145;
    const bool lower_sum = code >= 151 && code <= 155;
    if (!upper_sum && !lower_sum) return 0;
    // Boxes 1..4 are the quarters and 5 is the year, so 143 is quarter 3 and 155 the year.
    const int box = code - (upper_sum ? 140 : 150);
    if (box == 5) {
        put(lines[0], "Annual Forecast for");
    } else {
        std::snprintf(lines[0], GRID_BALLOON_LINE_SIZE, "Quarter %d Forecast for", box);
    }
    if (upper_sum)
        put(lines[1], product ? "for Product" : "for Account", type == FORECAST_TYPE_CATEGORY ? " Category" : "");
    else if (product)
        put(lines[1], "All Product", type == FORECAST_TYPE_PRODUCT ? "s" : " Categories");
    else
        put(lines[1], "All Accounts");
    put(lines[2], "for Year");
    return 3;
}

void forecast_grid_mouse_help(int code, int x, int y) {
    char lines[GRID_BALLOON_LINES][GRID_BALLOON_LINE_SIZE];
    const int count = forecast_grid_balloon_lines(code, module_state.forecast_type, lines);
    // Without text the open frame is left untouched.
    if (count == 0) return;
    // The area is cleared first because the text is drawn without a background; x + 75 below is
    // its middle.
    gfx_fill_rect(x + 4, y + 13, x + 146, y + 53, BALLOON_WHITE);
    for (int i = 0; i < count; i++) {
        // The month boxes' second line and the sums' second line name what the box is about.
        use_balloon_font(i == 1 ? RED : LINE_COLOUR);
        text_draw(x + 75, y + 15 + 10 * i, lines[i]);
    }
}
