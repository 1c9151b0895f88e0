// The stand-alone calendar and tickler programs (TAVRO9, TAVRO10): their filler of the phone
// dialer's hook slot. They print no phone list, so no name is ever marked.
#include "phone_dialer.h"

int phone_select_hook(int, int) { return 0; }
