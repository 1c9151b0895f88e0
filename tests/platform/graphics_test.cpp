// The pages and every drawing operation: clipping at each edge, the mask
// fill, line styles, ellipse and polygon shapes, page copies, PNG snapshots
// and the text screen's rendering.
#include <gtest/gtest.h>
#include <png.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/graphics.h"
#include "platform/page_store.h"

namespace {

// Draws through the gfx functions into pages held in memory, then compares the page bytes with
// values worked out here or with a copy taken earlier. The pages, the chosen page, the line style
// and the fill mask are global, so the fixture's SetUp resets them, and tests with several cases
// call it again between cases. Pixels lie row by row, one byte each, at y * W + x. The PNG test
// reads its file back with libpng, and the text screen test renders into a buffer of its own
// without the fixture.
constexpr int W = SCREEN_WIDTH;
constexpr int H = SCREEN_HEIGHT;
// Figures are drawn in other colours, such as 9, 12 and 14, so a pixel still at 3 was not drawn
// on.
constexpr uint8_t PAPER = 3;  // the colour pages are cleared to

// Returns int so that a failed check prints a number; a uint8_t would print as a character.
// Coordinates are not checked and must lie on the page.
int at(int page, int x, int y) {
    return page_pixels(page)[y * W + x];
}

// The bytes are copied, so later drawing on the page does not alter the result.
std::vector<uint8_t> copy_of(int page) {
    return std::vector<uint8_t>(page_pixels(page), page_pixels(page) + W * H);
}

class Graphics : public ::testing::Test {
protected:
    // Tests also call this by hand in mid-test. Many then draw without choosing a page and look at
    // page 0, so they rely on the reset to select that page with solid lines and fills.
    void SetUp() override {
        gfx_reset();
        gfx_clear_page(0, PAPER);
        gfx_clear_page(1, PAPER);
    }
};

// A figure of every drawing operation, in coordinates relative to an
// origin, all within 0..199 x 0..149.
enum Figure {
    // The values index the table in figure_name, so a new figure needs its name at the same
    // position there, an entry in ALL_FIGURES and a case in draw_figure.
    FIG_PIXEL, FIG_LINE, FIG_STEEP_LINE, FIG_DOTTED_LINE, FIG_RECT, FIG_FILL_RECT,
    FIG_POLYGON, FIG_FILL_POLYGON, FIG_ELLIPSE, FIG_FILL_ELLIPSE, FIG_COPY_RECT,
};
constexpr Figure ALL_FIGURES[] = {
    FIG_PIXEL, FIG_LINE, FIG_STEEP_LINE, FIG_DOTTED_LINE, FIG_RECT, FIG_FILL_RECT,
    FIG_POLYGON, FIG_FILL_POLYGON, FIG_ELLIPSE, FIG_FILL_ELLIPSE, FIG_COPY_RECT,
};

const char* figure_name(Figure f) {
    static const char* names[] = {"pixel", "line", "steep line", "dotted line", "rect", "fill rect",
                                  "polygon", "fill polygon", "ellipse", "fill ellipse", "copy rect"};
    return names[f];
}

// Page 1 holds a pattern that the copy figure takes its pixels from.
void fill_page1_pattern() {
    uint8_t* p = page_pixels(1);
    // Values run from 0 to 14. One step right adds 7 and one step down adds 3, modulo 15, so a
    // copy that is one column or row off shows up.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) p[y * W + x] = static_cast<uint8_t>((x * 7 + y * 3) % 15);
}

// Sets the page and line style itself, so the result does not depend on the figure drawn before.
// Offsets reach 199, so an origin of 1000000000 still fits an int.
void draw_figure(Figure f, int ox, int oy) {
    gfx_set_page(0);
    gfx_set_line_style(f == FIG_DOTTED_LINE ? GFX_LINE_DOTTED : GFX_LINE_SOLID);
    switch (f) {
    case FIG_PIXEL: gfx_pixel(ox + 5, oy + 7, 12); break;
    case FIG_LINE: gfx_line(ox + 3, oy + 140, ox + 197, oy + 11, 12); break;
    case FIG_STEEP_LINE: gfx_line(ox + 150, oy + 2, ox + 20, oy + 149, 12); break;
    // Runs from right to left. Placed over the right edge its first end is cut off, yet the dots
    // must still be counted from that end.
    case FIG_DOTTED_LINE: gfx_line(ox + 199, oy + 0, ox + 0, oy + 100, 12); break;
    case FIG_RECT: gfx_rect(ox + 10, oy + 5, ox + 190, oy + 140, 12); break;
    // The corners come in reverse order, so the fill must sort them itself.
    case FIG_FILL_RECT: gfx_fill_rect(ox + 190, oy + 140, ox + 10, oy + 5, 12); break;
    case FIG_POLYGON:
    case FIG_FILL_POLYGON: {
        // The fourth point, (100, 60), cuts a notch into the lower side, so some rows cross the
        // shape in two separate spans.
        GfxPoint pts[] = {{ox + 10, oy + 10}, {ox + 190, oy + 30}, {ox + 120, oy + 145}, {ox + 100, oy + 60}, {ox + 0, oy + 140}};
        if (f == FIG_POLYGON) gfx_polygon(pts, 5, 12);
        else gfx_fill_polygon(pts, 5, 12);
        break;
    }
    case FIG_ELLIPSE: gfx_ellipse(ox + 0, oy + 0, ox + 199, oy + 149, 12); break;
    // This box is 199 by 148 pixels against 200 by 150 for the outline, so odd and even widths are
    // both clipped.
    case FIG_FILL_ELLIPSE: gfx_fill_ellipse(ox + 0, oy + 0, ox + 198, oy + 147, 12); break;
    // The source is 200 by 150 pixels, the same extent as the other figures.
    case FIG_COPY_RECT: gfx_copy_rect(1, 300, 100, 499, 249, 0, ox, oy); break;
    }
}

// Drawn at (ox, oy), partly or wholly off the screen, a figure must show
// exactly the part of the same figure drawn wholly on the screen that falls
// on the screen, and leave every other pixel alone.
TEST_F(Graphics, EveryOperationClipsAtEveryEdge) {
    struct Place {
        const char* name;
        int ox, oy;
    };
    // At "left" the figure's columns 60 to 199 remain, on screen columns 0 to 139. The "just off"
    // places put its last column or row at -1, where a clip that is one pixel out would show.
    const Place places[] = {
        {"left", -60, 100},       {"right", W - 70, 100},      {"top", 200, -50},
        {"bottom", 200, H - 40},  {"top left", -100, -80},     {"bottom right", W - 30, H - 20},
        {"top right", W - 150, -120}, {"bottom left", -150, H - 100},
        {"off left", -1000, 100}, {"off right", W + 5, 100},   {"off top", 200, -400},
        {"off bottom", 200, H},   {"just off left", -200, 50}, {"just off top", 50, -150},
        {"far off", -1000000000, 1000000000}, {"far off negative", 1000000000, -1000000000},
    };
    // The far corner falls at (419, 249), so nothing of the reference is clipped.
    const int ref_x = 220, ref_y = 100;  // the whole figure on the screen
    for (Figure f : ALL_FIGURES) {
        SetUp();
        fill_page1_pattern();
        draw_figure(f, ref_x, ref_y);
        std::vector<uint8_t> reference = copy_of(0);
        for (const Place& pl : places) {
            SetUp();
            fill_page1_pattern();
            draw_figure(f, pl.ox, pl.oy);
            int wrong = 0;
            // The scan stops at the first wrong pixel, giving one failure for a place instead of
            // thousands.
            for (int y = 0; y < H && wrong == 0; ++y) {
                for (int x = 0; x < W; ++x) {
                    // Finds the spot in the reference that shows the same point of the figure. At
                    // "left", screen pixel (0, 100) gives rx = 0 + 60 + 220 = 280 and ry = 100 -
                    // 100 + 100 = 100, which is the figure's column 60, row 0.
                    int64_t rx = int64_t{x} - pl.ox + ref_x, ry = int64_t{y} - pl.oy + ref_y;
                    int expected = (rx >= 0 && rx < W && ry >= 0 && ry < H) ? reference[ry * W + rx] : PAPER;
                    if (at(0, x, y) != expected) {
                        ADD_FAILURE() << figure_name(f) << " at " << pl.name << ": pixel (" << x << ", " << y
                                      << ") is " << at(0, x, y) << ", expected " << expected;
                        ++wrong;
                        break;
                    }
                }
            }
        }
    }
}

// Figures whose coordinates span the whole int range stay exact.
TEST_F(Graphics, ExtremeCoordinatesAreSafeAndExact) {
    // The span is 4294967294 in both directions, more than an int holds, so the slope needs wider
    // arithmetic.
    gfx_line(INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX, 12);  // the diagonal y = x
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) ASSERT_EQ(at(0, x, y), x == y ? 12 : PAPER) << x << "," << y;

