// Back end start-up, presentation and snapshots. Headless is the absence
// of a window: nothing is presented, input comes only from the script.
#include "video.h"

#include "input_script.h"
#include "mouse_driver.h"
#include "page_store.h"
#include "text_screen.h"
#include "window.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The idle wait: while nothing happens the program wakes at each clock
// tick for a second, then every fourth tick, unless an event comes first.
constexpr int64_t TICK_US = 54925;
constexpr int64_t SHORT_IDLE_US = 1000000;
constexpr int LONG_IDLE_TICKS = 4;
// After a wait that ended without an event, this many polls go by without
// waiting again, so that a loop making several polls a round runs one
// round per wake.
constexpr int QUICK_POLLS = 32;

int64_t monotonic_us() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

struct VideoState {
    bool opened = false;
    bool headless = true;
    VideoScreen shown = VIDEO_GRAPHICS;
    bool stale = true;  // the window must be drawn whatever the counters say
    uint32_t page_seen = 0, mouse_seen = 0, text_seen = 0;
    uint8_t frame[SCREEN_WIDTH * SCREEN_HEIGHT];
    uint8_t saved_page[SCREEN_WIDTH * SCREEN_HEIGHT];  // page 0 while a text-screen snapshot is written
    uint32_t events_seen = 0;
    int64_t last_event_us = 0;  // when the window last gave an event
    int quick_polls = 0;
};

VideoState video;

bool setting_is(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v != nullptr && std::strcmp(v, value) == 0;
}

// What the window shows: the text screen, or page 0 with the pointer over it.
void compose(uint8_t* out) {
    if (video.shown == VIDEO_TEXT) {
        render_text_screen(text_screen_rows(), out);
        return;
    }
    std::memcpy(out, page_pixels(0), sizeof video.frame);
    mouse_draw_pointer(out);
}

}  // namespace

bool video_open() {
    if (video.opened) return !video.headless;
    video.opened = true;
    video.headless = true;
    const char* mode = std::getenv("TAVRO_VIDEO");
    if (mode != nullptr && mode[0] != '\0' && std::strcmp(mode, "headless") != 0 && std::strcmp(mode, "window") != 0)
        std::fprintf(stderr, "TAVRO_VIDEO=%s is neither window nor headless; trying a window\n", mode);
    if (!setting_is("TAVRO_VIDEO", "headless")) {
        if (window_open(setting_is("TAVRO_FULLSCREEN", "1")))
            video.headless = false;
        else
            std::fprintf(stderr, "no display can be opened: running headless\n");
    }
    std::atexit(video_close);
    input_script_load_from_environment();
    video.stale = true;
    return !video.headless;
}

void video_close() {
    if (!video.opened) return;
    if (!video.headless) window_close();
    video.headless = true;
}

void video_keep_window_place() {
    if (video.opened && !video.headless) window_keep_place();
}

bool video_headless() { return video.headless; }

void video_show(VideoScreen screen) {
    if (video.shown != screen) video.stale = true;
    video.shown = screen;
}

VideoScreen video_shown() { return video.shown; }

void video_pump_events() {
    video_open();
    if (video.headless) return;
    if (window_pump()) video.stale = true;
    video_present();
}

namespace {

// Waits for an event at most `us`; true when one came (it is left for
// the next pump).
bool wait_event(int64_t us) { return window_wait(static_cast<int>((us + 999) / 1000)) != 0; }

void note_events() {
    uint32_t events = window_event_count();
    if (events != video.events_seen || video.last_event_us == 0) {
        video.events_seen = events;
        video.last_event_us = monotonic_us();
        video.quick_polls = 0;
    }
}

}  // namespace

void video_idle_wait() {
    video_open();
    if (video.headless) return;
    note_events();
    if (video.quick_polls > 0) {
        video.quick_polls--;
        return;
    }
    int64_t now = monotonic_us();
    int64_t idle = now - video.last_event_us;
    int64_t period = idle < SHORT_IDLE_US ? TICK_US : LONG_IDLE_TICKS * TICK_US;
    int64_t next = video.last_event_us + (idle / period + 1) * period;
    if (!wait_event(next - now)) video.quick_polls = QUICK_POLLS;
    note_events();
}

void video_wait_us(int64_t us) {
    video_open();
    if (us <= 0) return;
    if (!video.headless) {
        int64_t deadline = monotonic_us() + us;
        for (int64_t left = us; left > 0; left = deadline - monotonic_us())
            if (wait_event(left)) video_pump_events();
        return;
    }
    timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000 * 1000)};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void video_present() {
    if (video.headless) return;
    uint32_t page = page_generation(), mouse = mouse_generation(), text = text_screen_generation();
    bool changed = video.shown == VIDEO_TEXT ? text != video.text_seen
                                              : page != video.page_seen || mouse != video.mouse_seen;
    if (!changed && !video.stale) return;
    video.page_seen = page;
    video.mouse_seen = mouse;
    video.text_seen = text;
    video.stale = false;
    compose(video.frame);
    window_present(video.frame);
}

void video_compose(uint8_t* out) {
    if (out != nullptr) compose(out);
}

int video_snap(const char* path) {
    if (video.shown == VIDEO_GRAPHICS) return page_write_png(0, path);
    // The text screen is written through page 0, which is put back after,
    // untouched and without counting as a change.
    uint8_t* page = page_pixels(0);
    std::memcpy(video.saved_page, page, sizeof video.saved_page);
    render_text_screen(text_screen_rows(), page);
    int rc = page_write_png(0, path);
    std::memcpy(page, video.saved_page, sizeof video.saved_page);
    return rc;
}
