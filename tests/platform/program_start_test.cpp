// Program start: one program replaced by another with the argument row and
// the environment as given, found beside the running executable or in the
// folder TAVRO_BIN names; a start that fails returns; every start traced.
#include "program_start.h"

#include "test_processes.h"

#include <climits>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace {

const std::string BIN = TAVRO_TEST_BIN_DIR;
const std::string RECORDER = BIN + "/tavro_argv_recorder";
const std::string PROBE = BIN + "/tavro_io_probe";

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TAVRO_BIN");
        had_setting = old != nullptr;
        if (had_setting) old_setting = old;
        unsetenv("TAVRO_BIN");
        dir = make_temp_dir();
        ASSERT_FALSE(dir.empty());
        record = dir + "/record";
        trace = dir + "/trace.txt";
    }
    void TearDown() override {
        if (had_setting)
            setenv("TAVRO_BIN", old_setting.c_str(), 1);
        else
            unsetenv("TAVRO_BIN");
        remove_tree(dir);
    }

    // Runs the probe, which starts name with the row in its place.
    ProgramRun start(const std::string& name, const std::vector<std::string>& row,
                     std::vector<std::string> changes) {
        std::vector<std::string> args = {PROBE, "start", name};
        args.insert(args.end(), row.begin(), row.end());
        changes.push_back("TAVRO_RECORD_FILE=" + record);
        changes.push_back("TAVRO_TRACE=" + trace);
        last_environment = changed_environment(with_test_printer(changes));
        return run_program(args, changes);
    }

    std::string dir, record, trace;
    std::vector<std::string> last_environment;
    bool had_setting = false;
    std::string old_setting;
};

TEST_F(ProgramStart, TheStartedProgramGetsTheRowExactlyAndTheEnvironment) {
    // A hand-back row: slot 0 first, then the main menu program's own name,
    // and arguments that a command interpreter would have split or read.
    const std::vector<std::string> row = {
        "0", "TAVRO.EXE", "10", "4", "1", "0", "0", "2", "1",
        "ACME\x1f" "CORP", "two words", "", "a;b && c | d > e", "$(id) `id` *", "\"quoted\" \\back",
    };
    ProgramRun run = start("tavro_argv_recorder", row,
                           {"TAVRO_BIN=" + BIN, "TAVRO_RECORD_EXIT=5", "TAVRO_MARK=kept as it is"});
    // The exit status is the started program's: the probe itself would end
    // with 7. What the probe printed before the start was written out.
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.output, "starting tavro_argv_recorder\n");
    std::vector<Recorded> runs = read_records(record);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].args, row);
    EXPECT_EQ(runs[0].env, last_environment);

    // One trace line, its arguments escaped so that each is one word.
    std::vector<std::string> expected = {
        "start tavro_argv_recorder 0 TAVRO.EXE 10 4 1 0 0 2 1 ACME\\x1fCORP two\\x20words \"\" "
        "a;b\\x20&&\\x20c\\x20|\\x20d\\x20>\\x20e $(id)\\x20`id`\\x20* \\x22quoted\\x22\\x20\\\\back",
    };
    EXPECT_EQ(read_lines(trace), expected);
}

TEST_F(ProgramStart, ProgramsAreFoundBesideTheRunningExecutable) {
    // The current directory and PATH hold a different program of the same
    // name, which must not be the one started.
    std::string here = dir + "/here";
    ASSERT_EQ(mkdir(here.c_str(), 0755), 0);
    ASSERT_EQ(symlink("/bin/false", (here + "/tavro_argv_recorder").c_str()), 0);
    std::vector<std::string> args = {PROBE, "start", "tavro_argv_recorder", "0", "TAVRO.EXE"};
    // run_program starts the probe by its path; the probe's own folder is
    // BIN, and it looks there.
    std::string cwd_before(PATH_MAX, '\0');
    ASSERT_NE(getcwd(cwd_before.data(), cwd_before.size()), nullptr);
    ASSERT_EQ(chdir(here.c_str()), 0);
    ProgramRun run = run_program(args, {"TAVRO_BIN", "PATH=" + here, "TAVRO_RECORD_FILE=" + record});
    ASSERT_EQ(chdir(cwd_before.c_str()), 0);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<Recorded> runs = read_records(record);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].args, (std::vector<std::string>{"0", "TAVRO.EXE"}));

    // In this process: the folder of the test executable.
    char real_bin[PATH_MAX];
    ASSERT_NE(realpath(BIN.c_str(), real_bin), nullptr);
    EXPECT_EQ(program_folder(), real_bin);
    EXPECT_EQ(program_path("TAVRO.EXE"), std::string(real_bin) + "/TAVRO.EXE");
}