    struct Filled {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*draw)();
    };
    const Filled covering[] = {
        {"fill rect", [] { gfx_fill_rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 9); }},
        {"fill ellipse", [] { gfx_fill_ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 9); }},
        {"fill polygon", [] {
             GfxPoint pts[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
             gfx_fill_polygon(pts, 4, 9);
         }},
    };
    for (const Filled& c : covering) {
        SetUp();
        c.draw();
        int unfilled = 0;
        // Counts the misses and checks once, since a check on each pixel could print 224000
        // failures.
        for (int i = 0; i < W * H; ++i) unfilled += page_pixels(0)[i] != 9;
        EXPECT_EQ(unfilled, 0) << c.name;
    }
    // Outlines far around the screen leave it untouched.
    SetUp();
    gfx_rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 9);
    gfx_ellipse(-100000, -100000, 100000, 100000, 9);
    // Source column x would land at x + 4294967295. If that sum wrapped to 32 bits, column 1 would
    // land at 0, on the screen.
    gfx_copy_rect(1, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, INT_MAX, INT_MAX);
    // Here the target is on the screen but the source pixel is not on its page, so there is
    // nothing to copy.
    gfx_copy_rect(1, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, 0);
    int changed = 0;
    for (int i = 0; i < W * H; ++i) changed += page_pixels(0)[i] != PAPER;
    EXPECT_EQ(changed, 0);
}

