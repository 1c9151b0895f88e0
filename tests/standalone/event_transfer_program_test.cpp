// The event transfer in both day programs, end to end: lines marked on a
// stored day in the order wanted, the target date chosen in the
// date-selection menu, the events placed on lines of the target day and
// the target stored with F2. A harmless key (Home) follows each click, so
// that the day has answered the click before the next event arrives.
#include "edition_features.h"
#include "day_program_fixture.h"

namespace {

struct DayKind {
    const char* name;
    const char* path;
    Row today;
    const DayShape* shape;
    int lines;
};

const DayKind CALENDAR = {"Calendar", CALENDAR_PATH, {CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"},
                          &CALENDAR_SHAPE, 16};
const DayKind TICKLER = {"Tickler", TICKLER_PATH, {TICKLER_NAME, "1", "15", "0", "1", "0", "0", "2"},
                         &TICKLER_SHAPE, 8};

// The source day 03-15-01 (2631) and the target 03-16-01 (2632).
constexpr const char* SOURCE_KEY = "2631";
constexpr const char* SOURCE_DATE = "03-15-01";
constexpr const char* TARGET_KEY = "2632";
constexpr const char* TARGET_DATE = "03-16-01";
// The date menu's keys for 03-16-2001: the second page of years, 2001,
// March, 1 6.
constexpr const char* PICK_TARGET = "key F\nkey C\nkey C\nkey 1\nkey 6\n";

const std::vector<std::string> SOURCE_LINES = {"Line one", "", "Line three", "", "Line five"};

class EventTransferTest : public DayProgramFixture, public ::testing::WithParamInterface<const DayKind*> {
protected:
    const DayKind& kind() { return *GetParam(); }

    // A click in the middle of a line's box, then the pacing key.
    std::string click_line(int line) {
        int x, y;
        if (kind().lines == 8) {
            x = 300;
            y = 108 + 22 * (line - 1) + 5;
        } else {
            x = line <= 8 ? 150 : 450;
            y = 115 + 22 * ((line - 1) % 8) + 5;
        }
        return "click " + std::to_string(x) + " " + std::to_string(y) + "\nkey Home\n";
    }
    void store_source() {
        store_days(*kind().shape, {day_bytes(*kind().shape, SOURCE_KEY, SOURCE_DATE, SOURCE_LINES)});
    }
    DayRun run(const std::string& script) {
        return run_day_program(kind().path, "2001-03-15", script, kind().today);
    }
    const StoredDay* find(const std::vector<StoredDay>& days, const std::string& date) {
        for (const StoredDay& d : days)
            if (d.date == date) return &d;
        return nullptr;
    }
    // The source day is stored as it was.
    void expect_source_unchanged(const std::vector<StoredDay>& days) {
        const StoredDay* source = find(days, SOURCE_DATE);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->bytes, day_bytes(*kind().shape, SOURCE_KEY, SOURCE_DATE, SOURCE_LINES));
    }
};

TEST_P(EventTransferTest, MarkedLinesArePlacedInMarkingOrder) {
    store_source();
    // Calendar: lines 3, 1, 5 onto 8, 9, 10; tickler: onto 6, 7, 8.
    const int first_target = kind().lines == 16 ? 8 : 6;
    std::string script = "key E\nkey F6\nkey Enter\n" + click_line(3) + click_line(1) + click_line(5) + "key F9\n" +
                         PICK_TARGET + "key Enter\n" + click_line(first_target) + click_line(first_target + 1) +
                         click_line(first_target + 2) + "key F2\n";
    const DayRun result = run(script);
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "\"Select Events\""));
    EXPECT_TRUE(trace_has(result.trace, "\"Choose Locations for\""));
    EXPECT_TRUE(trace_has(result.trace, "Event Transfer Date Menu"));

    const std::vector<StoredDay> days = stored(*kind().shape);
    ASSERT_EQ(days.size(), 2u);
    expect_source_unchanged(days);
    std::vector<std::string> target(static_cast<size_t>(kind().lines));
    target[first_target - 1] = "Line three";
    target[first_target] = "Line one";
    target[first_target + 1] = "Line five";
    const StoredDay* stored_target = find(days, TARGET_DATE);
    ASSERT_NE(stored_target, nullptr);
    EXPECT_EQ(stored_target->bytes, day_bytes(*kind().shape, TARGET_KEY, TARGET_DATE, target));
}

