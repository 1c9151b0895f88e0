// tdbtool end to end: the program is run with an argument vector in a
// scratch directory, fed on standard input, and judged by its exit status,
// its output and the bytes it leaves in the files.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "database.h"
#include "engine_error.h"
#include "scratch_dir.h"

namespace {

// Forks the tool with pipes on its three standard streams and compares the outcome of each run
// with a table of cases or a fixed expectation. The base fixture gives each test its own directory
// and wraps the common commands; derived fixtures first build a database, then patch its bytes at
// fixed header, record and node offsets and run the tool again. Expected statuses are 0 for
// success, 1 for a refused or failed operation and 2 for a usage error. Two recovery tests also
// call the engine directly, in forked children that end with a change still open.
struct ToolRun {
    bool exited;      // ended by exit, not by a signal
    int status;       // exit status, or the signal number
    std::string out;
    std::string err;
};

std::string tool_path() {
    const char* from_env = std::getenv("TDBTOOL_PATH");
    // An empty variable counts as unset, so the path compiled in is used for both.
    if (from_env != nullptr && from_env[0] != '\0') {
        return from_env;
    }
    return TDBTOOL_PATH;
}

// Runs tdbtool with args in dir, feeding input; collects both outputs.
ToolRun run_tool(const std::string& dir, const std::vector<std::string>& args,
                 const std::string& input = "") {
    // These values are returned as they are when no pipe can be made. With exited false, a caller
    // that asks for a normal exit fails too.
    ToolRun run{false, -1, "", ""};
    // A tool that stops reading early must not take the test down with it.
    signal(SIGPIPE, SIG_IGN);
    int in_pipe[2];
    int out_pipe[2];
    int err_pipe[2];
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return run;
    }
    const std::string program = tool_path();
    std::vector<std::string> words = {"tdbtool"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv holds pointers into the strings of words, so words must not be changed or resized after
    // this loop. execv needs writable char pointers and a null pointer at the end.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(in_pipe[0], STDIN_FILENO);
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        // The dup2 copies stay open and the six originals go. If the child kept in_pipe[1], it
        // would hold a writer on its own standard input and would never see end of file there.
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0],
                       err_pipe[1]}) {
            close(fd);
        }
        if (chdir(dir.c_str()) != 0) {
            _exit(126);
        }
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves at once, so the child neither carries on
        // with the test nor flushes output buffers copied from the parent. Status 127 means the
        // program did not start, 126 that the directory could not be entered.
        _exit(127);
    }
    // The parent closes the ends the child uses. Otherwise its own write ends would keep the two
    // output pipes from ever reaching end of file, and the loop below would not finish.
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    size_t written = 0;
    int in_fd = in_pipe[1];
    // With nothing to send, the tool must see end of input straight away; the loop below closes
    // the pipe only after a write or an error.
    if (input.empty()) {
        close(in_fd);
        in_fd = -1;
    }
    int out_fd = out_pipe[0];
    int err_fd = err_pipe[0];
    // The run counts as over when both outputs have reached end of file, even if some input was
    // not taken. That is normal for an insert that stops at a bad line.
    while (out_fd >= 0 || err_fd >= 0) {
        // A closed stream is marked by -1: poll skips negative descriptors and sets their revents
        // to 0, so the slots keep their places in the array.
        pollfd fds[3] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}, {in_fd, POLLOUT, 0}};
        // The ten seconds start again with each poll, so they limit the silence between two
        // events, not the length of the run. A tool killed here is later reported with exited
        // false, which also fails the caller's check.
        if (poll(fds, 3, 10000) <= 0) {
            ADD_FAILURE() << "tdbtool did not finish";
            kill(child, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not just POLLIN: when the tool closes its end, poll may
            // report only a hang-up, and the read that returns 0 is what closes the stream here.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char chunk[4096];
            const ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                (i == 0 ? run.out : run.err).append(chunk, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                (i == 0 ? out_fd : err_fd) = -1;
            }
        }
        // An event without POLLOUT means the reader is gone, so it is treated like a failed write.
        // Input still unsent is then dropped without a test failure, because a refusing tool may
        // stop reading early.
        if (in_fd >= 0 && fds[2].revents != 0) {
            const ssize_t put = (fds[2].revents & POLLOUT) != 0
                                    ? write(in_fd, input.data() + written, input.size() - written)
                                    : -1;
            if (put > 0) {
                written += static_cast<size_t>(put);
            }
            if (put < 0 || written == input.size()) {
                close(in_fd);
                in_fd = -1;
            }
        }
    }
    if (in_fd >= 0) {
        close(in_fd);
    }
    if (out_fd >= 0) {
        close(out_fd);
    }
    if (err_fd >= 0) {
        close(err_fd);
    }
    int wait_status = 0;
    // Reaps the child after either way out of the loop, so a killed tool does not stay behind as a
    // zombie.
    waitpid(child, &wait_status, 0);
    run.exited = WIFEXITED(wait_status);
    run.status = run.exited ? WEXITSTATUS(wait_status) : WTERMSIG(wait_status);
    return run;
}

std::string describe(const ToolRun& run) {
    return "status " + std::to_string(run.status) + (run.exited ? "" : " (signal)") +
           "\nstdout:\n" + run.out + "stderr:\n" + run.err;
}

// The escaped form, written here independently of the tool.
std::string escaped(const std::vector<uint8_t>& bytes) {
    std::string text;
    // A backslash is doubled, 0x20 to 0x7E stay as they are, and the rest become four characters
    // with upper-case digits: 0xE9 gives \xE9. The buffer of five holds those four and the closing
    // NUL.
    for (uint8_t b : bytes) {
        if (b == '\\') {
            text += "\\\\";
        } else if (b >= 0x20 && b <= 0x7E) {
            text += static_cast<char>(b);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            text += hex;
        }
    }
    return text;
}

class TdbtoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = make_scratch_dir();
        // make_scratch_dir reports failure by an empty path. Stopping here matters because file()
        // would otherwise build names directly under the root directory.
        ASSERT_FALSE(dir.path.empty());
    }
    void TearDown() override { remove_scratch_dir(dir); }

    ToolRun tool(const std::vector<std::string>& args, const std::string& input = "") {
        return run_tool(dir.path, args, input);
    }
    // A failed ASSERT in a helper returns from the helper only. The test goes on after it, so one
    // failed creation may be followed by further failures.
    void create(const std::string& name, int record_size, int key_length) {
        const ToolRun run =
            tool({"create", name, std::to_string(record_size), std::to_string(key_length)});
        ASSERT_TRUE(run.exited && run.status == 0) << describe(run);
    }
    void insert_ok(const std::string& name, const std::string& lines) {
        const ToolRun run = tool({"insert", name}, lines);
        ASSERT_TRUE(run.exited && run.status == 0) << describe(run);
    }
    std::string dump(const std::string& name) {
        const ToolRun run = tool({"dump", name});
        // EXPECT is used because ASSERT can only appear in a function returning void, and this one
        // has to return the listing.
        EXPECT_TRUE(run.exited && run.status == 0) << describe(run);
        return run.out;
    }
    std::string file(const std::string& name) const { return dir.path + "/" + name; }

    ScratchDir dir;
};

TEST_F(TdbtoolTest, EveryByteValueSurvivesInsertAndDump) {
    // Eight records of a 2-byte key, two NULs and 32 payload bytes cover all
    // 256 byte values, NULs inside a record included.
    create("ALL.TDB", 36, 4);
    std::string lines;
    for (int r = 0; r < 8; ++r) {
        // The keys R0 to R7 are distinct and already in ascending order, so the sorted dump can be
        // compared with the input text as it stands.
        std::vector<uint8_t> record = {'R', static_cast<uint8_t>('0' + r), 0, 0};
        for (int b = 0; b < 32; ++b) {
            // Record r carries the values r * 32 to r * 32 + 31: record 0 starts at 0 and record 7
            // ends at 7 * 32 + 31 = 255.
            record.push_back(static_cast<uint8_t>(r * 32 + b));
        }
        if (r == 0) {
            // Index 4 is the first payload byte, which was 0 in this record. The value 0 is still
            // covered by the two NULs that follow each key.
            record[4] = 0xFF;  // so that no record ends in a NUL the dump would drop
        }
        lines += escaped(record) + "\n";
    }
    insert_ok("ALL.TDB", lines);
    EXPECT_EQ(dump("ALL.TDB"), lines);
    const ToolRun check = tool({"check", "ALL.TDB"});
    EXPECT_TRUE(check.exited && check.status == 0 && check.out.empty()) << describe(check);
}

TEST_F(TdbtoolTest, InputEscapesAreReadInEitherCaseAndWrittenInOneForm) {
    // The doubled backslashes belong to the C++ literals. The tool receives A\x6a\x6B, decodes it
    // to Ajk and prints printable bytes plainly.
    struct Case {
        const char* input;
        const char* dumped;
    };
    const Case cases[] = {
        {"A\\x6a\\x6B", "Ajk"},            // hex digits in either case
        {"B\\x5C\\\\", "B\\\\\\\\"},       // an escaped and a plain backslash
        {"C\\xe9", "C\\xE9"},              // bytes above 0x7E
        {"D\\x7F\\x1f", "D\\x7F\\x1F"},    // DEL and a control byte
        {"E x\\x00y", "E x\\x00y"},        // a NUL inside is kept
        {"F\\x00\\x00", "F"},              // trailing NULs are dropped
        {"G\\x20 ", "G  "},                // blanks, one of them escaped
    };
    // With a key of one byte, the letters A to G are the whole keys. They keep the records
    // distinct, and their order makes the dump follow the table. A new case needs a letter of its
    // own, in sequence.
    create("ESC.TDB", 12, 1);
    std::string input;
    std::string expected;
    for (const Case& c : cases) {
        input += std::string(c.input) + "\n";
        expected += std::string(c.dumped) + "\n";
    }
    insert_ok("ESC.TDB", input);
    EXPECT_EQ(dump("ESC.TDB"), expected);
}

TEST_F(TdbtoolTest, ShortLinesArePaddedWithNulsAndLongOnesRefused) {
    create("PAD.TDB", 8, 2);
    insert_ok("PAD.TDB", "abcdefgh\nxy\n\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\n");
    // Records are placed in input order, blocks 1, 2, 3 of 16 bytes after
    // the 20-byte header; the short line after a full one is NUL-padded.
    const std::vector<uint8_t> bytes = file_bytes(file("PAD.TDB"));
    ASSERT_GE(bytes.size(), 20u + 3 * 16);
    // Each block starts with 8 bytes of links, so the data of block 2 runs from 20 + 16 + 8 = 44
    // up to 52.
    const std::vector<uint8_t> second(bytes.begin() + 20 + 16 + 8, bytes.begin() + 20 + 32);
    EXPECT_EQ(second, (std::vector<uint8_t>{'x', 'y', 0, 0, 0, 0, 0, 0}));

    struct Case {
        std::string line;
        const char* why;
    };
    // Length is counted in decoded bytes: the second line has 33 characters but only nine bytes.
    // In the third line the record is already full when the cut escape comes, and the message must
    // still speak of the length.
    const Case refused[] = {
        {"abcdefghi", "nine plain bytes"},
        {"q\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08", "nine bytes, eight escaped"},
        {"r1234567\\x0", "full record, then a cut escape"},
        {std::string(200000, 's'), "a very long line"},
    };
    for (const Case& c : refused) {
        // The bad line sits between two good ones. The first must be stored, and the last must not
        // be, which the final dump confirms.
        const ToolRun run = tool({"insert", "PAD.TDB"}, "ok\n" + c.line + "\nnever\n");
        EXPECT_TRUE(run.exited && run.status == 1) << c.why << "\n" << describe(run);
        EXPECT_NE(run.err.find("line 2"), std::string::npos) << c.why << "\n" << describe(run);
        EXPECT_NE(run.err.find("longer"), std::string::npos) << c.why << "\n" << describe(run);
        const ToolRun del = tool({"delete", "PAD.TDB", "ok"});
        EXPECT_TRUE(del.exited && del.status == 0) << c.why << "\n" << describe(del);
    }
    // The dump is in key order, not input order: 0x01 sorts before a, and a before x.
    EXPECT_EQ(dump("PAD.TDB"),
              "\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\nabcdefgh\nxy\n");
}

