// The window's kept place: read, written and fitted to the display.
#include "window_place.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

constexpr int PLACE_LIMIT = 32767;

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

bool window_place_read(const char* path, WindowPlace& place) {
    FILE* f = std::fopen(path, "r");
    if (f == nullptr) return false;
    char line[128] = "";
    const bool got = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!got) return false;
    WindowPlace p{};
    char rest[2] = "";
    // The extra %1s catches anything but white space after the fifth number: "10 20 960 720 0 x"
    // gives 6 and is refused, as is a line with fewer than five numbers.
    const int n = std::sscanf(line, "%d %d %d %d %d %1s", &p.x, &p.y, &p.w, &p.h, &p.maximized, rest);
    if (n != 5) return false;
    if (!in_range(p.x, -PLACE_LIMIT, PLACE_LIMIT) || !in_range(p.y, -PLACE_LIMIT, PLACE_LIMIT)) return false;
    if (!in_range(p.w, 1, PLACE_LIMIT) || !in_range(p.h, 1, PLACE_LIMIT)) return false;
    if (p.maximized != 0 && p.maximized != 1) return false;
    // Set only after every check, so a refused line leaves the caller's place as it was.
    place = p;
    return true;
}

bool window_place_write(const char* path, const WindowPlace& place) {
    const std::string fresh = std::string(path) + ".NEW";
    FILE* f = std::fopen(fresh.c_str(), "w");
    if (f == nullptr) return false;
    const bool written = std::fprintf(f, "%d %d %d %d %d\n", place.x, place.y, place.w, place.h,
                                      place.maximized != 0 ? 1 : 0) > 0;
    // fclose comes first in the test: it runs even after a failed print, and buffered text may
    // fail to reach the disk only there. The rename is tried last, so any failure before it leaves
    // the old file in place.
    if (std::fclose(f) != 0 || !written || std::rename(fresh.c_str(), path) != 0) {
        unlink(fresh.c_str());
        return false;
    }
    return true;
}

WindowPlace window_place_fit(const WindowPlace& kept, const DisplayBounds& display, int min_w, int min_h) {
    WindowPlace p = kept;
    // On a display smaller than the minimum, the minimum wins, so clamp's upper bound is never
    // below its lower one.
    const int most_w = display.w > min_w ? display.w : min_w;
    const int most_h = display.h > min_h ? display.h : min_h;
    p.w = clamp(p.w, min_w, most_w);
    p.h = clamp(p.h, min_h, most_h);
    // Wholly on the display where it fits; else its top left corner on it.
    const int right = display.x + display.w - p.w;
    const int bottom = display.y + display.h - p.h;
    // With a display from 0, 1280 wide, and a window 960 wide, right is 320, so a kept x of 500
    // becomes 320.
    p.x = clamp(p.x, display.x, right > display.x ? right : display.x);
    p.y = clamp(p.y, display.y, bottom > display.y ? bottom : display.y);
    return p;
}
