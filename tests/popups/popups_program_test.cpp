// The pop-ups over the programs' screens, end to end: the tickler,
// calendar and dialer utilities opened by F12, F11 and F5 from a field and
// left again, the screen given back pixel for pixel (PNG snapshots) with
// the field's text, cursor and date; the saved screens in memory or in
// VIDEOBUF swap files; the refusals (a utility inside itself, no store for
// the screen: box 250); the date pop-up of a day's title; the pop-up
// menu's results by key and by click; the import switch of the editions
// that offer it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "edition.h"
#include "program_harness.h"
#include "snapshot_pixels.h"

namespace {

// Launch rows (argv[0] included) and the calendar's hand-back.
// The stand-alone programs and the main menu program carry the personal
// edition's names from edition 500 on.
constexpr bool PERSONAL = EDITION >= EDITION_PERSONAL;
const char* const CALENDAR_NAME = PERSONAL ? "PTAVRO3.EXE" : "TAVRO9.EXE";
const char* const TICKLER_NAME = PERSONAL ? "PTAVRO4.EXE" : "TAVRO10.EXE";
const char* const MENU_NAME = PERSONAL ? "PTAVRO.EXE" : "TAVRO.EXE";
const Row CALENDAR_TODAY = {CALENDAR_NAME, CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"};
const Row TICKLER_TODAY = {TICKLER_NAME, TICKLER_NAME, "1", "15", "0", "1", "0", "0", "2"};
const Row FORECAST_GRID = {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme Tools", "1", "2"};
const Row EXPENSE_TODAY = {"TAVRO8.EXE", "TAVRO8.EXE", "0", "20", "1", "0", "2"};
// The weekly printout: the range's start date, then the personal
// information, whose field prepares no pop-up memory at its start.
const Row EXPENSE_PRINT = {"TAVRO8.EXE", "TAVRO8.EXE", "4", "10", "1", "1", "2"};
const Row CALENDAR_HAND_BACK = {"0", MENU_NAME, "10", "7", "1", "0", "0", "2"};

constexpr size_t CALENDAR_LINE_SIZE = 41;

// The record's key, date and first line.
struct Day {
    std::string key, date, line1;
};

Day day_of(const std::string& bytes) {
    Day d;
    d.key = std::string(bytes.c_str());
    if (bytes.size() > 5) d.date = std::string(bytes.c_str() + 5);
    if (bytes.size() > 14) d.line1 = std::string(bytes.c_str() + 14, strnlen(bytes.c_str() + 14, CALENDAR_LINE_SIZE));
    return d;
}

int count_of(const std::string& text, const std::string& piece) {
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// The lines of the trace that start with a prefix, in order.
std::vector<std::string> lines_with(const std::string& trace, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : split_after(trace, '\n')) {
        std::string l = line;
        if (!l.empty() && l.back() == '\n') l.pop_back();
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
}

class PopupsProgramTest : public ProgramHarness {
protected:
    void SetUp() override {
        ProgramHarness::SetUp();
        date = "2001-03-15";
    }

    // The sample records (PHONE, CALENDAR, TICKLER, ...) in the data
    // directory.
    void add_sample_data() { ASSERT_EQ(run_program({INIT_PATH, "--sample", data}, {}).status, 0); }

    std::string snapshot(const std::string& name) { return read_file(root + "/" + name + ".png"); }

    bool same_snapshots(const std::string& a, const std::string& b) {
        const std::string first = snapshot(a);
        return !first.empty() && first == snapshot(b);
    }

    // Entries of the VIDEOBUF folder (-1 when it is missing).
    int swap_files() {
        DIR* d = opendir((data + "/VIDEOBUF").c_str());
        if (d == nullptr) return -1;
        int n = 0;
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') ++n;
        closedir(d);
        return n;
    }

    std::vector<Day> calendar_days() {
        std::vector<Day> days;
        for (const std::string& r : records("CALENDAR.TDB")) days.push_back(day_of(r));
        return days;
    }
};

// From a calendar day line with its text half typed, the tickler pop-up on
// another date and back: the screen as it was, the text and cursor as
// they were, typing goes on and F2 stores the line under the day's date.
TEST_F(PopupsProgramTest, TicklerOverAHalfTypedDayLineGivesEverythingBack) {
    for (const char* xms : {"1024", "0"}) {
        SCOPED_TRACE(xms);
        unlink((data + "/CALENDAR.TDB").c_str());
        unlink((data + "/CALENDAR.TDX").c_str());
        // F12; 2 sets a date (2001 April 2) for the tickler day; Esc leaves
        // the day, Esc the menu.
        const std::string script =
            "text Sales meet\nsnap before\nkey F12\nsnap menu\nkey 2\nkey F\nkey C\nkey D\nkey 2\nkey Enter\n"
            "snap tickler\nkey Esc\nkey Esc\nsnap back\ntext ing\nkey F2\n";
        const ProgramResult r = run_in_data(CALENDAR_PATH, CALENDAR_TODAY, script, {std::string("TAVRO_XMS_KB=") + xms});
        expect_handed_back(r, CALENDAR_HAND_BACK);
        EXPECT_TRUE(same_snapshots("before", "back")) << r.trace;
        EXPECT_FALSE(same_snapshots("before", "menu"));
        EXPECT_TRUE(has(r.trace, "popup menu  Activity Tickler  Main Menu \n"));
        EXPECT_TRUE(has(r.trace, "popup menu chose 2 mode 15 sub 6\n"));
        EXPECT_TRUE(has(r.trace, "date menu picked 04-02-2001"));
        EXPECT_TRUE(has(r.trace, "\"Monday - April 2, 2001\"")) << "the tickler day of the picked date";
        EXPECT_TRUE(has(r.trace, "popup menu chose 5 mode 99 sub 0\n"));
        const std::vector<std::string> saved = lines_with(r.trace, "screen slot 0 saved in ");
        ASSERT_EQ(saved.size(), 1u);
        if (xms[0] == '0') {
            // A swap file of eight capitals in VIDEOBUF, removed at the end.
            EXPECT_EQ(saved[0].size(), std::string("screen slot 0 saved in ").size() + 8) << saved[0];
            EXPECT_EQ(swap_files(), 0);
        } else {
            EXPECT_EQ(saved[0], "screen slot 0 saved in memory");
            EXPECT_EQ(swap_files(), -1) << "no swap folder without need";
        }
        EXPECT_EQ(count_of(r.trace, "screen slot 0 restored"), 1);
        const std::vector<Day> days = calendar_days();
        ASSERT_EQ(days.size(), 1u);
        EXPECT_EQ(days[0].key, "2631");
        EXPECT_EQ(days[0].date, "03-15-01");
        EXPECT_EQ(days[0].line1, "Sales meeting");
        rmdir((data + "/VIDEOBUF").c_str());
    }
}

// A click on the tickler's and on the dialer's icon of the day screen
// opens that utility as its hot key does; the icon, drawn pressed while it
// runs, is raised again with the screen.
TEST_F(PopupsProgramTest, ClicksOnTheUtilityIconsOpenThem) {
    add_sample_data();
    const ProgramResult r = run_in_data(CALENDAR_PATH, CALENDAR_TODAY,
                                        "text Abc\nsnap before\nclick 120 60\nsnap menu\nkey Esc\nsnap after_tickler\n"
                                        "click 170 60\nsnap list\nkey Esc\nsnap after_dialer\nkey Esc\n");
    EXPECT_EQ(r.run.status, 0) << r.trace;
    EXPECT_TRUE(has(r.trace, "popup menu  Activity Tickler  Main Menu \n"));
    EXPECT_TRUE(has(r.trace, "message 82\n"));
    EXPECT_FALSE(same_snapshots("before", "menu"));
    EXPECT_FALSE(same_snapshots("before", "list"));
    EXPECT_TRUE(same_snapshots("before", "after_tickler"));
    EXPECT_TRUE(same_snapshots("before", "after_dialer"));
}

// A utility never opens inside itself: in TAVRO10 the calendar opens from
// the tickler day, but F11 inside the calendar day, and F12 (the program's
// own) anywhere, open nothing.
TEST_F(PopupsProgramTest, AUtilityNeverOpensInsideItself) {
    const std::string script =
        "key F12\nkey F11\nkey 1\nsnap day\nkey F11\nkey F12\nsnap day_after\nkey Esc\nkey Esc\nkey Esc\n";
    const ProgramResult r = run_in_data(TICKLER_PATH, TICKLER_TODAY, script);
    EXPECT_EQ(r.run.status, 0) << r.trace;
    EXPECT_EQ(count_of(r.trace, "popup menu  Calendar  Main Menu \n"), 2) << "opened once, drawn again after its day";
    EXPECT_EQ(count_of(r.trace, "screen slot 1 saved"), 1);
    EXPECT_EQ(count_of(r.trace, "screen slot 0 saved"), 0);
    EXPECT_TRUE(same_snapshots("day", "day_after"));
    EXPECT_EQ(count_of(r.trace, "screen slot 1 restored"), 1);
}

// F5 from the forecast grid, the expense form and the personal
// information: the dialer's list of the phone records, Esc, the screen
// back as it was; with no memory store the screen goes to a swap file and
// the file goes again.
TEST_F(PopupsProgramTest, DialerFromTheForecastGridTheExpenseFormAndThePersonalInformation) {
    add_sample_data();
    struct Case {
        const char* path;
        Row row;
        const char* before;  // the keys that reach the field
    };
    for (const Case& c : {Case{FORECASTER_PATH, FORECAST_GRID, ""}, Case{EXPENSE_PATH, EXPENSE_TODAY, ""},
                          Case{EXPENSE_PATH, EXPENSE_PRINT, "key F\nkey C\nkey C\nkey 1\nkey 5\nkey C\nkey C\nkey 1\nkey 5\n"}}) {
        SCOPED_TRACE(c.row[0] + " " + c.row[c.row.size() - 4]);
        const ProgramResult r = run_in_data(
            c.path, c.row, std::string(c.before) + "snap before\nkey F5\nsnap list\nkey Esc\nsnap back\nkey Esc\n",
            {"TAVRO_XMS_KB=0", "TAVRO_LPT1_STATUS=0x90", "TAVRO_LPT1=cp -t " + root});
        EXPECT_EQ(r.run.status, 0) << r.trace;
        EXPECT_TRUE(has(r.trace, "message 82\n"));
        EXPECT_FALSE(has(r.trace, "db status 250"));
        EXPECT_TRUE(has(r.trace, "\"Ann Lynch\"")) << "a name of PHONE.TDB in the list";
        EXPECT_EQ(lines_with(r.trace, "screen slot 2 saved in ").size(), 1u);
        EXPECT_FALSE(has(r.trace, "screen slot 2 saved in memory"));
        EXPECT_EQ(count_of(r.trace, "screen slot 2 restored"), 1);
        EXPECT_FALSE(same_snapshots("before", "list"));
        EXPECT_TRUE(same_snapshots("before", "back"));
        EXPECT_EQ(swap_files(), 0);
    }
}

// No store can take the screen (no memory store, and VIDEOBUF is a file):
// box 250, no utility opens, nothing typed is lost. Outside a day screen
// the field's own probe refuses; on a calendar day (where the probe's
// answer is not asked) the driver's save refuses.
TEST_F(PopupsProgramTest, NoStoreForTheScreenShowsBox250AndOpensNothing) {
    ASSERT_TRUE(write_file(data + "/VIDEOBUF", "not a folder"));
    const ProgramResult day = run_in_data(
        CALENDAR_PATH, CALENDAR_TODAY, "text Sales meet\nsnap before\nkey F12\nkey Space\nsnap after\ntext ing\nkey F2\n",
        {"TAVRO_XMS_KB=0"});
    expect_handed_back(day, CALENDAR_HAND_BACK);
    EXPECT_TRUE(has(day.trace, "db status 250\n"));
    EXPECT_TRUE(has(day.trace, "\"for Icon Utilities\""));
    EXPECT_FALSE(has(day.trace, "popup menu"));
    EXPECT_TRUE(same_snapshots("before", "after"));
    const std::vector<Day> days = calendar_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].line1, "Sales meeting");

    add_sample_data();
    const ProgramResult grid =
        run_in_data(FORECASTER_PATH, FORECAST_GRID, "snap before\nkey F5\nkey Space\nmove 639 349\nsnap after\nkey Esc\n", {"TAVRO_XMS_KB=0"});
    EXPECT_EQ(grid.run.status, 0) << grid.trace;
    EXPECT_TRUE(has(grid.trace, "db status 250\n"));
    EXPECT_FALSE(has(grid.trace, "message 82"));
    EXPECT_FALSE(has(grid.trace, "screen slot 2 saved"));
    EXPECT_TRUE(same_snapshots("before", "after"));
}

// A click on the day's date title re-dates it through the date-selection
// menu; Esc there leaves the day, its title and its date as they were.
TEST_F(PopupsProgramTest, DatePopupRedatesTheDayAndABackOutKeepsIt) {
    // Back out: the screen as after the field started again on the line.
    const ProgramResult kept = run_in_data(
        CALENDAR_PATH, CALENDAR_TODAY,
        "text Lunch\nkey Enter\nkey Up\nsnap before\nclick 320 90\nkey Esc\nsnap backed\nkey F2\n");
    expect_handed_back(kept, CALENDAR_HAND_BACK);
    EXPECT_TRUE(has(kept.trace, "date popup kept 03-15-2001\n"));
    EXPECT_TRUE(same_snapshots("before", "backed"));
    EXPECT_EQ(lines_with(kept.trace, "screen slot 3 saved in ").size(), 1u) << "the date pop-up's own slot";
    std::vector<Day> days = calendar_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date, "03-15-01");

    unlink((data + "/CALENDAR.TDB").c_str());
    unlink((data + "/CALENDAR.TDX").c_str());
    const ProgramResult moved = run_in_data(
        CALENDAR_PATH, CALENDAR_TODAY, "text Lunch\nclick 320 90\nkey F\nkey C\nkey D\nkey 2\nkey Enter\nkey F2\n");
    expect_handed_back(moved, CALENDAR_HAND_BACK);
    EXPECT_TRUE(has(moved.trace, "date popup picked 04-02-2001\n"));
    EXPECT_TRUE(has(moved.trace, "\"Monday - April 2, 2001\""));
    days = calendar_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].key, "2649");
    EXPECT_EQ(days[0].date, "04-02-01");
    EXPECT_EQ(days[0].line1, "Lunch");
}