TEST_F(TdbtoolTest, BadLineStopsTheInsertAtThatLine) {
    // The first four strings hand the tool a real backslash. In the last two, C++ itself resolves
    // the escape, so the tool gets the raw bytes, which it must refuse when they are not written
    // as escapes.
    const char* bad_lines[] = {
        "bad\\q",      // unknown escape
        "bad\\x4",     // escape cut short
        "bad\\xZZ",    // not hex
        "bad\\",       // lone backslash at the end
        "bad\x01",     // raw control byte
        "bad\xC3\xA9", // raw bytes above 0x7E
    };
    create("BAD.TDB", 16, 4);
    for (const char* bad : bad_lines) {
        const ToolRun run = tool({"insert", "BAD.TDB"}, "one\ntwo\n" + std::string(bad) + "\nfour\n");
        EXPECT_TRUE(run.exited && run.status == 1) << bad << "\n" << describe(run);
        EXPECT_NE(run.err.find("line 3"), std::string::npos) << bad << "\n" << describe(run);
        EXPECT_EQ(dump("BAD.TDB"), "one\ntwo\n") << bad;
        ASSERT_EQ(tool({"delete", "BAD.TDB", "one"}).status, 0);
        ASSERT_EQ(tool({"delete", "BAD.TDB", "two"}).status, 0);
    }
}

TEST_F(TdbtoolTest, DuplicateKeyStopsAtTheNamedLineAndKeepsTheRecordsBefore) {
    // Key length 4: the lines differ after the key, and "AB\0C" equals
    // "AB\0D" because the string key ends at its first NUL.
    struct Case {
        const char* input;
        const char* line;
        const char* kept;
    };
    const Case cases[] = {
        {"K001xxxx\nK002xxxx\nK003xxxx\nK002yyyy\nK005xxxx\n", "line 4",
         "K001xxxx\nK002xxxx\nK003xxxx\n"},
        {"AB\\x00Cone\nAB\\x00Dtwo\n", "line 2", "AB\\x00Cone\n"},
    };
    for (const Case& c : cases) {
        // The cases share one file name, and create refuses a name already in use, so each gets a
        // new directory. TearDown later removes the last one, as dir is replaced here.
        remove_scratch_dir(dir);
        dir = make_scratch_dir();
        create("DUP.TDB", 8, 4);
        const ToolRun run = tool({"insert", "DUP.TDB"}, c.input);
        EXPECT_TRUE(run.exited && run.status == 1) << describe(run);
        EXPECT_NE(run.err.find(c.line), std::string::npos) << describe(run);
        EXPECT_NE(run.err.find("duplicate"), std::string::npos) << describe(run);
        EXPECT_NE(run.err.find(std::to_string(DB_E_DUPLICATE)), std::string::npos)
            << describe(run);
        EXPECT_EQ(dump("DUP.TDB"), c.kept);
        const ToolRun check = tool({"check", "DUP.TDB"});
        EXPECT_TRUE(check.exited && check.status == 0) << describe(check);
    }
    // A key stored by an earlier run counts as well; "AB" padded with NULs
    // equals the stored "AB\0C".
    const ToolRun stored = tool({"insert", "DUP.TDB"}, "new1\nAB\n");
    EXPECT_EQ(stored.status, 1) << describe(stored);
    EXPECT_NE(stored.err.find("line 2"), std::string::npos) << describe(stored);
}

TEST_F(TdbtoolTest, DeleteTakesTheEscapedKeyAndFailsWhenItIsNotStored) {
    create("DEL.TDB", 10, 3);
    // The second record's key is the three bytes 0x01, backslash and Z. With a key length of 3,
    // the blank after K1 and K3 is part of the key.
    insert_ok("DEL.TDB", "K1 first\n\\x01\\\\Zsecond\nK3 third\n");
    struct Case {
        const char* key;
        int status;
    };
    // The order matters, since the cases share one database: "K1 " succeeds once and must then be
    // missing. Status 1 means a well-formed key that is not stored; status 2 means an argument
    // that cannot be a key at all.
    const Case cases[] = {
        {"K1", 1},             // keys are whole fields: "K1" is not "K1 "
        {"K1 ", 0},
        {"K1 ", 1},            // gone now
        {"\\x01\\\\Z", 0},     // escaped key
        {"K4 ", 1},            // never stored
        {"\\q", 2},            // not an escaped text: a usage error
        {"K3 and more", 2},    // longer than the key
    };
    for (const Case& c : cases) {
        const ToolRun run = tool({"delete", "DEL.TDB", c.key});
        EXPECT_TRUE(run.exited && run.status == c.status) << c.key << "\n" << describe(run);
        if (c.status != 0) {
            EXPECT_FALSE(run.err.empty()) << c.key;
        }
    }
    // Of the three records, the two deleted with status 0 are gone. The refused deletes, "K3 and
    // more" among them, took nothing.
    EXPECT_EQ(dump("DEL.TDB"), "K3 third\n");
}

