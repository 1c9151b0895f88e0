// What the event pump, the input script and the key polls need from the
// clock beyond clock.h.
#pragma once

#include <cstdint>

// True when TAVRO_CLOCK=virtual: waits advance the clock at once.
bool clock_is_virtual();

// Moves the virtual clock on by n ticks (does nothing on the real clock).
void clock_advance_ticks(uint32_t n);

// Ticks since the clock was first used; never wraps at midnight.
uint64_t clock_run_ticks();

// The pause of a poll that found no input. With a window it sleeps until
// the window's next event or the next clock tick (video_idle_wait);
// headless it sleeps a few milliseconds, and on the virtual clock also
// moves the clock on by one tick, so that a program polling for a
// time-out still sees time pass.
void clock_idle_pause();

// Forgets the clock's start so the next call reads the settings again.
// For tests that change TAVRO_DATE or TAVRO_CLOCK.
void clock_reset_for_test();
