// The forecaster's main routine, its set-up before the first pass and its
// own hand-back to the main menu program.
#include <cstring>

#include "command_line.h"
#include "date_helpers.h"
#include "files.h"
#include "forecaster.h"
#include "forecaster_calls.h"
#include "hand_back.h"
#include "message_boxes.h"
#include "module_start.h"
#include "module_state.h"
#include "mouse.h"
#include "progress.h"
#include "trace.h"

// Runs one visit to the forecaster, from the command line to the hand-back. The arguments go into
// the shared module state, preparation picks the product and builds the forecast's key, and then a
// loop loads and edits the forecast. Switching view goes round the loop again, while printing or
// saving ends it. mode_word steers all of this: a step that fails or is cancelled sets it to the
// leave value, which is tested before further work. The current list slot first carries the
// account name and later the built key.
ForecasterState forecaster_state;

namespace {

constexpr int ACCOUNT_SLOT_LIMIT = 79;  // character 31 turns into a blank only here
constexpr int SUB_MODE_FORECAST = 9;
constexpr int SCOPE_THIS_FORECAST = 10;
constexpr int SCOPE_ACCOUNT_YEARS = 20;
constexpr int SCOPE_ONE_PRODUCT = 40;
constexpr int SCOPE_YEAR_TOTALS = 50;
constexpr const char* PRODUCT_FILE = "PRODUCT.TDB";
constexpr const char* PRODUCT_CATEGORY_FILE = "PRODCAT.TDB";
constexpr int MSG_NO_PRODUCTS = 364;
constexpr int MSG_ACCOUNT_TOO_LONG = 443;
constexpr int MSG_MODEL_TOO_LONG = 444;
constexpr int MSG_CATEGORY_TOO_LONG = 445;

// The address depends on slot_index, so it must be fetched again after the index changes. Callers
// treat it as the start of the whole ListSlot, not of the key text alone.
char* slot_entry() { return module_state.list_slot_table[module_state.slot_index].key_text; }

void clear_text(char* text, int size) { std::memset(text, 0, static_cast<size_t>(size)); }

// Cuts the text to size - 1 characters and fills the rest with zeros, so the field is NUL-ended.
// The field is cleared first, so text must not point into it.
void set_text(char* field, int size, const char* text) {
    clear_text(field, size);
    for (int i = 0; i + 1 < size && text[i] != 0; i++) field[i] = text[i];
}

// Runs the product (or category) picker after its notice; false when the
// run is to leave (no products on file, Esc in the picker, a failure).
bool pick_forecast_product() {
    ModuleState& s = module_state;
    const bool category = s.forecast_type == FORECAST_TYPE_CATEGORY;
    if (category && file_exists(PRODUCT_CATEGORY_FILE)) show_message(MSG_LOADING_PRODUCT_CATEGORY);
    // The product file is required for category forecasts too; a missing category file only skips
    // its notice.
    if (!file_exists(PRODUCT_FILE)) {
        show_message(MSG_NO_PRODUCTS);
        s.mode_word = MODE_LEAVE;
        return false;
    }
    if (!category) show_message(MSG_LOADING_PRODUCT);
    // A negative result is turned into the leave mode, so the one test below covers both a failure
    // and an Esc that the picker itself recorded in mode_word.
    if (pick_product(0) < 0) s.mode_word = MODE_LEAVE;
    return s.mode_word != MODE_LEAVE;
}

// The box of a key that cannot be made: the account name (alone it does
// not fit), else the model number, or the category name.
int key_too_long_message(int type, int year_index, const char* account) {
    if (type == FORECAST_TYPE_CATEGORY) return MSG_CATEGORY_TOO_LONG;
    if (type == FORECAST_TYPE_PRODUCT) return MSG_MODEL_TOO_LONG;
    if (type == FORECAST_TYPE_ACCOUNT) return MSG_ACCOUNT_TOO_LONG;
    char key[sizeof(ListSlot)];
    const int length = build_forecast_key(type, year_index, account, "", key, sizeof key);
    if (length < 0 || !forecast_key_fits(key, forecast_field_size(FORECAST_KEY_FIELD))) return MSG_ACCOUNT_TOO_LONG;
    return MSG_MODEL_TOO_LONG;
}

bool launch_names_a_forecast() {
    const ModuleState& s = module_state;
    const bool type_kept = s.forecast_type >= forecast_build.first_type && s.forecast_type <= forecast_build.last_type;
    return type_kept && s.year_index >= 1 && s.year_index <= YEAR_INDEX_COUNT;
}

// Does not set mode_word: callers must already have the leave mode there, so that the main loop is
// not entered.
void leave_prepared() {
    module_state.report_scope = 0;
    module_state.forecast_view = 0;
}

}  // namespace