TEST_F(TdbtoolTest, CreateFailsWhenEitherFileExists) {
    create("NEW.TDB", 16, 4);
    const ToolRun twice = tool({"create", "NEW.TDB", "16", "4"});
    EXPECT_TRUE(twice.exited && twice.status == 1) << describe(twice);
    EXPECT_NE(twice.err.find("engine error " + std::to_string(ENGINE_E_EXISTS)),
              std::string::npos)
        << describe(twice);

    // Now only the index is left. create must refuse because of it, and must not leave a new
    // record file behind on the way out.
    ASSERT_EQ(unlink(file("NEW.TDB").c_str()), 0);
    const ToolRun index_left = tool({"create", "NEW.TDB", "16", "4"});
    EXPECT_TRUE(index_left.exited && index_left.status == 1) << describe(index_left);
    EXPECT_FALSE(file_exists(file("NEW.TDB")));

    // Names ending in .TDB only; a name in a folder is worked on there.
    ASSERT_EQ(mkdir(file("sub").c_str(), 0755), 0);
    // A bare extension has no name in front of it, with or without a folder. These are usage
    // errors, unlike the folder that does not exist further down, which gives status 1.
    for (const char* name : {"NEW.DAT", ".TDB", "sub/.TDB"}) {
        const ToolRun refused = tool({"create", name, "16", "4"});
        EXPECT_EQ(refused.status, 2) << name << "\n" << describe(refused);
    }
    const ToolRun in_folder = tool({"create", "sub/NEW.TDB", "16", "4"});
    EXPECT_EQ(in_folder.status, 0) << describe(in_folder);
    EXPECT_TRUE(file_exists(file("sub/NEW.TDB")));
    EXPECT_TRUE(file_exists(file("sub/NEW.TDX")));
    const ToolRun no_folder = tool({"create", "none/NEW.TDB", "16", "4"});
    EXPECT_EQ(no_folder.status, 1) << describe(no_folder);
    // The extension is accepted in lower case, and the index name then follows that case: low.tdb
    // goes with low.tdx.
    const ToolRun lower_case = tool({"create", "low.tdb", "16", "4"});
    EXPECT_EQ(lower_case.status, 0) << describe(lower_case);
    EXPECT_TRUE(file_exists(file("low.tdx")));
    // The number must be digits to its end, so "16x" is a usage error and is not read as 16. A key
    // of 9 bytes in a record of 8 is well-formed but refused with status 1, and neither attempt
    // may leave a file.
    const ToolRun bad_size = tool({"create", "OTHER.TDB", "16x", "4"});
    EXPECT_EQ(bad_size.status, 2) << describe(bad_size);
    const ToolRun key_too_long = tool({"create", "OTHER.TDB", "8", "9"});
    EXPECT_EQ(key_too_long.status, 1) << describe(key_too_long);
    EXPECT_FALSE(file_exists(file("OTHER.TDB")));
    EXPECT_FALSE(file_exists(file("OTHER.TDX")));
}

TEST_F(TdbtoolTest, EngineFailuresNameTheCode) {
    // Built from the engine's own constant and name function, so the test keeps to the message
    // form and does not fix the number or the name.
    const std::string missing = "engine error " + std::to_string(ENGINE_E_MISSING) + " (" +
                                engine_error_name(ENGINE_E_MISSING) + ")";
    for (const char* command : {"dump", "insert", "check"}) {
        const ToolRun run = tool({command, "NONE.TDB"});
        EXPECT_TRUE(run.exited && run.status == 1) << command << "\n" << describe(run);
        EXPECT_NE(run.err.find(missing), std::string::npos) << command << "\n" << describe(run);
    }
    // A record file left with its update flag set is refused as corrupt.
    create("HALF.TDB", 8, 2);
    insert_ok("HALF.TDB", "aa\nbb\n");
    std::vector<uint8_t> bytes = file_bytes(file("HALF.TDB"));
    // Offset 6 of the record file header holds the 16-bit update flag.
    put_le16_at(bytes, 6, 1);
    ASSERT_TRUE(write_file_bytes(file("HALF.TDB"), bytes));
    const ToolRun run = tool({"dump", "HALF.TDB"});
    EXPECT_TRUE(run.exited && run.status == 1) << describe(run);
    EXPECT_NE(run.err.find(std::string("engine error ") + std::to_string(DB_E_CORRUPT) + " (" +
                           engine_error_name(DB_E_CORRUPT) + ")"),
              std::string::npos)
        << describe(run);
    // The same flag shows up in two places: dump fails with the engine's error on standard error,
    // while check lists it as a finding on standard output.
    const ToolRun check = tool({"check", "HALF.TDB"});
    EXPECT_EQ(check.status, 1) << describe(check);
    EXPECT_NE(check.out.find("update flag"), std::string::npos) << describe(check);

    const ToolRun usage = tool({"frobnicate"});
    EXPECT_EQ(usage.status, 2) << describe(usage);
}

// A database of 60 records with a two-level index, then hand-damaged.
class TdbtoolCheckTest : public TdbtoolTest {
protected:
    static constexpr size_t RECORD_SIZE = 24;
    // The 8 extra bytes are two 32-bit links in front of the data, the next record at offset 0 and
    // the previous one at offset 4.
    static constexpr size_t RECORD_BLOCK = RECORD_SIZE + 8;
    // Six key bytes followed by the 32-bit position of the record they belong to.
    static constexpr size_t KEY_SIZE = 6 + 4;
    // A node has a 10-byte header, room for 10 keys and 11 child links of 4 bytes: 10 + 100 + 44 =
    // 154. The header holds the right link at offset 4 and the key count at offset 8. These sizes
    // depend on the key length 6 passed to create below.
    static constexpr size_t NODE_BLOCK = 4 * 11 + 10 * KEY_SIZE + 10;

