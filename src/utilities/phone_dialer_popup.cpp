// The phone dialer as the F5 pop-up over any field: the screen under it is
// kept while the list and the dial window run and comes back when they end.
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "phone_dialer.h"
#include "progress.h"
#include "saved_screens.h"

namespace {

constexpr int DIALER_SLOT = 2;

// The whole screen goes to the memory store while it has room, else to a
// swap file in VIDEOBUF. Returns false when it could not be kept.
bool keep_screen() {
    if (memstore_present()) memstore_start();
    if (!memstore_running() || memstore_free_bytes() < SAVED_SCREEN_BYTES) {
        if (!diskstore_running() && diskstore_start("VIDEOBUF") != 0) return false;
    }
    return saved_screen_save(&phone_dialer_state.saved_screen, SAVED_IN_ANY, 0) == 0;
}

void give_screen_back(bool kept) {
    if (!kept) return;
    hide_pointer();
    if (saved_screen_restore(&phone_dialer_state.saved_screen, 0) != 0)
        saved_screen_discard(&phone_dialer_state.saved_screen);
}

}  // namespace

void run_dialer_popup() {
    ModuleState& s = module_state;
    s.utility_active[DIALER_SLOT] = 1;
    const bool kept = keep_screen();
    s.module_id = MODULE_PHONE_LIST;
    s.mode_word = MODE_DIAL;
    fill_work_area(15, 1);
    show_message(MSG_LOADING_PHONE_LIST);
    s.utility_done[DIALER_SLOT] = 0;
    phone_dialer_state.from_list = 0;
    phone_list_screen();
    if (s.mode_word != MODE_LEAVE) dial_phone_screen();
    close_progress_notice();
    give_screen_back(kept);
    s.utility_done[DIALER_SLOT] = 1;
}
