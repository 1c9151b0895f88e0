// platform-demo: a look at the platform layer. Opens the screen, loads the
// six fonts from the current directory and draws each with its name, the
// faces, the sixteen colours, a few figures and pattern fills, then answers
// keys and clicks on its status line: a left click marks the spot, a right
// click rings the bell twice, Esc quits.
//
// Run it where the fonts are (the build makes them in build/fonts):
//   cd build/fonts && ../bin/platform-demo
// Headless, an input script drives it (TAVRO_VIDEO=headless TAVRO_INPUT=...).
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/text_screen.h"
#include "platform/video.h"

#include <cstdio>

namespace {

constexpr int BACKGROUND = 15;
constexpr int INK = 0;
constexpr int STATUS_TOP = 326;

// Pattern fills: a checkerboard, diagonal stripes and a grid of dots.
constexpr uint8_t CHECKER[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
constexpr uint8_t STRIPES[8] = {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11};
constexpr uint8_t DOTS[8] = {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00};

struct DemoState {
    Font fonts[FONT_COUNT];
    int clicks = 0;
};

DemoState demo;

void set_text(int font, int face, int colour, int background) {
    text_set_font(&demo.fonts[font]);
    text_set_face(face);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, background);
}

void draw_fonts() {
    int y = 34;
    for (int i = 0; i < FONT_COUNT; i++) {
        char line[96];
        std::snprintf(line, sizeof line, "%s  The quick brown fox jumps over the lazy dog 0123456789", demo.fonts[i].name);
        set_text(i, TEXT_FACE_PLAIN, INK, TEXT_NO_BACKGROUND);
        text_draw(12, y, line);
        y += demo.fonts[i].height + 5;
    }
    // The faces the screens use, in HLV16: bold, fixed pitch, extra spacing, a background.
    set_text(1, TEXT_FACE_PLAIN | TEXT_FACE_BOLD_BIT, 4, TEXT_NO_BACKGROUND);
    text_draw(12, y, "Bold face 33");
    set_text(1, TEXT_FACE_PLAIN | TEXT_FACE_FIXED_BIT, 1, TEXT_NO_BACKGROUND);
    text_set_spacing(10);
    text_draw(130, y, "Fixed 48");
    set_text(1, TEXT_FACE_PLAIN, 5, 14);
    text_set_spacing(2);
    text_draw(240, y, "Spaced on yellow");
    // Centred and right-aligned on one x.
    gfx_set_line_style(GFX_LINE_DOTTED);
    gfx_line(520, y - 2, 520, y + 34, 8);
    gfx_set_line_style(GFX_LINE_SOLID);
    set_text(0, TEXT_FACE_PLAIN, 2, TEXT_NO_BACKGROUND);
    text_set_align(TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
    text_draw(520, y, "centred");
    text_set_align(TEXT_ALIGN_RIGHT, TEXT_ALIGN_TOP);
    text_draw(520, y + 16, "right");
}

void draw_palette() {
    for (int c = 0; c < 16; c++) {
        int x = 12 + c * 24;
        gfx_fill_rect(x, 196, x + 21, 210, c);
        gfx_rect(x, 196, x + 21, 210, INK);
    }
}

void draw_figures() {
    // Outlines: a rectangle, a dotted one, an ellipse, a polygon and a fan of lines.
    gfx_rect(12, 222, 82, 312, 1);
    gfx_set_line_style(GFX_LINE_DOTTED);
    gfx_rect(20, 230, 74, 304, 4);
    gfx_set_line_style(GFX_LINE_SOLID);
    gfx_ellipse(94, 222, 184, 312, 2);
    const GfxPoint star[] = {{240, 222}, {252, 256}, {288, 256}, {259, 277}, {270, 312},
                             {240, 291}, {210, 312}, {221, 277}, {192, 256}, {228, 256}};
    gfx_fill_polygon(star, 10, 12);
    gfx_polygon(star, 10, INK);
    for (int i = 0; i <= 8; i++) gfx_line(300, 312, 300 + i * 10, 222, 1 + i);
    // Solid and patterned fills: clear bits of the mask leave the pixels alone.
    gfx_fill_rect(400, 222, 460, 312, 9);
    gfx_set_fill_mask(CHECKER);
    gfx_fill_rect(430, 222, 490, 312, 4);
    gfx_set_fill_mask(STRIPES);
    gfx_fill_ellipse(500, 222, 560, 312, 1);
    gfx_set_fill_mask(DOTS);
    gfx_fill_rect(570, 222, 626, 312, INK);
    gfx_set_fill_solid();
    gfx_ellipse(500, 222, 560, 312, INK);
    gfx_rect(570, 222, 626, 312, INK);
}

void draw_status(const char* text) {
    mouse_hide();
    gfx_fill_rect(2, STATUS_TOP, 637, 347, 7);
    set_text(1, TEXT_FACE_PLAIN, INK, TEXT_NO_BACKGROUND);
    text_draw(10, STATUS_TOP + 3, text);
    mouse_show();
}

void draw_screen() {
    gfx_reset();
    gfx_clear_page(0, BACKGROUND);
    gfx_rect(0, 0, 639, 349, 1);
    gfx_fill_rect(1, 1, 638, 26, 1);
    set_text(2, TEXT_FACE_PLAIN, 15, TEXT_NO_BACKGROUND);
    text_set_align(TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
    text_draw(320, 4, "Platform layer demonstration");
    draw_fonts();
    draw_palette();
    draw_figures();
    draw_status("Type a key or click. Esc quits.");
}

// Shows the key on the status line; false for Esc.
bool answer_key() {
    int code = read_key();
    int scan = code == 0 ? read_key() : 0;
    if (code == KEY_ESC) return false;
    char line[96];
    const char* name = key_name(code, scan);
    if (code == 0)
        std::snprintf(line, sizeof line, "Key 0 %d %s", scan, name);
    else if (name[0] != '\0')
        std::snprintf(line, sizeof line, "Key %d %s", code, name);
    else if (code >= 0x20 && code < 0x7F)
        std::snprintf(line, sizeof line, "Key %d '%c'", code, code);
    else
        std::snprintf(line, sizeof line, "Key %d", code);
    draw_status(line);
    return true;
}

void answer_click(int x, int y) {
    char line[96];
    demo.clicks++;
    std::snprintf(line, sizeof line, "Left click %d at %d, %d", demo.clicks, x, y);
    mouse_hide();
    gfx_fill_ellipse(x - 3, y - 3, x + 3, y + 3, 4);
    mouse_show();
    draw_status(line);
}

int load_fonts() {
    for (int i = 0; i < FONT_COUNT; i++) {
        if (font_load(&demo.fonts[i], FONT_FILE_NAMES[i]) != FONT_OK) {
            text_screen_clear();
            text_screen_print("Font File is either Damaged or Can't Be Found\n");
            char line[80];
            std::snprintf(line, sizeof line, "%s in the current directory\n", FONT_FILE_NAMES[i]);
            text_screen_print(line);
            text_screen_read_key();
            return -1;
        }
    }
    return 0;
}

}  // namespace

int main() {
    video_open();
    if (load_fonts() != 0) return 1;
    video_show(VIDEO_GRAPHICS);
    mouse_reset();
    draw_screen();
    mouse_show();
    for (;;) {
        if (key_available() && !answer_key()) return 0;
        int count = 0, x = 0, y = 0;
        mouse_release_data(MOUSE_LEFT, count, x, y);
        if (count > 0) answer_click(x, y);
        mouse_release_data(MOUSE_RIGHT, count, x, y);
        if (count > 0) {
            sound_beep();
            sound_beep();
            draw_status("Right click: the bell rings twice.");
        }
    }
}