TEST_P(EventTransferTest, OccupiedLineAsksAndNoKeepsIt) {
    store_source();
    const int occupied = kind().lines == 16 ? 9 : 7;
    std::vector<std::string> target_lines(static_cast<size_t>(kind().lines));
    target_lines[occupied - 1] = "Kept";
    target_lines[occupied] = "Replaced";
    store_days(*kind().shape, {day_bytes(*kind().shape, TARGET_KEY, TARGET_DATE, target_lines)});
    // Lines 1 and 3 marked; on the target (edited) the occupied line is
    // answered No, then the next occupied line Yes, then a free line.
    std::string script = "key E\nkey F6\nkey Enter\n" + click_line(1) + click_line(3) + "key F9\n" + PICK_TARGET +
                         "key E\nkey Enter\n" + click_line(occupied) + "key N\n" + click_line(occupied + 1) +
                         "key Y\n" + click_line(2) + "key F2\n";
    const DayRun result = run(script);
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "\"Replace Existing\"") || trace_has(result.trace, "Replace")) << result.trace;
    const std::vector<StoredDay> days = stored(*kind().shape);
    ASSERT_EQ(days.size(), 2u);
    expect_source_unchanged(days);
    const StoredDay* stored_target = find(days, TARGET_DATE);
    ASSERT_NE(stored_target, nullptr);
    target_lines[occupied] = "Line one";
    target_lines[1] = "Line three";
    EXPECT_EQ(stored_target->bytes, day_bytes(*kind().shape, TARGET_KEY, TARGET_DATE, target_lines));
}

TEST_P(EventTransferTest, LineClickedTwiceIsMarkedOnceAndALinePlacedOnTwiceKeepsItsEvent) {
    store_source();
    // Line 3 clicked twice while marking: two events (3 and 1). While
    // placing, line 2 is clicked twice: the second click places nothing,
    // so the second event goes to line 4.
    std::string script = "key E\nkey F6\nkey Enter\n" + click_line(3) + click_line(3) + click_line(1) + "key F9\n" +
                         PICK_TARGET + "key Enter\n" + click_line(2) + click_line(2) + click_line(4) + "key F2\n";
    const DayRun result = run(script);
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "transfer mark line 3 as 1\n"));
    EXPECT_FALSE(trace_has(result.trace, "transfer mark line 3 as 2"));
    EXPECT_TRUE(trace_has(result.trace, "transfer mark line 1 as 2\n"));
    const std::vector<StoredDay> days = stored(*kind().shape);
    const StoredDay* stored_target = find(days, TARGET_DATE);
    ASSERT_NE(stored_target, nullptr);
    std::vector<std::string> target(static_cast<size_t>(kind().lines));
    target[1] = "Line three";
    target[3] = "Line one";
    EXPECT_EQ(stored_target->bytes, day_bytes(*kind().shape, TARGET_KEY, TARGET_DATE, target));
}

TEST_P(EventTransferTest, NothingOrOnlyEmptyLinesMarkedKeepsTheDay) {
    store_source();
    // F9 with no line marked: "No Events" / "Selected"; the day stays.
    DayRun result = run("key E\nkey F6\nkey Enter\nkey F9\nkey Enter\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "\"No Events\"")) << result.trace;
    EXPECT_FALSE(trace_has(result.trace, "Event Transfer Date Menu"));
    // Only an empty line marked: "Selected Events" / "Contain No
    // Information"; editing goes on (Esc leaves).
    result = run("key E\nkey F6\nkey Enter\n" + click_line(2) + "key F9\nkey Enter\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "\"Contain No Information\"")) << result.trace;
    EXPECT_FALSE(trace_has(result.trace, "Event Transfer Date Menu"));
    const std::vector<StoredDay> days = stored(*kind().shape);
    ASSERT_EQ(days.size(), 1u);
    expect_source_unchanged(days);
}

TEST_P(EventTransferTest, EscInTheTargetDateMenuDropsTheTransfer) {
    store_source();
    const DayRun result = run("key E\nkey F6\nkey Enter\n" + click_line(1) + "key F9\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    const std::vector<StoredDay> days = stored(*kind().shape);
    ASSERT_EQ(days.size(), 1u);
    expect_source_unchanged(days);
}

INSTANTIATE_TEST_SUITE_P(BothDays, EventTransferTest, ::testing::Values(&CALENDAR, &TICKLER),
                         [](const ::testing::TestParamInfo<const DayKind*>& info) {
                             return std::string(info.param->name);
                         });

}  // namespace
