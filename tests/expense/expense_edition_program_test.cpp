// The expense form as the edition built draws and adds it: TAVRO8.EXE run
// headless on today's report. The sales edition deducts the travel advance
// from the total; the personal edition (500 on) adds every amount, draws
// the amounts and the total 15 pixels further right in boxes as much wider,
// and puts the date title at x 25, where a click on it opens the date
// pop-up. Checked through the stored report, the drawn texts and a
// snapshot of the form.
#include <cstring>
#include <string>
#include <vector>

#include "edition.h"
#include "engine_records.h"
#include "expense_program_fixture.h"
#include "expense_record.h"
#include "snapshot_pixels.h"

namespace {

const bool PERSONAL = EDITION >= EDITION_PERSONAL;
const int SHIFT = PERSONAL ? 15 : 0;
const Row TODAY = {"TAVRO8.EXE", "0", "20", "1", "0", "2"};

std::string amount(const ExpenseReportRecord& r, int i) { return expense_amount(&r, i); }

// A drawn text of the body font in the line colour (5) or red (4).
std::string drawn(int x, int y, const std::string& text, int colour = 5) {
    return "text HLV13 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour) + " \"" +
           text + "\"";
}

using FormRun = ProgramResult;

class ExpenseEditionRun : public ExpenseProgramFixture {
protected:
    FormRun run(const std::string& script) { return run_expense_on(TODAY, script, "2001-03-15", {}); }

