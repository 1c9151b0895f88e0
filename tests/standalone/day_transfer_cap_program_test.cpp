// The right button on the day screens' TRANSFER EVENTS button, end to end
// through TAVRO9.EXE and TAVRO10.EXE in the middle of typing: each right
// click turns the button into its F6 key cap and back, drawn each time;
// the typing goes on and F2 stores it.
#include "day_program_fixture.h"
#include "edition_features.h"
#include "snapshot_pixels.h"

namespace {

struct CapCase {
    const char* name;
    const char* path;
    const DayShape* shape;
    Row today;  // today's day, mouse help off (no balloon over the button)
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

const CapCase CASES[] = {
    {"Calendar", CALENDAR_PATH, &CALENDAR_SHAPE, {CALENDAR_NAME, "0", "15", "1", "0", "0", "0", "2"}},
    {"Tickler", TICKLER_PATH, &TICKLER_SHAPE, {TICKLER_NAME, "1", "15", "0", "0", "0", "0", "2"}},
};

class DayTransferCapTest : public DayProgramFixture, public ::testing::WithParamInterface<CapCase> {};

TEST_P(DayTransferCapTest, EachRightClickDrawsTheButtonOrItsKeyCap) {
    const CapCase& c = GetParam();
    const std::string script =
        "text Gym\nsnap before\nrclick 50 60\nsnap cap\nrclick 50 60\nsnap button\ntext  at five\nkey F2\n";
    const DayRun r = run_day_program(c.path, "2001-03-15", script, c.today);
    EXPECT_EQ(r.run.status, 0) << r.run.output;
    ASSERT_EQ(r.started.size(), 1u) << "handed back once, after the save";
    const std::vector<StoredDay> days = stored(*c.shape);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].lines[0], "Gym at five");
    const Snapshot before = read_snapshot(root + "/before.png"), cap = read_snapshot(root + "/cap.png"),
                   button = read_snapshot(root + "/button.png");
    ASSERT_TRUE(before.ok() && cap.ok() && button.ok());
    const PixelRect transfer = {15, 45, 105, 73};
    EXPECT_GT(pixels_differing_in(before, cap, transfer), 0) << "the key cap is drawn";
    EXPECT_EQ(pixels_differing_outside(before, cap, {transfer}), 0);
    EXPECT_EQ(pixels_differing_in(before, button, {0, 0, 639, 349}), 0) << "the button is drawn again";
}

INSTANTIATE_TEST_SUITE_P(BothDays, DayTransferCapTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
