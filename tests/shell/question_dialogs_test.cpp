// The two-button question's key and click table, its hint lines and
// buttons, and the questions and notices built on it.
#include "question_dialogs.h"

#include <string>
#include <vector>

#include "dialog_frames.h"
#include "dialog_test_support.h"
#include "message_boxes_testing.h"

// Stand-ins for the event import's box contents and the Tapbox row's key
// animation: each call is recorded with its place.
static std::vector<std::string> hook_calls;
static std::string place(const char* name, int x, int y) {
    return std::string(name) + " " + std::to_string(x) + " " + std::to_string(y);
}
void import_box_text_hook(int part, int x, int y) {
    switch (part) {
        case IMPORT_TEXT_ERROR_TITLE: hook_calls.push_back(place("error title", x, y)); break;
        case IMPORT_TEXT_FILE_NOT_FOUND: hook_calls.push_back(place("not found", x, y)); break;
        case IMPORT_TEXT_BAD_FILE_NAME: hook_calls.push_back(place("bad name", x, y)); break;
        case IMPORT_TEXT_RESULTS: hook_calls.push_back(place("results", x, y)); break;
        case IMPORT_TEXT_AGAIN_FLASH: hook_calls.push_back("flash"); break;
        default: hook_calls.push_back("unknown part"); break;
    }
}
void question_tapbox_key_hook() { hook_calls.push_back("key row key " + std::to_string(module_state.last_key)); }

namespace {

// hook_calls is shared by the whole process, so it is emptied before each test. Calls left by an
// earlier test would otherwise be compared with this one's.
class QuestionTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        hook_calls.clear();
    }
};

struct KeyCase {
    int kind;
    const char* script;
    int result;
};

// Each script ends with the one input that answers; every input before it
// must be ignored, so the whole script is used up exactly when the box
// returns.
const KeyCase KEY_CASES[] = {
    // Letter pairs: only their two letters, either case.
    {ASK_YES_NO, "key y\n", CHOICE_FIRST},
    {ASK_YES_NO, "key N\n", CHOICE_SECOND},
    {ASK_YES_NO, "key Esc\nkey Enter\nkey a\nkey Space\nkey Y\n", CHOICE_FIRST},
    // Shift-F6 has the scan code of 'Y'; Del, Down, Ins, F10 those of S, P, R, D.
    {ASK_YES_NO, "key Shift-F6\nkey Del\nkey F10\nkey n\n", CHOICE_SECOND},
    {ASK_SAVE_EXIT, "key Del\nkey s\n", CHOICE_FIRST},
    {ASK_SAVE_EXIT, "key Del\nkey Esc\nkey e\n", CHOICE_SECOND},
    {ASK_SAVE_PRINT, "key Down\nkey Del\nkey P\n", CHOICE_SECOND},
    {ASK_SAVE_PRINT, "key Down\nkey S\n", CHOICE_FIRST},
    {ASK_PAPER, "key Ins\nkey F10\nkey Esc\nkey r\n", CHOICE_FIRST},
    {ASK_PAPER, "key F10\nkey D\n", CHOICE_SECOND},
    // Any-key kinds: their letter is the first button, Esc 0, the rest second.
    {ASK_EDIT_OTHER, "key e\n", CHOICE_FIRST},
    {ASK_EDIT_OTHER, "key Enter\n", CHOICE_SECOND},
    {ASK_EDIT_OTHER, "key Esc\n", CHOICE_ESC},
    {ASK_TRY_AGAIN, "key t\n", CHOICE_FIRST},
    {ASK_TRY_AGAIN, "key Shift-F1\n", CHOICE_SECOND},  // scan code 84, 'T'
    {ASK_BAD_FILE_NAME, "key T\n", CHOICE_FIRST},
    {ASK_BAD_FILE_NAME, "key x\n", CHOICE_SECOND},
    {ASK_IMPORT_MORE, "key m\n", CHOICE_FIRST},
    {ASK_IMPORT_MORE, "key Right\n", CHOICE_SECOND},  // scan code 77, 'M'
    {ASK_IMPORT_MORE, "key Esc\n", CHOICE_ESC},
    {ASK_ANY_KEY, "key Enter\n", CHOICE_SECOND},
    {ASK_ANY_KEY, "key F10\n", CHOICE_SECOND},
    {ASK_ANY_KEY, "key Esc\n", CHOICE_ESC},
    {ASK_ANY_KEY_IMPORT, "key q\n", CHOICE_SECOND},
    // Exit question: Esc is "Exit" (0), F2 and '<' give 5, the rest 2.
    {ASK_EXIT_OTHER, "key Esc\n", CHOICE_ESC},
    {ASK_EXIT_OTHER, "key F2\n", CHOICE_F2},
    {ASK_EXIT_OTHER, "key <\n", CHOICE_F2},
    {ASK_EXIT_OTHER, "key x\n", CHOICE_SECOND},
    {ASK_EXIT_OTHER, "key Del\n", CHOICE_SECOND},
};

