// Where the lines of the day screens answer the mouse, in the real TAVRO9
// and TAVRO10: a table of points on the lines, on their edges and between
// them. A click at each point (with the last line current) shows which
// line it picked by where the letter typed next is
// stored; the pointer held at each point shows which line's balloon opens,
// read from the trace. On a line's box the click and the balloon name the
// same line; the balloon's band also covers the gap below a line, the
// calendar's balloons take the right column from x 316 and end at x 550.
#include <string>
#include <vector>

#include "day_program_fixture.h"
#include "edition_features.h"

namespace {

// Today's day, mouse help on (for the balloons) and off (for the clicks).
const Row CALENDAR_TODAY = {CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"};
const Row TICKLER_TODAY = {TICKLER_NAME, "1", "15", "0", "1", "0", "0", "2"};
const Row CALENDAR_TODAY_QUIET = {CALENDAR_NAME, "0", "15", "1", "0", "0", "0", "2"};
const Row TICKLER_TODAY_QUIET = {TICKLER_NAME, "1", "15", "0", "0", "0", "0", "2"};

// A point, the line a click there picks and the line whose balloon opens
// (0: none).
struct ZonePoint {
    int x, y;
    int clicked;
    int hovered;
};

// Calendar lines: column c (0, 1) line j (0..7) is line 8c + j + 1, its
// box x 80 + 290c .. 310 + 290c, y 115 + 22j .. 129 + 22j. Line 16 is the
// reference line of the clicks.
const ZonePoint CALENDAR_POINTS[] = {
    {150, 122, 1, 1},   // inside line 1
    {80, 115, 1, 1},    // its top left corner
    {310, 129, 1, 1},   // its bottom right corner
    {79, 122, 0, 0},    // left of the column
    {150, 130, 0, 1},   // the gap below line 1: the balloon's band only
    {150, 137, 2, 1},   // line 2's top row is line 1's band's last row
    {150, 145, 2, 2},   // inside line 2
    {200, 276, 8, 8},   // the last line of the left column
    {200, 291, 0, 8},   // below it, in its band
    {200, 292, 0, 0},   // below the band
    {312, 122, 0, 1},   // right of the left column, before x 316
    {340, 122, 0, 9},   // the gap between the columns, from x 316 on
    {400, 122, 9, 9},   // inside line 9
    {500, 210, 13, 13}, // inside line 13
    {560, 122, 9, 0},   // the right column's end, past the balloons' x 550
    {601, 122, 0, 0},   // right of the right column
};

// Tickler activities: line j (0..7) is activity j + 1, its box x 155..560,
// y 108 + 22j .. 122 + 22j. Activity 8 is the reference line.
const ZonePoint TICKLER_POINTS[] = {
    {300, 115, 1, 1},  // inside activity 1
    {155, 108, 1, 1},  // its top left corner
    {555, 122, 1, 1},  // its bottom right, where the band ends
    {300, 106, 0, 1},  // above the box, in the band
    {300, 125, 0, 1},  // the gap below activity 1
    {300, 128, 0, 2},  // activity 2's band, above its box
    {300, 137, 2, 2},  // inside activity 2
    {150, 137, 0, 2},  // left of the box, in the band
    {558, 137, 2, 0},  // right of the band, in the box
    {140, 137, 0, 0},  // left of both
    {300, 247, 7, 7},  // inside activity 7
};

struct DayKind {
    const char* program;
    Row row;        // the balloons' run
    Row quiet_row;  // the clicks' runs
    DayShape shape;
    int reference_line;  // the last line, made current with Enter before the click
    bool calendar;
};

class DayLineZonesProgramTest : public DayProgramFixture {
protected:
    // The line a click at (x, y) picked: on day 1..28 of March 2001 (a day
    // of its own for each point), Enter goes down to the reference line,
    // then come the click, a letter and F2. The letter stands in the picked
    // line, or in the reference line when none was picked.
    int clicked_line(const DayKind& kind, int day, int x, int y) {
        std::string script;
        for (int line = 1; line < kind.reference_line; line++) script += "key Enter\n";
        script += "snap reference\nclick " + std::to_string(x) + " " + std::to_string(y) + "\ntext Q\nkey F2\n";
        const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
        const DayRun run = run_day_program(kind.program, "2001-03-" + dd, script, kind.quiet_row);
        EXPECT_EQ(run.run.status, 0) << run.run.output;
        for (const StoredDay& stored_day : stored(kind.shape)) {
            if (stored_day.date != "03-" + dd + "-01") continue;
            for (size_t i = 0; i < stored_day.lines.size(); i++)
                if (stored_day.lines[i] == "Q")
                    return static_cast<int>(i) + 1 == kind.reference_line ? 0 : static_cast<int>(i) + 1;
        }
        return -1;
    }

    // The balloon lines opened while the pointer stayed at each point in
    // turn, in one run; between two points the pointer rests above the
    // screen's icons, where no balloon answers.
    template <int N>
    std::vector<int> hovered_lines(const DayKind& kind, const ZonePoint (&points)[N]) {
        const bool calendar = kind.calendar;
        std::string script;
        for (int i = 0; i < N; i++)
            script += "move 320 10\nsnap rest" + std::to_string(i) + "e\nmove " + std::to_string(points[i].x) + " " +
                      std::to_string(points[i].y) + "\nsnap at" + std::to_string(i) + "e\n";
        const DayRun run = run_day_program(kind.program, "2001-03-15", script + "key Esc\n", kind.row);
        EXPECT_EQ(run.run.status, 0) << run.run.output;
        std::vector<int> lines;
        for (int i = 0; i < N; i++) {
            const size_t from = run.trace.find("snap rest" + std::to_string(i) + "e");
            const size_t to = run.trace.find("snap at" + std::to_string(i) + "e");
            if (from == std::string::npos || to == std::string::npos) {
                lines.push_back(-1);
                continue;
            }
            const std::string part = run.trace.substr(from, to - from);
            int line = 0;
            for (int n = 1; n <= (calendar ? 16 : 8); n++)
                if (has(part, balloon_text(calendar, n))) line = n;
            lines.push_back(line);
        }
        return lines;
    }

    // Each point of the table clicked and hovered.
    template <int N>
    void expect_points(const DayKind& kind, const ZonePoint (&points)[N]) {
        const std::vector<int> hovered = hovered_lines(kind, points);
        for (int i = 0; i < N; i++) {
            const ZonePoint& p = points[i];
            EXPECT_EQ(clicked_line(kind, i + 1, p.x, p.y), p.clicked) << "click at " << p.x << " " << p.y;
            EXPECT_EQ(hovered[i], p.hovered) << "balloon at " << p.x << " " << p.y;
        }
    }

    // The text that names line n in its balloon: the hour of a calendar
    // line (5 AM .. 8 PM), the number of an activity.
    static std::string balloon_text(bool calendar, int n) {
        if (!calendar) return "\"Activity " + std::to_string(n) + " Schedule\"";
        static const char* const HOURS[] = {"5", "6", "7", "8", "9", "1O", "11", "12",
                                            "1", "2", "3", "4", "5", "6", "7", "8"};
        return std::string("\"") + HOURS[n - 1] + ":OO " + (n <= 7 ? "AM" : "PM") + " Event\"";
    }
};

TEST_F(DayLineZonesProgramTest, CalendarLinesAnswerClicksAndBalloonsFromOneTable) {
    expect_points({CALENDAR_PATH, CALENDAR_TODAY, CALENDAR_TODAY_QUIET, CALENDAR_SHAPE, 16, true}, CALENDAR_POINTS);
}

TEST_F(DayLineZonesProgramTest, TicklerLinesAnswerClicksAndBalloonsFromOneTable) {
    expect_points({TICKLER_PATH, TICKLER_TODAY, TICKLER_TODAY_QUIET, TICKLER_SHAPE, 8, false}, TICKLER_POINTS);
}

}  // namespace
