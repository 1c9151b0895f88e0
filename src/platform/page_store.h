// The two display pages and what the back ends need from them.
//
// The screen is 640 x 350 with 16 colours. Page 0 is shown, page 1 is never
// shown. Each page is one byte per pixel, the colour index 0..15, row by row.
// The drawing layer (graphics.cpp, text.cpp) writes the pages; the back ends
// (window and headless) read page 0 to present it and to take snapshots.
#pragma once

#include <cstdint>

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 350;
constexpr int SCREEN_PAGES = 2;

// Pixels of a page (0 or 1), SCREEN_WIDTH * SCREEN_HEIGHT bytes.
uint8_t* page_pixels(int page);

// The standard EGA palette: colour index -> 0xRRGGBB.
uint32_t palette_rgb(int colour);

// Writes a page as an RGB PNG file. Returns 0, or -1 when the file cannot be written.
int page_write_png(int page, const char* path);

// Counts drawing changes to page 0, so a back end presents only when
// something changed.
uint32_t page_generation();
void page_touch();

// Renders the 80 x 25 text screen (rows of 80 characters, blank-padded) into
// a 640 x 350 colour-index buffer: light grey on black, 8 x 14 cells.
void render_text_screen(const char (*rows)[81], uint8_t* out_pixels);