// An answer given too early leaves input behind and fails script_used_up, even when the result
// happens to be right. Clearing the script and the key queue keeps such a failure from spoiling
// the rows that follow.
TEST_F(QuestionTest, KeyTableOfEveryKind) {
    for (const KeyCase& c : KEY_CASES) {
        SCOPED_TRACE(std::to_string(c.kind) + ": " + c.script);
        script(c.script);
        EXPECT_EQ(ask_choice(c.kind, 30), c.result);
        EXPECT_TRUE(script_used_up());
        input_script_clear();
        key_flush();
    }
}

// A letter is stored as its capital, so y leaves 'Y', and the Del passed over before it leaves no
// trace. F2 has no character and is stored as its scan code, 60.
TEST_F(QuestionTest, KeysSetLastKeyAsTheirCode) {
    script("key Del\nkey y\n");
    ask_choice(ASK_YES_NO, 30);
    EXPECT_EQ(module_state.last_key, 'Y');
    input_script_clear();
    script("key F2\n");
    ask_choice(ASK_EXIT_OTHER, 30);
    EXPECT_EQ(module_state.last_key, 60);
}

// One click row. Since clicks outside the active buttons are ignored, a script may hold several
// and only the last one answers.
struct ClickCase {
    int kind;
    int key_icon_switch;
    const char* script;
    int result;
    int last_key;  // -1: not checked
};

// The standard question (height 30): buttons at y 184..204, the first at x
// 235..305, the second at 335..405; any-key kinds only the second, at
// 285..355; the Exit question 5 pixels lower (189..209) with its buttons
// 37 pixels further out (198..268 and 372..442).
const ClickCase CLICK_CASES[] = {
    {ASK_YES_NO, 0, "click 270 194\n", CHOICE_FIRST, -1},
    {ASK_YES_NO, 0, "click 370 194\n", CHOICE_SECOND, -1},
    {ASK_YES_NO, 0, "click 320 194\nclick 270 150\nclick 370 194\n", CHOICE_SECOND, -1},
    {ASK_ANY_KEY, 0, "click 240 194\nclick 320 194\n", CHOICE_SECOND, -1},
    {ASK_EXIT_OTHER, 0, "click 200 199\n", CHOICE_ESC, -1},
    {ASK_EXIT_OTHER, 0, "click 440 199\n", CHOICE_SECOND, -1},
    {ASK_EXIT_OTHER, 0, "click 100 310\n", CHOICE_TAPBOX_ESC, KEY_ESC},
    {ASK_EXIT_OTHER, 0, "click 210 320\n", CHOICE_F2, '<'},
    // With the Tapbox row off its keys are not there.
    {ASK_EXIT_OTHER, KEY_ICONS_OFF, "click 100 310\nkey x\n", CHOICE_SECOND, 'X'},
    // A quick click, down and up again within one poll, answers where the
    // button went down.
    {ASK_YES_NO, 0, "tap 270 194\n", CHOICE_FIRST, -1},
    {ASK_EDIT_OTHER, 0, "tap 270 194\n", CHOICE_FIRST, -1},
    {ASK_EDIT_OTHER, 0, "tap 320 194\ntap 370 194\n", CHOICE_SECOND, -1},
    {ASK_ANY_KEY, 0, "tap 320 194\n", CHOICE_SECOND, -1},
    {ASK_EXIT_OTHER, 0, "tap 200 199\n", CHOICE_ESC, -1},
    {ASK_EXIT_OTHER, 0, "tap 210 320\n", CHOICE_F2, '<'},
    // A button held down, released only after the box has answered.
    {ASK_YES_NO, 0, "press 370 194\nwait 20\nrelease 370 194\n", CHOICE_SECOND, -1},
};

