// The field editor's mouse half in the sales call report's build: the
// form's lines on both pages, the call date title, the transfer icons
// (offered only below edition 200: the executable runs in the edition
// builds too), its F3 refusals, the printer and the
// form's balloons.
#include "edition.h"
#include "field_mouse_test_support.h"

namespace {

using FieldMouseCallReportTest = FieldMouseFixture;
int date_popups = 0;
// Counts the left clicks on the contact transfer icon that reach the program; the test that reads
// it zeroes it first.
int contact_transfers = 0;

}  // namespace

void show_mouse_help(int code, int x, int y) { balloons.push_back({"std", code, x, y}); }
void draw_calendar_line_balloon(int code, int x, int y) { balloons.push_back({"calendar line", code, x, y}); }
void draw_tickler_line_balloon(int code, int x, int y) { balloons.push_back({"tickler line", code, x, y}); }
void field_balloon_hook(int kind, int code, int x, int y) {
    if (kind == BALLOON_CALL_MEETING) balloons.push_back({"meeting", code, x, y});
    if (kind == BALLOON_CALL_SUMMARY) balloons.push_back({"summary", code, x, y});
}
void title_date_popup_hook() { ++date_popups; }
// Answers 1, which ends the field, but leaves transfer_state alone. That lets the transfer test
// show that the field editor does not set it either.
int call_contact_transfer_hook() {
    ++contact_transfers;
    return 1;
}
int call_product_transfer_hook() { return 0; }
int transfer_line_click_hook(int) { return 0; }
// The title test clicks a single point, x 250, which must lie in the box even at a width of 0; the
// box's ends are not tried in this file.
int date_title_width_hook() { return 0; }

