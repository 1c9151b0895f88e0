// The call report form's field balloons in TAVRO7.EXE: with mouse help on,
// the pointer held over a box of either page opens the balloon that names
// the box, read from the trace; a stored report's balloons say "Edit ".
#include "call_report_program_fixture.h"

namespace {

using namespace call_report_test;

class CallReportBalloonsTest : public CallReportProgramTest {};

// The pointer goes to (x, y) and stays there while the program polls.
std::string hover(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nsnap hover\n"; }

// Each balloon's three lines follow each other in the trace, in order.
void expect_balloons(const std::string& trace, const char* screen, const std::vector<std::string>& fields) {
    size_t at = 0;
    for (const std::string& field : fields) {
        for (const std::string& text : {std::string(screen), std::string("Sales Call Report"), field,
                                        std::string("in Box")}) {
            const size_t found = trace.find("\"" + text + "\"", at);
            ASSERT_NE(found, std::string::npos) << field << ": " << text << "\n" << trace.substr(at);
            at = found;
        }
    }
}

TEST_F(CallReportBalloonsTest, EveryKindOfBoxOfBothPagesNamesItself) {
    const ProgramResult result =
        run(launch("15"), PICK_MARCH_15 + hover(200, 135) + hover(450, 135) + hover(200, 201) + hover(200, 225) +
                              hover(450, 225) + hover(200, 245) + hover(450, 245) + hover(300, 268) + "key F6\n" +
                              hover(300, 110) + hover(300, 175) + hover(300, 280) + "key Esc\n");
    expect_handed_back(result);
    expect_balloons(result.trace, "Enter ",
                    {"Participant 1 Name", "Participant 1 Title", "Participant 4 Name", "Product 1", "Product 2",
                     "Product 3", "Product 4", "Business Potential", "Action Item Line 1", "Meeting Summary Line 1",
                     "Meeting Summary Line 6"});
}

TEST_F(CallReportBalloonsTest, AStoredReportsBalloonsSayEdit) {
    insert_records("SCALLREP.TDB", RECORD_SIZE, 74, {report_bytes("ACME SUPPLY", "01", "Pat")});
    const ProgramResult result = run(launch("5"), "key a\n" + hover(450, 157) + "key Esc\n");
    expect_handed_back(result);
    expect_balloons(result.trace, "Edit ", {"Participant 2 Title"});
}

}  // namespace