// The tickler day re-dated through its title is stored under the new
// date's key, not the key of the day it was opened on.
TEST_F(PopupsProgramTest, ARedatedTicklerDayIsStoredUnderItsNewKey) {
    const ProgramResult r = run_in_data(TICKLER_PATH, TICKLER_TODAY,
                                        "text Call Bob\nclick 320 90\nkey F\nkey C\nkey D\nkey 2\nkey Enter\nkey F2\n");
    EXPECT_EQ(r.run.status, 0) << r.trace;
    EXPECT_TRUE(has(r.trace, "date popup picked 04-02-2001\n"));
    EXPECT_TRUE(has(r.trace, "\"Monday - April 2, 2001\""));
    const std::vector<std::string> days = records("TICKLER.TDB");
    ASSERT_EQ(days.size(), 1u);
    const Day day = day_of(days[0]);
    EXPECT_EQ(day.key, "2649");
    EXPECT_EQ(day.date, "04-02-01");
    EXPECT_EQ(day.line1, "Call Bob");
}

// The menu's results, by key in the tickler (TAVRO9's F12, no stored
// days: no loading message) and by click in the calendar (TAVRO10's F11,
// with stored days: message 87 before the dates list).
TEST_F(PopupsProgramTest, MenuResultsByKeyAndByClick) {
    // 1: the day, Esc; 2: the date menu, Esc; 3 and 4: no stored tickler
    // day (message 366, any key); x is no choice; Esc.
    const ProgramResult keys = run_in_data(
        CALENDAR_PATH, CALENDAR_TODAY,
        "key F12\nkey 1\nkey Esc\nkey 2\nkey Esc\nkey 3\nkey Space\nkey 4\nkey Space\nkey x\nkey Space\nkey Esc\nkey Esc\n");
    EXPECT_EQ(keys.run.status, 0) << keys.trace;
    const std::vector<std::string> chosen = lines_with(keys.trace, "popup menu chose ");
    const std::vector<std::string> expected = {"popup menu chose 1 mode 15 sub 0", "popup menu chose 2 mode 15 sub 6",
                                               "popup menu chose 3 mode 5 sub 6", "popup menu chose 4 mode 10 sub 0",
                                               "popup menu chose 5 mode 99 sub 0"};
    EXPECT_EQ(chosen, expected) << keys.trace;
    EXPECT_TRUE(has(keys.trace, "message 404\n"));
    EXPECT_TRUE(has(keys.trace, "message 1\n")) << "x is no choice";
    EXPECT_EQ(count_of(keys.trace, "message 366\n"), 2);
    EXPECT_FALSE(has(keys.trace, "message 86\n"));

    add_sample_data();
    // Box 3 (Edit), Esc out of the dates list; box 4 by the Tapbox row's
    // key; box 1, Esc out of the day; the ESC box.
    const ProgramResult clicks = run_in_data(
        TICKLER_PATH, TICKLER_TODAY,
        "key F11\nclick 180 169\nkey Esc\nclick 464 315\nkey Esc\nclick 180 119\nkey Esc\nclick 320 219\nkey Esc\n");
    EXPECT_EQ(clicks.run.status, 0) << clicks.trace;
    const std::vector<std::string> clicked = lines_with(clicks.trace, "popup menu chose ");
    const std::vector<std::string> expected_clicks = {"popup menu chose 3 mode 5 sub 3", "popup menu chose 4 mode 10 sub 0",
                                                      "popup menu chose 1 mode 15 sub 1",
                                                      "popup menu chose 5 mode 99 sub 0"};
    EXPECT_EQ(clicked, expected_clicks) << clicks.trace;
    EXPECT_EQ(count_of(clicks.trace, "message 87\n"), 2) << "Edit and Print with CALENDAR.TDB present";

    // The tickler's Edit with TICKLER.TDB present: message 86, the list.
    const ProgramResult edit = run_in_data(CALENDAR_PATH, CALENDAR_TODAY, "key F12\nkey 3\nkey Esc\nkey Esc\nkey Esc\n");
    EXPECT_EQ(edit.run.status, 0) << edit.trace;
    EXPECT_TRUE(has(edit.trace, "message 86\n")) << edit.trace;
    EXPECT_TRUE(has(edit.trace, "popup menu chose 3 mode 5 sub 1\n"));
}

