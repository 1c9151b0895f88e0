// The numbered message boxes' hooks: none of this program's boxes has lines
// of its own yet, so each shows its frame and heading.
#include "message_boxes.h"

void message_text_hook(int, int, int) {}

void error_314_text_hook(int, int) {}

void error_315_text_hook(int, int) {}

void not_participant_text_hook(int, int) {}
