// The stand-alone calendar and tickler programs (TAVRO9, TAVRO10): their fillers of the
// date-selection menu's hook slots. They have nothing to add: every slot is empty.
#include "date_menu.h"

int date_range_step_hook() { return 0; }

void mark_record_days_hook() {}

int date_icon_hover_hook(int, int, int open_balloon) { return open_balloon; }

void range_caption_hook() {}
