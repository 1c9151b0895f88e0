// The forecast grid and its weekly window interrupted in the middle of
// typing, end to end through TAVRO5.EXE: the balloons of the month boxes
// as the pointer crosses the grid, F2 over an amount not yet entered, and
// the weekly window's printer icon. The typing reaches the stored record,
// nothing hands back before the save, and what is drawn is what the
// pointer or the key asked for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "edition_features.h"
#include "forecaster_program_fixture.h"

namespace {

class ForecastInterruptionTest : public ForecasterProgramFixture {
protected:
    // The month amounts of the stored record.
    std::vector<std::string> months(const std::string& record) {
        std::vector<std::string> out;
        for (size_t m = 0; m < 12; m++) out.emplace_back(record.c_str() + 130 + 12 * m, strnlen(record.c_str() + 130 + 12 * m, 12));
        return out;
    }
};

// The month boxes' balloons name their month on their second line.
bool balloon_of(const std::string& trace, const std::string& month) {
    return has(trace, "\"Enter or Edit\"") && has(trace, "\"" + month + " 1995\"");
}

// One move of the pointer over the grid, from the box of one month to that
// of another in the other row and column: the boxes passed over on the way
// are the ones whose balloons may open; the box that takes the x of one and
// the y of the other is never pointed at.
struct HoverCase {
    const char* name;
    int from_x, from_y, to_x, to_y;
    const char* from_month;
    const char* to_month;
    const char* never;
};

class ForecastHoverTest : public ForecastInterruptionTest,
                          public ::testing::WithParamInterface<std::tuple<HoverCase, int>> {};

TEST_P(ForecastHoverTest, BalloonsFollowWhereThePointerStands) {
    const HoverCase& c = std::get<0>(GetParam());
    // Small moves inside the first box before the big one, so that the big
    // one comes at each of the polls of one pass of the field's mouse half.
    std::string script = "move " + std::to_string(c.from_x) + " " + std::to_string(c.from_y) + "\nsnap one\n";
    for (int n = 1; n <= std::get<1>(GetParam()); n++)
        script += "move " + std::to_string(c.from_x + n) + " " + std::to_string(c.from_y) + "\n";
    script += "move " + std::to_string(c.to_x) + " " + std::to_string(c.to_y) + "\nsnap two\ntext 12\nkey Enter\nkey F2\n";
    const ForecastRun result = run5(forecast_row("0", "15"), script);
    expect_handed_back(result);
    EXPECT_TRUE(balloon_of(result.trace, c.from_month)) << result.trace;
    EXPECT_TRUE(balloon_of(result.trace, c.to_month));
    EXPECT_FALSE(balloon_of(result.trace, c.never)) << "a balloon of a box never pointed at";
    ASSERT_EQ(forecasts().size(), 1u);
    EXPECT_EQ(months(forecasts()[0])[0], "12.00") << "the typing after the balloons is stored";
}

INSTANTIATE_TEST_SUITE_P(
    Grid, ForecastHoverTest,
    ::testing::Combine(::testing::Values(HoverCase{"DownRight", 75, 140, 175, 175, "January", "August", "July"},
                                         HoverCase{"UpRight", 75, 175, 175, 140, "July", "February", "January"},
                                         HoverCase{"DownLeft", 175, 140, 75, 175, "February", "July", "August"}),
                       ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "After" + std::to_string(std::get<1>(info.param));
    });


// F2 while an amount is typed in a month: the keys and the months stored.
struct SaveCase {
    const char* name;
    bool stored_first;
    const char* script;
    std::vector<std::string> first_months;
};

class ForecastSaveTypedTest : public ForecastInterruptionTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ForecastSaveTypedTest, F2StoresTheAmountBeingTyped) {
    const SaveCase& c = GetParam();
    Amounts a;
    a.months[0] = "3.00";
    a.months[1] = "4.00";
    if (c.stored_first) seed_forecasts({account_record(K + DEL + "0001", "1995", a)});
    const ForecastRun result = run5(forecast_row("0", c.stored_first ? "5" : "15"), c.script);
    expect_handed_back(result);
    ASSERT_EQ(forecasts().size(), 1u);
    const std::vector<std::string> stored = months(forecasts()[0]);
    for (size_t m = 0; m < c.first_months.size(); m++) EXPECT_EQ(stored[m], c.first_months[m]) << m;
}

INSTANTIATE_TEST_SUITE_P(
    Grid, ForecastSaveTypedTest,
    ::testing::Values(SaveCase{"NewForecastFirstMonth", false, "text 12\nkey F2\n", {"12.00", "0.00"}},
                      SaveCase{"NewForecastAfterAnEnteredMonth", false, "text 5\nkey Enter\ntext 7\nkey F2\n",
                               {"5.00", "7.00", "0.00"}},
                      SaveCase{"StoredForecastRetyped", true, "text 9\nkey F2\n", {"9.00", "4.00"}},
                      SaveCase{"StoredForecastNothingTyped", true, "key F2\n", {"3.00", "4.00"}}),
    [](const auto& info) { return std::string(info.param.name); });


TEST_F(ForecastInterruptionTest, WeeklyWindowsPrinterIconPrintsTheWeekAndTheMonthGoesOn) {
    // F7 on January, 100 for week 1, the printer icon; then 7 typed and
    // entered, and F2.
    const ForecastRun result =
        run5(forecast_row("0", "15"), "key F7\ntext 100\nkey Enter\nclick 500 62\n"
                                          "text 7\nkey Enter\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(read_file(data + "/FORECAST.PRN"), "100.00")) << "the week's sum is printed";
    ASSERT_EQ(forecasts().size(), 1u);
    const std::vector<std::string> stored = months(forecasts()[0]);
    EXPECT_EQ(stored[0], "7.00") << "the typing after the print is January's";
    EXPECT_EQ(stored[1], "0.00");
    EXPECT_EQ(std::string(forecasts()[0].c_str() + 370), "100.00") << "the week typed in the window";
}


TEST_F(ForecastInterruptionTest, CategoryListRowBalloonFitsAndLeavesNothingBehind) {
    seed_products({product("W10", "Widget", "Tools", "12.50")});
    seed_categories({category("Tools"), category("Paint")});
    // The category list of the product build, mouse help on: a row's
    // balloon opened and closed again, then the first category picked.
    const ForecastRun result = run6(product_row("0", "15", "4"),
                                    "snap before\nmove 150 115\nsnap balloon\nmove 20 200\nsnap after\nkey a\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "\"to Select Category\"")) << result.trace;
    const Snapshot before = read_snapshot(root + "/before.png"), balloon = read_snapshot(root + "/balloon.png"),
                   after = read_snapshot(root + "/after.png");
    ASSERT_TRUE(before.ok() && balloon.ok() && after.ok());
    EXPECT_GT(pixels_differing_in(before, balloon, {0, 0, 639, 349}), 0) << "the balloon was shown";
    EXPECT_EQ(pixels_differing_in(before, after, {0, 0, 639, 349}), 0) << "and taken away whole";
    EXPECT_EQ(stored(PRODUCT_FORECAST_FILE, PRODUCT_FORECAST_RECORD_SIZE).size(), 1u) << "the pick went on";
}

}  // namespace
