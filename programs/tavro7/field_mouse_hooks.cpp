// The sales call report (TAVRO7): its fillers of the field editor's mouse
// half. The form's meeting and summary balloons are the call report's
// own, and so are the clicks on the transfer icons (offered below edition
// 200 only). The title
// width hit-tested is the day's while the calendar or the tickler runs as a
// pop-up.
#include <cstring>

#include "call_report_balloons.h"
#include "call_transfer.h"
#include "date_popup.h"
#include "event_transfer.h"
#include "field_mouse.h"
#include "module_state.h"

void field_balloon_hook(int kind, int code, int x, int y) {
    if (kind == BALLOON_CALL_MEETING) call_meeting_mouse_help(code, x, y);
    if (kind == BALLOON_CALL_SUMMARY) call_summary_mouse_help(code, x, y);
}

int transfer_line_click_hook(int line) { return transfer_line_click(line); }

// A click on the call date re-dates the report through the date pop-up;
// the text of the field being edited stays in edit_buffer.
void title_date_popup_hook() {
    if (module_state.module_id != MODULE_SALES_CALL_REPORT) return;
    char kept[sizeof module_state.edit_buffer];
    std::memcpy(kept, module_state.edit_buffer, sizeof kept);
    run_date_popup();
    std::memcpy(module_state.edit_buffer, kept, sizeof kept);
}

int date_title_width_hook() { return day_date_title_width(); }

int call_contact_transfer_hook() { return click_contact_transfer_icon(); }

int call_product_transfer_hook() { return click_product_transfer_icon(); }
