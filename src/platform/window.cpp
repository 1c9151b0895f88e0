// The SDL2 window: presents 640 x 350 colour-index frames in the 4:3 shape
// of the monitor, turns the window's keys and mouse into the PC's codes and
// the mouse driver's input, and sounds the bell.
#include "window.h"

#include "keyboard.h"
#include "mouse_driver.h"
#include "page_store.h"
#include "video.h"

#include <SDL.h>

#include <errno.h>  // program_invocation_short_name

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// All functions here work on one static window record, which window_open fills and window_close
// empties. window_pump drains SDL's event queue: keys and text go to the key queue, mouse events
// are mapped to the 640 x 350 grid for the mouse driver, and last the host pointer follows the
// driver. window_present goes the other way, from colour indices through 32-bit pixels and a
// texture to the window. Drawing and mouse mapping both take their rectangle from
// window_screen_area, so they must keep sharing it for clicks to match the picture.
constexpr int DEFAULT_WIDTH = 960;
constexpr int DEFAULT_HEIGHT = 720;
constexpr int AUDIO_RATE = 22050;
constexpr int TONE_HZ = 880;
constexpr int TONE_MS = 110;
constexpr int GAP_MS = 60;  // silence after each tone, so a pair sounds as two

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    uint32_t rgb[SCREEN_WIDTH * SCREEN_HEIGHT];
    // The driver position last taken from the host pointer (or warped to).
    int host_x = -1, host_y = -1;
    // Set at the first beep whether or not a device opens, so a failed open is not tried again at
    // each beep.
    bool audio_tried = false;
    SDL_AudioDeviceID audio = 0;
};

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
    // The position is read back from the driver, so follow_driver_position sees a difference only
    // if the driver's position changes after this.
    MouseView v = mouse_view();
    win.host_x = v.x;
    win.host_y = v.y;
}

// A position set by the program (or held at the range's edge) moves the
// host pointer there, so the two stay together.
void follow_driver_position() {
    // With the pointer outside the window nothing is recorded either, so the warp still happens
    // once the pointer is back.
    if (video_shown() != VIDEO_GRAPHICS || SDL_GetMouseFocus() != win.window) return;
    MouseView v = mouse_view();
    if (v.x == win.host_x && v.y == win.host_y) return;
    WindowArea a = current_area();
    // Half a cell is added to aim at its middle, so that window_to_screen returns the same cell.
    // At 960 x 720, y = 100 gives 72360 / 350 = 206, which maps back to 100; without the half, 205
    // would map back to 99.
    int wx = a.x + (v.x * a.w + a.w / 2) / SCREEN_WIDTH;
    int wy = a.y + (v.y * a.h + a.h / 2) / SCREEN_HEIGHT;
    win.host_x = v.x;
    win.host_y = v.y;
    SDL_WarpMouseInWindow(win.window, wx, wy);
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
    // SDL reads this hint when a texture is created, so it must be set before that; "0" is
    // nearest-neighbour.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const char* title = program_invocation_short_name != nullptr ? program_invocation_short_name : "Tavro";
    win.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DEFAULT_WIDTH,
                                  DEFAULT_HEIGHT, flags);
    if (win.window != nullptr) {
        win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED);
        if (win.renderer == nullptr) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (win.renderer != nullptr)
        win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        SCREEN_WIDTH, SCREEN_HEIGHT);
    // Each step runs only if the one before it succeeded, so a null texture stands for a failure
    // at any of them.
    if (win.texture == nullptr) {
        window_close();
        return false;
    }
    // The driver's pointer is drawn into the frame; the host's is hidden.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    // -1 matches no grid position, so the driver's position counts as new at the first pump.
    win.host_x = win.host_y = -1;
    return true;
}

