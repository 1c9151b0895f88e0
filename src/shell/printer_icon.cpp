// The printer icon of the top icon row and of the printer boxes.
#include "printer_icon.h"

#include "icons_drawing.h"

void draw_printer_icon(int style, int x, int y) {
    int body = 15, shade = 7, line = 5;
    if (style == 3) body = 9, shade = 3;
    if (style == PRINTER_ICON_PRESSED) body = 5, shade = 5, line = 4;
    SavedDrawing saved = begin_drawing();
    // The paper rises above the printer; the feed tray sticks out below.
    framed_box(x + 10, y - PRINTER_PAPER_RISE, x + 29, y + 2, 15, line);
    for (int row = 0; row < 3; ++row) gfx_line(x + 13, y - 10 + 4 * row, x + 26, y - 10 + 4 * row, shade);
    framed_box(x, y + 1, x + 39, y + 12, shade, line);
    // The body filled through the pick lists' fill pattern.
    bool pattern_set = false;
    for (uint8_t row : module_state.fill_pattern) pattern_set = pattern_set || row != 0;
    if (pattern_set) gfx_set_fill_mask(module_state.fill_pattern);
    gfx_fill_rect(x + 1, y + 2, x + 38, y + 11, body);
    gfx_set_fill_solid();
    gfx_line(x + 8, y + 5, x + 31, y + 5, line);  // the paper slot
    framed_box(x + 4, y + 12, x + 35, y + 14, shade, line);  // the tray
    end_drawing(saved);
}
