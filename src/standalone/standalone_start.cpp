// The start and the hand-back shared by both builds of the stand-alone
// calendar and tickler program.
#include "standalone.h"

#include "calendar_day.h"
#include "command_line.h"
#include "hand_back.h"
#include "module_start.h"
#include "module_state.h"
#include "tickler_day.h"

namespace {

// The build's word of the pop-up words (tickler 0, calendar 1).
int build_word() { return module_state.module_id == MODULE_ACTIVITY_TICKLER ? TICKLER_WORD : CALENDAR_WORD; }

}  // namespace

void standalone_start(int argc, const char* const* argv) {
    ModuleState& s = module_state;
    start_module(argc, argv);
    const int word = build_word();
    s.utility_active[word] = 0;
    s.popup_date_changed[word] = 0;
    s.balloon_x = 0;
    s.balloon_y = 0;
    for (int& cap : s.utility_key_caps) cap = 0;

    s.mode_word = command_line_number(argc, argv, 3);
    s.sub_mode = command_line_number(argc, argv, 4);
    s.hover_help_switch = command_line_number(argc, argv, 5);
    s.printer_flag = command_line_number(argc, argv, 6);
    s.pointer_style = command_line_number(argc, argv, 8);

    int& entry = s.module_id == MODULE_CALENDAR ? calendar_day_state.calendar_popup_entry
                                                : tickler_day_state.tickler_popup_entry;
    if (s.mode_word == MODE_NEW) entry = 1;
    if (s.mode_word == MODE_EDIT) entry = 2;
}

void leave_standalone() {
    remove_break_traps();
    return_to_main_menu(0);
}