TEST_F(QuestionTest, ClicksOnButtonsAndTapboxKeys) {
    for (const ClickCase& c : CLICK_CASES) {
        SCOPED_TRACE(std::to_string(c.kind) + ": " + c.script);
        module_state.key_icon_switch = c.key_icon_switch;
        // A value that no key gives is set first, so the key checked below must have been stored
        // during this question.
        module_state.last_key = -1;
        script(c.script);
        EXPECT_EQ(ask_choice(c.kind, 30), c.result);
        if (c.last_key >= 0) {
            EXPECT_EQ(module_state.last_key, c.last_key);
        }
        input_script_clear();
        key_flush();
        // The mouse state would carry over to the next row, so it is reset along with the input.
        mouse_reset();
    }
}

// The release that ends a click on a box is the box's own: once the box
// has answered, the driver holds no press or release for the screen under
// it, however the click came (slow, quick, held past the animation).
TEST_F(QuestionTest, ClickOnABoxLeavesNoReleaseForTheScreenUnderIt) {
    const char* scripts[] = {"click 270 194\n", "tap 270 194\n", "press 270 194\nwait 30\nrelease 270 194\n"};
    for (const char* s : scripts) {
        SCOPED_TRACE(s);
        script(s);
        EXPECT_EQ(ask_choice(ASK_EDIT_OTHER, 30), CHOICE_FIRST);
        EXPECT_TRUE(script_used_up());
        input_script_clear();
        int count = -1, x = 0, y = 0;
        mouse_release_data(MOUSE_LEFT, count, x, y);
        EXPECT_EQ(count, 0);
        mouse_press_data(MOUSE_LEFT, count, x, y);
        EXPECT_EQ(count, 0);
        mouse_reset();
    }
}

// A click made on the screen before the box opened is not an answer, even
// where a button of the box now stands.
TEST_F(QuestionTest, ClickBeforeTheBoxOpenedIsNotAnAnswer) {
    mouse_input_move(270, 194);
    mouse_input_button(MOUSE_LEFT, true);
    mouse_input_button(MOUSE_LEFT, false);
    script("key n\n");
    EXPECT_EQ(ask_choice(ASK_YES_NO, 30), CHOICE_SECOND);
    EXPECT_TRUE(script_used_up());
}

// Text lines of the hint: x and colour of each piece, so that a piece
// starts where the one before it ends.
struct Drawn {
    int x;
    int colour;
    std::string text;
};
// Turns trace lines of one font into position, colour and plain text, and skips lines of other
// fonts or of another shape. The y value is read but not kept. Drawing order is preserved, which
// the callers rely on.
std::vector<Drawn> parse_texts(const std::vector<std::string>& lines, const char* font) {
    std::vector<Drawn> out;
    // The space after the font name keeps a longer name with the same beginning from matching.
    const std::string want = std::string("text ") + font + " ";
    for (const std::string& l : lines) {
        if (l.rfind(want, 0) != 0) continue;
        int x = 0, y = 0, colour = 0;
        char rest[256] = "";
        // Reads up to the end of the line and not to the first quote, because hint pieces contain
        // quotes of their own. The closing quote is therefore still in rest and is taken off next.
        if (std::sscanf(l.c_str() + want.size(), "%d %d %d \"%255[^\n]", &x, &y, &colour, rest) == 4) {
            std::string text = rest;
            if (!text.empty() && text.back() == '"') text.pop_back();
            // The trace writes a quote inside a text as \".
            std::string plain;
            for (size_t i = 0; i < text.size(); ++i) {
                // Steps over the backslash so that the character after it is copied as it is. A
                // piece traced as \"R\" becomes "R" with its quotes.
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                plain += text[i];
            }
            out.push_back({x, colour, plain});
        }
    }
    return out;
}

