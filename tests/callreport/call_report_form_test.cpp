// The call report form end to end: TAVRO7.EXE entering a new report from
// a key script, the stored report read back with tdbtool and the trace of
// what was drawn. Every field of both pages lands in its entry; the text
// typed into the field the user is in goes with the save keys and with Up,
// never with Esc; page 1 shown again after page 2 carries the texts typed
// so far; a stored report shows its texts on both pages; texts wider than
// their box are shown cut and stored whole.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include "call_report_program_fixture.h"
#include "edition.h"

namespace {

using namespace call_report_test;

class CallReportFormTest : public CallReportProgramTest {
protected:
    // The one stored report (empty when none or more).
    std::string only_report() {
        const std::vector<std::string> all = stored();
        EXPECT_EQ(all.size(), 1u);
        return all.size() == 1 ? all[0] : std::string();
    }
};

// The NUL-ended text at an offset of a stored report.
std::string entry(const std::string& record, size_t offset) {
    if (offset >= record.size()) return "";
    return std::string(record.c_str() + offset);
}

// The trace after the first occurrence of a marker.
std::string after(const std::string& trace, const std::string& marker) {
    const size_t at = trace.find(marker);
    return at == std::string::npos ? std::string() : trace.substr(at + marker.size());
}

TEST_F(CallReportFormTest, EveryFieldOfBothPagesIsStoredInItsEntry) {
    const size_t page1[] = {88, 212, 119, 243, 150, 274, 181, 305, 336, 367, 398, 429, 460};
    const size_t page2[] = {521, 582, 643, 704, 765, 826, 887, 948, 1009};
    std::string script;
    for (int row = 1; row <= 13; row++) script += "text M" + std::to_string(row) + "\nkey Enter\n";
    // Enter on the last row stays there: the next text is typed over its
    // own, character by character.
    script += "text Z\nkey Enter\nkey F6\n";
    for (int row = 1; row <= 9; row++) script += "text S" + std::to_string(row) + "\nkey Enter\n";
    script += "text Y\nkey Enter\nkey F2\n";
    const ProgramResult result = run(launch("15"), PICK_MARCH_15 + script);
    expect_handed_back(result);
    const std::string r = only_report();
    for (int row = 1; row <= 13; row++)
        EXPECT_EQ(entry(r, page1[row - 1]), row == 13 ? "Z13" : "M" + std::to_string(row)) << "page 1 row " << row;
    for (int row = 1; row <= 9; row++)
        EXPECT_EQ(entry(r, page2[row - 1]), row == 9 ? "Y9" : "S" + std::to_string(row)) << "page 2 row " << row;
    EXPECT_EQ(lines_with(result.trace, "call report form"),
              (std::vector<std::string>{"call report form page 1 mode 15", "call report form page 2 mode 15"}));
}

TEST_F(CallReportFormTest, TypedTextGoesWithTheKeyThatLeavesTheFieldButNotWithEsc) {
    struct Case {
        const char* what;
        const char* script;
        std::string name, title;  // "" with stored false: nothing saved
        bool saved;
    };
    const Case cases[] = {
        {"F2 in the field", "text Pat Lee\nkey F2\n", "Pat Lee", "", true},
        {"Up, then F2", "key Tab\ntext Buyer\nkey Up\nkey F2\n", "", "Buyer", true},
        {"blanks filtered", "text   Pat   Lee  \nkey Enter\nkey F2\n", "Pat Lee", "", true},
        {"Esc on page 2 after typing", "text Pat\nkey F6\ntext Plan\nkey Esc\n", "", "", false},
        {"Esc in the field", "text Pat\nkey Esc\n", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unlink((data + "/SCALLREP.TDB").c_str());
        unlink((data + "/SCALLREP.TDX").c_str());
        const ProgramResult result = run(launch("15"), PICK_MARCH_15 + c.script);
        expect_handed_back(result);
        if (!c.saved) {
            EXPECT_TRUE(stored().empty());
            continue;
        }
        const std::string r = only_report();
        EXPECT_EQ(entry(r, 88), c.name);
        EXPECT_EQ(entry(r, 212), c.title);
    }
}

TEST_F(CallReportFormTest, PageOneAfterPageTwoShowsTheTextsTypedSoFar) {
    const ProgramResult result =
        run(launch("15"), PICK_MARCH_15 + "text Pat\nkey Tab\ntext Buyer\nkey F6\ntext Plan\nkey F6\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(lines_with(result.trace, "call report form"),
              (std::vector<std::string>{"call report form page 1 mode 15", "call report form page 2 mode 15",
                                        "call report form page 1 mode 15"}));
    const std::string again = after(result.trace, "call report form page 2 mode 15");
    EXPECT_TRUE(has(again, "text HLV16 242 50 14 \" Enter Sales Call Report \"\n"));
    EXPECT_TRUE(has(again, "text HLV13 172 129 5 \"Pat\"\n"));
    EXPECT_TRUE(has(again, "text HLV13 387 129 5 \"Buyer\"\n"));
}

TEST_F(CallReportFormTest, WideTextsAreShownCutAndStoredWhole) {
    const std::string name(30, 'W');
    const std::string line(60, 'W');
    // The name on page 1 row 1, the first summary line on page 2 row 4;
    // back on page 1 the name is drawn again from the image.
    const ProgramResult result = run(launch("15"), PICK_MARCH_15 + "text " + name + "\nkey Enter\nkey F6\nkey Down\nkey Down\nkey Down\n"
                                                   "text " + line + "\nkey Enter\nkey F6\nkey F2\n");
    expect_handed_back(result);
    const std::string r = only_report();
    EXPECT_EQ(entry(r, 88), name);
    EXPECT_EQ(entry(r, 704), line);

    auto last_drawn = [](const std::string& trace, const std::string& where) {
        std::string text;
        for (const std::string& l : lines_with(trace, "text HLV13 " + where + " 5 \"")) text = l;
        const size_t open = text.find('"');
        return open == std::string::npos ? std::string("?") : text.substr(open + 1, text.size() - open - 3);
    };
    const std::string shown_line = last_drawn(after(result.trace, "call report form page 2"), "172 167");
    EXPECT_LT(shown_line.size(), line.size());
    EXPECT_GT(shown_line.size(), 20u);
    EXPECT_EQ(shown_line, std::string(shown_line.size(), 'W'));
    // Drawn again with page 1 after page 2.
    const std::string shown_name = last_drawn(after(result.trace, "call report form page 2"), "172 129");
    EXPECT_LT(shown_name.size(), name.size());
    EXPECT_GT(shown_name.size(), 10u);
    EXPECT_EQ(shown_name, std::string(shown_name.size(), 'W'));
}

TEST_F(CallReportFormTest, StoredReportShowsItsTextsOnBothPagesAndEscKeepsIt) {
    expect_handed_back(run(launch("15"), PICK_MARCH_15 + "text Pat\nkey Enter\nkey F6\nkey Down\nkey Down\nkey Down\n"
                                         "text Good meeting\nkey Enter\nkey F2\n"));
    const std::string before = only_report();
    // Chosen as entry a; a changed name is typed and then left with Esc.
    const ProgramResult result = run(launch("5"), "key a\nkey F6\nkey F6\ntext Lee\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_EQ(lines_with(result.trace, "call report form"),
              (std::vector<std::string>{"call report form page 1 mode 5", "call report form page 2 mode 5",
                                        "call report form page 1 mode 5"}));
    const std::string page1 = after(result.trace, "call report entry a");
    EXPECT_TRUE(has(page1, " 50 14 \" Edit Sales Call Report \"\n"));
    EXPECT_TRUE(has(page1, "text HLV13 172 129 5 \"Pat\"\n"));
    const std::string page2 = after(result.trace, "call report form page 1 mode 5");
    EXPECT_TRUE(has(page2, "text HLV13 172 167 5 \"Good meeting\"\n"));
    EXPECT_EQ(only_report(), before);
}

// The F3 key of the Tapbox row of a new report's page 1 (layout 11).
const char* const CLICK_F3 = "click 320 315\n";

TEST_F(CallReportFormTest, F3ByKeyOrByClickSavesAndStartsAnEmptyNextReport) {
    // F3 on the keyboard does what a click on its cap does.
    for (const char* const f3 : {CLICK_F3, "key F3\n"}) {
        SCOPED_TRACE(f3);
        std::remove((data + "/SCALLREP.TDB").c_str());
        std::remove((data + "/SCALLREP.TDX").c_str());
        const ProgramResult result = run(launch("15", "ACME", "9"), PICK_MARCH_15 + "text One\n" + f3 + PICK_MARCH_15 +
                                                                        "text Two\n" + f3 + PICK_MARCH_15 + "key Esc\n");
        expect_handed_back(result);
        EXPECT_EQ(lines_with(result.trace, "call report new"),
                  (std::vector<std::string>{"call report new ACME|2631|01", "call report new ACME|2631|02",
                                            "call report new ACME|2631|03"}));
        const std::vector<std::string> all = stored();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(entry(all[0], 88), "One");
        EXPECT_EQ(entry(all[1], 88), "Two");
        // The next report starts empty: page 1 shows nothing of the one
        // just saved.
        const std::string next = after(result.trace, "call report new ACME|2631|02");
        EXPECT_FALSE(has(next, "\"One\"")) << next;
    }
}

TEST_F(CallReportFormTest, F2OnTheUntouchedReportAfterF3StoresNoCopy) {
    expect_handed_back(run(launch("15", "ACME", "9"),
                           PICK_MARCH_15 + "text One\nkey Tab\ntext Buyer\nkey F3\n" + PICK_MARCH_15 + "key F2\n"));
    const std::vector<std::string> all = stored();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(entry(all[0], 88), "One");
    std::string empty(RECORD_SIZE, '\0');
    const std::string key = "ACME\x7f" "2631" "\x7f" "02";
    empty.replace(0, key.size(), key);
    empty.replace(74, 4, "2631");
    empty.replace(79, 8, "03-15-01");
    EXPECT_EQ(all[1], empty) << "only the key and the call date";
}

TEST_F(CallReportFormTest, ClickOnAFieldBoxMovesThereWithTheTypedText) {
    // Typed into row 1, then the business potential box clicked.
    const ProgramResult result = run(launch("15"), PICK_MARCH_15 + "text Pat\nclick 300 268\ntext Big\nkey F2\n");
    expect_handed_back(result);
    const std::string r = only_report();
    EXPECT_EQ(entry(r, 88), "Pat");
    EXPECT_EQ(entry(r, 460), "Big");
}

TEST_F(CallReportFormTest, PrinterIconPrintsTheReportAsItStandsAndTheFormGoesOn) {
    expect_handed_back(run(launch("15"), PICK_MARCH_15 + "text Pat\nkey F2\n"));
    const std::string before = only_report();
    Row row = launch("5");
    row[4] = "1";  // the printer is on
    // A ready printer, so the check goes on to the printout, which is sent
    // through a copy into a folder of the test. Below edition 200 the
    // printout first asks for the number of copies: two.
    const std::string out = root + "/printed";
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    const std::string copies = EDITION < 200 ? "text 2\nkey Enter\n" : "";
    const ProgramResult result =
        run(row, "key a\nkey End\ntext  Lee\nkey Enter\nclick 500 60\n" + copies + "key Esc\n", "2001-03-15",
            {"TAVRO_LPT1_STATUS=0x90", "TAVRO_LPT1=cp -t " + out});
    expect_handed_back(result);
    EXPECT_EQ(lines_with(result.trace, "call report print"),
              (std::vector<std::string>{"call report print mode 10"}));
    EXPECT_EQ(lines_with(result.trace, "print SCALLREP.PRN").size(), EDITION < 200 ? 2u : 1u) << result.trace;
    EXPECT_FALSE(has(result.trace, "status -1")) << result.trace;
    EXPECT_NE(read_file(out + "/SCALLREP.PRN").find("Participant 1:  Pat Lee"), std::string::npos)
        << "printed as it stands on the form";
    EXPECT_NE(access((data + "/SCALLREP.PRN").c_str(), F_OK), 0) << "sent and removed";
    EXPECT_EQ(only_report(), before) << "printing saves nothing; Esc leaves";
}

TEST_F(CallReportFormTest, AltF12WritesTheFreeMemoryAndTheFieldGoesOn) {
    const ProgramResult result = run(launch("15"), PICK_MARCH_15 + "text Pat\nkey Alt-F12\ntext s\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.run.output, "MEM=")) << result.run.output;
    EXPECT_TRUE(has(result.run.output, " KB"));
    EXPECT_EQ(entry(only_report(), 88), "Pats");
}

}  // namespace
