// Stand-ins for the calls of call_report_calls.h whose units are not part
// of this program yet. Each does the least that keeps the flow whole:
//   - the call date is not made the current date;
//   - the contact and product transfers take nothing and draw no icons.
// Each step leaves a trace line ("call report ...").
#include <cstring>

#include "call_report_calls.h"
#include "call_report_record.h"
#include "call_report_state.h"
#include "call_report_storage.h"
#include "dialog_frames.h"
#include "date_texts.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "parameters.h"
#include "progress.h"
#include "status_boxes.h"
#include "system_date.h"
#include "trace.h"

void set_date_from_call_date() {}

void run_call_transfer() {}

void draw_call_transfer_icons() {}
