// The bell: traced, and sounded when there is a window.
#include "sound.h"

#include "trace.h"
#include "video.h"
#include "window.h"

void sound_beep() {
    trace_event("beep");
    video_open();
    if (!video_headless()) window_beep();
}
