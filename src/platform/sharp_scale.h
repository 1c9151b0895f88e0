// Scaling of the 640 x 350 colour-index screen to the window's picture area
// ("sharp bilinear"): each axis is first scaled up by a whole number, the
// smallest one that reaches the area (so every screen pixel covers at least
// one picture pixel), and the rest is done by bilinear filtering of that
// enlarged picture. Most picture pixels are then exact screen colours and
// only the seams between screen pixels are blended, so thin strokes neither
// drop out nor turn into stripes at sizes that are not whole multiples.
// The enlarged picture is never made: the filter's weights are worked out
// per column and per row.
#pragma once

#include <cstdint>

// One output column (or row): the two screen columns it blends and the
// weight of the second, 0..256 (0: the first column's colour exactly).
struct ScaleTap {
    uint16_t first, second, weight;
};

// The taps of an axis of `source` pixels shown as `out` pixels (out >= 1).
void sharp_scale_taps(int source, int out, ScaleTap* taps);

// Colour 0xRRGGBB as the window's 16-bit pixel (5 bits red, 6 green, 5 blue).
uint16_t rgb565(uint32_t rgb);

// Scales a 640 x 350 colour-index image to out_w x out_h pixels of RGB565,
// rows `pitch` bytes apart. `palette` gives 0xRRGGBB per colour index.
void sharp_scale(const uint8_t* pixels, const uint32_t palette[16], int out_w, int out_h, uint16_t* out,
                 int pitch);

// The same as 32-bit pixels 0xFFRRGGBB (the window's own picture).
void sharp_scale_rgb888(const uint8_t* pixels, const uint32_t palette[16], int out_w, int out_h, uint32_t* out,
                        int pitch);

// Rows first_row .. first_row + row_count - 1 (held to the picture) of the
// same out_w x out_h picture, the first of them at `out`: the picture made
// a band at a time is the whole one, pixel for pixel.
void sharp_scale_rows_rgb888(const uint8_t* pixels, const uint32_t palette[16], int out_w, int out_h, int first_row,
                             int row_count, uint32_t* out, int pitch);
