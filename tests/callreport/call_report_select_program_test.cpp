// The report selection menu of TAVRO7.EXE end to end: the program run
// headless with the virtual clock and a set date in a fresh data directory
// from tavro-init, the argument recorder standing in for the main menu
// program, reports stored beforehand with tdbtool, then a key and mouse
// script. The trace shows the menu's title, the pages it builds, the list
// dates it draws, the report it chooses and the form that follows.
#include <string>
#include <vector>

#include "edition_features.h"
#include "program_harness.h"
#include "snapshot_pixels.h"

namespace {

constexpr size_t RECORD_SIZE = 1070;
const std::string UNIT_SEPARATOR(1, '\x1f');

Row launch(const std::string& mode, const std::string& customer, const std::string& hover = "0") {
    return {"TAVRO7.EXE", "0", mode, hover, "0", customer, "1", "2"};
}

std::vector<std::string> lines_with(const std::string& trace, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : split_after(trace, '\n'))
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// A stored report: key (customer, day, sequence), day number, call date
// and business potential.
struct Report {
    std::string customer;
    int day;
    int sequence;
    std::string date;
    std::string potential;
};

std::string two_digits(int n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); }
std::string four_digits(int n) { return two_digits(n / 100) + two_digits(n % 100); }

std::string report_bytes(const Report& r) {
    std::string bytes(RECORD_SIZE, '\0');
    const std::string key = r.customer + "\x7f" + four_digits(r.day) + "\x7f" + two_digits(r.sequence);
    bytes.replace(0, key.size(), key);
    bytes.replace(74, 4, four_digits(r.day));
    bytes.replace(79, r.date.size(), r.date);
    bytes.replace(460, r.potential.size(), r.potential);
    return bytes;
}

class CallReportSelectProgramTest : public ProgramHarness {
protected:
    void store(const std::vector<Report>& reports) {
        std::vector<std::string> bytes;
        for (const Report& r : reports) bytes.push_back(report_bytes(r));
        insert_records("SCALLREP.TDB", RECORD_SIZE, 74, bytes);
    }

    std::vector<std::string> stored() {
        std::vector<std::string> records;
        const ProgramRun dump = run_program({TDBTOOL_PATH, "dump", data + "/SCALLREP.TDB"}, {});
        EXPECT_EQ(dump.status, 0);
        for (const std::string& line : split_after(dump.output, '\n')) records.push_back(line);
        return records;
    }

    ProgramResult run(const Row& row, const std::string& script) {
        Row args = row;
        args.insert(args.begin(), PROGRAM_PATH);
        date = "2001-03-15";
        return run_in_data(PROGRAM_PATH, args, script, {"TAVRO_LPT1_STATUS=0x90"});
    }

    void expect_handed_back(const ProgramResult& result) {
        ProgramHarness::expect_handed_back(result, {"0", "TAVRO.EXE", "10", "5", "0", "0", "0", "2"});
    }
};

// Reports of ACME on the days 2600 + i, one a day, with the day of month
// i + 1 in March 2001.
std::vector<Report> acme_reports(int count, int first = 0) {
    std::vector<Report> reports;
    for (int i = first; i < first + count; i++)
        reports.push_back({"ACME", 2600 + i, 1, "03-" + two_digits(i % 28 + 1) + "-01", "r" + std::to_string(i)});
    return reports;
}

// The list entries a page drew, as "LETTER DATE".
std::vector<std::string> entries_drawn(const std::string& trace) {
    std::vector<std::string> out;
    for (const std::string& line : lines_with(trace, "call report entry ")) out.push_back(line.substr(18));
    return out;
}

