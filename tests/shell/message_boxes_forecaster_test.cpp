// The forecaster message set (the sales forecaster programs): what it holds
// beyond the common rows, the families shown around an empty name where it
// has none, the numbers it does not hold, and its database names.
#include "message_boxes_testing.h"

namespace {

using MessageBoxesForecaster = BoxTest;

struct Case {
    int number;
    int answer_word;
    int module;
    std::vector<std::string> keys;
    const char* title;
    const char* transcript;
    int beeps;
};

TEST_F(MessageBoxesForecaster, HoldsItsOwnRowsAndShowsOthersEmpty) {
    const Case cases[] = {
        // The full set's 8 is not held: the empty box with its title, no beeps.
        {8, 0, 4, {"Enter"}, "Status Window", "", 0},
        {7, 0, 4, {"Enter"}, "Status Window", "No +*Information +on / *File +for Selection", 2},
        {91, 0, 4, {}, "Action Window", "Loading the / *Product Category / Database", 0},
        {98, 0, 4, {}, "Action Window", "Loading the / *Print Forecast / Database", 0},
        {11, 0, 4, {}, "Action Window", "Loading +*Sales Forecaster / Customer / Selection Menu", 0},
        {25, 0, 4, {}, "Action Window", "Loading +*Sales Forecaster / Date / Selection Menu", 0},
        {13, 0, 4, {}, "Action Window", "Loading  / *Report +Date / Selection Menu", 0},
        {18, 0, 4, {}, "Action Window", "Returning To / *Sales Forecaster / Main Menu", 0},
        {99, 0, 4, {}, "Action Window", "Returning To / *Sales Organizer / Main Menu", 0},
        {33, 0, 4, {}, "Action Window", "Creating / *Sales Forecaster / Database", 0},
        // Family members without a name in this set: the other lines only.
        {32, 0, 4, {}, "Action Window", "Creating / Database", 0},
        {85, 0, 4, {}, "Action Window", "Loading the / Database", 0},
        {19, 0, 4, {}, "Action Window", "Returning To / Main Menu", 0},
        {302, 0, 4, {"Enter"}, "Action Window", "*Error~ / Program Not Installed", 2},
        // The actions of 359..369 in this set.
        {360, 0, 4, {"Enter"}, "Action Window", "No +*Customers+ on / *File +for +*Forecasts", 4},
        {361, 0, 4, {"Enter"}, "Action Window", "No +*Customers+ on / *File +for +*Customer", 4},
        {363, 0, 4, {"Enter"}, "Action Window", "No +*Customers+ on / *File +for ", 4},
        {368, 0, 4, {"Enter"}, "Action Window", "No +*Products+ on / *File +for +*Printing", 4},
        // Only the full set names expense reports under 364.
        {364, 0, 6, {"Enter"}, "Action Window", "No +*Products / on File", 4},
        // Rows of the other sets: the empty box.
        {655, 83, 4, {"Enter"}, "Action Window", "", 0},
        {315, 0, 4, {"Enter"}, "Action Window", "", 2},
        {420, 0, 4, {"Enter"}, "Action Window", "", 0},
        {700, 0, 4, {"Enter"}, "Action Window", "", 0},
        {410, 0, 4, {"Enter"}, "Action Window", "", 0},
        {311, 0, 4, {"Enter"}, "Action Window", "", 2},
        {312, 0, 6, {"Enter"}, "Action Window", "", 2},
        // The common questions are there.
        {5, 81, 4, {"s"}, "Action Window", "*Save +or +*Exit+ ? / (Exit Does Not Save Input)", 0},
        {650, 83, 4, {"y"}, "Action Window",
         "Schedule +for this Date / Already in Database / *Replace This +Schedule +?", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("message " + std::to_string(c.number));
        module_state.answer_word = c.answer_word;
        module_state.module_id = c.module;
        expect_box_and_put_back(c.number, c.keys, c.title, c.transcript, c.beeps);
    }
}

TEST_F(MessageBoxesForecaster, DatabaseNamesOfTheSet) {
    struct StatusCase {
        int code;
        const char* transcript;
    };
    const StatusCase cases[] = {
        {44, "*Error+ +Creating / *Sales Forecaster / Database"},
        {36, "*Error+ +Closing / Database"},  // no expense database in this set
        {105, "*Error+ +Opening"},            // the full set's "Database Full" is not here
        {102, "*Customer Name / Cannot be Blank"},
        {104, "*Name / Cannot be Blank"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(run_status(c.code).transcript, c.transcript);
    }
    EXPECT_EQ(run_missing(6).transcript, "*Error +Opening / Database / Database Doesn't Exist");
    EXPECT_EQ(run_missing(4).transcript, "*Error +Opening / *Sales Forecaster +Database / Database Doesn't Exist");
    EXPECT_EQ(run_start_error(4).transcript, "*Error +Starting the / *Sales Forecaster / Program");

    // The mileage prompts belong to the full set: here only their first line.
    const size_t offset = trace_size();
    show_start_error(PROMPT_RATE);
    EXPECT_EQ(record_since(offset).transcript, "Please Enter Your");
    show_start_error(PROMPT_CLOSE);
}

// Every box of the set keeps its texts inside its frame and puts back the
// screen it covered.
TEST_F(MessageBoxesForecaster, EveryBoxFitsItsFrameAndPutsBackTheScreen) {
    expect_every_box_fits_and_puts_back(4);
}

}  // namespace
