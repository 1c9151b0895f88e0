// The field editor's mouse half in the expense manager's build: its own
// Tapbox zones, no F1 on the personal information, the F3 refusal on 612,
// the form's title, lines and rate box, the personal information lines,
// the printer's print-to-file handling and the form's balloons.
#include "field_mouse_test_support.h"

namespace {

using FieldMouseExpenseTest = FieldMouseFixture;
// Raised by title_date_popup_hook. It sits in this file's unnamed namespace, where the fixture's
// SetUp cannot reach it, so a test that counts pop-ups sets it to 0 itself before each click.
int date_popups = 0;

}  // namespace

// These functions stand outside the unnamed namespaces because the field editor's code must find
// them at link time. Balloon calls go into balloons in call order, tagged with the way they came.
void show_mouse_help(int code, int x, int y) { balloons.push_back({"std", code, x, y}); }
void draw_calendar_line_balloon(int code, int x, int y) { balloons.push_back({"calendar line", code, x, y}); }
void draw_tickler_line_balloon(int code, int x, int y) { balloons.push_back({"tickler line", code, x, y}); }
void field_balloon_hook(int kind, int code, int x, int y) {
    if (kind == BALLOON_EXPENSE_FORM) balloons.push_back({"expense", code, x, y});
}
void title_date_popup_hook() { ++date_popups; }
// TitleClickRunsTheDatePopUp relies on this 100: the title box's right end is its left end plus 4
// plus this width, hence the + 104 there. Change both together.
int date_title_width_hook() { return 100; }
int transfer_line_click_hook(int) { return 0; }
int call_contact_transfer_hook() { return 0; }
int call_product_transfer_hook() { return 0; }

namespace {

struct Case {
    const char* what;
    int layout, field_code, module, x;
    int key;  // NONE: the field goes on and Enter ends it
    bool refused;
};

// Two pairs of rows show what the field code and module decide. Layout 14 at x 140 gives F1 on
// FIELD_EXPENSE_EDIT and nothing on FIELD_PERSONAL_INFO; layout 3 at x 350 is refused on
// FIELD_EXPENSE_EDIT in module 6 but gives F3 with field code 100 in MODULE_SALES_FORECASTER.
const Case CASES[] = {
    {"layout 14 takes the zones of 15: F4", 14, 100, 6, 300, TAPBOX_KEY_F4, false},
    {"layout 15 is not in this build", 15, 100, 6, 300, NONE, false},
    {"layout 60's F7", 60, 100, 6, 300, TAPBOX_KEY_F7, false},
    {"layout 22's own F9", 22, 100, 6, 365, TAPBOX_KEY_F9, false},
    {"layout 13's F7 where the forecasters have none", 13, 100, 6, 232, TAPBOX_KEY_F7, false},
    {"F1 on the stored report", 14, FIELD_EXPENSE_EDIT, 6, 140, TAPBOX_KEY_F1, false},
    {"no F1 on the personal information", 14, FIELD_PERSONAL_INFO, 6, 140, NONE, false},
    {"F3 on a stored report is refused", 3, FIELD_EXPENSE_EDIT, 6, 350, NONE, true},
    {"F3 in module 4 is not refused here", 3, 100, MODULE_SALES_FORECASTER, 350, TAPBOX_KEY_F3, false},
};

TEST_F(FieldMouseExpenseTest, TapboxZonesOfTheBuild) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        SetUp();
        module_state.key_icon_layout = c.layout;
        module_state.field_code = c.field_code;
        module_state.module_id = c.module;
        int refusals = refusals_so_far();
        // Space answers the notice of a refusal; without it the notice would take the Enter meant
        // for the field. The refused row becomes click 350 310, key Space, key Enter.
        script("click " + std::to_string(c.x) + " 310\n" + (c.refused ? "key Space\n" : "") + "key Enter\n");
        run_field();
        EXPECT_EQ(module_state.last_key, c.key == NONE ? ENTER : c.key);
        EXPECT_EQ(refusals_so_far() - refusals, c.refused ? 1 : 0);
    }
}

TEST_F(FieldMouseExpenseTest, FormLinesArePicked) {
    struct Line {
        int field_code, x, y, row;
    };
    // Row numbers run down the left column and on down the right: row 1 at x 150, y 112 has row 10
    // beside it at x 455, y 109.
    for (Line l : {Line{FIELD_EXPENSE_ENTER, 150, 112, 1}, Line{FIELD_EXPENSE_EDIT, 280, 163, 3},
                   Line{FIELD_EXPENSE_ENTER, 460, 272, 18}, Line{FIELD_EXPENSE_EDIT, 455, 109, 10},
                   Line{FIELD_PERSONAL_INFO, 200, 190, 3}, Line{FIELD_PERSONAL_INFO, 315, 239, 4}}) {
        SetUp();
        module_state.module_id = MODULE_EXPENSE;
        module_state.field_code = l.field_code;
        // No Enter follows, so the pick itself must end the field. The result stays 0, and the
        // caller learns of the pick from chosen_row and field_exit_status.
        script("click " + std::to_string(l.x) + " " + std::to_string(l.y) + "\n");
        EXPECT_EQ(run_field(), 0);
        EXPECT_EQ(module_state.chosen_row, l.row) << l.x << "," << l.y;
        EXPECT_EQ(module_state.field_exit_status, FIELD_STATUS_PICKED);
    }
    // Between the columns nothing is picked.
    SetUp();
    module_state.module_id = MODULE_EXPENSE;
    module_state.field_code = FIELD_EXPENSE_ENTER;
    script("click 350 112\nkey Enter\n");
    run_field();
    EXPECT_EQ(module_state.chosen_row, -1);
}