    // EXPENSE.TDB holding the report of 15 March 2001: Air/Train 40.00,
    // Hotel 85.50 and a travel advance of 100.00.
    void store_report() { store_one_report("2631", "03-15-01", {{1, "40.00"}, {5, "85.50"}, {17, "100.00"}}, "25.50"); }
};

TEST_F(ExpenseEditionRun, TheAdvanceIsDeductedInTheSalesEditionAndAddedInThePersonalOne) {
    // Air/Train 40, then a click on the advance's box (right column, row 7):
    // 1,000 typed, then 60 typed over it, which takes the 1000.00 out of the
    // total before the 60.00 comes in.
    const FormRun r = run("text 40\nkey Enter\nclick 500 255\ntext 1,000\nkey Enter\ntext 60\nkey Enter\nkey F2\n");
    expect_handed_back(r);
    const std::vector<ExpenseReportRecord> stored = reports();
    ASSERT_EQ(stored.size(), 1u) << r.trace;
    EXPECT_EQ(amount(stored[0], 1), "40.00");
    EXPECT_EQ(amount(stored[0], 17), "60.00") << "a typed advance is formatted like every amount";
    EXPECT_STREQ(stored[0].total, PERSONAL ? "100.00" : "-20.00");

    EXPECT_TRUE(has(r.trace, drawn(297 + SHIFT, 109, "40.00"))) << r.trace;
    EXPECT_TRUE(has(r.trace, drawn(597 + SHIFT, 249, "1000.00")));
    EXPECT_TRUE(has(r.trace, drawn(597 + SHIFT, 249, "60.00")));
    if (PERSONAL) {
        EXPECT_TRUE(has(r.trace, drawn(612, 269, "1040.00")));
        EXPECT_TRUE(has(r.trace, drawn(612, 269, "100.00")));
        EXPECT_FALSE(has(r.trace, "\"(")) << "no negative total";
    } else {
        EXPECT_TRUE(has(r.trace, drawn(601, 269, "(960.00)", 4)));
        EXPECT_TRUE(has(r.trace, drawn(601, 269, "(20.00)", 4)));
    }
}

TEST_F(ExpenseEditionRun, AStoredReportIsShownWithTheEditionsTotalInsideItsBoxes) {
    store_report();
    // "Edit Existing Report ?" answered Edit; a snapshot of the form; Esc.
    const FormRun r = run("key E\nsnap form\nkey Esc\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, drawn(297 + SHIFT, 109, "40.00"))) << r.trace;
    EXPECT_TRUE(has(r.trace, drawn(297 + SHIFT, 189, "85.50")));
    EXPECT_TRUE(has(r.trace, drawn(597 + SHIFT, 249, "100.00")));
    EXPECT_TRUE(has(r.trace, PERSONAL ? drawn(612, 269, "225.50") : drawn(597, 269, "25.50")));

    // The boxes end 15 pixels further right in the personal edition, so
    // each amount keeps its margin inside the frame.
    const Snapshot form = read_snapshot(root + "/form.png");
    ASSERT_TRUE(form.ok());
    ASSERT_EQ(form.width, 640);
    const uint32_t frame = form.at(172, 115);  // the left edge of Air/Train's box
    const uint32_t white = form.at(180, 111);
    const uint32_t grey = form.at(328, 115);   // between the columns
    ASSERT_NE(frame, white);
    ASSERT_NE(frame, grey);
    for (int row = 0; row <= 8; row++) {
        SCOPED_TRACE(row);
        const int y = 115 + 20 * row;
        for (int right : {307 + SHIFT, 607 + SHIFT}) {
            EXPECT_EQ(form.at(right, y), frame);
            EXPECT_EQ(form.at(right - 1, y - 6), white);
            EXPECT_NE(form.at(right + 1, y), white);
        }
    }
    // Every amount text ends left of its frame: nothing drawn over it.
    for (int row = 0; row <= 8; row++)
        for (int y = 108 + 20 * row; y <= 122 + 20 * row; y++) {
            EXPECT_EQ(form.at(307 + SHIFT, y), frame) << y;
            EXPECT_EQ(form.at(607 + SHIFT, y), frame) << y;
        }
}

TEST_F(ExpenseEditionRun, TheBalloonOfABoxCoversTheBoxAsWideAsItIsDrawn) {
    // Mouse help is on: the pointer 8 pixels right of the sales edition's
    // box ends (307, 607) is over Air/Train's and Breakfast's boxes only in
    // the personal edition.
    const FormRun r = run("move 315 115\nsnap left\nmove 639 349\nsnap away\nmove 615 115\nsnap right\nkey Esc\n");
    expect_handed_back(r);
    EXPECT_EQ(has(r.trace, " 4 \"Air/Train \""), PERSONAL) << r.trace;
    EXPECT_EQ(has(r.trace, " 4 \"Breakfast \""), PERSONAL) << r.trace;
}

TEST_F(ExpenseEditionRun, TheDateTitleStandsAndAnswersWhereTheEditionPutsIt) {
    // The caption 142 pixels right of the title's x; a click at x 168 lies
    // inside the personal edition's title box (from x 165) and left of the
    // sales edition's (from x 172).
    const FormRun r = run("click 168 90\nkey Esc\nkey Esc\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, drawn(PERSONAL ? 167 : 174, 83, "Thursday - March 15, 2001"))) << r.trace;
    EXPECT_EQ(has(r.trace, "date menu "), PERSONAL) << r.trace;
}

// The key row: the sales edition's own five keys (seven for a stored
// report); from edition 500 on the day screens' places, six keys for a
// new report and eight for a stored one, F9 showing the expense types.
// A click on each edition's F8 place steps the day; the F9 key's balloon
// names the expense types.
TEST_F(ExpenseEditionRun, TheKeyRowIsTheEditionsAndItsKeysAnswerWhereTheyStand) {
    struct Caption {
        int x;
        const char* text;
    };
    const std::vector<Caption> sales_new = {
        {88, "Exit"}, {177, "Save & Exit"}, {283, "Previous Day"}, {404, "Next Day"}, {528, "Help"}};
    const std::vector<Caption> sales_stored = {{59, "Exit"},         {135, "Delete"},   {206, "Save & Exit"},
                                               {302, "Export"},      {368, "Previous Day"}, {462, "Next Day"},
                                               {555, "Help"}};
    const std::vector<Caption> personal_new = {{70, "Exit"},     {145, "Save & Exit"},   {236, "Previous Day"},
                                               {343, "Next Day"}, {438, "Expense Types"}, {544, "Help"}};
    const std::vector<Caption> personal_stored = {
        {49, "Exit"},          {116, "Delete"},   {176, "Save & Exit"},   {265, "Export"},
        {320, "Previous Day"}, {406, "Next Day"}, {480, "Expense Types"}, {565, "Help"}};
    auto captions_drawn = [](const std::string& trace, const std::vector<Caption>& row) {
        for (const Caption& c : row)
            if (!has(trace, "text BIT5X8 " + std::to_string(c.x) + " 291 13 \"" + c.text + "\"")) return false;
        return true;
    };

    // Today's report, new: F8 clicked where the edition draws it (the day
    // after is a new report too), then the F9 key's balloon, then Esc.
    const int f8_x = PERSONAL ? 360 : 430, f9_x = PERSONAL ? 458 : 485;
    const FormRun fresh = run("click " + std::to_string(f8_x) + " 315\nsnap stepped\nmove " + std::to_string(f9_x) +
                              " 310\nsnap balloon\nmove 639 349\nkey Esc\n");
    expect_handed_back(fresh);
    EXPECT_TRUE(captions_drawn(fresh.trace, PERSONAL ? personal_new : sales_new)) << fresh.trace;
    EXPECT_FALSE(captions_drawn(fresh.trace, PERSONAL ? sales_new : personal_new));
    EXPECT_TRUE(has(fresh.trace, "\"Friday - March 16, 2001\"")) << "F8 clicked: the next day";
    EXPECT_EQ(has(fresh.trace, " 4 \"Expense Types\""), PERSONAL) << "the F9 key's balloon";
    EXPECT_EQ(has(fresh.trace, "\"F9\""), PERSONAL) << "the F9 key cap";

    // A stored report: the row of the stored report, its F9 balloon too.
    store_report();
    const int stored_f9 = PERSONAL ? 500 : 530;
    const FormRun stored = run("key E\nmove " + std::to_string(stored_f9) + " 310\nsnap balloon\nmove 639 349\nkey Esc\n");
    expect_handed_back(stored);
    EXPECT_TRUE(captions_drawn(stored.trace, PERSONAL ? personal_stored : sales_stored)) << stored.trace;
    EXPECT_EQ(has(stored.trace, " 4 \"Expense Types\""), PERSONAL) << stored.trace;
}

}  // namespace