TEST_F(QuestionTest, HintLinesDrawnPieceByPieceWithRedKeys) {
    struct HintCase {
        int kind;
        std::vector<std::string> pieces;  // alternately colour 5 and red
    };
    const HintCase cases[] = {
        {ASK_PAPER, {"Type ", "\"R\"", " or ", "\"D\""}},
        {ASK_YES_NO, {"Type ", "\"Y\"", " or ", "\"N\""}},
        {ASK_SAVE_EXIT, {"Type ", "\"S\"", " or ", "\"E\""}},
        {ASK_SAVE_PRINT, {"Type ", "\"S\"", " or ", "\"P\""}},
        {ASK_EDIT_OTHER, {"Type ", "\"E\"", " or ", "\"Any Other Key\""}},
        {ASK_TRY_AGAIN, {"Type ", "\"T\"", " to Try Again or ", "\"Any Other Key\"", " to Exit"}},
        {ASK_BAD_FILE_NAME, {"Type ", "\"T\"", " to Try Again or ", "\"Any Other Key\"", " to Exit"}},
        {ASK_IMPORT_MORE, {"Type ", "\"M\"", " to Import More or ", "\"Any Other Key\"", " to Exit"}},
        {ASK_ANY_KEY, {"Type ", "\"Any Key\"", " to Continue"}},
        {ASK_ANY_KEY_IMPORT, {"Type ", "\"Any Key\"", " to Continue"}},
        {ASK_EXIT_OTHER, {}},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.kind);
        trace_start = read_file(dialog_trace_path()).size();
        draw_choice_hint(c.kind, 200);
        const std::vector<Drawn> drawn = parse_texts(new_lines(), "BIT5X7");
        ASSERT_EQ(drawn.size(), c.pieces.size());
        use_hint_font();
        int whole = 0;
        for (const std::string& p : c.pieces) whole += text_width(p.c_str());
        int x = 320 - whole / 2;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].text, c.pieces[i]);
            EXPECT_EQ(drawn[i].colour, i % 2 == 1 ? 4 : 5);
            EXPECT_EQ(drawn[i].x, x);
            x += text_width(c.pieces[i].c_str());
        }
    }
}

TEST_F(QuestionTest, ButtonsRaisedPressedAndRaisedAgain) {
    // Yes / No raised, then the chosen "No" pressed and raised again.
    script("key n\n");
    ask_choice(ASK_YES_NO, 30);
    const std::vector<std::string> labels = [&] {
        std::vector<std::string> out;
        for (const Drawn& d : parse_texts(new_lines(), "BIT5X8")) out.push_back(std::to_string(d.colour) + " " + d.text);
        return out;
    }();
    // A raised label is drawn in 5 and then 15, a pressed one in 13 and then 15. The list
    // therefore reads Yes raised, No raised, No pressed and No raised again.
    const std::vector<std::string> want = {"5 Yes", "15 Yes", "5 No", "15 No", "13 No", "15 No", "5 No", "15 No"};
    EXPECT_EQ(labels, want);
    // The pressed face is colour 5, the raised face grey, both at rest raised.
    EXPECT_EQ(gfx_get_pixel(340, 190), 7);
    EXPECT_EQ(gfx_get_pixel(240, 190), 7);
}

