// Mouse help as a user meets it in each program: with mouse help on, the
// pointer held over every Tapbox key and every top icon of one screen
// opens the balloon of that key or icon, read from the trace in its
// colours; moving on closes it, and when the pointer has left the last one
// the screen is as it was before the first (no pixel of a balloon stays).
// The same for the date-selection menu's year, month and day areas and for
// the phone dialer opened with F5.
#include <string>
#include <vector>

#include "edition_features.h"
#include "program_harness.h"
#include "snapshot_pixels.h"

namespace {

class EveryKeyProgramTest : public ProgramHarness {};

// A text drawn in the balloon font, in this colour.
struct Piece {
    int colour;
    std::string text;
};

// The pointer held at (x, y), and what the balloon opened there shows (no
// pieces: no balloon opens there).
struct Hover {
    int x, y;
    std::vector<Piece> pieces;
};

// The balloon-font texts the trace holds from `from` up to `to`.
std::vector<Piece> balloon_texts(const std::string& trace, size_t from, size_t to) {
    std::vector<Piece> out;
    const std::string prefix = "text BIT5X7 ";
    size_t at = from;
    while (at < to) {
        size_t end = trace.find('\n', at);
        if (end == std::string::npos || end > to) end = to;
        const std::string line = trace.substr(at, end - at);
        at = end + 1;
        if (line.rfind(prefix, 0) != 0) continue;
        // text BIT5X7 X Y COLOUR "TEXT"
        size_t p = prefix.size();
        p = line.find(' ', p) + 1;
        p = line.find(' ', p) + 1;
        const size_t q = line.find(' ', p);
        const size_t quote = line.find('"', q);
        if (q == std::string::npos || quote == std::string::npos) continue;
        out.push_back({std::stoi(line.substr(p, q - p)), line.substr(quote + 1, line.size() - quote - 2)});
    }
    return out;
}

std::string describe(const std::vector<Piece>& pieces) {
    std::string s;
    for (const Piece& p : pieces) s += " " + std::to_string(p.colour) + ":" + p.text;
    return s;
}

// Each hover's pieces, in order, among the balloon texts drawn between the
// snapshot of the hover before and the hover's own; a hover with no pieces
// draws no balloon text.
void expect_hovers(const std::string& trace, const std::vector<Hover>& hovers) {
    size_t from = trace.find("snap before\n");
    ASSERT_NE(from, std::string::npos) << trace;
    for (size_t i = 0; i < hovers.size(); i++) {
        const Hover& h = hovers[i];
        const size_t to = trace.find("snap h" + std::to_string(i) + "\n", from);
        ASSERT_NE(to, std::string::npos) << "hover " << i;
        const std::vector<Piece> drawn = balloon_texts(trace, from, to);
        SCOPED_TRACE("hover " + std::to_string(i) + " at " + std::to_string(h.x) + "," + std::to_string(h.y) +
                     ", drawn:" + describe(drawn));
        if (h.pieces.empty()) {
            EXPECT_TRUE(drawn.empty());
        }
        size_t k = 0;
        for (const Piece& want : h.pieces) {
            while (k < drawn.size() && !(drawn[k].colour == want.colour && drawn[k].text == want.text)) k++;
            ASSERT_LT(k, drawn.size()) << "missing " << want.colour << ":" << want.text;
            k++;
        }
        from = to;
    }
}

// The script: what brings the screen up, a snapshot with the pointer
// parked, each hover with its snapshot, the pointer parked again, a
// snapshot, and the keys that leave.
std::string hover_script(const std::string& before, const std::vector<Hover>& hovers, const std::string& after) {
    std::string s = before + "move 639 349\nsnap before\n";
    for (size_t i = 0; i < hovers.size(); i++)
        s += "move " + std::to_string(hovers[i].x) + " " + std::to_string(hovers[i].y) + "\nsnap h" +
             std::to_string(i) + "\n";
    return s + "move 639 349\nsnap after\n" + after;
}

// The shared balloons of the top icon row.
const std::vector<Piece> TICKLER_ICON = {{5, "Left Mouse Button"}, {5, "Starts "}, {4, "Activity Tickler"},
                                         {5, "Right Mouse Button"}, {5, "Displays "}, {4, "Key Icon"}};
const std::vector<Piece> CALENDAR_ICON = {{5, "Starts "}, {4, "Calendar"}, {4, "Key Icon"}};
const std::vector<Piece> DIALER_ICON = {{5, "Starts "}, {4, "Phone Dialer"}, {4, "Key Icon"}};
const std::vector<Piece> PRINTER_ICON = {{5, "Left Mouse Button prints"}, {4, "On-Screen Information"},
                                         {5, "Right Mouse Button"}, {5, "(De)"}, {4, "Activates"}, {5, " Printer"}};
const std::vector<Piece> TAPBOX_SWITCH = {{5, "Turns Tapbox Display"}, {4, "Off"}};
const std::vector<Piece> MOUSE_HELP_SWITCH = {{5, "Turns Mouse Help"}, {4, "On"}, {5, " or "}, {4, "Off"}};
const std::vector<Piece> HELP_KEY = {{5, "Type "}, {4, "F1O"}, {5, " key to"}, {5, "display "}, {4, "HELP"},
                                     {5, "  screens"}};
const std::vector<Piece> DELETE_KEY = {{5, "Type "}, {4, "F1"}, {5, " key to  "}, {4, "DELETE"},
                                       {5, "Information stored in"}, {5, "Record and "}, {4, "EXIT"}};
const std::vector<Piece> SAVE_KEY = {{5, "Type "}, {4, "F2"}, {5, " key to "}, {4, "SAVE"}, {5, "and  "},
                                     {4, "EXIT"}, {5, "Entry Screen"}};
const std::vector<Piece> EXPORT_KEY = {{5, "Type "}, {4, "F4"}, {5, " key to "}, {4, "EXPORT"},
                                       {5, "Information to "}, {4, "ASCII"}, {4, "File"}, {5, " and "}, {4, "EXIT"}};
const std::vector<Piece> FORECASTER_ESC = {{5, "Type "}, {4, "Esc "}, {5, "Key or Point"},
                                           {5, "and Click Left Mouse"}, {5, "Button on "}, {4, "Esc "},
                                           {5, "Tapbox"}, {5, "to Exit to"}, {5, " Sales"}, {5, "Forcaster "},
                                           {5, "Main Menu"}};

struct ProgramCase {
    const char* what;
    std::string path;
    Row row;
    bool sample;       // the sample records in the data directory
    std::string date;  // the day the program runs on
    std::string before, after;
    std::vector<Hover> hovers;
};

// One screen of each program, every key of its Tapbox row and every icon
// of its top row.
std::vector<ProgramCase> program_cases() {
    const Row tavro5 = {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme Tools", "1", "2"};
    const Row tavro6 = {"TAVRO6.EXE", "0", "15", "3", "2", "1", "0", "0", "", "1", "2"};
    const Row tavro7 = {TAVRO7_PATH, "TAVRO7.EXE", "0", "15", "1", "0", "ACME\x1fSUPPLY", "1", "2"};
    const Row tavro8 = {TAVRO8_PATH, "TAVRO8.EXE", "0", "20", "1", "0", "2"};
    const Row tavro9 = {CALENDAR_NAME, CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"};
    const Row tavro10 = {TICKLER_NAME, TICKLER_NAME, "1", "15", "0", "1", "0", "0", "2"};
    return {
        {"TAVRO5 monthly account forecast", TAVRO5_PATH, tavro5, false, "1995-06-15", "", "key Esc\n",
         {{70, 315, FORECASTER_ESC},
          {150, 315, DELETE_KEY},
          {235, 315, SAVE_KEY},
          {320, 315, EXPORT_KEY},
          {400, 315, {{5, "Type "}, {4, "F7"}, {5, " key to "}, {5, "display"}, {4, "Weekly"}, {5, " Forecast"},
                      {5, "Entry Window"}}},
          {485, 315, {{5, "Type "}, {4, "F8"}, {5, "switch"}, {5, "from "}, {4, "Monthly"}, {5, "to "},
                      {4, "Summary"}, {5, "Screen"}}},
          {565, 315, HELP_KEY},
          {45, 58, TICKLER_ICON},
          {95, 58, CALENDAR_ICON},
          {145, 58, DIALER_ICON},
          // A new forecast is not a print screen: the printer has no balloon.
          {505, 58, {}},
          {545, 58, TAPBOX_SWITCH},
          {595, 58, MOUSE_HELP_SWITCH}}},
        // The row switched off: the help icon in the switch's place, the ON
        // key and the utility icons in the bottom band.
        {"TAVRO5 monthly account forecast, Tapbox row off", TAVRO5_PATH, tavro5, false, "1995-06-15",
         "move 300 200\nsnap settled\nclick 555 58\n", "key Esc\n",
         {{545, 58, {{5, "Shows "}, {4, "HELP"}, {5, " screens"}, {5, "when Tapbox display"},
                     {5, "is turned off"}}},
          {605, 318, {{5, "Turns Tapbox Display"}, {4, "On"}}},
          {178, 318, TICKLER_ICON},
          {320, 318, CALENDAR_ICON},
          {462, 318, DIALER_ICON},
          {595, 58, MOUSE_HELP_SWITCH}}},
        {"TAVRO6 summary product forecast", TAVRO6_PATH, tavro6, true, "1995-06-15", "key a\nkey F8\n",
         "key Esc\nkey Esc\nkey Esc\n",
         {{154, 315, FORECASTER_ESC},
          {320, 315, {{5, "Type "}, {4, "F8"}, {5, "switch"}, {5, "from "}, {4, "Summary"}, {5, "to "},
                      {4, "Monthly"}, {5, "Screen"}}},
          {486, 315, HELP_KEY},
          {45, 58, TICKLER_ICON},
          {95, 58, CALENDAR_ICON},
          {145, 58, DIALER_ICON},
          {545, 58, TAPBOX_SWITCH},
          {595, 58, MOUSE_HELP_SWITCH}}},
        {"TAVRO7 new call report, page 1", TAVRO7_PATH, tavro7, false, "2001-03-15", "text FCC15\n",
         "key Esc\nkey Esc\n",
         {{100, 315, {{5, "Type "}, {4, "Esc"}, {5, " key to"}, {4, "EXIT"}, {5, " to "}, {4, "Sales Call"},
                      {4, "Report"}, {5, " Main Menu"}}},
          {210, 315, SAVE_KEY},
          {320, 315, {{5, "Type "}, {4, "F3"}, {5, " key to "}, {4, "SAVE"}, {5, "and  "}, {4, "CLEAR"},
                      {5, "Entry Screen"}}},
          {430, 315, {{5, "Type "}, {4, "F6"}, {5, " key to go"}, {5, "to "}, {4, "Next"}, {4, "Sales Call"},
                      {5, "Report screen"}}},
          {540, 315, HELP_KEY},
          {45, 58, TICKLER_ICON},
          {95, 58, CALENDAR_ICON},
          {145, 58, DIALER_ICON},
          {505, 58, {}},
          {545, 58, TAPBOX_SWITCH},
          {595, 58, MOUSE_HELP_SWITCH}}},
        // From edition 500 on the form has the day screens' six keys, F9
        // showing the expense types; before it five keys and nothing
        // between F8 and F10.
        {"TAVRO8 today's expense report", TAVRO8_PATH, tavro8, false, "1995-06-15", "", "key Esc\nkey Esc\n",
         {{PERSONAL_EDITION ? 78 : 100, 310,
           {{5, "Type "}, {4, "Esc"}, {5, " key to"}, {4, "EXIT"}, {5, " to "}, {4, "Expense Report"},
            {5, "Main Menu"}}},
          {PERSONAL_EDITION ? 173 : 210, 310, SAVE_KEY},
          {PERSONAL_EDITION ? 268 : 320, 310, {{5, "Type "}, {4, "F7"}, {5, " key to go to"}, {4, "Previous"}, {4, "Day's"},
                      {5, PERSONAL_EDITION ? "Expense Journal" : "Expense Report"}}},
          {PERSONAL_EDITION ? 363 : 430, 310, {{5, "Type "}, {4, "F8"}, {5, " key to go to"}, {4, "Next"}, {4, "Day's"},
                      {5, PERSONAL_EDITION ? "Expense Journal" : "Expense Report"}}},
          {PERSONAL_EDITION ? 458 : 485, 310,
           PERSONAL_EDITION ? std::vector<Piece>{{5, "Type "}, {4, "F9"}, {5, " key to Display"}, {4, "Expense Types"}}
                            : std::vector<Piece>{}},
          {PERSONAL_EDITION ? 553 : 540, 310, HELP_KEY},
          {45, 58, TICKLER_ICON},
          {95, 58, CALENDAR_ICON},
          {145, 58, DIALER_ICON},
          {505, 58, {}},
          {545, 58, TAPBOX_SWITCH},
          {595, 58, MOUSE_HELP_SWITCH}}},
        {"TAVRO9 stored calendar day", TAVRO9_PATH, tavro9, true, "2009-12-31", "key E\n",
         "key Esc\nkey Esc\nkey Esc\n",
         {{56, 315, {{5, "Type "}, {4, "Esc"}, {5, " key to"}, {4, "EXIT"}, {5, " to "}, {4, "Calendar"},
                     {5, "Main Menu"}}},
          {130, 315, DELETE_KEY},
          {205, 315, SAVE_KEY},
          {280, 315, EXPORT_KEY},
          {355, 315, {{4, "F7"}, {4, "Previous"}, {4, "Day's"}, {5, "Calendar"}}},
          {430, 315, {{4, "F8"}, {4, "Next"}, {4, "Day's"}, {5, "Calendar"}}},
          {500, 315, {{4, "F9"}, {5, " key to transfer"}, {5, "selected events to the"}, {5, "next "},
                      {4, "Calendar"}, {5, " Date"}}},
          {575, 315, HELP_KEY},
          {45, 58, {{5, "Starts "}, {4, "Transfer"}, {4, "Event"}, {4, "Key Icon"}}},
          {125, 58, {{5, "Starts "}, {4, "Activity Tickler"}, {4, "Key Icon"}}},
          {175, 58, DIALER_ICON},
          // A stored day is a print screen.
          {505, 58, PRINTER_ICON},
          {545, 58, TAPBOX_SWITCH},
          {595, 58, MOUSE_HELP_SWITCH}}},
        // The tickler's plain balloon text is its own colour 8; its day
        // keys are seen in the mouse-help program test.
        {"TAVRO10 today's tickler day, top icons", TAVRO10_PATH, tavro10, false, "1995-06-15", "", "key Esc\n",
         {{45, 58, {{8, "Starts "}, {4, "Transfer"}, {4, "Event"}, {4, "Key Icon"}}},
          {125, 58, {{8, "Starts "}, {4, "Calendar"}, {4, "Key Icon"}}},
          {175, 58, {{8, "Starts "}, {4, "Phone Dialer"}, {4, "Key Icon"}}},
          {505, 58, {}},
          {545, 58, {{8, "Turns Tapbox Display"}, {4, "Off"}}},
          {595, 58, {{8, "Turns Mouse Help"}, {4, "On"}, {8, " or "}, {4, "Off"}}}}},
    };
}

TEST_F(EveryKeyProgramTest, EachProgramsKeysAndIconsOpenTheirBalloons) {
    for (const ProgramCase& c : program_cases()) {
        SCOPED_TRACE(c.what);
        if (c.sample) {
            ASSERT_EQ(run_program({INIT_PATH, "--sample", data}, {}).status, 0);
        }
        date = c.date;
        const ProgramResult r = run_in_data(c.path, c.row, hover_script(c.before, c.hovers, c.after));
        EXPECT_EQ(r.run.status, 0) << r.run.output;
        expect_hovers(r.trace, c.hovers);
        const std::string before = read_file(root + "/before.png");
        ASSERT_FALSE(before.empty());
        EXPECT_TRUE(before == read_file(root + "/after.png")) << "a balloon left pixels behind";
        TearDown();
        SetUp();
    }
}

// The date-selection menu: its year, month and day areas and its switch
// icons, in the call report's menu for a new report and in the expense
// form's date pop-up (whose switch balloons come through the expense
// program's own hook); the day area's fourth row names February's days on
// its own.
TEST_F(EveryKeyProgramTest, DateMenuAreasExplainThemselves) {
    const Row call_report = {TAVRO7_PATH, "TAVRO7.EXE", "0", "15", "1", "0", "ACME\x1fSUPPLY", "1", "2"};
    const Row expense = {TAVRO8_PATH, "TAVRO8.EXE", "0", "20", "1", "0", "2"};
    const std::vector<Piece> day_rows = {{5, "Click Left Mouse Button"}, {5, "on "}, {4, "Day Box"},
                                         {5, " or Type"}, {4, "Day#"}, {5, " and "}, {4, "\\\"CR\\\""},
                                         {5, " for 1 digit"}};
    std::vector<Piece> march = day_rows, february = day_rows;
    for (const Piece& p : std::vector<Piece>{{5, "days or "}, {4, "1"}, {4, ", 2,"}, {5, " or "}, {4, "3"},
                                             {5, " and "}, {4, "2nd"}, {4, "Day#"}, {5, " for two digit days"}})
        march.push_back(p);
    for (const Piece& p : std::vector<Piece>{{5, "days or "}, {4, "1"}, {5, " or "}, {4, "2"}, {5, " and "},
                                             {4, "2nd"}, {4, "Day#"}, {5, " for two digit days"}})
        february.push_back(p);
    const std::vector<Piece> year = {{5, "Type "}, {4, "A, B, C, D, E,"}, {5, " or"},
                                     {5, "Click Left Mouse Button"}, {5, "on "}, {4, "Year"},
                                     {5, " Box to Chose Year."}, {5, "Type "}, {4, "F"}, {5, " or Click on "},
                                     {4, "F Box"}, {5, "for "}, {4, "More Years"}};
    const std::vector<Piece> month = {{5, "Type "}, {4, "A, B, C, D, E, F,"}, {4, "G, H, I, J, K, or L"},
                                      {5, "or Click Left Mouse"}, {5, "Button on "}, {4, "Month"}, {5, " Box"},
                                      {5, "to Chose Month"}};
    struct Case {
        const char* what;
        std::string path;
        Row row;
        std::string date;
        std::string before, after;  // the script before the hovers and after them
        std::vector<Hover> hovers;
    };
    const std::string leave = "key Esc\nkey Esc\n";
    for (const Case& c :
         {Case{"call report, year stage", TAVRO7_PATH, call_report, "2001-03-15", "", leave,
               {{100, 120, year}, {100, 200, month}, {450, 200, march}, {639, 300, {}}, {300, 140, year},
                {595, 58, MOUSE_HELP_SWITCH}, {545, 58, TAPBOX_SWITCH}}},
          Case{"call report, day stage of February 2001", TAVRO7_PATH, call_report, "2001-03-15", "text FCB\n",
               leave, {{500, 150, february}, {200, 250, month}}},
          Case{"call report, day stage of March 2001", TAVRO7_PATH, call_report, "2001-03-15", "text FCC\n", leave,
               {{400, 250, march}}},
          Case{"expense form's date pop-up, year stage", TAVRO8_PATH, expense, "1995-06-15",
               "move 300 200\nsnap settled\nclick 200 90\n", "key Esc\nkey Esc\nkey Esc\n",
               {{100, 120, year}, {100, 200, month}, {450, 200, march}, {595, 58, MOUSE_HELP_SWITCH},
                {545, 58, TAPBOX_SWITCH}}}}) {
        SCOPED_TRACE(c.what);
        date = c.date;
        const ProgramResult r = run_in_data(c.path, c.row, hover_script(c.before, c.hovers, c.after));
        EXPECT_EQ(r.run.status, 0) << r.run.output;
        expect_hovers(r.trace, c.hovers);
        EXPECT_TRUE(read_file(root + "/before.png") == read_file(root + "/after.png"));
    }
}

// F5 from the expense form: the phone list's keys and a lettered row, one
// straight after the other (each closes before the next opens), then the
// dial screen's action window: Dial, Help, Exit, the area-code icon and
// the mouse-help switch.
TEST_F(EveryKeyProgramTest, PhoneDialerKeysRowsAndActionWindow) {
    ASSERT_EQ(run_program({INIT_PATH, "--sample", data}, {}).status, 0);
    const Row row = {TAVRO8_PATH, "TAVRO8.EXE", "0", "20", "1", "0", "2"};
    const std::vector<Piece> esc = {{5, "Type "}, {4, "Esc"}, {5, " key to"}, {4, "EXIT"}, {5, " Name"},
                                    {4, "Selection"}, {5, " screen"}};
    const std::vector<Piece> row_a = {{5, "Type '"}, {4, "a"}, {5, "' or Point and"}, {5, "Click Left Mouse"},
                                      {5, "Button on '"}, {4, "a"}, {5, "' Tapbox"}, {5, "to Select Name"}};
    const std::vector<Hover> list = {
        {120, 310, esc},
        {254, 310, {{5, "Type "}, {4, "F4"}, {5, " key to go to"}, {4, "Previous"}, {4, "Name"},
                    {4, "Selection"}}},
        {386, 310, {{5, "Type "}, {4, "F6"}, {5, " key to go"}, {4, "Next"}, {4, "Name"}, {4, "Selection"}}},
        {518, 310, HELP_KEY},
        {150, 116, row_a},
        {120, 310, esc},
        {150, 116, row_a},
        {545, 58, TAPBOX_SWITCH},
        {150, 116, row_a},
        {595, 58, MOUSE_HELP_SWITCH},
    };
    const ProgramResult r = run_in_data(TAVRO8_PATH, row, hover_script("key F5\n", list, "key Esc\nkey Esc\nkey Esc\n"));
    EXPECT_EQ(r.run.status, 0) << r.run.output;
    expect_hovers(r.trace, list);
    EXPECT_TRUE(read_file(root + "/before.png") == read_file(root + "/after.png"));
    // The row balloon shows on its snapshot, also when the pointer came
    // from a key or a switch whose balloon closed on the way.
    const Snapshot before = read_snapshot(root + "/before.png");
    for (const char* snap : {"h4", "h6", "h8"}) {
        SCOPED_TRACE(snap);
        const Snapshot shown = read_snapshot(root + "/" + snap + ".png");
        EXPECT_GT(pixels_differing_in(before, shown, {245, 145, 395, 201}), 1000) << "the row balloon shows";
    }

    // The first name's dial screen, the local area code typed first.
    const std::vector<Hover> window = {
        {125, 290, {{5, "Type "}, {4, "F9"}, {5, " Key or Click Left"}, {5, "Mouse Button on "}, {4, "F9"},
                    {5, "Tapbox to "}, {4, "Dial"}, {5, " Displayed"}, {5, "Phone Number"}}},
        {425, 290, HELP_KEY},
        {515, 290, {{5, "Type "}, {4, "Esc"}, {5, " key to"}, {4, "EXIT"}, {5, " Phone Dialer"}, {5, "screen"}}},
        {65, 58, {{5, "Left Mouse Button"}, {5, "Starts "}, {4, "Set Area Code"}, {4, "Key Icon"}}},
        {595, 58, MOUSE_HELP_SWITCH},
    };
    const ProgramResult d = run_in_data(TAVRO8_PATH, row,
                                        hover_script("key F5\nkey a\ntext 410\nkey Enter\n", window,
                                                     "key Esc\nkey Esc\nkey Esc\nkey Esc\n"));
    EXPECT_EQ(d.run.status, 0) << d.run.output;
    expect_hovers(d.trace, window);
    EXPECT_TRUE(read_file(root + "/before.png") == read_file(root + "/after.png"));
}

// The dialer opened with F5 in each program speaks that program's words:
// its Exit key's balloon has the row "screen" where the program's texts
// add it, and the tickler's plain text is its own colour.
TEST_F(EveryKeyProgramTest, DialerExitKeyInEachProgramsWords) {
    struct Case {
        const char* what;
        std::string path;
        Row row;
        std::string before;  // up to a field of the program's first screen
        int plain;           // the plain text's colour
        bool screen_row;     // the third row "screen"
    };
    const std::string settle = "move 300 200\nsnap settled\n";
    for (const Case& c : {
             Case{"sales forecaster", TAVRO5_PATH, {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme", "1", "2"},
                  settle, 5, false},
             Case{"sales call report", TAVRO7_PATH,
                  {TAVRO7_PATH, "TAVRO7.EXE", "0", "15", "1", "0", "ACME\x1fSUPPLY", "1", "2"},
                  "text FCC15\n" + settle, 5, true},
             Case{"expense reports", TAVRO8_PATH, {TAVRO8_PATH, "TAVRO8.EXE", "0", "20", "1", "0", "2"}, settle, 5,
                  true},
             Case{"calendar", TAVRO9_PATH, {CALENDAR_NAME, CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"}, settle,
                  5, true},
             Case{"activity tickler", TAVRO10_PATH,
                  {TICKLER_NAME, TICKLER_NAME, "1", "15", "0", "1", "0", "0", "2"}, settle, 8, true},
         }) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(run_program({INIT_PATH, "--sample", data}, {}).status, 0);
        date = "2001-03-15";
        std::vector<Piece> exit = {{c.plain, "Type "}, {4, "Esc"}, {c.plain, " key to"}, {4, "EXIT"},
                                   {c.plain, " Phone Dialer"}};
        if (c.screen_row) exit.push_back({c.plain, "screen"});
        const std::vector<Hover> hovers = {{515, 290, exit}};
        const ProgramResult r = run_in_data(
            c.path, c.row,
            hover_script(c.before + "key F5\nkey a\ntext 410\nkey Enter\n", hovers,
                         "key Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n"));
        EXPECT_EQ(r.run.status, 0) << r.run.output;
        expect_hovers(r.trace, hovers);
        const size_t from = r.trace.find("snap before\n");
        const size_t to = r.trace.find("snap h0\n");
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
        bool screen = false;
        for (const Piece& p : balloon_texts(r.trace, from, to)) screen = screen || p.text == "screen";
        EXPECT_EQ(screen, c.screen_row);
        TearDown();
        SetUp();
    }
}

// A key that ends the field while one of the forecaster's own key balloons
// is open: the field editor's close takes the balloon away, and its place
// is the screen as it was before the balloon.
TEST_F(EveryKeyProgramTest, ForecasterKeyBalloonClosesWhenAKeyEndsTheField) {
    const Row row = {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme Tools", "1", "2"};
    struct Case {
        const char* what;
        int x, y;         // the key the pointer rests on
        PixelRect place;  // where its balloon opens
        const char* key;  // the key that ends the field
    };
    for (const Case& c : {Case{"Esc key, Enter", 70, 315, {1, 240, 151, 296}, "Enter"},
                          Case{"F7 key, Tab", 400, 315, {333, 240, 483, 296}, "Tab"},
                          Case{"F8 key, Enter", 485, 315, {416, 240, 566, 296}, "Enter"}}) {
        SCOPED_TRACE(c.what);
        const std::string script = "move 639 349\nsnap before\nmove " + std::to_string(c.x) + " " +
                                   std::to_string(c.y) + "\nsnap open\nkey " + c.key +
                                   "\nmove 639 349\nsnap after\nkey Esc\n";
        const ProgramResult r = run_in_data(TAVRO5_PATH, row, script);
        EXPECT_EQ(r.run.status, 0) << r.run.output;
        const Snapshot before = read_snapshot(root + "/before.png");
        const Snapshot open = read_snapshot(root + "/open.png");
        const Snapshot after = read_snapshot(root + "/after.png");
        ASSERT_TRUE(before.ok() && open.ok() && after.ok());
        EXPECT_GT(pixels_differing_in(before, open, c.place), 1000) << "the balloon opened";
        EXPECT_EQ(pixels_differing_in(before, after, c.place), 0) << "the balloon's place after the key";
    }
}

}  // namespace
