// The pictures of the top icon row.
#include "icons.h"

#include "icons_drawing.h"
#include "key_caps.h"

namespace {

// The double outline of a picture: colour 5, red when pressed.
void picture_frame(int x, int y, int width, int background, bool pressed) {
    int x1 = x + width - 1, y1 = y + ICON_HEIGHT - 1;
    int line = pressed ? 4 : 5;
    framed_box(x, y, x1, y1, background, line);
    gfx_rect(x + 1, y + 1, x1 - 1, y1 - 1, line);
}

// Tiny stroke letters, 3 pixels wide and 5 high: each a list of strokes
// (x0, y0, x1, y1) inside the letter's cell, ended by a stroke of -1.
struct Stroke {
    int x0, y0, x1, y1;
};
const Stroke LETTER_C[] = {{0, 0, 2, 0}, {0, 0, 0, 4}, {0, 4, 2, 4}, {-1, 0, 0, 0}};
const Stroke LETTER_A[] = {{0, 1, 0, 4}, {2, 1, 2, 4}, {1, 0, 1, 0}, {0, 2, 2, 2}, {-1, 0, 0, 0}};
const Stroke LETTER_L[] = {{0, 0, 0, 4}, {0, 4, 2, 4}, {-1, 0, 0, 0}};
const Stroke LETTER_E[] = {{0, 0, 0, 4}, {0, 0, 2, 0}, {0, 2, 1, 2}, {0, 4, 2, 4}, {-1, 0, 0, 0}};
const Stroke LETTER_N[] = {{0, 0, 0, 4}, {2, 0, 2, 4}, {1, 1, 1, 2}, {-1, 0, 0, 0}};
const Stroke LETTER_D[] = {{0, 0, 0, 4}, {0, 0, 1, 0}, {0, 4, 1, 4}, {2, 1, 2, 3}, {-1, 0, 0, 0}};
const Stroke LETTER_R[] = {{0, 0, 0, 4}, {0, 0, 2, 0}, {2, 0, 2, 2}, {0, 2, 2, 2}, {2, 3, 2, 4}, {-1, 0, 0, 0}};

void draw_strokes(const Stroke* strokes, int x, int y, int colour) {
    for (const Stroke* s = strokes; s->x0 >= 0; ++s) gfx_line(x + s->x0, y + s->y0, x + s->x1, y + s->y1, colour);
}

}  // namespace

void draw_tickler_icon(int style, int x, int y) {
    bool pressed = style == ICON_PRESSED;
    int background = pressed ? 6 : 3;
    int figure = pressed ? 5 : 6;
    int light = pressed ? 13 : 14;
    SavedDrawing saved = begin_drawing();
    picture_frame(x, y, ICON_WIDTH, background, pressed);
    // A small figure ticking off a list: a note pad with its lines, a head
    // and a body beside it.
    framed_box(x + 5, y + 5, x + 19, y + 22, light, figure);
    for (int line = 0; line < 4; ++line) {
        gfx_line(x + 8, y + 9 + 4 * line, x + 16, y + 9 + 4 * line, figure);
        gfx_line(x + 6, y + 8 + 4 * line, x + 7, y + 9 + 4 * line, figure);
    }
    gfx_fill_ellipse(x + 25, y + 4, x + 31, y + 10, light);
    gfx_ellipse(x + 25, y + 4, x + 31, y + 10, figure);
    const GfxPoint body[] = {{x + 23, y + 23}, {x + 25, y + 12}, {x + 31, y + 12}, {x + 34, y + 23}};
    gfx_fill_polygon(body, 4, figure);
    gfx_line(x + 25, y + 14, x + 19, y + 17, figure);  // the arm that ticks the pad
    end_drawing(saved);
}

void draw_calendar_icon(int style, int x, int y) {
    bool pressed = style == ICON_PRESSED;
    SavedDrawing saved = begin_drawing();
    picture_frame(x, y, CALENDAR_ICON_WIDTH, pressed ? 12 : 3, pressed);
    int page = pressed ? 7 : 15;
    // The page: its heading strip with CALENDAR across, and a 6 x 4 grid.
    int px0 = x + 4, py0 = y + 3, px1 = x + 36, py1 = y + 24;
    framed_box(px0, py0, px1, py1, page, 5);
    const Stroke* letters[] = {LETTER_C, LETTER_A, LETTER_L, LETTER_E, LETTER_N, LETTER_D, LETTER_A, LETTER_R};
    for (int i = 0; i < 8; ++i) draw_strokes(letters[i], px0 + 1 + 4 * i, py0 + 1, 5);
    int grid_top = py0 + 7;
    gfx_line(px0, grid_top, px1, grid_top, 5);
    for (int row = 1; row < 4; ++row) {
        int gy = grid_top + row * 4;
        gfx_line(px0, gy, px1, gy, 5);
    }
    for (int column = 1; column < 6; ++column) {
        int gx = px0 + column * 32 / 6;
        gfx_line(gx, grid_top, gx, py1, 5);
    }
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column)
            gfx_pixel(px0 + column * 32 / 6 + 3, grid_top + row * 4 + 2, 4);
    end_drawing(saved);
}

