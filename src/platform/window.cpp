// The SDL2 window: presents 640 x 350 colour-index frames in the 4:3 shape
// of the monitor, turns the window's keys and mouse into the PC's codes and
// the mouse driver's input, and sounds the bell.
#include "window.h"

#include "keyboard.h"
#include "mouse_driver.h"
#include "page_store.h"
#include "sharp_scale.h"
#include "video.h"
#include "window_place.h"
#include "x11_picture.h"

#include <SDL.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int DEFAULT_WIDTH = 960;
constexpr int DEFAULT_HEIGHT = 720;
// The smallest window whose picture still gives every screen column and
// row a pixel of its own, so that no stroke of a letter drops out.
constexpr int MIN_WIDTH = SCREEN_WIDTH;
constexpr int MIN_HEIGHT = SCREEN_WIDTH * 3 / 4;
constexpr int AUDIO_RATE = 22050;
constexpr int TONE_HZ = 880;
constexpr int TONE_MS = 110;
constexpr int GAP_MS = 60;  // silence after each tone, so a pair sounds as two

struct HeldButton {
    int button;
    bool down;
    int wx, wy;
};
constexpr int HELD_BUTTONS = 32;

struct WindowState {
    SDL_Window* window = nullptr;
    // Without a renderer an X window is drawn a band of rows at a time
    // (x11_picture.h), and another window straight into its own picture,
    // which SDL's software renderer would otherwise copy a texture into.
    bool banded = false;
    bool direct = false;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;  // the scaled picture, as big as the picture area
    int texture_w = 0, texture_h = 0;
    // The window's close button was used and the program was asked to
    // leave; a second close before the person does anything else ends it.
    bool close_asked = false;
    uint32_t events = 0;  // events taken, for the idle wait
    // Button changes held back: a button's change waits until the program
    // has read the buttons since its last change (or for half a second),
    // so that a click whose press and release come in one batch of window
    // events is still seen down by the next query, as a slower click is.
    HeldButton held[HELD_BUTTONS];
    int held_count = 0;
    bool unread[MOUSE_BUTTONS] = {};        // a change applied, not read yet
    uint32_t reads_at[MOUSE_BUTTONS] = {};  // mouse_button_reads() at that change
    Uint64 held_since = 0;
    bool audio_tried = false;
    SDL_AudioDeviceID audio = 0;
    // A wait just ended without an event: it watched the display
    // connection and nothing came, so the polls that follow it within
    // QUIET_LOOK_MS do not read the connection again (a loop polls
    // several times a round). One look per wake-up, not one per poll.
    bool quiet = false;
    Uint64 quiet_since = 0;
    bool fullscreen = false;  // opened full screen: its place is not kept
    // The kept place asked for; checked once the window is first shown,
    // since a window manager may put the window off it by its frame.
    bool place_check = false;
    int wanted_x = 0, wanted_y = 0;
};
constexpr Uint64 QUIET_LOOK_MS = 5;

WindowState win;

// Measured in window coordinates, the units in which SDL reports mouse positions.
WindowArea current_area() {
    int w = 0, h = 0;
    SDL_GetWindowSize(win.window, &w, &h);
    return window_screen_area(w, h);
}

// Function keys F1..F12 with their plain, Shift, Ctrl and Alt scan codes.
int function_key_scan(int n, Uint16 mod) {
    if (n <= 10) {
        // Alt wins over Ctrl, and Ctrl over Shift. F1 to F10 count up from their row's first code,
        // so Shift-F3 is SCAN_SHIFT_F1 + 2.
        if (mod & KMOD_ALT) return SCAN_ALT_F1 + n - 1;
        if (mod & KMOD_CTRL) return SCAN_CTRL_F1 + n - 1;
        if (mod & KMOD_SHIFT) return SCAN_SHIFT_F1 + n - 1;
        return SCAN_F1 + n - 1;
    }
    int i = n - 11;  // 0 for F11, 1 for F12
    if (mod & KMOD_ALT) return SCAN_ALT_F11 + i;
    if (mod & KMOD_CTRL) return SCAN_CTRL_F11 + i;
    if (mod & KMOD_SHIFT) return SCAN_SHIFT_F11 + i;
    return SCAN_F11 + i;
}

