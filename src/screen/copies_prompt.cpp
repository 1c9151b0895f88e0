// The copies prompt of multi-copy printing: a small box over the screen
// with one field for the number of copies, typed through the field editor.
#include "copies_prompt.h"

#include <cstdio>

#include "dialog_frames.h"
#include "field_editor.h"
#include "graphics.h"
#include "module_state.h"
#include "mouse_driver.h"
#include "overlay.h"

int ask_copies() {
    constexpr int X0 = 220, Y0 = 135, X1 = 420, Y1 = 215;
    constexpr int STORE_X = 400, STORE_Y = 0;
    // The screen's field words (field code, buffer, entry mode, status) and
    // drawing settings are put back when the prompt closes.
    Overlay kept;
    overlay_begin(kept);
    module_state.field_code = 2222;
    mouse_hide();
    gfx_clear_page(1, 0);
    gfx_copy_rect(0, X0, Y0, X1, Y1, 1, STORE_X, STORE_Y);
    draw_box_frame(X0, Y0, 0, 0, BOX_BODY_GREY);
    draw_box_title("Action Window", Y0 + 3);
    use_prompt_font();
    draw_text_centred(320, 154, "Number of Copies to Print", BOX_LINE_COLOUR);
    use_title_font();
    const TextPiece pieces[] = {
        {"Enter (", BOX_LINE_COLOUR},
        {"O-99999", BOX_HIGHLIGHT_COLOUR},
        {") Copies", BOX_LINE_COLOUR},
    };
    draw_pieces_centred(320, 201, pieces, 3);
    gfx_fill_rect(287, 174, 353, 194, BOX_WHITE);
    gfx_rect(287, 174, 353, 194, BOX_LINE_COLOUR);
    mouse_show();

    std::snprintf(module_state.edit_buffer, sizeof module_state.edit_buffer, "1");
    module_state.entry_mode = 1;
    module_state.mode_word = MODE_EDIT;
    edit_field(5, 296, 178, 350);

    mouse_hide();
    gfx_copy_rect(1, STORE_X, STORE_Y, STORE_X + (X1 - X0), STORE_Y + (Y1 - Y0), 0, X0, Y0);
    mouse_show();
    module_state.mode_word = MODE_PRINT;
    char* buffer = module_state.edit_buffer;
    buffer[EDIT_BUFFER_SIZE - 1] = '\0';
    if (buffer[0] < 0x21 || buffer[0] > 0x7E) std::snprintf(buffer, EDIT_BUFFER_SIZE, "0");
    // The decimal value of the leading digits (at most five are typed).
    int copies = 0;
    for (int i = 0; i < 5 && buffer[i] >= '0' && buffer[i] <= '9'; ++i) copies = copies * 10 + (buffer[i] - '0');
    overlay_end(kept);
    module_state.mode_word = MODE_PRINT;
    return copies;
}