TEST_F(QuestionTest, AnyKeyKindsDrawOnlyTheSecondButton) {
    script("key Enter\n");
    ask_choice(ASK_ANY_KEY, 30);
    std::vector<std::string> labels;
    for (const Drawn& d : parse_texts(new_lines(), "BIT5X8")) labels.push_back(d.text);
    for (const std::string& l : labels) EXPECT_EQ(l, "Any Key");
    // Without this the loop above would pass on an empty list, having compared nothing.
    EXPECT_FALSE(labels.empty());
}

TEST_F(QuestionTest, OwnBoxKindsRestoreTheScreen) {
    for (int kind : {ASK_PAPER, ASK_TRY_AGAIN, ASK_BAD_FILE_NAME}) {
        SCOPED_TRACE(kind);
        const std::vector<uint8_t> before = patterned_page();
        // The r answers all three kinds, as "Regular" for the paper question and as any other key
        // for the two import questions. The t is then left over, which is why the script and the
        // keys are cleared after each round.
        script("key r\nkey t\n");
        ask_choice(kind, kind == ASK_PAPER ? 30 : 60);
        EXPECT_EQ(pixels_differing(before, page_copy(0)), 0);
        input_script_clear();
        key_flush();
    }
}

TEST_F(QuestionTest, ImportBoxesDrawTheirContentsInsideTheirOwnBox) {
    struct ImportCase {
        int kind, height;
        std::vector<std::string> calls;
        int button_y;  // a click in the first button answers 1
    };
    // 600 and 620 (height 60): box (160, 110)-(480, 250), contents at
    // (160, 77), buttons from y 209; 640 (height 90): box (160, 110)-(480,
    // 300), results at (160, 112), buttons from y 259.
    const ImportCase cases[] = {
        {ASK_TRY_AGAIN, 60, {"error title 160 77", "not found 160 77"}, 219},
        {ASK_BAD_FILE_NAME, 60, {"error title 160 77", "bad name 160 77"}, 219},
        {ASK_IMPORT_MORE, 90, {"results 160 112", "flash"}, 269},
    };
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.kind);
        hook_calls.clear();
        // A blank page makes sure that the frame found after the loop was drawn by the last case
        // and is not left from an earlier box.
        gfx_clear_page(0, 0);
        const std::string click = "click 270 " + std::to_string(c.button_y) + "\n";
        script(click.c_str());
        EXPECT_EQ(ask_choice(c.kind, c.height), CHOICE_FIRST);
        // Comparing the whole list also fixes the order, with the title before the message and the
        // results before the flashing question.
        EXPECT_EQ(hook_calls, c.calls);
        input_script_clear();
        mouse_reset();
    }
    // The result box stays up for its caller: its frame is still there.
    EXPECT_EQ(gfx_get_pixel(160, 110), 5);
    EXPECT_EQ(gfx_get_pixel(480, 300), 5);
}

TEST_F(QuestionTest, TapboxEscClickAnimatesTheEscKey) {
    script("click 80 300\n");
    EXPECT_EQ(ask_choice(ASK_EXIT_OTHER, 30), CHOICE_TAPBOX_ESC);
    const std::vector<std::string> want = {"key row key 27"};
    EXPECT_EQ(hook_calls, want);
}

TEST_F(QuestionTest, PointerShownAgainAfterEveryBox) {
    // A screen shows its pointer (counter 0); each box hides it while it
    // draws and leaves it shown as it found it.
    mouse_show();
    ASSERT_EQ(mouse_view().hide_counter, 0);
    // One input for each box that waits, in the order of the calls below: y for the yes or no
    // question, e for editing, n for replacing, Space for the notice and x for the Exit question.
    // The last call only restores the screen and takes no input.
    script("key y\nkey e\nkey n\nkey Space\nkey x\n");
    ask_choice(ASK_YES_NO, 30);
    EXPECT_EQ(mouse_view().hide_counter, 0);
    ask_edit_existing(EDIT_OBJECT_REPORT);
    EXPECT_EQ(mouse_view().hide_counter, 0);
    ask_replace_entry(REPLACE_TICKLER, 2);
    EXPECT_EQ(mouse_view().hide_counter, 0);
    show_transfer_notice(1);
    EXPECT_EQ(mouse_view().hide_counter, 0);
    ask_choice(ASK_EXIT_OTHER, 30);
    EXPECT_EQ(mouse_view().hide_counter, 0);
    ask_replace_entry(REPLACE_TICKLER, REPLACE_RESTORE_ONLY);
    EXPECT_EQ(mouse_view().hide_counter, 0);
    EXPECT_TRUE(script_used_up());
}