// Navigation keys, also from the keypad with Num Lock off.
int navigation_scan(SDL_Keycode k, Uint16 mod) {
    bool keypad_nav = (mod & KMOD_NUM) == 0;
    switch (k) {
    case SDLK_UP: return SCAN_UP;
    case SDLK_DOWN: return SCAN_DOWN;
    case SDLK_LEFT: return SCAN_LEFT;
    case SDLK_RIGHT: return SCAN_RIGHT;
    case SDLK_HOME: return SCAN_HOME;
    case SDLK_END: return SCAN_END;
    case SDLK_PAGEUP: return SCAN_PGUP;
    case SDLK_PAGEDOWN: return SCAN_PGDN;
    case SDLK_INSERT: return SCAN_INS;
    case SDLK_DELETE: return SCAN_DEL;
    default: break;
    }
    // With Num Lock on the keypad digits are left to text input; 0 makes key_down queue nothing.
    if (!keypad_nav) return 0;
    switch (k) {
    case SDLK_KP_8: return SCAN_UP;
    case SDLK_KP_2: return SCAN_DOWN;
    case SDLK_KP_4: return SCAN_LEFT;
    case SDLK_KP_6: return SCAN_RIGHT;
    case SDLK_KP_7: return SCAN_HOME;
    case SDLK_KP_1: return SCAN_END;
    case SDLK_KP_9: return SCAN_PGUP;
    case SDLK_KP_3: return SCAN_PGDN;
    case SDLK_KP_0: return SCAN_INS;
    case SDLK_KP_PERIOD: return SCAN_DEL;
    default: return 0;
    }
}

// A key-down: the keys that give no text (characters come as text input).
void key_down(const SDL_Keysym& ks) {
    SDL_Keycode k = ks.sym;
    Uint16 mod = ks.mod;
    bool ctrl = (mod & KMOD_CTRL) != 0;
    if (k == SDLK_PRINTSCREEN) {
        key_type_break(ctrl ? BREAK_CTRL_P : (mod & KMOD_ALT) ? BREAK_SYSRQ : BREAK_PRINT_SCREEN);
        return;
    }
    if (k == SDLK_SYSREQ) return key_type_break(BREAK_SYSRQ);
    if ((k == SDLK_PAUSE || k == SDLK_SCROLLLOCK) && ctrl) return key_type_break(BREAK_CTRL_BREAK);
    if (ctrl && (mod & KMOD_ALT) == 0 && k >= SDLK_a && k <= SDLK_z) {
        if (k == SDLK_c) return key_type_break(BREAK_CTRL_C);
        if (k == SDLK_s) return key_type_break(BREAK_CTRL_S);
        if (k == SDLK_p) return key_type_break(BREAK_CTRL_P);
        // SDL's letter keycodes are lower-case ASCII, so the distance from SDLK_a gives the
        // control code: Ctrl-B is 1 + 1 = 2, Ctrl-Z is 26.
        return key_type(static_cast<int>(k - SDLK_a) + 1, 0);
    }
    switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key_type(KEY_ENTER, 0);
    case SDLK_ESCAPE: return key_type(KEY_ESC, 0);
    case SDLK_BACKSPACE: return key_type(KEY_BACKSPACE, 0);
    case SDLK_TAB:
        if (mod & KMOD_SHIFT) return key_type(0, SCAN_SHIFT_TAB);
        return key_type(KEY_TAB, 0);
    default: break;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) return key_type(0, function_key_scan(static_cast<int>(k - SDLK_F1) + 1, mod));
    int scan = navigation_scan(k, mod);
    if (scan != 0) key_type(0, scan);
}

// Every byte of a multi-byte UTF-8 character is 0x80 or above, so such a character is dropped
// whole, never in part.
void text_input(const char* utf8) {
    // Only ASCII characters have the same codes on the PC; others are dropped.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p != 0; p++)
        if (*p >= 0x20 && *p < 0x7F) key_type(*p, 0);
}

void mouse_to_grid(int wx, int wy) {
    int sx = 0, sy = 0;
    window_to_screen(current_area(), wx, wy, sx, sy);
    mouse_input_move(sx, sy);
}

void apply_button(const HeldButton& b) {
    mouse_to_grid(b.wx, b.wy);
    mouse_input_button(b.button, b.down);
    win.unread[b.button] = true;
    win.reads_at[b.button] = mouse_button_reads();
}

