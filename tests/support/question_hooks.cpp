// Empty fillers of the question boxes' hooks.
#include "question_dialogs.h"

void question_tapbox_key_hook() {}

void import_box_text_hook(int, int, int) {}
