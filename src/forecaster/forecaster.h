// The sales forecaster (TAVRO5) and its product build (TAVRO6): the main
// routine, its set-up, the module's hand-back, and the loading and saving
// of the one forecast a run handles.
//
// Command line (argv[0] is the program's own name, checked exactly):
//   1  action: "49" or "89" hand back at once; anything else runs
//   2  mode_word (5 edit, 10 print, 15 new, 99 leave)
//   3  forecast_type   4  year_index   5  hover_help_switch
//   6  printer_flag (in place of the parameters record's)
//   7  report scope, kept times ten in report_scope
//   8  account name, blanks sent as character 31 (account build only)
//   9  list slot 1..16 of the account name (account build only)
//   10 pointer_style
#pragma once

#include <cstdint>

#include "forecast_records.h"
#include "message_boxes.h"

// What differs between the two builds: each program's own table.
struct ForecastBuild {
    const char* database_file;      // FORECAST.TDB / PFORCAST.TDB
    const FieldDescriptor* fields;  // FORECAST_FIELDS / PRODUCT_FORECAST_FIELDS
    uint16_t record_size;           // 942 / 900
    int reads_account;              // 1: arguments 8 and 9 name the account
    int first_type, last_type;      // the forecast types it keeps: 1..2 / 3..4
};

extern const ForecastBuild forecast_build;

// A stored forecast offered for editing: its key and its year amount.
constexpr int STORED_CHOICES_MAX = 9;
struct StoredForecastChoice {
    char key[ACCOUNT_KEY_SIZE];
    char year_text[YEAR_AMOUNT_SIZE];
};

// The forecaster's own words beside the shared module state.
struct ForecasterState {
    int leave_flag;         // 9 after the forecast was saved, deleted or abandoned
    int view_switch_state;  // 0 at start, 1 totals loaded, 2 re-entered in the other view

    // The forecast record being worked on (forecast_build.record_size bytes used).
    unsigned char record[FORECAST_RECORD_MAX];
    // Its amounts for arithmetic.
    double month_amounts[FORECAST_MONTHS];
    double quarter_amounts[FORECAST_QUARTERS];
    double year_amount;

    // The year-to-date panel's totals and the report's grand totals.
    double panel_month_totals[FORECAST_MONTHS];
    double panel_quarter_totals[FORECAST_QUARTERS];
    double report_month_totals[FORECAST_MONTHS];
    double report_quarter_totals[FORECAST_QUARTERS];
    double report_year_total;

    // The year texts the screen shows.
    char screen_years[2][YEAR_TEXT_SIZE];

    // The run entered a new forecast (mode 15): it stays new across view switches.
    int launch_new;
    // The key of the stored forecast that was loaded (K itself or one of its
    // suffixed forecasts), which a save or delete replaces; "" when none was.
    char opened_key[ACCOUNT_KEY_SIZE];
    // The suffixed forecasts of K found when K itself is not stored.
    StoredForecastChoice stored_choices[STORED_CHOICES_MAX];

    // The product or category the picker chose.
    char picked_model[MODEL_NUMBER_SIZE];
    char picked_product[PRODUCT_NAME_SIZE];
    char picked_category[PRODUCT_NAME_SIZE];
};

extern ForecasterState forecaster_state;

// Status codes of the forecast database (database number 4).
constexpr int FORECAST_DATABASE = 4;
constexpr int ANSWER_ASK_AGAIN = 93;
constexpr int ANSWER_SWITCHED_FIRST = 299;  // re-entry after the first view switch
constexpr int ANSWER_SWITCHED_AGAIN = 499;  // re-entry after a later one
constexpr int MODE_NEW_INTO_NEW_FILE = 95;  // a new forecast saved into a database not there yet
constexpr int LEAVE_DONE = 9;
constexpr int VIEW_MONTHLY = 1;
constexpr int VIEW_SUMMARY = 2;

// The program's entry point: start, one forecast, hand-back. Never returns.
[[noreturn]] void forecaster_main(int argc, const char* const* argv);

// The set-up before the main loop: mouse, blank amounts, the product or
// category pick, the built key in the account's list slot.
void prepare_forecast();

// The forecaster's hand-back to the main menu program (fatal: 1 after a
// database failure). Never returns.
[[noreturn]] void hand_back_to_main_menu(int fatal);

// Draws the screen and loads the forecast named by the built key; in
// print mode runs the print path.
void load_forecast();

// Acts on the key that ended the grid: F1 delete, F2 (or F4) save. Any
// other key only takes the view off the screen. Returns 0.
int save_forecast();

// The list of stored_choices (count of them, at most 9) to pick the
// forecast to edit from: its index, or -1 when the person gave up (Esc).
int choose_stored_forecast(int count);

// The field of the record buffer, by the build's layout.
char* forecast_field(int field);
int forecast_field_size(int field);
char* forecast_month_text(int month);      // 0..11
char* forecast_quarter_text(int quarter);  // 0..3

// The built key K: the text of the account's list slot entry.
char* forecast_slot_key();

// Value of an amount text (digits with an optional point; anything after
// them ends it; no digits read 0).
double amount_value(const char* text);
// An amount as text with two decimals; zero or less is "0.00".
void format_amount(double value, char* out, int size);
// Quarters and the year from the month texts, into the doubles and the texts.
void total_forecast_months();

// Fields 3 and 4 from year_index and the fiscal start quarter.
void set_fiscal_year_texts();
