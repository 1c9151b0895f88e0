// The field editor's mouse half in the sales forecaster's build: clicks on
// the Tapbox row as keys, the top icons and switches, the printer icon, the
// forecast grid's cells and the day lines, right-click flips and the hover
// balloons' codes. Clicks come from the input script.
#include "field_mouse_test_support.h"

namespace {


using FieldMouseTest = FieldMouseFixture;

}  // namespace

// The balloon unit, the program's balloon texts and the dialer, recorded.
void show_mouse_help(int code, int x, int y) { balloons.push_back({"std", code, x, y}); }
void draw_calendar_line_balloon(int code, int x, int y) { balloons.push_back({"calendar line", code, x, y}); }
void draw_tickler_line_balloon(int code, int x, int y) { balloons.push_back({"tickler line", code, x, y}); }
void field_balloon_hook(int kind, int code, int x, int y) {
    if (kind == BALLOON_FORECASTER_KEYS) balloons.push_back({"forecaster", code, x, y});
    if (kind == BALLOON_FORECAST_GRID) balloons.push_back({"grid", code, x, y});
}
void dialer_popup_hook() { ++dialer_runs; }
void tickler_popup_hook() {}
void calendar_popup_hook() {}
void icon_row_captions_hook() {}
// The lines handed over while placing, in click order. Like placed_after this is a plain global
// that outlives a test, so a test using them clears the list and sets the number itself.
std::vector<int> transfer_lines;
size_t placed_after = 0;
int transfer_line_click_hook(int line) {
    transfer_lines.push_back(line);
    return transfer_lines.size() == placed_after ? 1 : 0;
}
void title_date_popup_hook() {}
int date_title_width_hook() { return 0; }
int call_contact_transfer_hook() { return 0; }
int call_product_transfer_hook() { return 0; }

