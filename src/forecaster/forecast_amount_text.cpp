// Amount texts of the grid and the weekly window: what a typed or stored
// text becomes before it is kept in the record. The stored text is digits,
// a point and at least two decimals ("1234.00", "12.50", "0.75"); an
// entry with no value is "0.00".
#include <cstring>

#include "forecast_grid.h"
#include "forecaster.h"
#include "module_state.h"

ForecastGridState forecast_grid_state;

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void normalize_amount(const char* source, int length, char* out) {
    // Whole digits kept: room for the point and two decimals in the field.
    const int whole_max = length - 3;
    char text[32] = {};
    int n = 0;
    // Commas are thousands separators only; leading zeros carry nothing.
    bool leading = true;
    bool point = false;
    int whole = 0;
    int decimals = 0;
    for (int i = 0; source[i] != '\0' && n < length && n < static_cast<int>(sizeof text) - 1; i++) {
        const char c = source[i];
        if (c == ',') continue;
        if (c == '.') {
            if (point) break;  // a second point ends the amount
            point = true;
            leading = false;
            if (whole == 0) text[n++] = '0';
            text[n++] = '.';
            continue;
        }
        if (!is_digit(c)) break;
        if (!point) {
            if (leading && c == '0') continue;
            leading = false;
            if (whole == whole_max) continue;  // digits the field cannot hold
            whole++;
        } else {
            decimals++;
        }
        text[n++] = c;
    }
    bool value = false;
    for (int i = 0; i < n; i++)
        if (text[i] >= '1' && text[i] <= '9') value = true;
    if (!value) {
        std::strcpy(out, "0.00");
        return;
    }
    if (!point) {
        if (n > length - 3) n = length - 3;
        text[n++] = '.';
    }
    while (decimals < 2 && n < length) {
        text[n++] = '0';
        decimals++;
    }
    text[n] = '\0';
    std::memcpy(out, text, static_cast<size_t>(n) + 1);
}

void normalize_amount_text(int source, int number, int five_week_flag) {
    ModuleState& s = module_state;
    if (source == AMOUNT_SOURCE_WEEK) {
        // A week's amount is typed in the weekly window, which keeps it from
        // edit_buffer: the text is normalised where it stands.
        const int weeks = five_week_flag != 0 ? 5 : 4;
        if (number < 0 || number >= weeks) return;
        char text[MONTH_FIELD_LENGTH + 1];
        char from[MONTH_FIELD_LENGTH + 1] = {};
        std::memcpy(from, s.edit_buffer, MONTH_FIELD_LENGTH);
        normalize_amount(from, MONTH_FIELD_LENGTH, text);
        std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
        std::memcpy(s.edit_buffer, text, std::strlen(text));
        return;
    }
    const int cell = number > CELL_PAIR_OFFSET ? number - CELL_PAIR_OFFSET : number;
    if (cell < CELL_MONTH_FIRST || cell > CELL_YEAR) return;
    char* stored;
    int size;
    int length;
    if (cell < CELL_QUARTER_FIRST) {
        stored = forecast_month_text(cell - 1);
        size = MONTH_AMOUNT_SIZE;
        length = MONTH_FIELD_LENGTH;
    } else if (cell < CELL_YEAR) {
        stored = forecast_quarter_text(cell - CELL_QUARTER_FIRST);
        size = QUARTER_AMOUNT_SIZE;
        length = QUARTER_FIELD_LENGTH;
    } else {
        stored = forecast_field(FORECAST_YEAR_FIELD);
        size = YEAR_AMOUNT_SIZE;
        length = QUARTER_FIELD_LENGTH;
    }
    char from[32] = {};
    if (number == cell && cell < CELL_QUARTER_FIRST)
        std::memcpy(from, s.edit_buffer, MONTH_FIELD_LENGTH);
    else
        std::memcpy(from, stored, static_cast<size_t>(size < 31 ? size : 31));
    from[length] = '\0';
    char text[32];
    normalize_amount(from, length, text);
    std::memset(stored, 0, static_cast<size_t>(size));
    std::memcpy(stored, text, std::strlen(text));
}
