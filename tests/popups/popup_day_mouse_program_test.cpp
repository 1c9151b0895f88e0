// The mouse on the calendar and tickler days opened as pop-ups (F11, F12)
// over every program's screen, end to end: with mouse help on, a day line
// shows its line balloon and the date title its "Change Date" balloon; a
// click on the title re-dates the day through the date-selection menu, and
// the line typed afterwards is stored under the picked date.
#include <string>
#include <vector>

#include "edition.h"
#include "program_harness.h"

namespace {

constexpr bool PERSONAL = EDITION >= EDITION_PERSONAL;

struct PopupCase {
    const char* what;
    std::string path;
    Row row;
    bool calendar;       // F11's calendar, else F12's tickler
    bool sample;         // the sample records in the data directory
    std::string before;  // the keys that reach the program's field
};

std::vector<PopupCase> popup_cases() {
    const Row tavro5 = {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme Tools", "1", "2"};
    const Row tavro6 = {"TAVRO6.EXE", "0", "15", "3", "2", "1", "0", "0", "", "1", "2"};
    const Row tavro7 = {TAVRO7_PATH, "TAVRO7.EXE", "0", "15", "1", "0", "ACME\x1fSUPPLY", "1", "2"};
    const Row tavro8 = {TAVRO8_PATH, "TAVRO8.EXE", "0", "20", "1", "0", "2"};
    const char* const calendar_name = PERSONAL ? "PTAVRO3.EXE" : "TAVRO9.EXE";
    const char* const tickler_name = PERSONAL ? "PTAVRO4.EXE" : "TAVRO10.EXE";
    const Row tavro9 = {calendar_name, calendar_name, "0", "15", "1", "1", "0", "0", "2"};
    const Row tavro10 = {tickler_name, tickler_name, "1", "15", "0", "1", "0", "0", "2"};
    return {
        // The monthly grid; the first product of the list; the new
        // report dated March 15; the expense form.
        {"TAVRO5 calendar", TAVRO5_PATH, tavro5, true, false, ""},
        {"TAVRO5 tickler", TAVRO5_PATH, tavro5, false, false, ""},
        {"TAVRO6 calendar", TAVRO6_PATH, tavro6, true, true, "key a\n"},
        {"TAVRO6 tickler", TAVRO6_PATH, tavro6, false, true, "key a\n"},
        {"TAVRO7 calendar", TAVRO7_PATH, tavro7, true, false, "text FCC15\n"},
        {"TAVRO7 tickler", TAVRO7_PATH, tavro7, false, false, "text FCC15\n"},
        {"TAVRO8 calendar", TAVRO8_PATH, tavro8, true, false, ""},
        {"TAVRO8 tickler", TAVRO8_PATH, tavro8, false, false, ""},
        // The other utility over the stand-alone programs' own days.
        {"TAVRO9 tickler", TAVRO9_PATH, tavro9, false, false, ""},
        {"TAVRO10 calendar", TAVRO10_PATH, tavro10, true, false, ""},
    };
}

std::string hover(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nsnap hover\n"; }

// Where a line of balloon text (BIT5X7, any colour) with this text stands
// in the trace after at; npos when there is none.
size_t balloon_text(const std::string& trace, const std::string& text, size_t at = 0) {
    const std::string tail = " \"" + text + "\"\n";
    for (size_t found = trace.find(tail, at); found != std::string::npos; found = trace.find(tail, found + 1)) {
        const size_t line = trace.rfind('\n', found) + 1;
        if (trace.compare(line, 11, "text BIT5X7") == 0) return found;
    }
    return std::string::npos;
}

class PopupDayMouseProgramTest : public ProgramHarness {
protected:
    void SetUp() override {
        ProgramHarness::SetUp();
        date = "2001-03-15";
    }

    // A fresh start for the case: the sample records when it needs them,
    // no stored calendar or tickler day.
    void prepare(const PopupCase& c) {
        if (c.sample) {
            ASSERT_EQ(run_program({INIT_PATH, "--sample", data}, {}).status, 0);
        }
        for (const char* file : {"CALENDAR.TDB", "CALENDAR.TDX", "TICKLER.TDB", "TICKLER.TDX"})
            unlink((data + "/" + file).c_str());
    }

    // The keys to the program's field, then the utility's today's day.
    static std::string open_day(const PopupCase& c) {
        return c.before + (c.calendar ? "key F11\nkey 1\n" : "key F12\nkey 1\n");
    }
};

// The second line of the day (the calendar's 6 AM hour, the tickler's
// second activity) and the title, hovered in turn: each opens its balloon
// with its text.
TEST_F(PopupDayMouseProgramTest, DayLinesAndTheTitleShowTheirBalloons) {
    for (const PopupCase& c : popup_cases()) {
        SCOPED_TRACE(c.what);
        prepare(c);
        const std::string open = open_day(c);
        const std::string line = c.calendar ? hover(200, 140) : hover(300, 140);
        const ProgramResult r = run_in_data(c.path, c.row,
                                            open + "move 620 200\nsnap settled\n" + line + "move 620 200\nsnap off\n" +
                                                hover(320, 90) + "move 620 200\nsnap away\nkey Esc\nkey Esc\nkey Esc\n");
        EXPECT_TRUE(has(r.trace, c.calendar ? "popup menu  Calendar  Main Menu \n"
                                            : "popup menu  Activity Tickler  Main Menu \n"))
            << r.trace;
        size_t at = 0;
        const std::vector<std::string> texts =
            c.calendar ? std::vector<std::string>{"Enter Calendar", "6:OO AM Event", "Schedule ", "in Box"}
                       : std::vector<std::string>{"Enter Activity Tickler", "Activity 2 Schedule", "in Box"};
        for (const std::string& t : texts) {
            at = balloon_text(r.trace, t, at);
            EXPECT_NE(at, std::string::npos) << t;
            if (at == std::string::npos) break;
        }
        if (at == std::string::npos) continue;
        for (const char* t : {"Point and Click", "Left Mouse Button", "Change Date"}) {
            at = balloon_text(r.trace, t, at);
            EXPECT_NE(at, std::string::npos) << t;
            if (at == std::string::npos) break;
        }
    }
}

// A click on the title opens the date-selection menu; the day picked
// there (April 2 from March 15) is the day shown and stored.
TEST_F(PopupDayMouseProgramTest, AClickOnTheTitleRedatesThePopupDay) {
    for (const PopupCase& c : popup_cases()) {
        SCOPED_TRACE(c.what);
        prepare(c);
        const char* const file = c.calendar ? "CALENDAR" : "TICKLER";
        const std::string open = open_day(c);
        const ProgramResult r =
            run_in_data(c.path, c.row,
                        open + "text Lunch\nclick 320 90\nkey F\nkey C\nkey D\nkey 2\nkey Enter\nkey F2\nkey Esc\n"
                               "key Esc\nkey Esc\n");
        EXPECT_TRUE(has(r.trace, "date popup picked 04-02-2001\n"));
        EXPECT_TRUE(has(r.trace, "\"Monday - April 2, 2001\""));
        const std::vector<std::string> days = records(std::string(file) + ".TDB");
        EXPECT_EQ(days.size(), 1u);
        if (days.size() != 1u || days[0].size() < 19u) continue;
        EXPECT_EQ(days[0].substr(0, 4), "2649");
        EXPECT_EQ(std::string(days[0].c_str() + 5), "04-02-01");
        EXPECT_EQ(std::string(days[0].c_str() + 14, 5), "Lunch");
    }
}

}  // namespace
