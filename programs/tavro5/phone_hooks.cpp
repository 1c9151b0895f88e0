// The forecasters (TAVRO5 and TAVRO6): their filler of the phone dialer's hook slot. It prints no
// phone list, so no name is ever marked.
#include "phone_dialer.h"

int phone_select_hook(int, int) { return 0; }

// The field editor reaches the dialer's pop-up through a weak reference;
// naming the driver here links the dialer into this program, so F5 opens
// it.
[[gnu::used]] static void (*const dialer_popup_linked)() = run_dialer_popup;
