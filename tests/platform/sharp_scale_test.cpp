// The window's scaling: at every picture size a one-pixel stroke keeps a
// pixel of its own at good contrast, most pixels are exact screen colours,
// and whole multiples are exact copies.
#include "page_store.h"
#include "sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct AxisMeasure {
    double sharpness;  // mean weight of the stronger colour of each pixel, 0.5..1
    double weakest;    // weight of the worst-shown screen pixel at its best, 0..1
    double unevenness; // spread of the screen pixels' shares of the picture, over their mean
};

AxisMeasure measure(int source, int out) {
    std::vector<ScaleTap> taps(static_cast<size_t>(out));
    sharp_scale_taps(source, out, taps.data());
    std::vector<int> best(static_cast<size_t>(source), 0);
    std::vector<double> share(static_cast<size_t>(source), 0);
    double sum = 0;
    for (const ScaleTap& t : taps) {
        EXPECT_LT(t.first, source);
        EXPECT_LT(t.second, source);
        EXPECT_LE(t.weight, 256);
        sum += std::max(256 - t.weight, static_cast<int>(t.weight)) / 256.0;
        best[t.first] = std::max(best[t.first], 256 - t.weight);
        best[t.second] = std::max(best[t.second], static_cast<int>(t.weight));
        share[t.first] += (256 - t.weight) / 256.0;
        share[t.second] += t.weight / 256.0;
    }
    // The edge pixels are left out: the picture's border holds them.
    auto [low, high] = std::minmax_element(share.begin() + 1, share.end() - 1);
    return AxisMeasure{sum / out, *std::min_element(best.begin(), best.end()) / 256.0,
                       (*high - *low) / (static_cast<double>(out) / source)};
}

TEST(SharpScale, EveryStrokeShowsAndMostPixelsAreExactAtEverySize) {
    // Picture widths and heights from the smallest window (640 x 480) to
    // full screens. Plain bilinear filtering measures about 0.72..0.75 in
    // sharpness and drops to 0.55 for the weakest stroke; nearest-pixel
    // scaling gives screen pixels of one and of two picture pixels side by
    // side (unevenness 0.5 and more), which shows as stripes.
    struct Case {
        int source, out;
    };
    const Case cases[] = {
        {640, 640}, {640, 700}, {640, 800}, {640, 960}, {640, 1024}, {640, 1280}, {640, 1440}, {640, 1920},
        {350, 480}, {350, 525}, {350, 600}, {350, 720}, {350, 768},  {350, 960},  {350, 1080}, {350, 1440},
    };
    for (const Case& c : cases) {
        AxisMeasure m = measure(c.source, c.out);
        EXPECT_GE(m.sharpness, 0.83) << c.source << " -> " << c.out;
        EXPECT_GE(m.weakest, 0.6) << c.source << " -> " << c.out;
        EXPECT_LE(m.unevenness, 0.35) << c.source << " -> " << c.out;
    }
}

TEST(SharpScale, WholeMultiplesAreExactCopies) {
    const int cases[][3] = {{640, 640, 1}, {640, 1280, 2}, {640, 1920, 3}, {350, 700, 2}, {350, 1050, 3}};
    for (const auto& c : cases) {
        std::vector<ScaleTap> taps(static_cast<size_t>(c[1]));
        sharp_scale_taps(c[0], c[1], taps.data());
        for (int i = 0; i < c[1]; i++) {
            EXPECT_EQ(taps[static_cast<size_t>(i)].weight, 0) << c[0] << " -> " << c[1] << " at " << i;
            EXPECT_EQ(taps[static_cast<size_t>(i)].first, i / c[2]) << c[0] << " -> " << c[1] << " at " << i;
        }
    }
}

TEST(SharpScale, TheWindowsOwnPictureAtTwiceTheSizeIsTheScreenDoubled) {
    std::vector<uint8_t> screen(SCREEN_WIDTH * SCREEN_HEIGHT);
    for (size_t i = 0; i < screen.size(); i++) screen[i] = static_cast<uint8_t>((i * 7 + i / SCREEN_WIDTH) % 16);
    uint32_t palette[16];
    for (int c = 0; c < 16; c++) palette[c] = palette_rgb(c);
    const int w = 2 * SCREEN_WIDTH, h = 2 * SCREEN_HEIGHT;
    std::vector<uint32_t> out(static_cast<size_t>(w * h), 0);
    sharp_scale_rgb888(screen.data(), palette, w, h, out.data(), w * 4);
    int wrong = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            wrong += out[static_cast<size_t>(y * w + x)] !=
                     (0xFF000000u | palette[screen[static_cast<size_t>(y / 2 * SCREEN_WIDTH + x / 2)]]);
    EXPECT_EQ(wrong, 0);
}