TEST_F(QuestionTest, PaperQuestionTitleAndLine) {
    script("key d\n");
    EXPECT_EQ(ask_choice(ASK_PAPER, 30), CHOICE_SECOND);
    const std::vector<std::string> texts = texts_drawn();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "5 \"Action Window\"");
    EXPECT_EQ(texts[1], "5 \"Regular or Daytimer Paper?\"");
}

TEST_F(QuestionTest, ReplaceEntryLineNames) {
    struct NameCase {
        int type, row;
        const char* name;
    };
    // A calendar row stands for the hour 5 + row. Row 7 is 12 and already PM, row 8 is 13 and
    // shown as 1:00 PM, and row 15 is 20 and shown as 8:00 PM. Rows -1 and 16 lie just outside the
    // sixteen valid ones. Tickler rows are simply counted from 1.
    const NameCase cases[] = {
        {REPLACE_TICKLER, 0, "Event 1"},     {REPLACE_TICKLER, 7, "Event 8"},
        {REPLACE_CALENDAR, 0, "5:00 AM Event"}, {REPLACE_CALENDAR, 4, "9:00 AM Event"},
        {REPLACE_CALENDAR, 5, "10:00 AM Event"}, {REPLACE_CALENDAR, 6, "11:00 AM Event"},
        {REPLACE_CALENDAR, 7, "12:00 PM Event"}, {REPLACE_CALENDAR, 8, "1:00 PM Event"},
        {REPLACE_CALENDAR, 15, "8:00 PM Event"}, {REPLACE_CALENDAR, 16, ""},
        {REPLACE_CALENDAR, -1, ""},
    };
    for (const NameCase& c : cases) {
        char name[24];
        replace_entry_line_name(c.type, c.row, name, sizeof name);
        EXPECT_STREQ(name, c.name) << c.type << " " << c.row;
    }
}

TEST_F(QuestionTest, ReplaceEntryAsksAndRestores) {
    struct AnswerCase {
        const char* script;
        int answer_word;
    };
    const AnswerCase cases[] = {{"key y\n", ANSWER_REPLACE}, {"key Del\nkey n\n", ANSWER_KEEP}};
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.script);
        trace_start = read_file(dialog_trace_path()).size();
        const std::vector<uint8_t> before = patterned_page();
        script(c.script);
        ask_replace_entry(REPLACE_CALENDAR, 7);
        EXPECT_EQ(module_state.answer_word, c.answer_word);
        EXPECT_EQ(pixels_differing(before, page_copy(0)), 0);
        EXPECT_EQ(beeps(), 2);
        const std::vector<std::string> texts = texts_drawn();
        ASSERT_GE(texts.size(), 4u);
        EXPECT_EQ(texts[0], "5 \"Action Menu\"");
        EXPECT_EQ(texts[1], "5 \"Replace Existing\"");
        EXPECT_EQ(texts[2], "4 \"12:00 PM Event\"");
        EXPECT_EQ(texts[3], "5 \" Entry ?\"");
        input_script_clear();
    }
}

