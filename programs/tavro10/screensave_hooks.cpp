// The icon utilities of the stand-alone tickler: the calendar and the
// phone dialer; the tickler is the program itself and never opens as a
// utility.
#include "phone_dialer.h"
#include "screensave.h"
#include "utility_popups.h"

void tickler_popup_hook() {}
void calendar_popup_hook() { run_calendar_popup(); }
void dialer_popup_hook() { run_dialer_popup(); }
void icon_row_captions_hook() {}
