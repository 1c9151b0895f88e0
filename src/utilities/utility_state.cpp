// The one instance of the organizer utilities' state.
#include "utility_state.h"

UtilityState utility_state;

void reset_utility_state() { utility_state = UtilityState{}; }
