// Reads back what an X window shows, for the real-window test: whether the
// bars beside the 4:3 picture are black, the share of the picture's pixels
// that are exactly one of the 16 screen colours (sharp scaling keeps most
// of them so; a picture smeared, shifted or in the wrong byte order does
// not), and the colour shown at the middle of given screen points.
// Usage: x_window_picture WINDOW_ID [X Y]...  (X 0..639, Y 0..349)
// Prints "bars N" (pixels of the bars that are not black), "exact P"
// (per cent) and one "at X Y RRGGBB" line a point.
#include "page_store.h"
#include "window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: x_window_picture WINDOW_ID [X Y]...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_window_picture: no display\n");
        return 1;
    }
    Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fprintf(stderr, "x_window_picture: no such window\n");
        return 1;
    }
    const int w = attributes.width, h = attributes.height;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                              ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "x_window_picture: the window cannot be read\n");
        return 1;
    }
    auto rgb = [&](int x, int y) { return static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu; };
    const WindowArea a = window_screen_area(w, h);
    long bars = 0, exact = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            bool inside = x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
            uint32_t c = rgb(x, y);
            if (!inside) {
                bars += c != 0;
                continue;
            }
            for (int i = 0; i < 16; i++)
                if (c == palette_rgb(i)) {
                    exact++;
                    break;
                }
        }
    std::printf("bars %ld\n", bars);
    std::printf("exact %ld\n", exact * 100 / (static_cast<long>(a.w) * a.h));
    for (int i = 2; i + 1 < argc; i += 2) {
        int sx = std::atoi(argv[i]), sy = std::atoi(argv[i + 1]);
        int x = a.x + (2 * sx + 1) * a.w / (2 * SCREEN_WIDTH);
        int y = a.y + (2 * sy + 1) * a.h / (2 * SCREEN_HEIGHT);
        std::printf("at %d %d %06X\n", sx, sy, x >= 0 && x < w && y >= 0 && y < h ? rgb(x, y) : 0u);
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
