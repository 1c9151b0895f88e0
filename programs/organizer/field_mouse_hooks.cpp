// The calendar and the tickler programs (TAVRO9 and TAVRO10): their fillers
// of the field editor's mouse half. The day lines' balloons show the
// hour or activity line under the pointer; a click on a day line while events are transferred goes to the
// event transfer; the day screens hand a title click back to
// the day, so no date pop-up is opened from here. The title width
// hit-tested is that of the day on screen (calendar or tickler).
#include "calendar_day.h"
#include "event_transfer.h"
#include "field_mouse.h"
#include "module_state.h"
#include "mouse_help.h"
#include "tickler_day.h"

void field_balloon_hook(int kind, int code, int x, int y) {
    if (kind == BALLOON_CALENDAR_LINE) draw_calendar_line_balloon(code, x, y);
    if (kind == BALLOON_TICKLER_LINE) draw_tickler_line_balloon(code, x, y);
}

int transfer_line_click_hook(int line) { return transfer_line_click(line); }

void title_date_popup_hook() {}

int date_title_width_hook() {
    if (module_state.module_id == MODULE_CALENDAR) return calendar_day_state.date_title_width;
    if (module_state.module_id == MODULE_ACTIVITY_TICKLER) return tickler_day_state.date_title_width;
    return 0;
}

int call_contact_transfer_hook() { return 0; }

int call_product_transfer_hook() { return 0; }
