// The mouse driver: a plain state record changed by the services and by
// the physical mouse (window events or the input script).
#include "mouse_driver.h"

#include "keyboard.h"
#include "page_store.h"
#include "trace.h"

namespace {

// Builds a pointer picture from rows of text: '.' leaves the screen pixel,
// 'B' black, 'W' white (bright white, colour 15).
constexpr PointerShape shape_from_rows(const char* const rows[16], int hot_x, int hot_y) {
    PointerShape s{};
    for (int r = 0; r < 16; r++) {
        uint16_t and_mask = 0, xor_mask = 0;
        for (int c = 0; c < 16; c++) {
            // Column 0 takes the highest bit, so c = 0 gives 0x8000 and c = 15 gives 0x0001.
            uint16_t bit = static_cast<uint16_t>(0x8000u >> c);
            char p = rows[r][c];
            // A 'B' sets neither mask, which clears the pixel to colour 0.
            if (p == '.') and_mask = static_cast<uint16_t>(and_mask | bit);
            if (p == 'W') xor_mask = static_cast<uint16_t>(xor_mask | bit);
        }
        s.masks[r] = and_mask;
        s.masks[16 + r] = xor_mask;
    }
    s.hot_x = hot_x;
    s.hot_y = hot_y;
    return s;
}

// Each row must hold 16 characters. The tip at the top left is the hot spot (0, 0).
constexpr const char* ARROW_ROWS[16] = {
    "B...............",
    "BB..............",
    "BWB.............",
    "BWWB............",
    "BWWWB...........",
    "BWWWWB..........",
    "BWWWWWB.........",
    "BWWWWWWB........",
    "BWWWWWWWB.......",
    "BWWWWWBBBB......",
    "BWWBWWB.........",
    "BWB.BWWB........",
    "BB..BWWB........",
    "B....BWWB.......",
    ".....BWWB.......",
    "......BB........",
};

// The presses or the releases of one button.
struct ButtonEvents {
    int count;  // since the last query of that kind
    bool once;  // one since the reset
    int x, y;   // where the last one was
};

struct ButtonRecord {
    ButtonEvents press, release;
};

struct MouseState {
    int x = SCREEN_WIDTH / 2, y = SCREEN_HEIGHT / 2;
    int buttons = 0;
    int hide_counter = -1;
    int min_x = 0, max_x = SCREEN_WIDTH - 1, min_y = 0, max_y = SCREEN_HEIGHT - 1;
    PointerShape shape = shape_from_rows(ARROW_ROWS, 0, 0);
    ButtonRecord record[MOUSE_BUTTONS]{};
    uint32_t generation = 0;
    uint32_t reads = 0;  // queries that read the buttons, after their poll
};

MouseState mouse;

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Relies on min <= max in both directions, which the range setters keep.
void clamp_position() {
    mouse.x = clamp(mouse.x, mouse.min_x, mouse.max_x);
    mouse.y = clamp(mouse.y, mouse.min_y, mouse.max_y);
}

void changed() { mouse.generation++; }

// Every query takes pending input first, so a scripted or window event is
// seen by the next query; an empty query counts as an idle poll.
void poll() { input_poll_result(input_poll()); }

// Puts a pair of limits in ascending order, swapping them if needed.
void order(int& lo, int& hi) {
    if (lo > hi) {
        int t = lo;
        lo = hi;
        hi = t;
    }
}

const char* button_name(int button) { return button == MOUSE_LEFT ? "left" : "right"; }

}  // namespace

const PointerShape MOUSE_DEFAULT_ARROW = shape_from_rows(ARROW_ROWS, 0, 0);

// The button bits and the generation are kept: a button held across the reset still gives a
// release afterwards, but no second press.
int mouse_reset() {
    mouse.hide_counter = -1;
    mouse.min_x = 0;
    mouse.max_x = SCREEN_WIDTH - 1;
    mouse.min_y = 0;
    mouse.max_y = SCREEN_HEIGHT - 1;
    mouse.shape = MOUSE_DEFAULT_ARROW;
    mouse.x = SCREEN_WIDTH / 2;
    mouse.y = SCREEN_HEIGHT / 2;
    for (ButtonRecord& r : mouse.record) r = ButtonRecord{};
    changed();
    return MOUSE_BUTTONS;
}

// Hides nest: after a reset the counter is -1, one more hide makes it -2, and then two shows are
// needed to reach 0. Further shows do nothing.
void mouse_show() {
    if (mouse.hide_counter < 0) {
        mouse.hide_counter++;
        changed();
    }
}

void mouse_hide() {
    // The counter only counts down as far as an int allows.
    if (mouse.hide_counter > -1000000) mouse.hide_counter--;
    changed();
}

void mouse_status(int& buttons, int& x, int& y) {
    poll();
    mouse.reads++;
    buttons = mouse.buttons;
    x = mouse.x;
    y = mouse.y;
}

// Unlike mouse_input_move, this writes no trace and counts as a change even when the pointer stays
// where it was.
void mouse_set_position(int x, int y) {
    mouse.x = x;
    mouse.y = y;
    clamp_position();
    changed();
}

