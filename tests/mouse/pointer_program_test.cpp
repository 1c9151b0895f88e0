// The pointer on the screens that run a key and mouse loop of their own:
// once such a screen is drawn and waits, the pointer is shown where the
// screen parked it, before any key, and again after each interruption the
// screen offers (the help viewer, an illegal-input box, the mouse-help
// switch). The script's `pointer` line traces whether the pointer is
// drawn, and where, at the moment a snapshot would be taken.
#include <string>
#include <vector>

#include "edition_features.h"
#include "program_harness.h"

namespace {

struct ScreenCase {
    const char* name;
    std::string path;
    Row row;          // the argument vector as the main menu passes it
    std::string to;   // keys that reach the screen from the launch
    std::string title;  // a text of the screen, in the trace
    std::string leave;  // keys that leave the program from the screen
    bool menu = true;   // a menu or list (else a screen of text fields)
    Row seed_row = {};  // a run before, that stores what a list shows
    std::string seed_script = "";
};

std::vector<std::string> pointer_lines(const std::string& trace) {
    std::vector<std::string> out;
    for (const std::string& line : split_after(trace, '\n'))
        if (line.rfind("pointer ", 0) == 0) out.push_back(line);
    return out;
}

class PointerProgramTest : public ProgramHarness {
protected:
    void seed(const ScreenCase& c) {
        if (c.seed_row.empty()) return;
        Row args = c.seed_row;
        args[0] = c.path;
        date = "2001-03-15";
        const ProgramResult stored = run_in_data(c.path, args, c.seed_script, {"TAVRO_LPT1_STATUS=0x90"});
        ASSERT_EQ(stored.run.status, 0) << stored.run.output << stored.trace;
    }
    ProgramResult run(const ScreenCase& c, const std::string& script) {
        // As the main menu starts it: the program's file in argv[0].
        Row args = c.row;
        args[0] = c.path;
        date = "2001-03-15";
        return run_in_data(c.path, args, c.to + script + c.leave, {"TAVRO_LPT1_STATUS=0x90"});
    }
};

const std::string PARKED = "pointer shown 620 300";

std::vector<ScreenCase> screens() {
    const std::string calendar = CALENDAR_NAME, tickler = TICKLER_NAME;
    const Row calendar_today = {calendar, calendar, "0", "15", "1", "1", "0", "0", "2"};
    const Row tickler_today = {tickler, tickler, "1", "15", "0", "1", "0", "0", "2"};
    const Row expense_today = {"TAVRO8.EXE", "TAVRO8.EXE", "0", "20", "1", "0", "2"};
    const Row new_call_report = {"TAVRO7.EXE", "TAVRO7.EXE", "0", "15", "1", "0", "ACME", "1", "2"};
    const std::string stored_day = "text Lunch\nkey F2\n";
    const std::string stored_report = "text FCC15\ntext Big order\nkey F2\n";
    // The screens of text fields come first, while no day or report is
    // stored (a stored one asks first whether to edit it).
    return {
        {"calendar day", CALENDAR_PATH, {calendar, calendar, "0", "15", "1", "1", "0", "0", "2"}, "",
         "Calendar", "key Esc\n", false},
        {"tickler day", TICKLER_PATH, {tickler, tickler, "1", "15", "0", "1", "0", "0", "2"}, "",
         "Activit", "key Esc\n", false},
        {"expense form", EXPENSE_PATH, {"TAVRO8.EXE", "TAVRO8.EXE", "0", "20", "1", "0", "2"}, "",
         "Expense", "key Esc\n", false},
        {"call report form", CALL_REPORT_PATH,
         {"TAVRO7.EXE", "TAVRO7.EXE", "0", "15", "1", "0", "ACME", "1", "2"}, "text FCC15\n",
         "Sales Call Report", "key Esc\n", false},
        {"calendar chosen date", CALENDAR_PATH, {calendar, calendar, "0", "15", "2", "1", "0", "0", "2"}, "",
         "Set Calendar Select Date Menu", "key Esc\n"},
        {"calendar transfer", CALENDAR_PATH, {calendar, calendar, "0", "25", "0", "1", "0", "0", "2"}, "",
         "Calendar Event Transfer Date Menu", "key Esc\n"},
        {"tickler chosen date", TICKLER_PATH, {tickler, tickler, "1", "15", "6", "1", "0", "0", "2"}, "",
         "date menu  Activity Tickler Select Date Menu", "key Esc\n"},
        {"expense new report", EXPENSE_PATH, {"TAVRO8.EXE", "TAVRO8.EXE", "0", "15", "1", "0", "2"}, "",
         "date menu", "key Esc\n"},
        {"expense print start date", EXPENSE_PATH, {"TAVRO8.EXE", "TAVRO8.EXE", "4", "10", "1", "0", "2"}, "",
         in_edition_words("Print Expense Report Start Date Menu"), "key Esc\n"},
        {"call report new", CALL_REPORT_PATH,
         {"TAVRO7.EXE", "TAVRO7.EXE", "0", "15", "1", "0", "ACME", "1", "2"}, "",
         "date menu  Sales Call Report Select Date Menu", "key Esc\n"},
        {"call report list", CALL_REPORT_PATH,
         {"TAVRO7.EXE", "TAVRO7.EXE", "0", "5", "1", "0", "ACME", "1", "2"}, "",
         "Sales Call Report Select Report Menu", "key Esc\n", true, new_call_report, stored_report},
        {"call report print list", CALL_REPORT_PATH,
         {"TAVRO7.EXE", "TAVRO7.EXE", "0", "10", "1", "0", "ACME", "1", "2"}, "",
         "Sales Call Report Select Report Menu", "key Esc\n", true, new_call_report, stored_report},
        {"calendar dates list", CALENDAR_PATH, {calendar, calendar, "0", "5", "0", "1", "0", "0", "2"}, "",
         "Select Date Menu", "key Esc\n", true, calendar_today, stored_day},
        {"tickler dates list", TICKLER_PATH, {tickler, tickler, "2", "5", "0", "1", "0", "0", "2"}, "",
         "Select Date Menu", "key Esc\n", true, tickler_today, stored_day},
        {"expense select menu", EXPENSE_PATH, {"TAVRO8.EXE", "TAVRO8.EXE", "3", "5", "1", "0", "2"}, "",
         "Select", "key Esc\n", true, expense_today, "text 12\nkey F2\n"},
    };
}

// The screen opens with the pointer drawn at its parking place, with no key
// typed yet; it stays drawn after the help viewer, a box and the switch.
TEST_F(PointerProgramTest, ScreensShowThePointerBeforeTheFirstKeyAndAfterEachInterruption) {
    for (const ScreenCase& c : screens()) {
        SCOPED_TRACE(c.name);
        seed(c);
        const ProgramResult opened = run(c, "pointer\nmove 330 200\npointer\n");
        EXPECT_EQ(opened.run.status, 0) << opened.run.output << opened.trace;
        EXPECT_TRUE(has(opened.trace, c.title)) << opened.trace;
        EXPECT_EQ(pointer_lines(opened.trace),
                  (std::vector<std::string>{"pointer shown 620 300", "pointer shown 330 200"}));
        if (!c.menu) continue;

        // F10 and the help viewer left with Esc; an illegal key and its box;
        // the mouse-help switch clicked off and on.
        const ProgramResult interrupted =
            run(c, "key F10\nkey Esc\npointer\nkey ;\nkey Space\npointer\nclick 590 60\npointer\nclick 590 60\n"
                   "pointer\n");
        EXPECT_EQ(interrupted.run.status, 0) << interrupted.run.output << interrupted.trace;
        EXPECT_TRUE(has(interrupted.trace, "help open")) << interrupted.trace;
        EXPECT_TRUE(has(interrupted.trace, "message 1\n")) << interrupted.trace;
        const std::vector<std::string> lines = pointer_lines(interrupted.trace);
        ASSERT_EQ(lines.size(), 4u) << interrupted.trace;
        EXPECT_EQ(lines[0], PARKED) << "after the help viewer";
        EXPECT_EQ(lines[1].substr(0, 14), "pointer shown ") << "after the box";
        EXPECT_EQ(lines[2], "pointer shown 590 60") << "after the switch";
        EXPECT_EQ(lines[3], "pointer shown 590 60");
    }
}

}  // namespace

