// The field editor's calls into the parts that run around a field: the
// mouse half of each pass, the hot keys' help viewer and pop-ups, the
// pop-up memory and the event transfer's notices. Each is one call with a
// fixed place in edit_field.
#include "field_editor.h"
#include "field_mouse.h"

#include "graphics.h"
#include "help_viewer.h"
#include "key_caps.h"
#include "module_state.h"
#include "question_dialogs.h"
#include "utility_buttons.h"
#include "mouse.h"
#include "screensave.h"

// The mouse half of each pass (field_mouse.cpp). Its balloons, icons and
// switches draw in their own settings; the field's come back after it.
int field_mouse_pass(FieldEditorCall& call) {
    const GfxState kept = gfx_state();
    const int result = run_field_mouse_pass(call);
    gfx_state_edit() = kept;
    return result;
}

// A key arrived over an open balloon: the balloon closes (code 1000 where
// it was opened) and the pointer is parked.
void field_close_balloon(FieldEditorCall& call) {
    close_field_balloon(call);
    set_pointer_position(POINTER_PARK_X, POINTER_PARK_Y);
}

// F10 (the key, its Tapbox cap or the help icon): the help viewer over the
// field's screen, which it puts back as it was.
void field_hot_key_help(FieldEditorCall& call) {
    (void)call;
    show_help_screens();
}

// F5, F11, F12: the utility opens over the screen unless it runs already
// or would open inside itself; the screen and the interrupted field's
// context come back when it ends. A field that did not prepare the pop-up
// memory at its start (the personal information) asks for it now and
// gives it back after, so that its hot keys open the utilities too.
namespace {

void open_from_field(const FieldEditorCall& call, int slot) {
    const int can_save = call.prepared ? (call.can_save ? 1 : 0) : save_screen_slot(slot, SAVE_SCREEN_CAN_SAVE);
    open_icon_utility(slot, can_save);
    if (!call.prepared) save_screen_slot(slot, SAVE_SCREEN_RELEASE);
}

}  // namespace

void field_hot_key_dialer(FieldEditorCall& call) { open_from_field(call, UTILITY_DIALER); }

void field_hot_key_calendar(FieldEditorCall& call) { open_from_field(call, UTILITY_CALENDAR); }

void field_hot_key_tickler(FieldEditorCall& call) { open_from_field(call, UTILITY_TICKLER); }

bool field_prepare_popup_memory() { return save_screen_slot(UTILITY_TICKLER, SAVE_SCREEN_CAN_SAVE) == 1; }

void field_release_popup_memory() { save_screen_slot(UTILITY_TICKLER, SAVE_SCREEN_RELEASE); }

// The event transfer's notices; the key that closes one is not the field's
// key (last_key stays F6 or F9).
void field_transfer_notice(int kind) {
    const int key = module_state.last_key;
    show_transfer_notice(kind);
    module_state.last_key = key;
}

// The transfer icon at (15, 45) pressed: the F6 key cap when the fourth
// key-cap word is set, else the pressed transfer button.
void field_draw_transfer_icon_pressed() {
    hide_pointer();
    if (module_state.utility_key_caps[3] != 0)
        draw_key_cap_icon(32, 15, 45);
    else
        draw_utility_icon(UTILITY_BUTTON_TRANSFER_EVENTS + UTILITY_BUTTON_PRESSED, 15, 45);
    show_pointer();
}
