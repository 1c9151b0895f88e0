// The field editor's calls into the parts that run around a field: the
// mouse half of each pass, the hot keys' help viewer and pop-ups, the
// pop-up memory and the event transfer's notices. Each is one call with a
// fixed place in edit_field; until its part is built it does nothing
// visible (the field goes on as if the pop-up had been closed at once).
#include "field_editor.h"

#include "key_caps.h"
#include "module_state.h"
#include "mouse.h"

int field_mouse_pass(FieldEditorCall& call) {
    (void)call;
    return FIELD_MOUSE_NOTHING;
}

void field_close_balloon(FieldEditorCall& call) {
    call.balloon_open = 0;
    set_pointer_position(POINTER_PARK_X, POINTER_PARK_Y);
}

void field_hot_key_help(FieldEditorCall& call) { (void)call; }

void field_hot_key_dialer(FieldEditorCall& call) { (void)call; }

void field_hot_key_calendar(FieldEditorCall& call) { (void)call; }

void field_hot_key_tickler(FieldEditorCall& call) { (void)call; }

bool field_prepare_popup_memory() { return true; }

void field_release_popup_memory() {}

void field_transfer_notice(int kind) { (void)kind; }

// The transfer icon at (15, 45) pressed: the F6 key cap when the fourth
// key-cap word is set; the picture (utility icon 405) comes with the
// utility buttons.
void field_draw_transfer_icon_pressed() {
    if (module_state.utility_key_caps[3] != 0) {
        hide_pointer();
        draw_key_cap_icon(32, 15, 45);
        show_pointer();
    }
}