TEST_F(QuestionTest, EditExistingSetsTheModes) {
    struct EditCase {
        const char* script;
        int mode_word, answer_word;
    };
    const EditCase cases[] = {
        {"key e\n", MODE_EDIT, ANSWER_EDIT_EXISTING},
        {"key Enter\n", MODE_LEAVE, 0},
        {"key Esc\n", MODE_LEAVE, 0},
        {"click 370 194\n", MODE_LEAVE, 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.script);
        module_state.answer_word = 0;
        module_state.mode_word = MODE_NEW;
        trace_start = read_file(dialog_trace_path()).size();
        const std::vector<uint8_t> before = patterned_page();
        script(c.script);
        ask_edit_existing(EDIT_OBJECT_SCHEDULE);
        EXPECT_EQ(module_state.mode_word, c.mode_word);
        EXPECT_EQ(module_state.answer_word, c.answer_word);
        EXPECT_EQ(pixels_differing(before, page_copy(0)), 0);
        const std::vector<std::string> texts = texts_drawn();
        ASSERT_GE(texts.size(), 5u);
        EXPECT_EQ(texts[0], "5 \"Action Window\"");
        EXPECT_EQ(texts[1], "5 \"Edit\"");
        EXPECT_EQ(texts[2], "5 \"Existing \"");
        EXPECT_EQ(texts[3], "4 \"Schedule\"");
        EXPECT_EQ(texts[4], "5 \"?\"");
        input_script_clear();
        mouse_reset();
    }
}

TEST_F(QuestionTest, TransferNoticesLinesAndRedPieces) {
    struct NoticeCase {
        int kind;
        const char* first;
        const char* second;
    };
    const NoticeCase cases[] = {
        {0, "5 \"Choose Locations for\"", "4 \"Transfered Events\""},
        {1, "5 \"Select Events\"", "4 \"to Transfer\""},
        {2, "4 \"No Events\"", "5 \"Selected\""},
        {3, "4 \"Selected Events\"", "5 \"Contain No Information\""},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.kind);
        trace_start = read_file(dialog_trace_path()).size();
        const std::vector<uint8_t> before = patterned_page();
        script("key Space\n");
        show_transfer_notice(c.kind);
        EXPECT_EQ(pixels_differing(before, page_copy(0)), 0);
        const std::vector<std::string> texts = texts_drawn();
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[1], c.first);
        EXPECT_EQ(texts[2], c.second);
        EXPECT_EQ(beeps(), 2);
        input_script_clear();
    }
}

// The questions and notices in the standard box: every text inside the
// box's inner border, and the screen under the box back as it was, for
// every object, line and notice they name.
TEST_F(QuestionTest, StandardBoxQuestionsFitAndPutBackTheScreen) {
    struct Box {
        std::string what;
        void (*open)(int, int);
        int a, b;
    };
    std::vector<Box> boxes;
    for (int object : {EDIT_OBJECT_REPORT, EDIT_OBJECT_SCHEDULE, EDIT_OBJECT_EVENTS})
        boxes.push_back({"edit existing " + std::to_string(object), [](int o, int) { ask_edit_existing(o); }, object, 0});
    for (int row = 0; row < 8; ++row)
        boxes.push_back({"replace tickler " + std::to_string(row), ask_replace_entry, REPLACE_TICKLER, row});
    for (int row = 0; row < 16; ++row)
        boxes.push_back({"replace calendar " + std::to_string(row), ask_replace_entry, REPLACE_CALENDAR, row});
    for (int kind = 0; kind < 4; ++kind)
        boxes.push_back({"transfer notice " + std::to_string(kind), [](int k, int) { show_transfer_notice(k); }, kind, 0});
    boxes.push_back({"shared key", [](int, int) { show_shared_key_notice("12-31-96"); }, 0, 0});
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.what);
        const std::vector<uint8_t> before = patterned_page();
        const size_t start = read_file(dialog_trace_path()).size();
        script("key n\n");
        box.open(box.a, box.b);
        input_script_clear();
        key_flush();
        std::vector<TracedText> texts;
        const std::string all = read_file(dialog_trace_path());
        size_t at = start;
        while (at < all.size()) {
            size_t end = all.find('\n', at);
            if (end == std::string::npos) end = all.size();
            TracedText t;
            if (parse_traced_text(all.substr(at, end - at), t)) texts.push_back(t);
            at = end + 1;
        }
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts_over_the_border(texts), "");
        EXPECT_EQ(pixels_differing(page_copy(0), before), 0);
    }
}

}  // namespace
