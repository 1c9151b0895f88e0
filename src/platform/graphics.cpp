// Drawing on the two pages. Every routine clips to the screen before it
// writes; coordinates are carried in 64-bit (or wider) arithmetic so that
// any int, however far off the screen, is safe.
#include "graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr uint8_t CHECKERBOARD[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

GfxState gfx_defaults() {
    GfxState s{};
    s.page = 0;
    s.line_style = GFX_LINE_SOLID;
    s.fill_masked = false;
    std::memcpy(s.fill_mask, CHECKERBOARD, sizeof s.fill_mask);
    s.text.font = nullptr;
    s.text.face = TEXT_FACE_PLAIN;
    s.text.spacing = 0;
    s.text.align_x = TEXT_ALIGN_LEFT;
    s.text.align_y = TEXT_ALIGN_TOP;
    s.text.colour = 15;
    s.text.background = TEXT_NO_BACKGROUND;
    return s;
}

GfxState gfx = gfx_defaults();

bool on_screen(int64_t x, int64_t y) {
    return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

uint8_t* target_page() {
    return page_pixels(gfx.page);
}

void touched(int page) {
    if (page == 0) page_touch();
}

// Plain pixel, already known to be on the screen.
void put(uint8_t* p, int64_t x, int64_t y, int colour) {
    p[y * SCREEN_WIDTH + x] = static_cast<uint8_t>(colour & 0x0F);
}

// A pixel of a filled figure: through the mask when masked fills are on.
void put_fill(uint8_t* p, int64_t x, int64_t y, int colour) {
    if (gfx.fill_masked && (gfx.fill_mask[y & 7] & (0x80u >> (x & 7))) == 0) return;
    put(p, x, y, colour);
}

// A horizontal run of a filled figure, clipped.
void fill_span(uint8_t* p, int64_t y, int64_t xa, int64_t xb, int colour) {
    if (y < 0 || y >= SCREEN_HEIGHT) return;
    if (xa < 0) xa = 0;
    if (xb > SCREEN_WIDTH - 1) xb = SCREEN_WIDTH - 1;
    if (xa > xb) return;
    if (!gfx.fill_masked) {
        std::memset(p + y * SCREEN_WIDTH + xa, colour & 0x0F, static_cast<size_t>(xb - xa + 1));
        return;
    }
    for (int64_t x = xa; x <= xb; ++x) put_fill(p, x, y, colour);
}

// Calls plot(step, x, y) for the pixels of the line from (x0, y0) to
// (x1, y1) that lie on the screen. The line steps once per pixel along its
// longer axis; the other coordinate is the exact one rounded half up. Only
// the steps whose long-axis coordinate is on the screen are visited, so a
// line of any length costs at most 640 steps.
template <class Plot>
void walk_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Plot plot) {
    int64_t dx = x1 - x0, dy = y1 - y0;
    int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    bool x_major = adx >= ady;
    int64_t n = x_major ? adx : ady;            // steps after the first pixel
    int64_t major0 = x_major ? x0 : y0;
    int64_t minor0 = x_major ? y0 : x0;
    int64_t major_step = (x_major ? dx : dy) < 0 ? -1 : 1;
    int64_t minor_step = (x_major ? dy : dx) < 0 ? -1 : 1;
    int64_t minor_len = x_major ? ady : adx;
    int64_t limit = (x_major ? SCREEN_WIDTH : SCREEN_HEIGHT) - 1;
    int64_t lo, hi;  // steps whose major coordinate lies in 0..limit
    if (major_step > 0) {
        lo = std::max<int64_t>(0, -major0);
        hi = std::min<int64_t>(n, limit - major0);
    } else {
        lo = std::max<int64_t>(0, major0 - limit);
        hi = std::min<int64_t>(n, major0);
    }
    for (int64_t i = lo; i <= hi; ++i) {
        int64_t minor_off = 0;
        if (n > 0) {
            __int128 num = static_cast<__int128>(2) * i * minor_len + n;
            minor_off = static_cast<int64_t>(num / (static_cast<__int128>(2) * n));
        }
        int64_t major = major0 + major_step * i;
        int64_t minor = minor0 + minor_step * minor_off;
        int64_t x = x_major ? major : minor, y = x_major ? minor : major;
        if (on_screen(x, y)) plot(i, x, y);
    }
}

