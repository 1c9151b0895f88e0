// run_date_popup: the re-dating of a dated screen through its title.
#include "date_popup.h"

#include <cstring>

#include "calendar_day.h"
#include "colours.h"
#include "date_helpers.h"
#include "date_menu.h"
#include "edition.h"
#include "field_mouse.h"
#include "graphics.h"
#include "module_state.h"
#include "mouse.h"
#include "record_dates.h"
#include "screensave.h"
#include "status_boxes.h"
#include "tickler_day.h"
#include "trace.h"

namespace {


// What the pop-up keeps of the screen it covers.
struct DatePopupContext {
    char help[3];
    int calendar_popup_entry;
    int mode_word, field_code, module_id, key_icon_layout;
    CurrentDate date;
    int sub_mode;
    int transfer_state, marked_count;
};

DatePopupContext keep_context() {
    const ModuleState& s = module_state;
    DatePopupContext c{};
    std::memcpy(c.help, s.help_screen_number, 3);
    c.calendar_popup_entry = calendar_day_state.calendar_popup_entry;
    c.mode_word = s.mode_word;
    c.field_code = s.field_code;
    c.module_id = s.module_id;
    c.key_icon_layout = s.key_icon_layout;
    c.date = s;
    c.sub_mode = s.sub_mode;
    c.transfer_state = s.transfer_state;
    c.marked_count = s.marked_count;
    return c;
}

void put_back_date(const DatePopupContext& c) { current_date_words() = c.date; }

int expense_title_x() { return get_edition() >= EDITION_PERSONAL ? 25 : 32; }
// The expense title box starts this far right of the title's x.
constexpr int EXPENSE_TITLE_BOX_SHIFT = 140;

}  // namespace

int day_date_title_width() {
    if (module_state.module_id == MODULE_CALENDAR) return calendar_day_state.date_title_width;
    if (module_state.module_id == MODULE_ACTIVITY_TICKLER) return tickler_day_state.date_title_width;
    return 0;
}

void run_date_popup() {
    ModuleState& s = module_state;
    CalendarDayState& c = calendar_day_state;
    hide_pointer();
    if (save_screen_slot(DATE_POPUP_SLOT, SAVE_SCREEN_SAVE) != 0) {
        // Nothing to come back to: the screen stays as it is, undated anew.
        show_db_status(DBSTAT_NO_MEMORY);
        show_pointer();
        return;
    }
    const DatePopupContext kept = keep_context();
    const int module = s.module_id;
    const bool day_module = module == MODULE_CALENDAR || module == MODULE_ACTIVITY_TICKLER;

    if (module == MODULE_ORDERS_QUOTES) orders_date_pick_hook();
    if (module == MODULE_SALES_CALL_REPORT) call_report_date_pick_hook();
    if (module == MODULE_EXPENSE) {
        expense_date_pick_hook(0);
        if (s.back_out_flag != BACK_OUT) expense_date_caption_hook();
    }
    if (day_module) {
        s.sub_mode = 2;
        select_date_menu();
    }
    const bool backed_out = s.back_out_flag == BACK_OUT;
    if (backed_out) {
        put_back_date(kept);
        if (day_module) s.sub_mode = kept.sub_mode;
        // The date menu's back-out also ends a transfer; the screen's
        // transfer goes on.
        s.transfer_state = kept.transfer_state;
        s.marked_count = kept.marked_count;
    }

    s.module_id = kept.module_id;
    s.key_icon_layout = kept.key_icon_layout;
    s.field_code = kept.field_code;
    s.mode_word = kept.mode_word;
    c.calendar_popup_entry = kept.calendar_popup_entry;

    if (day_module && backed_out) {
        s.back_out_flag = 0;
        compute_day_of_year();
    } else if (module == MODULE_CALENDAR) {
        s.popup_date_changed[CALENDAR_WORD] = 1;
        set_calendar_record_date();
    } else if (module == MODULE_ACTIVITY_TICKLER) {
        // The tickler's title is drawn again by its editor, which does not
        // key the record: the key follows the new date here, so that the
        // day is stored under its own day number.
        set_tickler_record_date();
        tickler_date_title(TITLE_KEY_ONLY);
        s.popup_date_changed[TICKLER_WORD] = 1;
    }

    hide_pointer();
    save_screen_slot(DATE_POPUP_SLOT, SAVE_SCREEN_RESTORE);

    // The old title's width: the day screens keep it here, the other
    // modules' screens through the program's title-width hook.
    const int w = day_module ? day_date_title_width() : date_title_width_hook();
    if (module == MODULE_ORDERS_QUOTES && w > 0) gfx_fill_rect(108, 99, 110 + w, 111, GREY);
    if (module == MODULE_SALES_CALL_REPORT) gfx_fill_rect(171, 105, 374, 117, GREY);
    // The expense title: its whole box and the click's highlight around
    // it (4 pixels wider than the caption's width + 2), frames included,
    // so that no piece of either stays beside a narrower new title.
    if (module == MODULE_EXPENSE && w > 0)
        gfx_fill_rect(expense_title_x() + EXPENSE_TITLE_BOX_SHIFT, 83, expense_title_x() + EXPENSE_TITLE_BOX_SHIFT + 4 + w,
                      97, GREY);
    if (day_module && w > 0) gfx_fill_rect(315 - w / 2, 83, 325 + w / 2, 97, GREY);

    std::memcpy(s.help_screen_number, kept.help, 3);
    s.help_screen_number[3] = '\0';

    // The other modules' title hooks keep the new width themselves.
    if (module == MODULE_ORDERS_QUOTES) orders_date_title_hook(110, 98);
    if (module == MODULE_SALES_CALL_REPORT) call_report_date_title_hook(0, 172, 104);
    if (module == MODULE_EXPENSE) {
        expense_date_title_hook(expense_title_x(), 83);
        s.expense_redated = 1;
    }
    if (module == MODULE_CALENDAR) c.date_title_width = calendar_date_title(TITLE_DRAW);
    trace_event("date popup %s %02d-%02d-%04d", backed_out ? "kept" : "picked", s.current_month, s.current_day,
                FIRST_YEAR + s.year_index - 1);
    show_pointer();
}
