// The weekly window of TAVRO5.EXE and TAVRO6.EXE end to end: the program run headless
// with the virtual clock and a set date in a fresh data directory, F7 on a
// month of the Monthly grid, week amounts typed, and the stored forecast's
// month and week fields read back with tdbtool.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "test_processes.h"
#include "database.h"
#include "forecast_records.h"
#include "parameters.h"

#include "forecaster_program_fixture.h"

namespace {

class WeeklyForecastProgramTest : public ForecasterProgramFixture {};

std::string text_at(const std::string& record, size_t offset, size_t size) {
    return std::string(record.c_str() + offset, strnlen(record.c_str() + offset, size));
}
std::string month_of(const std::string& record, int m) { return text_at(record, 130 + 12 * m, 12); }
std::string week_of(const std::string& record, int w) { return text_at(record, 370 + 11 * w, 11); }
std::string year_of(const std::string& record) { return text_at(record, 338, 16); }

// A trace line of a text drawn in HLV13 in this colour at (x, y).
std::string drawn(int x, int y, const std::string& text, int colour = 5) {
    return "text HLV13 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour) + " \"" +
           text + "\"";
}

// "key Enter" n times: from month 1 to month n + 1 without typing.
std::string enters(int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += "key Enter\n";
    return s;
}

}  // namespace

TEST_F(WeeklyForecastProgramTest, FourWeeksOfTheFirstMonthMakeItsAmount) {
    std::string script = "key F7\n";
    for (int j = 0; j < 4; j++) script += "text 100\nkey Enter\n";
    script += "key F2\n";
    const ForecastRun result = run5(forecast_row("0", "15"), script);
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(month_of(records[0], 0), "400.00");
    EXPECT_EQ(year_of(records[0]), "400.00");
    for (int w = 0; w < 4; w++) EXPECT_EQ(week_of(records[0], w), "100.00") << w;
    EXPECT_EQ(week_of(records[0], 4), "") << "the next month's first week is not touched";
    // The window over month 1: its left edge at x 1, four lines 19 pixels
    // apart, empty weeks shown as 0.00, each typed week drawn normalised.
    EXPECT_TRUE(has(result.trace, "weekly window 1 4")) << result.trace;
    EXPECT_TRUE(has(result.trace, drawn(47, 115, "Weekly Forecast", 15)));
    EXPECT_TRUE(has(result.trace, drawn(10, 130, "Week 1")));
    EXPECT_TRUE(has(result.trace, drawn(10, 187, "Week 4")));
    EXPECT_FALSE(has(result.trace, "\"Week 5\""));
    EXPECT_TRUE(has(result.trace, drawn(179, 131, "0.00")));
    EXPECT_TRUE(has(result.trace, drawn(179, 188, "100.00")));
    // The month's box shows the sum.
    EXPECT_TRUE(has(result.trace, drawn(120, 133, "400.00")));
}

TEST_F(WeeklyForecastProgramTest, TheThirdMonthOfAQuarterHasFiveWeeks) {
    std::string script = enters(2) + "key F7\n";
    for (int j = 0; j < 5; j++) script += "text 100\nkey Enter\n";
    script += "key F2\n";
    const ForecastRun result = run5(forecast_row("0", "15"), script);
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(month_of(records[0], 2), "500.00");
    EXPECT_EQ(year_of(records[0]), "500.00");
    for (int w = 0; w < 52; w++) EXPECT_EQ(week_of(records[0], w), w >= 8 && w <= 12 ? "100.00" : "") << w;
    // Five lines 15 pixels apart.
    EXPECT_TRUE(has(result.trace, "weekly window 3 5")) << result.trace;
    EXPECT_TRUE(has(result.trace, drawn(199, 130, "Week 1")));
    EXPECT_TRUE(has(result.trace, drawn(199, 190, "Week 5")));
    EXPECT_TRUE(has(result.trace, drawn(368, 189, "100.00")));
}

