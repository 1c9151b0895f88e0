// The mouse-help balloons in the real programs: with mouse help on, the
// pointer held over each Tapbox key, the top icons and the day lines of a
// day screen opens the balloon whose texts the trace shows, piece by piece
// in their colours; moving on closes it and leaves no pixel of it behind.
#include <sstream>
#include <string>
#include <vector>

#include "edition_features.h"
#include "program_harness.h"

namespace {

class MouseHelpProgramTest : public ProgramHarness {};

std::string hover(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nsnap hover\n"; }

// A text line of the trace: BIT5X7 at any place, in this colour.
struct Piece {
    int colour;
    std::string text;
};

void expect_pieces_in_order(const std::string& trace, const std::vector<Piece>& pieces) {
    size_t at = 0;
    for (const Piece& p : pieces) {
        const std::string tail = " " + std::to_string(p.colour) + " \"" + p.text + "\"\n";
        size_t found = at;
        while (true) {
            found = trace.find(tail, found);
            ASSERT_NE(found, std::string::npos) << p.text << "\n" << trace.substr(at);
            const size_t line = trace.rfind('\n', found) + 1;
            if (trace.compare(line, 11, "text BIT5X7") == 0) break;
            found += tail.size();
        }
        at = found;
    }
}

const Row CALENDAR_DAY = {CALENDAR_NAME, CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"};
const Row TICKLER_DAY = {TICKLER_NAME, TICKLER_NAME, "1", "15", "0", "1", "0", "0", "2"};
const Row FORECAST_GRID = {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme Tools", "1", "2"};

// The day screens' Tapbox keys (Esc, F2, F7, F8, F9, F10) at y 315.
const int DAY_KEYS[] = {76, 171, 266, 361, 456, 551};

struct Case {
    std::string path;
    Row row;
};

TEST_F(MouseHelpProgramTest, CalendarDayKeysIconsAndLines) {
    std::string script;
    for (int x : DAY_KEYS) script += hover(x, 315);
    script += hover(45, 58) + hover(145, 58) + hover(545, 58) + hover(595, 58) + hover(200, 140) + hover(400, 250);
    const ProgramResult r = run_in_data(CALENDAR_PATH, CALENDAR_DAY, script + "key Esc\n");
    EXPECT_EQ(r.run.status, 0) << r.run.output;
    expect_pieces_in_order(r.trace, {
        {5, "mouse help"}, {5, "Type "}, {4, "Esc"}, {5, " key to"}, {4, "EXIT"}, {5, " to "}, {4, "Calendar"},
        {5, "Main Menu"},
        {4, "F2"}, {5, " key to "}, {4, "SAVE"}, {5, "and  "}, {4, "EXIT"}, {5, "Entry Screen"},
        {4, "F7"}, {5, " key to go to"}, {4, "Previous"}, {4, "Day's"}, {5, "Calendar"},
        {4, "F8"}, {4, "Next"}, {4, "Day's"}, {5, "Calendar"},
        {4, "F9"}, {5, " key to transfer"}, {5, "selected events to the"}, {5, "next "}, {4, "Calendar"},
        {5, " Date"},
        {4, "F1O"}, {5, "display "}, {4, "HELP"}, {5, "  screens"},
        {5, "Left Mouse Button"}, {5, "Starts "}, {4, "Transfer"}, {4, "Event"}, {5, "Right Mouse Button"},
        {5, "Displays "}, {4, "Key Icon"},
        {5, "Starts "}, {4, "Activity Tickler"},
        {5, "Turns Tapbox Display"}, {4, "Off"},
        {5, "Turns Mouse Help"}, {4, "On"}, {5, " or "}, {4, "Off"},
        {5, "Enter Calendar"}, {4, "6:OO AM Event"}, {4, "Schedule "}, {5, "in Box"},
        {5, "Enter Calendar"}, {4, "7:OO PM Event"}, {4, "Schedule "}, {5, "in Box"},
    });
}

// The tickler's plain balloon text is colour 8; its Esc key leaves for
// the tickler's main menu.
TEST_F(MouseHelpProgramTest, TicklerDayKeysInItsOwnColour) {
    std::string script;
    for (int x : DAY_KEYS) script += hover(x, 315);
    script += hover(45, 58) + hover(300, 140);
    const ProgramResult r = run_in_data(TICKLER_PATH, TICKLER_DAY, script + "key Esc\n");
    EXPECT_EQ(r.run.status, 0) << r.run.output;
    expect_pieces_in_order(r.trace, {
        {8, "Type "}, {4, "Esc"}, {8, " key to"}, {4, "EXIT"}, {8, " to "}, {4, "Activity"}, {4, "Tickler"},
        {8, " Main Menu"},
        {4, "F2"}, {4, "SAVE"}, {8, "Entry Screen"},
        {4, "F7"}, {4, "Previous"}, {4, "Day's"}, {8, "Activity Tickler"},
        {4, "F8"}, {4, "Next"}, {4, "Day's"}, {8, "Activity Tickler"},
        {4, "F9"}, {8, "selected events to the"}, {8, "next "}, {4, "Activity Tickler"}, {8, "Date"},
        {4, "F1O"}, {4, "HELP"},
        {8, "Left Mouse Button"}, {4, "Transfer"}, {4, "Event"},
        {5, "Enter Activity Tickler"}, {4, "Activity 2 Schedule"}, {5, "in Box"},
    });
}

// The forecast grid's shared key balloons (F4, F10) beside its own.
TEST_F(MouseHelpProgramTest, ForecastGridSharedKeys) {
    const ProgramResult r = run_in_data(FORECASTER_PATH, FORECAST_GRID, hover(316, 315) + hover(565, 315) + "key Esc\n");
    EXPECT_EQ(r.run.status, 0) << r.run.output;
    expect_pieces_in_order(r.trace, {
        {5, "Type "}, {4, "F4"}, {5, " key to "}, {4, "EXPORT"}, {5, "Information to "}, {4, "ASCII"},
        {4, "File"}, {5, " and "}, {4, "EXIT"},
        {4, "F1O"}, {4, "HELP"},
    });
}

// The expense form's day keys: F8 names the expense report.
// The day keys of the expense form go to the previous or next day's
// "Expense Journal" from edition 500 on.
constexpr const char* EXPENSE_DAY_NOUN = PERSONAL_EDITION ? "Expense Journal" : "Expense Report";

TEST_F(MouseHelpProgramTest, ExpenseFormDayKeys) {
    const Row today = {"TAVRO8.EXE", "TAVRO8.EXE", "0", "20", "1", "0", "2"};
    // The F2 and F8 keys: from edition 500 on in the day screens' places.
    const int f2 = PERSONAL_EDITION ? 173 : 205, f8 = PERSONAL_EDITION ? 363 : 427;
    const ProgramResult r = run_in_data(TAVRO8_PATH, today, hover(f2, 310) + hover(f8, 310) + "key Esc\nkey Esc\n");
    EXPECT_EQ(r.run.status, 0) << r.run.output;
    expect_pieces_in_order(r.trace, {
        {5, "Type "}, {4, "F2"}, {5, " key to "}, {4, "SAVE"}, {5, "and  "}, {4, "EXIT"}, {5, "Entry Screen"},
        {4, "F8"}, {5, " key to go to"}, {4, "Next"}, {4, "Day's"}, {5, EXPENSE_DAY_NOUN},
    });
}

// The product picker of the product forecaster: a lettered row's balloon,
// the four-key row (its Esc key the forecaster's own balloon), the
// program's "Selection  screen" with two blanks; nothing left behind.
TEST_F(MouseHelpProgramTest, ProductPickerRowAndKeyBalloons) {
    ASSERT_EQ(run_program({INIT_PATH, "--sample", data}, {}).status, 0);
    const Row picker = {"TAVRO6.EXE", "0", "15", "3", "2", "1", "0", "0", "", "1", "2"};
    std::string script = "move 639 349\nsnap before\n" + hover(150, 116);
    for (int x : {120, 254, 386, 518}) script += hover(x, 310);
    script += "move 639 349\nsnap after\nkey Esc\nkey Esc\n";
    const ProgramResult r = run_in_data(TAVRO6_PATH, picker, script);
    EXPECT_EQ(r.run.status, 0) << r.run.output;
    expect_pieces_in_order(r.trace, {
        {5, "Type '"}, {4, "a"}, {5, "' or Point and"}, {5, "Click Left Mouse"}, {5, "Button on '"}, {4, "a"},
        {5, "' Tapbox"}, {5, "or on the Product '"}, {4, "a"}, {5, "to Select Product"},
        {4, "Esc "}, {5, "Key or Point"}, {5, "Forcaster "},
        {4, "F4"}, {4, "Previous"}, {4, "Product"}, {4, "Selection"}, {5, "  screen"},
        {4, "F6"}, {4, "Next"}, {4, "Product"}, {4, "Selection"}, {5, "  screen"},
        {4, "F1O"}, {4, "HELP"},
    });
    const std::string before = read_file(root + "/before.png");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before, read_file(root + "/after.png"));
}

// A row's balloon stays open when the pointer comes to the row straight
// from the fine bar or a switch icon, whose balloons close as it arrives:
// the screen is the one a pointer coming from nowhere in particular sees.
TEST_F(MouseHelpProgramTest, RowBalloonOutlivesTheBalloonItReplaces) {
    ASSERT_EQ(run_program({INIT_PATH, "--sample", data}, {}).status, 0);
    // Enough products for the fine bar.
    std::vector<std::string> products;
    for (int i = 0; i < 30; i++) {
        std::string bytes(85, '\0');
        const std::string model = "Z" + std::to_string(100 + i);
        const std::string description = "Widget " + std::to_string(i);
        bytes.replace(0, model.size(), model);
        bytes.replace(11, description.size(), description);
        products.push_back(bytes);
    }
    insert_records("PRODUCT.TDB", 85, 11, products);
    const Row picker = {"TAVRO6.EXE", "0", "15", "3", "2", "1", "0", "0", "", "1", "2"};
    std::string script = "move 639 349\nmove 150 116\nsnap direct\n";
    script += "move 610 150\nsnap on_bar\nmove 150 116\nsnap from_bar\n";
    script += "move 639 349\nsnap away\nmove 150 116\nsnap direct_again\n";
    script += "move 590 58\nsnap on_switch\nmove 150 116\nsnap from_switch\n";
    script += "move 639 349\nkey Esc\nkey Esc\n";
    const ProgramResult r = run_in_data(TAVRO6_PATH, picker, script);
    EXPECT_EQ(r.run.status, 0) << r.run.output;
    const std::string direct = read_file(root + "/direct.png");
    ASSERT_FALSE(direct.empty());
    EXPECT_EQ(direct, read_file(root + "/direct_again.png"));
    EXPECT_EQ(direct, read_file(root + "/from_bar.png"));
    EXPECT_EQ(direct, read_file(root + "/from_switch.png"));
}

// One balloon at a time, and none left behind: the screen before the
// hovers equals the screen after the pointer has left the last balloon,
// while each open balloon shows on its own snapshot.
TEST_F(MouseHelpProgramTest, BalloonsLeaveNoPixelsBehind) {
    for (const Case& c : {Case{CALENDAR_PATH, CALENDAR_DAY}, Case{TICKLER_PATH, TICKLER_DAY},
                          Case{FORECASTER_PATH, FORECAST_GRID}}) {
        SCOPED_TRACE(c.path);
        std::string script = "move 639 349\nsnap before\n";
        // Key to key, icon to icon, line to line: each move closes one
        // balloon and opens the next one without a pause between them.
        script += "move 76 315\nmove 171 315\nsnap open\nmove 45 58\nmove 145 58\nmove 200 140\nmove 400 250\n";
        script += "move 639 349\nsnap after\nkey Esc\n";
        const ProgramResult r = run_in_data(c.path, c.row, script);
        EXPECT_EQ(r.run.status, 0) << r.run.output;
        const std::string before = read_file(root + "/before.png");
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(before, read_file(root + "/after.png"));
        EXPECT_NE(before, read_file(root + "/open.png"));
    }
}

// A balloon draws in its own small font and leaves the field's font as it
// found it: what is typed after a balloon opened and closed over a key is
// drawn in the field's font, as before it (it came out in the balloon's
// BIT5X7, small at the top of the field).
TEST_F(MouseHelpProgramTest, TypingAfterABalloonKeepsTheFieldsFont) {
    for (const Case& c : {Case{CALENDAR_PATH, CALENDAR_DAY}, Case{TICKLER_PATH, TICKLER_DAY}}) {
        SCOPED_TRACE(c.path);
        const std::string script = "text Call\nmove 551 315\nsnap open\nmove 639 349\ntext 789\nkey Esc\n";
        const ProgramResult r = run_in_data(c.path, c.row, script);
        EXPECT_EQ(r.run.status, 0) << r.run.output;
        std::string field_font, typed_font;
        std::istringstream lines(r.trace);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("text ", 0) != 0) continue;
            const std::string font = line.substr(5, line.find(' ', 5) - 5);
            if (line.find("\"Call\"") != std::string::npos) field_font = font;
            if (line.find("789") != std::string::npos) typed_font = font;
        }
        EXPECT_FALSE(field_font.empty());
        EXPECT_EQ(typed_font, field_font);
    }
}

// Two clicks on the mouse-help switch of a form leave the screen as it was:
// the switch is drawn again where the screen drew it (x 575 on the
// forecast grid, 585 on the day screens), not beside it; a click on the
// grid's switch left of x 585 is a click on it too.
TEST_F(MouseHelpProgramTest, TwoSwitchClicksLeaveTheScreenAsItWas) {
    struct SwitchCase {
        std::string path;
        Row row;
        int x;
    };
    for (const SwitchCase& c : {SwitchCase{FORECASTER_PATH, FORECAST_GRID, 580},
                                SwitchCase{FORECASTER_PATH, FORECAST_GRID, 600},
                                SwitchCase{CALENDAR_PATH, CALENDAR_DAY, 600}}) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.x));
        const std::string first = std::to_string(c.x) + " 55", second = std::to_string(c.x + 1) + " 56";
        const std::string script = "move 639 349\nsnap before\nmove " + first + "\nclick " + first +
                                   "\nsnap off\nmove " + second + "\nclick " + second +
                                   "\nmove 639 349\nsnap after\nkey Esc\n";
        const ProgramResult r = run_in_data(c.path, c.row, script);
        EXPECT_EQ(r.run.status, 0) << r.run.output;
        const std::string before = read_file(root + "/before.png");
        ASSERT_FALSE(before.empty());
        EXPECT_NE(before, read_file(root + "/off.png"));
        EXPECT_EQ(before, read_file(root + "/after.png"));
    }
}

}  // namespace
