// Empty fillers of the date pop-up's module slots.
#include "date_popup.h"

void orders_date_pick_hook() {}
void call_report_date_pick_hook() {}
void expense_date_pick_hook(int) {}
void expense_date_caption_hook() {}
int orders_date_title_hook(int, int) { return -1; }
int call_report_date_title_hook(int, int, int) { return -1; }
int expense_date_title_hook(int, int) { return -1; }