    void SetUp() override {
        TdbtoolTest::SetUp();
        create("CHK.TDB", RECORD_SIZE, 6);
        std::string lines;
        for (int i = 0; i < 60; ++i) {
            // Scattered insert order, so splits and shifts both happen.
            char line[32];
            // 37 and 60 share no factor, so i * 37 mod 60 takes each value from 0 to 59 once,
            // starting 0, 37, 14. No key repeats, and the order is well mixed.
            std::snprintf(line, sizeof line, "KEY%03d payload %d\n", (i * 37) % 60, i);
            lines += line;
        }
        insert_ok("CHK.TDB", lines);
        // The deletes leave 57 records and put blocks on the free list. A damage case below needs
        // a free-list head that names a freed block.
        for (const char* key : {"KEY005", "KEY017", "KEY030"}) {
            ASSERT_EQ(tool({"delete", "CHK.TDB", key}).status, 0);
        }
        // These are the sound images. Tests change copies of them, so each case can start again
        // from the same bytes.
        records = file_bytes(file("CHK.TDB"));
        index = file_bytes(file("CHK.TDX"));
        // Offset 26 of the index header is the height. The damage cases need a root with children
        // and at least two leaves, which a single node would not give.
        ASSERT_EQ(le32_at(index, 26), 2u) << "the fixture needs a two-level tree";
    }

public:  // for the damage routines of the table below

    // Positions count from 1, after a 20-byte header: position 1 is at 20 and position 2 at 52.
    // Position 0 means no record, so it must not be passed here.
    size_t record_at(uint32_t position) const { return 20 + (position - 1) * RECORD_BLOCK; }
    // Same scheme for the index, with a 30-byte header: block 1 is at 30 and block 2 at 184.
    size_t node_at(uint32_t block) const { return 30 + (block - 1) * NODE_BLOCK; }
    uint32_t first_record() const { return le32_at(records, 8); }
    uint32_t second_record() const { return le32_at(records, record_at(first_record())); }
    uint32_t first_leaf() const { return le32_at(index, 14); }
    uint32_t second_leaf() const { return le32_at(index, node_at(first_leaf()) + 4); }
    // Keys count from 1 too: key 1 starts right after the 10-byte node header and key 2 ten bytes
    // later. Passing i = 0 would land on the header.
    size_t key_at(uint32_t block, size_t i) const { return node_at(block) + 10 + (i - 1) * KEY_SIZE; }

    std::vector<uint8_t> records;
    std::vector<uint8_t> index;
};

TEST_F(TdbtoolCheckTest, SoundDatabasePassesSilently) {
    const ToolRun run = tool({"check", "CHK.TDB"});
    EXPECT_TRUE(run.exited && run.status == 0) << describe(run);
    EXPECT_TRUE(run.out.empty() && run.err.empty()) << describe(run);
}

TEST_F(TdbtoolCheckTest, HandDamageIsFoundAndReported) {
    using Damage = std::function<void(TdbtoolCheckTest&, std::vector<uint8_t>& rec,
                                      std::vector<uint8_t>& idx)>;
    struct Case {
        const char* name;
        Damage damage;
        const char* finding;
    };
    const Case cases[] = {
        {"broken back link",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>& rec, std::vector<uint8_t>&) {
             // The second record now names itself as its predecessor instead of the first record.
             // Its next link is untouched, so walking forward still works.
             put_le32_at(rec, t.record_at(t.second_record()) + 4, t.second_record());
         },
         "back link"},
        {"record count one too many",
         [](TdbtoolCheckTest&, std::vector<uint8_t>& rec, std::vector<uint8_t>&) {
             put_le32_at(rec, 16, le32_at(rec, 16) + 1);
         },
         "record count"},
        {"list looping back",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>& rec, std::vector<uint8_t>&) {
             // The first two records now point at each other, so a walk that did not watch for
             // repeats would never end.
             put_le32_at(rec, t.record_at(t.second_record()), t.first_record());
         },
         "loops"},
        {"link past the end",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>& rec, std::vector<uint8_t>&) {
             put_le32_at(rec, t.record_at(t.first_record()), 100000);
         },
         "past the last block"},
        {"free list head past the end",
         [](TdbtoolCheckTest&, std::vector<uint8_t>& rec, std::vector<uint8_t>&) {
             put_le32_at(rec, 0, 5000);
         },
         "free-list head"},
        {"record whose field 0 differs from its key",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>& rec, std::vector<uint8_t>&) {
             // The 8 link bytes come first, so + 8 + 3 is the fourth key byte, the first digit:
             // KEYddd becomes KEYXdd in the record while the index keeps the old key.
             rec.at(t.record_at(t.first_record()) + 8 + 3) = 'X';
         },
         "does not match"},
        {"keys swapped inside a leaf",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             // Whole 10-byte entries change places, record positions included. Each key still
             // names its own record, so the order is the one thing wrong.
             std::swap_ranges(idx.begin() + static_cast<long>(t.key_at(t.first_leaf(), 1)),
                              idx.begin() + static_cast<long>(t.key_at(t.first_leaf(), 2)),
                              idx.begin() + static_cast<long>(t.key_at(t.first_leaf(), 2)));
         },
         "not above"},
        {"keys swapped across two leaves",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             // The last key of the first leaf changes places with the first key of the second.
             // Each leaf stays sorted in itself, so the damage shows only when the two are
             // compared.
             const size_t n = le16_at(idx, t.node_at(t.first_leaf()) + 8);
             const long last = static_cast<long>(t.key_at(t.first_leaf(), n));
             const long next = static_cast<long>(t.key_at(t.second_leaf(), 1));
             std::swap_ranges(idx.begin() + last, idx.begin() + last + KEY_SIZE,
                              idx.begin() + next);
         },
         "out of order"},
        {"leaf chain cut",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             // 0 ends the chain, although a second leaf still follows.
             put_le32_at(idx, t.node_at(t.first_leaf()) + 4, 0);
         },
         "right link"},
        {"key count one too few",
         [](TdbtoolCheckTest&, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             put_le32_at(idx, 22, le32_at(idx, 22) - 1);
         },
         "key count"},
        {"height wrong",
         [](TdbtoolCheckTest&, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             put_le32_at(idx, 26, 3);
         },
         "height"},
        {"underfull leaf",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             put_le16_at(idx, t.node_at(t.second_leaf()) + 8, 2);
         },
         "fewer than"},
        {"node holding more keys than fit",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             // One more than the 10 keys a node has room for; a reader that believed it would take
             // child links for a key.
             put_le16_at(idx, t.node_at(t.second_leaf()) + 8, 11);
         },
         "more than"},
        {"child pointing back at the root",
         [](TdbtoolCheckTest&, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             const uint32_t root = le32_at(idx, 10);
             // The child links start after the header and the 10 key slots, and + 4 picks the
             // second one. The root then becomes its own child, which would trap a descent that
             // kept no record of visited nodes.
             put_le32_at(idx, 30 + (root - 1) * NODE_BLOCK + 10 + 10 * KEY_SIZE + 4, root);
         },
         "reached twice"},
        {"key naming a freed block",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             // The position follows the six key bytes. The head of the free list is a block that
             // exists but was freed by the deletes in SetUp, so a range check alone would not
             // notice.
             put_le32_at(idx, t.key_at(t.first_leaf(), 1) + 6, le32_at(t.records, 0));
         },
         "holds no record"},
        {"index cut short",
         [](TdbtoolCheckTest&, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             // 10 bytes are less than the 30-byte index header.
             idx.resize(10);
         },
         "shorter than"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> rec = records;
        std::vector<uint8_t> idx = index;
        // Each case starts from fresh copies, and both files are written even if only one was
        // damaged. That keeps the damage of one case from reaching the next.
        c.damage(*this, rec, idx);
        ASSERT_TRUE(write_file_bytes(file("CHK.TDB"), rec));
        ASSERT_TRUE(write_file_bytes(file("CHK.TDX"), idx));
        const ToolRun run = tool({"check", "CHK.TDB"});
        EXPECT_TRUE(run.exited && run.status == 1) << c.name << "\n" << describe(run);
        EXPECT_NE(run.out.find(c.finding), std::string::npos) << c.name << "\n" << describe(run);
    }
}