TEST(SharpScale, APictureMadeBandByBandIsTheWholePicture) {
    // The window sends its picture a band of rows at a time: bands that
    // start inside a run of copied rows, bands of one row, a last band cut
    // short and a band that runs past the picture all give the same pixels
    // as the picture made at once.
    std::vector<uint8_t> screen(SCREEN_WIDTH * SCREEN_HEIGHT);
    for (size_t i = 0; i < screen.size(); i++) screen[i] = static_cast<uint8_t>((i * 5 + i / SCREEN_WIDTH * 3) % 16);
    uint32_t palette[16];
    for (int c = 0; c < 16; c++) palette[c] = palette_rgb(c);
    struct Case {
        int w, h, band;
    };
    const Case cases[] = {{640, 480, 136}, {960, 720, 68}, {1280, 700, 3}, {1365, 1024, 48}, {1440, 1080, 1},
                          {1440, 1080, 45}, {700, 525, 1000}};
    for (const Case& c : cases) {
        std::vector<uint32_t> whole(static_cast<size_t>(c.w * c.h), 0);
        sharp_scale_rgb888(screen.data(), palette, c.w, c.h, whole.data(), c.w * 4);
        // The band buffer has a row more than asked, which must stay untouched.
        std::vector<uint32_t> band(static_cast<size_t>(c.w * (c.band + 1)));
        int wrong = 0, untouched_spoilt = 0;
        for (int y = 0; y < c.h; y += c.band) {
            std::fill(band.begin(), band.end(), 0x12345678u);
            sharp_scale_rows_rgb888(screen.data(), palette, c.w, c.h, y, c.band, band.data(), c.w * 4);
            int rows = std::min(c.band, c.h - y);
            for (int r = 0; r < rows; r++)
                for (int x = 0; x < c.w; x++)
                    wrong += band[static_cast<size_t>(r * c.w + x)] != whole[static_cast<size_t>((y + r) * c.w + x)];
            for (size_t i = static_cast<size_t>(rows * c.w); i < band.size(); i++)
                untouched_spoilt += band[i] != 0x12345678u;
        }
        EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << " in bands of " << c.band;
        EXPECT_EQ(untouched_spoilt, 0) << c.w << "x" << c.h << " in bands of " << c.band;
    }
}

// A picture of a thin white cross on blue, scaled, as RGB565 pixels.
std::vector<uint16_t> scaled_cross(int w, int h, int column, int row) {
    std::vector<uint8_t> screen(SCREEN_WIDTH * SCREEN_HEIGHT, 1);
    for (int y = 0; y < SCREEN_HEIGHT; y++) screen[static_cast<size_t>(y * SCREEN_WIDTH + column)] = 15;
    for (int x = 0; x < SCREEN_WIDTH; x++) screen[static_cast<size_t>(row * SCREEN_WIDTH + x)] = 15;
    uint32_t palette[16];
    for (int c = 0; c < 16; c++) palette[c] = palette_rgb(c);
    std::vector<uint16_t> out(static_cast<size_t>(w * h), 0);
    sharp_scale(screen.data(), palette, w, h, out.data(), w * 2);
    return out;
}

int green(uint16_t p) { return p >> 5 & 63; }

TEST(SharpScale, AThinLineStaysBrightAndTheRestKeepsItsColour) {
    const uint16_t blue = rgb565(palette_rgb(1)), white = rgb565(palette_rgb(15));
    struct Case {
        int w, h, column, row;
    };
    const Case cases[] = {{640, 480, 0, 0}, {700, 525, 101, 33}, {960, 720, 333, 171}, {1440, 1080, 639, 349}};
    for (const Case& c : cases) {
        std::vector<uint16_t> out = scaled_cross(c.w, c.h, c.column, c.row);
        // Along the middle row: the line's brightest pixel is at least
        // 60% of white, near where it belongs; far from it all is blue.
        int y = c.h / 2 + (c.row * c.h / SCREEN_HEIGHT == c.h / 2 ? 3 : 0);
        int brightest = 0, at = -1, exact = 0;
        for (int x = 0; x < c.w; x++) {
            uint16_t p = out[static_cast<size_t>(y * c.w + x)];
            if (green(p) > brightest) {
                brightest = green(p);
                at = x;
            }
            if (p == blue || p == white) exact++;
        }
        EXPECT_GE(brightest, 63 * 6 / 10) << c.w << "x" << c.h;
        EXPECT_LE(std::abs(at - c.column * c.w / SCREEN_WIDTH), c.w / SCREEN_WIDTH + 1) << c.w << "x" << c.h;
        EXPECT_GE(exact, c.w - 2) << c.w << "x" << c.h;
        // Down the line's own picture column, the horizontal line shows too.
        int x = at;
        int brightest_down = 0;
        for (int yy = 0; yy < c.h; yy++) {
            if (std::abs(yy - c.row * c.h / SCREEN_HEIGHT) > c.h / SCREEN_HEIGHT + 1) {
                EXPECT_EQ(out[static_cast<size_t>(yy * c.w + x)], out[static_cast<size_t>(y * c.w + x)])
                    << c.w << "x" << c.h << " row " << yy;
            }
        }
        for (int xx = 0; xx < c.w; xx++) {
            int row_y = std::min(c.h - 1, c.row * c.h / SCREEN_HEIGHT);
            brightest_down = std::max(brightest_down, green(out[static_cast<size_t>(row_y * c.w + xx)]));
        }
        EXPECT_GE(brightest_down, 63 * 6 / 10) << c.w << "x" << c.h;
    }
}

}  // namespace
