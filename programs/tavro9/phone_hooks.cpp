// The stand-alone calendar program (TAVRO9): its filler of the phone dialer's hook slot. It prints no
// phone list, so no name is ever marked.
#include "phone_dialer.h"

int phone_select_hook(int, int) { return 0; }
