// The numbered message boxes with the full message set (the expense,
// calendar and tickler programs): lines, red pieces, titles, beeps,
// answers, the lowered box of the import prompt, the module program's own
// lines, and the screen under a box coming back.
#include "message_boxes_testing.h"

// This test program's edition, read by the boxes through get_edition (the
// shell's own definition is left out of the link by this one).
static int test_edition = 200;
int get_edition() { return test_edition; }

// The expense program's lines of 420..425 stand in as one marker line, so
// the test sees where and with what the box calls them.
void message_text_hook(int x, int y, int number) {
    use_line_font();
    char text[32];
    std::snprintf(text, sizeof text, "range %d at %d %d", number, x, y);
    draw_text_centred(320, y + 33, text, 5);
}
void error_314_text_hook(int, int) {}
void error_315_text_hook(int, int) {}
void not_participant_text_hook(int, int) {}

namespace {

class MessageBoxesFull : public BoxTest {
protected:
    // Colour 13 of the hourglass figure in its 17 x 23 cell from (311, top).
    static bool hourglass_at(int top) {
        for (int y = top; y < top + 23; ++y)
            for (int x = 311; x < 328; ++x)
                if (gfx_get_pixel(x, y) == 13) return true;
        return false;
    }
    void TearDown() override {
        test_edition = 200;
        BoxTest::TearDown();
    }
};

struct MessageCase {
    int number;
    int answer_word;  // before the box
    int module;
    int mode;
    int edition;
    std::vector<std::string> keys;
    const char* title;
    const char* transcript;
    int beeps;
    int answer_after;  // -1: answer_word untouched
};

TEST_F(MessageBoxesFull, LinesTitlesBeepsAndAnswers) {
    const MessageCase cases[] = {
        {1, 0, 7, 0, 200, {"Enter"}, "Action Window", "*Illegal Input~", 2, -1},
        {0, 0, 7, 0, 200, {"Enter"}, "Action Window",
         "*Illegal Input~ / Type +*\"CR\"+ To / *Exit +Date Selection", 2, -1},
        {4, 0, 7, 0, 200, {"x"}, "Action Window", "Please Select a / *Day +First", 0, -1},
        // The confirm question by answer_word.
        {5, 81, 6, 0, 200, {"e"}, "Action Window", "*Save +or +*Exit+ ? / (Exit Does Not Save Input)", 0, 99},
        {5, 81, 6, 0, 200, {"S"}, "Action Window", "*Save +or +*Exit+ ? / (Exit Does Not Save Input)", 0, 97},
        {5, 181, 6, 0, 200, {"p"}, "Action Window", "*Save +or +*Print+ ? / (Save Also Prints Input)", 0, 99},
        {5, 83, 7, 0, 200, {"y"}, "Action Window", "Are You Sure / That You Want to / *Delete +This Entry ?", 0, 97},
        {5, 83, 7, 0, 200, {"n"}, "Action Window", "Are You Sure / That You Want to / *Delete +This Entry ?", 0, 99},
        // Without a question's answer_word, 5 and 650 have no lines and end on any key.
        {5, 0, 7, 0, 200, {"Enter"}, "Action Window", "", 0, 0},
        {650, 83, 7, 0, 200, {"n"}, "Action Window",
         "Schedule +for this Date / Already in Database / *Replace This +Schedule +?", 0, 99},
        {650, 83, 7, 0, 200, {"Y"}, "Action Window",
         "Schedule +for this Date / Already in Database / *Replace This +Schedule +?", 0, 97},
        {650, 81, 7, 0, 200, {"Enter"}, "Action Window", "", 0, 81},
        {655, 83, 6, 0, 200, {"y"}, "Action Window",
         "Report +for this Date / Already in Database / *Replace This +Report +?", 0, 97},
        {55, 83, 6, 0, 200, {"n"}, "Action Window",
         "Report +for this Date / Already in Database / *Replace This +Report +?", 0, 99},
        // Nothing on file: the two Status Window notices and the objects.
        {7, 0, 7, 0, 200, {"Enter"}, "Status Window", "No +*Information +on / *File +for Selection", 2, -1},
        {8, 0, 7, 0, 200, {"Enter"}, "Status Window", "No +*Reports +on+* File / for this Customer", 2, -1},
        {364, 0, 6, 0, 200, {"Enter"}, "Action Window", "No +*Expense +*Reports / on File", 4, -1},
        {364, 0, 6, 0, 500, {"Enter"}, "Action Window", "No +*Expense +*Journals / on File", 4, -1},
        {364, 0, 7, 0, 200, {"Enter"}, "Action Window", "No +*Products / on File", 4, -1},
        {366, 0, 8, 0, 200, {"Enter"}, "Action Window", "No +*Tickler Dates / on File", 4, -1},
        {361, 0, 7, 0, 200, {"Enter"}, "Action Window", "No +*Customers+ on+* File / for +*Customer Transfer", 4, -1},
        {362, 0, 7, 0, 200, {"Enter"}, "Action Window", "No +*Customers+ on / *File +for +*Orders", 4, -1},
        {369, 0, 7, 0, 200, {"Enter"}, "Action Window", "No +*Products+ on / *File +for +*Transfering", 4, -1},
        {700, 0, 6, 0, 200, {"Enter"}, "Action Window", "Select an +*Expense / *Type +to Delete", 2, -1},
        {110, 0, 3, 0, 200, {"Enter"}, "Action Window", "No +*Orders +Filed / for this Customer", 2, -1},
        // Error boxes: 300 is below the beeping range, 301 in it.
        {300, 0, 7, 0, 200, {"Enter"}, "Action Window", "*Error~ / *Customer List / Program Not Installed", 0, -1},
        {305, 0, 7, 0, 500, {"Enter"}, "Action Window", "*Error~ / *Expense Manager / Program Not Installed", 2, -1},
        {311, 0, 3, 0, 200, {"Enter"}, "Action Window", "*Error~ / Select an Entry with / an +*Order +Displayed", 2, -1},
        {312, 0, 6, 0, 200, {"Enter"}, "Action Window", "*Error~ / Select an Entry with / a +*Report +Displayed", 2, -1},
        {312, 0, 6, 0, 500, {"Enter"}, "Action Window", "*Error~ / Select an Entry with / a +*Journal +Displayed", 2, -1},
        {312, 0, 7, 0, 500, {"Enter"}, "Action Window", "*Error~ / Select an Entry with / a +*Report +Displayed", 2, -1},
        {317, 0, 1, 0, 200, {"Enter"}, "Action Window", "*Error~ / *Customer Name+ Entry / is Required", 2, -1},
        {317, 0, 7, 0, 200, {"Enter"}, "Action Window", "*Error~ / *Name+ Entry / is Required", 2, -1},
        {319, 0, 7, 0, 200, {"Enter"}, "Action Window", "*Error~ / Not a+* Product / *Transfer +Field", 2, -1},
        // The program has no lines of its own for 315: the heading only.
        {315, 0, 7, 0, 200, {"Enter"}, "Action Window", "*Error~", 2, -1},
        {422, 0, 6, 0, 200, {"Enter"}, "Action Window", "range 422 at 200 115", 0, -1},
        // No entries: the noun by number or module, the action by mode_word.
        {398, 0, 7, 10, 200, {"Enter"}, "Action Window", "*Error~ / No +*Number+ on +*File / for +*Printing", 4, -1},
        {399, 0, 2, 20, 200, {"Enter"}, "Action Window", "*Error~ / No +*Names+ on +*File / for +*Dialing", 4, -1},
        {500, 0, 7, 0, 200, {"Enter"}, "Action Window", "*Error~ / No +*Dates+ selected / for +*Editing", 2, -1},
        {500, 0, 6, 10, 500, {"Enter"}, "Action Window", "*Error~ / No +*Journals+ selected / for +*Printing", 2, -1},
        {500, 0, 6, 10, 200, {"Enter"}, "Action Window", "*Error~ / No + selected / for +*Printing", 2, -1},
        // Progress notices: no key is read.
        {21, 0, 7, 0, 200, {}, "Action Window", "Returning To / *Calendar / Main Menu", 0, -1},
        {403, 0, 7, 0, 200, {}, "Action Window", "Loading the / *Calendar / Select Date Menu", 0, -1},
        {26, 0, 7, 0, 200, {}, "Action Window", "Loading the / *Phone Dialing / Main Menu", 0, -1},
        {20, 0, 6, 0, 200, {}, "Action Window", "Returning To / *Expense Report / Main Menu", 0, -1},
        {99, 0, 7, 0, 200, {}, "Action Window", "Returning To / *Sales TAVRO Organizer / Main Menu", 0, -1},
        {17, 0, 3, 0, 200, {}, "Action Window", "Returning To / *Order +*Manager / Main Menu", 0, -1},
        {35, 0, 6, 0, 200, {}, "Action Window", "Creating / *Expense Report / Database", 0, -1},
        {35, 0, 6, 0, 500, {}, "Action Window", "Creating / *Expense Manager / Database", 0, -1},
        {510, 0, 6, 0, 200, {}, "Action Window", "Creating / *Organizer Parameters / Database", 0, -1},
        {85, 0, 6, 0, 200, {}, "Action Window", "Loading the / *Expense Report / Database", 0, -1},
        {88, 0, 6, 0, 200, {}, "Action Window", "Loading the / Database", 0, -1},
        {13, 0, 6, 0, 200, {}, "Action Window", "Loading +*Expense  / *Report +Date / Selection Menu", 0, -1},
        {13, 0, 6, 0, 500, {}, "Action Window", "Loading +*Expense  / *Manager +Date / Selection Menu", 0, -1},
        {96, 0, 9, 0, 200, {}, "Action Window", "Loading +*Sales Cycle / *Planner +Customer / Selection Menu", 0, -1},
        {95, 0, 7, 0, 200, {}, "Action Window", "Loading +*Calendar / Selection Menu", 0, -1},
        // A number no family holds: the empty box, ended by any key.
        {999, 0, 7, 0, 200, {"Enter"}, "Action Window", "", 0, -1},
        {-3, 0, 7, 0, 200, {"Enter"}, "Action Window", "", 0, -1},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE("message " + std::to_string(c.number) + " answer_word " + std::to_string(c.answer_word) +
                     " module " + std::to_string(c.module) + " edition " + std::to_string(c.edition));
        paint_pattern();
        test_edition = c.edition;
        module_state.answer_word = c.answer_word;
        module_state.module_id = c.module;
        module_state.mode_word = c.mode;
        const BoxRecord rec = run_message(c.number, c.keys);
        EXPECT_EQ(rec.title, c.title);
        EXPECT_EQ(rec.transcript, c.transcript);
        EXPECT_EQ(rec.beeps, c.beeps);
        if (c.answer_after >= 0) {
            EXPECT_EQ(module_state.answer_word, c.answer_after);
        }
        EXPECT_EQ(key_queue_length(), 0);
        show_message(MSG_CLOSE);
    }
}

TEST_F(MessageBoxesFull, LinesSitOnTheBoxLinesAndFonts) {
    module_state.module_id = 7;
    BoxRecord rec = run_message(21, {});
    ASSERT_EQ(rec.texts.size(), 5u);  // title, three lines, "Please Wait"
    EXPECT_EQ(rec.texts[0].font, "BIT5X8");
    EXPECT_EQ(rec.texts[0].y, 118);
    EXPECT_EQ(rec.texts[1].font, "HLV16");
    EXPECT_EQ(rec.texts[1].y, 131);
    EXPECT_EQ(rec.texts[2].y, 147);
    EXPECT_EQ(rec.texts[2].colour, 4);
    EXPECT_EQ(rec.texts[3].y, 163);
    EXPECT_EQ(rec.texts[4].text, "Please Wait");
    EXPECT_EQ(rec.texts[4].y, 211);
    show_message(MSG_CLOSE);

    // The questions in HLV13, the error heading in HLV20 at 13 from the top.
    module_state.answer_word = 83;
    rec = run_message(5, {"n"});
    EXPECT_EQ(rec.texts[1].font, "HLV13");
    EXPECT_EQ(rec.texts[1].y, 131);
    rec = run_message(310, {"Enter"});
    EXPECT_EQ(rec.texts[1].font, "HLV20");
    EXPECT_EQ(rec.texts[1].y, 128);
    EXPECT_EQ(rec.texts[3].y, 148);

    // A line is centred on 320 as a whole, each piece after the one before.
    rec = run_message(4, {"Enter"});
    const TracedText& day = rec.texts[2];
    const TracedText& first = rec.texts[3];
    EXPECT_EQ(day.text, "Day ");
    EXPECT_EQ(first.text, "First");
    use_line_font();
    const int whole = text_width("Day ") + text_width("First");
    EXPECT_EQ(day.x, 320 - whole / 2);
    EXPECT_EQ(first.x, day.x + text_width("Day "));
}

TEST_F(MessageBoxesFull, ImportPromptLowersEveryBoxAndItsHourglass) {
    module_state.module_id = 7;
    module_state.field_code = FIELD_CODE_IMPORT_PROMPT;
    const std::vector<uint8_t> before = page_copy(0);
    BoxRecord rec = run_message(87, {});
    ASSERT_GE(rec.texts.size(), 5u);
    EXPECT_EQ(rec.texts[0].y, 137);
    EXPECT_EQ(rec.texts[1].y, 150);
    EXPECT_EQ(rec.texts[4].y, 230);
    // The box reaches 19 pixels further down, and the hourglass is drawn at 202.
    EXPECT_EQ(gfx_get_pixel(200, 244), 5);
    EXPECT_TRUE(hourglass_at(202));
    EXPECT_FALSE(hourglass_at(183));
    show_message(MSG_CLOSE);
    EXPECT_EQ(page_copy(0), before);

    // A notice's button and hint sit 19 pixels lower too.
    rec = run_message(422, {"Enter"});
    EXPECT_EQ(rec.transcript, "range 422 at 200 134");
    EXPECT_EQ(page_copy(0), before);
    int button_y = 0, hint_y = 0;
    for (const TracedText& t : rec.texts) {
        if (t.text == "Any Key" && t.font == "BIT5X8") button_y = t.y;
        if (t.font == "BIT5X7" && hint_y == 0) hint_y = t.y;
    }
    EXPECT_EQ(button_y, 191 + 19);
    EXPECT_EQ(hint_y, 212 + 19);
}

TEST_F(MessageBoxesFull, NoticeAndQuestionLeaveTheScreenAsItWas) {
    module_state.module_id = 7;
    const std::vector<uint8_t> before = page_copy(0);
    run_message(365, {"Esc"});
    EXPECT_EQ(page_copy(0), before);
    module_state.answer_word = 83;
    run_message(650, {"n"});
    EXPECT_EQ(module_state.answer_word, 99);
    EXPECT_EQ(page_copy(0), before);
    run_message(999, {"Enter"});
    EXPECT_EQ(page_copy(0), before);
}

TEST_F(MessageBoxesFull, ProgressStaysUpUntilMessage100) {
    module_state.module_id = 7;
    const std::vector<uint8_t> before = page_copy(0);
    run_message(MSG_LOADING_CALENDAR, {});
    EXPECT_NE(page_copy(0), before);
    EXPECT_EQ(gfx_get_pixel(200, 115), 5);  // the frame
    EXPECT_TRUE(hourglass_at(183));  // the hourglass is left standing
    const BoxRecord rec = run_message(MSG_CLOSE, {});
    EXPECT_TRUE(rec.texts.empty());
    EXPECT_EQ(rec.beeps, 0);
    EXPECT_EQ(page_copy(0), before);
}

// A box opened while a progress notice is still up takes the notice down
// first, so neither box leaves the screen under the notice lost.
TEST_F(MessageBoxesFull, BoxOverAProgressNoticeKeepsTheScreenUnderIt) {
    module_state.module_id = 7;
    const std::vector<uint8_t> before = page_copy(0);
    run_message(36, {});
    module_state.answer_word = 83;
    run_message(650, {"n"});
    EXPECT_EQ(page_copy(0), before);
    show_message(MSG_CLOSE);
    EXPECT_EQ(page_copy(0), before);

    // Over a notice that sits lower (the import prompt), and a second
    // progress notice in place of the first.
    module_state.field_code = FIELD_CODE_IMPORT_PROMPT;
    run_message(MSG_LOADING_CALENDAR, {});
    module_state.field_code = 0;
    run_message(21, {});
    show_message(MSG_CLOSE);
    EXPECT_EQ(page_copy(0), before);
}

TEST_F(MessageBoxesFull, CloseWithoutABoxRestoresWhatPageOneHolds) {
    const std::vector<uint8_t> before = page_copy(0);
    show_message(MSG_CLOSE);
    const uint8_t* shown = page_pixels(0);
    const uint8_t* hidden = page_pixels(1);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const bool inside = x >= 200 && x <= 440 && y >= 115 && y <= 225;
            const int i = y * SCREEN_WIDTH + x;
            ASSERT_EQ(shown[i], inside ? hidden[i] : before[static_cast<size_t>(i)]) << x << "," << y;
        }
}

