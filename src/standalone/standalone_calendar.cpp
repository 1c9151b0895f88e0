// The calendar build of the stand-alone program (TAVRO9) after its start:
// the event import, the list of stored dates, the date-selection menu and
// the day loop, until the hand-back.
#include "standalone.h"

#include "calendar_day.h"
#include "event_import.h"
#include "command_line.h"
#include "date_menu.h"
#include "dates_list.h"
#include "day_records.h"
#include "files.h"
#include "message_boxes.h"
#include "module_state.h"
#include "system_date.h"

namespace {


}  // namespace

// Each path through the run ends in leave_standalone, which does not return, so no branch needs a
// return of its own. MODE_EDIT keeps the date as it stands, while the other modes begin on today.
void run_calendar_build(int argc, const char* const* argv) {
    ModuleState& s = module_state;
    if (s.mode_word != MODE_EDIT) set_date_to_today();

    if (command_line_equals(argc, argv, 2, LAUNCH_IMPORT)) {
        run_import_utility(MODULE_CALENDAR);
        s.mode_word = MODE_IMPORT_DONE + command_line_number(argc, argv, 7);
        leave_standalone();
    }
    if (s.mode_word == MODE_EDIT || s.mode_word == MODE_PRINT) {
        if (file_exists(CALENDAR_FILE)) show_message(MSG_LOADING_CALENDAR);
        dates_list_screen(DATES_LIST_CALENDAR);
    }
    if (s.mode_word == MODE_LEAVE) {
        s.mode_word = MODE_NO_PARAMETERS;
        leave_standalone();
    }

    bool choose_date = true;
    for (;;) {
        // MODE_NEW with sub_mode 1 goes straight to the day, with no menu. After a day step the
        // loop also passes by the menu, since the date is already set, and calendar_day_screen
        // turns the step's mode into MODE_NEW.
        if (choose_date && (s.mode_word == MODE_TRANSFER || (s.mode_word == MODE_NEW && s.sub_mode != 1))) {
            show_message(MSG_LOADING_SELECT_DATE);
            select_date_menu();
            if (s.back_out_flag == BACK_OUT) leave_standalone();
        }
        calendar_day_screen();
        if (s.mode_word == MODE_LEAVE) leave_standalone();
        calendar_day_editor();
        // The screen turns MODE_TRANSFER into MODE_EDIT once the day is drawn, so after a drawn
        // day this mode comes from the editor.
        if (s.mode_word == MODE_TRANSFER) {
            choose_date = true;
        } else if (s.mode_word == MODE_DAY_STEP_FROM_EDIT || s.mode_word == MODE_DAY_STEP_FROM_VIEW) {
            choose_date = false;
        } else {
            leave_standalone();
        }
    }
}
