// The mouse routines over the platform's mouse driver.
#include "mouse.h"

#include "module_state.h"
#include "mouse_driver.h"

// Wraps the mouse driver for the screens: each query polls the driver afresh, with no events
// queued here. Coordinates, button count and release count are also left in module_state, while
// the two button tests store nothing. A screen calls set_up_screen_mouse first and show_pointer
// once it is drawn, since the set-up itself never shows the pointer.
const uint16_t HAND_POINTER[32] = {
    // screen mask (AND)
    0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE000, 0xE000, 0xE000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    // cursor mask (XOR)
    0x1E00, 0x1200, 0x1200, 0x1200, 0x1200, 0x13FF, 0x1249, 0x1249,
    0xF249, 0x9001, 0x9001, 0x9001, 0x8001, 0x8001, 0x8001, 0xFFFF,
};

int reset_mouse_driver() {
    module_state.button_count = mouse_reset();
    return module_state.button_count;
}

void show_pointer() { mouse_show(); }

void hide_pointer() { mouse_hide(); }

int left_button_down() {
    int buttons = 0, x = 0, y = 0;
    mouse_status(buttons, x, y);
    // The mask drops the other buttons' bits, so holding both still gives 1 here.
    return (buttons & MOUSE_LEFT_BIT) != 0 ? 1 : 0;
}

int right_button_down() {
    int buttons = 0, x = 0, y = 0;
    mouse_status(buttons, x, y);
    return (buttons & MOUSE_RIGHT_BIT) != 0 ? 1 : 0;
}

int pointer_x() {
    int buttons = 0, x = 0, y = 0;
    mouse_status(buttons, x, y);
    // pointer_y_last is untouched, so the stored pair can mix two moments.
    module_state.pointer_x_last = x;
    return x;
}

int pointer_y() {
    int buttons = 0, x = 0, y = 0;
    mouse_status(buttons, x, y);
    module_state.pointer_y_last = y;
    return y;
}

void pointer_position(int& x, int& y) {
    int buttons = 0;
    mouse_status(buttons, x, y);
    module_state.pointer_x_last = x;
    module_state.pointer_y_last = y;
}

void set_pointer_position(int x, int y) { mouse_set_position(x, y); }

// Asking for x and then y makes two queries: the second overwrites release_count with the releases
// since the first, so read the count in between.
int pointer_release_x(int button) {
    int count = 0, x = 0, y = 0;
    mouse_release_data(button, count, x, y);
    module_state.release_count = count;
    return x;
}

int pointer_release_y(int button) {
    int count = 0, x = 0, y = 0;
    mouse_release_data(button, count, x, y);
    module_state.release_count = count;
    return y;
}

// Takes two corners and regroups them into one minimum and maximum pair per axis.
void set_pointer_range(int x_min, int y_min, int x_max, int y_max) {
    mouse_set_x_range(x_min, x_max);
    mouse_set_y_range(y_min, y_max);
}

void set_pointer_shape(int hot_x, int hot_y, const uint16_t masks[32]) { mouse_set_shape(hot_x, hot_y, masks); }

void set_up_screen_mouse(int park_x, int park_y) {
    reset_mouse_driver();
    // Any style but the arrow gets the hand, 0 included; for the arrow, the shape stays as the
    // reset left it.
    if (module_state.pointer_style != POINTER_STYLE_ARROW) set_pointer_shape(HAND_HOT_X, HAND_HOT_Y, HAND_POINTER);
    set_pointer_range(POINTER_RANGE_X_MIN, POINTER_RANGE_Y_MIN, POINTER_RANGE_X_MAX, POINTER_RANGE_Y_MAX);
    // The place is not checked against the range; the usual (620, 300) lies inside 10..630 by
    // 40..340.
    set_pointer_position(park_x, park_y);
}
