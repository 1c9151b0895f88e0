// The clock: the virtual clock moves only by waits, exactly; ticks, time of
// day and date agree and roll over at midnight; TAVRO_DATE sets the date and
// a bad one is refused; a wait on the real clock lasts at least its ticks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/clock.h"
#include "platform/clock_control.h"

namespace {

// 0x1800B0 is 1,573,040 ticks, about 18.2 for each of the day's 86,400 seconds. Valid tick counts
// run from 0 to one less than this.
constexpr uint32_t TICKS_PER_DAY = 0x1800B0;

// Being a namespace-scope variable, this is set up before main runs any test, so the variables are
// in place before the first clock call a test makes. SetUp checks the result, since a failure here
// could not stop the run.
const bool headless_set = setenv("TAVRO_VIDEO", "headless", 1) == 0 && unsetenv("TAVRO_INPUT") == 0;

// A null argument removes its variable instead of leaving an earlier test's value. The reset must
// come last, because the tests count on the clock starting from the settings just made.
void start_clock(const char* mode, const char* date) {
    if (mode != nullptr)
        setenv("TAVRO_CLOCK", mode, 1);
    else
        unsetenv("TAVRO_CLOCK");
    if (date != nullptr)
        setenv("TAVRO_DATE", date, 1);
    else
        unsetenv("TAVRO_DATE");
    clock_reset_for_test();
}

class Clock : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(headless_set); }
    // Clears both settings and resets again, so a virtual clock or a set date does not carry over
    // into the next test.
    void TearDown() override { start_clock(nullptr, nullptr); }
};

// Ticks from the time of day, as the PC counts them.
uint32_t ticks_of(const ClockTime& t) {
    double seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.hundredths / 100.0;
    // The cast drops the fraction: ten seconds after midnight comes to 182 ticks, not 182.07.
    return static_cast<uint32_t>(seconds * CLOCK_TICKS_PER_SECOND);
}

TEST_F(Clock, VirtualWaitsMoveTheClockByExactlyTheirTicks) {
    start_clock("virtual", "2026-03-10");
    ASSERT_TRUE(clock_is_virtual());
    uint64_t run = clock_run_ticks();
    uint32_t ticks = clock_ticks();
    ClockTime before = clock_time_of_day();
    // Nothing moves without a wait.
    EXPECT_EQ(clock_ticks(), ticks);
    EXPECT_EQ(clock_time_of_day().second, before.second);
    uint32_t total = 0;
    // The waits add up to 1024 ticks, and the zero among them must add nothing. The sum is
    // compared after each wait, so an error shows at the wait that caused it.
    for (uint32_t n : {1u, 0u, 18u, 5u, 1000u}) {
        clock_wait_ticks(n);
        total += n;
        EXPECT_EQ(clock_run_ticks() - run, total) << "after a wait of " << n;
    }
    // The tick count of the day starts again at midnight, so its difference equals the total only
    // if the waits stayed within one day. The run ticks above need no such guard.
    if (ticks + total < TICKS_PER_DAY) {
        EXPECT_EQ(clock_ticks() - ticks, total);
    }
    // 182 ticks are ten seconds.
    uint64_t at = clock_run_ticks();
    clock_advance_ticks(182);
    EXPECT_EQ(clock_run_ticks() - at, 182u);
    // An idle poll moves the virtual clock on one tick, so time-outs still come.
    at = clock_run_ticks();
    clock_idle_pause();
    EXPECT_EQ(clock_run_ticks() - at, 1u);
}

TEST_F(Clock, TicksAndTimeOfDayAgree) {
    start_clock("virtual", "2026-03-10");
    // The clock is not reset between steps, so they add up: 0, 9000, 409000, then 409077 ticks
    // past the start.
    for (uint32_t step : {0u, 9000u, 400000u, 77u}) {
        clock_wait_ticks(step);
        uint32_t ticks = clock_ticks();
        uint32_t from_time = ticks_of(clock_time_of_day());
        // Subtracts the smaller from the larger because the values are unsigned. One tick of
        // difference is allowed, as the time is only given to hundredths and ticks_of rounds down.
        EXPECT_LE(ticks > from_time ? ticks - from_time : from_time - ticks, 1u) << "ticks " << ticks;
        EXPECT_LT(ticks, TICKS_PER_DAY);
    }
}