void styled_line(uint8_t* p, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int colour) {
    uint16_t style = gfx.line_style;
    walk_line(x0, y0, x1, y1, [&](int64_t i, int64_t x, int64_t y) {
        if (style & (1u << (i & 15))) put(p, x, y, colour);
    });
}

void fill_line(uint8_t* p, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int colour) {
    walk_line(x0, y0, x1, y1, [&](int64_t, int64_t x, int64_t y) { put_fill(p, x, y, colour); });
}

// The row span [l, r] of the ellipse in the box at row y; false when the
// row holds none of it.
struct EllipseBox {
    double cx, cy, rx, ry;
    int64_t top, bottom;
};

EllipseBox ellipse_box(int x0, int y0, int x1, int y1) {
    int64_t xa = std::min(x0, x1), xb = std::max(x0, x1);
    int64_t ya = std::min(y0, y1), yb = std::max(y0, y1);
    EllipseBox e;
    e.cx = (static_cast<double>(xa) + static_cast<double>(xb)) / 2.0;
    e.cy = (static_cast<double>(ya) + static_cast<double>(yb)) / 2.0;
    e.rx = static_cast<double>(xb - xa + 1) / 2.0;
    e.ry = static_cast<double>(yb - ya + 1) / 2.0;
    e.top = ya;
    e.bottom = yb;
    return e;
}

bool ellipse_span(const EllipseBox& e, int64_t y, int64_t* l, int64_t* r) {
    if (y < e.top || y > e.bottom) return false;
    double v = (static_cast<double>(y) - e.cy) / e.ry;
    double t = 1.0 - v * v;
    if (t < 0) t = 0;
    double half = e.rx * std::sqrt(t);
    double left = std::ceil(e.cx - half), right = std::floor(e.cx + half);
    if (left > right) {  // a row narrower than a pixel: the middle pixel(s)
        left = std::floor(e.cx);
        right = std::ceil(e.cx);
    }
    *l = static_cast<int64_t>(left);
    *r = static_cast<int64_t>(right);
    return true;
}

}  // namespace

const GfxState& gfx_state() {
    return gfx;
}

void gfx_reset() {
    gfx = gfx_defaults();
}

void gfx_set_page(int page) {
    gfx.page = page;
}

void gfx_set_line_style(uint16_t pattern) {
    gfx.line_style = pattern;
}

void gfx_set_fill_mask(const uint8_t mask[8]) {
    std::memcpy(gfx.fill_mask, mask, sizeof gfx.fill_mask);
    gfx.fill_masked = true;
}

void gfx_set_fill_solid() {
    gfx.fill_masked = false;
}

GfxState& gfx_state_edit() {
    return gfx;
}

