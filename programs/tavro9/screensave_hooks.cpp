// The icon utilities of the stand-alone calendar: the activity tickler and
// the phone dialer; the calendar is the program itself and never opens as
// a utility.
#include "phone_dialer.h"
#include "screensave.h"
#include "utility_popups.h"

void tickler_popup_hook() { run_tickler_popup(); }
void calendar_popup_hook() {}
void dialer_popup_hook() { run_dialer_popup(); }
void icon_row_captions_hook() {}
