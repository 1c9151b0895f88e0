// Drawing on the two pages: pixels, lines, rectangles, polygons, ellipses,
// patterned fills and rectangle copies between pages.
//
// Coordinates are pixels, x 0..639 from the left, y 0..349 from the top.
// Rectangles and ellipses are given by two opposite corners, both
// included, in either order. Every operation clips to the screen: a figure
// partly or wholly off the screen writes only its pixels on the screen,
// whatever the coordinates (any int). A page number other than 0 or 1 makes
// an operation do nothing. Every change to page 0 calls page_touch().
#pragma once

#include <cstdint>

#include "page_store.h"

struct Font;  // text.h

// Line styles: 16-bit patterns, one bit a pixel along the line, the lowest
// bit first; a set bit draws the pixel, a clear bit leaves it alone. The
// pattern starts again at the first pixel of every line (every side of a
// rectangle or polygon is a line of its own).
constexpr uint16_t GFX_LINE_SOLID = 0xFFFF;
constexpr uint16_t GFX_LINE_DOTTED = 0x5555;  // every other pixel

// Text faces (bits): proportional or fixed pitch, plain or bold.
constexpr int TEXT_FACE_PLAIN = 32;        // proportional, the font's own widths
constexpr int TEXT_FACE_BOLD_BIT = 0x01;   // each glyph drawn twice, one pixel apart: one pixel wider
constexpr int TEXT_FACE_FIXED_BIT = 0x10;  // fixed pitch: every character `spacing` pixels wide
// Alignment of the (x, y) a string is drawn at.
constexpr int TEXT_ALIGN_LEFT = 1;    // x is the left edge of the text
constexpr int TEXT_ALIGN_CENTRE = 2;  // x is the middle: the text starts at x - width / 2
constexpr int TEXT_ALIGN_RIGHT = 4;   // the text ends just before x: it starts at x - width
constexpr int TEXT_ALIGN_TOP = 8;       // y is the top row of the character cell
constexpr int TEXT_ALIGN_BASELINE = 16; // y is the baseline row
constexpr int TEXT_ALIGN_BOTTOM = 32;   // y is the bottom row of the cell
constexpr int TEXT_NO_BACKGROUND = -1;  // background colour: leave the pixels alone

struct TextSettings {
    const Font* font;  // nullptr: text calls draw nothing and measure 0
    int face;          // TEXT_FACE_PLAIN plus the bits above (32, 33, 48, 49)
    int spacing;       // proportional: extra pixels after each character; fixed: the pitch
    int align_x;       // TEXT_ALIGN_LEFT, _CENTRE or _RIGHT
    int align_y;       // TEXT_ALIGN_TOP, _BASELINE or _BOTTOM
    int colour;        // 0..15
    int background;    // 0..15, or TEXT_NO_BACKGROUND
};

// All drawing state of the program, one plain record.
struct GfxState {
    int page;               // the page drawn on: 0 shown, 1 hidden
    uint16_t line_style;    // GFX_LINE_SOLID, GFX_LINE_DOTTED or any pattern
    bool fill_masked;       // filled figures go through fill_mask
    uint8_t fill_mask[8];   // row y & 7, bit 0x80 >> (x & 7); a clear bit leaves the pixel alone
    TextSettings text;
};

// The state; gfx_reset() puts back the defaults: page 0, solid lines, solid
// fills, checkerboard mask, no font, face 32, spacing 0, left/top, colour 15
// on no background.
const GfxState& gfx_state();
void gfx_reset();
// The record itself, for the text routines (text.cpp) that keep their
// settings in it.
GfxState& gfx_state_edit();

void gfx_set_page(int page);
void gfx_set_line_style(uint16_t pattern);
// Filled figures from now on fill through the mask (set bits take the colour).
void gfx_set_fill_mask(const uint8_t mask[8]);
// Filled figures from now on fill every pixel.
void gfx_set_fill_solid();

// Fills the whole of a page with one colour, whatever the current page.
void gfx_clear_page(int page, int colour);

void gfx_pixel(int x, int y, int colour);
// The colour at a point of the current page, or -1 off the screen.
int gfx_get_pixel(int x, int y);

void gfx_line(int x0, int y0, int x1, int y1, int colour);
void gfx_rect(int x0, int y0, int x1, int y1, int colour);       // outline, in the line style
void gfx_fill_rect(int x0, int y0, int x1, int y1, int colour);  // solid or through the mask

struct GfxPoint {
    int x, y;
};
// Outline: the lines between consecutive points and back to the first.
void gfx_polygon(const GfxPoint* points, int count, int colour);
// The inside (even-odd rule) and the outline, solid or through the mask.
void gfx_fill_polygon(const GfxPoint* points, int count, int colour);

// The ellipse that fits the box from (x0, y0) to (x1, y1): it touches all
// four sides. The outline is the border of the filled ellipse, so a fill
// and an outline of the same box meet exactly.
void gfx_ellipse(int x0, int y0, int x1, int y1, int colour);
void gfx_fill_ellipse(int x0, int y0, int x1, int y1, int colour);

// Copies the rectangle (x0, y0)-(x1, y1) of one page to (to_x, to_y) of a
// page (the same or the other), clipped at both ends; overlapping copies on
// one page come out as if the source were read first.
void gfx_copy_rect(int from_page, int x0, int y0, int x1, int y1, int to_page, int to_x, int to_y);