TEST_F(WeeklyForecastProgramTest, EscLeavesTheMonthAndItsWeeksAsTheyWere) {
    Amounts a;
    a.months[0] = "40.00";
    a.quarters[0] = "40.00";
    a.year = "40.00";
    a.weeks = {"10.00", "10.00", "10.00", "10.00"};
    seed_forecasts({account_record(K, "1995", a)});
    const ForecastRun result =
        run5(forecast_row("0", "5"), "key F7\ntext 999\nkey Enter\ntext 5\nkey Esc\nkey F2\n");
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(month_of(records[0], 0), "40.00");
    EXPECT_EQ(year_of(records[0]), "40.00");
    for (int w = 0; w < 4; w++) EXPECT_EQ(week_of(records[0], w), "10.00") << w;
    EXPECT_TRUE(has(result.trace, drawn(179, 131, "10.00"))) << "the stored weeks are shown";
}

TEST_F(WeeklyForecastProgramTest, SecondHalfMonthsWriteTheSecondHalfsWeeks) {
    Amounts a;
    a.weeks = std::vector<std::string>(52, "1.00");
    seed_forecasts({account_record(K, "1995", a)});
    // A click on month 7's box, then its window.
    std::string script = "click 60 172\nkey F7\n";
    for (int j = 0; j < 4; j++) script += "text 5\nkey Enter\n";
    script += "key F2\n";
    const ForecastRun result = run5(forecast_row("0", "5"), script);
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(month_of(records[0], 6), "20.00");
    for (int w = 0; w < 52; w++) EXPECT_EQ(week_of(records[0], w), w >= 26 && w <= 29 ? "5.00" : "1.00") << w;
    EXPECT_TRUE(has(result.trace, "weekly window 7 4")) << result.trace;
    EXPECT_TRUE(has(result.trace, drawn(47, 150, "Weekly Forecast", 15)));
}

TEST_F(WeeklyForecastProgramTest, TheSixthMonthsWindowStandsAtTheRightEdge) {
    const ForecastRun result = run5(forecast_row("0", "15"), enters(5) + "key F7\nkey Esc\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "weekly window 6 5")) << result.trace;
    // X 469: the area from x 449 to 639.
    EXPECT_TRUE(has(result.trace, drawn(495, 115, "Weekly Forecast", 15)));
    EXPECT_TRUE(has(result.trace, drawn(458, 130, "Week 1")));
    EXPECT_FALSE(data_file("FORECAST.TDB"));
}

TEST_F(WeeklyForecastProgramTest, UntypedWeeksKeepTheirAmountsAndAFunctionKeyCommits) {
    Amounts a;
    a.weeks = {"10.00", "20.00"};
    seed_forecasts({account_record(K, "1995", a)});
    // Week 1 is passed without typing; week 2 gets "1,000" and F2 closes
    // the window with the weeks as they stand.
    const ForecastRun result = run5(forecast_row("0", "5"), "key F7\nkey Enter\ntext 1,000\nkey F2\nkey F2\n");
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(week_of(records[0], 0), "10.00");
    EXPECT_EQ(week_of(records[0], 1), "1000.00");
    EXPECT_EQ(week_of(records[0], 2), "0.00");
    EXPECT_EQ(week_of(records[0], 3), "0.00");
    EXPECT_EQ(month_of(records[0], 0), "1010.00");
    EXPECT_EQ(year_of(records[0]), "1010.00");
}

TEST_F(WeeklyForecastProgramTest, UpGoesBackOneWeekAndNeverBeforeTheFirst) {
    const ForecastRun result =
        run5(forecast_row("0", "15"),
             "key F7\nkey Up\ntext 1\nkey Enter\ntext 2\nkey Enter\nkey Up\ntext 5\nkey Enter\n" + enters(2) + "key F2\n");
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(week_of(records[0], 0), "1.00");
    EXPECT_EQ(week_of(records[0], 1), "5.00");
    EXPECT_EQ(week_of(records[0], 2), "0.00");
    EXPECT_EQ(week_of(records[0], 3), "0.00");
    EXPECT_EQ(month_of(records[0], 0), "6.00");
}

TEST_F(WeeklyForecastProgramTest, ClosingTheWindowPutsBackTheGridUnderIt) {
    // A refused '.' in a week opens the illegal-input notice over the
    // window, and the first digit typed blanks the field editor's amount
    // box beside it; closing the window still gives back the grid as it was.
    const std::string script = "snap before\nkey F7\ntext 1.\nkey Space\nkey Esc\nsnap cancelled\n"
                               "key F7\ntext 3\nkey Enter\nkey Esc\nsnap again\nkey Esc\n";
    const ForecastRun result = run5(forecast_row("0", "15"), script);
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "message 1\n")) << result.trace;
    const std::string before = read_file(root + "/before.png");
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(read_file(root + "/cancelled.png") == before) << "after Esc";
    EXPECT_TRUE(read_file(root + "/again.png") == before) << "after a typed week and Esc";
}