bool may_change(int button) {
    if (win.unread[button] && mouse_button_reads() != win.reads_at[button]) win.unread[button] = false;
    return !win.unread[button];
}

// A button change from the window: applied now, or held when that button's
// last change has not been read yet (or earlier changes are still held).
void button_event(const HeldButton& b) {
    if (win.held_count == 0 && may_change(b.button)) return apply_button(b);
    if (win.held_count == 0) win.held_since = SDL_GetTicks64();
    if (win.held_count == HELD_BUTTONS) {
        apply_button(win.held[0]);
        std::memmove(win.held, win.held + 1, sizeof(HeldButton) * (HELD_BUTTONS - 1));
        win.held_count--;
    }
    win.held[win.held_count++] = b;
}

// At each poll the held changes go on in order, each once the one before
// it of the same button has been read.
void release_held_buttons() {
    constexpr Uint64 HOLD_MS = 500;
    bool stale = win.held_count > 0 && SDL_GetTicks64() - win.held_since >= HOLD_MS;
    while (win.held_count > 0 && (stale || may_change(win.held[0].button))) {
        apply_button(win.held[0]);
        std::memmove(win.held, win.held + 1, sizeof(HeldButton) * static_cast<size_t>(win.held_count - 1));
        win.held_count--;
        win.held_since = SDL_GetTicks64();
        stale = false;
    }
}

// The renderer when TAVRO_RENDERER names one ("accelerated": the best the
// machine has; or an SDL render driver's name such as "opengl"), else
// SDL's software renderer.
SDL_Renderer* make_renderer(SDL_Window* window) {
    const char* wanted = std::getenv("TAVRO_RENDERER");
    if (wanted != nullptr && wanted[0] != '\0' && std::strcmp(wanted, "software") != 0) {
        int index = -1;
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (std::strcmp(wanted, "accelerated") != 0) {
            flags = 0;
            for (int i = 0; i < SDL_GetNumRenderDrivers() && index < 0; i++) {
                SDL_RendererInfo info{};
                if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, wanted) == 0) index = i;
            }
        }
        if (index >= 0 || flags != 0) {
            SDL_Renderer* r = SDL_CreateRenderer(window, index, flags);
            if (r != nullptr) return r;
        }
        std::fprintf(stderr, "TAVRO_RENDERER=%s cannot be used: using the software renderer\n", wanted);
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The window title: the suite's name and the running program's file name
// (the executable's own, as the argument vector's first word is a slot of
// the hand-back row).
void set_title() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    const char* name = "";
    if (n > 0) {
        path[n] = '\0';
        const char* slash = std::strrchr(path, '/');
        name = slash != nullptr ? slash + 1 : path;
    }
    char title[4200];
    std::snprintf(title, sizeof title, name[0] != '\0' ? "Tavro organizer - %s" : "Tavro organizer%s", name);
    SDL_SetWindowTitle(win.window, title);
}

// The first close asks the program to leave as Esc does (its own save
// question follows); a second one, before the person types or clicks
// anything, ends it at once.
void close_window() {
    if (win.close_asked) {
        std::fprintf(stderr, "window closed twice: program ended\n");
        std::exit(0);
    }
    win.close_asked = true;
    key_type(KEY_ESC, 0);
}

// Runs a function with standard error sent to /dev/null: the sound
// libraries print their own complaints on a machine without sound.
template <typename F>
void quietly(F f) {
    std::fflush(stderr);
    int saved = dup(2);
    int null_fd = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null_fd >= 0) dup2(null_fd, 2);
    f();
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (null_fd >= 0) close(null_fd);
}

// Whether the machine can sound at all: a sound server's socket, or a
// playback device. Without either the sound libraries are not even tried,
// which saves their start-up (over a megabyte) and their complaints.
bool sound_present() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const char* server = std::getenv("PULSE_SERVER");
    if ((driver != nullptr && driver[0] != '\0') || (server != nullptr && server[0] != '\0')) return true;
    struct stat st {};
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (run != nullptr && run[0] != '\0') {
        for (const char* socket : {"/pulse/native", "/pipewire-0"}) {
            char path[4096];
            std::snprintf(path, sizeof path, "%s%s", run, socket);
            if (stat(path, &st) == 0) return true;
        }
    }
    DIR* dir = opendir("/dev/snd");
    if (dir == nullptr) return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        size_t n = std::strlen(entry->d_name);
        if (std::strncmp(entry->d_name, "pcmC", 4) == 0 && n > 4 && entry->d_name[n - 1] == 'p') found = true;
    }
    closedir(dir);
    return found;
}

