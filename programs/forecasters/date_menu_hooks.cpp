// The forecaster programs (TAVRO5 and TAVRO6): their fillers of the date-selection menu's hook slots.
// They have nothing to add: the slots do nothing, and the two that answer
// answer -1 (no further range step, no balloon of its own).
#include "date_menu.h"

int date_range_step_hook() { return -1; }

void mark_record_days_hook() {}

int date_icon_hover_hook(int, int, int) { return -1; }

void range_caption_hook() {}
