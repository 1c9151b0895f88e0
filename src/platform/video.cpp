// Back end start-up and the event pump.
#include "video.h"

bool video_open() { return false; }
void video_close() {}
bool video_headless() { return true; }
void video_show(VideoScreen) {}
VideoScreen video_shown() { return VIDEO_GRAPHICS; }
void video_pump_events() {}
void video_present() {}
int video_snap(const char*) { return -1; }
