// F10 on the forecast grid of TAVRO5.EXE end to end: the
// help record of the grid's view drawn over the grid, a key cap of the
// page pressed, and the grid back as it was when the viewer leaves.
#include <gtest/gtest.h>

#include <string>

#include "forecaster_program_fixture.h"
#include "snapshot_pixels.h"

namespace {

class ForecastHelpProgramTest : public ForecasterProgramFixture {};

TEST_F(ForecastHelpProgramTest, F10OnTheMonthlyGridShowsItsHelpAndPutsTheGridBack) {
    const ForecastRun result = run5(forecast_row("0", "15"),
                                    "snap grid_before\nkey F10\nsnap grid_help\nkey F8\nkey Esc\nsnap grid_after\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "help open 033")) << result.trace;
    EXPECT_TRUE(has(result.trace, "\"Sales Forecast - Monthly\"")) << result.trace;
    // F8 on the page tests its cap; it does not switch the grid's view.
    EXPECT_TRUE(has(result.trace, "help test cap F8")) << result.trace;
    EXPECT_FALSE(has(result.trace, "help open 034")) << result.trace;
    const Snapshot before = read_snapshot(root + "/grid_before.png");
    const Snapshot help = read_snapshot(root + "/grid_help.png");
    const Snapshot after = read_snapshot(root + "/grid_after.png");
    ASSERT_TRUE(before.ok() && help.ok() && after.ok());
    EXPECT_GT(pixels_differing_in(before, help, {56, 60, 584, 290}), 1000);
    EXPECT_EQ(pixels_differing_in(before, after, {0, 0, 639, 349}), 0);
}

TEST_F(ForecastHelpProgramTest, F10OnTheSummaryViewShowsTheSummaryRecord) {
    const ForecastRun result = run5(forecast_row("0", "15"), "key F8\nkey F10\nkey Esc\nkey F8\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "help open 034")) << result.trace;
    EXPECT_TRUE(has(result.trace, "\"Sales Forecast - Summary\"")) << result.trace;
}

}  // namespace