namespace {

// A query of a button's presses or releases: the count since the last such
// query (then cleared) and where the last one was (the pointer's place when
// there was none since the reset).
void take_events(int button, bool presses, int& count, int& x, int& y) {
    poll();
    mouse.reads++;
    if (button < 0 || button >= MOUSE_BUTTONS) {
        count = 0;
        x = mouse.x;
        y = mouse.y;
        return;
    }
    ButtonEvents& e = presses ? mouse.record[button].press : mouse.record[button].release;
    count = e.count;
    x = e.once ? e.x : mouse.x;
    y = e.once ? e.y : mouse.y;
    e.count = 0;
}

// One press or release counted where the pointer is.
void count_event(ButtonEvents& e) {
    if (e.count < 0x7FFF) e.count++;
    e.once = true;
    e.x = mouse.x;
    e.y = mouse.y;
}

}  // namespace

void mouse_press_data(int button, int& count, int& x, int& y) { take_events(button, true, count, x, y); }

void mouse_release_data(int button, int& count, int& x, int& y) { take_events(button, false, count, x, y); }

void mouse_clear_counts() {
    for (ButtonRecord& r : mouse.record) {
        r.press.count = 0;
        r.release.count = 0;
    }
}

// Limits are sorted, then cut to the screen: 700 and 100 become 100..639. A pointer left outside
// is pulled in at once.
void mouse_set_x_range(int min_x, int max_x) {
    order(min_x, max_x);
    mouse.min_x = clamp(min_x, 0, SCREEN_WIDTH - 1);
    mouse.max_x = clamp(max_x, 0, SCREEN_WIDTH - 1);
    clamp_position();
    changed();
}

void mouse_set_y_range(int min_y, int max_y) {
    order(min_y, max_y);
    mouse.min_y = clamp(min_y, 0, SCREEN_HEIGHT - 1);
    mouse.max_y = clamp(max_y, 0, SCREEN_HEIGHT - 1);
    clamp_position();
    changed();
}

// The first 16 words are the AND masks by row, the last 16 the XOR masks.
void mouse_set_shape(int hot_x, int hot_y, const uint16_t masks[32]) {
    if (masks == nullptr) return;
    for (int i = 0; i < 32; i++) mouse.shape.masks[i] = masks[i];
    // The hot spot may lie outside the picture, as the driver allowed; it
    // is kept within reason so the drawing arithmetic stays small.
    mouse.shape.hot_x = clamp(hot_x, -128, 127);
    mouse.shape.hot_y = clamp(hot_y, -128, 127);
    changed();
}

// Returns a copy and does not poll, so looking at the mouse this way never moves the script on.
MouseView mouse_view() {
    MouseView v{};
    v.x = mouse.x;
    v.y = mouse.y;
    v.buttons = mouse.buttons;
    v.hide_counter = mouse.hide_counter;
    v.min_x = mouse.min_x;
    v.max_x = mouse.max_x;
    v.min_y = mouse.min_y;
    v.max_y = mouse.max_y;
    v.shape = mouse.shape;
    return v;
}

// Moves on with position, range, shape and visibility, but not with button presses or releases.
uint32_t mouse_generation() { return mouse.generation; }

uint32_t mouse_button_reads() { return mouse.reads; }

void mouse_input_move(int x, int y) {
    int old_x = mouse.x, old_y = mouse.y;
    mouse.x = x;
    mouse.y = y;
    clamp_position();
    // Compared after clamping, so pushing on against a limit, say from 639 to 700, is no change
    // and leaves no trace.
    if (mouse.x == old_x && mouse.y == old_y) return;
    changed();
    trace_event("mouse move %d %d", mouse.x, mouse.y);
}

void mouse_input_button(int button, bool down) {
    if (button < 0 || button >= MOUSE_BUTTONS) return;
    int bit = button == MOUSE_LEFT ? MOUSE_LEFT_BIT : MOUSE_RIGHT_BIT;
    bool was_down = (mouse.buttons & bit) != 0;
    if (down == was_down) return;
    ButtonRecord& r = mouse.record[button];
    if (down) {
        mouse.buttons |= bit;
        count_event(r.press);
    } else {
        mouse.buttons &= ~bit;
        count_event(r.release);
    }
    trace_event("mouse %s %s %d %d", down ? "press" : "release", button_name(button), mouse.x, mouse.y);
}

// Draws straight into the buffer, one byte a pixel in rows of SCREEN_WIDTH, and saves nothing of
// what it covers.
void mouse_draw_pointer(uint8_t* pixels) {
    if (pixels == nullptr || mouse.hide_counter < 0) return;
    // The picture may start off the screen: x = 3 with hot_x = 8 gives left = -5, and columns 0 to
    // 4 are skipped.
    int left = mouse.x - mouse.shape.hot_x;
    int top = mouse.y - mouse.shape.hot_y;
    for (int r = 0; r < 16; r++) {
        int py = top + r;
        if (py < 0 || py >= SCREEN_HEIGHT) continue;
        uint16_t and_mask = mouse.shape.masks[r];
        uint16_t xor_mask = mouse.shape.masks[16 + r];
        for (int c = 0; c < 16; c++) {
            int px = left + c;
            if (px < 0 || px >= SCREEN_WIDTH) continue;
            uint16_t bit = static_cast<uint16_t>(0x8000u >> c);
            uint8_t& p = pixels[py * SCREEN_WIDTH + px];
            // AND keeps or clears the pixel, then XOR flips its four colour bits. With both bits
            // set the pixel is inverted: colour 3 becomes 12.
            uint8_t v = (and_mask & bit) ? p : 0;
            if (xor_mask & bit) v ^= 0x0F;
            p = static_cast<uint8_t>(v & 0x0F);
        }
    }
}
