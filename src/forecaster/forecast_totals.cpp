// The year-to-date totals panel: the sums, over every stored forecast of
// the same kind and fiscal year, of the months, quarters and year, loaded
// from the forecast database and kept in step with the amounts typed.
//
// A stored forecast counts when its key field holds the pattern:
//   type 1            DEL "~" letter DEL   (every account forecast of the year)
//   type 2, entry     account DEL letter DEL (the built key up to its second DEL)
//   type 2, print     DEL letter DEL
//   type 3            DEL letter           (every product forecast of the year)
//   type 4            DEL "~" letter       (every category forecast of the year)
// letter is the fiscal year's letter 'a'..'p'.
#include <cstring>

#include "dialog_frames.h"
#include "engine_error.h"
#include "forecaster.h"
#include "forecaster_calls.h"
#include "forecast_totals.h"
#include "module_state.h"
#include "parameters.h"
#include "status_boxes.h"

namespace {

constexpr char DEL = 127;
// The two 50s belong to different words: this one is the cell argument of update_forecast_totals,
// the next a value of report_scope. Cells 1 to 12 are single months.
constexpr int CELL_WHOLE_FORECAST = 50;
constexpr int SCOPE_WHOLE_FORECAST = 50;
// Values of field_box_mode. With 1, whole forecasts are not added to the panel; 3 selects the box
// shown while totals are loaded again.
constexpr int BOX_SUMMARY = 1;
constexpr int BOX_REINITIALIZE = 3;
constexpr int KEY_COPY_MAX = 70;

bool in_print() { return module_state.mode_word == MODE_PRINT; }

[[noreturn]] void totals_failure(int status, Database* db) {
    show_db_status(status);
    if (db != nullptr) db_close(db);
    hand_back_to_main_menu(1);
}

// Blanks every field of the record after the key.
void clear_forecast_record() {
    // Starts at field 1 because the key is cleared and rewritten separately by the caller.
    for (int field = 1; field < FORECAST_FIELD_COUNT; field++)
        std::memset(forecast_field(field), 0, static_cast<size_t>(forecast_field_size(field)));
}

}  // namespace

int forecast_totals_pattern(int type, int year_index, bool print, const char* built_key, char* out, int size) {
    const char letter = forecast_year_letter(year_index);
    // Four bytes hold the shortest patterns with their NUL, such as DEL "~" letter. The longer
    // form is checked again before its last DEL.
    if (letter == 0 || size < 4) return -1;
    int n = 0;
    if (type == FORECAST_TYPE_ACCOUNT_PRODUCT && !print) {
        // Copying through the second DEL drops the suffix, so forecasts that differ only in suffix
        // all match. "ACME" DEL "c" DEL "0002" gives "ACME" DEL "c" DEL; a key with fewer than two
        // DELs is refused.
        int dels = 0;
        for (int i = 0; built_key[i] != 0 && dels < 2; i++) {
            if (n + 1 >= size) return -1;
            out[n++] = built_key[i];
            if (built_key[i] == DEL) dels++;
        }
        if (dels < 2) return -1;
    } else {
        out[n++] = DEL;
        if (type == FORECAST_TYPE_ACCOUNT || type == FORECAST_TYPE_CATEGORY) out[n++] = '~';
        out[n++] = letter;
        if (type == FORECAST_TYPE_ACCOUNT || type == FORECAST_TYPE_ACCOUNT_PRODUCT) {
            if (n + 1 >= size) return -1;
            out[n++] = DEL;
        }
        // On this and the other failures out may be partly filled and lack its NUL, so callers
        // must check the returned length before using it.
        if (type < FORECAST_TYPE_ACCOUNT || type > FORECAST_TYPE_CATEGORY) return -1;
    }
    out[n] = 0;
    return n;
}

bool forecast_key_matches(const char* key, int key_size, const char* pattern) {
    const int length = static_cast<int>(std::strlen(pattern));
    // An empty pattern would be found in any key, so it is made to match none.
    if (length == 0) return false;
    int used = 0;
    while (used < key_size && key[used] != 0) used++;
    // Searches at each position within the used part of the key. With 9 used bytes and a pattern
    // of 3, the last start is 6; a pattern longer than the key is never compared.
    for (int i = 0; i + length <= used; i++)
        if (std::memcmp(key + i, pattern, static_cast<size_t>(length)) == 0) return true;
    return false;
}

void reset_forecast_totals() {
    ForecasterState& f = forecaster_state;
    for (double& v : f.panel_month_totals) v = 0;
    for (double& v : f.panel_quarter_totals) v = 0;
    for (double& v : f.report_month_totals) v = 0;
    for (double& v : f.report_quarter_totals) v = 0;
    f.report_year_total = 0;
    for (double& v : f.month_amounts) v = 0;
    for (double& v : f.quarter_amounts) v = 0;
    f.year_amount = 0;
    forecast_grid_state.totals_text[0] = 0;
}