namespace {


// One click on the Tapbox row and what must come of it. refused and opens_help both put an extra
// Space in the script, because either way a box waits for a key before the field sees the Enter.
struct TapboxCase {
    const char* what;
    int layout;
    int field_code;
    int module;
    int x;
    int key;  // the key the click gives; NONE: the field goes on and Enter ends it
    bool refused;  // message 1 is shown
    bool opens_help = false;  // the help viewer opens: here, with no help database, its box takes a key
};

// The zones have exact edges and gaps: in layout 15, x 93 is still Esc, 296 is no key and 300 is
// F4. Layout 3 gives F3 at x 346 in module 1, while the refused rows click the same key at 350 and
// differ by module or field code. Layout 60 is unknown here, though the expense manager's build
// has it.
const TapboxCase TAPBOX_CASES[] = {
    {"layout 15 at x 300 is F4", 15, 100, 1, 300, TAPBOX_KEY_F4, false},
    {"layout 15 at x 296 is between two keys", 15, 100, 1, 296, NONE, false},
    {"layout 15 at the last pixel of Esc", 15, 100, 1, 93, TAPBOX_KEY_ESC, false},
    {"layout 15's F10 shows the help and the field goes on", 15, 100, 1, 547, NONE, false, true},
    {"layout 3's fourth key is F3", 3, 100, 1, 346, TAPBOX_KEY_F3, false},
    {"layout 3's fifth key is F4", 3, 100, 1, 441, TAPBOX_KEY_F4, false},
    {"layout 2's Esc", 2, 100, 1, 100, TAPBOX_KEY_ESC, false},
    {"layout 5's only key is F6", 5, 100, 1, 320, TAPBOX_KEY_F6, false},
    {"layout 13 of the forecasters", 13, 100, 1, 300, TAPBOX_KEY_F8, false},
    {"layout 45's F1", 45, 100, 1, 206, TAPBOX_KEY_F1, false},
    {"layout 55's F9 off the day lines", 55, 100, 1, 500, TAPBOX_KEY_F9, false},
    {"F3 on a stored calendar day is refused", 3, FIELD_CALENDAR_STORED, 7, 350, NONE, true},
    {"F3 in the forecaster module is refused", 3, 100, MODULE_SALES_FORECASTER, 350, NONE, true},
    {"a layout the build does not know", 60, 100, 1, 100, NONE, false},
};

TEST_F(FieldMouseTest, TapboxClicksAreKeys) {
    for (const TapboxCase& c : TAPBOX_CASES) {
        SCOPED_TRACE(c.what);
        // gtest runs SetUp once for the whole test, so each row calls it again to begin with a
        // fresh module_state and not with the key or exit status of the row before.
        SetUp();
        module_state.key_icon_layout = c.layout;
        module_state.field_code = c.field_code;
        module_state.module_id = c.module;
        int refusals = refusals_so_far();
        // The refusal's notice takes a key of its own.
        script("click " + std::to_string(c.x) + " 310\n" + (c.refused || c.opens_help ? "key Space\n" : "") +
               "key Enter\n");
        // The result is 0 whether the click gave a key or not; the key shows only in last_key and
        // field_exit_status.
        EXPECT_EQ(run_field(), 0);
        if (c.key == NONE) {
            EXPECT_EQ(module_state.last_key, ENTER);
            EXPECT_EQ(refusals_so_far() - refusals, c.refused ? 1 : 0);
        } else {
            EXPECT_EQ(module_state.last_key, c.key);
            EXPECT_EQ(module_state.field_exit_status, FIELD_STATUS_KEY);
            EXPECT_FALSE(all_keys_read());  // the click ended the field; Enter waits
        }
    }
}

TEST_F(FieldMouseTest, TapboxF10ClickShowsHelpAndTheFieldGoesOn) {
    module_state.key_icon_layout = 15;
    // No help database here: the viewer's box takes Esc, then the field
    // goes on.
    script("click 560 310\nkey Esc\nkey Enter\n");
    run_field();
    EXPECT_EQ(module_state.last_key, ENTER);
    // Both keys are used up: Esc closed the viewer's box and so did not become the field's
    // last_key.
    EXPECT_TRUE(all_keys_read());
}

TEST_F(FieldMouseTest, TapboxRowOffOrOutsideTheRowGivesNoKey) {
    for (int off : {0, 1}) {
        SetUp();
        module_state.key_icon_layout = 15;
        module_state.key_icon_switch = off ? KEY_ICONS_OFF : 0;
        // With the row on, y 299 is one pixel above it. With the row off, the click goes to x 300,
        // y 310, which would be F4 of layout 15 were the row shown.
        script(std::string(off ? "click 300 310\n" : "click 300 299\n") + "key Enter\n");
        run_field();
        EXPECT_EQ(module_state.last_key, ENTER) << off;
    }
}

TEST_F(FieldMouseTest, WhilePlacingTransferredEventsLineClicksGoToTheTransfer) {
    module_state.field_code = FIELD_CALENDAR_STORED;
    module_state.module_id = MODULE_CALENDAR;
    module_state.key_icon_layout = KEY_LAYOUT_DAY_EDIT;
    module_state.transfer_state = TRANSFER_CALENDAR_PLACING;
    transfer_lines.clear();
    placed_after = 2;
    // The day keys are dropped while placing; lines 3 and 9 are placed,
    // the second being the last: F9 and the field handed back. A key first
    // closes the notice of the placing.
    script(std::string("key Home\nclick 60 310\n") + SETTLE + "click 100 160\n" + SETTLE + "click 400 120\nkey Enter\n");
    EXPECT_EQ(run_field(), FIELD_HANDED_BACK);
    EXPECT_EQ(transfer_lines, (std::vector<int>{3, 9}));
    EXPECT_EQ(module_state.last_key, TAPBOX_KEY_F9);
    EXPECT_EQ(module_state.chosen_row, -1);
}

TEST_F(FieldMouseTest, F9OnADayLineFollowsTheTransfer) {
    struct Case {
        int state, marked, last_key, state_out;
    };
    // No transfer: nothing (Enter ends); marking with nothing marked: the
    // transfer ends; marked lines: F9 is returned.
    for (Case c : {Case{0, 0, ENTER, 0}, Case{TRANSFER_CALENDAR_MARKING, 0, TAPBOX_KEY_F9, TRANSFER_ENDED},
                   Case{TRANSFER_CALENDAR_MARKING, 2, TAPBOX_KEY_F9, TRANSFER_CALENDAR_MARKING}}) {
        SetUp();
        module_state.field_code = FIELD_CALENDAR_NEW;
        module_state.module_id = MODULE_CALENDAR;
        module_state.key_icon_layout = KEY_LAYOUT_DAY;
        module_state.transfer_state = c.state;
        module_state.marked_count = c.marked;
        script("click 460 310\nkey Enter\n");
        run_field();
        EXPECT_EQ(module_state.last_key, c.last_key) << c.state << " " << c.marked;
        // The last two cases both give F9, so transfer_state is what tells an ended transfer from
        // one with lines marked.
        EXPECT_EQ(module_state.transfer_state, c.state_out);
    }
}

TEST_F(FieldMouseTest, MouseHelpSwitchToggles) {
    for (int clicks : {1, 2}) {
        SetUp();
        module_state.hover_help_switch = 0;
        std::string s;
        // SETTLE parts the clicks so that the second counts as a press of its own: one click turns
        // the help on, two bring it back to off.
        for (int i = 0; i < clicks; ++i) s += std::string("click 600 60\n") + SETTLE;
        script(s + "key Enter\n");
        run_field();
        EXPECT_EQ(module_state.hover_help_switch, clicks == 1 ? 1 : 0);
        EXPECT_EQ(module_state.last_key, ENTER);
    }
    // Turning it off closes the open balloon where it stands.
    SetUp();
    module_state.hover_help_switch = 1;
    // 489, 81 is where the switch's own balloon opens, as the hover test shows. The close must
    // repeat the place kept in balloon_x and balloon_y.
    module_state.balloon_x = 489;
    module_state.balloon_y = 81;
    script("click 600 60\nkey Enter\n");
    run_field();
    EXPECT_EQ(module_state.hover_help_switch, 0);
    ASSERT_FALSE(balloons.empty());
    EXPECT_EQ(balloons.back(), (BalloonCall{"std", BALLOON_CLOSE, 489, 81}));
}

TEST_F(FieldMouseTest, TapboxSwitchOffKeyAndOnKey) {
    script("click 550 60\nkey Enter\n");
    run_field();
    EXPECT_EQ(module_state.key_icon_switch, KEY_ICONS_OFF);
    // Now the ON key of the bottom band brings it back.
    script("click 600 320\nkey Enter\n");
    // The second half needs the state the first half left, so SetUp is not called in between: the
    // ON key has to find the row switched off.
    run_field();
    EXPECT_EQ(module_state.key_icon_switch, 0);
}

TEST_F(FieldMouseTest, PrinterIconOnPrintScreensOnly) {
    // The forecaster module is a print screen: F2 with the print words, and
    // the print is asked for through edit_field's result; the screen's mode
    // and print_icon_flag are the screen's to change.
    module_state.module_id = MODULE_SALES_FORECASTER;
    module_state.field_code = FIELD_FORECAST_SUMMARY;
    module_state.mode_word = MODE_EDIT;
    script("click 500 60\nkey Enter\n");
    EXPECT_EQ(run_field(), FIELD_PRINTER_ICON);
    EXPECT_EQ(module_state.last_key, TAPBOX_KEY_F2);
    EXPECT_EQ(module_state.field_exit_status, FIELD_STATUS_KEY);
    EXPECT_EQ(module_state.mode_word, MODE_EDIT);
    EXPECT_EQ(module_state.report_scope, 10);
    EXPECT_EQ(field_mouse_state.print_icon_flag, 0);

    // Elsewhere the printer place does nothing.
    SetUp();
    script("click 500 60\nkey Enter\n");
    EXPECT_EQ(run_field(), 0);
    EXPECT_EQ(module_state.last_key, ENTER);
    EXPECT_EQ(module_state.mode_word, MODE_NEW);
    EXPECT_EQ(field_mouse_state.print_icon_flag, 0);
}

TEST_F(FieldMouseTest, PrinterIconWithTheRowOffPrintsToAFileOnce) {
    module_state.field_code = FIELD_CALENDAR_STORED;
    module_state.module_id = MODULE_CALENDAR;
    module_state.mode_word = MODE_EDIT;
    module_state.key_icon_switch = KEY_ICONS_OFF;
    module_state.printer_flag = 0;
    module_state.back_out_flag = 0;
    script("click 500 60\n");
    EXPECT_EQ(run_field(), FIELD_PRINTER_ICON);
    // The flag goes from 0 to 2 because the click is on the top printer place while the row is
    // off. The next test clicks the bottom band in the same state and the flag stays 0.
    EXPECT_EQ(module_state.printer_flag, 2);
    EXPECT_EQ(module_state.back_out_flag, 0);
    EXPECT_EQ(module_state.mode_word, MODE_EDIT);
    EXPECT_EQ(module_state.last_key, TAPBOX_KEY_F2);
}

TEST_F(FieldMouseTest, PrinterPlaceInTheBottomBandWithTheRowOffIsAPlainPrint) {
    module_state.field_code = FIELD_CALENDAR_STORED;
    module_state.module_id = MODULE_CALENDAR;
    module_state.mode_word = MODE_EDIT;
    module_state.key_icon_switch = KEY_ICONS_OFF;
    module_state.printer_flag = 0;
    module_state.back_out_flag = 0;
    script("click 360 310\n");
    EXPECT_EQ(run_field(), FIELD_PRINTER_ICON);
    EXPECT_EQ(module_state.last_key, TAPBOX_KEY_F2);
    EXPECT_EQ(module_state.mode_word, MODE_EDIT);
    EXPECT_EQ(module_state.report_scope, 10);
    EXPECT_EQ(module_state.printer_flag, 0);
    EXPECT_EQ(module_state.back_out_flag, 0);
}

TEST_F(FieldMouseTest, UtilityIconsOpenTheirPopUpsOutsideTheDayModules) {
    struct Case {
        int module, row_switch, x, y, active, runs;
    };
    // With the row shown the dialer's icon is at 140, 60; with it off the icon works at 460, 320
    // and its old place is dead. The two day modules take no dialer click, and the last case shows
    // that a dialer marked active is not opened a second time.
    for (Case c : {Case{1, 0, 140, 60, 0, 1}, Case{1, KEY_ICONS_OFF, 460, 320, 0, 1}, Case{1, KEY_ICONS_OFF, 140, 60, 0, 0},
                   Case{MODULE_CALENDAR, 0, 140, 60, 0, 0}, Case{MODULE_ACTIVITY_TICKLER, 0, 140, 60, 0, 0},
                   Case{1, 0, 140, 60, 1, 0}}) {
        SetUp();
        module_state.module_id = c.module;
        module_state.key_icon_switch = c.row_switch;
        module_state.utility_active[2] = c.active;
        script("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nkey Enter\n");
        run_field();
        // The first two cases both expect exactly 1, so this holds only as long as SetUp sets
        // dialer_runs back to 0.
        EXPECT_EQ(dialer_runs, c.runs) << c.module << " " << c.x;
    }
}

TEST_F(FieldMouseTest, RightClickFlipsAnIconAndASecondFlipsItBack) {
    script("rclick 140 60\nkey Enter\n");
    run_field();
    EXPECT_EQ(module_state.utility_key_caps[2], 1);
    script("rclick 140 60\nkey Enter\n");
    run_field();
    EXPECT_EQ(module_state.utility_key_caps[2], 0);
    // The transfer icon of a day screen keeps its choice in the fourth word.
    module_state.field_code = FIELD_CALENDAR_NEW;
    module_state.module_id = MODULE_CALENDAR;
    // Word 2 is back at 0 from the second flip, so the right click at 140, 60 would show as a 1 if
    // module 7 took it.
    script(std::string("rclick 50 60\n") + SETTLE + "rclick 140 60\nkey Enter\n");
    run_field();
    EXPECT_EQ(module_state.utility_key_caps[3], 1);
    EXPECT_EQ(module_state.utility_key_caps[2], 0);  // no dialer icon in module 7
}

TEST_F(FieldMouseTest, ForecastGridCellsArePicked) {
    module_state.module_id = MODULE_SALES_FORECASTER;
    module_state.field_code = FIELD_FORECAST_MONTHLY;
    struct Case {
        int x, y, row;
    };
    // The cells count from 0, six to a row. x 335 is in the fourth column, which in the lower row
    // makes 6 + 3 = 9, and the last cell is 11.
    for (Case c : {Case{30, 135, 0}, Case{120, 145, 0}, Case{235, 140, 2}, Case{620, 180, 11}, Case{335, 175, 9}}) {
        // 0 is a real cell here, so -1 has to mark no choice. Both values are put back by hand
        // before each click so that an earlier pick cannot pass for this one.
        module_state.chosen_row = -1;
        module_state.field_exit_status = STATUS_UNCHANGED;
        script("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
        run_field();
        EXPECT_EQ(module_state.chosen_row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(module_state.field_exit_status, FIELD_STATUS_PICKED);
    }
    // Between two cells and between the rows: nothing.
    for (const char* miss : {"click 125 140\n", "click 60 160\n"}) {
        module_state.chosen_row = -1;
        script(std::string(miss) + "key Enter\n");
        run_field();
        EXPECT_EQ(module_state.chosen_row, -1) << miss;
        EXPECT_EQ(module_state.last_key, ENTER);
    }
}

TEST_F(FieldMouseTest, ForecastCellIsTakenWhereTheButtonComesUp) {
    module_state.module_id = MODULE_SALES_FORECASTER;
    module_state.field_code = FIELD_FORECAST_MONTHLY;
    // x 40 is in cell 0 and x 140 in cell 1, so an answer of 0 would mean that the press had
    // decided.
    script("press 40 140\nmove 140 140\nrelease 140 140\n");
    run_field();
    EXPECT_EQ(module_state.chosen_row, 1);
}

struct DayLineCase {
    const char* what;
    int x, y;
    int handed_back;  // edit_field's result
    int chosen_row;
};

TEST_F(FieldMouseTest, CalendarDayLinesAreChosen) {
    const DayLineCase cases[] = {
        {"line 3 of the left column", 100, 160, FIELD_HANDED_BACK, 3},
        {"the top pixel of line 8", 200, 269, FIELD_HANDED_BACK, 8},
        {"line 9, the right column's first", 400, 120, FIELD_HANDED_BACK, 9},
        {"line 16", 600, 283, FIELD_HANDED_BACK, 16},
        {"the line being edited is ignored", 150, 120, 0, -1},
        {"between two lines", 150, 133, 0, -1},
        {"between the columns", 340, 120, 0, -1},
    };
    for (const DayLineCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        module_state.module_id = MODULE_CALENDAR;
        module_state.field_code = FIELD_CALENDAR_NEW;
        script("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nkey Enter\n");
        // A chosen line hands the field back before Enter is read; on a miss the field goes on,
        // Enter ends it and the result is 0.
        EXPECT_EQ(run_field(), c.handed_back);
        EXPECT_EQ(module_state.chosen_row, c.chosen_row);
        if (c.handed_back != 0) {
            EXPECT_EQ(module_state.field_exit_status, FIELD_STATUS_PICKED);
        }
    }
}

TEST_F(FieldMouseTest, TicklerDayLinesAreChosen) {
    module_state.module_id = MODULE_ACTIVITY_TICKLER;
    module_state.field_code = FIELD_TICKLER_STORED;
    script("click 300 200\n");
    // The field is tickler line 1 (its box at y 108).
    EXPECT_EQ(edit_field(60, 157, 108, 558), FIELD_HANDED_BACK);
    EXPECT_EQ(module_state.chosen_row, 5);
}

TEST_F(FieldMouseTest, HoverOpensAndClosesIconBalloons) {
    module_state.hover_help_switch = 1;
    // Each stop needs SETTLE, or the next event would be waiting before the balloon opened. 300,
    // 200 is no icon, so reaching it closes the first balloon; Enter closes the second.
    script(std::string("move 100 60\n") + SETTLE + "move 300 200\n" + SETTLE + "move 600 60\n" + SETTLE + "key Enter\n");
    run_field();
    const std::vector<BalloonCall> expected = {
        {"std", 42, 20, 81}, {"std", BALLOON_CLOSE, 20, 81}, {"std", 46, 489, 81}, {"std", BALLOON_CLOSE, 489, 81}};
    EXPECT_EQ(balloons, expected);
}

TEST_F(FieldMouseTest, HoverGivesWayToAWaitingKey) {
    // The pointer reaches the icon in the same pass as a key: the key is
    // read and no balloon opens over the screen the key may change.
    module_state.hover_help_switch = 1;
    // Adding SETTLE after the move would let balloon 42 open first and defeat the test.
    script("move 100 60\nkey Enter\n");
    EXPECT_EQ(run_field(), 0);
    EXPECT_EQ(module_state.last_key, ENTER);
    EXPECT_TRUE(balloons.empty());
}

TEST_F(FieldMouseTest, HoverOpensNothingWithMouseHelpOff) {
    module_state.hover_help_switch = 0;
    script(std::string("move 100 60\n") + SETTLE + "key Enter\n");
    run_field();
    EXPECT_TRUE(balloons.empty());
}

TEST_F(FieldMouseTest, PrinterBalloonOnlyInEditMode) {
    for (int mode : {MODE_EDIT, MODE_NEW}) {
        SetUp();
        module_state.hover_help_switch = 1;
        module_state.mode_word = mode;
        script(std::string("move 500 60\n") + SETTLE + "key Enter\n");
        run_field();
        // The && keeps front() from being called on an empty list, which would be undefined.
        bool opened = !balloons.empty() && balloons.front() == BalloonCall{"std", 44, 430, 81};
        EXPECT_EQ(opened, mode == MODE_EDIT);
    }
}

TEST_F(FieldMouseTest, DayLineBalloonsKeepTheirFrameFromLineToLine) {
    module_state.hover_help_switch = 1;
    module_state.module_id = MODULE_CALENDAR;
    module_state.field_code = FIELD_CALENDAR_NEW;
    script(std::string("move 100 120\n") + SETTLE + "move 100 145\n" + SETTLE + "move 400 120\n" + SETTLE +
           "key Enter\n");
    run_field();
    const std::vector<BalloonCall> expected = {{"std", 60, 245, 145},
                                               {"calendar line", 140, 245, 145},
                                               {"calendar line", 141, 245, 145},
                                               {"calendar line", 148, 245, 145},
                                               {"std", BALLOON_CLOSE, 245, 145}};
    EXPECT_EQ(balloons, expected);
}

TEST_F(FieldMouseTest, ForecastHoverCodes) {
    module_state.hover_help_switch = 1;
    module_state.module_id = MODULE_SALES_FORECASTER;
    module_state.field_code = FIELD_FORECAST_MONTHLY;
    module_state.key_icon_layout = 15;
    script(std::string("move 240 175\n") + SETTLE + "move 60 300\n" + SETTLE + "move 140 300\n" + SETTLE +
           "key Enter\n");
    run_field();
    // Only the grid cell starts with the frame 60. The forecaster's own key balloon comes through
    // the hook alone, yet all three closes go through show_mouse_help, at the place where the
    // balloon was opened.
    const std::vector<BalloonCall> expected = {
        {"std", 60, 245, 170},          {"grid", 93, 245, 170},         {"std", BALLOON_CLOSE, 245, 170},
        {"forecaster", 1, 1, 240},      {"std", BALLOON_CLOSE, 1, 240}, {"std", 7, 84, 240},
        {"std", BALLOON_CLOSE, 84, 240}};
    EXPECT_EQ(balloons, expected);
}

TEST_F(FieldMouseTest, AClickClosesTheOpenBalloon) {
    module_state.hover_help_switch = 1;
    module_state.key_icon_layout = 15;
    script(std::string("move 100 60\n") + SETTLE + "click 300 310\n");
    run_field();
    // Guards the two indexed reads below, which would be undefined on a shorter list; further
    // calls are allowed.
    ASSERT_GE(balloons.size(), 2u);
    EXPECT_EQ(balloons[0], (BalloonCall{"std", 42, 20, 81}));
    EXPECT_EQ(balloons[1], (BalloonCall{"std", BALLOON_CLOSE, 20, 81}));
    // Closing the balloon does not use up the click: the same click still gives F4 and ends the
    // field, with no Enter in the script.
    EXPECT_EQ(module_state.last_key, TAPBOX_KEY_F4);
}

TEST_F(FieldMouseTest, AHeldButtonActsOnce) {
    // The switch is pressed and held a while before it comes up.
    module_state.hover_help_switch = 0;
    script(std::string("press 600 60\n") + SETTLE + "wait 40\nrelease 600 60\nkey Enter\n");
    run_field();
    // One change takes the switch from 0 to 1; a second one during the hold would have put it back
    // to 0.
    EXPECT_EQ(module_state.hover_help_switch, 1);
}

}  // namespace
