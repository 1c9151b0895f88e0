// overlay_begin / overlay_end: the editing context kept around an overlay.
#include "overlay.h"

#include <cstring>

#include "mouse_driver.h"

void overlay_begin(Overlay& o) {
    const ModuleState& s = module_state;
    o.drawing = gfx_state();
    const MouseView v = mouse_view();
    o.range_min_x = v.min_x;
    o.range_max_x = v.max_x;
    o.range_min_y = v.min_y;
    o.range_max_y = v.max_y;
    std::memcpy(o.edit_buffer, s.edit_buffer, sizeof o.edit_buffer);
    o.field_code = s.field_code;
    o.field_exit_status = s.field_exit_status;
    o.entry_mode = s.entry_mode;
    o.small_field_box = s.small_field_box;
    o.field_box_mode = s.field_box_mode;
    o.previous_field_flag = s.previous_field_flag;
    o.chosen_row = s.chosen_row;
    o.key_icon_layout = s.key_icon_layout;
    std::memcpy(o.help_screen_number, s.help_screen_number, sizeof o.help_screen_number);
    o.mode_word = s.mode_word;
    o.last_key = s.last_key;
}

void overlay_end(const Overlay& o) {
    ModuleState& s = module_state;
    gfx_state_edit() = o.drawing;
    // The range is set only when it changed: setting it moves the pointer
    // into it, which a pointer inside it does not need.
    const MouseView v = mouse_view();
    if (v.min_x != o.range_min_x || v.max_x != o.range_max_x) mouse_set_x_range(o.range_min_x, o.range_max_x);
    if (v.min_y != o.range_min_y || v.max_y != o.range_max_y) mouse_set_y_range(o.range_min_y, o.range_max_y);
    std::memcpy(s.edit_buffer, o.edit_buffer, sizeof s.edit_buffer);
    s.field_code = o.field_code;
    s.field_exit_status = o.field_exit_status;
    s.entry_mode = o.entry_mode;
    s.small_field_box = o.small_field_box;
    s.field_box_mode = o.field_box_mode;
    s.previous_field_flag = o.previous_field_flag;
    s.chosen_row = o.chosen_row;
    s.key_icon_layout = o.key_icon_layout;
    std::memcpy(s.help_screen_number, o.help_screen_number, sizeof s.help_screen_number);
}

void overlay_end_all(const Overlay& o) {
    overlay_end(o);
    module_state.mode_word = o.mode_word;
    module_state.last_key = o.last_key;
}
