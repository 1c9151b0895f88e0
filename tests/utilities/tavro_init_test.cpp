// tavro-init makes MONTHS.TDB in the data directory, judged by tdbtool's
// dump and check against an independent calendar, and leaves a month table
// that is already there alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utility_test_support.h"
#include "record_text.h"

namespace {

// The 26 bytes of a record are a two-byte year index and twelve two-byte weekdays, low byte first.
// The status check is an EXPECT because an ASSERT cannot be used in a function that returns a
// value, so callers check the record count themselves.
std::vector<std::string> dump_records(const std::string& path) {
    const ProgramRun run = run_program(TDBTOOL_PATH, {"tdbtool", "dump", path});
    EXPECT_EQ(run.status, 0) << run.err;
    return dumped_records(run.out, 26);
}

TEST(TavroInit, MakesTheMonthTableOfEveryYear) {
    ScratchDir scratch;
    // The scratch directory starts empty, so this run has to make the data directory too.
    const ProgramRun run = run_program(TAVRO_INIT_PATH, {"tavro-init", "data"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(path_exists("data/MONTHS.TDB"));
    ASSERT_TRUE(path_exists("data/MONTHS.TDX"));

    const ProgramRun check = run_program(TDBTOOL_PATH, {"tdbtool", "check", "data/MONTHS.TDB"});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_EQ(check.out, "");

    const std::vector<std::string> records = dump_records("data/MONTHS.TDB");
    // An ASSERT, since the loop below indexes 16 records and would read past the end of a shorter
    // list.
    ASSERT_EQ(records.size(), 16u);
    for (int index = 1; index <= 16; index++) {
        const std::string& r = records[static_cast<size_t>(index - 1)];  // key order is year order
        // Index 1 stands for 1994 and index 16 for 2009.
        SCOPED_TRACE(1993 + index);
        EXPECT_EQ(static_cast<uint8_t>(r[0]), index);
        EXPECT_EQ(r[1], '\0');
        for (int month = 1; month <= 12; month++) {
            // January's weekday is at offset 2 and December's at 24. For 1 January 1994,
            // zeller_weekday gives 6, a Saturday.
            EXPECT_EQ(static_cast<uint8_t>(r[static_cast<size_t>(2 * month)]), zeller_weekday(1993 + index, month, 1))
                << "month " << month;
            EXPECT_EQ(r[static_cast<size_t>(2 * month + 1)], '\0');
        }
    }
}

TEST(TavroInit, LeavesAMonthTableThatIsThereAlone) {
    ScratchDir scratch;
    ASSERT_EQ(mkdir("data", 0755), 0);
    // A table of one record, made with tdbtool.
    ASSERT_EQ(run_program(TDBTOOL_PATH, {"tdbtool", "create", "data/MONTHS.TDB", "26", "2"}).status, 0);
    // The doubled backslashes put escape text in the file, not raw bytes.
    ASSERT_TRUE(write_file("line.txt", "\\x05\\x00\\x01\n"));
    const int fd = open("line.txt", O_RDONLY);
    ASSERT_GE(fd, 0);
    // Forked by hand because run_program ties standard input to /dev/null, while this insert takes
    // its record from there.
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fd, 0);
        execl(TDBTOOL_PATH, "tdbtool", "insert", "data/MONTHS.TDB", static_cast<char*>(nullptr));
        // Reached only when execl fails; it keeps the child from running on through the test, and
        // 127 fails the status check below.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(fd);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string table = read_file("data/MONTHS.TDB");
    const std::string index = read_file("data/MONTHS.TDX");

    const ProgramRun run = run_program(TAVRO_INIT_PATH, {"tavro-init", "data"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file("data/MONTHS.TDB"), table);
    EXPECT_EQ(read_file("data/MONTHS.TDX"), index);
    // Shows that the run went on to its other work after finding the month table.
    EXPECT_TRUE(path_exists("data/TAVPARAM.TDB"));
    EXPECT_EQ(dump_records("data/MONTHS.TDB").size(), 1u);
}

TEST(TavroInit, IndexWithoutItsMonthTableIsAFailureAndLeftAsItIs) {
    ScratchDir scratch;
    ASSERT_EQ(mkdir("data", 0755), 0);
    // Not a real index, so a rebuilt one would differ from it.
    ASSERT_TRUE(write_file("data/MONTHS.TDX", "stray"));
    const ProgramRun run = run_program(TAVRO_INIT_PATH, {"tavro-init", "data"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("MONTHS.TDX is there without MONTHS.TDB"), std::string::npos) << run.err;
    EXPECT_FALSE(path_exists("data/MONTHS.TDB"));
    EXPECT_EQ(read_file("data/MONTHS.TDX"), "stray");
}

TEST(TavroInit, SecondRunChangesNothing) {
    ScratchDir scratch;
    ASSERT_EQ(run_program(TAVRO_INIT_PATH, {"tavro-init", "data"}).status, 0);
    const std::string table = read_file("data/MONTHS.TDB");
    const std::string index = read_file("data/MONTHS.TDX");
    ASSERT_EQ(run_program(TAVRO_INIT_PATH, {"tavro-init", "data"}).status, 0);
    EXPECT_EQ(read_file("data/MONTHS.TDB"), table);
    EXPECT_EQ(read_file("data/MONTHS.TDX"), index);
}

}  // namespace
