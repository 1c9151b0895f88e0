// overlay_begin / overlay_end: the editing context kept around an overlay.
#include "overlay.h"

#include "mouse_driver.h"

void overlay_begin(Overlay& o) {
    const ModuleState& s = module_state;
    o.drawing = gfx_state();
    const MouseView v = mouse_view();
    o.range_min_x = v.min_x;
    o.range_max_x = v.max_x;
    o.range_min_y = v.min_y;
    o.range_max_y = v.max_y;
    o.field = s;
    o.mode_word = s.mode_word;
    o.last_key = s.last_key;
}

void overlay_end(const Overlay& o) {
    gfx_state_edit() = o.drawing;
    // The range is set only when it changed: setting it moves the pointer
    // into it, which a pointer inside it does not need.
    const MouseView v = mouse_view();
    if (v.min_x != o.range_min_x || v.max_x != o.range_max_x) mouse_set_x_range(o.range_min_x, o.range_max_x);
    if (v.min_y != o.range_min_y || v.max_y != o.range_max_y) mouse_set_y_range(o.range_min_y, o.range_max_y);
    field_words() = o.field;
}

void overlay_end_all(const Overlay& o) {
    overlay_end(o);
    module_state.mode_word = o.mode_word;
    module_state.last_key = o.last_key;
}
