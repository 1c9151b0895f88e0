// Empty fillers of the field editor's mouse half's hooks.
#include "field_mouse.h"

void field_balloon_hook(int, int, int, int) {}

int transfer_line_click_hook(int) { return 0; }

void title_date_popup_hook() {}

int date_title_width_hook() { return 0; }

int call_contact_transfer_hook() { return 0; }

int call_product_transfer_hook() { return 0; }
