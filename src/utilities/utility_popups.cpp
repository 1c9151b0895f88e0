// run_tickler_popup and run_calendar_popup: the pop-up menu in a loop and
// what each of its choices runs.
#include "utility_popups.h"

#include "calendar_day.h"
#include "event_import.h"
#include "event_transfer.h"
#include "date_menu.h"
#include "dates_list.h"
#include "message_boxes.h"
#include "module_state.h"
#include "popup_menu.h"
#include "progress.h"
#include "screensave.h"
#include "system_date.h"
#include "tickler_day.h"
#include "utility_state.h"

namespace {

constexpr int MSG_LOADING_TICKLER_DATE_MENU = 404;

// The utilities' words of the screen under the pop-up: its day, the
// marks of a transfer it has begun, the dates list it was picked from.
struct DayWords {
    UtilityState utility;
    CalendarDayState calendar;
    TicklerDayState tickler;
    EventTransferState transfer;
    DatesListState dates_list;
};

// Kept for the screen under the pop-up; the pop-up's own days start with
// no transfer marks, so a transfer begun under it is neither copied nor
// ended inside it.
DayWords keep_day_words() {
    const DayWords kept{utility_state, calendar_day_state, tickler_day_state, event_transfer_state,
                        dates_list_state};
    reset_event_transfer_state();
    return kept;
}

void put_back_day_words(const DayWords& kept) {
    utility_state = kept.utility;
    calendar_day_state = kept.calendar;
    tickler_day_state = kept.tickler;
    event_transfer_state = kept.transfer;
    dates_list_state = kept.dates_list;
}

void returning_notice(int module) { show_message(MSG_RETURNING_BASE + module); }

// A back-out of the date selection: the notice after an Esc there
// (answer 11111); true when the pop-up goes back to its menu.
bool date_backed_out(int module) {
    ModuleState& s = module_state;
    bool noticed = false;
    if (s.answer_word == DATE_MENU_BACK_OUT_ANSWER) {
        returning_notice(module);
        s.answer_word = 0;
        noticed = true;
    }
    if (s.back_out_flag != BACK_OUT) return false;
    s.back_out_flag = 0;
    if (!noticed) returning_notice(module);
    return true;
}

// The tickler day and what its end means: true when the pop-up goes back
// to its menu.
bool tickler_day_then_menu() {
    tickler_day_editor();
    if (module_state.mode_word != MODE_LEAVE) return false;
    returning_notice(MODULE_ACTIVITY_TICKLER);
    return true;
}

// One choice of the tickler menu: true when the menu comes again.
bool run_tickler_choice() {
    ModuleState& s = module_state;
    if (s.mode_word == MODE_NEW) {
        if (s.sub_mode == TICKLER_SUB_SET_DATE) {
            show_message(MSG_LOADING_TICKLER_DATE_MENU);
            select_date_menu();
        } else {
            set_date_to_today();
        }
        if (date_backed_out(MODULE_ACTIVITY_TICKLER)) return true;
        if (tickler_day_then_menu()) return true;
    } else if (s.mode_word != MODE_TRANSFER) {
        dates_list_screen(DATES_LIST_TICKLER);
        if (s.mode_word == MODE_LEAVE) return true;
        tickler_day_editor();
        if (s.mode_word == MODE_LEAVE) return true;
    }
    // A day that copied its marked events for a transfer (mode 25): the
    // target date, then the target day, where the events are placed; the
    // pop-up stays open for them as the calendar's does.
    while (s.mode_word == MODE_TRANSFER) {
        select_date_menu();
        if (date_backed_out(MODULE_ACTIVITY_TICKLER)) return true;
        tickler_day_editor();
        if (s.mode_word == MODE_LEAVE) return true;
    }
    if (s.back_out_flag == BACK_OUT) {
        s.back_out_flag = 0;
        return true;
    }
    return false;
}

// The date step of the calendar: false when the pop-up goes back to its
// menu.
bool calendar_date_step() {
    ModuleState& s = module_state;
    if (s.mode_word == MODE_NEW && s.sub_mode != SUB_MODE_TODAY) {
        show_message(MSG_LOADING_SELECT_DATE);
        if (s.sub_mode == SUB_MODE_SET_DATE || s.sub_mode == SUB_MODE_EDIT) select_date_menu();
    } else if (s.mode_word == MODE_TRANSFER) {
        show_message(MSG_LOADING_SELECT_DATE);
        select_date_menu();
    } else if (s.mode_word == MODE_NEW) {
        set_date_to_today();
    }
    return !date_backed_out(MODULE_CALENDAR);
}

// One choice of the calendar menu: true when the menu comes again.
bool run_calendar_choice() {
    ModuleState& s = module_state;
    if (s.mode_word == MODE_EDIT || s.mode_word == MODE_PRINT) {
        dates_list_screen(DATES_LIST_CALENDAR);
        if (s.mode_word == MODE_LEAVE) return true;
    }
    bool date_step = s.mode_word == MODE_NEW || s.mode_word == MODE_TRANSFER;
    for (;;) {
        if (date_step && !calendar_date_step()) return true;
        calendar_day_screen();
        if (s.mode_word == MODE_LEAVE) {
            returning_notice(MODULE_CALENDAR);
            return true;
        }
        calendar_day_editor();
        if (s.mode_word == MODE_TRANSFER) {
            date_step = true;
            continue;
        }
        if (s.mode_word == MODE_DAY_STEP_FROM_EDIT || s.mode_word == MODE_DAY_STEP_FROM_VIEW) {
            date_step = false;
            continue;
        }
        if (s.mode_word == MODE_LEAVE) {
            returning_notice(MODULE_CALENDAR);
            return true;
        }
        return false;
    }
}

}  // namespace

void run_tickler_popup() {
    ModuleState& s = module_state;
    if (!utility_popup_begin(UTILITY_TICKLER, MODULE_ACTIVITY_TICKLER)) return;
    const DayWords kept = keep_day_words();
    fill_work_area(15, 1);
    for (;;) {
        calendar_tickler_menu();
        if (s.mode_word == MODE_LEAVE) break;
        if (s.mode_word == MODE_NEW) tickler_day_state.tickler_popup_entry = 1;
        if (s.mode_word == MODE_EDIT) tickler_day_state.tickler_popup_entry = 2;
        if (!run_tickler_choice()) break;
    }
    close_progress_notice();
    put_back_day_words(kept);
    utility_popup_end(UTILITY_TICKLER);
}

void run_calendar_popup() {
    ModuleState& s = module_state;
    if (!utility_popup_begin(UTILITY_CALENDAR, MODULE_CALENDAR)) return;
    const DayWords kept = keep_day_words();
    set_date_to_today();
    fill_work_area(15, 1);
    for (;;) {
        calendar_tickler_menu();
        if (s.mode_word == MODE_LEAVE) break;
        if (s.mode_word == MODE_NEW) calendar_day_state.calendar_popup_entry = 1;
        if (s.mode_word == MODE_EDIT) calendar_day_state.calendar_popup_entry = 2;
        if (!run_calendar_choice()) break;
    }
    close_progress_notice();
    put_back_day_words(kept);
    utility_popup_end(UTILITY_CALENDAR);
}