TEST_F(MessageBoxesFull, ReturningNoticeOfAModule) {
    struct Case {
        int module;
        int kind;
        int number;
        const char* transcript;
    };
    const Case cases[] = {
        {7, 0, 21, "Returning To / *Calendar / Main Menu"},
        {6, 0, 20, "Returning To / *Expense Report / Main Menu"},
        {3, 1, 17, "Returning To / *Order +*Manager / Main Menu"},
        {3, 2, 406, "Returning To / *Quote +*Manager / Main Menu"},
        {3, 3, 407, "Returning To / *Product +*Manager / Main Menu"},
        {9, 0, 97, "Returning To / *Sales Cycle Planner / Main Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        message_box_state.order_quote_kind = c.kind;
        const size_t offset = trace_size();
        show_returning_message(c.module);
        const BoxRecord rec = record_since(offset);
        EXPECT_NE(rec.lines.find("message " + std::to_string(c.number) + "\n"), std::string::npos);
        EXPECT_EQ(rec.transcript, c.transcript);
        // The work area is cleared to colour 3 around the box.
        EXPECT_EQ(gfx_get_pixel(10, 42), 3);
        EXPECT_EQ(gfx_get_pixel(629, 340), 3);
        show_message(MSG_CLOSE);
    }
}

// Every box of the set keeps its texts inside its frame and puts back the
// screen it covered.
TEST_F(MessageBoxesFull, EveryBoxFitsItsFrameAndPutsBackTheScreen) {
    expect_every_box_fits_and_puts_back(7);
    expect_every_box_fits_and_puts_back(6);
}

}  // namespace
