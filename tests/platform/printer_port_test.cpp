// The printer: the status byte, a command run with the print file as its
// own argument, a device that receives the bytes, and the trace of a send.
#include "printer_port.h"

#include "test_processes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <sys/stat.h>

namespace {

// Stands in for a real print command: each run adds its arguments and environment to the file
// TAVRO_RECORD_FILE names, and it ends with the status in TAVRO_RECORD_EXIT.
const std::string RECORDER = std::string(TAVRO_TEST_BIN_DIR) + "/tavro_argv_recorder";
const std::string PROBE = std::string(TAVRO_TEST_BIN_DIR) + "/tavro_io_probe";

// The environment variables the tests change in this process. One that a new test sets must be
// added here, or its value leaks into later tests.
const char* const SETTINGS[] = {"TAVRO_LPT1", "TAVRO_LPT1_STATUS", "TAVRO_LPT1_DEVICE_DIR",
                                "TAVRO_RECORD_FILE", "TAVRO_RECORD_EXIT", "PATH"};

// Gives each test a fresh folder and a known environment, then puts the environment and the
// current directory back. TAVRO_LPT1 is saved but not cleared, so a test has to set it before it
// asks for a status or sends.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : SETTINGS) {
            const char* value = std::getenv(name);
            // The value is copied because a later setenv may invalidate the pointer from getenv.
            // An unset variable is saved as "", so was_set has to tell it from one set to an empty
            // text.
            saved.push_back(value != nullptr ? value : "");
            was_set.push_back(value != nullptr);
        }
        // A status, device folder or exit code left in the caller's environment would change the
        // results.
        unsetenv("TAVRO_LPT1_STATUS");
        unsetenv("TAVRO_LPT1_DEVICE_DIR");
        unsetenv("TAVRO_RECORD_EXIT");
        dir = make_temp_dir();
        ASSERT_FALSE(dir.empty());
        record = dir + "/record";
        setenv("TAVRO_RECORD_FILE", record.c_str(), 1);
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        old_cwd = cwd;
    }
    void TearDown() override {
        // Leaves the temporary folder before it is removed, since a test may have made it the
        // current directory.
        ASSERT_EQ(chdir(old_cwd.c_str()), 0);
        for (size_t i = 0; i < std::size(SETTINGS); ++i) {
            if (was_set[i])
                setenv(SETTINGS[i], saved[i].c_str(), 1);
            else
                unsetenv(SETTINGS[i]);
        }
        remove_tree(dir);
    }
    std::string at(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
    std::string record;
    std::string old_cwd;
    // Runs parallel to SETTINGS, as does was_set: index i in all three is the same variable.
    std::vector<std::string> saved;
    std::vector<bool> was_set;
};

TEST_F(PrinterTest, TheCommandGetsItsWordsAndThePrintFileAsItsOwnArgument) {
    // Two blanks and a tab between words make no empty arguments.
    setenv("TAVRO_LPT1", (" " + RECORDER + " -d office  -o\traw ").c_str(), 1);
    // The files are named relative to this folder. With a full path in front, "-rf.PRN" could
    // never look like an option.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    struct Case {
        const char* file;
        const char* argument;
    };
    // Blanks, quotes and shell characters have to arrive unchanged in one argument. The literal is
    // split after \x1f because the digits of "31" would otherwise be read as part of the escape.
    const Case cases[] = {
        {"CALENDAR.PRN", "CALENDAR.PRN"},
        {"my report; rm -rf x.PRN", "my report; rm -rf x.PRN"},
        {"$(echo hi) `id` | > *.PRN", "$(echo hi) `id` | > *.PRN"},
        {"tab\tand\x1f" "31.PRN", "tab\tand\x1f" "31.PRN"},
        // A name that would read as an option is passed as a path.
        {"-rf.PRN", "./-rf.PRN"},
    };
    for (const Case& c : cases) ASSERT_TRUE(write_file(c.file, "LINE\r\n"));
    for (const Case& c : cases) EXPECT_EQ(printer_send_file(PRINTER_LPT1, c.file), 0) << c.file;

    std::vector<Recorded> runs = read_records(record);
    // One record per send, in the order sent, so runs[i] belongs to cases[i]. The assertion also
    // guards runs[0] below.
    ASSERT_EQ(runs.size(), std::size(cases));
    for (size_t i = 0; i < runs.size(); ++i) {
        std::vector<std::string> expected = {RECORDER, "-d", "office", "-o", "raw", cases[i].argument};
        EXPECT_EQ(runs[i].args, expected);
    }
    // The command runs with the program's environment.
    const std::vector<std::string>& env = runs[0].env;
    EXPECT_NE(std::find(env.begin(), env.end(), "TAVRO_RECORD_FILE=" + record), env.end());
}

