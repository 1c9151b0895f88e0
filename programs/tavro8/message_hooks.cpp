// The numbered message boxes' hooks: the refused printout ranges (420..424)
// have lines of this program's own; the other hooked boxes show their
// frame and heading.
#include "expense_range.h"
#include "message_boxes.h"

void message_text_hook(int x, int y, int number) { range_message_text(x, y, number); }

void error_314_text_hook(int, int) {}

void error_315_text_hook(int, int) {}

void not_participant_text_hook(int, int) {}
