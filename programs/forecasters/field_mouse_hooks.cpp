// The forecasters (TAVRO5 and TAVRO6): their fillers of the field editor's
// mouse half. The balloons of the forecast screen's keys and grid cells are
// the forecaster's own; the forecast screen has no date title, no day
// lines, no date pop-up and no transfers. The calendar and tickler days
// opened over it (F11, F12) have their date title.
#include "date_popup.h"
#include "event_transfer.h"
#include "field_mouse.h"
#include "forecast_balloons.h"

void field_balloon_hook(int kind, int code, int x, int y) {
    if (kind == BALLOON_FORECASTER_KEYS) forecaster_mouse_help(code, x, y);
    if (kind == BALLOON_FORECAST_GRID) forecast_grid_mouse_help(code, x, y);
}

int transfer_line_click_hook(int line) { return transfer_line_click(line); }

void title_date_popup_hook() {}

int date_title_width_hook() { return day_date_title_width(); }

int call_contact_transfer_hook() { return 0; }

int call_product_transfer_hook() { return 0; }
