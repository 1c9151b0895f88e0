// Small drawing helpers shared by the icon, key-cap and Tapbox units: the
// drawing settings of the caller are kept around every picture, so a field
// that is being edited goes on with its own font, colours and line style.
#pragma once

#include "graphics.h"
#include "module_state.h"
#include "text.h"

// The caller's drawing settings, taken at the start of a picture and put
// back at its end.
struct SavedDrawing {
    GfxState state;
};

inline SavedDrawing begin_drawing() {
    SavedDrawing saved{gfx_state()};
    gfx_set_page(0);
    gfx_set_line_style(GFX_LINE_SOLID);
    gfx_set_fill_solid();
    return saved;
}

inline void end_drawing(const SavedDrawing& saved) {
    gfx_state_edit() = saved.state;
}

// Selects one of the module's fonts for the pieces of a picture.
inline void use_icon_font(int font, int face, int spacing, int colour, int background) {
    text_set_font(&module_state.fonts[font]);
    text_set_face(face);
    text_set_spacing(spacing);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, background);
}

// A filled rectangle with an outline in another colour.
inline void framed_box(int x0, int y0, int x1, int y1, int fill, int line) {
    gfx_fill_rect(x0, y0, x1, y1, fill);
    gfx_rect(x0, y0, x1, y1, line);
}
