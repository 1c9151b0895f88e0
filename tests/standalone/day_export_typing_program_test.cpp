// The day screens' F4 export in the middle of typing, run through TAVRO9.EXE
// and TAVRO10.EXE headless: the line being typed is part of the export and
// of the day F2 stores afterwards, F4 exports wherever the key row offers
// it (a stored day opened for editing, even on an empty line of today's
// day), nothing hands back before the save, and the screen after the
// export is the screen before it.
#include <sys/stat.h>

#include "day_program_fixture.h"
#include "edition_features.h"
#include "snapshot_pixels.h"

namespace {

struct DayKind {
    const char* name;
    const char* path;
    const DayShape* shape;
    Row today;      // the launch of today's day
    Row hand_back;  // the row handed back after the save
    const char* date;
    const char* key;
    const char* field_date;
    const char* txt;
    int first_line_y;  // the y of the first line's text
    // The export's text of line (1-based) n.
    std::string (*export_line)(int line, const std::string& text);
};

std::string calendar_export_line(int line, const std::string& text) {
    const char* hours[16] = {" 5", " 6", " 7", " 8", " 9", "10", "11", "12",
                             "13", "14", "15", "16", "17", "18", "19", "20"};
    return std::string("\r\n") + hours[line - 1] + ":00 \t" + text;
}
std::string tickler_export_line(int line, const std::string& text) {
    return "\r\n" + std::to_string(line) + "\t" + text;
}

const DayKind CALENDAR_DAY = {"Calendar",   CALENDAR_PATH, &CALENDAR_SHAPE, {CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"},
                              {"0", DAY_MENU_NAME, "10", "7", "1", "0", "0", "2"},
                              "2001-03-15", "2631",        "03-15-01",      "CALENDAR.TXT", 115, calendar_export_line};
const DayKind TICKLER_DAY = {"Tickler",    TICKLER_PATH, &TICKLER_SHAPE, {TICKLER_NAME, "1", "15", "0", "1", "0", "0", "2"},
                             {"0", DAY_MENU_NAME, "10", "8", "1", "0", "0", "2"},
                             "2001-03-16", "2632",       "03-16-01",     "TICKLER.TXT", 108, tickler_export_line};

// One way into the export: the keys before F4, and the lines (1-based,
// their text) that the export and the stored day must hold.
struct ExportCase {
    const char* name;
    const char* before;
    int typed_line;  // the line F4 is typed on
    std::vector<std::pair<int, std::string>> lines;
};

const ExportCase CASES[] = {
    // The stored line changed and exported before it was ended.
    {"TypedOnTheStoredLine", "key End\ntext  and more\n", 1, {{1, "Gym at five and more"}}},
    // Today's day chosen for editing, on an empty line: F4 is offered and
    // exports the new line with the stored one.
    {"TypedOnAnEmptyLine", "key Enter\ntext Call Dana\n", 2, {{1, "Gym at five"}, {2, "Call Dana"}}},
    // Nothing typed on the empty line: the export of the stored day.
    {"NothingTypedOnAnEmptyLine", "key Enter\n", 2, {{1, "Gym at five"}, {2, ""}}},
};

class DayExportTypingTest : public DayProgramFixture,
                            public ::testing::WithParamInterface<std::tuple<const DayKind*, ExportCase>> {
protected:
    const DayKind& kind() { return *std::get<0>(GetParam()); }
    const ExportCase& test_case() { return std::get<1>(GetParam()); }
};

TEST_P(DayExportTypingTest, ExportHoldsTheTypingAndF2StoresItAfterwards) {
    store_days(*kind().shape, {day_bytes(*kind().shape, kind().key, kind().field_date, {"Gym at five"})});
    // E edits the stored day; the keys of the case; a snapshot; F4; a
    // snapshot once the export has ended; F2 stores the day.
    const std::string script =
        std::string("key E\n") + test_case().before + "snap before\nkey F4\nsnap after\nkey F2\n";
    const DayRun result = run_day_program(kind().path, kind().date, script, kind().today);
    expect_handed_back(result, kind().hand_back);
    const std::string exported = read_file(data + "/" + kind().txt);
    for (const auto& [line, text] : test_case().lines) {
        EXPECT_TRUE(has(exported, kind().export_line(line, text) + "\r\n")) << line << ": " << exported;
    }
    const std::vector<StoredDay> days = stored(*kind().shape);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date, kind().field_date);
    for (const auto& [line, text] : test_case().lines) EXPECT_EQ(days[0].lines[line - 1], text) << line;
    // The export's busy box is gone and the screen is as it was.
    const Snapshot before = read_snapshot(root + "/before.png"), after = read_snapshot(root + "/after.png");
    ASSERT_TRUE(before.ok() && after.ok());
    // Only the field being typed may differ (where its cursor stands).
    const int y = kind().first_line_y + 22 * (test_case().typed_line - 1);
    EXPECT_EQ(pixels_differing_outside(before, after, {{0, y - 1, 639, y + 13}}), 0);
}

INSTANTIATE_TEST_SUITE_P(BothDays, DayExportTypingTest,
                         ::testing::Combine(::testing::Values(&CALENDAR_DAY, &TICKLER_DAY), ::testing::ValuesIn(CASES)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)->name) + std::get<1>(info.param).name;
                         });

}  // namespace
