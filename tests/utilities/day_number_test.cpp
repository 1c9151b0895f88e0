// The day number over every date of 1994..2009, its key text, and the
// holding of a date inside the range.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "date_helpers.h"
#include "day_number.h"
#include "module_state.h"
#include "utility_test_support.h"

namespace {

// The day number the suite computes for one date. The year index counts from 1993, so 1994 gives 1
// and 2009 gives 16. The state is reset on each call so that nothing of the previous date carries
// over, and the day of the year is computed before the day number.
int day_number_of(int month, int day, int year) {
    reset_module_state();
    module_state.current_month = month;
    module_state.current_day = day;
    module_state.year_index = year - 1993;
    compute_day_of_year();
    compute_day_number();
    return module_state.day_number;
}

struct Date {
    int year, month, day;
};

TEST(DayNumber, WholeRangeRisesByTheSuiteRuleWithItsSharedAndUnusedNumbers) {
    std::vector<std::pair<Date, int>> numbered;
    for (int year = 1994; year <= 2009; year++)
        for (int month = 1; month <= 12; month++)
            for (int day = 1; day <= real_month_length(year, month); day++)
                numbered.push_back({{year, month, day}, day_number_of(month, day, year)});
    // Sixteen years of 365 days and four leap days (1996, 2000, 2004, 2008) make 5844 dates, one
    // less than the last number, 5845. The sets below account for it: 5844 dates less 4 shared
    // numbers is 5840, and 5845 numbers less 5 unused ones is 5840 too.
    ASSERT_EQ(numbered.size(), 16u * 365 + 4);
    EXPECT_EQ(numbered.front().second, 1);
    EXPECT_EQ(numbered.back().second, LAST_DAY_NUMBER);

    std::set<int> shared;
    std::vector<std::string> shared_pairs;
    std::set<int> used;
    for (size_t i = 0; i < numbered.size(); i++) {
        used.insert(numbered[i].second);
        if (i == 0) continue;
        const int step = numbered[i].second - numbered[i - 1].second;
        // Consecutive dates may share a number (step 0), follow on (step 1) or skip one (step 2).
        // The number must not fall, or keys built from it would no longer sort by date.
        ASSERT_GE(step, 0) << "falls at " << numbered[i].first.year << "-" << numbered[i].first.month
                           << "-" << numbered[i].first.day;
        ASSERT_LE(step, 2);
        if (step == 0) {
            shared.insert(numbered[i].second);
            const Date& a = numbered[i - 1].first;
            const Date& b = numbered[i].first;
            shared_pairs.push_back(std::to_string(a.year) + "-" + std::to_string(a.month) + "-" +
                                   std::to_string(a.day) + "/" + std::to_string(b.year) + "-" +
                                   std::to_string(b.month) + "-" + std::to_string(b.day));
        }
    }
    EXPECT_EQ(shared, (std::set<int>{1097, 2558, 4019, 5481}));
    EXPECT_EQ(shared_pairs, (std::vector<std::string>{"1996-12-31/1997-1-1", "2000-12-31/2001-1-1",
                                                       "2004-12-31/2005-1-1", "2008-12-31/2009-1-1"}));
    // The numbers no date gets, one in every third year from 1996 on. For example 28 February 1996
    // is 789 and the 29th is 791, which leaves 790 out.
    std::set<int> unused;
    for (int n = 1; n <= LAST_DAY_NUMBER; n++)
        if (used.count(n) == 0) unused.insert(n);
    EXPECT_EQ(unused, (std::set<int>{790, 1886, 2982, 4078, 5174}));
}

TEST(DayNumber, DatesAroundTheExtraDays) {
    struct Case {
        int month, day, year, number;
    };
    const Case cases[] = {
        {1, 1, 1994, 1},     {12, 31, 2009, 5845}, {2, 28, 1996, 789},  {2, 29, 1996, 791},
        {3, 1, 1996, 792},   {2, 28, 1999, 1885},  {3, 1, 1999, 1887},  {2, 28, 2002, 2981},
        {3, 1, 2002, 2983},  {2, 28, 2005, 4077},  {3, 1, 2005, 4079},  {2, 28, 2008, 5173},
        {2, 29, 2008, 5175}, {2, 29, 2000, 2252},  {2, 29, 2004, 3713}, {12, 31, 1996, 1097},
        {1, 1, 1997, 1097},
    };
    for (const Case& c : cases)
        EXPECT_EQ(day_number_of(c.month, c.day, c.year), c.number) << c.month << "-" << c.day << "-" << c.year;
}

TEST(DayNumber, FirstDayOfEveryYear) {
    // A year's step is 366 when it skips a number and 365 otherwise, whether or not it is a leap
    // year: 1999 runs from 1827 to 2193, while the leap year 2000 runs from 2193 to 2558 and so
    // shares its last number with 1 January 2001.
    const int firsts[16] = {1,    366,  731,  1097, 1462, 1827, 2193, 2558,
                            2923, 3289, 3654, 4019, 4385, 4750, 5115, 5481};
    for (int i = 0; i < 16; i++) EXPECT_EQ(day_number_of(1, 1, 1994 + i), firsts[i]) << 1994 + i;
}

TEST(DayNumber, KeyTextIsFourDigitsWithLeadingZeros) {
    const std::map<int, std::string> cases = {{1, "0001"},    {9, "0009"},    {10, "0010"},
                                              {99, "0099"},   {100, "0100"},  {999, "0999"},
                                              {1000, "1000"}, {5845, "5845"}, {-7, "0000"},
                                              {12345, "9999"}};
    for (const auto& [number, text] : cases) {
        // Filled with x so that a terminator the function failed to write would show; the
        // comparison below takes all five bytes, the final zero included. A number below zero
        // gives 0000 and one too long for four digits gives 9999.
        char key[DAY_KEY_TEXT_SIZE] = {'x', 'x', 'x', 'x', 'x'};
        day_number_key(number, key);
        EXPECT_EQ(std::string(key, 5), text + std::string(1, '\0')) << number;
    }
}

// A year outside the range replaces the whole date and not just the year: 15 June with index 0
// becomes 1 January 1994. Inside the range only the wrong part moves, so 35 May 1995 becomes 31
// May, which is 365 + 151 = 516.
TEST(DayNumber, DateOutsideTheRangeIsHeldToItsNearestEnd) {
    struct Case {
        int month, day, year_index;    // as given
        int held_month, held_day, held_year_index, number;
    };
    const Case cases[] = {
        {6, 15, -3, 1, 1, 1, 1},       // before 1994: 1 January 1994
        {6, 15, 0, 1, 1, 1, 1},
        {1, 1, 17, 12, 31, 16, 5845},  // after 2009: 31 December 2009
        {13, 5, 2, 12, 5, 2, 704},     // month held to December
        {0, 5, 2, 1, 5, 2, 370},       // month held to January
        {5, 35, 2, 5, 31, 2, 516},     // day held to the month's length
        {2, 30, 2, 2, 28, 2, 424},
        {2, 30, 3, 2, 29, 3, 791},
        {4, 0, 4, 4, 1, 4, 1187},
    };
    for (const Case& c : cases) {
        reset_module_state();
        module_state.current_month = c.month;
        module_state.current_day = c.day;
        module_state.year_index = c.year_index;
        hold_current_date_in_range();
        EXPECT_EQ(module_state.current_month, c.held_month) << c.month << "-" << c.day << " " << c.year_index;
        EXPECT_EQ(module_state.current_day, c.held_day) << c.month << "-" << c.day << " " << c.year_index;
        EXPECT_EQ(module_state.year_index, c.held_year_index);
        // No compute call is made here, so holding the date must itself leave the day number
        // matching the held date.
        EXPECT_EQ(module_state.day_number, c.number) << c.month << "-" << c.day << " " << c.year_index;
    }
}

}  // namespace
