// The width of the date title the field editor's mouse half hit-tests: the
// calendar day's title (the calendar runs as a pop-up or as the program).
#include "calendar_day.h"
#include "field_mouse.h"
#include "module_state.h"

int date_title_width_hook() {
    return module_state.module_id == MODULE_CALENDAR ? calendar_day_state.date_title_width : 0;
}
