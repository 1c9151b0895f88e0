// Empty fillers of the icon utilities' hooks: no utility opens.
#include "screensave.h"

void tickler_popup_hook() {}
void calendar_popup_hook() {}
void dialer_popup_hook() {}
void icon_row_captions_hook() {}
