// The call report form interrupted in the middle of typing, end to end
// through TAVRO7.EXE: the date pop-up from the caption, backed out of and
// used, and a print from the printer icon (with no copies wanted in the
// editions that ask). After each the field being typed goes on, on its own
// row; the typing reaches the stored report; nothing hands back before the
// save; and the form is on the screen as it was before.
#include "call_report_program_fixture.h"
#include "snapshot_pixels.h"

namespace {

using namespace call_report_test;

// Where the text is typed: the keys from the form's start to the field,
// the field's entry in the record and its box on the screen.
struct TypedField {
    const char* keys;
    size_t offset;
    PixelRect box;
};
// Page 1: the first participant's title, beside "Pat".
const TypedField TITLE_1 = {"key Enter\n", 212, {385, 128, 590, 144}};
// Page 2: the first action item.
const TypedField ACTION_1 = {"key F6\n", 521, {170, 100, 592, 121}};

// One interruption of the text being typed, and what the stored report
// must hold afterwards.
struct InterruptionCase {
    const char* name;
    const TypedField* field;
    const char* interruption;  // the keys and clicks of the interruption
    bool needs_copies_prompt;  // only the editions that ask for copies
    const char* call_date;     // of the stored report
    const char* day_number;
};

void PrintTo(const InterruptionCase& c, std::ostream* os) { *os << c.name; }

const InterruptionCase CASES[] = {
    // The caption clicked and the date menu left with Esc, twice.
    {"DatePopupBackedOut", &TITLE_1, "click 200 110\nkey Esc\nsnap after\nclick 200 110\nkey Esc\n", false, "03-15-01",
     "2631"},
    // Backed out first, then a later re-date to 16 March is taken.
    {"DatePopupBackedOutThenUsed", &TITLE_1, "click 200 110\nkey Esc\nsnap after\nclick 200 110\ntext FCC16\n", false,
     "03-16-01", "2632"},
    // The printer icon: the report printed as it stands.
    {"PrinterIcon", &TITLE_1, "click 500 65\n", false, "03-15-01", "2631"},
    {"PrinterIconOnPage2", &ACTION_1, "click 500 65\n", false, "03-15-01", "2631"},
    // The printer icon answered 0 copies: no print, the form goes on.
    {"PrinterIconNoCopies", &TITLE_1, "click 500 65\ntext 0\nkey Enter\n", true, "03-15-01", "2631"},
};

class CallReportInterruptionTest : public CallReportProgramTest,
                                   public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(CallReportInterruptionTest, TypingGoesOnInItsOwnFieldAndIsStored) {
    const InterruptionCase& c = GetParam();
    if (c.needs_copies_prompt && !MULTI_PRINT_EDITION) GTEST_SKIP() << "no copies prompt in this edition";
    insert_records("SCALLREP.TDB", RECORD_SIZE, 74, {report_bytes("ACME SUPPLY", "01", "Pat")});
    std::string interruption = c.interruption;
    // A print asks for the copies in the editions that ask (one copy).
    const bool prints = has(interruption, "click 500 65") && !c.needs_copies_prompt;
    if (prints) interruption += COPIES;
    if (!has(interruption, "snap after")) interruption += "snap after\n";
    // Entry a opened, the keys to the field, "Boss" typed.
    const std::string script = std::string("key a\n") + c.field->keys + "text Boss\nsnap before\n" + interruption +
                               "key End\ntext  Lead\nkey Enter\nkey F2\n";
    const ProgramResult result = run(launch("5"), script);
    expect_handed_back(result);
    const std::vector<std::string> all = stored();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].substr(88, 4), std::string("Pat\0", 4)) << "the row above is untouched";
    EXPECT_EQ(all[0].substr(c.field->offset, 10), std::string("Boss Lead\0", 10));
    EXPECT_EQ(all[0].substr(74, 4), c.day_number);
    EXPECT_EQ(all[0].substr(79, 8), c.call_date);
    if (prints) {
        const std::string printed = read_file(data + "/SCALLREP.PRN");
        EXPECT_TRUE(has(printed, "Title:          Boss\r\n") || has(printed, "Action Item 1:  Boss\r\n"))
            << "printed as it stood: " << printed;
    }
    if (c.needs_copies_prompt) {
        EXPECT_FALSE(has(result.trace, "\"Printing\"")) << "nothing printed";
    }
    // The form is back as it was, but for the row being typed (its
    // cursor).
    const Snapshot before = read_snapshot(root + "/before.png"), after = read_snapshot(root + "/after.png");
    ASSERT_TRUE(before.ok() && after.ok());
    EXPECT_EQ(pixels_differing_outside(before, after, {c.field->box}), 0);
}

INSTANTIATE_TEST_SUITE_P(Form, CallReportInterruptionTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
