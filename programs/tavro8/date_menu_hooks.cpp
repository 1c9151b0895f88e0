// The expense manager (TAVRO8): its fillers of the date-selection menu's hook slots.
// The days of the shown month that hold a stored expense report are
// marked. Its range steps, range caption and switch hover come with the
// expense date range; until then a range finishes at the first day picked
// and the standard hover is used.
#include "date_menu.h"
#include "expense_storage.h"
#include "utility_state.h"
#include "icon_row.h"

int date_range_step_hook() { return 0; }

void mark_record_days_hook() { mark_expense_report_days(); }

int date_icon_hover_hook(int x, int y, int open_balloon) {
    int balloon = 0;
    return track_switch_icon_hover(x, y, open_balloon, &balloon);
}

void range_caption_hook() {}
