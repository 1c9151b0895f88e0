// Start-up of the back end and presentation of the shown page.
//
// Two back ends: a window (SDL2) and headless. TAVRO_VIDEO=headless chooses
// headless; so does a display that cannot be opened (with a line on standard
// error). The back end opens on first use, so a program need not call
// video_open() itself; video_close() is called at exit.
#pragma once

#include <cstdint>

enum VideoScreen {
    VIDEO_GRAPHICS,  // page 0, 640 x 350, and the mouse pointer over it
    VIDEO_TEXT,      // the 80 x 25 text screen
};

// Opens the back end if it is not open yet. Returns true when a window is shown.
bool video_open();

// Closes the window and audio. Harmless when nothing is open.
void video_close();

// Keeps the window's place and size for the next program's window (before
// this program is replaced by another). Harmless headless.
void video_keep_window_place();

// True when running headless (after opening).
bool video_headless();

// Which screen the window shows: the graphics page or the text screen.
void video_show(VideoScreen screen);
VideoScreen video_shown();

// The event pump: takes the window's events (or the input script's next
// events) into the key queue and the mouse state, and presents the shown
// screen when it changed. Every wait and every input poll calls it.
void video_pump_events();

// The pause of a poll that found nothing, with a window: sleeps until the
// window's next event or the next clock tick (every fourth tick once
// nothing has happened for a second). Headless it does nothing.
void video_idle_wait();

// Sleeps `us` microseconds; with a window, events are taken (and the
// window drawn) as they come during the sleep.
void video_wait_us(int64_t us);

// Presents the shown screen now, if it changed since it was last presented.
void video_present();

// Writes the shown screen as a PNG: page 0 without the pointer, or the
// text screen when it is shown. Returns 0 or -1.
int video_snap(const char* path);

// What the window shows (page 0 with the pointer over it, or the text
// screen) as a 640 x 350 colour-index image.
void video_compose(uint8_t* out);