// Each engine check that refuses damage names itself: `check` adds the
// engine's reading of the database as a finding, and `dump`'s failure
// says which check of which engine source refused the files.
TEST_F(TdbtoolCheckTest, TheEngineCheckThatRefusedTheFilesIsNamed) {
    using Damage = std::function<void(TdbtoolCheckTest&, std::vector<uint8_t>& rec,
                                      std::vector<uint8_t>& idx)>;
    struct Case {
        const char* name;
        Damage damage;
        const char* reason;
    };
    // Each expected reason stops at the colon after the source file name. The test therefore fixes
    // which check refused, but not its line number, and code may move within that file.
    const Case cases[] = {
        {"two keys of a leaf swapped",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             const size_t a = t.key_at(t.first_leaf(), 1);
             const size_t b = t.key_at(t.first_leaf(), 2);
             // Swaps both entries byte by byte, positions included, so that only their order is
             // wrong.
             for (size_t i = 0; i < KEY_SIZE; ++i) std::swap(idx[a + i], idx[b + i]);
         },
         "index node: keys out of order (index_file.cpp:"},
        {"index key count one more than the records",
         [](TdbtoolCheckTest&, std::vector<uint8_t>&, std::vector<uint8_t>& idx) {
             put_le32_at(idx, 22, le32_at(idx, 22) + 1);
         },
         "index key count differs from the record count (database.cpp:"},
        {"a record's key bytes overwritten",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>& rec, std::vector<uint8_t>&) {
             rec[t.record_at(t.first_record()) + 8 + 3] = 'x';
         },
         "index key names a record that does not hold it (database.cpp:"},
        {"a record's previous link cleared",
         [](TdbtoolCheckTest& t, std::vector<uint8_t>& rec, std::vector<uint8_t>&) {
             // 0 says that there is no previous record, while the first record still links forward
             // to this one.
             put_le32_at(rec, t.record_at(t.second_record()) + 4, 0);
         },
         "record links: next record does not link back (record_file.cpp:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rec = records;
        std::vector<uint8_t> idx = index;
        c.damage(*this, rec, idx);
        ASSERT_TRUE(write_file_bytes(file("CHK.TDB"), rec));
        ASSERT_TRUE(write_file_bytes(file("CHK.TDX"), idx));
        const ToolRun check = tool({"check", "CHK.TDB"});
        EXPECT_TRUE(check.exited && check.status == 1) << describe(check);
        // This prefix marks the finding as the engine's own reading, apart from what check finds
        // by itself.
        EXPECT_NE(check.out.find("CHK.TDB: engine: "), std::string::npos) << describe(check);
        EXPECT_NE(check.out.find(c.reason), std::string::npos) << describe(check);
        const ToolRun listing = tool({"dump", "CHK.TDB"});
        EXPECT_TRUE(listing.exited && listing.status == 1) << describe(listing);
        EXPECT_NE(listing.err.find(c.reason), std::string::npos) << describe(listing);
        // Compared after both commands have run: neither check nor a refused dump may write to a
        // damaged database.
        EXPECT_EQ(file_bytes(file("CHK.TDB")), rec);
        EXPECT_EQ(file_bytes(file("CHK.TDX")), idx);
    }
}

TEST_F(TdbtoolCheckTest, RandomDamageNeverCrashesOrHangsTheCheck) {
    // The seed is fixed and the standard defines the output of mt19937, so a failing round comes
    // back on the next run.
    std::mt19937 random(20261226);
    for (int round = 0; round < 120; ++round) {
        std::vector<uint8_t> rec = records;
        std::vector<uint8_t> idx = index;
        // Even rounds damage the record file and odd rounds the index; the other file stays sound.
        std::vector<uint8_t>& target = round % 2 == 0 ? rec : idx;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) {
            const size_t at = random() % target.size();
            // Small numbers make links and counts that stay near the file.
            target[at] = static_cast<uint8_t>(random() % 3 == 0 ? random() % 8 : random());
        }
        // Rounds 9, 19 and so on are odd, so it is the index that gets cut. The new length lies
        // between 0 and one less than the old, so an empty file is possible.
        if (round % 10 == 9) {
            target.resize(random() % target.size());
        }
        ASSERT_TRUE(write_file_bytes(file("CHK.TDB"), rec));
        ASSERT_TRUE(write_file_bytes(file("CHK.TDX"), idx));
        const ToolRun run = tool({"check", "CHK.TDB"});
        // Status 0 is allowed because a flip may write the value already there or hit bytes that
        // do not matter. A crash fails through exited, and so does a hang, because run_tool kills
        // a silent tool.
        ASSERT_TRUE(run.exited && (run.status == 0 || run.status == 1))
            << "round " << round << "\n" << describe(run);
        const ToolRun listing = tool({"dump", "CHK.TDB"});
        ASSERT_TRUE(listing.exited && (listing.status == 0 || listing.status == 1))
            << "round " << round << "\n" << describe(listing);
    }
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// recover and repair.

