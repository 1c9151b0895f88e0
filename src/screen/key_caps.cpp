// Key caps drawn as icons, and the small key cap inside them.
#include "key_caps.h"

#include "icons_drawing.h"
#include "icons.h"

namespace {

// Turns a key-cap code into a framed icon with a small key cap inside it. Both drawing functions
// go through key_cap_label, so a code it does not know draws nothing, and the pressed flag it sets
// picks their colours. draw_key_cap_icon draws the frame and then calls draw_small_key_cap, so
// their begin_drawing and end_drawing pairs nest.
struct KeyCapCode {
    int code;
    const char* label;
    bool pressed;
};

// Every key-cap code with its label and look.
const KeyCapCode KEY_CAP_CODES[] = {
    {10, "ON", true},    {11, "F2", false},  {15, "F5", false},  {17, "F5", true},   {20, "F11", false},
    {22, "F11", true},   {25, "F12", false}, {27, "F12", true},  {30, "F6", false},  {32, "F6", true},
    {100, "F6", false},  {102, "F6", true},  {35, "F7", false},  {37, "F7", true},   {40, "F9", false},
    {42, "F9", true},
};

constexpr int WIDE_FROM = 30;
constexpr int SHIFTED_CAP_FROM = 100;

}  // namespace

const char* key_cap_label(int code, bool* pressed) {
    *pressed = false;
    // Codes 0 to 9 are answered before the table is searched, with pressed still false.
    if (code >= KEY_CAP_OFF && code <= 9) return "OFF";
    for (const KeyCapCode& k : KEY_CAP_CODES)
        if (k.code == code) {
            *pressed = k.pressed;
            return k.label;
        }
    return nullptr;
}

// The code is not checked against the table: an unknown code from 30 up also gets 80.
int key_cap_icon_width(int code) { return code >= WIDE_FROM ? 80 : ICON_WIDTH; }

void draw_small_key_cap(int code, int x, int y) {
    bool pressed = false;
    const char* label = key_cap_label(code, &pressed);
    if (label == nullptr) return;
    SavedDrawing saved = begin_drawing();
    framed_box(x, y + 7, x + 22, y + 21, 8, 5);           // the 23 x 15 base
    // Drawn after the base, because the cap overlaps the base's upper part.
    framed_box(x + 3, y, x + 19, y + 17, pressed ? 5 : 15, 5);  // the 17 x 18 cap
    if (!pressed) {
        gfx_line(x + 4, y + 16, x + 18, y + 16, 7);  // the cap's lower edge in grey
        gfx_line(x + 18, y + 1, x + 18, y + 16, 7);
    }
    use_icon_font(FONT_BIT5X7, TEXT_FACE_PLAIN, 0, pressed ? 15 : 5, TEXT_NO_BACKGROUND);
    text_set_align(TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
    text_draw(x + 11, y + 5, label);
    end_drawing(saved);
}

void draw_key_cap_icon(int code, int x, int y) {
    bool pressed = false;
    // Leaves before begin_drawing, so there is no saved state to put back.
    if (key_cap_label(code, &pressed) == nullptr) return;
    int width = key_cap_icon_width(code);
    SavedDrawing saved = begin_drawing();
    int x1 = x + width - 1, y1 = y + ICON_HEIGHT - 1;
    if (pressed) {
        framed_box(x, y, x1, y1, 13, 15);
        gfx_rect(x + 1, y + 1, x1 - 1, y1 - 1, 4);
    } else {
        framed_box(x, y, x1, y1, 3, 5);
        gfx_rect(x + 1, y + 1, x1 - 1, y1 - 1, 5);
    }
    // Centres the 23 pixel base: (40 - 23) / 2 = 8 in a narrow icon, (80 - 23) / 2 = 28 in a wide
    // one, and 33 for code 100 after the shift.
    int cap_x = x + (width - 23) / 2;
    if (code >= SHIFTED_CAP_FROM) cap_x += 5;
    draw_small_key_cap(code, cap_x, y + 4);
    end_drawing(saved);
}
