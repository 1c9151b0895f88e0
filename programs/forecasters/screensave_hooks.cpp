// The icon utilities of the forecasters: all three open from their
// fields, and the forecast screen draws its own key captions when the icon
// rows come back.
#include "forecast_grid.h"
#include "phone_dialer.h"
#include "screensave.h"
#include "utility_popups.h"

void tickler_popup_hook() { run_tickler_popup(); }
void calendar_popup_hook() { run_calendar_popup(); }
void dialer_popup_hook() { run_dialer_popup(); }
void icon_row_captions_hook() { draw_forecast_key_icon_captions(); }