TEST_F(WeeklyForecastProgramTest, TheProductBuildKeepsTheWeeksInItsOwnLayout) {
    // One category to pick (PRODUCT.TDB must be there as well, empty).
    seed_products({});
    seed_categories({category("Tools")});

    std::string script = "key a\n" + enters(1) + "key F7\n";
    for (int j = 0; j < 4; j++) script += "text 25\nkey Enter\n";
    script += "key F2\n";
    const ForecastRun result = run6(product_row("0", "15", "4"), script);
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "weekly window 2 4")) << result.trace;
    const std::vector<std::string> records = stored(PRODUCT_FORECAST_FILE, PRODUCT_FORECAST_RECORD_SIZE);
    ASSERT_EQ(records.size(), 1u);
    // Months at 88 (12 bytes each), the year at 296, weeks at 328 (11 each).
    EXPECT_EQ(text_at(records[0], 88 + 12, 12), "100.00");
    EXPECT_EQ(text_at(records[0], 296, 16), "100.00");
    for (int w = 0; w < 52; w++) EXPECT_EQ(text_at(records[0], 328 + 11 * w, 11), w >= 4 && w <= 7 ? "25.00" : "") << w;
}

namespace {

struct WeekTyping {
    const char* name;
    const char* keys;      // typed into week 1, before F2 closes the window
    size_t refusals;       // "Illegal Input" boxes (message 1)
    const char* stored;    // week 1 and the month afterwards
};

class WeeklyAmountDigits : public ForecasterProgramFixture, public ::testing::WithParamInterface<WeekTyping> {};

size_t lines_of(const std::string& trace, const std::string& line) {
    size_t n = 0;
    for (size_t at = trace.find(line); at != std::string::npos; at = trace.find(line, at + 1))
        if (at == 0 || trace[at - 1] == '\n') n++;
    return n;
}

// A week holds seven whole digits (its ten characters keep the point and
// two decimals): the digit that would make an eighth is refused as it is
// typed, and what was typed before it is stored whole.
TEST_P(WeeklyAmountDigits, AnEighthWholeDigitIsRefusedAsItIsTyped) {
    const WeekTyping& c = GetParam();
    const ForecastRun result = run5(forecast_row("0", "15"), std::string("key F7\n") + c.keys + "key F2\nkey F2\n");
    expect_handed_back(result);
    EXPECT_EQ(lines_of(result.trace, "message 1\n"), c.refusals) << result.trace;
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(week_of(records[0], 0), c.stored);
    EXPECT_EQ(month_of(records[0], 0), c.stored);
    EXPECT_EQ(year_of(records[0]), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Typings, WeeklyAmountDigits,
    ::testing::Values(WeekTyping{"SevenDigitsFit", "text 9999999\n", 0, "9999999.00"},
                      WeekTyping{"EighthDigitRefused", "text 12345678\nkey Space\n", 1, "1234567.00"},
                      WeekTyping{"EveryFurtherDigitRefused", "text 123456789\nkey Space\nkey Space\n", 2,
                                 "1234567.00"},
                      WeekTyping{"CommasDoNotCount", "text 1,234,5678\nkey Space\n", 1, "1234567.00"},
                      WeekTyping{"LeadingZerosDoNotCount", "text 001234567\n", 0, "1234567.00"},
                      WeekTyping{"RefusedThenCommaGoesOn", "text 12345678\nkey Space\ntext ,\n", 1, "1234567.00"}),
    [](const ::testing::TestParamInfo<WeekTyping>& info) { return std::string(info.param.name); });

}  // namespace
