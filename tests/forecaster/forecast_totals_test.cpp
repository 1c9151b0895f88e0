// The year-to-date panel in this process: which stored keys count, and
// how the panel's sums follow the forecast on screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "forecast_records.h"
#include "forecast_totals.h"
#include "forecaster.h"
#include "forecaster_calls.h"
#include "module_program.h"
#include "module_state.h"

// Tests the two halves of the year-to-date panel separately. In the first, forecast_totals_pattern
// turns the key on screen into a piece of text, and forecast_key_matches looks for that text in a
// stored key field to decide whether the record counts. In the second, update_forecast_totals adds
// the amounts in forecaster_state to the panel totals held in the same global. The sums depend on
// display modes in both globals, which the fixture sets before each test.
const ModuleProgram module_program = {"TAVRO5.EXE", "TAVRO5.EXE", 0, 5, 5, MODULE_SALES_FORECASTER, 0};

namespace {

const std::string D(1, '\x7f');

// Gives the base key without a number. Tests that need a stored key add DEL and "0001" themselves.
std::string built(int type, int year, const char* name, const char* product) {
    char key[120];
    EXPECT_GT(build_forecast_key(type, year, name, product, key, sizeof key), 0);
    return key;
}

// Follows the path from the key on screen to a yes or no for one stored key. A refused pattern
// counts as no match.
bool counts(int type, int year, bool print, const std::string& on_screen, const std::string& stored) {
    char pattern[120];
    if (forecast_totals_pattern(type, year, print, on_screen.c_str(), pattern, sizeof pattern) < 0) return false;
    // The field starts out as zeros and the key is copied without its terminator, cut at 80 bytes,
    // so it looks like a fixed-size record field padded with NULs.
    char field[80] = {};
    std::memcpy(field, stored.data(), stored.size() < sizeof field ? stored.size() : sizeof field);
    return forecast_key_matches(field, sizeof field, pattern);
}

TEST(ForecastTotalsPattern, PatternsOfEachType) {
    char out[120];
    struct Case { int type; bool print; const char* key; std::string pattern; };
    // Year 2 gives the letter b. Type 1 leaves the account out, so every account's forecast for
    // that year counts. Type 2 keeps the account name on screen, unless print is set, and then it
    // too covers all accounts.
    const Case cases[] = {
        {1, false, "ACME", D + "~b" + D},
        {2, false, "ACME", "ACME" + D + "b" + D},
        {2, true, "ACME", D + "b" + D},
        {3, false, "M1", D + "b"},
        {4, false, "Tools", D + "~b"},
    };
    for (const Case& c : cases) {
        const std::string key = built(c.type, 2, c.key, c.type == 1 ? "" : "M1");
        ASSERT_GT(forecast_totals_pattern(c.type, 2, c.print, key.c_str(), out, sizeof out), 0) << c.type;
        EXPECT_EQ(out, c.pattern) << c.type;
    }
    // An unknown type and a year below 1 both return -1, like the key builder's refusals.
    EXPECT_EQ(forecast_totals_pattern(5, 2, false, "x", out, sizeof out), -1);
    EXPECT_EQ(forecast_totals_pattern(1, 0, false, "x", out, sizeof out), -1);
}

TEST(ForecastTotalsPattern, WhichStoredForecastsCount) {
    const std::string a1 = built(1, 2, "ACME", "") + D + "0001";
    const std::string b1 = built(1, 2, "BOLT", "") + D + "0001";
    const std::string a1_next = built(1, 3, "ACME", "") + D + "0001";
    const std::string a2 = built(2, 2, "ACME", "M1") + D + "0001";
    const std::string b2 = built(2, 2, "BOLT", "M1") + D + "0001";
    const std::string on_a1 = built(1, 2, "ACME", "");
    const std::string on_a2 = built(2, 2, "ACME", "M7");
    EXPECT_TRUE(counts(1, 2, false, on_a1, a1));
    EXPECT_TRUE(counts(1, 2, false, on_a1, b1));
    EXPECT_FALSE(counts(1, 2, false, on_a1, a1_next));
    // The account and product key has DEL directly before its b, while the type 1 pattern wants a
    // tilde between them, so the two kinds never mix.
    EXPECT_FALSE(counts(1, 2, false, on_a1, a2));
    EXPECT_TRUE(counts(2, 2, false, on_a2, a2));
    EXPECT_FALSE(counts(2, 2, false, on_a2, b2));
    EXPECT_FALSE(counts(2, 2, false, on_a2, a1));
    // For print the account name is dropped from the pattern, so BOLT's forecast counts although
    // ACME is on screen.
    EXPECT_TRUE(counts(2, 2, true, on_a2, b2));
    EXPECT_FALSE(counts(2, 2, true, on_a2, a1));
    const std::string p3 = built(3, 2, "", "M1") + D + "0001";
    const std::string p4 = built(4, 2, "", "Tools") + D + "0001";
    EXPECT_TRUE(counts(3, 2, false, built(3, 2, "", "M9"), p3));
    EXPECT_FALSE(counts(3, 2, false, built(3, 2, "", "M9"), p4));
    EXPECT_TRUE(counts(4, 2, false, built(4, 2, "", "Pipes"), p4));
    EXPECT_FALSE(counts(4, 2, false, built(4, 2, "", "Pipes"), p3));
}

TEST(ForecastTotalsPattern, KeyFieldWithoutNulIsReadToItsSize) {
    // The array has no NUL, so the size passed is the only limit. With 5 the closing DEL is still
    // inside the field, with 4 it is cut off and the pattern cannot match.
    char field[6] = {'x', '\x7f', '~', 'b', '\x7f', 'y'};
    EXPECT_TRUE(forecast_key_matches(field, 5, (D + "~b" + D).c_str()));
    EXPECT_FALSE(forecast_key_matches(field, 4, (D + "~b" + D).c_str()));
}

class ForecastTotalsSums : public ::testing::Test {
protected:
    void SetUp() override {
        module_state.forecast_view = VIEW_MONTHLY;
        // Mode 3 here and switch state 1 below are the setting in which amounts are added. The
        // second test changes one at a time to show that nothing is added then.
        module_state.field_box_mode = 3;
        forecaster_state.view_switch_state = 1;
        reset_forecast_totals();
    }
};

TEST_F(ForecastTotalsSums, WholeForecastAddsMonthsQuartersAndYear) {
    ForecasterState& f = forecaster_state;
    for (int m = 0; m < FORECAST_MONTHS; m++) f.month_amounts[m] = 10.0 * (m + 1);
    // Code 50 adds the whole forecast, and each call adds it again. After two calls month 1 holds
    // 2 * 10 and quarter 1 holds 2 * (10 + 20 + 30) = 120.
    update_forecast_totals(50);
    update_forecast_totals(50);
    EXPECT_DOUBLE_EQ(f.panel_month_totals[0], 20);
    EXPECT_DOUBLE_EQ(f.panel_month_totals[11], 240);
    EXPECT_DOUBLE_EQ(f.panel_quarter_totals[0], 120);
    EXPECT_DOUBLE_EQ(f.panel_quarter_totals[3], 2 * (100 + 110 + 120));
}

TEST_F(ForecastTotalsSums, SummaryDisplayAndSwitchedViewAddNothing) {
    ForecasterState& f = forecaster_state;
    f.month_amounts[4] = 75;
    module_state.field_box_mode = 1;
    update_forecast_totals(50);
    module_state.field_box_mode = 3;
    f.view_switch_state = 2;
    update_forecast_totals(50);
    // A code for a single month, here month 5 at index 4, is held back by the switched view just
    // as the whole forecast is.
    update_forecast_totals(5);
    EXPECT_DOUBLE_EQ(f.panel_month_totals[4], 0);
    EXPECT_DOUBLE_EQ(f.panel_quarter_totals[1], 0);
}

TEST_F(ForecastTotalsSums, ChangedMonthReplacesItsOldAmount) {
    ForecasterState& f = forecaster_state;
    f.month_amounts[3] = 100;
    update_forecast_totals(50);
    // What the entry loop does when month 4 is typed again: out with the old, in with the new.
    f.panel_month_totals[3] -= f.month_amounts[3];
    f.panel_quarter_totals[1] -= f.month_amounts[3];
    // Both totals must lose the old amount before this line overwrites it, as it is stored nowhere
    // else.
    f.month_amounts[3] = 150;
    // Code 4 is month 4, index 3, and adds that month alone. The totals went from 100 to 0 above,
    // so they end at 150 and not 250.
    update_forecast_totals(4);
    EXPECT_DOUBLE_EQ(f.panel_month_totals[3], 150);
    EXPECT_DOUBLE_EQ(f.panel_quarter_totals[1], 150);
}

TEST_F(ForecastTotalsSums, ResetZeroesEverything) {
    ForecasterState& f = forecaster_state;
    f.month_amounts[0] = 5;
    update_forecast_totals(50);
    f.report_year_total = 9;
    reset_forecast_totals();
    EXPECT_DOUBLE_EQ(f.panel_month_totals[0], 0);
    EXPECT_DOUBLE_EQ(f.panel_quarter_totals[0], 0);
    EXPECT_DOUBLE_EQ(f.report_year_total, 0);
    // The reset also clears the forecast's own month amounts, so it has to come before a forecast
    // is loaded and not after.
    EXPECT_DOUBLE_EQ(f.month_amounts[0], 0);
}

}  // namespace