TEST_F(PrinterTest, TheCommandsExitStatusSaysWhetherTheSendWorked) {
    setenv("TAVRO_LPT1", RECORDER.c_str(), 1);
    ASSERT_TRUE(write_file(at("EXPENSE.PRN"), "report"));
    // The command inherits this process's environment, so the recorder sees the value. Its status
    // 3 comes back from the send as plain -1.
    setenv("TAVRO_RECORD_EXIT", "3", 1);
    EXPECT_EQ(printer_send_file(PRINTER_LPT1, at("EXPENSE.PRN").c_str()), -1);
    EXPECT_EQ(read_records(record).size(), 1u);
    setenv("TAVRO_RECORD_EXIT", "0", 1);
    EXPECT_EQ(printer_send_file(PRINTER_LPT1, at("EXPENSE.PRN").c_str()), 0);

    // A missing print file is not sent: the command does not run.
    EXPECT_EQ(printer_send_file(PRINTER_LPT1, at("MISSING.PRN").c_str()), -1);
    // Still the two runs from above, the one that ended with 3 and the one that ended with 0.
    EXPECT_EQ(read_records(record).size(), 2u);
    // A missing command, and a port other than LPT1.
    setenv("TAVRO_LPT1", "tavro-no-such-print-command -x", 1);
    EXPECT_EQ(printer_send_file(PRINTER_LPT1, at("EXPENSE.PRN").c_str()), -1);
    setenv("TAVRO_LPT1", RECORDER.c_str(), 1);
    // The command set here works, so the -1 can only come from the port number.
    EXPECT_EQ(printer_send_file(1, at("EXPENSE.PRN").c_str()), -1);
    EXPECT_EQ(read_records(record).size(), 2u);
}

TEST_F(PrinterTest, ACommandIsReadyWhenItExists) {
    ASSERT_TRUE(write_file(at("not-executable"), "data"));
    // Mode 0700 gives the folder its execute bit, so a check of that bit alone would wrongly take
    // it for a command.
    ASSERT_EQ(mkdir(at("folder").c_str(), 0700), 0);
    // The first PATH entry does not exist, and the search has to go on to the second.
    setenv("PATH", (std::string("/nonexistent:") + TAVRO_TEST_BIN_DIR).c_str(), 1);
    struct Case {
        std::string command;
        int status;
    };
    const Case cases[] = {
        {RECORDER, PRINTER_STATUS_READY},
        {RECORDER + " -d office", PRINTER_STATUS_READY},
        {"tavro_argv_recorder", PRINTER_STATUS_READY},  // found on PATH
        {"tavro-no-such-print-command", PRINTER_STATUS_ABSENT},
        {"/nonexistent/lp", PRINTER_STATUS_ABSENT},
        {at("not-executable"), PRINTER_STATUS_ABSENT},
        {at("folder"), PRINTER_STATUS_ABSENT},
    };
    for (const Case& c : cases) {
        setenv("TAVRO_LPT1", c.command.c_str(), 1);
        EXPECT_EQ(printer_status(PRINTER_LPT1), c.status) << c.command;
    }
    setenv("TAVRO_LPT1", RECORDER.c_str(), 1);
    EXPECT_EQ(printer_status(1), PRINTER_STATUS_ABSENT);
}

