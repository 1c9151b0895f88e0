// The phone dialer as the F5 pop-up over any field: the screen under it is
// kept in the dialer's slot of the icon utilities while the list and the
// dial window run; the opening sequence puts it back when they end.
#include "message_boxes.h"
#include "module_state.h"
#include "phone_dialer.h"
#include "progress.h"
#include "screensave.h"

void run_dialer_popup() {
    ModuleState& s = module_state;
    if (!utility_popup_begin(UTILITY_DIALER, MODULE_PHONE_LIST)) return;
    s.mode_word = MODE_DIAL;
    fill_work_area(15, 1);
    show_message(MSG_LOADING_PHONE_LIST);
    phone_dialer_state.from_list = 0;
    phone_list_screen();
    if (s.mode_word != MODE_LEAVE) dial_phone_screen();
    close_progress_notice();
    utility_popup_end(UTILITY_DIALER);
}
