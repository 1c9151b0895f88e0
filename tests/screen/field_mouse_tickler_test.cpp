// The field editor's mouse half in the stand-alone tickler program's
// build: the Calendar and Phone Dialer icons stand at x 105 and 155 and
// answer only in module 8; their flips everywhere but module 7; the
// printer's balloon on the stored days whatever the mode.
#include "field_mouse_test_support.h"

namespace {

using FieldMouseTicklerTest = FieldMouseFixture;

}  // namespace

void show_mouse_help(int code, int x, int y) { balloons.push_back({"std", code, x, y}); }
void draw_calendar_line_balloon(int code, int x, int y) { balloons.push_back({"calendar line", code, x, y}); }
void draw_tickler_line_balloon(int code, int x, int y) { balloons.push_back({"tickler line", code, x, y}); }
void dialer_popup_hook() { ++dialer_runs; }
void tickler_popup_hook() {}
void calendar_popup_hook() {}
void icon_row_captions_hook() {}

namespace {

// x 130 lies in the Calendar's second zone (105..145), which is tried first.
TEST_F(FieldMouseTicklerTest, DialerIconOnlyInTheTicklerModule) {
    struct Case {
        int module, x, y, row_switch, runs;
    };
    for (Case c : {Case{MODULE_ACTIVITY_TICKLER, 160, 60, 0, 1}, Case{MODULE_ACTIVITY_TICKLER, 190, 60, 0, 1}, Case{MODULE_ACTIVITY_TICKLER, 130, 60, 0, 0},
                   Case{MODULE_ACTIVITY_TICKLER, 460, 320, KEY_ICONS_OFF, 1}, Case{MODULE_CALENDAR, 160, 60, 0, 0},
                   Case{MODULE_CUSTOMER_LIST, 160, 60, 0, 0}}) {
        SetUp();
        module_state.module_id = c.module;
        module_state.key_icon_switch = c.row_switch;
        script("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nkey Enter\n");
        run_field();
        EXPECT_EQ(dialer_runs, c.runs) << c.module << " " << c.x;
    }
}

TEST_F(FieldMouseTicklerTest, IconFlipsEverywhereButTheCalendarModule) {
    for (int module : {MODULE_ACTIVITY_TICKLER, MODULE_CUSTOMER_LIST, MODULE_CALENDAR}) {
        SetUp();
        module_state.module_id = module;
        script("rclick 120 60\nkey Enter\n");
        run_field();
        EXPECT_EQ(module_state.utility_key_caps[1], module == MODULE_CALENDAR ? 0 : 1) << module;
        EXPECT_EQ(module_state.utility_key_caps[0], 0);  // there is no tickler icon
    }
}

TEST_F(FieldMouseTicklerTest, IconBalloons) {
    struct Case {
        int module, field_code, mode, x, y;
        BalloonCall first;  // code 0: no balloon
    };
    const Case cases[] = {
        {MODULE_ACTIVITY_TICKLER, FIELD_TICKLER_STORED, MODE_NEW, 120, 60, {"std", 42, 50, 81}},
        {MODULE_ACTIVITY_TICKLER, FIELD_TICKLER_STORED, MODE_NEW, 170, 60, {"std", 43, 100, 81}},
        {MODULE_CALENDAR, FIELD_CALENDAR_NEW, MODE_NEW, 170, 60, {"std", 0, 0, 0}},
        {MODULE_ACTIVITY_TICKLER, FIELD_TICKLER_STORED, MODE_NEW, 500, 60, {"std", 44, 430, 81}},
        {MODULE_ACTIVITY_TICKLER, FIELD_TICKLER_NEW, MODE_EDIT, 500, 60, {"std", 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        module_state.hover_help_switch = 1;
        module_state.module_id = c.module;
        module_state.field_code = c.field_code;
        module_state.mode_word = c.mode;
        script("move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n" + SETTLE + "key Enter\n");
        run_field();
        if (c.first.code == 0) {
            EXPECT_TRUE(balloons.empty()) << c.x;
        } else {
            ASSERT_FALSE(balloons.empty()) << c.x;
            EXPECT_EQ(balloons.front(), c.first) << c.x;
        }
    }
}

}  // namespace