TEST_F(Graphics, BadPageNumbersDrawNothing) {
    uint32_t before = page_generation();
    // 2 is the first number past the two pages, 0 and 1.
    for (int page : {-1, 2, 1000}) {
        gfx_set_page(page);
        gfx_fill_rect(0, 0, W - 1, H - 1, 9);
        gfx_line(0, 0, 100, 100, 9);
        // The bad number is tried as the source here and as the target in the next call.
        gfx_copy_rect(page, 0, 0, 10, 10, 0, 0, 0);
        gfx_copy_rect(0, 0, 0, 10, 10, page, 0, 0);
        EXPECT_EQ(gfx_get_pixel(5, 5), -1);
    }
    EXPECT_EQ(at(0, 5, 5), PAPER);
    // Calls that draw nothing must not signal a change either.
    EXPECT_EQ(page_generation(), before);
}

// Set bits of the mask take the colour; clear bits leave the pixel as it
// was. The mask is tied to the screen: row y & 7, bit 0x80 >> (x & 7).
TEST_F(Graphics, MaskFillLeavesClearBitsAlone) {
    // The rows are lopsided so that a mirrored or shifted mask is noticed. Row 0 lights only x & 7
    // == 0, row 2 only x & 7 == 7.
    const uint8_t lopsided[8] = {0x80, 0x00, 0x01, 0xF0, 0x00, 0x00, 0x00, 0x3C};
    const uint8_t checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    for (const uint8_t* mask : {lopsided, checker}) {
        SetUp();
        // A background that is not uniform, so "left alone" is visible.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) page_pixels(0)[y * W + x] = static_cast<uint8_t>((x + y) % 7);
        std::vector<uint8_t> before = copy_of(0);
        gfx_set_fill_mask(mask);
        // The corner is not a multiple of 8, so a mask counted from the figure would differ from
        // one tied to the screen. Pixel (3, 11) takes mask row 3, 0xF0, and bit 0x10, which is
        // set.
        gfx_fill_rect(3, 5, 100, 60, 14);
        gfx_fill_ellipse(200, 20, 300, 90, 14);
        GfxPoint tri[] = {{400, 10}, {600, 40}, {450, 120}};
        gfx_fill_polygon(tri, 3, 14);
        gfx_set_fill_solid();
        gfx_fill_ellipse(200, 200, 300, 290, 14);  // solid again: every pixel inside
        bool some_set = false;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                bool bit = (mask[y & 7] & (0x80 >> (x & 7))) != 0;
                int now = at(0, x, y), was = before[y * W + x];
                // Rows from 200 down hold the solid ellipse, which ignores the mask and is checked
                // after the loop.
                if (y >= 200) continue;
                if (!bit) {
                    ASSERT_EQ(now, was) << "clear bit changed at " << x << "," << y;
                } else if (now != was) {
                    some_set = true;
                }
                if (x >= 3 && x <= 100 && y >= 5 && y <= 60) {
                    // The rectangle's extent is known exactly, so its set bits are checked too;
                    // for the other shapes only the clear bits are.
                    ASSERT_EQ(now, bit ? 14 : was) << x << "," << y;
                }
            }
        }
        // Without this, fills that drew nothing at all would pass the clear-bit check.
        EXPECT_TRUE(some_set);
        // These neighbours lie in row 245, where both masks have a clear bit for x = 250, so a
        // mask still in force would leave that pixel unpainted.
        EXPECT_EQ(at(0, 250, 245), 14);
        EXPECT_EQ(at(0, 251, 245), 14);
    }
}