// Only a window on a real display has a place to keep (not SDL's dummy
// or off-screen drivers, which the tests use).
bool place_kept() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0 &&
           std::strcmp(driver, "evdev") != 0;
}

// The first time the window is shown: a window manager that put the window
// off the place asked for (where its frame, not the window, was asked to
// be) puts it off by as much again on a move, so the window is moved once
// by that much the other way.
void check_place() {
    if (!win.place_check) return;
    win.place_check = false;
    int x = 0, y = 0;
    SDL_GetWindowPosition(win.window, &x, &y);
    if (x != win.wanted_x || y != win.wanted_y)
        SDL_SetWindowPosition(win.window, 2 * win.wanted_x - x, 2 * win.wanted_y - y);
}

// One event: true when the window must be drawn again.
bool handle_event(const SDL_Event& e) {
    win.events++;
    switch (e.type) {
    case SDL_QUIT: close_window(); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) check_place();
        return e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
               e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_SHOWN;
    case SDL_KEYDOWN:
        win.close_asked = false;
        key_down(e.key.keysym);
        break;
    case SDL_TEXTINPUT: text_input(e.text.text); break;
    case SDL_MOUSEMOTION: mouse_to_grid(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT) {
            if (e.type == SDL_MOUSEBUTTONDOWN) win.close_asked = false;
            button_event(HeldButton{e.button.button == SDL_BUTTON_LEFT ? MOUSE_LEFT : MOUSE_RIGHT,
                                    e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y});
        }
        break;
    default: break;
    }
    return false;
}

}  // namespace

// The largest centred 4:3 area. A window of 1000 x 600 is too wide (3000 > 2400), so the height
// decides: 800 x 600 at x = 100. In 600 x 600 the width decides: 600 x 450 at y = 75.
WindowArea window_screen_area(int window_w, int window_h) {
    WindowArea a{0, 0, window_w, window_h};
    if (window_w <= 0 || window_h <= 0) return WindowArea{0, 0, 1, 1};
    if (static_cast<long>(window_w) * 3 > static_cast<long>(window_h) * 4) {
        a.h = window_h;
        a.w = window_h * 4 / 3;
    } else {
        a.w = window_w;
        a.h = window_w * 3 / 4;
    }
    // Rounding can give 0 (a width of 1 gives 1 * 3 / 4 = 0), and window_to_screen divides by both
    // sizes.
    if (a.w < 1) a.w = 1;
    if (a.h < 1) a.h = 1;
    a.x = (window_w - a.w) / 2;
    a.y = (window_h - a.h) / 2;
    return a;
}

// Points on the bars are held to the nearest edge of the grid. With an area 800 wide at x = 100,
// wx = 500 gives 320, and wx = 50 gives -40, held to 0.
void window_to_screen(const WindowArea& a, int wx, int wy, int& sx, int& sy) {
    long x = (static_cast<long>(wx) - a.x) * SCREEN_WIDTH / a.w;
    long y = (static_cast<long>(wy) - a.y) * SCREEN_HEIGHT / a.h;
    sx = static_cast<int>(x < 0 ? 0 : x >= SCREEN_WIDTH ? SCREEN_WIDTH - 1 : x);
    sy = static_cast<int>(y < 0 ? 0 : y >= SCREEN_HEIGHT ? SCREEN_HEIGHT - 1 : y);
}

