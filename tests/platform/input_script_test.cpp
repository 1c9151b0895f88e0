// The input script: its lines and their errors, keys typed one at a time,
// clicks, waits on the virtual clock, snapshots; and the round trip, in a
// process of its own, of a script driving a small program whose trace shows
// the events, the end of the script (status 3) and the fall-back to headless
// when no display can be opened.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <pty.h>
#include <termios.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/break_keys.h"
#include "platform/clock.h"
#include "platform/clock_control.h"
#include "platform/graphics.h"
#include "platform/input_script.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/text_screen.h"
#include "platform/video.h"
#include "test_files.h"

extern char** environ;

namespace {

constexpr const char* CHILD_VARIABLE = "INPUT_SCRIPT_TEST_CHILD";

std::string make_temp_dir() {
    char tmpl[] = "/tmp/input_script_test_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "";
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// ---------------------------------------------------------------------------
// The small programs run in a process of their own (this executable started
// again with INPUT_SCRIPT_TEST_CHILD naming the program).

// Answers keys and clicks as a module screen does, drawing what it got;
// 'b' rings the bell twice, Esc ends with status 0.
int echo_program() {
    Font font{};
    std::string path = std::string(TAVRO_FONT_DIR) + "/BIT5X8.GFT";
    if (font_load(&font, path.c_str()) != FONT_OK) return 10;
    gfx_reset();
    text_set_font(&font);
    gfx_clear_page(0, 1);
    mouse_reset();
    mouse_show();
    char line[64];
    int row = 0;
    for (;;) {
        if (key_available()) {
            int code = read_key();
            int scan = code == 0 ? read_key() : 0;
            if (code == 27) return 0;
            if (code == 'b') {
                sound_beep();
                sound_beep();
            }
            std::snprintf(line, sizeof line, "got %d %d", code, scan);
            text_draw(10, 10 + 10 * (row++ % 30), line);
        }
        int count = 0, x = 0, y = 0;
        mouse_release_data(MOUSE_LEFT, count, x, y);
        if (count > 0) {
            std::snprintf(line, sizeof line, "click %d %d", x, y);
            text_draw(300, 10 + 10 * (row++ % 30), line);
        }
    }
}

// The text screen without a window: lines go to standard output, and each
// key read takes a byte of standard input, -1 at its end, at once.
int text_screen_program() {
    text_screen_clear();
    text_screen_print("You Can't Run\nthis program Directly\n");
    for (int i = 0; i < 3; i++) {
        char line[32];
        std::snprintf(line, sizeof line, "key %d\n", text_screen_read_key());
        text_screen_print(line);
    }
    return text_screen_rows()[1][5] == 'p' ? 0 : 1;
}

// On a terminal, with the break traps on and never removed: reads one key.
int terminal_program() {
    break_traps_install();
    char line[32];
    std::snprintf(line, sizeof line, "key %d\n", text_screen_read_key());
    text_screen_print(line);
    return 0;
}

// Opens the back end and says by its status whether it runs headless.
int probe_program() {
    video_open();
    return video_headless() ? 0 : 1;
}

struct ChildRun {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;  // its standard output
    std::string err;  // its standard error
};

// Starts this executable again as the named child program with the given
// settings added to (or, with a null value, removed from) the environment.
ChildRun run_child(const char* program, std::vector<std::pair<std::string, const char*>> settings,
                   const std::string& dir, const char* input = "/dev/null",
                   const std::function<void()>& while_running = nullptr) {
    std::vector<std::string> env_text;
    for (char** e = environ; *e != nullptr; e++) {
        std::string entry = *e;
        bool replaced = entry.rfind(std::string(CHILD_VARIABLE) + "=", 0) == 0;
        for (auto& s : settings)
            if (entry.rfind(s.first + "=", 0) == 0) replaced = true;
        if (!replaced) env_text.push_back(entry);
    }
    env_text.push_back(std::string(CHILD_VARIABLE) + "=" + program);
    for (auto& s : settings)
        if (s.second != nullptr) env_text.push_back(s.first + "=" + s.second);
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string err_path = dir + "/stderr.txt", out_path = dir + "/stdout.txt";
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) dup2(fd, STDERR_FILENO);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) dup2(out, STDOUT_FILENO);
        int in = open(input, O_RDONLY);
        if (in >= 0) dup2(in, STDIN_FILENO);
        char self[] = "input_script_test";
        char* argv[] = {self, nullptr};
        execve("/proc/self/exe", argv, envp.data());
        _exit(127);
    }
    ChildRun run;
    if (pid > 0 && while_running) while_running();
    int wstatus = 0;
    if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
    run.out = read_file(out_path);
    run.err = read_file(err_path);
    return run;
}

