/*
 * Enlarges or shrinks an indexed SCREEN_WIDTH x SCREEN_HEIGHT picture to any size, keeping pixel
 * edges crisp by blending only where an output pixel straddles two source pixels. sharp_scale_taps
 * works out, for one axis, which two source pixels each output pixel draws on and in what
 * proportion. scale_into applies one such table across and one down, mixes in 8-bit RGB and packs
 * to the output format last. The public functions choose the format and the rows, and no state
 * outlives a call.
 */
#include "sharp_scale.h"

#include "page_store.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

Rgb split(uint32_t rgb) { return Rgb{static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                                     static_cast<int>(rgb & 0xFF)}; }

// w is in 1/256 and runs 0..255, so 0 gives exactly a and b is never quite reached: 0 to 255 at w
// = 128 gives 127.
Rgb mix(Rgb a, Rgb b, int w) {
    return Rgb{a.r + ((b.r - a.r) * w >> 8), a.g + ((b.g - a.g) * w >> 8), a.b + ((b.b - a.b) * w >> 8)};
}

uint16_t pack(Rgb c) {
    // Adding 127 before dividing by 255 rounds to the nearest level: 128 becomes (3968 + 127) /
    // 255 = 16 of 31.
    return static_cast<uint16_t>((c.r * 31 + 127) / 255 << 11 | (c.g * 63 + 127) / 255 << 5 | (c.b * 31 + 127) / 255);
}

uint32_t pack888(Rgb c) {
    // The top byte is unused by the window; it is set, as SDL sets it, so
    // that a picture taken as alpha shows opaque.
    return 0xFF000000u | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 |
           static_cast<uint32_t>(c.b);
}

}  // namespace

uint16_t rgb565(uint32_t rgb) { return pack(split(rgb)); }

// With source 640 and out 1000, k is 2 and big is 1280. Output pixel 1 gets x = 363, so j = 1 and
// the weight is 107; enlarged pixels 1 and 2 belong to source pixels 0 and 1, which are blended.
// Pixel 0 gets x = 35, but both its neighbours lie in source pixel 0, so its weight becomes 0.
// When out is a multiple of source, every weight is 0.
void sharp_scale_taps(int source, int out, ScaleTap* taps) {
    if (source < 1 || out < 1) return;
    // The whole-number enlargement: the smallest that is at least the area.
    int64_t k = (out + source - 1) / source;
    if (k < 1) k = 1;
    const int64_t big = source * k;
    for (int i = 0; i < out; i++) {
        // Centre of output pixel i in the enlarged picture, in 1/256 pixels:
        // (i + 0.5) * big / out - 0.5.
        int64_t x = ((2 * i + 1) * big * 256 / out - 256) / 2;
        if (x < 0) x = 0;
        if (x > (big - 1) * 256) x = (big - 1) * 256;
        int64_t j = x / 256;
        int weight = static_cast<int>(x % 256);
        // The last enlarged pixel has no right neighbour, so it pairs with itself rather than
        // index past the source.
        int64_t j2 = j + 1 < big ? j + 1 : big - 1;
        ScaleTap& t = taps[i];
        t.first = static_cast<uint16_t>(j / k);
        t.second = static_cast<uint16_t>(j2 / k);
        t.weight = static_cast<uint16_t>(t.first == t.second ? 0 : weight);
    }
}

namespace {

// Rows first_row .. first_row + row_count - 1 of the out_w x out_h picture,
// the first of them at `out`.
template <typename Pixel, Pixel (*Pack)(Rgb)>
void scale_into(const uint8_t* pixels, const uint32_t palette[16], int out_w, int out_h, int first_row, int row_count,
                Pixel* out, int pitch) {
    if (pixels == nullptr || out == nullptr || out_w < 1 || out_h < 1) return;
    if (first_row < 0 || row_count < 1 || first_row >= out_h) return;
    if (row_count > out_h - first_row) row_count = out_h - first_row;
    // The row taps cover the full height even for a strip, so strips drawn separately join into
    // the same picture as one full pass.
    std::vector<ScaleTap> cols(static_cast<size_t>(out_w)), rows(static_cast<size_t>(out_h));
    sharp_scale_taps(SCREEN_WIDTH, out_w, cols.data());
    sharp_scale_taps(SCREEN_HEIGHT, out_h, rows.data());
    Rgb colour[16];
    Pixel exact[16];
    for (int c = 0; c < 16; c++) {
        colour[c] = split(palette[c]);
        exact[c] = Pack(colour[c]);
    }
    auto line = [&](int y) {
        // pitch counts bytes, not pixels, hence the step through a byte pointer.
        return reinterpret_cast<Pixel*>(reinterpret_cast<uint8_t*>(out) +
                                        static_cast<std::ptrdiff_t>(y - first_row) * pitch);
    };
    for (int y = first_row; y < first_row + row_count; y++) {
        const ScaleTap& ry = rows[static_cast<size_t>(y)];
        Pixel* dst = line(y);
        // A row that shows one screen row exactly, as the row above did, is a copy.
        if (y > first_row && ry.weight == 0 && rows[static_cast<size_t>(y - 1)].weight == 0 &&
            rows[static_cast<size_t>(y - 1)].first == ry.first) {
            std::memcpy(dst, line(y - 1), static_cast<size_t>(out_w) * sizeof(Pixel));
            continue;
        }
        const uint8_t* top = pixels + ry.first * SCREEN_WIDTH;
        const uint8_t* bottom = pixels + ry.second * SCREEN_WIDTH;
        for (int x = 0; x < out_w; x++) {
            const ScaleTap& cx = cols[static_cast<size_t>(x)];
            int a = top[cx.first] & 0x0F, b = top[cx.second] & 0x0F;
            int c = bottom[cx.first] & 0x0F, d = bottom[cx.second] & 0x0F;
            // Equal indices above and below make the vertical blend pointless, so flat areas need
            // at most one mix.
            if (ry.weight == 0 || (a == c && b == d)) {
                dst[x] = cx.weight == 0 || a == b ? exact[a] : Pack(mix(colour[a], colour[b], cx.weight));
                continue;
            }
            Rgb upper = cx.weight == 0 ? colour[a] : mix(colour[a], colour[b], cx.weight);
            Rgb lower = cx.weight == 0 ? colour[c] : mix(colour[c], colour[d], cx.weight);
            dst[x] = Pack(mix(upper, lower, ry.weight));
        }
    }
}

}  // namespace

void sharp_scale(const uint8_t* pixels, const uint32_t palette[16], int out_w, int out_h, uint16_t* out,
                 int pitch) {
    scale_into<uint16_t, pack>(pixels, palette, out_w, out_h, 0, out_h, out, pitch);
}

void sharp_scale_rgb888(const uint8_t* pixels, const uint32_t palette[16], int out_w, int out_h, uint32_t* out,
                        int pitch) {
    scale_into<uint32_t, pack888>(pixels, palette, out_w, out_h, 0, out_h, out, pitch);
}

void sharp_scale_rows_rgb888(const uint8_t* pixels, const uint32_t palette[16], int out_w, int out_h, int first_row,
                             int row_count, uint32_t* out, int pitch) {
    scale_into<uint32_t, pack888>(pixels, palette, out_w, out_h, first_row, row_count, out, pitch);
}