TEST_F(CallReportSelectProgramTest, MenuListsTheCustomersDatesAndAnUpperCaseLetterChooses) {
    // The customer's reports come after 40 of another customer; the names
    // that hold ACME are other customers.
    std::vector<Report> reports;
    for (int i = 0; i < 40; i++) reports.push_back({"AARDVARK", 2500 + i, 1, "01-05-01", ""});
    for (const Report& r : acme_reports(3)) reports.push_back(r);
    reports.push_back({"ACME SUPPLY", 2601, 1, "03-02-01", ""});
    reports.push_back({"NEW ACME", 2601, 1, "03-02-01", ""});
    store(reports);

    const ProgramResult result = run(launch("5", "ACME"), "key C\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "text HLV16 ")) << result.trace;
    EXPECT_TRUE(has(result.trace, " 14 \" Edit Sales Call Report Select Report Menu \"\n"));
    EXPECT_TRUE(has(result.trace, "\"3\"\n")) << "records found";
    EXPECT_EQ(lines_with(result.trace, "call report page"),
              std::vector<std::string>{"call report page 1 of 3 reports"});
    EXPECT_EQ(entries_drawn(result.trace), (std::vector<std::string>{"a 03-01-01", "b 03-02-01", "c 03-03-01"}));
    EXPECT_TRUE(has(result.trace, "text HLV13 85 110 5 \"March 1, 2001\"\n"));
    EXPECT_TRUE(has(result.trace, "text HLV13 350 110 5 \"March 2, 2001\"\n"));
    EXPECT_TRUE(has(result.trace, "text HLV13 85 127 5 \"March 3, 2001\"\n"));
    EXPECT_EQ(lines_with(result.trace, "call report chosen"),
              std::vector<std::string>{"call report chosen ACME|2602|01"});
    EXPECT_TRUE(has(result.trace, "call report form page 1 mode 5\n"));
}

TEST_F(CallReportSelectProgramTest, TwoReportsOfOneDayAreTwoEntriesInSequenceOrder) {
    store({{"ZED", 2631, 2, "03-15-01", "second"}, {"ZED", 2631, 1, "03-15-01", "first"}});
    for (const char* letter : {"a", "b"}) {
        SCOPED_TRACE(letter);
        const ProgramResult result = run(launch("5", "ZED"), std::string("key ") + letter + "\nkey Esc\n");
        expect_handed_back(result);
        EXPECT_EQ(entries_drawn(result.trace), (std::vector<std::string>{"a 03-15-01", "b 03-15-01"}));
        EXPECT_EQ(lines_with(result.trace, "call report chosen"),
                  std::vector<std::string>{std::string("call report chosen ZED|2631|0") +
                                           (letter[0] == 'a' ? "1" : "2")});
    }
}

TEST_F(CallReportSelectProgramTest, PagesTurnWithTheKeysAndTheFirstPageStays) {
    store(acme_reports(20));
    // F4 on the first page does nothing; F6 shows the last four; the next
    // F6 an empty page; F4 goes back; an entry of page 2 chosen by a click
    // on the right column's first row.
    const ProgramResult result =
        run(launch("5", "ACME"), "key F4\nkey F6\nkey F6\nkey F4\nclick 400 112\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_EQ(lines_with(result.trace, "call report page"),
              (std::vector<std::string>{"call report page 1 of 20 reports", "call report page 2 of 20 reports",
                                        "call report page 3 of 20 reports", "call report page 2 of 20 reports"}));
    const std::vector<std::string> drawn = entries_drawn(result.trace);
    ASSERT_EQ(drawn.size(), 16u + 4u + 4u);
    EXPECT_EQ(drawn[15], "p 03-16-01");
    EXPECT_EQ(drawn[16], "a 03-17-01");
    EXPECT_EQ(drawn[19], "d 03-20-01");
    EXPECT_EQ(lines_with(result.trace, "call report chosen"),
              std::vector<std::string>{"call report chosen ACME|2617|01"});
}

TEST_F(CallReportSelectProgramTest, TheScrollBarArrowsAndThumbTurnThePages) {
    store(acme_reports(20));
    // The down arrow: page 2; again: the empty page 3; the up arrow: page
    // 2; the thumb dragged into the top: page 1; with mouse help switched
    // on, the bar's balloons. A snapshot after each click waits for the
    // menu.
    const ProgramResult result =
        run(launch("5", "ACME"), "click 610 245\nsnap a\nclick 610 245\nsnap b\nclick 610 100\nsnap c\n"
                                 "press 610 112\nmove 610 105\nrelease 610 105\nsnap d\nclick 590 55\nsnap h\nmove 610 170\nsnap e\n"
                                 "key Esc\n");
    // Handed back with mouse help on.
    ProgramHarness::expect_handed_back(result, {"0", "TAVRO.EXE", "10", "5", "1", "0", "0", "2"});
    EXPECT_EQ(lines_with(result.trace, "call report page"),
              (std::vector<std::string>{"call report page 1 of 20 reports", "call report page 2 of 20 reports",
                                        "call report page 3 of 20 reports", "call report page 2 of 20 reports",
                                        "call report page 1 of 20 reports"}));
    EXPECT_EQ(lines_with(result.trace, "scroll thumb 600"),
              (std::vector<std::string>{"scroll thumb 600 111 block 0", "scroll thumb 600 112 block 0",
                                        "scroll thumb 600 113 block 0", "scroll thumb 600 112 block 0",
                                        "scroll thumb 600 111 block 0", "scroll thumb 600 111 block 0"}));
    EXPECT_TRUE(has(result.trace, "\"Drag Scroll Button to\"")) << result.trace;
    EXPECT_TRUE(has(result.trace, "\"Sales Call Report List\""));
}

// In this menu a press on the track away from the thumb turns one page:
// below it forward, above it back (nothing on the first page); a press on
// the thumb still drags it.
TEST_F(CallReportSelectProgramTest, TheTrackAboveOrBelowTheThumbTurnsOnePage) {
    store(acme_reports(40));
    // At rest the thumb stands at 111..125: y 110 is above it on page 1
    // (nothing), y 200 below it (page 2, then page 3); the thumb at 113,
    // y 111 is above it (page 2); a press on the thumb at 112 dragged to
    // the top: page 1.
    const ProgramResult result =
        run(launch("5", "ACME"), "click 610 110\nsnap a\nclick 610 200\nsnap b\nclick 610 200\nsnap c\n"
                                 "click 610 111\nsnap d\npress 610 115\nmove 610 100\nrelease 610 100\nsnap e\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_EQ(lines_with(result.trace, "call report page"),
              (std::vector<std::string>{"call report page 1 of 40 reports", "call report page 2 of 40 reports",
                                        "call report page 3 of 40 reports", "call report page 2 of 40 reports",
                                        "call report page 1 of 40 reports"}));
    EXPECT_EQ(lines_with(result.trace, "scroll thumb 600"),
              (std::vector<std::string>{"scroll thumb 600 111 block 0", "scroll thumb 600 112 block 0",
                                        "scroll thumb 600 113 block 0", "scroll thumb 600 112 block 0",
                                        "scroll thumb 600 111 block 0", "scroll thumb 600 111 block 0"}));
}

TEST_F(CallReportSelectProgramTest, ExactlySixteenReportsAreOnePage) {
    store(acme_reports(16));
    const ProgramResult result = run(launch("5", "ACME"), "key p\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_EQ(entries_drawn(result.trace).size(), 16u);
    EXPECT_EQ(lines_with(result.trace, "call report chosen"),
              std::vector<std::string>{"call report chosen ACME|2615|01"});
}

TEST_F(CallReportSelectProgramTest, InputThatChoosesNothingKeepsTheMenu) {
    store(acme_reports(2));
    // A digit: Illegal Input; the letter of an entry without a date:
    // message 310; an extended key of no use here: nothing. Each message
    // box is closed by the key after it. Esc leaves without a form.
    const ProgramResult result =
        run(launch("5", "ACME"), "key 1\nkey Enter\nkey e\nkey Enter\nkey F3\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "message 1\n"));
    EXPECT_TRUE(has(result.trace, "message 310\n"));
    EXPECT_EQ(lines_with(result.trace, "call report chosen"), std::vector<std::string>{});
    EXPECT_FALSE(has(result.trace, "call report form"));
    EXPECT_EQ(lines_with(result.trace, "call report page").size(), 1u);
}

// The Tapbox row switched off on the menu leaves the bottom band white, as
// the work area above it and as a list shows it with the row off; the
// small ON key brings the row back.
TEST_F(CallReportSelectProgramTest, TheTapboxRowSwitchedOffLeavesAWhiteBand) {
    store(acme_reports(2));
    const ProgramResult result =
        run(launch("5", "ACME"), "snap row\nclick 545 55\nsnap off\nclick 595 318\nsnap on\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    const Snapshot row = read_snapshot(root + "/row.png");
    const Snapshot off = read_snapshot(root + "/off.png");
    const Snapshot on = read_snapshot(root + "/on.png");
    ASSERT_TRUE(row.ok() && off.ok() && on.ok());
    const uint32_t work_area = off.at(20, 280);
    int other = 0;
    for (int y = 290; y <= 339; y++)
        for (int x = 11; x <= 570; x++) other += off.at(x, y) != work_area;
    EXPECT_EQ(other, 0) << "pixels of the band off the work area's colour";
    EXPECT_GT(pixels_differing_in(row, off, PixelRect{11, 290, 570, 339}), 0);
    EXPECT_EQ(pixels_differing_in(row, on, PixelRect{11, 290, 570, 339}), 0) << "the row as it was";
}

TEST_F(CallReportSelectProgramTest, ClickOnTheEscKeyLeaves) {
    store(acme_reports(2));
    const ProgramResult result = run(launch("5", "ACME"), "click 120 315\n");
    expect_handed_back(result);
    EXPECT_FALSE(has(result.trace, "call report form"));
    EXPECT_EQ(lines_with(result.trace, "call report chosen"), std::vector<std::string>{});
}

TEST_F(CallReportSelectProgramTest, PrintModeChoosesOneReportAndPrintsIt) {
    store(acme_reports(3));
    // From edition 200 on there are no marked printouts: F2 means nothing,
    // the key row has no F2 and a letter prints its report. Below 200 F2
    // with nothing marked says so, a letter marks and F2 prints.
    const std::string keys = MULTI_PRINT_EDITION ? "key F2\nkey Enter\nkey b\nkey F2\n" + copies_answer(true)
                                             : "key F2\nkey b\n";
    const ProgramResult result = run(launch("10", "ACME"), keys);
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, " 14 \" Print Sales Call Report Select Report Menu \"\n"));
    EXPECT_EQ(has(result.trace, "message 500\n"), MULTI_PRINT_EDITION);
    EXPECT_EQ(has(result.trace, "\"F2\"\n"), MULTI_PRINT_EDITION);
    EXPECT_EQ(lines_with(result.trace, "call report chosen"),
              std::vector<std::string>{"call report chosen ACME|2601|01"});
    EXPECT_TRUE(has(result.trace, "call report print mode 10\n"));
    EXPECT_EQ(stored().size(), 3u);
}

TEST_F(CallReportSelectProgramTest, ACustomerWithoutReportsGetsTheNothingOnFileNotice) {
    store({{"ACME SUPPLY", 2601, 1, "03-02-01", ""}});
    const ProgramResult none = run(launch("5", "ACME"), "key Enter\n");
    expect_handed_back(none);
    EXPECT_TRUE(has(none.trace, "message 8\n"));
    EXPECT_FALSE(has(none.trace, "call report form"));
    // No file at all: an empty menu with no notice, left with Esc.
    ASSERT_EQ(unlink((data + "/SCALLREP.TDB").c_str()), 0);
    ASSERT_EQ(unlink((data + "/SCALLREP.TDX").c_str()), 0);
    const ProgramResult missing = run(launch("5", "ACME"), "key a\nkey Enter\nkey Esc\n");
    expect_handed_back(missing);
    EXPECT_FALSE(has(missing.trace, "message 8\n"));
    EXPECT_TRUE(has(missing.trace, "call report page 1 of 0 reports\n"));
    EXPECT_TRUE(has(missing.trace, "message 310\n"));
    EXPECT_FALSE(has(missing.trace, "call report form"));
}

}  // namespace
