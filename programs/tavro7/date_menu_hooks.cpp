// The sales call report program (TAVRO7): its fillers of the date-selection menu's hook slots.
// Its day marking by stored call reports comes with the report store;
// until then every day is unmarked.
#include "date_menu.h"
#include "utility_state.h"

int date_range_step_hook() { return 0; }

void mark_record_days_hook() {
    for (int day = 1; day < DAY_FLAG_COUNT; ++day) utility_state.day_flags[day] = '0';
}

int date_icon_hover_hook(int, int, int open_balloon) { return open_balloon; }

void range_caption_hook() {}