// Also cleans up after a half-finished window_open, so each handle is tested. They are released in
// reverse order of creation and set to null, so a second call does not free them again.
void window_close() {
    if (win.audio != 0) SDL_CloseAudioDevice(win.audio);
    win.audio = 0;
    win.audio_tried = false;
    if (win.texture != nullptr) SDL_DestroyTexture(win.texture);
    if (win.renderer != nullptr) SDL_DestroyRenderer(win.renderer);
    if (win.window != nullptr) SDL_DestroyWindow(win.window);
    win.texture = nullptr;
    win.renderer = nullptr;
    win.window = nullptr;
    SDL_Quit();
}

bool window_pump() {
    if (win.window == nullptr) return false;
    bool redraw = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Closing the window ends the program, as the break keys cannot.
            std::fprintf(stderr, "window closed: program ended\n");
            // exit runs the handlers registered with atexit, among them video_close, which closes
            // the window.
            std::exit(0);
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                redraw = true;
            break;
        case SDL_KEYDOWN: key_down(e.key.keysym); break;
        case SDL_TEXTINPUT: text_input(e.text.text); break;
        case SDL_MOUSEMOTION: mouse_to_grid(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT) {
                // The position goes first, so the driver has the place of the click when the
                // button changes.
                mouse_to_grid(e.button.x, e.button.y);
                mouse_input_button(e.button.button == SDL_BUTTON_LEFT ? MOUSE_LEFT : MOUSE_RIGHT,
                                   e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        default: break;
        }
    }
    // Done once the queue is empty, so the host's own moves have reached the driver before its
    // position is compared.
    follow_driver_position();
    return redraw;
}

void window_present(const uint8_t* pixels) {
    if (win.texture == nullptr) return;
    uint32_t palette[16];
    for (int c = 0; c < 16; c++) palette[c] = 0xFF000000u | palette_rgb(c);
    // The mask keeps the index inside the 16-entry palette whatever the byte holds.
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; i++) win.rgb[i] = palette[pixels[i] & 0x0F];
    SDL_UpdateTexture(win.texture, nullptr, win.rgb, SCREEN_WIDTH * 4);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(win.renderer, &ow, &oh);
    WindowArea a = window_screen_area(ow, oh);
    SDL_Rect dst{a.x, a.y, a.w, a.h};
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    // Paints the bars around the picture black; the back buffer's old contents cannot be relied on
    // after a present.
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, win.texture, nullptr, &dst);
    SDL_RenderPresent(win.renderer);
}

void window_beep() {
    if (win.window == nullptr) return;
    if (!win.audio_tried) {
        win.audio_tried = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{};
            want.freq = AUDIO_RATE;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 512;
            SDL_AudioSpec have{};
            // The last 0 allows no change of format, so SDL converts if the hardware differs and
            // the samples below always fit.
            win.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            // SDL opens audio devices paused.
            if (win.audio != 0) SDL_PauseAudioDevice(win.audio, 0);
        }
    }
    if (win.audio == 0) return;
    // Rings do not pile up beyond a second of sound.
    if (SDL_GetQueuedAudioSize(win.audio) > static_cast<Uint32>(AUDIO_RATE * 2)) return;
    // 2425 samples of tone and 1323 of silence, 3748 in all, small enough for the stack.
    constexpr int tone = AUDIO_RATE * TONE_MS / 1000;
    constexpr int gap = AUDIO_RATE * GAP_MS / 1000;
    static_assert(tone + gap < 8192);
    int16_t samples[tone + gap];
    // 22050 / 880 = 25, halved to 12: the square wave changes sign every 12 samples.
    const int half_period = AUDIO_RATE / TONE_HZ / 2;
    for (int i = 0; i < tone; i++) samples[i] = (i / half_period) % 2 == 0 ? 3000 : -3000;
    for (int i = tone; i < tone + gap; i++) samples[i] = 0;
    // SDL copies the samples and returns without waiting for the sound, so the local array may go.
    SDL_QueueAudio(win.audio, samples, sizeof samples);
}