// True when the lines appear in the text in this order (others may come between).
::testing::AssertionResult lines_in_order(const std::string& text, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& l : lines) {
        size_t found = text.find(l + "\n", at);
        while (found != std::string::npos && found > 0 && text[found - 1] != '\n') found = text.find(l + "\n", found + 1);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing, or out of order: \"" << l << "\" in:\n" << text;
        at = found + l.size() + 1;
    }
    return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------
// In this process: the script is loaded from text and applied step by step.

class Script : public ::testing::Test {
protected:
    void SetUp() override {
        // Before the back end and the clock first start in this process.
        ASSERT_EQ(setenv("TAVRO_VIDEO", "headless", 1), 0);
        ASSERT_EQ(setenv("TAVRO_CLOCK", "virtual", 1), 0);
        ASSERT_EQ(unsetenv("TAVRO_INPUT"), 0);
        video_open();
        input_script_clear();
        key_flush();
        mouse_input_button(MOUSE_LEFT, false);
        mouse_input_button(MOUSE_RIGHT, false);
        mouse_reset();
    }
    void TearDown() override { input_script_clear(); }

    static void load(const char* text) {
        char error[256] = "";
        ASSERT_TRUE(input_script_load_text(text, error, sizeof error)) << error;
    }
};

TEST_F(Script, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* line;  // expected start of the message
    };
    const Case cases[] = {
        {"key Nope\n", "line 1:"},
        {"key\n", "line 1:"},
        {"key Enter\nclick 640 0\n", "line 2:"},
        {"click 10\n", "line 1:"},
        {"click 10 20 30\n", "line 1:"},
        {"move -1 5\n", "line 1:"},
        {"press 5 350\n", "line 1:"},
        {"release x 5\n", "line 1:"},
        {"wait -1\n", "line 1:"},
        {"wait 1000001\n", "line 1:"},
        {"wait 5x\n", "line 1:"},
        {"snap\n", "line 1:"},
        {"snap ../outside\n", "line 1:"},
        {"snap a/b\n", "line 1:"},
        {"snap .hidden\n", "line 1:"},
        {"pointer now\n", "line 1:"},
        {"text\n", "line 1:"},
        {"text a\tb\n", "line 1:"},
        {"\n# a comment\n\nfrobnicate 3\n", "line 4:"},
    };
    for (const Case& c : cases) {
        char error[256] = "";
        EXPECT_FALSE(input_script_load_text(c.text, error, sizeof error)) << c.text;
        EXPECT_EQ(std::strncmp(error, c.line, std::strlen(c.line)), 0) << c.text << " gave: " << error;
        EXPECT_EQ(input_script_state(), SCRIPT_NONE) << "a bad script sets nothing: " << c.text;
    }
}

TEST_F(Script, KeysAreTypedOneAtATime) {
    load("# keys\r\n  key F1  \r\n\r\ntext a b\nkey Alt-F12\nkey  \nkey Space\nkey ShiftTab\n");
    std::string got;
    for (int guard = 0; guard < 100 && input_script_state() != SCRIPT_DONE; guard++) {
        if (input_script_step()) {
            EXPECT_TRUE(input_script_state() == SCRIPT_DONE || input_script_state() == SCRIPT_BLOCKED);
            // Nothing more is typed until the key waiting has been read.
            EXPECT_FALSE(input_script_step());
        }
        while (key_queue_length() > 0) got.push_back(static_cast<char>(read_key()));
    }
    const char want[] = {0, 59, 'a', ' ', 'b', 0, static_cast<char>(140), ' ', ' ', 0, 15};
    EXPECT_EQ(got, std::string(want, sizeof want));
}