void draw_dialer_icon(int style, int x, int y) {
    bool pressed = style == ICON_PRESSED;
    int phone = pressed ? 4 : 7;
    int keys = pressed ? 11 : 15;
    SavedDrawing saved = begin_drawing();
    picture_frame(x, y, ICON_WIDTH, pressed ? 1 : 13, pressed);
    // The handset across the top and the body with its 3 x 3 keys.
    gfx_fill_rect(x + 7, y + 4, x + 32, y + 7, phone);
    gfx_fill_rect(x + 5, y + 5, x + 9, y + 10, phone);
    gfx_fill_rect(x + 30, y + 5, x + 34, y + 10, phone);
    const GfxPoint body[] = {{x + 8, y + 24}, {x + 11, y + 11}, {x + 28, y + 11}, {x + 31, y + 24}};
    gfx_fill_polygon(body, 4, phone);
    gfx_polygon(body, 4, 5);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            int kx = x + 14 + 5 * column, ky = y + 13 + 3 * row + row;
            gfx_fill_rect(kx, ky, kx + 2, ky + 1, keys);
        }
    end_drawing(saved);
}

namespace {

// The top icon row's mouse-help switch, as last drawn.
struct IconsState {
    int mouse_help_x = 585;
};
IconsState icons_state;

}  // namespace

int mouse_help_icon_x() { return icons_state.mouse_help_x; }

void draw_mouse_help_icon(int style, int x, int y) {
    if (y == 45) icons_state.mouse_help_x = x;
    bool on = style == ICON_ON;
    SavedDrawing saved = begin_drawing();
    int background = on ? 5 : 15;
    int line = on ? 15 : 5;
    framed_box(x, y, x + ICON_WIDTH - 1, y + ICON_HEIGHT - 1, background, 5);
    gfx_rect(x + 1, y + 1, x + ICON_WIDTH - 2, y + ICON_HEIGHT - 2, on ? 13 : 5);
    // The mouse: its body an ellipse with the cord rising from it.
    gfx_ellipse(x + 4, y + 8, x + 14, y + 24, line);
    gfx_line(x + 5, y + 14, x + 13, y + 14, line);
    gfx_line(x + 9, y + 8, x + 9, y + 14, line);
    gfx_line(x + 9, y + 8, x + 9, y + 3, line);
    use_icon_font(FONT_BIT5X7, TEXT_FACE_PLAIN, 0, on ? 15 : 4, TEXT_NO_BACKGROUND);
    text_draw(x + 18, y + 4, "M");
    text_draw(x + 27, y + 4, "H");
    text_set_colour(on ? 15 : 5, TEXT_NO_BACKGROUND);
    text_draw(on ? x + 20 : x + 18, y + 15, on ? "ON" : "OFF");
    end_drawing(saved);
}

void draw_help_icon(int style, int x, int y) {
    bool pressed = style == ICON_PRESSED;
    SavedDrawing saved = begin_drawing();
    framed_box(x, y, x + ICON_WIDTH - 1, y + ICON_HEIGHT - 1, pressed ? 9 : 3, 5);
    gfx_rect(x + 1, y + 1, x + ICON_WIDTH - 2, y + ICON_HEIGHT - 2, 5);
    // A small key cap with a question mark.
    int cx = x + 9, cy = y + 4;
    framed_box(cx, cy + 7, cx + 22, cy + 21, 8, 5);
    framed_box(cx + 3, cy, cx + 19, cy + 17, 15, 5);
    use_icon_font(FONT_BIT5X7, TEXT_FACE_PLAIN, 0, pressed ? 11 : 4, TEXT_NO_BACKGROUND);
    text_set_align(TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
    text_draw(cx + 11, cy + 5, "?");
    end_drawing(saved);
}