TEST_F(Graphics, LineStylesAndRectOutlines) {
    gfx_set_line_style(GFX_LINE_DOTTED);
    gfx_line(10, 10, 20, 10, 12);
    // Even steps from the start are lit: 10, 12 and so on to 20, six pixels.
    for (int x = 10; x <= 20; ++x) EXPECT_EQ(at(0, x, 10), (x - 10) % 2 == 0 ? 12 : PAPER) << x;
    // The pattern starts again on every side of a rectangle.
    gfx_rect(100, 100, 104, 103, 12);
    for (int x = 100; x <= 104; ++x) {
        EXPECT_EQ(at(0, x, 100), (x - 100) % 2 == 0 ? 12 : PAPER) << x;
        EXPECT_EQ(at(0, x, 103), (x - 100) % 2 == 0 ? 12 : PAPER) << x;
    }
    // The left side counts from its top corner: row 102 is two steps down and lit, row 101 is one
    // step and not.
    EXPECT_EQ(at(0, 100, 102), 12);
    EXPECT_EQ(at(0, 100, 101), PAPER);
    EXPECT_EQ(at(0, 102, 102), PAPER);  // inside stays
    gfx_set_line_style(GFX_LINE_SOLID);
    gfx_rect(200, 200, 210, 205, 9);
    int outline = 0;
    for (int y = 195; y <= 210; ++y)
        for (int x = 195; x <= 215; ++x) outline += at(0, x, y) == 9;
    // The box is 11 by 6 pixels: two rows of 11 and two columns of the 4 rows between, 30 in all.
    // The scanned window is larger, so pixels outside the box would raise the count.
    EXPECT_EQ(outline, 2 * 11 + 2 * 4);
    // Endpoints are both drawn, in either direction, for every slope.
    const int ends[][4] = {{0, 0, 7, 3}, {7, 3, 0, 0}, {5, 5, 5, 9}, {3, 9, 9, 2}, {1, 1, 1, 1}};
    // The last entry is a line of one point, where both checks read the same pixel.
    for (const auto& e : ends) {
        SetUp();
        gfx_line(300 + e[0], 20 + e[1], 300 + e[2], 20 + e[3], 11);
        EXPECT_EQ(at(0, 300 + e[0], 20 + e[1]), 11);
        EXPECT_EQ(at(0, 300 + e[2], 20 + e[3]), 11);
    }
}

