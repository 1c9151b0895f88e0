// Where the window opens: the place and size the person gave the window of
// the program before, kept in the data directory (the current directory)
// as one text line "X Y WIDTH HEIGHT MAXIMIZED" in WINDOW_PLACE_FILE.
//
// Every program of the suite replaces the one before it with a window of
// its own; each keeps the place of its window when it starts the next
// program and when it ends, and opens where the last one was. A full-screen
// window keeps nothing (TAVRO_FULLSCREEN chooses that).
#pragma once

constexpr const char* WINDOW_PLACE_FILE = "TAVWIN.CFG";

// A window's place: its top left corner (the frame's, where a window
// manager draws one) and the size of its inside, in display pixels.
struct WindowPlace {
    int x, y, w, h;
    int maximized;  // 1: the window manager had it maximized
};

// A display's area.
struct DisplayBounds {
    int x, y, w, h;
};

// Reads the place kept in path: false when there is none, or the line is
// not a place (sizes from 1 to 32767, positions from -32767 to 32767).
bool window_place_read(const char* path, WindowPlace& place);

// Keeps the place in path (written whole under another name, then put in
// its place). False when it cannot be written.
bool window_place_write(const char* path, const WindowPlace& place);

// The place to open at on a display: the size no smaller than min_w x
// min_h and no larger than the display, the window moved onto the display
// where it would lie partly off it (a display smaller than before).
WindowPlace window_place_fit(const WindowPlace& kept, const DisplayBounds& display, int min_w, int min_h);