void gfx_clear_page(int page, int colour) {
    uint8_t* p = page_pixels(page);
    if (p == nullptr) return;
    std::memset(p, colour & 0x0F, static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
    touched(page);
}

void gfx_pixel(int x, int y, int colour) {
    uint8_t* p = target_page();
    if (p == nullptr || !on_screen(x, y)) return;
    put(p, x, y, colour);
    touched(gfx.page);
}

int gfx_get_pixel(int x, int y) {
    uint8_t* p = target_page();
    if (p == nullptr || !on_screen(x, y)) return -1;
    return p[y * SCREEN_WIDTH + x];
}

void gfx_line(int x0, int y0, int x1, int y1, int colour) {
    uint8_t* p = target_page();
    if (p == nullptr) return;
    styled_line(p, x0, y0, x1, y1, colour);
    touched(gfx.page);
}

void gfx_rect(int x0, int y0, int x1, int y1, int colour) {
    uint8_t* p = target_page();
    if (p == nullptr) return;
    int64_t xa = std::min(x0, x1), xb = std::max(x0, x1);
    int64_t ya = std::min(y0, y1), yb = std::max(y0, y1);
    styled_line(p, xa, ya, xb, ya, colour);
    styled_line(p, xa, yb, xb, yb, colour);
    styled_line(p, xa, ya, xa, yb, colour);
    styled_line(p, xb, ya, xb, yb, colour);
    touched(gfx.page);
}

void gfx_fill_rect(int x0, int y0, int x1, int y1, int colour) {
    uint8_t* p = target_page();
    if (p == nullptr) return;
    int64_t xa = std::min(x0, x1), xb = std::max(x0, x1);
    int64_t ya = std::max<int64_t>(std::min(y0, y1), 0);
    int64_t yb = std::min<int64_t>(std::max(y0, y1), SCREEN_HEIGHT - 1);
    for (int64_t y = ya; y <= yb; ++y) fill_span(p, y, xa, xb, colour);
    touched(gfx.page);
}

void gfx_polygon(const GfxPoint* points, int count, int colour) {
    uint8_t* p = target_page();
    if (p == nullptr || points == nullptr || count < 1) return;
    for (int i = 0; i < count; ++i) {
        const GfxPoint& a = points[i];
        const GfxPoint& b = points[(i + 1) % count];
        styled_line(p, a.x, a.y, b.x, b.y, colour);
    }
    touched(gfx.page);
}

void gfx_fill_polygon(const GfxPoint* points, int count, int colour) {
    uint8_t* p = target_page();
    if (p == nullptr || points == nullptr || count < 1) return;
    int64_t ymin = points[0].y, ymax = points[0].y;
    for (int i = 1; i < count; ++i) {
        ymin = std::min<int64_t>(ymin, points[i].y);
        ymax = std::max<int64_t>(ymax, points[i].y);
    }
    ymin = std::max<int64_t>(ymin, 0);
    ymax = std::min<int64_t>(ymax, SCREEN_HEIGHT - 1);
    std::vector<double> cross;
    cross.reserve(static_cast<size_t>(count));
    // The inside: each row crosses the edges at its own y, an edge counting
    // from its upper end up to, not including, its lower end.
    for (int64_t y = ymin; y <= ymax; ++y) {
        cross.clear();
        for (int i = 0; i < count; ++i) {
            const GfxPoint& a = points[i];
            const GfxPoint& b = points[(i + 1) % count];
            if (a.y == b.y) continue;
            int64_t ya = std::min(a.y, b.y), yb = std::max(a.y, b.y);
            if (y < ya || y >= yb) continue;
            double t = static_cast<double>(y - a.y) / static_cast<double>(static_cast<int64_t>(b.y) - a.y);
            cross.push_back(a.x + t * (static_cast<double>(b.x) - a.x));
        }
        std::sort(cross.begin(), cross.end());
        for (size_t k = 0; k + 1 < cross.size(); k += 2) {
            double l = std::ceil(cross[k]), r = std::floor(cross[k + 1]);
            l = std::max(l, -1.0);
            r = std::min(r, static_cast<double>(SCREEN_WIDTH));
            if (l <= r) fill_span(p, y, static_cast<int64_t>(l), static_cast<int64_t>(r), colour);
        }
    }
    // The border belongs to the figure too.
    for (int i = 0; i < count; ++i) {
        const GfxPoint& a = points[i];
        const GfxPoint& b = points[(i + 1) % count];
        fill_line(p, a.x, a.y, b.x, b.y, colour);
    }
    touched(gfx.page);
}

void gfx_ellipse(int x0, int y0, int x1, int y1, int colour) {
    uint8_t* p = target_page();
    if (p == nullptr) return;
    EllipseBox e = ellipse_box(x0, y0, x1, y1);
    int64_t ya = std::max<int64_t>(e.top, 0), yb = std::min<int64_t>(e.bottom, SCREEN_HEIGHT - 1);
    for (int64_t y = ya; y <= yb; ++y) {
        int64_t l = 0, r = -1, la = 0, ra = -1, lb = 0, rb = -1;
        ellipse_span(e, y, &l, &r);
        // A pixel is inside when its four neighbours belong to the ellipse;
        // the outline is the rest of the row.
        int64_t in_l = l + 1, in_r = r - 1;
        if (ellipse_span(e, y - 1, &la, &ra)) {
            in_l = std::max(in_l, la);
            in_r = std::min(in_r, ra);
        } else {
            in_r = in_l - 1;
        }
        if (ellipse_span(e, y + 1, &lb, &rb)) {
            in_l = std::max(in_l, lb);
            in_r = std::min(in_r, rb);
        } else {
            in_r = in_l - 1;
        }
        if (in_l > in_r) {
            for (int64_t x = std::max<int64_t>(l, 0); x <= std::min<int64_t>(r, SCREEN_WIDTH - 1); ++x) put(p, x, y, colour);
            continue;
        }
        for (int64_t x = std::max<int64_t>(l, 0); x <= std::min<int64_t>(in_l - 1, SCREEN_WIDTH - 1); ++x) put(p, x, y, colour);
        for (int64_t x = std::max<int64_t>(in_r + 1, 0); x <= std::min<int64_t>(r, SCREEN_WIDTH - 1); ++x) put(p, x, y, colour);
    }
    touched(gfx.page);
}

void gfx_fill_ellipse(int x0, int y0, int x1, int y1, int colour) {
    uint8_t* p = target_page();
    if (p == nullptr) return;
    EllipseBox e = ellipse_box(x0, y0, x1, y1);
    int64_t ya = std::max<int64_t>(e.top, 0), yb = std::min<int64_t>(e.bottom, SCREEN_HEIGHT - 1);
    for (int64_t y = ya; y <= yb; ++y) {
        int64_t l, r;
        if (ellipse_span(e, y, &l, &r)) fill_span(p, y, l, r, colour);
    }
    touched(gfx.page);
}

void gfx_copy_rect(int from_page, int x0, int y0, int x1, int y1, int to_page, int to_x, int to_y) {
    uint8_t* src = page_pixels(from_page);
    uint8_t* dst = page_pixels(to_page);
    if (src == nullptr || dst == nullptr) return;
    int64_t sx = std::min(x0, x1), sy = std::min(y0, y1);
    int64_t ex = std::max(x0, x1), ey = std::max(y0, y1);
    int64_t dx = to_x, dy = to_y;
    // Clip the source to the screen, moving the destination with it.
    if (sx < 0) { dx += -sx; sx = 0; }
    if (sy < 0) { dy += -sy; sy = 0; }
    ex = std::min<int64_t>(ex, SCREEN_WIDTH - 1);
    ey = std::min<int64_t>(ey, SCREEN_HEIGHT - 1);
    // Clip the destination, moving the source with it.
    if (dx < 0) { sx += -dx; dx = 0; }
    if (dy < 0) { sy += -dy; dy = 0; }
    int64_t w = std::min<int64_t>(ex - sx + 1, SCREEN_WIDTH - dx);
    int64_t h = std::min<int64_t>(ey - sy + 1, SCREEN_HEIGHT - dy);
    if (w <= 0 || h <= 0) return;
    bool upward = (src == dst) && dy > sy;  // rows read from the bottom first
    for (int64_t k = 0; k < h; ++k) {
        int64_t row = upward ? h - 1 - k : k;
        std::memmove(dst + (dy + row) * SCREEN_WIDTH + dx, src + (sy + row) * SCREEN_WIDTH + sx, static_cast<size_t>(w));
    }
    touched(to_page);
}
