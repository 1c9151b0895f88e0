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

}  // namespace
