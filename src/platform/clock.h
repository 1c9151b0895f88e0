// The clock: the PC's tick count (18.2 ticks a second), waits, the time of
// day and the suite's date.
//
// TAVRO_DATE=YYYY-MM-DD sets the suite's date at start; the clock runs on
// from it. TAVRO_CLOCK=virtual makes every wait advance a virtual clock at
// once, for tests.
#pragma once

#include <cstdint>

constexpr double CLOCK_TICKS_PER_SECOND = 18.2065;

// Ticks since midnight, as the PC's clock counts them.
uint32_t clock_ticks();

// Waits n ticks. Sleeps, and keeps the window alive while it waits.
void clock_wait_ticks(uint32_t n);

struct ClockTime {
    int hour, minute, second, hundredths;
};
struct ClockDate {
    int year;   // full year, such as 2026
    int month;  // 1..12
    int day;    // 1..31
    int weekday; // 0 Sunday .. 6 Saturday
};

ClockTime clock_time_of_day();
ClockDate clock_today();