TEST_F(PrinterTest, ADeviceReceivesTheBytesAsTheyAre) {
    // A TAVRO_LPT1 path inside this folder is treated as a device to write to, not as a command to
    // run.
    setenv("TAVRO_LPT1_DEVICE_DIR", dir.c_str(), 1);
    std::string device = at("lp0");
    setenv("TAVRO_LPT1", device.c_str(), 1);
    // Missing device: not there, nothing sent.
    EXPECT_EQ(printer_status(PRINTER_LPT1), PRINTER_STATUS_ABSENT);
    // The line ends, the form feed and the text after Ctrl-Z must all get through: nothing is
    // translated, and Ctrl-Z does not end the data.
    std::string bytes = "FORECAST\r\n\x0c\x1a after Ctrl-Z\r\n";
    bytes += std::string(20000, 'x');
    ASSERT_TRUE(write_file(at("FORECAST.PRN"), bytes));
    // The print file exists, so the failure comes from the missing device.
    EXPECT_EQ(printer_send_file(PRINTER_LPT1, at("FORECAST.PRN").c_str()), -1);

    // A plain file stands in for the device: each send is appended.
    ASSERT_TRUE(write_file(device, ""));
    EXPECT_EQ(printer_status(PRINTER_LPT1), PRINTER_STATUS_READY);
    EXPECT_EQ(printer_send_file(PRINTER_LPT1, at("FORECAST.PRN").c_str()), 0);
    EXPECT_EQ(printer_send_file(PRINTER_LPT1, at("FORECAST.PRN").c_str()), 0);
    EXPECT_EQ(read_file(device), bytes + bytes);

    // Outside the device folder the same path names a command, and a plain
    // file is no command.
    unsetenv("TAVRO_LPT1_DEVICE_DIR");
    EXPECT_EQ(printer_status(PRINTER_LPT1), PRINTER_STATUS_ABSENT);
}

TEST_F(PrinterTest, AStreamDeviceIsThereOnlyWhileSomeoneReads) {
    setenv("TAVRO_LPT1_DEVICE_DIR", dir.c_str(), 1);
    std::string device = at("lp1");
    ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
    setenv("TAVRO_LPT1", device.c_str(), 1);
    ASSERT_TRUE(write_file(at("TICKLER.PRN"), "TICKLER\r\n"));
    // Opening a FIFO for writing normally blocks until a reader comes. Both calls have to return
    // at once instead, or the test would hang here.
    EXPECT_EQ(printer_status(PRINTER_LPT1), PRINTER_STATUS_ABSENT);
    EXPECT_EQ(printer_send_file(PRINTER_LPT1, at("TICKLER.PRN").c_str()), -1);

    // O_NONBLOCK lets the read end open with no writer yet; a blocking open would wait forever, as
    // the writer is this same thread.
    int reader = open(device.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(printer_status(PRINTER_LPT1), PRINTER_STATUS_READY);
    // The few bytes fit in the pipe's buffer, so the send can finish before anything is read.
    EXPECT_EQ(printer_send_file(PRINTER_LPT1, at("TICKLER.PRN").c_str()), 0);
    char got[64] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 9);
    EXPECT_STREQ(got, "TICKLER\r\n");
    close(reader);
}

