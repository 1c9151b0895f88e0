// The one module state of the program.
#include "module_state.h"

#include <cstring>

ModuleState module_state;

void reset_module_state() {
    for (Font& font : module_state.fonts) font_free(&font);
    // The screen context whole, words added to it later too.
    static_cast<ScreenContext&>(module_state) = ScreenContext{};
    module_state.module_id = 0;
    module_state.mode_word = 0;
    module_state.sub_mode = 0;
    module_state.answer_word = 0;
    module_state.standalone_flag = 0;
    module_state.back_out_flag = 0;
    module_state.forecast_type = 0;
    module_state.report_scope = 0;
    module_state.range_step = 0;
    std::memset(module_state.edit_buffer, 0, sizeof module_state.edit_buffer);
    module_state.last_key = 0;
    module_state.field_code = 0;
    module_state.field_exit_status = 0;
    module_state.field_box_mode = 0;
    module_state.small_field_box = 0;
    module_state.entry_mode = 0;
    module_state.previous_field_flag = 0;
    module_state.chosen_row = 0;
    module_state.key_icon_layout = 0;
    std::memset(module_state.help_screen_number, 0, sizeof module_state.help_screen_number);
    module_state.fine_changed = 0;
    module_state.forecast_view = 0;
    module_state.current_amount_field = 0;
    module_state.interrupted_cursor_x = 0;
    module_state.interrupted_index = 0;
    std::memset(module_state.interrupted_text, 0, sizeof module_state.interrupted_text);
    module_state.hover_help_switch = 0;
    module_state.printer_flag = 0;
    module_state.pointer_style = 0;
    module_state.printer_icon_style = 0;
    module_state.key_icon_switch = 0;
    std::memset(module_state.area_code, 0, sizeof module_state.area_code);
    module_state.fiscal_start_quarter = 0;
    std::memset(module_state.mileage_rate_text, 0, sizeof module_state.mileage_rate_text);
    std::memset(&module_state.parameters, 0, sizeof module_state.parameters);
    module_state.current_month = 0;
    module_state.current_day = 0;
    module_state.year_index = 0;
    module_state.day_of_year = 0;
    module_state.day_number = 0;
    std::memset(module_state.list_slot_table, 0, sizeof module_state.list_slot_table);
    module_state.slot_index = 0;
    module_state.balloon_x = 0;
    module_state.balloon_y = 0;
    module_state.records_loaded = 0;
    module_state.text_width = 0;
    for (int i = 0; i < UTILITY_SLOTS; i++) {
        module_state.utility_active[i] = 0;
        module_state.utility_done[i] = 0;
    }
    for (int& word : module_state.utility_key_caps) word = 0;
    module_state.popup_date_changed[0] = 0;
    module_state.popup_date_changed[1] = 0;
    module_state.expense_redated = 0;
    module_state.transfer_state = 0;
    module_state.marked_count = 0;
    std::memset(module_state.transfer_help_number, 0, sizeof module_state.transfer_help_number);
    module_state.button_count = 0;
    module_state.pointer_x_last = 0;
    module_state.pointer_y_last = 0;
    module_state.release_count = 0;
    std::memset(module_state.fill_pattern, 0, sizeof module_state.fill_pattern);
}