TEST_F(ProgramStart, TavroBinNamesTheFolderInstead) {
    std::string folder = dir + "/suite";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(symlink(RECORDER.c_str(), (folder + "/TAVRO99.EXE").c_str()), 0);
    const std::vector<std::string> row = {"0", "TAVRO99.EXE", "10"};

    // Found in TAVRO_BIN, also when written with trailing slashes.
    for (const std::string& setting : {folder, folder + "/", folder + "//"}) {
        ProgramRun run = start("TAVRO99.EXE", row, {"TAVRO_BIN=" + setting});
        EXPECT_EQ(run.status, 0) << setting << ": " << run.output;
    }
    std::vector<Recorded> runs = read_records(record);
    ASSERT_EQ(runs.size(), 3u);
    for (const Recorded& r : runs) EXPECT_EQ(r.args, row);

    // With TAVRO_BIN set, the programs beside the executable are not looked
    // at; without it, the folder of TAVRO_BIN is not.
    ProgramRun beside = start("tavro_argv_recorder", row, {"TAVRO_BIN=" + folder});
    EXPECT_EQ(beside.status, 7);
    ProgramRun unset = start("TAVRO99.EXE", row, {"TAVRO_BIN"});
    EXPECT_EQ(unset.status, 7);
    EXPECT_EQ(read_records(record).size(), 3u);

    // In this process.
    struct Case {
        const char* setting;
        const char* folder;
        const char* path;  // of "TAVRO.EXE"
    };
    const Case cases[] = {
        {"/opt/tavro/bin", "/opt/tavro/bin", "/opt/tavro/bin/TAVRO.EXE"},
        {"/opt/tavro/bin///", "/opt/tavro/bin", "/opt/tavro/bin/TAVRO.EXE"},
        {"/", "/", "/TAVRO.EXE"},
        {"relative", "relative", "relative/TAVRO.EXE"},
    };
    for (const Case& c : cases) {
        setenv("TAVRO_BIN", c.setting, 1);
        EXPECT_EQ(program_folder(), c.folder);
        EXPECT_EQ(program_path("TAVRO.EXE"), c.path);
    }
    // A name holding a slash is a path of its own.
    EXPECT_EQ(program_path("/usr/bin/true"), "/usr/bin/true");
    EXPECT_EQ(program_path("./TAVRO.EXE"), "./TAVRO.EXE");
}

TEST_F(ProgramStart, AStartThatFailsReturnsWithTheReason) {
    ASSERT_TRUE(write_file(dir + "/TAVRO.EXE", "not a program"));
    ASSERT_EQ(chmod((dir + "/TAVRO.EXE").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir + "/FOLDER.EXE").c_str(), 0755), 0);
    struct Case {
        const char* name;
        const char* output;
    };
    const Case cases[] = {
        {"MISSING.EXE", "starting MISSING.EXE\nstart -1 No such file or directory\n"},
        {"TAVRO.EXE", "starting TAVRO.EXE\nstart -1 Permission denied\n"},
        {"FOLDER.EXE", "starting FOLDER.EXE\nstart -1 Permission denied\n"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        ProgramRun run = start(c.name, {"0", "TAVRO.EXE", "10"}, {"TAVRO_BIN=" + dir});
        EXPECT_EQ(run.status, 7) << c.name;
        EXPECT_EQ(run.output, c.output);
        expected.push_back(std::string("start ") + c.name + " 0 TAVRO.EXE 10");
        expected.push_back(std::string("start failed ") + c.name + ": " +
                           (std::strstr(c.output, "Permission") != nullptr ? "Permission denied"
                                                                            : "No such file or directory"));
    }
    EXPECT_EQ(read_lines(trace), expected);

    // Refused before any start is tried.
    const char* row[] = {"0", nullptr};
    errno = 0;
    EXPECT_EQ(program_replace("", row), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(program_replace(nullptr, row), -1);
    EXPECT_EQ(program_replace("TAVRO.EXE", nullptr), -1);
    // A failure in this process returns too.
    setenv("TAVRO_BIN", dir.c_str(), 1);
    errno = 0;
    EXPECT_EQ(program_replace("MISSING.EXE", row), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(ProgramStart, TraceArgumentsAreOneWordEach) {
    struct Case {
        const char* arg;
        const char* traced;
    };
    const Case cases[] = {
        {"TAVRO.EXE", "TAVRO.EXE"},
        {"", "\"\""},
        {" ", "\\x20"},
        {"A\x1f" "B", "A\\x1fB"},
        {"\\", "\\\\"},
        {"\"", "\\x22"},
        {"\t\r\n", "\\x09\\x0d\\x0a"},
        {"\x7f\x80\xff", "\\x7f\\x80\\xff"},
        {"!~", "!~"},
    };
    for (const Case& c : cases) EXPECT_EQ(program_trace_argument(c.arg), c.traced) << c.traced;
}

}  // namespace
