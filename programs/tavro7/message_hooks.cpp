// The numbered message boxes' hooks: message 315 has the call report's
// own lines; the other boxes show their frame and heading.
#include "call_report_balloons.h"
#include "message_boxes.h"

void message_text_hook(int, int, int) {}

void error_314_text_hook(int, int) {}

void error_315_text_hook(int, int) {}

void not_participant_text_hook(int x, int y) { not_participant_text(x, y); }