bool window_open(bool fullscreen) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The software renderer's picture is the window's own; SDL would
    // otherwise put a graphics stack under it.
    const char* renderer = std::getenv("TAVRO_RENDERER");
    if (renderer == nullptr || renderer[0] == '\0' || std::strcmp(renderer, "software") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = DEFAULT_WIDTH, h = DEFAULT_HEIGHT;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    SDL_Rect display{};
    const bool bounds = SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0;
    WindowPlace kept{};
    const bool placed = !fullscreen && bounds && place_kept() && window_place_read(WINDOW_PLACE_FILE, kept);
    if (placed) {
        // Where, and as large as, the window of the program before.
        const WindowPlace p =
            window_place_fit(kept, DisplayBounds{display.x, display.y, display.w, display.h}, MIN_WIDTH, MIN_HEIGHT);
        x = p.x;
        y = p.y;
        w = p.w;
        h = p.h;
        if (p.maximized != 0) flags |= SDL_WINDOW_MAXIMIZED;
    }
    win.place_check = placed && (flags & SDL_WINDOW_MAXIMIZED) == 0;
    win.wanted_x = x;
    win.wanted_y = y;
    win.fullscreen = fullscreen;
    if (fullscreen && bounds) {
        // Made as big as the display and borderless, so that it covers the
        // display also where no window manager acts on the full-screen request.
        x = display.x;
        y = display.y;
        w = display.w;
        h = display.h;
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    }
    win.window = SDL_CreateWindow("Tavro organizer", x, y, w, h, flags);
    if (win.window != nullptr) {
        SDL_SetWindowMinimumSize(win.window, MIN_WIDTH, MIN_HEIGHT);
        set_title();
        // Software: an X window with 32-bit pixels 0x00RRGGBB in bands;
        // another window's own picture, when it has such pixels; otherwise
        // SDL's software renderer. The window's own picture is never asked
        // for when the bands are used: it would be as big as the window.
        if (renderer == nullptr || renderer[0] == '\0' || std::strcmp(renderer, "software") == 0)
            win.banded = x11_picture_open(win.window);
        if (!win.banded && (renderer == nullptr || renderer[0] == '\0' || std::strcmp(renderer, "software") == 0)) {
            SDL_Surface* surface = SDL_GetWindowSurface(win.window);
            win.direct = surface != nullptr && surface->format->BytesPerPixel == 4 &&
                         surface->format->Rmask == 0xFF0000 && surface->format->Gmask == 0xFF00 &&
                         surface->format->Bmask == 0xFF;
        }
        if (!win.banded && !win.direct) win.renderer = make_renderer(win.window);
    }
    if (!win.banded && !win.direct && win.renderer == nullptr) {
        window_close();
        return false;
    }
    // The driver's pointer is drawn into the frame; the host's is hidden.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    win.close_asked = false;
    win.held_count = 0;
    for (bool& u : win.unread) u = false;
    return true;
}

void window_keep_place() {
    if (win.window == nullptr || win.fullscreen || !place_kept()) return;
    WindowPlace p{};
    SDL_GetWindowPosition(win.window, &p.x, &p.y);
    SDL_GetWindowSize(win.window, &p.w, &p.h);
    p.maximized = (SDL_GetWindowFlags(win.window) & SDL_WINDOW_MAXIMIZED) != 0 ? 1 : 0;
    if (p.w > 0 && p.h > 0) window_place_write(WINDOW_PLACE_FILE, p);
}

void window_close() {
    window_keep_place();
    if (win.audio != 0) SDL_CloseAudioDevice(win.audio);
    win.audio = 0;
    win.audio_tried = false;
    if (win.texture != nullptr) SDL_DestroyTexture(win.texture);
    if (win.renderer != nullptr) SDL_DestroyRenderer(win.renderer);
    if (win.banded) x11_picture_close();
    if (win.window != nullptr) SDL_DestroyWindow(win.window);
    win.texture = nullptr;
    win.texture_w = win.texture_h = 0;
    win.renderer = nullptr;
    win.banded = false;
    win.direct = false;
    win.window = nullptr;
    SDL_Quit();
}

