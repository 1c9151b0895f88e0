// The sales call message set (the sales call report program): its report
// notices and errors, message 315 through the program's own routine, and
// its database names.
#include "message_boxes_testing.h"

// The program's lines of message 315 stand in as one marker line.
void message_text_hook(int, int, int) {}
// Left empty so that only the hook below draws: if message 315 called another hook instead, the
// marker line would be gone and the 315 row would fail.
void error_314_text_hook(int, int) {}
void error_315_text_hook(int, int) {}
// Puts its arguments into the text, so the transcript also proves where the box called it: with
// 200 115 the line is centred on x 320 at y 148. The font is set first because the heading's font
// may still be in use.
void not_participant_text_hook(int x, int y) {
    use_line_font();
    char text[40];
    std::snprintf(text, sizeof text, "not a participant at %d %d", x, y);
    draw_text_centred(x + 120, y + 33, text, 5);
}

namespace {

using MessageBoxesCallReport = BoxTest;

// An empty keys list marks a notice that waits for no key; the others are ended by the key given.
// In transcript " / " parts the lines, and an empty string means the box showed no message lines.
struct Case {
    int number;
    int module;
    std::vector<std::string> keys;
    const char* title;
    const char* transcript;
    int beeps;
};

// Beeps are checked apart from the text because an empty box isn't always silent: 314 beeps twice
// without any lines, while 110 and 510 don't beep.
TEST_F(MessageBoxesCallReport, HoldsItsOwnRowsAndShowsOthersEmpty) {
    const Case cases[] = {
        {8, 5, {"Enter"}, "Status Window", "No +*Reports +on+* File / for this Customer", 2},
        {315, 5, {"Enter"}, "Action Window", "*Error~ / not a participant at 200 115", 2},
        {312, 5, {"Enter"}, "Action Window", "*Error~ / Select an Entry with / a +*Report +Displayed", 2},
        {317, 5, {"Enter"}, "Action Window", "*Error~ / *Name+ Entry / is Required", 2},
        {320, 5, {"Enter"}, "Action Window", "*Error~ / Not the+* Customer / *Name +Field", 2},
        {361, 5, {"Enter"}, "Action Window", "No +*Customers+ on+* File / for +*Customer Transfer", 4},
        {363, 5, {"Enter"}, "Action Window", "No +*Customers+ on+* File / for +*Sales Call Reports", 4},
        {360, 5, {"Enter"}, "Action Window", "No +*Customers+ on / *File +for ", 4},
        {410, 5, {}, "Action Window", "Creating / *Product / Database", 0},
        {34, 5, {}, "Action Window", "Creating / *Sales Call Report / Database", 0},
        {84, 5, {}, "Action Window", "Loading the / *Sales Call Report / Database", 0},
        {12, 5, {}, "Action Window", "Loading +*Sales Call / *Report +Customer / Selection Menu", 0},
        {25, 5, {}, "Action Window", "Loading +*Sales Call / *Report +Date / Selection Menu", 0},
        {19, 5, {}, "Action Window", "Returning To / *Sales Call Report / Main Menu", 0},
        {99, 5, {}, "Action Window", "Returning To / *Sales Organizer / Main Menu", 0},
        {18, 5, {}, "Action Window", "Returning To / Main Menu", 0},
        {91, 5, {}, "Action Window", "Loading the / Database", 0},
        // Rows of the other sets.
        {314, 5, {"Enter"}, "Action Window", "", 2},
        {318, 5, {"Enter"}, "Action Window", "", 2},
        {311, 5, {"Enter"}, "Action Window", "", 2},
        {110, 5, {"Enter"}, "Action Window", "", 0},
        {510, 5, {"Enter"}, "Action Window", "", 0},
        {500, 5, {"Enter"}, "Action Window", "*Error~ / No +*Reports+ selected / for +*Editing", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("message " + std::to_string(c.number));
        // The helper is given no module number, so it has to be in module_state before the box is
        // opened.
        module_state.module_id = c.module;
        expect_box_and_put_back(c.number, c.keys, c.title, c.transcript, c.beeps);
    }
}

TEST_F(MessageBoxesCallReport, DatabaseNamesOfTheSet) {
    struct StatusCase {
        int code;
        const char* transcript;
    };
    // Codes 102 and 150 both end in the bare opening error, which is what a code without a text of
    // its own gives in this set.
    const StatusCase cases[] = {
        {45, "*Error+ +Creating / *Sales Call Report / Database"},
        {14, "*Error+ +Locking / Database"},
        {103, "*Date / Cannot be Blank"},
        {102, "*Error+ +Opening"},  // only 103 of the blank-field codes in this set
        {250, "*Not Enough Memory / *for Icon Utilities / Stop All Other WINDOWS Programs / or Use Main Menu Program"},
        {150, "*Error+ +Opening"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(run_status(c.code).transcript, c.transcript);
    }
    // The argument is a module number, not a status code as in the loop above; 5 brings in the
    // sales call name.
    EXPECT_EQ(run_missing(5).transcript, "*Error +Opening / *Sales Call Report +Database / Database Doesn't Exist");
}

// Every box of the set keeps its texts inside its frame and puts back the
// screen it covered.
TEST_F(MessageBoxesCallReport, EveryBoxFitsItsFrameAndPutsBackTheScreen) {
    // The 5 is the module number again, the same one the message cases run with.
    expect_every_box_fits_and_puts_back(5);
}

}  // namespace
