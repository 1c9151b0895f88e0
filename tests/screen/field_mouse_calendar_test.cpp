// The mouse half through the stand-alone calendar program (TAVRO9.EXE) end
// to end: a click on a day line moves the editor there, a click on the
// Tapbox row's F2 saves the day. Run headless with an input script in a
// fresh data directory; the stored day is read back with tdbtool.

#include <unistd.h>

#include <string>
#include <vector>

#include "edition_features.h"
#include "program_harness.h"

namespace {

constexpr size_t LINE_SIZE = 41;
constexpr size_t FIRST_LINE = 14;

const std::vector<std::string> TODAY = {CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"};

class FieldMouseCalendarTest : public ProgramHarness {
protected:
    ProgramRun run_calendar(const std::string& script) {
        std::vector<std::string> args = TODAY;
        args.insert(args.begin(), CALENDAR_PATH);
        date = "2001-03-15";
        const ProgramResult result = run_in_data(CALENDAR_PATH, args, script);
        trace = result.trace;
        return result.run;
    }

    // The sixteen lines of the one stored day ("" when none is stored).
    std::vector<std::string> stored_lines() {
        std::vector<std::string> lines(16);
        if (access((data + "/CALENDAR.TDB").c_str(), F_OK) != 0) return lines;
        const std::vector<std::string> rows = records("CALENDAR.TDB");
        EXPECT_EQ(rows.size(), 1u);
        if (rows.empty()) return lines;
        std::string bytes = rows[0];
        bytes.resize(FIRST_LINE + 16 * LINE_SIZE, '\0');
        for (size_t i = 0; i < 16; i++) lines[i] = std::string(bytes.c_str() + FIRST_LINE + i * LINE_SIZE);
        return lines;
    }

    std::string trace;
};

TEST_F(FieldMouseCalendarTest, LineClicksMoveTheEditorAndF2ClickSaves) {
    // Line 1 typed; a click on line 3 (left column, y 159..173), typed; a
    // click on line 12 (right column), typed; a click on the line being
    // edited changes nothing; then F2 of the new day's row (x 156..200).
    const ProgramRun run = run_calendar(
        "text Sales meeting\nclick 120 165\ntext Third line\nclick 450 185\ntext Twelfth\n"
        "click 450 185\nclick 178 315\n");
    EXPECT_EQ(run.status, 0) << run.output << trace;
    std::vector<std::string> expected(16);
    expected[0] = "Sales meeting";
    expected[2] = "Third line";
    expected[11] = "Twelfth";
    EXPECT_EQ(stored_lines(), expected);
    EXPECT_EQ(read_lines(root + "/started").empty(), false) << "handed back to the main menu";
}

TEST_F(FieldMouseCalendarTest, EscClickLeavesWithoutSaving) {
    const ProgramRun run = run_calendar("text Not kept\nclick 80 315\n");
    EXPECT_EQ(run.status, 0) << run.output << trace;
    EXPECT_NE(access((data + "/CALENDAR.TDB").c_str(), F_OK), 0);
}

}  // namespace
