// The field editor's calls into the parts that run around a field: the
// mouse half of each pass, the hot keys' help viewer and pop-ups, the
// pop-up memory and the event transfer's notices. Each is one call with a
// fixed place in edit_field; until its part is built it does nothing
// visible (the field goes on as if the pop-up had been closed at once).
#include "field_editor.h"
#include "field_mouse.h"

#include "key_caps.h"
#include "module_state.h"
#include "mouse.h"

// The mouse half of each pass (field_mouse.cpp).
int field_mouse_pass(FieldEditorCall& call) { return run_field_mouse_pass(call); }

// A key arrived over an open balloon: the balloon closes (code 1000 where
// it was opened) and the pointer is parked.
void field_close_balloon(FieldEditorCall& call) {
    close_field_balloon(call);
    set_pointer_position(POINTER_PARK_X, POINTER_PARK_Y);
}

void field_hot_key_help(FieldEditorCall& call) { (void)call; }

// The phone dialer's pop-up driver, in the organizer utilities; a program
// that leaves them out has no dialer, and F5 then does nothing.
void run_dialer_popup() __attribute__((weak));

// F5: the dialer opens unless it runs already; the interrupted field's
// context (module, mode, field code, Tapbox layout, help number) is kept
// and put back when the dialer ends.
void field_hot_key_dialer(FieldEditorCall& call) {
    (void)call;
    ModuleState& s = module_state;
    constexpr int slot = 2;
    if (run_dialer_popup == nullptr || s.utility_active[slot] != 0) return;
    const int module_id = s.module_id;
    const int mode_word = s.mode_word;
    const int field_code = s.field_code;
    const int layout = s.key_icon_layout;
    char help[4];
    for (int i = 0; i < 4; i++) help[i] = s.help_screen_number[i];
    run_dialer_popup();
    if (s.utility_done[slot] == 1 && s.utility_active[slot] == 1) {
        s.module_id = module_id;
        s.key_icon_layout = layout;
        s.field_code = field_code;
        s.mode_word = mode_word;
        for (int i = 0; i < 4; i++) s.help_screen_number[i] = help[i];
        s.utility_active[slot] = 0;
    }
}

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
