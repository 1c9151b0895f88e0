// The console without a window: text printed to standard output, the
// clear, and a key read without echo, on a terminal (a pseudo-terminal the
// test holds) and on plain files at the end of their input.
#include "test_processes.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>

namespace {

const std::string PROBE = std::string(TAVRO_TEST_BIN_DIR) + "/tavro_io_probe";

// The probe on a pseudo-terminal: its standard input and output are the
// terminal, and the test types and reads on the other side.
class ConsoleOnTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&typist, &terminal, nullptr, nullptr, nullptr), 0);
        // The program gets the terminal as its standard streams only.
        fcntl(typist, F_SETFD, FD_CLOEXEC);
        fcntl(terminal, F_SETFD, FD_CLOEXEC);
        struct termios t;
        ASSERT_EQ(tcgetattr(terminal, &t), 0);
        // As a terminal starts: lines, echo.
        t.c_lflag |= ICANON | ECHO;
        ASSERT_EQ(tcsetattr(terminal, TCSANOW, &t), 0);
    }
    void TearDown() override {
        if (pid > 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
        close(typist);
        close(terminal);
    }

    void start(std::vector<std::string> args) {
        std::vector<std::string> env = changed_environment({"TAVRO_VIDEO=headless", "TAVRO_INPUT"});
        std::vector<char*> argv = pointer_row(args);
        std::vector<char*> envp = pointer_row(env);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, terminal, 0);
        posix_spawn_file_actions_adddup2(&actions, terminal, 1);
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    // Reads what the program wrote until the text ends with `until`, or two
    // seconds pass without output.
    std::string read_until(const std::string& until) {
        while (seen.size() < until.size() || seen.compare(seen.size() - until.size(), until.size(), until) != 0) {
            struct pollfd p = {typist, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            char chunk[256];
            ssize_t n = read(typist, chunk, sizeof chunk);
            if (n <= 0) break;
            seen.append(chunk, static_cast<size_t>(n));
        }
        return seen;
    }

    // Waits (asleep) until the program has switched echo off for its read.
    bool wait_for_no_echo() {
        for (int i = 0; i < 2000; ++i) {
            struct termios t;
            if (tcgetattr(terminal, &t) != 0) return false;
            if ((t.c_lflag & (ECHO | ICANON)) == 0) return true;
            poll(nullptr, 0, 1);
        }
        return false;
    }

    int finish() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int typist = -1;
    int terminal = -1;
    pid_t pid = -1;
    std::string seen;
};

TEST_F(ConsoleOnTerminal, KeysAreReadOneAtATimeWithoutEchoAndTheTerminalIsPutBack) {
    start({PROBE, "keys", "4"});
    // The terminal turns the program's line feeds into CR LF.
    read_until("ready\r\n");
    // A letter, Enter, Esc and a byte above 127 each come as they are, at
    // once (no line to finish), and none appears on the screen.
    const unsigned char keys[] = {'a', '\r', 27, 0xE9};
    std::string expected = "ready\r\n";
    for (unsigned char key : keys) {
        ASSERT_TRUE(wait_for_no_echo());
        ASSERT_EQ(write(typist, &key, 1), 1);
        std::string line = "key " + std::to_string(key) + "\r\n";
        expected += line;
        EXPECT_EQ(read_until(line), expected);
    }
    EXPECT_EQ(finish(), 0);
    struct termios t;
    ASSERT_EQ(tcgetattr(terminal, &t), 0);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
}

TEST_F(ConsoleOnTerminal, ClearingATerminalUsesItsOwnControlSequence) {
    start({PROBE, "clear"});
    EXPECT_EQ(read_until("after\r\n"), "before\r\n\033[H\033[2Jafter\r\n");
    EXPECT_EQ(finish(), 0);
}

TEST(ConsoleOnFiles, AtTheEndOfInputAKeyReadReturnsAtOnce) {
    // Standard input is /dev/null: every read is the end of input.
    ProgramRun run = run_program({PROBE, "keys", "3"}, {"TAVRO_VIDEO=headless", "TAVRO_INPUT"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "ready\nkey -1\n");
}

TEST(ConsoleOnFiles, ClearingWritesNothingIntoAFile) {
    ProgramRun run = run_program({PROBE, "clear"}, {"TAVRO_VIDEO=headless", "TAVRO_INPUT"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "before\nafter\n");
}

}  // namespace
