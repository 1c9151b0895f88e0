// The two transfer icons of page 1 of the call report form (editions below
// 200): drawn as pictures or key caps, their left click while a page-1
// field is open, and the transfer the form runs after it.
#include <cstring>

#include "call_report_form.h"
#include "call_transfer.h"
#include "clock.h"
#include "edition.h"
#include "files.h"
#include "key_caps.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "product_picker.h"
#include "trace.h"
#include "utility_buttons.h"

// A transfer runs in two steps joined by module_state.transfer_state. A click routine checks the
// current form row, shows the icon pressed and sets that word; run_call_transfer later reads it,
// runs the matching transfer and clears it. Clicks, drawing and running all do nothing unless
// call_report_transfers_offered() agrees.
CallTransferState call_transfer_state;

void reset_call_transfer_state() { call_transfer_state = CallTransferState{}; }

namespace {

constexpr int ICON_X = 25;
constexpr int CONTACT_ICON_Y = 150;
constexpr int PRODUCT_ICON_Y = 182;
constexpr int CONTACT_PICTURE = 100;
constexpr int PRODUCT_PICTURE = 200;
constexpr uint32_t PRESS_TICKS = 6;

// A nonzero cap word selects the key cap, zero the picture; either way the pressed look is a fixed
// step added to the normal code.
void draw_icon(int cap_word, int cap, int picture, int y, bool pressed) {
    if (module_state.utility_key_caps[cap_word] != 0)
        draw_key_cap_icon(pressed ? cap + KEY_CAP_PRESSED_STEP : cap, ICON_X, y);
    else
        draw_utility_icon(pressed ? picture + UTILITY_BUTTON_PRESSED : picture, ICON_X, y);
}

void draw_contact_icon(bool pressed) {
    draw_icon(CONTACT_ICON_CAP_WORD, KEY_CAP_F7, CONTACT_PICTURE, CONTACT_ICON_Y, pressed);
}

void draw_product_icon(bool pressed) {
    draw_icon(PRODUCT_ICON_CAP_WORD, KEY_CAP_F9, PRODUCT_PICTURE, PRODUCT_ICON_Y, pressed);
}

// The icon pressed for a moment, then the field ends with the transfer set.
int start_transfer(bool contacts) {
    // The icon stays drawn pressed on return; run_contact_transfer puts it back by calling
    // draw_call_transfer_icons near its end.
    hide_pointer();
    if (contacts)
        draw_contact_icon(true);
    else
        draw_product_icon(true);
    show_pointer();
    clock_wait_ticks(PRESS_TICKS);
    module_state.transfer_state = contacts ? TRANSFER_STATE_CONTACTS : TRANSFER_STATE_PRODUCTS;
    trace_event("call transfer %s from row %d", contacts ? "contacts" : "products", call_report_form_state.form_row);
    return 1;
}

}  // namespace

void draw_call_transfer_icons() {
    if (!call_report_transfers_offered()) return;
    hide_pointer();
    draw_contact_icon(false);
    draw_product_icon(false);
    show_pointer();
}

int click_contact_transfer_icon() {
    if (!call_report_transfers_offered()) return 0;
    const int row = call_report_form_state.form_row;
    // Each participant takes two rows, so rows 1 to 8 pass; run_contact_transfer turns the row
    // into an index by (row - 1) / 2, so row 5 gives 2, the third participant.
    if (row < 1 || row > 2 * CONTACT_PLACES) {
        show_message(MSG_NOT_PARTICIPANT);
        return 0;
    }
    return start_transfer(true);
}

int click_product_transfer_icon() {
    if (!call_report_transfers_offered()) return 0;
    const int row = call_report_form_state.form_row;
    // The four product rows follow directly after the eight participant rows.
    if (row < 9 || row > 12) {
        show_message(MSG_NOT_PRODUCT);
        return 0;
    }
    if (!file_exists(PRODUCT_FILE)) {
        show_message(MSG_NO_PRODUCTS);
        return 0;
    }
    return start_transfer(false);
}

void run_call_transfer() {
    if (!call_report_transfers_offered()) return;
    // run_contact_transfer itself zeroes transfer_state, so the second test cannot match after it.
    if (module_state.transfer_state == TRANSFER_STATE_CONTACTS) run_contact_transfer();
    if (module_state.transfer_state == TRANSFER_STATE_PRODUCTS) run_product_transfer();
    module_state.transfer_state = 0;
}
