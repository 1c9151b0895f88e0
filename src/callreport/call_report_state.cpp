// The sales call report program's words.
#include "call_report_state.h"

CallReportState call_report_state{};

void reset_call_report_state() { call_report_state = CallReportState{}; }
