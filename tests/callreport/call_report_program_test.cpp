// TAVRO7.EXE run headless as the main menu program starts it, with the
// virtual clock and a set date, in a fresh data directory from tavro-init
// and the argument recorder standing in for the main menu program. The
// stored reports are read back with tdbtool; the trace shows each report
// key the program makes or chooses and the mode the form runs in.
#include "edition_features.h"
#include "call_report_program_fixture.h"

namespace {

using namespace call_report_test;

TEST_F(CallReportProgramTest, OnlyItsOwnExactNameStartsTheProgram) {
    const Row names[] = {{"tavro7.exe"}, {"TAVRO7.EX"}, {"TAVRO7.EXE "}, {"TAVRO8.EXE"}, {}};
    for (const Row& name : names) {
        SCOPED_TRACE(name.empty() ? "(no argument)" : name[0]);
        Row row = launch("15");
        row.resize(name.empty() ? 0 : 1);
        if (!name.empty()) row[0] = name[0];
        const ProgramResult result = run(row, "key Enter\n");
        EXPECT_EQ(result.run.status, 1);
        EXPECT_TRUE(has(result.run.output, "You Can't Run")) << result.run.output;
        EXPECT_TRUE(has(result.run.output, guard_name(7)));
        EXPECT_TRUE(has(result.run.output, "Directly"));
        EXPECT_TRUE(result.started.empty());
        EXPECT_FALSE(has(result.trace, "call report"));
    }
}

TEST_F(CallReportProgramTest, ActionFortyNineHandsBackAtOnce) {
    Row row = launch("15");
    row[1] = "49";
    const ProgramResult result = run(row, "");
    expect_handed_back(result);
    EXPECT_FALSE(has(result.trace, "call report")) << "no selection, no form";
    EXPECT_TRUE(stored().empty());
}

// A mode other than new (15), edit (5) and print (10) hands back as an
// error at once: no menu, no form, and the stored report stays as it was.
TEST_F(CallReportProgramTest, ModeItDoesNotServeHandsBackAsAnErrorAndWritesNothing) {
    expect_handed_back(run(launch("15"), PICK_MARCH_15 + "text Big order\nkey F2\n"));
    const std::vector<std::string> before = stored();
    ASSERT_EQ(before.size(), 1u);
    for (const char* mode : {"x", "0", "7", "99", "1099", "1049", "-5", ""}) {
        SCOPED_TRACE(std::string("mode \"") + mode + "\"");
        // What a person would type on the report of an editable form.
        const ProgramResult result = run(launch(mode), "key a\ntext Lost\nkey F2\n");
        expect_handed_back(result);
        EXPECT_TRUE(has(result.trace, "hand back after an error\n"));
        EXPECT_FALSE(has(result.trace, "call report chosen")) << result.trace;
        EXPECT_FALSE(has(result.trace, "call report form")) << result.trace;
        EXPECT_FALSE(has(result.trace, "date menu")) << result.trace;
        EXPECT_EQ(stored(), before);
    }
    // The modes it serves end as usual.
    const ProgramResult edited = run(launch("5"), "key a\nkey Esc\n");
    expect_handed_back(edited);
    EXPECT_TRUE(has(edited.trace, "hand back at the end\n"));
}

TEST_F(CallReportProgramTest, HandBackRowCarriesMouseHelpAndPointerStyle) {
    struct Case {
        const char* hover;
        const char* pointer;
        Row row;
    };
    const Case cases[] = {
        {"1", "2", {"0", "TAVRO.EXE", "10", "5", "1", "0", "0", "2"}},
        {"0", "1", {"0", "TAVRO.EXE", "10", "5", "0", "0", "0", "1"}},
        {"2", "5", {"0", "TAVRO.EXE", "10", "5", "0", "0", "0", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hover) + " " + c.pointer);
        const ProgramResult result = run(launch("15", "ACME", "1", c.hover, c.pointer), PICK_MARCH_15 + "key Esc\n");
        expect_handed_back(result, c.row);
    }
}

TEST_F(CallReportProgramTest, CustomerNameArrivesWithItsBlanksInAnyListSlot) {
    const std::string long_name = std::string(60, 'L') + UNIT_SEPARATOR + "TAIL" + UNIT_SEPARATOR + "CUT";
    struct Case {
        std::string customer, slot, key;
    };
    const Case cases[] = {
        {"ACME" + UNIT_SEPARATOR + "SUPPLY", "1", "ACME SUPPLY|2631|01"},
        {"NEW" + UNIT_SEPARATOR + "ACME" + UNIT_SEPARATOR + "CO", "16", "NEW ACME CO|2631|01"},
        {"ACME", "0", "ACME|2631|01"},   // outside 1..16: slot a
        {"ACME", "17", "ACME|2631|01"},
        {"ACME", "x", "ACME|2631|01"},
        // Cut to the 65 characters a report key leaves for the name.
        {long_name, "3", std::string(60, 'L') + " TAIL|2631|01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot + " " + c.key);
        const ProgramResult result = run(launch("15", c.customer, c.slot), PICK_MARCH_15 + "key Esc\n");
        expect_handed_back(result);
        EXPECT_EQ(lines_with(result.trace, "call report new"),
                  (std::vector<std::string>{"call report new " + c.key}));
    }
}

TEST_F(CallReportProgramTest, FormRunsInTheModeOfTheLaunch) {
    // A report to edit and print.
    expect_handed_back(run(launch("15"), PICK_MARCH_15 + "text Big order\nkey F2\n"));
    struct Case {
        const char* mode;
        std::string script;
        std::vector<std::string> forms;
    };
    const Case cases[] = {
        // A new report's call date is picked first (PICK_MARCH_15).
        {"15", "text FCC15\nkey Esc\n", {"call report form page 1 mode 15"}},
        // F1 answered No: the form goes on in edit mode, not in mode 50.
        {"5", "key a\nkey F1\nkey N\nkey Esc\n", {"call report form page 1 mode 5"}},
        {"10", PRINT_FIRST_REPORT + COPIES, {"call report form page 1 mode 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const ProgramResult result = run(launch(c.mode), c.script);
        expect_handed_back(result);
        EXPECT_EQ(lines_with(result.trace, "call report form"), c.forms);
    }
    const ProgramResult printed = run(launch("10"), PRINT_FIRST_REPORT + COPIES);
    EXPECT_TRUE(has(printed.trace, "call report chosen ACME SUPPLY|2631|01\n"));
    EXPECT_TRUE(has(printed.trace, "call report print mode 10\n"));
    EXPECT_EQ(stored(), (std::vector<std::string>{report_bytes("ACME SUPPLY", "01", "Big order")}));
}

TEST_F(CallReportProgramTest, NewReportsOfADayTakeTheFirstFreeNumber) {
    // Launched from list slot p; the first report creates the file.
    const ProgramResult first = run(launch("15", "ACME" + UNIT_SEPARATOR + "SUPPLY", "16"), PICK_MARCH_15 + "text One\nkey F2\n");
    expect_handed_back(first);
    EXPECT_TRUE(has(first.trace, "message 34\n")) << "the Creating notice";
    EXPECT_EQ(lines_with(first.trace, "call report new"),
              (std::vector<std::string>{"call report new ACME SUPPLY|2631|01"}));
    const ProgramResult second = run(launch("15"), PICK_MARCH_15 + "text Two\nkey F2\n");
    expect_handed_back(second);
    EXPECT_FALSE(has(second.trace, "message 34\n"));
    EXPECT_EQ(lines_with(second.trace, "call report new"),
              (std::vector<std::string>{"call report new ACME SUPPLY|2631|02"}));
    EXPECT_EQ(stored(), (std::vector<std::string>{report_bytes("ACME SUPPLY", "01", "One"),
                                                  report_bytes("ACME SUPPLY", "02", "Two")}));

    // Report 01 deleted in edit mode: the next new report is 01 again.
    const ProgramResult deleted = run(launch("5"), "key a\nkey F1\nkey Y\n");
    expect_handed_back(deleted);
    EXPECT_TRUE(has(deleted.trace, "message 5\n")) << "the delete question";
    EXPECT_EQ(stored(), (std::vector<std::string>{report_bytes("ACME SUPPLY", "02", "Two")}));
    const ProgramResult again = run(launch("15"), PICK_MARCH_15 + "text Three\nkey F2\n");
    expect_handed_back(again);
    EXPECT_TRUE(has(again.trace, "call report new ACME SUPPLY|2631|01\n"));
    EXPECT_FALSE(has(again.trace, "message 34\n"));
    EXPECT_EQ(stored(), (std::vector<std::string>{report_bytes("ACME SUPPLY", "01", "Three"),
                                                  report_bytes("ACME SUPPLY", "02", "Two")}));
}

TEST_F(CallReportProgramTest, EditedReportIsReadAndReplacedUnderItsKey) {
    expect_handed_back(run(launch("15"), PICK_MARCH_15 + "text Big order\nkey F2\n"));
    expect_handed_back(run(launch("15", "ZED"), PICK_MARCH_15 + "text Other\nkey F2\n"));
    // The stored name is kept when the cursor goes to its end first.
    const ProgramResult edited = run(launch("5"), "key a\nkey End\ntext  soon\nkey F2\n");
    expect_handed_back(edited);
    EXPECT_TRUE(has(edited.trace, "call report chosen ACME SUPPLY|2631|01\n"));
    EXPECT_EQ(lines_with(edited.trace, "call report new"), std::vector<std::string>{});
    EXPECT_EQ(stored(), (std::vector<std::string>{report_bytes("ACME SUPPLY", "01", "Big order soon"),
                                                  std::string(report_bytes("ZED", "01", "Other"))}));
}

TEST_F(CallReportProgramTest, CustomerWithoutReportsHasNothingToEdit) {
    // No file: an empty menu, left with Esc; a file without the customer's
    // reports: the nothing-on-file notice. A name that is only part of a
    // stored customer's name has no reports of its own.
    const ProgramResult empty = run(launch("5", "ACME"), "key Esc\n");
    expect_handed_back(empty);
    EXPECT_FALSE(has(empty.trace, "call report form"));
    expect_handed_back(run(launch("15", "ACME" + UNIT_SEPARATOR + "SUPPLY"), PICK_MARCH_15 + "key F2\n"));
    const ProgramResult none = run(launch("5", "ACME"), "key Enter\n");
    expect_handed_back(none);
    EXPECT_TRUE(has(none.trace, "message 8\n"));
    EXPECT_FALSE(has(none.trace, "call report form"));
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(CallReportProgramTest, ExportLeavesTheDatabaseAlone) {
    // The form goes on after the export and is left with Esc.
    const ProgramResult result = run(launch("15"), PICK_MARCH_15 + "text Not kept\nkey F4\nkey Esc\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "call report print mode 45\n"));
    EXPECT_TRUE(stored().empty());
}

TEST_F(CallReportProgramTest, UnreadableReportFileShowsItsStatusAndHandsBack) {
    // Not a record file: the new report's key cannot be looked up.
    ASSERT_TRUE(write_file(data + "/SCALLREP.TDB", "not a record file"));
    const ProgramResult result = run(launch("15"), PICK_MARCH_15 + "key Enter\n");  // closes the status box
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "db status 5\n")) << result.trace;
    EXPECT_FALSE(has(result.trace, "call report form"));
    EXPECT_EQ(read_file(data + "/SCALLREP.TDB"), "not a record file");
}

}  // namespace

namespace {

// A call report database refused at its first open (its update flag set,
// as a program without the journal leaves it when it is ended in a
// change) is reported by the selection menu with the status box before it
// takes a key, and the run hands back with the file left as it was.
TEST_F(CallReportProgramTest, ADamagedDatabaseIsReportedByTheMenuBeforeAnyKey) {
    expect_handed_back(run(launch("15"), PICK_MARCH_15 + "text Big order\nkey F2\n"));
    const std::string path = data + "/SCALLREP.TDB";
    std::string bytes = read_file(path);
    ASSERT_GE(bytes.size(), 20u);
    bytes[6] = static_cast<char>(bytes[6] | 1);
    ASSERT_TRUE(write_file(path, bytes));
    const ProgramResult r = run(launch("5"), "key Enter\nkey a\nkey F2\n");
    const size_t box = r.trace.find("db status 5\n");
    ASSERT_NE(box, std::string::npos) << r.trace;
    const size_t first_key = r.trace.find("\nkey ");
    EXPECT_TRUE(first_key == std::string::npos || box < first_key) << "the box before any key:\n" << r.trace;
    EXPECT_FALSE(has(r.trace, "call report form"));
    EXPECT_EQ(read_file(path), bytes) << "the damaged file is left as it was";
}

}  // namespace