bool window_pump() {
    if (win.window == nullptr) return false;
    bool redraw = false;
    release_held_buttons();
    if (win.quiet && win.held_count == 0 && SDL_GetTicks64() - win.quiet_since < QUIET_LOOK_MS &&
        !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return false;
    win.quiet = false;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (handle_event(e)) redraw = true;
    return redraw;
}

uint32_t window_event_count() { return win.events; }

int window_wait(int ms) {
    if (win.window == nullptr) return 0;
    // A held button change goes on at a poll after a read: no long sleep.
    if (win.held_count > 0) ms = ms < 20 ? ms : 20;
    // The event stays in the queue for the next pump, so that the events
    // of a poll are always taken together.
    if (ms < 1) ms = 1;
    // Events SDL holds already; else the X connection itself is watched,
    // so that a wait that ends with nothing has read nothing.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return 1;
    const int watched = x11_wait_for_input(win.window, ms);
    if (watched < 0) {
        // Not an X window: SDL waits, and the polls after it look again.
        win.quiet = false;
        return SDL_WaitEventTimeout(nullptr, ms) != 0 ? 1 : 0;
    }
    win.quiet = watched == 0;
    win.quiet_since = SDL_GetTicks64();
    return watched;
}

namespace {

void present_direct(const uint8_t* pixels, const uint32_t palette[16]) {
    // The window's picture is made again after a resize: asked for each time.
    SDL_Surface* surface = SDL_GetWindowSurface(win.window);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
    WindowArea a = window_screen_area(surface->w, surface->h);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // The bars beside or above and below the picture are black.
    const SDL_Rect bars[4] = {{0, 0, surface->w, a.y},
                              {0, a.y + a.h, surface->w, surface->h - a.y - a.h},
                              {0, a.y, a.x, a.h},
                              {a.x + a.w, a.y, surface->w - a.x - a.w, a.h}};
    for (const SDL_Rect& bar : bars)
        for (int y = bar.y; bar.w > 0 && y < bar.y + bar.h; y++)
            std::memset(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + bar.x * 4, 0,
                        static_cast<size_t>(bar.w) * 4);
    uint8_t* corner = static_cast<uint8_t*>(surface->pixels) + a.y * surface->pitch + a.x * 4;
    sharp_scale_rgb888(pixels, palette, a.w, a.h, reinterpret_cast<uint32_t*>(corner), surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(win.window);
}

}  // namespace

void window_present(const uint8_t* pixels) {
    if (win.banded || win.direct) {
        uint32_t palette[16];
        for (int c = 0; c < 16; c++) palette[c] = palette_rgb(c);
        if (win.direct) return present_direct(pixels, palette);
        int w = 0, h = 0;
        SDL_GetWindowSize(win.window, &w, &h);
        x11_picture_present(pixels, palette, w, h);
        return;
    }
    if (win.renderer == nullptr) return;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(win.renderer, &ow, &oh);
    WindowArea a = window_screen_area(ow, oh);
    if (win.texture == nullptr || win.texture_w != a.w || win.texture_h != a.h) {
        // The old picture goes first, so that two are never held at once.
        if (win.texture != nullptr) SDL_DestroyTexture(win.texture);
        win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, a.w, a.h);
        win.texture_w = win.texture != nullptr ? a.w : 0;
        win.texture_h = win.texture != nullptr ? a.h : 0;
        if (win.texture == nullptr) return;
    }
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(win.texture, nullptr, &out, &pitch) != 0) return;
    uint32_t palette[16];
    for (int c = 0; c < 16; c++) palette[c] = palette_rgb(c);
    sharp_scale(pixels, palette, a.w, a.h, static_cast<uint16_t*>(out), pitch);
    SDL_UnlockTexture(win.texture);
    SDL_Rect dst{a.x, a.y, a.w, a.h};
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, win.texture, nullptr, &dst);
    SDL_RenderPresent(win.renderer);
}

void window_beep() {
    if (win.window == nullptr) return;
    if (!win.audio_tried) {
        win.audio_tried = true;
        // No sound device is no error: the bell is then silent.
        if (sound_present()) quietly([] {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
            SDL_AudioSpec want{};
            want.freq = AUDIO_RATE;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 512;
            SDL_AudioSpec have{};
            win.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (win.audio != 0)
                SDL_PauseAudioDevice(win.audio, 0);
            else
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
        });
    }
    if (win.audio == 0) return;
    // Rings do not pile up beyond a second of sound.
    if (SDL_GetQueuedAudioSize(win.audio) > static_cast<Uint32>(AUDIO_RATE * 2)) return;
    constexpr int tone = AUDIO_RATE * TONE_MS / 1000;
    constexpr int gap = AUDIO_RATE * GAP_MS / 1000;
    static_assert(tone + gap < 8192);
    int16_t samples[tone + gap];
    const int half_period = AUDIO_RATE / TONE_HZ / 2;
    for (int i = 0; i < tone; i++) samples[i] = (i / half_period) % 2 == 0 ? 3000 : -3000;
    for (int i = tone; i < tone + gap; i++) samples[i] = 0;
    SDL_QueueAudio(win.audio, samples, sizeof samples);
}