// The ellipse touches every side of its box and no pixel lies outside it;
// the outline is exactly the border of the fill.
TEST_F(Graphics, EllipseFitsItsBoxAndOutlineIsTheFillsBorder) {
    // The boxes have odd and even sides, a single pixel, a width of two, and corners given in
    // reverse order.
    const int boxes[][4] = {{100, 100, 108, 106}, {100, 100, 109, 107}, {50, 40, 250, 90},
                            {10, 10, 10, 10},     {10, 10, 11, 30},     {30, 30, 20, 25}};
    for (const auto& b : boxes) {
        SetUp();
        int xa = std::min(b[0], b[2]), xb = std::max(b[0], b[2]);
        int ya = std::min(b[1], b[3]), yb = std::max(b[1], b[3]);
        gfx_fill_ellipse(b[0], b[1], b[2], b[3], 9);
        // The fill is kept before the page is reset, so that the outline can be drawn alone and
        // compared with it.
        std::vector<uint8_t> fill = copy_of(0);
        SetUp();
        gfx_ellipse(b[0], b[1], b[2], b[3], 12);
        bool top = false, bottom = false, left = false, right = false;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                bool in_fill = fill[y * W + x] == 9;
                bool in_line = at(0, x, y) == 12;
                if (in_fill || in_line) {
                    EXPECT_TRUE(x >= xa && x <= xb && y >= ya && y <= yb) << "outside the box at " << x << "," << y;
                    // Notes which sides of the box are reached; a shape that is one pixel short on
                    // a side leaves its flag false.
                    top |= y == ya;
                    bottom |= y == yb;
                    left |= x == xa;
                    right |= x == xb;
                }
                // A place off the page counts as not filled and is never read.
                auto filled = [&](int px, int py) { return px >= 0 && py >= 0 && px < W && py < H && fill[py * W + px] == 9; };
                // Only the four direct neighbours count. A filled pixel whose one empty neighbour
                // is diagonal is not border, which keeps the outline thin.
                bool border = in_fill && (!filled(x - 1, y) || !filled(x + 1, y) || !filled(x, y - 1) || !filled(x, y + 1));
                ASSERT_EQ(in_line, border) << "box " << b[0] << "," << b[1] << " pixel " << x << "," << y;
            }
        }
        EXPECT_TRUE(top && bottom && left && right);
    }
}

TEST_F(Graphics, FilledPolygonCoversItsOutline) {
    // The first shape repeats its starting point, so the edge that closes it has no length.
    GfxPoint shapes[][4] = {
        {{100, 100}, {200, 120}, {150, 200}, {100, 100}},
        {{300, 50}, {400, 50}, {400, 150}, {300, 150}},
        {{50, 300}, {60, 250}, {70, 300}, {60, 280}},  // concave
    };
    for (auto& pts : shapes) {
        SetUp();
        gfx_polygon(pts, 4, 12);
        // The fill goes over the outline, so a 12 that survives marks an outline pixel the fill
        // missed.
        gfx_fill_polygon(pts, 4, 9);
        int outline_left = 0;
        for (int i = 0; i < W * H; ++i) outline_left += page_pixels(0)[i] == 12;
        EXPECT_EQ(outline_left, 0);  // every outline pixel is part of the fill
    }
    // A square's fill is exactly its box.
    SetUp();
    GfxPoint sq[] = {{10, 10}, {20, 10}, {20, 15}, {10, 15}};
    gfx_fill_polygon(sq, 4, 9);
    // Both ends are included: 11 columns by 6 rows.
    for (int y = 5; y < 20; ++y)
        for (int x = 5; x < 25; ++x) EXPECT_EQ(at(0, x, y), (x >= 10 && x <= 20 && y >= 10 && y <= 15) ? 9 : PAPER);
    // A concave point stays outside.
    SetUp();
    gfx_fill_polygon(shapes[2], 4, 9);
    // In row 295 the left arm spans about x = 51 to 52.5, so 52 is inside and 60 is between the
    // arms. The notch ends at row 280, so row 270 is filled at x = 60.
    EXPECT_EQ(at(0, 60, 295), PAPER);  // in the notch
    EXPECT_EQ(at(0, 52, 295), 9);
    EXPECT_EQ(at(0, 60, 270), 9);
}

