// The sales call report program (TAVRO7): its fillers of the date-selection menu's hook slots.
// The days of the shown month are marked by the stored call reports.
#include "call_date.h"
#include "date_menu.h"

int date_range_step_hook() { return 0; }

void mark_record_days_hook() { mark_call_report_days(); }

int date_icon_hover_hook(int, int, int open_balloon) { return open_balloon; }

void range_caption_hook() {}