TEST_F(FieldMouseExpenseTest, TitleClickRunsTheDatePopUp) {
    // The title box of the edition built (from x 172, or 165 in the
    // personal edition, to 4 + the width of 100 right of it): its two ends
    // answer, one pixel beyond either does not.
    struct Case {
        int x;
        int popups;
    };
    // With the left end at 172 the clicks fall on 171, 172, 276 and 277, since 172 + 4 + 100 =
    // 276.
    const Case cases[] = {{EXPENSE_TITLE_LEFT - 1, 0},
                          {EXPENSE_TITLE_LEFT, 1},
                          {EXPENSE_TITLE_LEFT + 104, 1},
                          {EXPENSE_TITLE_LEFT + 105, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        date_popups = 0;
        module_state.module_id = MODULE_EXPENSE;
        module_state.field_code = FIELD_EXPENSE_ENTER;
        script("click " + std::to_string(c.x) + " 90\n" + (c.popups == 0 ? "key Enter\n" : ""));
        run_field();
        EXPECT_EQ(date_popups, c.popups);
        if (c.popups == 1) {
            EXPECT_EQ(module_state.previous_field_flag, PREVIOUS_DATE_POPUP);
        }
    }
}

TEST_F(FieldMouseExpenseTest, RateBoxClickSetsTheFieldAside) {
    module_state.module_id = MODULE_EXPENSE;
    module_state.field_code = FIELD_EXPENSE_ENTER;
    script("key 1\nkey 2\nclick 180 175\n");
    // edit_field is called directly to give the field a box of its own, away from the click. The
    // two typed characters must outlive the click: they come back in interrupted_text, with
    // interrupted_index at 2 behind them.
    EXPECT_EQ(edit_field(10, 174, 129, 305), FIELD_HANDED_BACK);
    EXPECT_EQ(module_state.entry_mode, ENTRY_INTERRUPTED);
    EXPECT_EQ(module_state.interrupted_index, 2);
    EXPECT_STREQ(module_state.interrupted_text, "12");
    // Not on the personal information.
    SetUp();
    module_state.module_id = MODULE_EXPENSE;
    module_state.field_code = FIELD_PERSONAL_INFO;
    script("click 180 175\nkey Enter\n");
    EXPECT_EQ(run_field(), 0);
    EXPECT_EQ(module_state.entry_mode, ENTRY_NORMAL);
}

TEST_F(FieldMouseExpenseTest, PrinterClickAlwaysTakesThePrintFlagPath) {
    for (int flag : {0, 1}) {
        SetUp();
        module_state.module_id = MODULE_EXPENSE;
        module_state.field_code = FIELD_EXPENSE_EDIT;
        module_state.mode_word = MODE_EDIT;
        module_state.printer_flag = flag;
        module_state.back_out_flag = 0;
        script("click 500 60\n");
        EXPECT_EQ(run_field(), FIELD_PRINTER_ICON);
        // A flag of 0 becomes 2 while 1 is left alone; the back-out flag and the mode word keep
        // the values set above.
        EXPECT_EQ(module_state.printer_flag, flag == 0 ? 2 : 1);
        EXPECT_EQ(module_state.back_out_flag, 0);
        EXPECT_EQ(module_state.mode_word, MODE_EDIT);
        EXPECT_EQ(module_state.last_key, TAPBOX_KEY_F2);
        EXPECT_EQ(field_mouse_state.print_icon_flag, 0);
    }
    // The new report (611) is no print screen.
    SetUp();
    module_state.module_id = MODULE_EXPENSE;
    module_state.field_code = FIELD_EXPENSE_ENTER;
    script("click 500 60\nkey Enter\n");
    run_field();
    EXPECT_EQ(module_state.last_key, ENTER);
}

TEST_F(FieldMouseExpenseTest, FormBalloons) {
    module_state.hover_help_switch = 1;
    module_state.module_id = MODULE_EXPENSE;
    module_state.field_code = FIELD_EXPENSE_EDIT;
    module_state.key_icon_layout = 60;
    // SETTLE after each move lets the balloon open before the next event; a key waiting in the
    // same pass would win instead. The last stop, at y 300, is on the Tapbox row, at the x where
    // layout 60 gives F7.
    script(std::string("move 200 150\n") + SETTLE + "move 190 175\n" + SETTLE + "move 300 300\n" + SETTLE +
           "key Enter\n");
    run_field();
    // A form line takes two calls, 60 for the frame and then the program's own text, and is closed
    // before the next one opens. The key's balloon 3110 needs one call. Nothing moves the pointer
    // off it, so its close comes with Enter.
    const std::vector<BalloonCall> expected = {
        {"std", 60, 245, 145},     {"expense", 122, 245, 145},       {"std", BALLOON_CLOSE, 245, 145},
        {"std", 60, 245, 145},     {"expense", 142, 245, 145},       {"std", BALLOON_CLOSE, 245, 145},
        {"std", 3110, 245, 240},   {"std", BALLOON_CLOSE, 245, 240},
    };
    EXPECT_EQ(balloons, expected);
}

}  // namespace
