// The clock. The suite's time is kept as microseconds on a plain local
// calendar (no time zone or summer-time jumps after start): at first use the
// local time of day and date are read once, shifted to TAVRO_DATE when it is
// set, and from then on the clock runs on by the monotonic clock, or, on the
// virtual clock, only by waits.
#include "clock.h"

#include "clock_control.h"
#include "video.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

namespace {

constexpr int64_t US_PER_SECOND = 1000000;
constexpr int64_t US_PER_DAY = 86400 * US_PER_SECOND;
// The PC's timer: 1193180 Hz divided by 65536 gives 18.2065 ticks a second.
constexpr int64_t TIMER_HZ = 1193180;
constexpr int64_t TIMER_DIVISOR = 65536;
// Ticks in a day: 0x1800B0; the count wraps to 0 at midnight.
constexpr uint32_t TICKS_PER_DAY = 0x1800B0;
// A wait on the real clock without a window sleeps in steps this long.
constexpr int64_t PUMP_INTERVAL_US = 10000;
constexpr int64_t IDLE_SLEEP_US = 5000;
constexpr int64_t VIRTUAL_IDLE_SLEEP_US = 1000;

struct ClockState {
    bool started = false;
    bool is_virtual = false;
    int64_t start_local_us = 0;  // suite's local time at start, us since 1970-01-01 00:00
    int64_t start_mono_us = 0;   // monotonic clock at start
    uint64_t virtual_ticks = 0;  // ticks moved on by waits, virtual clock only
};

ClockState clock_state;

int64_t monotonic_us() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * US_PER_SECOND + ts.tv_nsec / 1000;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t days_from_civil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int days_in_month(int y, int m) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : lengths[m - 1];
}

// Parses YYYY-MM-DD within the years DOS accepted (1980..2099).
bool parse_date(const char* text, int& y, int& m, int& d) {
    if (std::strlen(text) != 10 || text[4] != '-' || text[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    y = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
    m = (text[5] - '0') * 10 + (text[6] - '0');
    d = (text[8] - '0') * 10 + (text[9] - '0');
    return y >= 1980 && y <= 2099 && m >= 1 && m <= 12 && d >= 1 && d <= days_in_month(y, m);
}

// Rounded up, so that the time of n ticks always counts as n ticks again.
int64_t ticks_to_us(uint64_t ticks) {
    // 128-bit product: a wait of 2^32 ticks times 65536000000 does not fit in 64 bits.
    unsigned __int128 us = (static_cast<unsigned __int128>(ticks) * (TIMER_DIVISOR * US_PER_SECOND) + TIMER_HZ - 1) /
                           TIMER_HZ;
    return static_cast<int64_t>(us);
}

uint64_t us_to_ticks(int64_t us) {
    if (us <= 0) return 0;
    unsigned __int128 ticks = static_cast<unsigned __int128>(us) * TIMER_HZ / (TIMER_DIVISOR * US_PER_SECOND);
    return static_cast<uint64_t>(ticks);
}

void clock_start() {
    if (clock_state.started) return;
    clock_state.started = true;
    const char* mode = std::getenv("TAVRO_CLOCK");
    clock_state.is_virtual = mode != nullptr && std::strcmp(mode, "virtual") == 0;
    clock_state.virtual_ticks = 0;
    clock_state.start_mono_us = monotonic_us();

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    time_t secs = now.tv_sec;
    tm local{};
    localtime_r(&secs, &local);
    int64_t days = days_from_civil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const char* date = std::getenv("TAVRO_DATE");
    if (date != nullptr && date[0] != '\0') {
        int y = 0, m = 0, d = 0;
        if (parse_date(date, y, m, d))
            days = days_from_civil(y, m, d);
        else
            std::fprintf(stderr, "TAVRO_DATE=%s is not a date YYYY-MM-DD (1980..2099); using today\n", date);
    }
    int64_t of_day = (static_cast<int64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * US_PER_SECOND +
                     now.tv_nsec / 1000;
    // The virtual clock starts on a tick, so that a wait of n ticks moves
    // the tick count on by exactly n.
    if (clock_state.is_virtual) of_day = ticks_to_us(us_to_ticks(of_day));
    clock_state.start_local_us = days * US_PER_DAY + of_day;
}

int64_t elapsed_us() {
    clock_start();
    if (clock_state.is_virtual) return ticks_to_us(clock_state.virtual_ticks);
    return monotonic_us() - clock_state.start_mono_us;
}

int64_t local_now_us() {
    // The clock starts (and reads its settings) before its start is used.
    int64_t elapsed = elapsed_us();
    return clock_state.start_local_us + elapsed;
}

void sleep_us(int64_t us) {
    if (us <= 0) return;
    timespec ts{static_cast<time_t>(us / US_PER_SECOND), static_cast<long>((us % US_PER_SECOND) * 1000)};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

}  // namespace

uint32_t clock_ticks() {
    int64_t of_day = local_now_us() % US_PER_DAY;
    if (of_day < 0) of_day += US_PER_DAY;
    uint64_t ticks = us_to_ticks(of_day);
    return ticks >= TICKS_PER_DAY ? TICKS_PER_DAY - 1 : static_cast<uint32_t>(ticks);
}

void clock_wait_ticks(uint32_t n) {
    clock_start();
    if (clock_state.is_virtual) {
        clock_state.virtual_ticks += n;
        video_pump_events();
        return;
    }
    const int64_t deadline = monotonic_us() + ticks_to_us(n);
    for (;;) {
        video_pump_events();
        int64_t left = deadline - monotonic_us();
        if (left <= 0) return;
        // With a window the wait wakes for its events only.
        if (!video_headless()) {
            video_wait_us(left);
            continue;
        }
        sleep_us(left < PUMP_INTERVAL_US ? left : PUMP_INTERVAL_US);
    }
}

ClockTime clock_time_of_day() {
    int64_t of_day = local_now_us() % US_PER_DAY;
    if (of_day < 0) of_day += US_PER_DAY;
    int64_t secs = of_day / US_PER_SECOND;
    ClockTime t{};
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    t.hundredths = static_cast<int>(of_day % US_PER_SECOND / 10000);
    return t;
}

ClockDate clock_today() {
    int64_t now = local_now_us();
    int64_t days = now / US_PER_DAY - (now % US_PER_DAY < 0 ? 1 : 0);
    ClockDate d{};
    civil_from_days(days, d.year, d.month, d.day);
    // 1970-01-01 was a Thursday.
    d.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    return d;
}

bool clock_is_virtual() {
    clock_start();
    return clock_state.is_virtual;
}

void clock_advance_ticks(uint32_t n) {
    clock_start();
    if (clock_state.is_virtual) clock_state.virtual_ticks += n;
}

uint64_t clock_run_ticks() {
    clock_start();
    if (clock_state.is_virtual) return clock_state.virtual_ticks;
    return us_to_ticks(elapsed_us());
}

void clock_idle_pause() {
    clock_start();
    if (clock_state.is_virtual) {
        clock_state.virtual_ticks += 1;
        sleep_us(VIRTUAL_IDLE_SLEEP_US);
    } else if (!video_headless()) {
        video_idle_wait();
    } else {
        sleep_us(IDLE_SLEEP_US);
    }
}

void clock_reset_for_test() { clock_state = ClockState{}; }
