// Key caps drawn as icons: a framed icon holding a small key cap with its
// label (the Tapbox switch "OFF", the "ON" key, the utilities as their hot
// keys F5, F11, F12, the event transfer key F6, and the key pictures of the
// help viewer). Codes are listed in key_caps.cpp; the second code of each
// pair, and 10, draw the pressed look.
#pragma once

constexpr int KEY_CAP_OFF = 0;        // 0..9: the Tapbox switch
constexpr int KEY_CAP_ON = 10;        // pressed look
constexpr int KEY_CAP_F2 = 11;
constexpr int KEY_CAP_F5 = 15;        // 17 pressed
constexpr int KEY_CAP_F11 = 20;       // 22 pressed
constexpr int KEY_CAP_F12 = 25;       // 27 pressed
constexpr int KEY_CAP_F6 = 30;        // 32 pressed
constexpr int KEY_CAP_F7 = 35;        // 37 pressed
constexpr int KEY_CAP_F9 = 40;        // 42 pressed
constexpr int KEY_CAP_F6_SHIFTED = 100;  // 102 pressed: the cap 5 pixels further right
constexpr int KEY_CAP_PRESSED_STEP = 2;  // code + 2: the pressed look of a pair

// The label of a code ("OFF", "F5", ...), or null for a code that is not a
// key cap; pressed set for the pressed look.
const char* key_cap_label(int code, bool* pressed);
// The width of a code's icon: 40, or 80 for the codes from 30.
int key_cap_icon_width(int code);

// The framed icon of a code at (x, y); an unknown code draws nothing.
void draw_key_cap_icon(int code, int x, int y);
// The small key cap alone, its base's top left corner at (x, y): a 17 x 18
// cap on a 23 x 15 base, the label in BIT5X7; pressed codes fill the cap
// with colour 5 and write the label in white.
void draw_small_key_cap(int code, int x, int y);