namespace {

// The question a program asks as it opens a stored day or report ("Edit
// Existing ...?") waits with the pointer drawn, as every box does, though
// the screen under it has not shown the pointer yet.
TEST_F(PointerProgramTest, TheEditQuestionAtStartShowsThePointer) {
    const std::string calendar = CALENDAR_NAME, tickler = TICKLER_NAME;
    const std::vector<ScreenCase> cases = {
        {"calendar day", CALENDAR_PATH, {calendar, calendar, "0", "15", "1", "1", "0", "0", "2"}, "", "Edit", "",
         false, {calendar, calendar, "0", "15", "1", "1", "0", "0", "2"}, "text Lunch\nkey F2\n"},
        {"tickler day", TICKLER_PATH, {tickler, tickler, "1", "15", "0", "1", "0", "0", "2"}, "", "Edit", "",
         false, {tickler, tickler, "1", "15", "0", "1", "0", "0", "2"}, "text Lunch\nkey F2\n"},
        {"expense form", EXPENSE_PATH, {"TAVRO8.EXE", "TAVRO8.EXE", "0", "20", "1", "0", "2"}, "", "Edit", "",
         false, {"TAVRO8.EXE", "TAVRO8.EXE", "0", "20", "1", "0", "2"}, "text 12\nkey F2\n"},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        seed(c);
        // The question waits; the pointer is drawn; any other key answers
        // it and Esc leaves the screen.
        const ProgramResult asked = run(c, "pointer\nkey N\nkey Esc\n");
        EXPECT_EQ(asked.run.status, 0) << asked.run.output << asked.trace;
        const std::vector<std::string> lines = pointer_lines(asked.trace);
        ASSERT_FALSE(lines.empty()) << asked.trace;
        EXPECT_EQ(lines[0].substr(0, 14), "pointer shown ") << asked.trace;
    }
}

}  // namespace