TEST_F(Script, ClicksPressAndReleaseAtTheirPoint) {
    load("move 30 40\nclick 100 120\nrclick 200 220\npress 5 6\nmove 7 8\nrelease 9 10\n");
    int buttons = 0, x = 0, y = 0;
    mouse_status(buttons, x, y);  // applies the move
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    mouse_status(buttons, x, y);  // the click's press
    EXPECT_EQ(buttons, MOUSE_LEFT_BIT);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 120);
    mouse_status(buttons, x, y);  // its release
    EXPECT_EQ(buttons, 0);
    mouse_status(buttons, x, y);  // the right click's press
    EXPECT_EQ(buttons, MOUSE_RIGHT_BIT);
    mouse_status(buttons, x, y);
    EXPECT_EQ(buttons, 0);
    int count = 0;
    mouse_release_data(MOUSE_RIGHT, count, x, y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 220);
    // That query took the next event (press 5 6) in passing.
    mouse_status(buttons, x, y);  // a drag with the button held
    EXPECT_EQ(buttons, MOUSE_LEFT_BIT);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    mouse_status(buttons, x, y);  // release 9 10
    EXPECT_EQ(buttons, 0);
    mouse_release_data(MOUSE_LEFT, count, x, y);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(input_script_state(), SCRIPT_DONE);
}

TEST_F(Script, WaitsMoveTheVirtualClockOn) {
    ASSERT_TRUE(clock_is_virtual());
    load("wait 100\nkey a\nwait 0\nwait 7\nkey b\n");
    uint32_t start = clock_ticks();
    ASSERT_TRUE(input_script_step());  // the wait is taken in passing, then the key
    EXPECT_EQ(clock_ticks() - start, 100u);
    EXPECT_EQ(read_key(), 'a');
    ASSERT_TRUE(input_script_step());
    EXPECT_EQ(clock_ticks() - start, 107u);
    EXPECT_EQ(read_key(), 'b');
    EXPECT_EQ(input_script_state(), SCRIPT_DONE);
}

TEST_F(Script, SnapWritesThePngIntoTheSnapshotFolder) {
    std::string dir = make_temp_dir();
    ASSERT_FALSE(dir.empty());
    ASSERT_EQ(setenv("TAVRO_SNAP_DIR", dir.c_str(), 1), 0);
    video_show(VIDEO_GRAPHICS);
    gfx_reset();
    gfx_clear_page(0, 2);
    load("key x\nsnap first.one\nkey y\n");
    ASSERT_TRUE(input_script_step());
    // The snapshot waits until the key typed before it has been read.
    EXPECT_EQ(input_script_state(), SCRIPT_BLOCKED);
    EXPECT_FALSE(input_script_step());
    struct stat st {};
    EXPECT_NE(stat((dir + "/first.one.png").c_str(), &st), 0);
    EXPECT_EQ(read_key(), 'x');
    // Then it waits a few quiet polls, so the program can answer the key.
    int quiet = 0;
    while (!input_script_step()) {
        ASSERT_LT(++quiet, 100);
        EXPECT_NE(stat((dir + "/first.one.png").c_str(), &st), 0) << "after " << quiet << " quiet polls";
    }
    EXPECT_EQ(quiet, 12);
    EXPECT_EQ(read_key(), 'y');
    std::string png = read_file(dir + "/first.one.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8) | static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 350u);
    unsetenv("TAVRO_SNAP_DIR");
    std::remove((dir + "/first.one.png").c_str());
    rmdir(dir.c_str());
}

// ---------------------------------------------------------------------------
// In a process of its own: the whole path from TAVRO_INPUT to the trace.

class ScriptProcess : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        dir = make_temp_dir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        for (const char* f : {"script.txt", "trace.txt", "stderr.txt", "stdout.txt", "stdin.txt"})
            std::remove((dir + "/" + f).c_str());
        rmdir(dir.c_str());
    }
    ChildRun run_echo(const std::string& script) {
        write_text(dir + "/script.txt", script);
        std::string input = dir + "/script.txt", trace = dir + "/trace.txt";
        return run_child("echo",
                         {{"TAVRO_VIDEO", "headless"},
                          {"TAVRO_CLOCK", "virtual"},
                          {"TAVRO_INPUT", input.c_str()},
                          {"TAVRO_SNAP_DIR", dir.c_str()},
                          {"TAVRO_TRACE", trace.c_str()}},
                         dir);
    }
};

