// The expense manager (TAVRO8): its fillers of the field editor's mouse
// half. The form's balloons are the expense form's own; a click on the
// form's date caption re-dates the report through the date pop-up; the
// width hit-tested is the caption's (the day's while the calendar or the
// tickler runs as a pop-up).
#include "date_popup.h"
#include "expense_form.h"
#include "event_transfer.h"
#include "field_mouse.h"
#include "module_state.h"

void field_balloon_hook(int kind, int code, int x, int y) {
    if (kind == BALLOON_EXPENSE_FORM) expense_form_mouse_help(code, x, y);
}

int transfer_line_click_hook(int line) { return transfer_line_click(line); }

void title_date_popup_hook() {
    if (module_state.module_id == MODULE_EXPENSE) run_date_popup();
}

int date_title_width_hook() {
    if (module_state.module_id == MODULE_EXPENSE) return expense_form_state.date_title_width;
    return day_date_title_width();
}

int call_contact_transfer_hook() { return 0; }

int call_product_transfer_hook() { return 0; }
