// Stand-ins for the calls of expense_calls.h whose units are not part of
// this program yet, and for the mouse-help balloon that the shared icon
// row and date menu open (declared in icon_row.h): no balloon is shown.
// Each does the least that keeps the flows whole: no report can be chosen.
// A notice left up by the caller is taken down, as the screen that
// replaces it would cover it.
#include "expense_calls.h"

#include "icon_row.h"

#include "message_boxes.h"
#include "module_state.h"

namespace {
constexpr int KEY_ESC = 27;
}  // namespace

int select_report_date() {
    close_progress_notice();
    module_state.last_key = KEY_ESC;
    module_state.mode_word = MODE_LEAVE;
    return 0;
}

void show_mouse_help(int, int, int) {}
