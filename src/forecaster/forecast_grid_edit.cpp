// The entry loop over the forecast grid: the twelve month fields of the
// Monthly view (the Summary view only waits for Esc, F8 or F10), the
// moves between them, and the keys that end the loop: Esc (with the save
// question when amounts were typed), F1 delete, F2 save, F4 export, F7 the
// weekly window, F8 the other view, and the print from the printer icon.
#include <cstring>

#include "clock.h"
#include "dialog_frames.h"
#include "field_editor.h"
#include "field_mouse.h"
#include "forecast_grid.h"
#include "forecast_report.h"
#include "forecaster.h"
#include "forecaster_calls.h"
#include "icon_row.h"
#include "icons.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "printer.h"

namespace {

constexpr int PRINT_KIND_FORECAST = 4;
constexpr int SMALL_FIELD_BOX = 1;
constexpr int ICON_PRINT_PAUSE_TICKS = 18;

bool monthly() { return module_state.forecast_view != VIEW_SUMMARY; }

void set_help_number() {
    ModuleState& s = module_state;
    const int type = s.forecast_type >= 1 && s.forecast_type <= 4 ? s.forecast_type : 1;
    const char* number = forecast_screen_build.help_numbers[type][monthly() ? 0 : 1];
    std::memcpy(s.help_screen_number, number, 3);
    s.help_screen_number[3] = '\0';
}

void draw_cell_pairs() {
    const int first = monthly() ? CELL_PAIR_OFFSET + CELL_MONTH_FIRST : CELL_PAIR_OFFSET + CELL_QUARTER_FIRST;
    const int last = monthly() ? CELL_PAIR_OFFSET + CELL_QUARTER_FIRST - 1 : CELL_PAIR_OFFSET + CELL_YEAR;
    for (int cell = first; cell <= last; cell++)
        draw_forecast_cell(forecast_cell_x(cell, CELL_BASE_X), forecast_cell_y(cell), cell);
}

void draw_names() {
    const ModuleState& s = module_state;
    const bool m = monthly();
    const int type = s.forecast_type;
    int x = m ? 160 : 180;
    int y = m ? 90 : 100;
    if (type == FORECAST_TYPE_ACCOUNT_PRODUCT) y -= 10;
    if (forecast_screen_build.names_from_pick != 0 && type == FORECAST_TYPE_PRODUCT) x = m ? 119 : 129;
    if (forecast_screen_build.names_from_pick != 0 && type == FORECAST_TYPE_CATEGORY) x = m ? 173 : 183;
    draw_forecast_names(x, y);
}

// A new amount for month n from edit_buffer: the old one leaves the totals
// panel first, then the redrawn cell keeps the new one and adds it.
void take_month_amount(int n) {
    ForecasterState& f = forecaster_state;
    const double previous = f.month_amounts[n];
    if (previous > 0) {
        f.panel_month_totals[n] -= previous;
        f.panel_quarter_totals[n / 3] -= previous;
    }
    forecast_grid_state.typed_amounts = 1;
    const int cell = n + 1;
    draw_forecast_cell(forecast_cell_x(cell, CELL_BASE_X), forecast_cell_y(cell), cell);
}

int next_month(int n) { return n == FORECAST_MONTHS - 1 ? 0 : n + 1; }

void run_field(int n) {
    ModuleState& s = module_state;
    set_help_number();
    s.field_code = monthly() ? FIELD_FORECAST_MONTHLY : FIELD_FORECAST_SUMMARY;
    if (!monthly()) s.field_box_mode = FIELD_BOX_DISPLAY_ONLY;
    if (s.field_box_mode != FIELD_BOX_DISPLAY_ONLY) {
        s.entry_mode = ENTRY_REPLACE;
        s.small_field_box = SMALL_FIELD_BOX;
    }
    s.previous_field_flag = 0;
    const int x_left = n < 6 ? 100 * n + 40 : 100 * (n - 6) + 40;
    // A click on the printer icon asks for the print from the icon.
    if (edit_field(MONTH_FIELD_LENGTH, x_left, n < 6 ? 133 : 168, x_left + 80) == FIELD_PRINTER_ICON)
        s.mode_word = MODE_PRINT;
}

// The print from the printer icon: FORECAST.PRN is written and, when the
// printer flag is set, sent and removed. A file that cannot be written or
// a printer that fails is told (by the report or the send) and nothing is
// shown as printed. Returns with editing to go on, in the mode the
// forecast had before the click (a new one stays new), in the field the
// click ended, where it stood.
void print_from_icon(int run_mode) {
    ModuleState& s = module_state;
    ForecastReportState& r = forecast_report_state;
    resume_field_after_interruption();
    if (check_printer_ready(PRINT_KIND_FORECAST) == PRINT_GIVE_UP) {
        field_mouse_state.print_icon_flag = PRINT_ICON_GAVE_UP;
        s.mode_word = run_mode;
        return;
    }
    const int scope = s.report_scope;
    s.report_scope = SCOPE_THIS_FORECAST;
    r.icon_print = 1;
    load_sales_quota(5, 0, 0);
    print_forecast_report();
    r.icon_print = 0;
    s.report_scope = scope;
    if (r.write_failed == 0) {
        if (s.printer_flag == PRINTER_FLAG_PRINTER) show_busy_box(BUSY_PRINTING);
        clock_wait_ticks(ICON_PRINT_PAUSE_TICKS);
        if (s.printer_flag == PRINTER_FLAG_PRINTER) {
            show_busy_box(BUSY_CLOSE);
            if (print_prn_file(PRN_SEND, PRN_FILE_FORECAST) == PRINT_GO_ON) print_prn_file(PRN_REMOVE, PRN_FILE_FORECAST);
        }
    }
    s.mode_word = run_mode;
    hide_pointer();
    draw_printer_icon(s.printer_icon_style, PRINTER_ICON_X, PRINTER_ICON_Y);
    show_pointer();
}

// The weekly window over month n. True when a new amount came back in
// edit_buffer.
bool run_weekly_window(int n) {
    ModuleState& s = module_state;
    const int entry_mode = s.entry_mode;
    const int box_mode = s.field_box_mode;
    const int small_box = s.small_field_box;
    const int field_code = s.field_code;
    const int five_weeks = n % 3 == 2 ? 1 : 0;
    load_weekly_amounts(n);
    weekly_forecast_window(n, five_weeks);
    s.entry_mode = entry_mode;
    s.field_box_mode = box_mode;
    s.small_field_box = small_box;
    s.field_code = field_code;
    if (s.answer_word == ANSWER_WEEKLY_CANCELLED) {
        s.answer_word = 0;
        return false;
    }
    return true;
}

void reread_amounts() { total_forecast_months(); }

}  // namespace

