// The call date end to end: TAVRO7.EXE asks a new report's call date in
// the date-selection menu and keys the report by it, shows its long
// caption, re-dates a stored report by a click on the caption, and says
// so when every number of a day is taken.
#include "call_report_program_fixture.h"

namespace {

using namespace call_report_test;

class CallDateProgramTest : public CallReportProgramTest {};

TEST_F(CallDateProgramTest, NewReportIsKeyedAndCaptionedByThePickedDate) {
    // 7 March 1996: year box C of the first page, month C, day 7 and CR.
    const ProgramResult result = run(launch("15"), "text CC7\nkey Enter\ntext Pat\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "date menu  Sales Call Report Select Date Menu")) << result.trace;
    EXPECT_TRUE(has(result.trace, "call report new ACME SUPPLY|0798|01\n"));
    EXPECT_TRUE(has(result.trace, "text HLV13 172 104 5 \"Thursday - March 7, 1996\"\n"));
    const std::vector<std::string> all = stored();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].substr(0, 20), "ACME SUPPLY\x7f" "0798" "\x7f" "01\0" + std::string(1, '\0'));
    EXPECT_EQ(all[0].substr(74, 14), std::string("0798\0" "03-07-96\0", 14));
    EXPECT_EQ(all[0].substr(88, 4), std::string("Pat\0", 4));
}

TEST_F(CallDateProgramTest, EscInTheDateMenuStoresNothing) {
    const ProgramResult result = run(launch("15"), "key Esc\n");
    expect_handed_back(result);
    EXPECT_FALSE(has(result.trace, "call report form"));
    EXPECT_TRUE(stored().empty());
}

TEST_F(CallDateProgramTest, ReDatingByTheCaptionMovesTheReportToTheFirstFreeNumberOfTheNewDay) {
    std::string other = report_bytes("ACME SUPPLY", "01", "Other");
    other.replace(74, 4, "2632");
    other.replace(79, 8, "03-16-01");
    other.replace(12, 4, "2632");
    insert_records("SCALLREP.TDB", RECORD_SIZE, 74, {report_bytes("ACME SUPPLY", "01", "Pat"), other});
    // Entry a (15 March), the caption clicked, 16 March 2001 picked.
    const ProgramResult result = run(launch("5"), "key a\nclick 200 110\ntext FCC16\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "text HLV13 172 104 5 \"Thursday - March 15, 2001\"\n"));
    EXPECT_TRUE(has(result.trace, "text HLV13 172 104 5 \"Friday - March 16, 2001\"\n")) << result.trace;
    std::string moved = report_bytes("ACME SUPPLY", "02", "Pat");
    moved.replace(12, 4, "2632");
    moved.replace(74, 4, "2632");
    moved.replace(79, 8, "03-16-01");
    EXPECT_EQ(stored(), (std::vector<std::string>{other, moved})) << "the old record has gone";
}

TEST_F(CallDateProgramTest, AllNinetyNineNumbersOfADayTakenSayTheDayIsFull) {
    std::vector<std::string> reports;
    for (int n = 1; n <= 99; n++) {
        const std::string sequence{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
        reports.push_back(report_bytes("ACME SUPPLY", sequence, "Pat"));
    }
    insert_records("SCALLREP.TDB", RECORD_SIZE, 74, reports);
    const ProgramResult result = run(launch("15"), PICK_MARCH_15 + "key Enter\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "db status 105\n")) << result.trace;
    EXPECT_TRUE(has(result.trace, "\"Day Full\"")) << result.trace;
    EXPECT_FALSE(has(result.trace, "Already in"));
    EXPECT_FALSE(has(result.trace, "call report form"));
    EXPECT_EQ(stored().size(), 99u);
}

}  // namespace
