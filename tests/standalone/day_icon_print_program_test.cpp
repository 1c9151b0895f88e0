// The day's printer icon in the middle of typing, end to end: the
// calendar and tickler days opened as pop-ups over the forecasters and the
// sales call report, and the stand-alone day. With the printer flag off
// the print goes to the print file and says so; afterwards the screen is
// the day as it was (but for the line being typed), the typing goes on in
// that line and F2 stores it.
#include <unistd.h>

#include <string>
#include <vector>

#include "day_program_fixture.h"
#include "edition_features.h"
#include "snapshot_pixels.h"

namespace {

struct IconPrintCase {
    const char* name;
    std::string path;
    Row row;
    bool calendar;       // the calendar day, else the tickler day
    bool sample;         // the sample records in the data directory
    std::string before;  // the keys that reach the day
};

std::vector<IconPrintCase> cases() {
    const Row tavro5 = {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme Tools", "1", "2"};
    const Row tavro6 = {"TAVRO6.EXE", "0", "15", "3", "2", "1", "0", "0", "", "1", "2"};
    const Row tavro7 = {TAVRO7_PATH, "TAVRO7.EXE", "0", "15", "1", "0", "ACME\x1fSUPPLY", "1", "2"};
    const Row tavro9 = {CALENDAR_PATH, CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"};
    return {
        {"Tavro5Calendar", TAVRO5_PATH, tavro5, true, false, "key F11\nkey 1\n"},
        {"Tavro5Tickler", TAVRO5_PATH, tavro5, false, false, "key F12\nkey 1\n"},
        {"Tavro6Calendar", TAVRO6_PATH, tavro6, true, true, "key a\nkey F11\nkey 1\n"},
        {"Tavro6Tickler", TAVRO6_PATH, tavro6, false, true, "key a\nkey F12\nkey 1\n"},
        {"Tavro7Calendar", TAVRO7_PATH, tavro7, true, false, "text FCC15\nkey F11\nkey 1\n"},
        {"Tavro7Tickler", TAVRO7_PATH, tavro7, false, false, "text FCC15\nkey F12\nkey 1\n"},
        {"Tavro9OwnDay", CALENDAR_PATH, tavro9, true, false, ""},
    };
}

void PrintTo(const IconPrintCase& c, std::ostream* os) { *os << c.name; }

class DayIconPrintTest : public DayProgramFixture, public ::testing::WithParamInterface<IconPrintCase> {};

TEST_P(DayIconPrintTest, PrintToTheFileIsToldAndTheDayGoesOn) {
    const IconPrintCase& c = GetParam();
    date = "2001-03-15";
    if (c.sample) {
        ASSERT_EQ(run_program({INIT_PATH, "--sample", data}, {}).status, 0);
    }
    for (const char* file : {"CALENDAR.TDB", "CALENDAR.TDX", "TICKLER.TDB", "TICKLER.TDX"})
        unlink((data + "/" + file).c_str());
    const DayShape& shape = c.calendar ? CALENDAR_SHAPE : TICKLER_SHAPE;
    store_days(shape, {day_bytes(shape, "2631", "03-15-01", {"Lunch"})});
    // Today's day, Edit; End and a snapshot; the printer icon (the
    // calendar of the multi-day editions asks for the layout: regular) and
    // a snapshot; the line typed on and stored.
    const std::string layout = c.calendar && MULTI_DAY_EDITION ? "key R\n" : "";
    const std::string script = c.before + "key E\nkey End\nsnap before\nclick 500 62\n" + layout +
                               "snap after\nkey End\ntext  at one\nkey F2\nkey Esc\nkey Esc\nkey Esc\n";
    const DayRun r = run_in_data(c.path, c.row, script, {"TAVRO_LPT1_STATUS=0x90", "TAVRO_LPT1=false"});
    const size_t told = r.trace.find("\"Printing to File\"");
    EXPECT_NE(told, std::string::npos) << r.trace;
    const char* prn = c.calendar ? "CALENDAR.PRN" : "TICKLER.PRN";
    EXPECT_TRUE(has(read_file(data + "/" + prn), "Lunch")) << prn;
    const std::vector<StoredDay> days = stored(shape);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date, "03-15-01");
    EXPECT_EQ(days[0].lines[0], "Lunch at one");
    // The day as it was before the click, but for the first line's box
    // (where the cursor stands).
    const Snapshot before = read_snapshot(root + "/before.png"), after = read_snapshot(root + "/after.png");
    ASSERT_TRUE(before.ok() && after.ok());
    const int line_y = c.calendar ? 115 : 108;
    EXPECT_EQ(pixels_differing_outside(before, after, {{0, line_y - 1, 639, line_y + 13}}), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryHost, DayIconPrintTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
