// Stand-in for the call report's contact and product transfers (editions
// below 200), not built yet: they take nothing and draw no icons.
#include "call_report_calls.h"

void run_call_transfer() {}

void draw_call_transfer_icons() {}
