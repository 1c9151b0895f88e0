// Day of year, weekday, the inverse with its clamps, the calendar's day
// count, and the day names.
#include <gtest/gtest.h>

#include <string>

#include "date_helpers.h"
#include "module_state.h"

namespace {

bool gregorian_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table directly.
int days_in_month(int year, int month) {
    constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && gregorian_leap(year) ? 29 : DAYS[month - 1];
}

// Days since 1 January 1970 (proleptic Gregorian), independent of the code
// under test.
long days_from_civil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end of a year. 1 January 1994 becomes year 1993, day 306 counted from
    // 0, and the result is 8766.
    y -= m <= 2 ? 1 : 0;
    // Division rounds toward zero, so a negative year is shifted by 399 first to land in the era
    // below.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// 0 Saturday .. 6 Friday. 1 January 1970 was a Thursday (5).
int saturday_based_weekday(int y, int m, int d) {
    // 1 January 1994 gives (8766 + 5) % 7 = 0, a Saturday. The remainder can be negative for dates
    // before 1970, hence the 7 added below.
    long w = (days_from_civil(y, m, d) + 5) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

// Leaves day_of_year as it was; compute_day_of_year has to run before that field matches the new
// date.
void set_date(int year_index, int month, int day) {
    module_state.year_index = year_index;
    module_state.current_month = month;
    module_state.current_day = day;
}

class DateHelpersTest : public ::testing::Test {
protected:
    // The date functions read and write the shared module_state, so each test starts from a reset
    // one.
    void SetUp() override { reset_module_state(); }
};

// Year index 1 is 1994 and 16 is 2009. Walking every day covers the leap years 1996, 2000, 2004
// and 2008, with the expected values coming from the helpers above and not from the functions
// tested.
TEST_F(DateHelpersTest, EveryDayOf1994To2009) {
    for (int yi = 1; yi <= 16; yi++) {
        const int year = 1993 + yi;
        EXPECT_EQ(is_leap_year_index(yi), gregorian_leap(year)) << year;
        int expected_day = 0;
        for (int m = 1; m <= 12; m++) {
            for (int d = 1; d <= days_in_month(year, m); d++) {
                expected_day++;
                set_date(yi, m, d);
                // The call returns the year index and leaves its real result in
                // module_state.day_of_year.
                ASSERT_EQ(compute_day_of_year(), yi);
                ASSERT_EQ(module_state.day_of_year, expected_day) << year << "-" << m << "-" << d;
                ASSERT_EQ(weekday_of_current_date(), saturday_based_weekday(year, m, d))
                    << year << "-" << m << "-" << d;
                // The inverse gives the date back.
                module_state.current_month = 0;
                // Month and day are wiped first, so the inverse has to rebuild them from
                // year_index and day_of_year and cannot pass on leftovers.
                module_state.current_day = 0;
                set_date_from_day_of_year();
                ASSERT_EQ(module_state.year_index, yi);
                ASSERT_EQ(module_state.current_month, m);
                ASSERT_EQ(module_state.current_day, d);
                // The calendar's count of the day: days since 1 January 1994, plus one.
                ASSERT_EQ(calendar_day_count(yi, expected_day), days_from_civil(year, m, d) - days_from_civil(1994, 1, 1) + 1)
                    << year << "-" << m << "-" << d;
            }
        }
    }
}

TEST_F(DateHelpersTest, CalendarDayCountsAcrossYearEndsAndLeapDays) {
    // Consecutive days count one apart, where day numbers share or skip one.
    EXPECT_EQ(calendar_day_count(1, 1), 1);
    EXPECT_EQ(calendar_day_count(4, 1) - calendar_day_count(3, 366), 1);    // 12-31-96, 01-01-97
    // Index 3 is 1996, where day 59 is 28 February and day 61 is 1 March: two apart, because 29
    // February lies between.
    EXPECT_EQ(calendar_day_count(3, 61) - calendar_day_count(3, 59), 2);    // 02-28-96 .. 03-01-96
    EXPECT_EQ(calendar_day_count(6, 60) - calendar_day_count(6, 54), 6);    // 02-23-99 .. 03-01-99
    // 16 years of 365 days are 5840, and four leap days make 5844.
    EXPECT_EQ(calendar_day_count(16, 365), 5844);                           // 12-31-09
    // Year indexes outside the range are held at its ends.
    EXPECT_EQ(calendar_day_count(0, 1), 1);
    EXPECT_EQ(calendar_day_count(17, 365), 5844);
}

TEST_F(DateHelpersTest, KnownWeekdays) {
    struct Case {
        int year_index, month, day, weekday;
    };
    // Weekdays count from Saturday as 0, so 1 January 2001 is 2, a Monday, and 1 March 1996 is 6,
    // a Friday.
    const Case cases[] = {{1, 1, 1, 0}, {8, 1, 1, 2}, {3, 3, 1, 6}};
    for (const Case& c : cases) {
        set_date(c.year_index, c.month, c.day);
        compute_day_of_year();
        EXPECT_EQ(weekday_of_current_date(), c.weekday);
    }
}

TEST_F(DateHelpersTest, SetDateFromDayOfYearAtTheEdges) {
    struct Case {
        int year_index, day_of_year;
        int want_year_index, want_month, want_day, want_day_of_year;
    };
    // A day past the year's end becomes 1 January of the next year, and day 0 the last day of the
    // year before: 365 or 366, depending on that year. At index 1 and index 16 there is no year to
    // move to, so the date is held at the first or last day.
    const Case cases[] = {
        {7, 60, 7, 2, 29, 60},     // 29 February 2000
        {7, 61, 7, 3, 1, 61},      // 1 March 2000
        {7, 366, 7, 12, 31, 366},  // 31 December 2000
        {6, 366, 7, 1, 1, 1},      // past 31 December 1999: 1 January 2000
        {6, 60, 6, 3, 1, 60},      // 1 March 1999
        {7, 0, 6, 12, 31, 365},    // before 1 January 2000: 31 December 1999
        {4, 0, 3, 12, 31, 366},    // before 1 January 1997: 31 December 1996
        {1, 0, 1, 1, 1, 1},        // stays on 1 January 1994
        {1, -5, 1, 1, 1, 1},
        {16, 366, 16, 12, 31, 365},  // stays on 31 December 2009
        {16, 400, 16, 12, 31, 365},
        {15, 367, 16, 1, 1, 1},
    };
    for (const Case& c : cases) {
        module_state.year_index = c.year_index;
        module_state.day_of_year = c.day_of_year;
        set_date_from_day_of_year();
        EXPECT_EQ(module_state.year_index, c.want_year_index) << c.year_index << "/" << c.day_of_year;
        EXPECT_EQ(module_state.current_month, c.want_month) << c.year_index << "/" << c.day_of_year;
        EXPECT_EQ(module_state.current_day, c.want_day) << c.year_index << "/" << c.day_of_year;
        // day_of_year is an output as well as an input: after a move or a hold it must agree with
        // the new date, as when 400 in index 16 becomes 365.
        EXPECT_EQ(module_state.day_of_year, c.want_day_of_year) << c.year_index << "/" << c.day_of_year;
    }
}

TEST_F(DateHelpersTest, DayNames) {
    const char* names[7] = {"Saturday - ", "Sunday - ",   "Monday - ", "Tuesday - ",
                            "Wednesday - ", "Thursday - ", "Friday - "};
    for (int w = 0; w < 7; w++) {
        day_name_text(w);
        EXPECT_STREQ(module_state.edit_buffer, names[w]);
    }
    // The buffer still holds the Friday text from the loop, so this shows that a number past 6
    // replaces the old name.
    day_name_text(7);
    EXPECT_STREQ(module_state.edit_buffer, "");
}

}  // namespace