// The editions that offer the event import: a click on the import icon
// switches the menu to the import title, a second back.
TEST_F(PopupsProgramTest, ImportIconSwitchesTheMenuTitle) {
    if (!(EDITION < 200 || (EDITION >= 500 && EDITION <= 599))) GTEST_SKIP() << "edition " << EDITION;
    const ProgramResult r =
        run_in_data(CALENDAR_PATH, CALENDAR_TODAY, "key F12\nclick 60 60\nclick 60 60\nkey Esc\nkey Esc\n");
    EXPECT_EQ(r.run.status, 0) << r.trace;
    const std::vector<std::string> titles = lines_with(r.trace, "popup menu  ");
    const std::vector<std::string> expected = {"popup menu  Activity Tickler  Main Menu ",
                                               "popup menu  Activity Tickler Database Import Utility ",
                                               "popup menu  Activity Tickler  Main Menu "};
    EXPECT_EQ(titles, expected) << r.trace;
}

// The menu's box labels: the digit and ")" in colour 11, the words straight
// after it in colour 13; only the Exit box has a blank after "ESC)".
TEST_F(PopupsProgramTest, MenuBoxLabelsFollowTheirDigitWithoutABlank) {
    // The tickler's menu over the calendar day, the calendar's over the
    // tickler day.
    const ProgramResult tickler = run_in_data(CALENDAR_PATH, CALENDAR_TODAY, "key F12\nkey Esc\nkey Esc\n");
    const ProgramResult calendar = run_in_data(TICKLER_PATH, TICKLER_TODAY, "key F11\nkey Esc\nkey Esc\n");
    for (const char* module : {"Tickler", "Calendar"}) {
        SCOPED_TRACE(module);
        const ProgramResult& r = module[0] == 'T' ? tickler : calendar;
        EXPECT_EQ(r.run.status, 0) << r.trace;
        EXPECT_TRUE(has(r.trace, " 11 \"ESC) \"\n"));
        EXPECT_TRUE(has(r.trace, " 13 \"Exit\"\n"));
        const std::string words[4] = {"Today's ", "Set ", "Edit ", "Print "};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(has(r.trace, " 11 \"" + std::to_string(i + 1) + ")\"\n")) << r.trace;
            EXPECT_TRUE(has(r.trace, " 13 \"" + words[i] + module + "\"\n")) << r.trace;
            EXPECT_FALSE(has(r.trace, " 13 \" " + words[i] + module + "\"\n"));
        }
    }
}

