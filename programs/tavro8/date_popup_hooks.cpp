// The date pop-up's module slots: a click on the expense form's date title
// re-dates the report through the form's own date picking, caption and
// title; the other modules' slots are empty here.
#include "date_popup.h"
#include "expense_form.h"

void orders_date_pick_hook() {}
void call_report_date_pick_hook() {}
void expense_date_pick_hook(int from_today) { pick_expense_date(from_today); }
void expense_date_caption_hook() { expense_date_caption(); }
int orders_date_title_hook(int, int) { return -1; }
int call_report_date_title_hook(int, int, int) { return -1; }
int expense_date_title_hook(int x, int y) {
    expense_form_state.date_title_width = draw_expense_date_title(x, y);
    return expense_form_state.date_title_width;
}
