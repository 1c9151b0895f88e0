// TAVRO7.EXE run headless as the main menu program starts it, with the
// virtual clock and a set date, in a fresh data directory from tavro-init
// and the argument recorder standing in for the main menu program. The
// stored reports are read back with tdbtool; the trace shows each report
// key the program makes or chooses and the mode the form runs in.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../platform/programs/test_processes.h"

namespace {

constexpr size_t RECORD_SIZE = 1070;
const std::string UNIT_SEPARATOR(1, '\x1f');

using Row = std::vector<std::string>;

// The launch row of the main menu: name, action, mode, mouse help, printer
// flag, customer, list slot, pointer style.
Row launch(const std::string& mode, const std::string& customer = "ACME" + UNIT_SEPARATOR + "SUPPLY",
           const std::string& slot = "1", const std::string& hover = "1", const std::string& pointer = "2") {
    return {"TAVRO7.EXE", "0", mode, hover, "0", customer, slot, pointer};
}
// What the program hands back (slot 0 included).
const Row HAND_BACK = {"0", "TAVRO.EXE", "10", "5", "1", "0", "0", "2"};

std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            i++;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct ProgramResult {
    ProgramRun run;
    std::vector<Recorded> started;
    std::string trace;
};

bool has(const std::string& trace, const std::string& piece) { return trace.find(piece) != std::string::npos; }

std::vector<std::string> lines_with(const std::string& trace, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : split_after(trace, '\n'))
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

class CallReportProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = make_temp_dir();
        ASSERT_FALSE(root.empty());
        data = root + "/data";
        bin = root + "/bin";
        ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
        ASSERT_EQ(run_program({INIT_PATH, data}, {}).status, 0);
        ASSERT_EQ(symlink(RECORDER_PATH, (bin + "/TAVRO.EXE").c_str()), 0);
    }
    void TearDown() override { remove_tree(root); }

    // One run of the program on 15 March 2001 (day 2631) with a key script.
    ProgramResult run(const Row& row, const std::string& script, const std::string& date = "2001-03-15") {
        write_file(root + "/script", script);
        unlink((root + "/started").c_str());
        unlink((root + "/trace").c_str());
        Row args = row;
        args.insert(args.begin(), PROGRAM_PATH);
        char old_dir[4096];
        EXPECT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        EXPECT_EQ(chdir(data.c_str()), 0);
        ProgramResult result;
        result.run = run_program(args, {"TAVRO_VIDEO=headless", "TAVRO_CLOCK=virtual", "TAVRO_DATE=" + date,
                                        "TAVRO_INPUT=" + root + "/script", "TAVRO_TRACE=" + root + "/trace",
                                        "TAVRO_BIN=" + bin, "TAVRO_RECORD_FILE=" + root + "/started"});
        EXPECT_EQ(chdir(old_dir), 0);
        result.started = read_records(root + "/started");
        result.trace = read_file(root + "/trace");
        return result;
    }

    void expect_handed_back(const ProgramResult& result, const Row& row = HAND_BACK) {
        EXPECT_EQ(result.run.status, 0) << result.run.output;
        ASSERT_EQ(result.started.size(), 1u) << result.trace;
        EXPECT_EQ(result.started[0].args, row);
        EXPECT_TRUE(has(result.trace, "message 19\n")) << "Returning To the main menu";
    }

    // Every stored report, in key order, padded to the record size.
    std::vector<std::string> stored() {
        std::vector<std::string> records;
        if (access((data + "/SCALLREP.TDB").c_str(), F_OK) != 0) return records;
        const ProgramRun dump = run_program({TDBTOOL_PATH, "dump", data + "/SCALLREP.TDB"}, {});
        EXPECT_EQ(dump.status, 0);
        for (const std::string& line : split_after(dump.output, '\n')) {
            std::string record = unescape(line);
            record.resize(RECORD_SIZE, '\0');
            records.push_back(record);
        }
        return records;
    }

    std::string root, data, bin;
};

// A report of a customer as stored: key, day number, date and business
// potential, NUL everywhere else.
std::string report_bytes(const std::string& customer, const std::string& sequence, const std::string& potential) {
    std::string r(RECORD_SIZE, '\0');
    const std::string key = customer + "\x7f" "2631" "\x7f" + sequence;
    r.replace(0, key.size(), key);
    r.replace(74, 4, "2631");
    r.replace(79, 8, "03-15-01");
    r.replace(460, potential.size(), potential);
    return r;
}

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
        EXPECT_TRUE(has(result.run.output, "\"TAVRO7.EXE\""));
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
        const ProgramResult result = run(launch("15", "ACME", "1", c.hover, c.pointer), "key Esc\n");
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
        const ProgramResult result = run(launch("15", c.customer, c.slot), "key Esc\n");
        expect_handed_back(result);
        EXPECT_EQ(lines_with(result.trace, "call report new"),
                  (std::vector<std::string>{"call report new " + c.key}));
    }
}

