// Empty fillers of the numbered message boxes' hooks.
#include "message_boxes.h"

void message_text_hook(int, int, int) {}

void error_314_text_hook(int, int) {}

void error_315_text_hook(int, int) {}

void not_participant_text_hook(int, int) {}