// The menu's Icon Help page. Where the menus offer the import (below 200
// and 500..598) its IMPORT EVENTS button heads the page, laid out as the
// day screens' transfer page, which needs their window of 10..340: in the
// lower window of the other pages the intro line would cover the title and
// the hint band would hang below the frame. Elsewhere (200 and from 599
// on) the page without a button, in 26..324. Either way nothing is drawn
// outside the window.
TEST_F(PopupsProgramTest, MenuIconHelpPageFitsItsWindow) {
    const bool import_offered = EDITION < 200 || (EDITION >= 500 && EDITION <= 598);
    const ProgramResult r = run_in_data(CALENDAR_PATH, CALENDAR_TODAY,
                                        "key F12\nsnap menu\nkey F10\nkey x\nsnap icons\nkey x\nkey Esc\nkey Esc\n");
    EXPECT_EQ(r.run.status, 0) << r.trace;
    const int top = import_offered ? 10 : 26, bottom = import_offered ? 340 : 324;
    EXPECT_TRUE(has(r.trace, "help window Icon Help " + std::to_string(top) + ".." + std::to_string(bottom) + "\n"))
        << r.trace;
    EXPECT_TRUE(has(r.trace, import_offered ? "icon help kind 6\n" : "icon help kind 7\n"));
    EXPECT_EQ(has(r.trace, "\"Enters Activity Tickler Database Import Utility.\""), import_offered);
    const Snapshot menu = read_snapshot(root + "/menu.png");
    const Snapshot icons = read_snapshot(root + "/icons.png");
    ASSERT_TRUE(menu.ok() && icons.ok());
    EXPECT_EQ(pixels_differing_outside(menu, icons, {{50, top - 2, 590, bottom}}), 0);
    // The title plate keeps its white face beside the title, above the
    // intro line.
    EXPECT_EQ(icons.at(278, top + 5), 0xFFFFFFu);
    EXPECT_EQ(icons.at(362, top + 5), 0xFFFFFFu);
}

}  // namespace