TEST_F(ScriptProcess, AScriptDrivesAProgramAndTheTraceShowsTheEvents) {
    ChildRun run = run_echo("text hi\nkey F1\nclick 100 200\nkey b\nwait 3\nkey Esc\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(lines_in_order(read_file(dir + "/trace.txt"),
                               {
                                   "key 104 h",
                                   "text BIT5X8 10 10 15 \"got 104 0\"",
                                   "key 105 i",
                                   "text BIT5X8 10 20 15 \"got 105 0\"",
                                   "key 0 59 F1",
                                   "text BIT5X8 10 30 15 \"got 0 59\"",
                                   // The click comes only after the key before it was read.
                                   "mouse move 100 200",
                                   "mouse press left 100 200",
                                   "mouse release left 100 200",
                                   "text BIT5X8 300 40 15 \"click 100 200\"",
                                   "beep",
                                   "beep",
                                   "text BIT5X8 10 50 15 \"got 98 0\"",
                                   "key 27 Esc",
                               }));
    // The poll that reports the release may already type the next key.
    EXPECT_TRUE(lines_in_order(read_file(dir + "/trace.txt"), {"mouse release left 100 200", "key 98 b", "beep"}));
}

TEST_F(ScriptProcess, AnExhaustedScriptEndsTheProgramWithStatusThree) {
    for (const char* script : {"key a\n", "", "key a\nwait 5\nsnap end\n"}) {
        ChildRun run = run_echo(script);
        EXPECT_EQ(run.status, 3) << "script \"" << script << "\"";
        EXPECT_NE(run.err.find("input script exhausted\n"), std::string::npos) << run.err;
    }
    std::remove((dir + "/end.png").c_str());
}

TEST_F(ScriptProcess, ABadScriptEndsTheProgramWithStatusTwo) {
    ChildRun run = run_echo("key a\nkey Nope\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
}

TEST_F(ScriptProcess, NoDisplayMeansHeadlessWithALineOnStandardError) {
    ChildRun run = run_child("probe",
                             {{"TAVRO_VIDEO", nullptr},
                              {"DISPLAY", nullptr},
                              {"WAYLAND_DISPLAY", nullptr},
                              {"SDL_VIDEODRIVER", "x11"},
                              {"TAVRO_INPUT", nullptr}},
                             dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("no display can be opened: running headless"), std::string::npos) << run.err;
}

TEST_F(ScriptProcess, TextScreenLinesGoToStandardOutputAndKeysEndWithTheInput) {
    write_text(dir + "/stdin.txt", "y");
    std::string input = dir + "/stdin.txt";
    ChildRun run = run_child("text_screen", {{"TAVRO_VIDEO", "headless"}, {"TAVRO_INPUT", nullptr}}, dir,
                             input.c_str());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "You Can't Run\nthis program Directly\nkey 121\nkey -1\nkey -1\n");
}

TEST_F(ScriptProcess, OnATerminalCtrlCIsAKeyAndTheTerminalIsRestoredAtExit) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    before.c_lflag |= ICANON | ECHO | ISIG;
    before.c_iflag |= IXON;
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &before), 0);
    std::string tty = ttyname(slave);
    ChildRun run = run_child("terminal", {{"TAVRO_VIDEO", "headless"}, {"TAVRO_INPUT", nullptr}}, dir, tty.c_str(), [&] {
        // Type once the key read has put the terminal in its raw mode.
        for (int i = 0; i < 5000; i++) {
            termios now{};
            if (tcgetattr(slave, &now) == 0 && (now.c_lflag & ICANON) == 0) break;
            usleep(1000);
        }
        // Ctrl-C, then a plain key in case the line discipline took it as a signal.
        const char keys[] = "\x03x";
        EXPECT_EQ(write(master, keys, 2), 2);
    });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "key 3\n");
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_NE(after.c_lflag & ECHO, 0u) << "echo is back";
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    EXPECT_NE(after.c_lflag & ISIG, 0u);
    EXPECT_NE(after.c_iflag & IXON, 0u) << "flow control is back although the traps were never removed";
    close(master);
    close(slave);
}

}  // namespace

int main(int argc, char** argv) {
    const char* child = std::getenv(CHILD_VARIABLE);
    if (child != nullptr) {
        if (std::strcmp(child, "echo") == 0) return echo_program();
        if (std::strcmp(child, "probe") == 0) return probe_program();
        if (std::strcmp(child, "text_screen") == 0) return text_screen_program();
        if (std::strcmp(child, "terminal") == 0) return terminal_program();
        return 126;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