char* forecast_slot_key() { return slot_entry(); }

void forecaster_main(int argc, const char* const* argv) {
    ModuleState& s = module_state;
    ForecasterState& f = forecaster_state;
    // Guard, break traps, graphics, fonts, fill pattern, module number and
    // the parameters record.
    start_module(argc, argv);
    // A fiscal year that starts in quarter 0 starts in January.
    if (s.fiscal_start_quarter == 0) s.fiscal_start_quarter = 1;
    for (int& word : s.utility_key_caps) word = 0;
    for (double& total : f.panel_month_totals) total = 0;
    for (double& total : f.panel_quarter_totals) total = 0;
    s.balloon_x = 0;
    s.balloon_y = 0;
    f.view_switch_state = 0;
    s.module_id = MODULE_SALES_FORECASTER;

    s.mode_word = command_line_number(argc, argv, 2);
    s.forecast_type = command_line_number(argc, argv, 3);
    s.year_index = command_line_number(argc, argv, 4);
    s.hover_help_switch = command_line_number(argc, argv, 5);
    s.printer_flag = command_line_number(argc, argv, 6);
    s.report_scope = command_line_number(argc, argv, 7) * 10;
    f.launch_new = s.mode_word == MODE_NEW ? 1 : 0;
    if (forecast_build.reads_account != 0) s.slot_index = command_line_list_slot(argc, argv, 9);
    s.pointer_style = command_line_number(argc, argv, 10);
    if (forecast_build.reads_account != 0) {
        // The name may use the whole entry (key and display text together).
        char* entry = slot_entry();
        command_line_copy(argc, argv, 8, entry, sizeof(ListSlot));
        restore_travel_blanks(entry, ACCOUNT_SLOT_LIMIT);
    }

    if (command_line_equals(argc, argv, 1, LAUNCH_IMPORT) || command_line_equals(argc, argv, 1, LAUNCH_RETURN))
        hand_back_to_main_menu(0);
    // A forecast type this build does not keep, or a fiscal year outside
    // 1994..2009, names no forecast: the run hands back as an error before
    // anything is picked, read or written (mode 99 leaves at once anyway).
    if (s.mode_word != MODE_LEAVE && !launch_names_a_forecast()) {
        trace_event("forecast type %d year %d not served", s.forecast_type, s.year_index);
        hand_back_to_main_menu(1);
    }

    prepare_forecast();
    while (s.mode_word != MODE_LEAVE) {
        f.leave_flag = 0;
        load_forecast();
        if (s.mode_word == MODE_LEAVE) break;
        edit_forecast();
        if (s.mode_word == MODE_LEAVE) break;
        if (s.mode_word == MODE_OTHER_VIEW) {
            // A new forecast stays new in the other view: its save takes a suffix.
            s.mode_word = f.launch_new != 0 ? MODE_NEW : MODE_EDIT;
            if (f.view_switch_state == 0) s.answer_word = ANSWER_SWITCHED_FIRST;
            if (f.view_switch_state == 2) s.answer_word = ANSWER_SWITCHED_AGAIN;
            f.view_switch_state = 2;
            continue;
        }
        if (s.mode_word == MODE_PRINT) {
            fill_work_area(15, 1);
            load_sales_quota(5, 0, 0);
            print_forecast_report();
        } else {
            fill_work_area(7, 1);
            save_forecast();
        }
        s.forecast_view = 0;
        break;
    }
    hand_back_to_main_menu(0);
}