TEST_F(PrinterTest, TheStatusCanBeSetAndReadyMeansSelectedNotBusyNoFault) {
    // With no such command the port is absent by itself, so any other status below must come from
    // TAVRO_LPT1_STATUS.
    setenv("TAVRO_LPT1", "tavro-no-such-print-command", 1);
    struct Forced {
        const char* text;
        int status;
    };
    // A value is decimal or 0x hex, fills the whole text and fits in a byte: "144" equals 0x90,
    // while 0x190 is 400 and too large. Signs and blanks spoil it, and the status is then that of
    // the missing command.
    for (Forced f : {Forced{"0x90", 0x90}, Forced{"0x28", 0x28}, Forced{"144", 144}, Forced{"0", 0},
                     Forced{"0x190", PRINTER_STATUS_ABSENT}, Forced{"-1", PRINTER_STATUS_ABSENT},
                     Forced{"ready", PRINTER_STATUS_ABSENT}, Forced{"0x90 ", PRINTER_STATUS_ABSENT},
                     Forced{" 0x90", PRINTER_STATUS_ABSENT}, Forced{"+144", PRINTER_STATUS_ABSENT}}) {
        setenv("TAVRO_LPT1_STATUS", f.text, 1);
        EXPECT_EQ(printer_status(PRINTER_LPT1), f.status) << f.text;
    }

    // A row: one value a read, then the last for good; a new setting
    // starts its row from the beginning. A row with a bad value is ignored
    // as a whole.
    struct Row {
        const char* text;
        std::vector<int> reads;
    };
    const int absent = PRINTER_STATUS_ABSENT;
    // printer_status keeps its place in the row between calls and starts over when the text
    // changes. The order matters: the first and third rows are the same text, and the second one
    // between them causes the restart.
    const Row rows[] = {
        {"0x28,0x90", {0x28, 0x90, 0x90, 0x90}},  // out of paper, then loaded
        {"0x28,0x28,0x90", {0x28, 0x28, 0x90, 0x90}},
        {"0x28,0x90", {0x28, 0x90}},  // the same row again after another: from the start
        {"0x10,144,0", {0x10, 144, 0, 0}},
        {"0x28,", {absent, absent}},
        {",0x90", {absent}},
        {"0x28,,0x90", {absent}},
        {"0x28,0x900", {absent}},
        {"0x28;0x90", {absent}},
    };
    for (const Row& r : rows) {
        setenv("TAVRO_LPT1_STATUS", r.text, 1);
        std::vector<int> reads;
        // Reads as often as the row expects, which can be past its end: "0x28,0x90" read four
        // times gives 0x28 and then 0x90 three times.
        for (size_t i = 0; i < r.reads.size(); ++i) reads.push_back(printer_status(PRINTER_LPT1));
        EXPECT_EQ(reads, r.reads) << r.text;
    }

    struct Ready {
        int status;
        bool ready;
    };
    // These cases need 0x80 and 0x10 set and 0x20, 0x08 and 0x01 clear, with the other bits
    // ignored. So 0xD6 is ready, as 0xD6 & 0xB9 is 0x90, but 0xB0 is not, because 0x20 is set.
    for (Ready r : {Ready{0x90, true}, Ready{0xD0, true}, Ready{0xD6, true}, Ready{0x10, false},
                    Ready{0x80, false}, Ready{0xB0, false}, Ready{0x98, false}, Ready{0x91, false},
                    Ready{0x00, false}, Ready{0xFF, false}})
        EXPECT_EQ(printer_status_ready(r.status), r.ready) << std::hex << r.status;
}

// A send in a program of its own, with the trace on.
TEST_F(PrinterTest, EverySendIsTraced) {
    std::string trace = at("trace.txt");
    std::string file = at("SCALLREP.PRN");
    ASSERT_TRUE(write_file(file, "CALL REPORT\r\n"));
    struct Case {
        const char* exit_status;
        const char* output;
        std::string line;
    };
    // The trace keeps the command's own exit status, 3, where the caller sees only -1.
    const Case cases[] = {
        {"0", "sent 0\n", "print " + file + " -> " + RECORDER + " -o raw status 0"},
        {"3", "sent -1\n", "print " + file + " -> " + RECORDER + " -o raw status 3"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        ProgramRun run = run_program({PROBE, "print", file},
                                     {"TAVRO_TRACE=" + trace, "TAVRO_LPT1=" + RECORDER + " -o raw",
                                      std::string("TAVRO_RECORD_EXIT=") + c.exit_status});
        // The probe ends with 0 even when the send failed; the failure shows in its output.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, c.output);
        expected.push_back(c.line);
    }
    // Both runs add to the same trace file. Comparing the whole of it shows that each send wrote
    // exactly one line, in order.
    EXPECT_EQ(read_lines(trace), expected);
}

}  // namespace
