// Year and month texts, the date field both ways, and month lengths.
#include <gtest/gtest.h>

#include <string>

#include "date_texts.h"
#include "utility_test_support.h"

namespace {

TEST(DateTexts, YearTextsAndTheirTwoDigitFormsOverTheRange) {
    // Year index 1 is 1994 and index 16 is 2009, so the calendar year is 1993 + index.
    for (int index = 1; index <= 16; index++) {
        const std::string four = year_text(index);
        EXPECT_EQ(four, std::to_string(1993 + index));
        // Two characters with no room for a terminator, so the string built from them below must
        // be given its length.
        char two[2];
        two_digit_year(index, two);
        EXPECT_EQ(std::string(two, 2), four.substr(2)) << index;
        EXPECT_EQ(year_index_from_digits(two), index) << four;
    }
    // Outside the range the nearest end stands in.
    EXPECT_STREQ(year_text(0), "1994");
    EXPECT_STREQ(year_text(17), "2009");
    char two[2];
    two_digit_year(-4, two);
    EXPECT_EQ(std::string(two, 2), "94");
    two_digit_year(40, two);
    EXPECT_EQ(std::string(two, 2), "09");
}

// The values here fit one rule: when the first digit is not 0, the index is the second digit less
// 3. So "90" and "10" both give 0 - 3 = -3, and "93" gives 0.
TEST(DateTexts, TwoDigitYearsOutsideTheRangeReadByTheRuleUnchecked) {
    EXPECT_EQ(year_index_from_digits("90"), -3);
    EXPECT_EQ(year_index_from_digits("10"), -3);
    EXPECT_EQ(year_index_from_digits("93"), 0);
}

TEST(DateTexts, MonthNamesEndInOneBlank) {
    const char* names[12] = {"January ", "February ", "March ",     "April ",   "May ",      "June ",
                             "July ",    "August ",   "September ", "October ", "November ", "December "};
    for (int m = 1; m <= 12; m++) EXPECT_STREQ(month_name(m), names[m - 1]);
    // Unlike year_text, a month outside 1 to 12 gives an empty string, not the nearest name.
    EXPECT_STREQ(month_name(0), "");
    EXPECT_STREQ(month_name(13), "");
}

TEST(DateTexts, DateFieldIsWrittenAndReadAsMonthDayYear) {
    struct Case {
        int month, day, year_index;
        const char* text;
    };
    const Case cases[] = {{1, 1, 1, "01-01-94"},   {12, 31, 16, "12-31-09"}, {2, 29, 3, "02-29-96"},
                          {10, 5, 6, "10-05-99"},  {7, 4, 7, "07-04-00"},    {11, 30, 12, "11-30-05"}};
    for (const Case& c : cases) {
        char field[9];
        // The filler shows that all nine bytes get written: eight characters and the terminator,
        // which the nine-byte comparison below includes.
        std::memset(field, 'x', sizeof field);
        make_date_field(field, c.month, c.day, c.year_index);
        EXPECT_EQ(std::string(field, 9), std::string(c.text) + std::string(1, '\0'));
        int month = 0, day = 0, year_index = 0;
        parse_date_field(field, &month, &day, &year_index);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(year_index, c.year_index);
    }
}

TEST(DateTexts, DamagedDateFieldParsesToWhatItsCharactersMake) {
    int month = 0, day = 0, year_index = 0;
    // Each character counts as its distance from '0', digit or not: 'A' is 17, so the month is 10
    // + 17 = 27, and ':' is 10, so the day is 40 + 10 = 50. The year "77" gives 7 - 3 = 4.
    parse_date_field("1A-4:-77", &month, &day, &year_index);
    EXPECT_EQ(month, 10 + ('A' - '0'));
    EXPECT_EQ(day, 40 + (':' - '0'));
    EXPECT_EQ(year_index, 4);
}

TEST(DateTexts, MonthLengthsAreTheRealOnesOfEveryYear) {
    for (int index = 1; index <= 16; index++)
        for (int month = 1; month <= 12; month++)
            EXPECT_EQ(days_in_month(month, index), real_month_length(1993 + index, month))
                << month << " " << 1993 + index;
    // A month outside 1 to 12 has length 0.
    EXPECT_EQ(days_in_month(0, 1), 0);
    EXPECT_EQ(days_in_month(13, 1), 0);
}

TEST(DateTexts, TypedDayMustBeADayOfItsMonth) {
    struct Case {
        int month, day, year_index;
        bool fits;
    };
    const Case cases[] = {
        {5, 35, 2, false},  // 05-35-95
        {5, 31, 2, true},   {4, 31, 2, false}, {6, 30, 2, true},  {9, 31, 5, false},
        {2, 29, 2, false},  // 1995
        {2, 29, 3, true},   // 1996
        {2, 29, 7, true},   // 2000
        {2, 30, 3, false},  {2, 19, 2, true},  {1, 0, 1, false},  {12, 32, 16, false},
        {13, 1, 1, false},
    };
    // The rows hold the month first, but day_fits_month takes the day first.
    for (const Case& c : cases)
        EXPECT_EQ(day_fits_month(c.day, c.month, c.year_index), c.fits)
            << c.month << "-" << c.day << " index " << c.year_index;
}

}  // namespace