namespace {

// F5 from a calendar day line over a PHONE.TDB refused at its first open
// (its update flag set, as a program without the journal leaves it when it
// is ended in a change): the opening status box of the phone list before
// any name is listed; a key takes the box away, the screen is given back
// as it was, and the day goes on: typing continues on the line and F2
// stores it. The damaged file is
// left as it was.
TEST_F(PopupsProgramTest, DialerOverADamagedPhoneListSaysItAndTheProgramGoesOn) {
    add_sample_data();
    const std::string path = data + "/PHONE.TDB";
    std::string bytes = read_file(path);
    ASSERT_GE(bytes.size(), 20u);
    bytes[6] = static_cast<char>(bytes[6] | 1);
    ASSERT_TRUE(write_file(path, bytes));
    unlink((data + "/CALENDAR.TDB").c_str());
    unlink((data + "/CALENDAR.TDX").c_str());

    const ProgramResult r = run_in_data(
        CALENDAR_PATH, CALENDAR_TODAY,
        "text Sales meet\nsnap before\nkey F5\nsnap box\nkey Space\nsnap after\ntext ing\nkey F2\n");
    expect_handed_back(r, CALENDAR_HAND_BACK);
    const size_t f5 = r.trace.find(" F5\n", r.trace.find("\nkey "));
    ASSERT_NE(f5, std::string::npos) << r.trace;
    const size_t box = r.trace.find("db status 2\n", f5);
    ASSERT_NE(box, std::string::npos) << r.trace;
    const size_t next_key = r.trace.find("\nkey ", f5 + 1);
    EXPECT_TRUE(next_key == std::string::npos || box < next_key) << "the box before the next key:\n" << r.trace;
    EXPECT_FALSE(has(r.trace, "\"Ann Lynch\"")) << "no list of names";
    EXPECT_EQ(count_of(r.trace, "db status "), 1) << r.trace;
    EXPECT_FALSE(same_snapshots("before", "box")) << "the box stands until a key";
    EXPECT_TRUE(same_snapshots("before", "after"));

    const std::vector<Day> days = calendar_days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].line1, "Sales meeting");
    EXPECT_EQ(read_file(path), bytes) << "the damaged file is left as it was";
}

}  // namespace