namespace {

TEST_F(FieldMouseCallReportTest, FormLinesArePicked) {
    struct Line {
        int field_code, x, y, row;
    };
    // Page 1 counts across: at y 135 the left column is row 1 and the right one row 2, and lower
    // down 11 and 12 pair up the same way. Page 2 starts again from 1, so a row number means
    // nothing without the field code.
    for (Line l : {Line{FIELD_CALL_PAGE1_NEW, 200, 135, 1}, Line{FIELD_CALL_PAGE1_NEW, 400, 135, 2},
                   Line{FIELD_CALL_PAGE1_STORED, 200, 245, 11}, Line{FIELD_CALL_PAGE1_STORED, 590, 253, 12},
                   Line{FIELD_CALL_PAGE1_NEW, 300, 268, 13}, Line{FIELD_CALL_PAGE2_NEW, 300, 104, 1},
                   Line{FIELD_CALL_PAGE2_STORED, 170, 286, 9}}) {
        SetUp();
        module_state.module_id = MODULE_SALES_CALL_REPORT;
        module_state.field_code = l.field_code;
        script("click " + std::to_string(l.x) + " " + std::to_string(l.y) + "\n");
        EXPECT_EQ(run_field(), 0);
        EXPECT_EQ(module_state.chosen_row, l.row) << l.x << "," << l.y;
        EXPECT_EQ(module_state.field_exit_status, FIELD_STATUS_PICKED);
    }
    // Between the page-1 columns and below the last line nothing is picked.
    for (const char* miss : {"click 380 135\n", "click 300 290\n"}) {
        SetUp();
        module_state.module_id = MODULE_SALES_CALL_REPORT;
        module_state.field_code = FIELD_CALL_PAGE1_NEW;
        // A miss leaves the field open, so Enter has to end it.
        script(std::string(miss) + "key Enter\n");
        run_field();
        EXPECT_EQ(module_state.chosen_row, -1) << miss;
    }
}

TEST_F(FieldMouseCallReportTest, CallDateTitleOnPageOneOnly) {
    for (int code : {FIELD_CALL_PAGE1_STORED, FIELD_CALL_PAGE2_STORED}) {
        SetUp();
        date_popups = 0;
        module_state.module_id = MODULE_SALES_CALL_REPORT;
        module_state.field_code = code;
        // Both pages get the same click. On page 1 the pop-up ends the field, so Enter is scripted
        // for page 2 only.
        script(std::string("click 250 110\n") + (code == FIELD_CALL_PAGE2_STORED ? "key Enter\n" : ""));
        run_field();
        bool page1 = code == FIELD_CALL_PAGE1_STORED;
        EXPECT_EQ(date_popups, page1 ? 1 : 0);
        EXPECT_EQ(module_state.previous_field_flag, page1 ? PREVIOUS_DATE_POPUP : 0);
    }
}

TEST_F(FieldMouseCallReportTest, TransferIconsAreOfferedOnlyBelowEdition200) {
    // Below 200 the left click asks the program, which checks the row and
    // sets transfer_state itself; its 1 ends the field. From 200 on the
    // icon's place takes no click.
    const bool offered = EDITION < 200;
    contact_transfers = 0;
    module_state.module_id = MODULE_SALES_CALL_REPORT;
    module_state.field_code = FIELD_CALL_PAGE1_NEW;
    script(offered ? "click 50 160\n" : "click 50 160\nkey Enter\n");
    run_field();
    EXPECT_EQ(contact_transfers, offered ? 1 : 0);
    EXPECT_EQ(module_state.transfer_state, 0) << "set by the program, not by the field editor";
    // Its right click flips the flag in any edition (the picture is drawn
    // only below 200).
    script("rclick 50 160\nkey Enter\n");
    run_field();
    // Word 4 belongs to the contact transfer icon. No SetUp comes between the two halves, so the
    // flip starts from the 0 that the left click left behind.
    EXPECT_EQ(module_state.utility_key_caps[4], 1);
}

TEST_F(FieldMouseCallReportTest, TapboxAndPrinter) {
    struct Case {
        int layout, field_code, x, y, key;
        bool refused;
    };
    // The same place is tried on two field codes: layout 3 at x 350 gives F3 on a new page 1 and a
    // refusal on a stored page 2, and the printer place answers on a stored page 1 but not on a
    // new one.
    for (Case c : {Case{14, FIELD_CALL_PAGE1_NEW, 300, 310, TAPBOX_KEY_F4, false},
                   Case{3, FIELD_CALL_PAGE1_NEW, 350, 310, TAPBOX_KEY_F3, false},
                   Case{3, FIELD_CALL_PAGE2_STORED, 350, 310, NONE, true},
                   Case{7, FIELD_CALL_PAGE1_STORED, 500, 60, TAPBOX_KEY_F2, false},
                   Case{7, FIELD_CALL_PAGE1_NEW, 500, 60, NONE, false}}) {
        SetUp();
        module_state.module_id = MODULE_SALES_CALL_REPORT;
        module_state.key_icon_layout = c.layout;
        module_state.field_code = c.field_code;
        module_state.printer_flag = 1;
        int refusals = refusals_so_far();
        script("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n" + (c.refused ? "key Space\n" : "") +
               "key Enter\n");
        const int result = run_field();
        EXPECT_EQ(module_state.last_key, c.key == NONE ? ENTER : c.key) << c.layout << " " << c.field_code;
        EXPECT_EQ(refusals_so_far() - refusals, c.refused ? 1 : 0);
        // Both y == 60 and a key must hold, as the last row clicks the printer place and gets
        // nothing. So row four expects FIELD_PRINTER_ICON and the other four expect 0, those
        // giving F4 and F3 included.
        EXPECT_EQ(result, c.y == 60 && c.key != NONE ? FIELD_PRINTER_ICON : 0) << c.layout << " " << c.field_code;
        if (c.y == 60 && c.key != NONE) {
            EXPECT_EQ(module_state.printer_flag, 1);
            EXPECT_EQ(module_state.report_scope, 10);
        }
    }
}

TEST_F(FieldMouseCallReportTest, FormBalloons) {
    module_state.hover_help_switch = 1;
    module_state.module_id = MODULE_SALES_CALL_REPORT;
    module_state.field_code = FIELD_CALL_PAGE1_NEW;
    script(std::string("move 200 225\n") + SETTLE + "move 400 225\n" + SETTLE + "move 200 110\n" + SETTLE +
           "key Enter\n");
    run_field();
    // The two meeting lines each open the frame 60 and then their text. The third stop, at the
    // height of the call date title, gives balloon 4999 in a single call, without the frame or a
    // text from field_balloon_hook; the Enter that ends the field closes it.
    const std::vector<BalloonCall> expected = {
        {"std", 60, 245, 145},  {"meeting", 108, 245, 145}, {"std", BALLOON_CLOSE, 245, 145},
        {"std", 60, 245, 145},  {"meeting", 109, 245, 145}, {"std", BALLOON_CLOSE, 245, 145},
        {"std", 4999, 245, 120}, {"std", BALLOON_CLOSE, 245, 120},
    };
    EXPECT_EQ(balloons, expected);
}

}  // namespace