TEST_F(Clock, TheDateRollsOverAtMidnight) {
    struct Case {
        const char* start;
        int year, month, day, weekday;  // the day after
    };
    // Covers month ends with and without a leap day, 2000 as a leap year, and year ends. Weekdays
    // count from Sunday as 0, so Saturday 2026-02-28 is followed by a 0.
    const Case cases[] = {
        {"2026-02-27", 2026, 2, 28, 6}, {"2026-02-28", 2026, 3, 1, 0}, {"2024-02-28", 2024, 2, 29, 4},
        {"2024-02-29", 2024, 3, 1, 5},  {"2026-12-31", 2027, 1, 1, 5}, {"2000-02-28", 2000, 2, 29, 2},
        {"2099-12-31", 2100, 1, 1, 5},
    };
    for (const Case& c : cases) {
        start_clock("virtual", c.start);
        uint32_t to_midnight = TICKS_PER_DAY - clock_ticks();
        // Stops two ticks short of midnight, so the wait of 4 below crosses it and lands on tick 2
        // of the next day.
        clock_wait_ticks(to_midnight - 2);
        EXPECT_GE(clock_ticks(), TICKS_PER_DAY - 4) << c.start;
        ClockDate before = clock_today();
        clock_wait_ticks(4);
        ClockDate after = clock_today();
        EXPECT_LT(clock_ticks(), 4u) << "the tick count starts again at midnight: " << c.start;
        EXPECT_EQ(clock_time_of_day().hour, 0) << c.start;
        EXPECT_EQ(after.year, c.year) << c.start;
        EXPECT_EQ(after.month, c.month) << c.start;
        EXPECT_EQ(after.day, c.day) << c.start;
        EXPECT_EQ(after.weekday, c.weekday) << c.start;
        // The remainder carries Saturday, 6, over to Sunday, 0.
        EXPECT_EQ((before.weekday + 1) % 7, after.weekday) << c.start;
    }
}

TEST_F(Clock, DateSettingGivesTheDateAndWeekday) {
    struct Case {
        const char* text;
        int year, month, day, weekday;
    };
    const Case cases[] = {
        {"1994-01-01", 1994, 1, 1, 6}, {"2009-12-31", 2009, 12, 31, 4}, {"1996-12-31", 1996, 12, 31, 2},
        {"2026-12-26", 2026, 12, 26, 6}, {"1980-01-01", 1980, 1, 1, 2},
    };
    for (const Case& c : cases) {
        // The mode is left unset here, so the date setting is tested without asking for the
        // virtual clock.
        start_clock(nullptr, c.text);
        ClockDate d = clock_today();
        EXPECT_EQ(d.year, c.year) << c.text;
        EXPECT_EQ(d.month, c.month) << c.text;
        EXPECT_EQ(d.day, c.day) << c.text;
        EXPECT_EQ(d.weekday, c.weekday) << c.text;
    }
}

TEST_F(Clock, ABadDateSettingLeavesToday) {
    // Days and months that don't exist, the days just outside 1980 to 2099, then wrong shapes: a
    // short year, slashes, missing zeros, a trailing character and plain text.
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-00-10", "1979-12-31", "2100-01-01", "26-01-01",
                            "2026/01/01", "2026-1-1", "2026-01-01x", "tomorrow"}) {
        start_clock("virtual", bad);
        ClockDate d = clock_today();
        time_t now = time(nullptr);
        tm local{};
        localtime_r(&now, &local);
        // tm counts years from 1900 and months from 0, hence the additions.
        EXPECT_EQ(d.year, local.tm_year + 1900) << bad;
        EXPECT_EQ(d.month, local.tm_mon + 1) << bad;
        EXPECT_EQ(d.day, local.tm_mday) << bad;
    }
}

TEST_F(Clock, ARealWaitLastsAtLeastItsTicks) {
    start_clock(nullptr, nullptr);
    ASSERT_FALSE(clock_is_virtual());
    uint64_t start = clock_run_ticks();
    clock_wait_ticks(2);
    // Only a lower bound, since a real wait may run longer when the system is busy.
    EXPECT_GE(clock_run_ticks() - start, 2u);
    clock_wait_ticks(0);
}

}  // namespace
