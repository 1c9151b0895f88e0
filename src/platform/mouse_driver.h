// The mouse driver's services, polled: reset, show and hide, position and
// buttons, press and release data, ranges, pointer shape, set position.
// Coordinates are pixels of the 640 x 350 screen.
//
// The pointer is shown while the hide counter is 0; reset sets it to -1
// (hidden), each hide lowers it, each show raises it but never above 0.
// The pointer is drawn over the shown page when the back end presents it,
// never into the page.
#pragma once

#include <cstdint>

constexpr int MOUSE_LEFT = 0;
constexpr int MOUSE_RIGHT = 1;
constexpr int MOUSE_BUTTONS = 2;
// Bits of the button state.
constexpr int MOUSE_LEFT_BIT = 1;
constexpr int MOUSE_RIGHT_BIT = 2;

// A pointer picture: 16 AND-mask rows then 16 XOR-mask rows, the leftmost
// pixel in the highest bit. A screen pixel becomes (pixel AND mask) XOR
// pointer, each bit covering all four colour planes.
struct PointerShape {
    uint16_t masks[32];
    int hot_x, hot_y;  // the point of the picture that stands at the position
};

// The driver's own arrow, hot spot (0, 0).
extern const PointerShape MOUSE_DEFAULT_ARROW;

// Resets the driver: pointer hidden (counter -1), range the whole screen,
// the default arrow, the position at the centre (320, 175), press and
// release counts cleared. Returns the number of buttons (2).
int mouse_reset();

void mouse_show();
void mouse_hide();

// Buttons (MOUSE_LEFT_BIT | MOUSE_RIGHT_BIT) and position, after taking
// pending input.
void mouse_status(int& buttons, int& x, int& y);

// Moves the pointer; the position is held within the range.
void mouse_set_position(int x, int y);

// Presses or releases of a button (MOUSE_LEFT or MOUSE_RIGHT) since the last
// query of the same kind for that button, and the position of the last one.
// The query clears the count but not the position, so a caller that reads
// x and y by two queries gets both of the same release. Before the first
// press or release since the reset the position is the current one.
// Another button number gives count 0 and the current position.
void mouse_press_data(int button, int& count, int& x, int& y);
void mouse_release_data(int button, int& count, int& x, int& y);

// Clears the press and release counts of both buttons without taking any
// input (the positions of the last press and release stay). A box that
// opens over a screen forgets the clicks made on that screen, and a box that
// closes on a click forgets its release, so neither is read twice.
void mouse_clear_counts();

// The range the pointer is held in; min and max in either order; the
// position is moved into the new range.
void mouse_set_x_range(int min_x, int max_x);
void mouse_set_y_range(int min_y, int max_y);

// The graphics pointer's picture and hot spot.
void mouse_set_shape(int hot_x, int hot_y, const uint16_t masks[32]);

// The driver's state, for the back ends and tests.
struct MouseView {
    int x, y, buttons;
    int hide_counter;
    int min_x, max_x, min_y, max_y;
    PointerShape shape;
};
MouseView mouse_view();

// Counts changes that show (position, shape, visibility), so the back end
// presents again when the pointer changed.
uint32_t mouse_generation();

// Counts the queries that read the buttons (status, press and release
// data), each after its poll: a back end holds a button's next change
// until its last one has been read.
uint32_t mouse_button_reads();

// The physical mouse, from the back ends and the input script: the
// pointer moves to (x, y) within the range; a button goes down or up at
// the current position. Each is traced.
void mouse_input_move(int x, int y);
void mouse_input_button(int button, bool down);

// Draws the pointer, when it is shown, into a 640 x 350 colour-index image
// (a copy of the shown page), clipped to the screen.
void mouse_draw_pointer(uint8_t* pixels);
