// The date pop-up's module slots: the call report picks its report's new
// call date and draws its caption; the other modules' slots stay empty.
#include "call_date.h"
#include "date_popup.h"

void orders_date_pick_hook() {}
void call_report_date_pick_hook() { pick_call_date(); }
void expense_date_pick_hook(int) {}
void expense_date_caption_hook() {}
int orders_date_title_hook(int, int) { return -1; }
int call_report_date_title_hook(int kind, int x, int y) { return call_date_title(kind, x, y); }
int expense_date_title_hook(int, int) { return -1; }
