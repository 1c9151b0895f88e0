// Presenting the window's picture through X a band at a time: the picture
// is scaled into a buffer of a few rows and sent with XPutImage band after
// band, and the bars beside it are filled by the server. No buffer as big
// as the window is ever held, so a full screen costs no more memory than
// a small window. Used by window.cpp when SDL's window is an X window
// with 32-bit 0x00RRGGBB pixels.
#pragma once

#include <SDL.h>

#include <cstdint>

// Whether the window can be drawn this way; when it can, the drawing
// state is made (nothing as big as the window).
bool x11_picture_open(SDL_Window* window);
void x11_picture_close();

// Draws a 640 x 350 colour-index image scaled to the picture area of a
// window of window_w x window_h (window_screen_area), the bars black.
void x11_picture_present(const uint8_t* pixels, const uint32_t palette[16], int window_w, int window_h);

// The idle wait on an X window: sleeps on the window's display connection
// until the server sends something or ms milliseconds pass, with one
// poll and no read (the next pump reads what came). 1 when something is
// waiting (already read by Xlib or on the connection), 0 when nothing came,
// -1 when the window is not an X window (the caller waits through SDL).
int x11_wait_for_input(SDL_Window* window, int ms);
