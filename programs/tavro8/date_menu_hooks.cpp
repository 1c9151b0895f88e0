// The expense manager (TAVRO8): its fillers of the date-selection menu's
// hook slots. The days of the shown month that hold a stored expense
// report are marked; the printout's range is chosen in two passes of the
// menu (start, then end) with its caption and the switch icons' balloons.
#include "date_menu.h"
#include "expense_range.h"
#include "expense_storage.h"

int date_range_step_hook() { return expense_range_step(); }

void mark_record_days_hook() { mark_expense_report_days(); }

int date_icon_hover_hook(int x, int y, int open_balloon) { return expense_range_hover(x, y, open_balloon); }

void range_caption_hook() { draw_range_caption(); }