// A copy to page 1 and back restores the area pixel for pixel, and touches
// nothing else on either page.
TEST_F(Graphics, PageCopiesRestorePixelForPixel) {
    uint8_t* p0 = page_pixels(0);
    // As W * 7 is a multiple of 16, this equals (7 * x + y) % 16, so neighbours differ both across
    // and down.
    for (int i = 0; i < W * H; ++i) p0[i] = static_cast<uint8_t>((i * 7 + i / W) % 16);
    std::vector<uint8_t> original = copy_of(0);
    // Both corners are included, so 241 by 111 pixels land on columns 0 to 240 and rows 0 to 110.
    gfx_copy_rect(0, 200, 115, 440, 225, 1, 0, 0);  // an area kept at (0, 0) of page 1
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            bool in = x <= 240 && y <= 110;
            ASSERT_EQ(at(1, x, y), in ? original[(y + 115) * W + x + 200] : PAPER) << x << "," << y;
        }
    // Paints over the area, so only the copy back can make the whole page equal the original
    // again.
    gfx_fill_rect(200, 115, 440, 225, 15);
    gfx_copy_rect(1, 0, 0, 240, 110, 0, 200, 115);
    EXPECT_EQ(copy_of(0), original);

    // Overlapping copies on one page, in all four directions.
    const int moves[][2] = {{5, 3}, {-5, -3}, {4, -6}, {-4, 6}};
    for (const auto& m : moves) {
        // The previous move changed the page, so the pattern is written afresh; original still
        // holds the same values.
        for (int i = 0; i < W * H; ++i) p0[i] = static_cast<uint8_t>((i * 7 + i / W) % 16);
        // Source and target overlap. With (5, 3), copying from the top left would overwrite pixels
        // still to be read; with (-5, -3), copying from the bottom right would.
        gfx_copy_rect(0, 100, 100, 130, 120, 0, 100 + m[0], 100 + m[1]);
        for (int y = 100; y <= 120; ++y)
            for (int x = 100; x <= 130; ++x)
                ASSERT_EQ(at(0, x + m[0], y + m[1]), original[y * W + x]) << m[0] << "," << m[1];
    }
}

TEST_F(Graphics, SourceOffTheScreenShiftsTheCopy) {
    fill_page1_pattern();
    // Source (0, 0) is 10 columns and rows into the rectangle, so it lands at (110, 110), not at
    // (100, 100). Columns and rows 100 to 109 of the target stay as they were.
    gfx_copy_rect(1, -10, -10, 20, 20, 0, 100, 100);  // only (0..20, 0..20) exists
    for (int y = 95; y <= 130; ++y)
        for (int x = 95; x <= 130; ++x) {
            bool in = x >= 110 && x <= 130 && y >= 110 && y <= 130;
            ASSERT_EQ(at(0, x, y), in ? at(1, x - 110, y - 110) : PAPER) << x << "," << y;
        }
}

