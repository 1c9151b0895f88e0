// The expense manager (TAVRO8): its fillers of the date-selection menu's hook slots.
// Its range steps, range caption, switch hover and day marking by stored
// expense reports come with the expense date range; until then a range
// finishes at the first day picked, the standard hover is used and every
// day is unmarked.
#include "date_menu.h"
#include "utility_state.h"
#include "icon_row.h"

int date_range_step_hook() { return 0; }

void mark_record_days_hook() {
    for (int day = 1; day < DAY_FLAG_COUNT; ++day) utility_state.day_flags[day] = '0';
}

int date_icon_hover_hook(int x, int y, int open_balloon) {
    int balloon = 0;
    return track_switch_icon_hover(x, y, open_balloon, &balloon);
}

void range_caption_hook() {}