void prepare_forecast() {
    ModuleState& s = module_state;
    ForecasterState& f = forecaster_state;
    set_up_screen_mouse(620, 300);

    clear_text(forecast_field(FORECAST_YEAR_FIELD), forecast_field_size(FORECAST_YEAR_FIELD));
    clear_text(forecast_field(FORECAST_SECOND_AMOUNT_FIELD), forecast_field_size(FORECAST_SECOND_AMOUNT_FIELD));
    clear_text(forecast_field(FORECAST_FIRST_YEAR_FIELD), YEAR_TEXT_SIZE);
    clear_text(forecast_field(FORECAST_SECOND_YEAR_FIELD), YEAR_TEXT_SIZE);
    for (int m = 0; m < FORECAST_MONTHS; m++) set_text(forecast_month_text(m), MONTH_AMOUNT_SIZE, "0.00");
    for (int q = 0; q < FORECAST_QUARTERS; q++) set_text(forecast_quarter_text(q), QUARTER_AMOUNT_SIZE, "0.00");

    if (s.mode_word == MODE_LEAVE) {
        leave_prepared();
        return;
    }
    const bool print = s.mode_word == MODE_PRINT;
    const int type = s.forecast_type;
    const bool whole_pick = type == FORECAST_TYPE_ACCOUNT_PRODUCT && print && s.report_scope == SCOPE_ONE_PRODUCT;
    const bool forecast_pick =
        (type == FORECAST_TYPE_ACCOUNT_PRODUCT &&
         (!print || s.report_scope == SCOPE_THIS_FORECAST || s.report_scope == SCOPE_ACCOUNT_YEARS)) ||
        type == FORECAST_TYPE_PRODUCT || type == FORECAST_TYPE_CATEGORY;
    if (whole_pick) {
        // A print over one product: the product alone is picked.
        if (!pick_forecast_product()) {
            leave_prepared();
            return;
        }
    } else if (forecast_pick) {
        // The picker reuses the list slots: the account name is put back after it.
        ListSlot account;
        const int account_slot = s.slot_index;
        std::memcpy(&account, &s.list_slot_table[account_slot], sizeof account);
        if (!pick_forecast_product()) {
            leave_prepared();
            return;
        }
        s.slot_index = account_slot;
        std::memcpy(&s.list_slot_table[account_slot], &account, sizeof account);
    }

    s.module_id = MODULE_SALES_FORECASTER;
    if (s.mode_word == MODE_LEAVE) {
        leave_prepared();
        return;
    }
    s.sub_mode = SUB_MODE_FORECAST;
    bool build_key = true;
    if (print) {
        if (s.report_scope != SCOPE_THIS_FORECAST) {
            load_forecast_totals();
            build_key = false;
        } else {
            set_text(forecast_field(FORECAST_NAME_FIELD), forecast_field_size(FORECAST_NAME_FIELD),
                     f.picked_model);
            set_text(forecast_field(FORECAST_PRODUCT_FIELD), forecast_field_size(FORECAST_PRODUCT_FIELD),
                     f.picked_product);
        }
    } else {
        f.leave_flag = 0;
    }
    if (!(print && s.report_scope == SCOPE_YEAR_TOTALS) && build_key) {
        // The built key K takes the account name's place in its slot entry.
        char account[sizeof(ListSlot)];
        std::memcpy(account, slot_entry(), sizeof account);
        account[sizeof account - 1] = '\0';
        const char* product = type == FORECAST_TYPE_CATEGORY ? f.picked_category : f.picked_model;
        char key[sizeof(ListSlot)];
        const int length = build_forecast_key(type, s.year_index, account, product, key, sizeof key);
        if (length < 0 || !forecast_key_fits(key, forecast_field_size(FORECAST_KEY_FIELD))) {
            // No stored key may be cut short: such a forecast cannot be kept,
            // and the box says which name is too long for it.
            show_message(key_too_long_message(type, s.year_index, account));
            s.mode_word = MODE_LEAVE;
            leave_prepared();
            return;
        }
        std::memset(slot_entry(), 0, sizeof(ListSlot));
        std::memcpy(slot_entry(), key, static_cast<size_t>(length) + 1);
        load_forecast_totals();
    }
    set_fiscal_year_texts();
    s.last_key = '1';
    s.forecast_view = VIEW_MONTHLY;
}

void hand_back_to_main_menu(int fatal) {
    ModuleState& s = module_state;
    HandBackArguments row;
    // A starting quarter outside 1 to 4 is passed on as 0, so 5 becomes 0 while 3 stays 3.
    const int quarter = s.fiscal_start_quarter >= 1 && s.fiscal_start_quarter <= 4 ? s.fiscal_start_quarter : 0;
    make_hand_back_row(&row, MAIN_MENU_PROGRAM, MODULE_SALES_FORECASTER, quarter);
    s.forecast_type = 0;
    start_main_menu(MAIN_MENU_PROGRAM, &row, fatal, MSG_RETURNING_BASE + MODULE_SALES_FORECASTER);
}