void load_forecast_totals() {
    ModuleState& s = module_state;
    ForecasterState& f = forecaster_state;
    const bool print = in_print();
    // Printing keeps the totals it has so far; on the screen they start again from zero, so
    // loading twice does not count a forecast twice.
    if (!print) reset_forecast_totals();
    // One byte more than the slot, so the copy ends in NUL even if the slot text fills it. The
    // copy also serves to put the key back into the record at the end.
    char built[sizeof(ListSlot) + 1];
    std::memcpy(built, forecast_slot_key(), sizeof(ListSlot));
    built[sizeof(ListSlot)] = 0;
    char pattern[sizeof(ListSlot) + 4];
    const int length = forecast_totals_pattern(s.forecast_type, s.year_index, print, built, pattern, sizeof pattern);

    Database* db = db_open(forecast_build.database_file, "r", FORECAST_FIELD_COUNT, forecast_build.fields);
    if (db == nullptr) {
        if (engine_error != ENGINE_E_MISSING) totals_failure(DBSTAT_OPENING + FORECAST_DATABASE, nullptr);
        // No forecasts yet: the panel holds the zero forecast.
        for (int m = 0; m < FORECAST_MONTHS; m++) {
            // The clearing supplies the NUL, since only the four characters of "0.00" are copied
            // after it.
            std::memset(forecast_month_text(m), 0, MONTH_AMOUNT_SIZE);
            std::memcpy(forecast_month_text(m), "0.00", 4);
            f.month_amounts[m] = 0;
        }
        update_forecast_totals(CELL_WHOLE_FORECAST);
    } else {
        if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) totals_failure(DBSTAT_LOCKING + FORECAST_DATABASE, db);
        if (!print) {
            if (s.field_box_mode == 0)
                show_busy_box(BUSY_INITIALIZING);
            else if (s.field_box_mode == BOX_REINITIALIZE && s.report_scope != SCOPE_WHOLE_FORECAST)
                show_busy_box(BUSY_REINITIALIZING);
        }
        // Only the start value moves to 1. A 2 must survive, because it keeps
        // update_forecast_totals from adding the forecasts again.
        if (f.view_switch_state == 0) f.view_switch_state = 1;
        // The walk is bounded by the record count taken under the read lock. An empty database
        // skips db_first, and db_next is not called after the last record, so neither can report a
        // missing record as a failure.
        const int32_t count = db_record_count(db);
        if (count > 0 && db_first(db, FORECAST_KEY_FIELD) != 0) totals_failure(DBSTAT_FIRST_NEXT_ERROR, db);
        for (int32_t i = 0; i < count; i++) {
            for (int m = 0; m < FORECAST_MONTHS; m++) std::memset(forecast_month_text(m), 0, MONTH_AMOUNT_SIZE);
            // Each record is read into the same buffer the forecast being worked on uses, so
            // whatever it held before this call is lost.
            if (db_read_record(db, f.record) != 0) totals_failure(4, db);
            // The length test comes first because a failed pattern may not be NUL-ended. No
            // forecast is counted then, though the records are still read.
            if (length > 0 &&
                forecast_key_matches(forecast_field(FORECAST_KEY_FIELD), forecast_field_size(FORECAST_KEY_FIELD),
                                     pattern)) {
                for (int m = 0; m < FORECAST_MONTHS; m++) f.month_amounts[m] = amount_value(forecast_month_text(m));
                update_forecast_totals(CELL_WHOLE_FORECAST);
            }
            if (i + 1 < count && db_next(db, FORECAST_KEY_FIELD) != 0)
                totals_failure(DBSTAT_FIRST_NEXT_ERROR + 1, db);
        }
        if (db_close(db) != 0) totals_failure(DBSTAT_CLOSING + FORECAST_DATABASE, nullptr);
    }
    // The buffer still holds the last record read. It is emptied and given the built key again, so
    // that entry starts from a blank forecast under its own key.
    clear_forecast_record();
    std::memset(forecast_field(FORECAST_KEY_FIELD), 0, static_cast<size_t>(forecast_field_size(FORECAST_KEY_FIELD)));
    // One byte is held back so the key field, cleared just before, keeps its closing NUL.
    const int room = forecast_field_size(FORECAST_KEY_FIELD) - 1;
    for (int i = 0; i < KEY_COPY_MAX && i < room && built[i] != 0; i++) forecast_field(FORECAST_KEY_FIELD)[i] = built[i];
}

void update_forecast_totals(int cell) {
    ModuleState& s = module_state;
    ForecasterState& f = forecaster_state;
    // Quarters and year are worked out from the months, except in the monthly view or after a
    // re-entry, where the values already there are kept.
    if (f.view_switch_state != 2 && s.forecast_view != VIEW_MONTHLY) {
        f.year_amount = 0;
        for (int q = 0; q < FORECAST_QUARTERS; q++) {
            f.quarter_amounts[q] = f.month_amounts[3 * q] + f.month_amounts[3 * q + 1] + f.month_amounts[3 * q + 2];
            f.year_amount += f.quarter_amounts[q];
        }
    }
    // Placed after the recalculation on purpose: in summary mode the current quarters and year are
    // still refreshed, and only the panel is left as it is.
    if (cell == CELL_WHOLE_FORECAST && s.field_box_mode == BOX_SUMMARY) return;
    if (f.view_switch_state != 2) {
        // Cells count from 1 and the arrays from 0: cell 5 adds to month index 4 and to quarter (5
        // - 1) / 3 = 1. The month's full amount is added, and nothing here takes out an amount
        // counted earlier.
        if (cell >= 1 && cell <= FORECAST_MONTHS) {
            f.panel_month_totals[cell - 1] += f.month_amounts[cell - 1];
            f.panel_quarter_totals[(cell - 1) / 3] += f.month_amounts[cell - 1];
        } else if (cell == CELL_WHOLE_FORECAST) {
            // Adds one complete forecast to the running panel totals; load_forecast_totals calls
            // this once for each matching record.
            for (int m = 0; m < FORECAST_MONTHS; m++) f.panel_month_totals[m] += f.month_amounts[m];
            // The quarters follow the months so that the panel always sums.
            for (int q = 0; q < FORECAST_QUARTERS; q++)
                f.panel_quarter_totals[q] += f.month_amounts[3 * q] + f.month_amounts[3 * q + 1] + f.month_amounts[3 * q + 2];
        }
    }
}
