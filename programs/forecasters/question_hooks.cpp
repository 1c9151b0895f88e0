// The question boxes' hooks: the Tapbox row's Esc key pressed then raised;
// the event import's box contents drawn by the import.
#include "module_state.h"
#include "event_import.h"
#include "question_dialogs.h"
#include "tapbox_row.h"

void question_tapbox_key_hook() { animate_key_press(module_state.last_key); }

void import_box_text_hook(int part, int x, int y) { import_box_text(part, x, y); }
