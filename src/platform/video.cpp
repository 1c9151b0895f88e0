// Back end start-up, presentation and snapshots. Headless is the absence
// of a window: nothing is presented, input comes only from the script.
#include "video.h"

#include "input_script.h"
#include "mouse_driver.h"
#include "page_store.h"
#include "text_screen.h"
#include "window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct VideoState {
    bool opened = false;
    bool headless = true;
    VideoScreen shown = VIDEO_GRAPHICS;
    bool stale = true;  // the window must be drawn whatever the counters say
    uint32_t page_seen = 0, mouse_seen = 0, text_seen = 0;
    uint8_t frame[SCREEN_WIDTH * SCREEN_HEIGHT];
    uint8_t saved_page[SCREEN_WIDTH * SCREEN_HEIGHT];  // page 0 while a text-screen snapshot is written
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
