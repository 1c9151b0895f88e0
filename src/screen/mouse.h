// The mouse routines: one driver service each, polled; every query is its
// own call (left button, right button, x and y are four calls). The last
// values read are kept in the module state (button_count, pointer_x_last,
// pointer_y_last, release_count).
#pragma once

#include <cstdint>

// The hand pointer (16 x 16, hot spot at the raised fingertip, (5, 0)):
// 16 screen-mask words then 16 cursor-mask words, leftmost pixel in the
// highest bit.
extern const uint16_t HAND_POINTER[32];
constexpr int HAND_HOT_X = 5;
constexpr int HAND_HOT_Y = 0;

// The normal pointer range and where screens park the pointer.
constexpr int POINTER_RANGE_X_MIN = 10;
constexpr int POINTER_RANGE_Y_MIN = 40;
constexpr int POINTER_RANGE_X_MAX = 630;
constexpr int POINTER_RANGE_Y_MAX = 340;
constexpr int POINTER_PARK_X = 620;
constexpr int POINTER_PARK_Y = 300;

int reset_mouse_driver();  // number of buttons, also in button_count
void show_pointer();
void hide_pointer();
int left_button_down();    // 1 while held
int right_button_down();
int pointer_x();           // also in pointer_x_last
int pointer_y();           // also in pointer_y_last
// x and y of one query, so that both are of the same place while the
// pointer moves (also in pointer_x_last and pointer_y_last).
void pointer_position(int& x, int& y);
void set_pointer_position(int x, int y);
// The x (y) of the last release of the button (0 left, 1 right); the number
// of releases since the last query goes to release_count.
int pointer_release_x(int button);
int pointer_release_y(int button);
void set_pointer_range(int x_min, int y_min, int x_max, int y_max);
void set_pointer_shape(int hot_x, int hot_y, const uint16_t masks[32]);

// The mouse set-up of a screen that runs its own key and mouse loop: reset,
// the hand unless pointer_style is 1, the normal range, the pointer parked
// at (park_x, park_y). The screen shows the pointer once it is drawn.
void set_up_screen_mouse(int park_x, int park_y);
