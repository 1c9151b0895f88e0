// The icon utilities of this program: all three open from its fields.
#include "phone_dialer.h"
#include "screensave.h"
#include "utility_popups.h"

void tickler_popup_hook() { run_tickler_popup(); }
void calendar_popup_hook() { run_calendar_popup(); }
void dialer_popup_hook() { run_dialer_popup(); }
void icon_row_captions_hook() {}
