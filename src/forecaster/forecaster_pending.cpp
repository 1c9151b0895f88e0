// Stand-ins for the calls of forecaster_calls.h whose units are not part
// of this program yet. Each does the least that keeps a run sound: the
// screen shows the work area only, the grid waits for the key that ends it
// (Esc leaves, F1 deletes with its question, F2 saves, F8 switches the
// view), the totals stay zero and a print run hands back without
// printing.
#include "forecaster_calls.h"

#include "forecaster.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "trace.h"

void draw_forecast_screen() {
    ModuleState& s = module_state;
    // The product names of an account-and-product forecast, as the Monthly
    // view's title puts them into the record.
    if (s.forecast_type == FORECAST_TYPE_ACCOUNT_PRODUCT && s.forecast_view == VIEW_MONTHLY) {
        const ForecasterState& f = forecaster_state;
        char* model = forecast_field(FORECAST_NAME_FIELD);
        char* product = forecast_field(FORECAST_PRODUCT_FIELD);
        for (int i = 0; i < forecast_field_size(FORECAST_NAME_FIELD); i++) model[i] = 0;
        for (int i = 0; i < forecast_field_size(FORECAST_PRODUCT_FIELD); i++) product[i] = 0;
        for (int i = 0; i + 1 < forecast_field_size(FORECAST_NAME_FIELD) && f.picked_model[i] != 0; i++)
            model[i] = f.picked_model[i];
        for (int i = 0; i + 1 < forecast_field_size(FORECAST_PRODUCT_FIELD) && f.picked_product[i] != 0; i++)
            product[i] = f.picked_product[i];
    }
    trace_event("forecast screen %d", s.forecast_view);
}

void edit_forecast() {
    ModuleState& s = module_state;
    ForecasterState& f = forecaster_state;
    for (;;) {
        int code = read_key();
        int scan = 0;
        if (code == 0) scan = read_key();
        if (code == KEY_ESC) {
            s.last_key = KEY_ESC;
            s.report_scope = 0;
            s.forecast_view = 0;
            s.entry_mode = 0;
            f.leave_flag = LEAVE_DONE;
            s.mode_word = MODE_LEAVE;
            return;
        }
        if (code != 0) continue;
        s.last_key = scan;
        if (scan == SCAN_F1) {
            const int mode = s.mode_word;
            s.mode_word = MODE_DELETE;
            save_forecast();
            if (s.answer_word == ANSWER_SECOND_BUTTON && s.mode_word == MODE_DELETE) {
                s.answer_word = 0;
                s.mode_word = mode == MODE_NEW ? MODE_NEW : MODE_EDIT;
                continue;
            }
            return;
        }
        if (scan == SCAN_F1 + 7) {  // F8: the other view
            if (s.forecast_view == VIEW_MONTHLY) {
                s.forecast_view = VIEW_SUMMARY;
                f.view_switch_state = 0;
            } else {
                s.forecast_view = VIEW_MONTHLY;
                s.field_box_mode = 0;
            }
            s.mode_word = MODE_OTHER_VIEW;
            return;
        }
        if (scan == SCAN_F1 + 1) return;  // F2: the main loop saves
    }
}

void load_forecast_totals() {}

void update_forecast_totals(int) {}

void load_sales_quota(int, int, int) {}

void print_forecast_report() {}

void run_forecast_totals_report() { finish_forecast_report(); }

void finish_forecast_report() { hand_back_to_main_menu(0); }
