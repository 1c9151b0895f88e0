// Stand-ins for the calls of expense_calls.h whose units are not part of
// this program yet, and for the mouse-help balloon that the shared icon
// row and date menu open (declared in icon_row.h): no balloon is shown. Each does the least that keeps the flows whole: no
// report can be chosen, nothing is printed or exported. A notice left up by the caller is taken
// down, as the screens that replace these would cover it.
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

void edit_personal_info() { module_state.mode_word = MODE_LEAVE; }

void print_expense_report() {}

void export_expense_report() {}

void show_mouse_help(int, int, int) {}