TEST_F(CallReportProgramTest, FormRunsInTheModeOfTheLaunch) {
    // A report to edit and print.
    expect_handed_back(run(launch("15"), "text Big order\nkey F2\n"));
    struct Case {
        const char* mode;
        const char* script;
        std::vector<std::string> forms;
    };
    const Case cases[] = {
        {"15", "key Esc\n", {"call report form page 1 mode 15"}},
        // F1 answered No: the form goes on in edit mode, not in mode 50.
        {"5", "key a\nkey F1\nkey N\nkey Esc\n", {"call report form page 1 mode 5", "call report form page 1 mode 5"}},
        {"10", "key a\n", {"call report form page 1 mode 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const ProgramResult result = run(launch(c.mode), c.script);
        expect_handed_back(result);
        EXPECT_EQ(lines_with(result.trace, "call report form"), c.forms);
    }
    const ProgramResult printed = run(launch("10"), "key a\n");
    EXPECT_TRUE(has(printed.trace, "call report chosen ACME SUPPLY|2631|01\n"));
    EXPECT_TRUE(has(printed.trace, "call report print mode 10\n"));
    EXPECT_EQ(stored(), (std::vector<std::string>{report_bytes("ACME SUPPLY", "01", "Big order")}));
}

TEST_F(CallReportProgramTest, NewReportsOfADayTakeTheFirstFreeNumber) {
    // F3 saves and starts the next new report of the same customer at once,
    // from list slot a, where the form put the name (launched from slot p).
    const ProgramResult first =
        run(launch("15", "ACME" + UNIT_SEPARATOR + "SUPPLY", "16"), "text One\nkey F3\ntext Two\nkey F3\nkey Esc\n");
    expect_handed_back(first);
    EXPECT_TRUE(has(first.trace, "message 34\n")) << "the Creating notice";
    EXPECT_EQ(lines_with(first.trace, "call report new"),
              (std::vector<std::string>{"call report new ACME SUPPLY|2631|01", "call report new ACME SUPPLY|2631|02",
                                        "call report new ACME SUPPLY|2631|03"}));
    // The image is kept between reports: the form starts from the last one.
    EXPECT_EQ(stored(), (std::vector<std::string>{report_bytes("ACME SUPPLY", "01", "One"),
                                                  report_bytes("ACME SUPPLY", "02", "OneTwo")}));

    // Report 01 deleted in edit mode: the next new report is 01 again.
    const ProgramResult deleted = run(launch("5"), "key a\nkey F1\nkey Y\n");
    expect_handed_back(deleted);
    EXPECT_TRUE(has(deleted.trace, "message 5\n")) << "the delete question";
    EXPECT_EQ(stored(), (std::vector<std::string>{report_bytes("ACME SUPPLY", "02", "OneTwo")}));
    const ProgramResult again = run(launch("15"), "text Three\nkey F2\n");
    expect_handed_back(again);
    EXPECT_TRUE(has(again.trace, "call report new ACME SUPPLY|2631|01\n"));
    EXPECT_FALSE(has(again.trace, "message 34\n"));
    EXPECT_EQ(stored(), (std::vector<std::string>{report_bytes("ACME SUPPLY", "01", "Three"),
                                                  report_bytes("ACME SUPPLY", "02", "OneTwo")}));
}

TEST_F(CallReportProgramTest, EditedReportIsReadAndReplacedUnderItsKey) {
    expect_handed_back(run(launch("15"), "text Big order\nkey F2\n"));
    expect_handed_back(run(launch("15", "ZED"), "text Other\nkey F2\n"));
    // F3 on an edited report saves it as F2 does and ends the run.
    const ProgramResult edited = run(launch("5"), "key a\ntext  soon\nkey F3\n");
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
    expect_handed_back(run(launch("15", "ACME" + UNIT_SEPARATOR + "SUPPLY"), "key F2\n"));
    const ProgramResult none = run(launch("5", "ACME"), "key Enter\n");
    expect_handed_back(none);
    EXPECT_TRUE(has(none.trace, "message 8\n"));
    EXPECT_FALSE(has(none.trace, "call report form"));
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(CallReportProgramTest, ExportLeavesTheDatabaseAlone) {
    const ProgramResult result = run(launch("15"), "text Not kept\nkey F4\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "call report print mode 45\n"));
    EXPECT_TRUE(stored().empty());
}

TEST_F(CallReportProgramTest, UnreadableReportFileShowsItsStatusAndHandsBack) {
    // Not a record file: the new report's key cannot be looked up.
    ASSERT_TRUE(write_file(data + "/SCALLREP.TDB", "not a record file"));
    const ProgramResult result = run(launch("15"), "key Enter\n");  // closes the status box
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "db status 5\n")) << result.trace;
    EXPECT_FALSE(has(result.trace, "call report form"));
    EXPECT_EQ(read_file(data + "/SCALLREP.TDB"), "not a record file");
}

}  // namespace
