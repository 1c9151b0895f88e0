// The tickler build of the stand-alone program (TAVRO10) after its start:
// straight to a day (action "1"), the event import (action "49"), or the
// list of stored dates first, then the day with its transfers until the
// hand-back.
#include "standalone.h"

#include "event_import.h"
#include "command_line.h"
#include "date_menu.h"
#include "dates_list.h"
#include "day_records.h"
#include "files.h"
#include "message_boxes.h"
#include "module_state.h"
#include "system_date.h"
#include "tickler_day.h"

namespace {

constexpr int MSG_LOADING_TICKLER_DATE = 404;

// The day, and after each transfer copy the target date and its day.
void run_days(bool choose_first) {
    ModuleState& s = module_state;
    bool choose = choose_first;
    do {
        if (s.mode_word == MODE_TRANSFER) {
            show_message(MSG_LOADING_TICKLER_DATE);
            s.sub_mode = TICKLER_SUB_SET_DATE;
            choose = true;
        }
        if (choose) {
            select_date_menu();
            if (s.back_out_flag == BACK_OUT) {
                s.marked_count = 0;
                s.transfer_state = 0;
                leave_standalone();
            }
        }
        tickler_day_editor();
        choose = false;
    } while (s.mode_word == MODE_TRANSFER);
}

}  // namespace

void run_tickler_build(int argc, const char* const* argv) {
    ModuleState& s = module_state;
    if (command_line_equals(argc, argv, 2, LAUNCH_TICKLER_DAY)) {
        if (s.sub_mode != TICKLER_SUB_SET_DATE) set_date_to_today();
        run_days(s.sub_mode == TICKLER_SUB_SET_DATE);
        leave_standalone();
    }
    if (command_line_equals(argc, argv, 2, LAUNCH_IMPORT)) {
        run_import_utility(MODULE_ACTIVITY_TICKLER);
        s.mode_word = MODE_IMPORT_DONE + command_line_number(argc, argv, 7);
        leave_standalone();
    }
    if (file_exists(TICKLER_FILE)) show_message(MSG_LOADING_TICKLER);
    dates_list_screen(DATES_LIST_TICKLER);
    if (s.mode_word == MODE_LEAVE) {
        s.mode_word = MODE_NO_PARAMETERS;
        leave_standalone();
    }
    run_days(false);
    leave_standalone();
}