TEST_F(Graphics, OnlyChangesToPageZeroAreSignalled) {
    // The tests ask only whether this number changes, not by how much.
    uint32_t g0 = page_generation();
    gfx_set_page(1);
    gfx_fill_rect(0, 0, 10, 10, 4);
    // Page 0 is only read here, so this copy must not count as a change to it.
    gfx_copy_rect(0, 0, 0, 10, 10, 1, 20, 20);
    EXPECT_EQ(page_generation(), g0);
    gfx_copy_rect(1, 0, 0, 10, 10, 0, 20, 20);
    EXPECT_NE(page_generation(), g0);
    uint32_t g1 = page_generation();
    gfx_set_page(0);
    gfx_pixel(1, 1, 2);
    EXPECT_NE(page_generation(), g1);
}

std::string fresh_dir() {
    char tmpl[] = "/tmp/graphics_test_XXXXXX";
    const char* d = mkdtemp(tmpl);
    // mkdtemp fills in the local array and returns a pointer to it, so the name must be copied
    // into a string before returning. A failure gives an empty string.
    return d ? d : "";
}

TEST_F(Graphics, PngSnapshotHoldsThePaletteColours) {
    std::string dir = fresh_dir();
    ASSERT_FALSE(dir.empty());
    // Sixteen bars of 40 pixels fill the width of 640.
    for (int c = 0; c < 16; ++c) gfx_fill_rect(c * 40, 0, c * 40 + 39, H - 1, c);
    std::string path = dir + "/snap.png";
    ASSERT_EQ(page_write_png(0, path.c_str()), 0);

    png_image image;
    // libpng expects this structure zeroed and its version set before reading begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, static_cast<png_uint_32>(W));
    EXPECT_EQ(image.height, static_cast<png_uint_32>(H));
    // Asks libpng for three bytes a pixel whatever the file holds. It must come before
    // PNG_IMAGE_SIZE, which works from the format.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    const uint32_t ega[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(palette_rgb(c), ega[c]);
        // The middle of bar c, halfway down. For c = 1 this is x = 60 in row 175: (175 * 640 + 60)
        // * 3 = 336180.
        size_t i = (static_cast<size_t>(H / 2) * W + c * 40 + 20) * 3;
        uint32_t got = (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
        EXPECT_EQ(got, ega[c]) << c;
    }
    EXPECT_EQ(page_write_png(0, (dir + "/no/such/dir/x.png").c_str()), -1);
    EXPECT_EQ(page_write_png(2, (dir + "/bad.png").c_str()), -1);
    // rmdir removes only an empty directory, so the snapshot goes first.
    unlink(path.c_str());
    rmdir(dir.c_str());
}

TEST(TextScreen, RowsBecomeGreyCellsOnBlack) {
    char rows[25][81];
    for (auto& r : rows) {
        std::memset(r, ' ', 80);
        r[80] = '\0';
    }
    std::memcpy(rows[0], "A", 1);
    rows[24][79] = '#';
    // 99 is neither black nor grey, so a pixel the renderer leaves unwritten fails the check
    // below.
    std::vector<uint8_t> out(W * H, 99);
    render_text_screen(rows, out.data());
    int lit_a = 0, lit_hash = 0, stray = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t v = out[y * W + x];
            ASSERT_TRUE(v == 0 || v == 7);
            if (v != 7) continue;
            // Cells are 8 by 14 pixels. Column 79 starts at x = 632 and row 24 at y = 336, so the
            // two characters own opposite corners.
            if (x < 8 && y < 14) ++lit_a;
            else if (x >= 632 && y >= 336) ++lit_hash;
            else ++stray;
        }
    EXPECT_GT(lit_a, 10);
    EXPECT_GT(lit_hash, 10);
    EXPECT_EQ(stray, 0);

    // Every printable character has a picture of its own.
    for (int c = 33; c < 127; ++c) {
        // Blanks the row so that the character before leaves nothing behind; the '#' in the last
        // row lies outside the counted cell.
        std::memset(rows[0], ' ', 80);
        rows[0][0] = static_cast<char>(c);
        render_text_screen(rows, out.data());
        int lit = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 8; ++x) lit += out[y * W + x] == 7;
        EXPECT_GT(lit, 0) << "character " << c;
    }
}

}  // namespace