class TdbtoolRepairTest : public TdbtoolTest {
protected:
    // REP.TDB with five records of a 4-byte key.
    void make_database() {
        create("REP.TDB", 12, 4);
        insert_ok("REP.TDB", "k005eeee\nk001aaaa\nk004dddd\nk002bbbb\nk003cccc\n");
    }
    void set_flag(const std::string& name, size_t at) {
        std::vector<uint8_t> bytes = file_bytes(file(name));
        // Offset 6 is the flag in the record file and 8 in the index, so the caller chooses.
        // Setting bit 0 with an or leaves the other bits of the field as they were.
        put_le16_at(bytes, at, static_cast<uint16_t>(le16_at(bytes, at) | 1));
        ASSERT_TRUE(write_file_bytes(file(name), bytes));
    }
    bool checks_clean() {
        const ToolRun run = tool({"check", "REP.TDB"});
        return run.exited && run.status == 0 && run.out.empty();
    }
};

// A database flagged by a program that had no journal, with its index
// left in any state, gets its index back from the sound record file.
TEST_F(TdbtoolRepairTest, RepairRebuildsTheIndexOfAFlaggedDatabase) {
    struct Case {
        const char* what;
        bool flag_records;
        bool flag_index;
        bool scramble_index;
    };
    const Case cases[] = {
        {"record file flagged", true, false, false},
        {"index flagged", false, true, false},
        {"both flagged, index scrambled", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // create refuses existing files, so both must go before a new round. In the first round
        // there is nothing to remove, and the result is not looked at.
        unlink(file("REP.TDB").c_str());
        unlink(file("REP.TDX").c_str());
        make_database();
        // Listed while the database is still sound; after the repair the dump must give the same
        // text again.
        const std::string listed = dump("REP.TDB");
        if (c.flag_records) set_flag("REP.TDB", 6);
        if (c.flag_index) set_flag("REP.TDX", 8);
        if (c.scramble_index) {
            std::vector<uint8_t> index = file_bytes(file("REP.TDX"));
            // Starting at 40 spares the 30-byte header and the first node's own header. From there
            // every third byte is overwritten: byte 40 gets 40 * 7 = 280, cut to 24.
            for (size_t i = 40; i < index.size(); i += 3) index[i] = static_cast<uint8_t>(i * 7);
            ASSERT_TRUE(write_file_bytes(file("REP.TDX"), index));
        }
        EXPECT_FALSE(checks_clean());
        const ToolRun refused = tool({"dump", "REP.TDB"});
        EXPECT_EQ(refused.status, 1) << "a flagged database is refused before the repair";

        const ToolRun run = tool({"repair", "REP.TDB"});
        ASSERT_TRUE(run.exited && run.status == 0) << describe(run);
        EXPECT_EQ(run.out, "REP.TDB: index rebuilt from 5 records\n");
        EXPECT_TRUE(checks_clean());
        EXPECT_EQ(dump("REP.TDB"), listed);
        // No file of this name may be left beside the rebuilt index.
        EXPECT_FALSE(file_exists(file("REP.TDX~")));
    }
}

// A record file whose list is damaged, or whose records share a key, is
// not repaired: both files stay exactly as they were.
TEST_F(TdbtoolRepairTest, RepairRefusesADamagedRecordFile) {
    struct Case {
        const char* what;
        size_t offset;     // into the record file
        uint32_t value;    // a 32-bit value put there
        const char* says;  // part of the message
    };
    // Block n of a 12-byte record is at 20 + (n - 1) * 20.
    const Case cases[] = {
        {"count wrong", 16, 4, "record count 4, the list holds 5"},
        {"a back link wrong", 20 + 20 + 4, 3, "back link"},
        {"a next link past the end", 20 + 8 * 0, 99, "past the last block"},
        {"two records of one key", 20 + 20 + 8, 0x3530306B, "repeats another record's key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unlink(file("REP.TDB").c_str());
        unlink(file("REP.TDX").c_str());
        make_database();
        set_flag("REP.TDB", 6);
        std::vector<uint8_t> records = file_bytes(file("REP.TDB"));
        put_le32_at(records, c.offset, c.value);
        ASSERT_TRUE(write_file_bytes(file("REP.TDB"), records));
        // Taken before the repair runs, so that the comparison at the end shows that the index was
        // not replaced either.
        const std::vector<uint8_t> index = file_bytes(file("REP.TDX"));

        const ToolRun run = tool({"repair", "REP.TDB"});
        EXPECT_TRUE(run.exited && run.status == 1) << describe(run);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing repaired"), std::string::npos) << run.err;
        EXPECT_EQ(file_bytes(file("REP.TDB")), records);
        EXPECT_EQ(file_bytes(file("REP.TDX")), index);
    }
}

// A writer killed inside a delete leaves its journal; recover puts the
// record back, and says when there was nothing to do.
TEST_F(TdbtoolRepairTest, RecoverPutsBackTheChangeOfAKilledWriter) {
    make_database();
    const std::string listed = dump("REP.TDB");
    // Has to match what make_database created: one unique, indexed string key of 4 bytes at offset
    // 0. The index path is copied in with its closing NUL.
    FieldDescriptor field{0, 4, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, {}};
    const std::string index = file("REP.TDX");
    std::memcpy(field.index_name, index.c_str(), index.size() + 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Database* db = db_open(file("REP.TDB").c_str(), "r+", 1, &field);
        if (db == nullptr || db_lock(db, DB_LOCK_WRITE) != 0 || db_find(db, 0, "k003") != 1) {
            // The codes tell the two failures apart for the parent: 10 means the set-up failed, 11
            // that the delete returned instead of being killed. _exit also keeps the child from
            // running TearDown and removing the directory the parent still uses.
            _exit(10);
        }
        block_fault = BlockFault{0, 5};
        db_delete_current(db);
        _exit(11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must have died by a signal. If it exited, its code is printed to show which step
    // it reached.
    ASSERT_TRUE(WIFSIGNALED(status)) << WEXITSTATUS(status);
    EXPECT_TRUE(file_exists(file("REP.TDJ")));
    EXPECT_FALSE(checks_clean());

    ToolRun run = tool({"recover", "REP.TDB"});
    ASSERT_TRUE(run.exited && run.status == 0) << describe(run);
    EXPECT_EQ(run.out, "REP.TDB: the change under way was put back\n");
    EXPECT_FALSE(file_exists(file("REP.TDJ")));
    EXPECT_TRUE(checks_clean());
    EXPECT_EQ(dump("REP.TDB"), listed);
    // The first recover used up the journal, so a second run has nothing to do and says so.
    run = tool({"recover", "REP.TDB"});
    EXPECT_EQ(run.out, "REP.TDB: no change to put back\n");
}

// A record file whose index is gone is refused by the engine as damage;
// repair, given the key length the missing header held, builds the index
// again from the sound record file.
TEST_F(TdbtoolRepairTest, RepairRebuildsAMissingIndexGivenItsKeyLength) {
    make_database();
    const std::string listed = dump("REP.TDB");
    ASSERT_EQ(unlink(file("REP.TDX").c_str()), 0);
    const ToolRun refused = tool({"dump", "REP.TDB"});
    EXPECT_EQ(refused.status, 1) << describe(refused);
    EXPECT_NE(refused.err.find("index file missing beside its record file"), std::string::npos)
        << describe(refused);
    // The key length stood in the lost header, so the tool cannot work it out and must ask for it
    // by name.
    const ToolRun unknown = tool({"repair", "REP.TDB"});
    EXPECT_EQ(unknown.status, 1) << describe(unknown);
    EXPECT_NE(unknown.err.find("KEY_LENGTH"), std::string::npos) << describe(unknown);
    // Not a number is a usage error. 13 is a number, but more than the 12-byte record holds, so it
    // is refused with status 1. The repair below must still succeed after these attempts.
    EXPECT_EQ(tool({"repair", "REP.TDB", "x4"}).status, 2);
    EXPECT_EQ(tool({"repair", "REP.TDB", "13"}).status, 1) << "longer than the record";

    const ToolRun run = tool({"repair", "REP.TDB", "4"});
    ASSERT_TRUE(run.exited && run.status == 0) << describe(run);
    EXPECT_EQ(run.out, "REP.TDB: index rebuilt from 5 records\n");
    EXPECT_TRUE(checks_clean());
    EXPECT_EQ(dump("REP.TDB"), listed);
}

// A dead writer's journal whose process id now belongs to a live process
// (ids are handed out again) is still the dead writer's: the writer's hold
// on its journal went with it, so both the next open and recover put the
// change back while that process runs.
TEST_F(TdbtoolRepairTest, AJournalNamingALiveProcessOfAnotherWriterIsPutBack) {
    for (const char* command : {"dump", "recover"}) {
        SCOPED_TRACE(command);
        unlink(file("REP.TDB").c_str());
        unlink(file("REP.TDX").c_str());
        make_database();
        const std::string listed = dump("REP.TDB");
        FieldDescriptor field{0, 4, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, {}};
        const std::string index = file("REP.TDX");
        std::memcpy(field.index_name, index.c_str(), index.size() + 1);
        // The writer ends inside its change: a delete stays open in the
        // journal until the next change, unlock or close.
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            Database* db = db_open(file("REP.TDB").c_str(), "r+", 1, &field);
            if (db == nullptr || db_lock(db, DB_LOCK_WRITE) != 0 || db_find(db, 0, "k003") != 1 ||
                db_delete_current(db) != 0) {
                _exit(10);
            }
            // Leaves without unlock or close, either of which would finish the change, so the
            // journal stays on disk.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(file_exists(file("REP.TDJ")));

        // A process that runs, whose id the journal now names.
        const pid_t live = fork();
        ASSERT_GE(live, 0);
        if (live == 0) {
            // pause returns after a handled signal, hence the loop; the process lasts until it is
            // killed below.
            for (;;) pause();
        }
        std::vector<uint8_t> journal = file_bytes(file("REP.TDJ"));
        ASSERT_GE(journal.size(), 16u);
        // Offset 8 of the journal holds the writer's process id as a 32-bit value.
        put_le32_at(journal, 8, static_cast<uint32_t>(live));
        ASSERT_TRUE(write_file_bytes(file("REP.TDJ"), journal));
        // Signal 0 sends nothing and only asks whether the process exists.
        ASSERT_EQ(kill(live, 0), 0);

        const ToolRun run = tool({command, "REP.TDB"});
        // The process is ended and reaped before the result is judged, because a failed ASSERT
        // returns at once and would leave it running.
        kill(live, SIGKILL);
        waitpid(live, &status, 0);
        ASSERT_TRUE(run.exited && run.status == 0) << describe(run);
        // recover reports what it did, whereas dump puts the change back while opening and prints
        // nothing but the listing.
        if (std::string(command) == "recover") {
            EXPECT_EQ(run.out, "REP.TDB: the change under way was put back\n");
        } else {
            EXPECT_EQ(run.out, listed);
        }
        EXPECT_FALSE(file_exists(file("REP.TDJ")));
        EXPECT_TRUE(checks_clean());
        EXPECT_EQ(dump("REP.TDB"), listed);
    }
}

}  // namespace
