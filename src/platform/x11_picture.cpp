// The X presenter of the window's picture (x11_picture.h). The band buffer
// holds 32-bit pixels 0xFFRRGGBB in the machine's byte order; the image
// says so, and Xlib reorders the bytes for a server of the other order.
#include "x11_picture.h"

#include "sharp_scale.h"
#include "window.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr int BAND_PIXELS = 65536;

struct X11Picture {
    Display* display = nullptr;
    ::Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    std::vector<uint32_t> band;  // one band of the picture, rows back to back
};

X11Picture xp;

int native_byte_order() {
    const uint32_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1 ? LSBFirst : MSBFirst;
}

// Whether the server takes images of this depth as 32 bits a pixel.
bool depth_has_32_bit_pixels(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    if (formats == nullptr) return false;
    bool found = false;
    for (int i = 0; i < count; i++)
        if (formats[i].depth == depth && formats[i].bits_per_pixel == 32) found = true;
    XFree(formats);
    return found;
}

// Rows of one band of a picture w pixels wide: about 256 KB of pixels.
int band_rows(int w) {
    if (w < 1) return 1;
    int rows = BAND_PIXELS / w;
    return rows < 1 ? 1 : rows;
}

}  // namespace

bool x11_picture_open(SDL_Window* window) {
    x11_picture_close();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    ::Window xwindow = info.info.x11.window;
    XWindowAttributes attributes{};
    if (display == nullptr || XGetWindowAttributes(display, xwindow, &attributes) == 0) return false;
    Visual* visual = attributes.visual;
    if (visual == nullptr || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
        visual->blue_mask != 0xFF || (attributes.depth != 24 && attributes.depth != 32) ||
        !depth_has_32_bit_pixels(display, attributes.depth))
        return false;
    GC gc = XCreateGC(display, xwindow, 0, nullptr);
    if (gc == nullptr) return false;
    xp.display = display;
    xp.window = xwindow;
    xp.gc = gc;
    xp.visual = visual;
    xp.depth = attributes.depth;
    return true;
}

void x11_picture_close() {
    if (xp.gc != nullptr) XFreeGC(xp.display, xp.gc);
    xp = X11Picture{};
}

void x11_picture_present(const uint8_t* pixels, const uint32_t palette[16], int window_w, int window_h) {
    if (xp.gc == nullptr || window_w < 1 || window_h < 1) return;
    // X coordinates are 16-bit: a larger window is drawn as far as they reach.
    if (window_w > 32767) window_w = 32767;
    if (window_h > 32767) window_h = 32767;
    WindowArea a = window_screen_area(window_w, window_h);
    // The bars beside or above and below the picture are black.
    XSetForeground(xp.display, xp.gc, 0);
    const XRectangle bars[4] = {
        {0, 0, static_cast<unsigned short>(window_w), static_cast<unsigned short>(a.y)},
        {0, static_cast<short>(a.y + a.h), static_cast<unsigned short>(window_w),
         static_cast<unsigned short>(window_h - a.y - a.h)},
        {0, static_cast<short>(a.y), static_cast<unsigned short>(a.x), static_cast<unsigned short>(a.h)},
        {static_cast<short>(a.x + a.w), static_cast<short>(a.y),
         static_cast<unsigned short>(window_w - a.x - a.w), static_cast<unsigned short>(a.h)}};
    for (const XRectangle& bar : bars)
        if (bar.width > 0 && bar.height > 0) XFillRectangle(xp.display, xp.window, xp.gc, bar.x, bar.y, bar.width,
                                                            bar.height);
    const int rows = band_rows(a.w);
    const size_t need = static_cast<size_t>(a.w) * static_cast<size_t>(rows);
    if (xp.band.size() != need) {
        // The old band goes first, so that two are never held at once.
        std::vector<uint32_t>().swap(xp.band);
        xp.band.resize(need);
    }
    XImage* image = XCreateImage(xp.display, xp.visual, static_cast<unsigned>(xp.depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(xp.band.data()), static_cast<unsigned>(a.w),
                                 static_cast<unsigned>(rows), 32, a.w * 4);
    if (image == nullptr) return;
    image->byte_order = native_byte_order();
    if (image->bits_per_pixel == 32) {
        for (int y = 0; y < a.h; y += rows) {
            int n = a.h - y < rows ? a.h - y : rows;
            sharp_scale_rows_rgb888(pixels, palette, a.w, a.h, y, n, xp.band.data(), a.w * 4);
            XPutImage(xp.display, xp.window, xp.gc, image, 0, 0, a.x, a.y + y, static_cast<unsigned>(a.w),
                      static_cast<unsigned>(n));
        }
    }
    // The buffer is the band's, not the image's.
    image->data = nullptr;
    XDestroyImage(image);
    XFlush(xp.display);
}

int x11_wait_for_input(SDL_Window* window, int ms) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return -1;
    Display* display = info.info.x11.display;
    if (display == nullptr) return -1;
    // What was drawn goes out before the sleep; events Xlib has read
    // already are not on the connection any more.
    XFlush(display);
    if (XQLength(display) > 0) return 1;
    pollfd p{ConnectionNumber(display), POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&p, 1, ms < 0 ? 0 : ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 ? 1 : 0;
}
