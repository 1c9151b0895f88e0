// The editing context an overlay (a box, a question, a balloon, a prompt,
// a pop-up, the help viewer) keeps for the screen it covers: what the
// interrupted field and screen read and the overlay may change while it
// runs. overlay_begin takes it; overlay_end puts it back, so the field
// under the overlay goes on as it stood, whatever the overlay drew or
// typed.
//
// Kept: the drawing settings (page, line style, fill, text font, face,
// spacing, alignment and colours), the pointer's range, and the field
// editor's words: the edit buffer, the field code, the exit status, the
// entry mode, the box words (small box, box mode), the previous-field
// flag, the picked row, the Tapbox layout and the help screen number.
// The words an overlay answers with (mode_word, answer_word, last_key)
// and the settings a user changes in it (the Tapbox switch, mouse help,
// the printer flag, the key caps) are not put back; overlay_end_all puts
// back mode_word and last_key as well, for overlays that answer nothing
// through them (the help viewer, the pop-ups opened from a field).
#pragma once

#include "graphics.h"
#include "module_state.h"

struct Overlay {
    GfxState drawing;
    int range_min_x, range_max_x, range_min_y, range_max_y;
    FieldWords field;  // the field editor's words, whole
    int mode_word;
    int last_key;
};

// Takes the context as it stands.
void overlay_begin(Overlay& o);
// Puts it back (all but mode_word and last_key).
void overlay_end(const Overlay& o);
// Puts it back with mode_word and last_key.
void overlay_end_all(const Overlay& o);
