// The current date from the clock, with TAVRO_DATE setting the suite's date.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "clock_control.h"
#include "module_state.h"
#include "system_date.h"
#include "text.h"
#include "utility_state.h"

namespace {

// Runs set_date_to_today on the suite's date `date` (YYYY-MM-DD).
int today_on(const char* date) {
    // Both state structs are shared by the tests here, so they are cleared first; otherwise a
    // value left by the previous date could satisfy a check.
    reset_module_state();
    reset_utility_state();
    setenv("TAVRO_DATE", date, 1);
    clock_reset_for_test();
    const int result = set_date_to_today();
    // The variable is dropped and the clock reset again so that this date does not carry over into
    // a later test.
    unsetenv("TAVRO_DATE");
    clock_reset_for_test();
    return result;
}

// year_index counts from 1 for 1994, so 1999 is 6; day_of_year for 2000-02-29 is 31 + 29 = 60. In
// text the day fills two columns and a space ends the string.
struct Case {
    const char* date;
    int month, day, year_index, day_of_year, day_number;
    const char* text;
};

TEST(SystemDate, SuiteDateBecomesTheCurrentDateAndItsWords) {
    const Case cases[] = {
        {"1994-01-01", 1, 1, 1, 1, 1, "January  1, 1994 "},
        {"1999-10-05", 10, 5, 6, 278, 2105, "October  5, 1999 "},
        {"2005-06-15", 6, 15, 12, 166, 4185, "June 15, 2005 "},
        {"2000-02-29", 2, 29, 7, 60, 2252, "February 29, 2000 "},
        {"2009-12-31", 12, 31, 16, 365, 5845, "December 31, 2009 "},
        // Outside 1994..2009 the nearest end of the range.
        {"2026-12-26", 12, 31, 16, 365, 5845, "December 31, 2009 "},
        {"2010-01-01", 12, 31, 16, 365, 5845, "December 31, 2009 "},
        {"1993-12-31", 1, 1, 1, 1, 1, "January  1, 1994 "},
        {"1985-07-20", 1, 1, 1, 1, 1, "January  1, 1994 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // This call fills the state that the checks below read, so it has to come first.
        EXPECT_EQ(today_on(c.date), c.day_of_year);
        EXPECT_EQ(module_state.current_month, c.month);
        EXPECT_EQ(module_state.current_day, c.day);
        EXPECT_EQ(module_state.year_index, c.year_index);
        EXPECT_EQ(module_state.day_of_year, c.day_of_year);
        EXPECT_EQ(utility_state.today_day_of_year, c.day_of_year);
        EXPECT_EQ(module_state.day_number, c.day_number);
        EXPECT_STREQ(utility_state.today_text, c.text);
    }
}

TEST(SystemDate, WidthOfTheDateTextInHlv13) {
    reset_module_state();
    ASSERT_EQ(font_load(&module_state.fonts[FONT_HLV13], TAVRO_FONT_DIR "/HLV13.GFT"), FONT_OK);
    setenv("TAVRO_DATE", "2003-11-08", 1);
    clock_reset_for_test();
    set_date_to_today();
    unsetenv("TAVRO_DATE");
    clock_reset_for_test();
    EXPECT_STREQ(utility_state.today_text, "November  8, 2003 ");
    text_set_font(&module_state.fonts[FONT_HLV13]);
    const int width = text_width("November  8, 2003 ");
    // Without this, two widths of zero would pass the comparison below.
    EXPECT_GT(width, 0);
    EXPECT_EQ(module_state.text_width, width);
    // The current font is unset before the font it points to is freed.
    text_set_font(nullptr);
    font_free(&module_state.fonts[FONT_HLV13]);
}

}  // namespace
