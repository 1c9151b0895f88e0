// Snapshots of the tests that run programs: a `snap` PNG read back into
// pixels, and the pixels two snapshots differ in, inside a rectangle or
// outside a set of them.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct Snapshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
    bool ok() const { return width > 0 && height > 0; }
    uint32_t at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return static_cast<uint32_t>(rgb[i]) << 16 | static_cast<uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};

// The snapshot at path; not ok() when it is missing or unreadable.
inline Snapshot read_snapshot(const std::string& path) {
    Snapshot s;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return s;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return s;
    s.width = static_cast<int>(image.width);
    s.height = static_cast<int>(image.height);
    s.rgb = std::move(rgb);
    return s;
}

struct PixelRect {
    int x0, y0, x1, y1;  // inclusive
    bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Pixels that differ inside the rectangle (every pixel when the sizes differ).
inline int pixels_differing_in(const Snapshot& a, const Snapshot& b, PixelRect r) {
    if (a.width != b.width || a.height != b.height || !a.ok()) return (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
    int n = 0;
    for (int y = r.y0; y <= r.y1 && y < a.height; ++y)
        for (int x = r.x0; x <= r.x1 && x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) ++n;
    return n;
}

// Pixels that differ outside every one of the rectangles.
inline int pixels_differing_outside(const Snapshot& a, const Snapshot& b, const std::vector<PixelRect>& allowed) {
    if (a.width != b.width || a.height != b.height || !a.ok()) return a.width * a.height + 1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            bool inside = false;
            for (const PixelRect& r : allowed) inside = inside || r.holds(x, y);
            if (!inside && a.at(x, y) != b.at(x, y)) ++n;
        }
    return n;
}