void edit_forecast() {
    ModuleState& s = module_state;
    ForecasterState& f = forecaster_state;
    ForecastGridState& g = forecast_grid_state;
    // Amounts typed before a view switch still count for the Esc question.
    const bool reentry = s.answer_word == ANSWER_SWITCHED_FIRST || s.answer_word == ANSWER_SWITCHED_AGAIN ||
                         f.view_switch_state == 2;
    if (s.answer_word == ANSWER_SWITCHED_AGAIN || f.view_switch_state == 2) {
        s.answer_word = 0;
        f.view_switch_state = 0;
    }
    s.module_id = MODULE_SALES_FORECASTER;
    // slot_index stays: the forecast's key K is the text of that slot entry.
    if (!reentry) g.typed_amounts = 0;
    field_mouse_state.print_icon_flag = 0;
    draw_names();
    draw_cell_pairs();
    int n = 0;
    // The mode of the forecast itself (new or edit), which a print keeps.
    int run_mode = s.mode_word == MODE_NEW ? MODE_NEW : MODE_EDIT;
    for (;;) {
        g.month = n;
        if (s.mode_word == MODE_PRINT) {
            print_from_icon(run_mode);
            continue;
        }
        run_mode = s.mode_word == MODE_NEW ? MODE_NEW : MODE_EDIT;
        run_field(n);
        if (s.mode_word == MODE_PRINT) continue;  // the printer icon was clicked
        const int status = s.field_exit_status;
        if (status == FIELD_STATUS_KEY && s.last_key == KEY_ESC && g.typed_amounts != 0) {
            s.answer_word = ANSWER_ASK_SAVE_EXIT;
            show_message(MSG_CONFIRM);
            if (s.answer_word == ANSWER_FIRST_BUTTON) {
                s.last_key = SCAN_F2;
                reread_amounts();
                return;
            }
            if (s.answer_word == ANSWER_SECOND_BUTTON) {
                s.forecast_view = 0;
                s.report_scope = 0;
                s.entry_mode = 0;
                f.leave_flag = LEAVE_DONE;
                s.mode_word = MODE_LEAVE;
                return;
            }
            s.answer_word = 0;
            draw_names();
            resume_field_after_interruption();
            continue;
        }
        if (status == FIELD_STATUS_PICKED) {
            if (s.chosen_row >= 0 && s.chosen_row < FORECAST_MONTHS) n = s.chosen_row;
            continue;
        }
        if (s.previous_field_flag == PREVIOUS_FIELD) {
            s.previous_field_flag = 0;
            if (n > 0) n--;
            continue;
        }
        if (status == FIELD_STATUS_AT_START) {
            n = next_month(n);
            continue;
        }
        if (status == FIELD_STATUS_TYPED || s.entry_mode == ENTRY_RESUME_KEY) {
            if (monthly()) {
                take_month_amount(n);
                n = next_month(n);
            }
            continue;
        }
        if (status != FIELD_STATUS_KEY) continue;
        // F2 stores the amount being typed in the month with the others, as
        // Enter would have entered it; an empty field keeps its amount.
        if (s.last_key == SCAN_F2 && monthly() && s.edit_buffer[0] != '\0') take_month_amount(n);
        reread_amounts();
        switch (s.last_key) {
        case KEY_ESC:
            std::memset(forecast_field(FORECAST_KEY_FIELD), 0,
                        static_cast<size_t>(forecast_field_size(FORECAST_KEY_FIELD)));
            s.report_scope = 0;
            s.forecast_view = 0;
            s.entry_mode = 0;
            f.leave_flag = LEAVE_DONE;
            s.mode_word = MODE_LEAVE;
            return;
        case SCAN_F1: {
            s.mode_word = MODE_DELETE;
            save_forecast();
            if (s.answer_word == ANSWER_SECOND_BUTTON && s.mode_word == MODE_DELETE) {
                // Not deleted: the forecast goes on as it came (a new one stays new).
                s.answer_word = 0;
                s.mode_word = run_mode;
                draw_names();
                continue;
            }
            return;
        }
        case SCAN_F4: {
            s.mode_word = MODE_EXPORT;
            print_forecast_report();  // it closes its busy box
            s.mode_word = run_mode;
            continue;
        }
        case SCAN_F7:
            if (!monthly()) continue;
            if (run_weekly_window(n)) {
                take_month_amount(n);
                // The window's printer icon closes it with its weeks taken:
                // the print comes next and the month stays the one being
                // worked on.
                if (s.mode_word != MODE_PRINT) n = next_month(n);
            }
            continue;
        case SCAN_F8:
            if (monthly()) {
                s.forecast_view = VIEW_SUMMARY;
                f.view_switch_state = 0;
            } else {
                s.forecast_view = VIEW_MONTHLY;
                s.field_box_mode = 0;
            }
            s.mode_word = MODE_OTHER_VIEW;
            return;
        default:
            return;
        }
    }
}
