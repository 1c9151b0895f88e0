// Minimal forms of the numbered boxes: each records its number in the trace
// ("message N", "db status N", "start error N"); the start-error box also
// draws its lines in a framed box and waits for a key, so that the failure
// exit can be seen and passed by a key.
#include "messages.h"

#include "graphics.h"
#include "keyboard.h"
#include "module_state.h"
#include "mouse_driver.h"
#include "sound.h"
#include "text.h"
#include "trace.h"

void show_message(int number) { trace_event("message %d", number); }

void show_db_status(int code) { trace_event("db status %d", code); }

namespace {

void centred_line(int y, const char* text, int colour) {
    text_set_align(TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
    text_draw(320, y, text);
}

}  // namespace

void show_start_error(int code) {
    trace_event("start error %d", code);
    mouse_hide();
    gfx_copy_rect(0, 200, 115, 440, 225, 1, 200, 115);
    gfx_fill_rect(200, 115, 440, 225, 15);
    gfx_rect(200, 115, 440, 225, 5);
    gfx_fill_rect(201, 116, 439, 127, 1);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(1);
    text_set_font(&module_state.fonts[FONT_BIT5X8]);
    centred_line(118, "Status Window", 15);
    text_set_font(&module_state.fonts[FONT_HLV16]);
    centred_line(131, "Error Starting the", 4);
    centred_line(148, "Sales TAVRO Organizer", 4);
    centred_line(165, "Main Menu", 5);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    sound_beep();
    sound_beep();
    int key = read_key();
    if (key == 0) read_key();
    gfx_copy_rect(1, 200, 115, 440, 225, 0, 200, 115);
    mouse_show();
}
