// The calendar and tickler pop-up menu in the test's own process: the
// balloon codes and places handed to the balloon call as the pointer
// moves over the boxes, the row's keys and away; F10 and the help icon
// with the menu's help number; Esc's results; a held button that chooses
// once.
#include <cstring>
#include <string>
#include <vector>

#include "../shell/dialog_test_support.h"
#include "date_menu.h"
#include "icon_row.h"
#include "module_state.h"
#include "popup_menu.h"
#include "screensave.h"

namespace {

struct BalloonCall {
    int code, x, y;
};
std::vector<BalloonCall> balloon_calls;
std::vector<std::string> help_opened;

}  // namespace

void show_mouse_help(int code, int x, int y) {
    balloon_calls.push_back({code, x, y});
    if (code != BALLOON_CLOSE) {
        module_state.balloon_x = x;
        module_state.balloon_y = y;
    }
}

// The day lines' balloon texts, drawn beside the balloon unit: no day line
// is hovered here.
void draw_calendar_line_balloon(int, int, int) {}
void draw_tickler_line_balloon(int, int, int) {}

void show_help_screens() { help_opened.push_back(module_state.help_screen_number); }

// The date menu's slots (linked with the import the menu can run): nothing
// to add.
int date_range_step_hook() { return 0; }
void mark_record_days_hook() {}
int date_icon_hover_hook(int, int, int open_balloon) { return open_balloon; }
void range_caption_hook() {}

namespace {

class PopupMenu : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        balloon_calls.clear();
        help_opened.clear();
        popup_menu_state = PopupMenuState{};
        module_state.pointer_style = POINTER_STYLE_ARROW;
    }
    void run_menu(int module, const char* keys) {
        module_state.module_id = module;
        script(keys);
        calendar_tickler_menu();
        EXPECT_TRUE(script_used_up()) << keys;
    }
    std::vector<int> opened_codes() const {
        std::vector<int> codes;
        for (const BalloonCall& c : balloon_calls) codes.push_back(c.code);
        return codes;
    }
};

TEST_F(PopupMenu, BalloonsOfTheBoxesAndTheRowKeys) {
    struct Case {
        int module;
        std::vector<int> codes;
    };
    // Boxes 1..5, the ESC key (field code + 194), key 1 (190), F10 (5),
    // then nowhere; each new area closes the balloon before.
    // Each place is held a few polls (one script event a poll), so that a
    // pass of the menu's loop sees it.
    std::string moves;
    for (const char* at : {"180 119", "460 119", "180 169", "460 169", "320 219", "84 315", "179 315", "559 315",
                           "320 90"})
        for (int i = 0; i < 10; ++i) moves += std::string("move ") + at + "\n";
    moves += "key Esc\n";
    for (const Case& c : {Case{MODULE_CALENDAR, {161, 1000, 162, 1000, 163, 1000, 164, 1000, 165, 1000, 275, 1000, 190,
                                                 1000, 5, 1000}},
                          Case{MODULE_ACTIVITY_TICKLER, {181, 1000, 182, 1000, 183, 1000, 184, 1000, 185, 1000, 285,
                                                         1000, 190, 1000, 5, 1000}}}) {
        SCOPED_TRACE(c.module);
        SetUp();
        module_state.hover_help_switch = 1;
        run_menu(c.module, moves.c_str());
        EXPECT_EQ(opened_codes(), c.codes);
        ASSERT_FALSE(balloon_calls.empty());
        EXPECT_EQ(balloon_calls[0].x, 245);
        EXPECT_EQ(balloon_calls[0].y, 145);
    }
    // With mouse help off no balloon opens.
    SetUp();
    module_state.hover_help_switch = 0;
    run_menu(MODULE_CALENDAR, moves.c_str());
    EXPECT_TRUE(balloon_calls.empty());
}

TEST_F(PopupMenu, F10ShowsTheMenusHelpAndTheMenuGoesOn) {
    struct Case {
        int module;
        const char* help;
    };
    for (const Case& c : {Case{MODULE_CALENDAR, "006"}, Case{MODULE_ACTIVITY_TICKLER, "008"}}) {
        SCOPED_TRACE(c.module);
        SetUp();
        run_menu(c.module, "key F10\nclick 559 315\nkey 1\n");
        EXPECT_EQ(help_opened, (std::vector<std::string>{c.help, c.help}));
        EXPECT_EQ(module_state.mode_word, MODE_NEW);
        EXPECT_EQ(module_state.field_code, c.module == MODULE_CALENDAR ? FIELD_CALENDAR_MENU : FIELD_TICKLER_MENU);
    }
}

TEST_F(PopupMenu, EscLeavesModeSubModeDateAndTheUtilityDone) {
    for (int module : {MODULE_CALENDAR, MODULE_ACTIVITY_TICKLER}) {
        SCOPED_TRACE(module);
        SetUp();
        module_state.current_month = 3;
        module_state.year_index = 8;
        module_state.sub_mode = 2;
        date_menu_state.first_weekday = 4;
        run_menu(module, "key Esc\n");
        EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
        EXPECT_EQ(module_state.sub_mode, 0);
        EXPECT_EQ(module_state.current_month, 0);
        EXPECT_EQ(module_state.year_index, 0);
        EXPECT_EQ(date_menu_state.first_weekday, 0);
        EXPECT_EQ(module_state.utility_done[module == MODULE_CALENDAR ? UTILITY_CALENDAR : UTILITY_TICKLER], 1);
        EXPECT_EQ(module_state.module_id, module);
    }
}

TEST_F(PopupMenu, AHeldButtonChoosesOnceWhereItComesUp) {
    // Pressed on box 2, held while the pointer moves to box 1 and polls go
    // by, released there: one choice, box 1.
    run_menu(MODULE_CALENDAR, "press 460 119\nwait 20\nmove 300 200\nmove 180 119\nwait 20\nrelease 180 119\n");
    EXPECT_EQ(popup_menu_state.chosen_box, 1);
    EXPECT_EQ(module_state.mode_word, MODE_NEW);
    EXPECT_EQ(module_state.sub_mode, 1);
}

}  // namespace
