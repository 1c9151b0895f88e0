// The SDL2 window back end, used by video.cpp and sound.cpp only.
#pragma once

#include <cstdint>

// Opens the window (full screen when asked). False when no display can be
// opened; then nothing is left open.
// A window not full screen opens where the last one kept its place
// (window_place.h).
bool window_open(bool fullscreen);
// Keeps the window's place, then closes it.
void window_close();
// Keeps the window's place and size for the next program's window.
void window_keep_place();

// Takes the window's events: keys into the key queue, the mouse into the
// driver. Closing the window types Esc, so the program leaves as it does
// on Esc; a second close before any key or click ends the program.
// Returns true when the window must be drawn again (shown, resized).
bool window_pump();

// Sleeps until the window has an event waiting or for ms milliseconds;
// the event is left for the next window_pump. 1 when one is waiting.
int window_wait(int ms);

// Events taken so far (by the pump and the waits).
uint32_t window_event_count();

// Shows a 640 x 350 colour-index image, scaled to the window in the 4:3
// shape of the monitor (sharp_scale.h), letterboxed.
void window_present(const uint8_t* pixels);

// A short tone; opens the audio device on first use. No audio is no error.
void window_beep();

// The 4:3 area of a window of w x h that the screen fills, and the
// mapping of a window point back to the 640 x 350 grid.
struct WindowArea {
    int x, y, w, h;
};
WindowArea window_screen_area(int window_w, int window_h);
void window_to_screen(const WindowArea& area, int wx, int wy, int& sx, int& sy);
