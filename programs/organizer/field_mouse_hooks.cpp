// The calendar and the tickler programs (TAVRO9 and TAVRO10): their fillers
// of the field editor's mouse half. The programs have no balloons of their
// own there (the day lines' are the toolkit's); a click on a day line while
// events are transferred goes to the event transfer; the day screens hand a
// title click back to the day, so no date pop-up is opened from here. The
// title width hit-tested is that of the day on screen (calendar or tickler).
#include "date_popup.h"
#include "event_transfer.h"
#include "field_mouse.h"

void field_balloon_hook(int, int, int, int) {}

int transfer_line_click_hook(int line) { return transfer_line_click(line); }

void title_date_popup_hook() {}

int date_title_width_hook() { return day_date_title_width(); }

int call_contact_transfer_hook() { return 0; }

int call_product_transfer_hook() { return 0; }
