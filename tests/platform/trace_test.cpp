// The trace: the line of every kind of event, exactly as tests read them,
// appended to what the file held, cut but whole when too long, and never
// mixed within a line when two processes write at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/break_keys.h"
#include "platform/graphics.h"
#include "platform/input_script.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/trace.h"
#include "platform/video.h"
#include "test_files.h"

namespace {

std::string make_temp_dir() {
    char tmpl[] = "/tmp/trace_test_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "";
}

// The trace file of this run already holds a line: the trace appends to it.
const std::string trace_dir = make_temp_dir();
const std::string trace_path = trace_dir + "/trace.txt";
// The file is written and closed before the variable names it, because the temporary stream ends
// with its statement. One failed step makes the flag false, and SetUp then fails each test.
// Snapshots go to the same directory as the trace.
const bool trace_set = [] {
    std::ofstream(trace_path) << "earlier line\n";
    return setenv("TAVRO_TRACE", trace_path.c_str(), 1) == 0 && setenv("TAVRO_VIDEO", "headless", 1) == 0 &&
           setenv("TAVRO_SNAP_DIR", trace_dir.c_str(), 1) == 0 && unsetenv("TAVRO_INPUT") == 0;
}();

class Trace : public ::testing::Test {
protected:
    // How much of the trace file has been accounted for, in bytes. All the tests append to one
    // file, so each looks past what was there before it.
    size_t offset = 0;
    void SetUp() override {
        ASSERT_TRUE(trace_set);
        ASSERT_TRUE(trace_enabled());
        break_traps_remove();
        key_flush();
        mouse_input_button(MOUSE_LEFT, false);
        mouse_input_button(MOUSE_RIGHT, false);
        mouse_reset();
        // Taken last, because letting go of a button that an earlier test left pressed writes a
        // release line of its own, which must not count as this test's.
        offset = read_file(trace_path).size();
    }
    // The lines written since SetUp or the last call.
    std::vector<std::string> new_lines() {
        std::string all = read_file(trace_path);
        std::string fresh = all.substr(offset);
        // Moves on to the end of what was read: with 40 bytes seen and 100 in the file, this call
        // returns the last 60 and the next one starts at 100.
        offset = all.size();
        std::vector<std::string> lines;
        std::istringstream in(fresh);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

TEST_F(Trace, TheFileIsAppendedTo) {
    trace_event("x");
    // rfind with position 0 can match at the very start and nowhere else, so this asks whether the
    // file still begins with the old line.
    EXPECT_EQ(read_file(trace_path).rfind("earlier line\n", 0), 0u);
}

TEST_F(Trace, KeyLines) {
    key_type('a', 0);
    key_type(13, 0);
    // With a first code of 0 the line carries the second code too, and a name if there is one: 59
    // is F1, while 200 further down has none.
    key_type(0, 59);
    key_type(0, 140);
    key_type(' ', 0);
    key_type('\\', 0);
    key_type(1, 0);
    key_type(200, 0);
    key_type(0, 200);
    key_type_break(BREAK_SYSRQ);
    // Ctrl-C and Ctrl-Break are typed with the traps in place and are reported as swallowed. SysRq
    // came before them and is reported as ignored.
    break_traps_install();
    key_type_break(BREAK_CTRL_C);
    key_type_break(BREAK_CTRL_BREAK);
    break_traps_remove();
    std::vector<std::string> want = {
        "key 97 a", "key 13 Enter", "key 0 59 F1", "key 0 140 Alt-F12", "key 32 Space", "key 92 \\x5C",
        "key 1 \\x01", "key 200 \\xC8", "key 0 200", "key SysRq ignored", "key Ctrl-C swallowed",
        "key Ctrl-Break swallowed",
    };
    EXPECT_EQ(new_lines(), want);
}

TEST_F(Trace, MouseLines) {
    // The x of 5 is below the range and is held at 10. The second move to the same place changes
    // nothing and leaves no line.
    mouse_set_x_range(10, 630);
    mouse_input_move(5, 60);  // held at the range: the line shows where it is
    mouse_input_move(5, 60);  // no change: no line
    mouse_input_button(MOUSE_LEFT, true);
    mouse_input_move(40, 70);
    mouse_input_button(MOUSE_LEFT, false);
    mouse_input_button(MOUSE_RIGHT, true);
    mouse_input_button(MOUSE_RIGHT, false);
    mouse_set_position(300, 300);  // the program's own moves are not input
    std::vector<std::string> want = {
        "mouse move 10 60",          "mouse press left 10 60",     "mouse move 40 70",
        "mouse release left 40 70", "mouse press right 40 70", "mouse release right 40 70",
    };
    EXPECT_EQ(new_lines(), want);
}

TEST_F(Trace, BeepTextAndSnapLines) {
    Font font{};
    ASSERT_EQ(font_load(&font, (std::string(TAVRO_FONT_DIR) + "/HLV13.GFT").c_str()), FONT_OK);
    gfx_reset();
    text_set_font(&font);
    text_set_colour(4, 15);
    sound_beep();
    sound_beep();
    text_draw(-5, 400, "say \"hi\" \\ \x01\xE9");
    char error[128];
    // The script takes the snapshot under the name given here, and the picture appears as
    // trace_snap.png in the directory set in TAVRO_SNAP_DIR.
    ASSERT_TRUE(input_script_load_text("snap trace_snap\n", error, sizeof error)) << error;
    while (input_script_state() != SCRIPT_DONE) input_script_step();
    input_script_clear();
    // The lines must come in the order of the calls, and the two beeps are not merged into one.
    std::vector<std::string> want = {
        "beep",
        "beep",
        "text HLV13 -5 400 4 \"say \\\"hi\\\" \\\\ \\x01\\xE9\"",
        "snap trace_snap",
    };
    EXPECT_EQ(new_lines(), want);
    struct stat st {};
    EXPECT_EQ(stat((trace_dir + "/trace_snap.png").c_str(), &st), 0);
    std::remove((trace_dir + "/trace_snap.png").c_str());
    font_free(&font);
}

TEST_F(Trace, ALongLineIsCutButStaysOneLine) {
    std::string big(10000, 'q');
    trace_event("long %s", big.c_str());
    trace_event("after");
    std::vector<std::string> lines = new_lines();
    ASSERT_EQ(lines.size(), 2u);
    // The full line would be 10005 characters. It is cut to 4094 and still gets its line end, or
    // the next event would run on from it.
    EXPECT_EQ(lines[0].size(), 4094u);
    EXPECT_EQ(lines[0].rfind("long qqq", 0), 0u);
    EXPECT_EQ(lines[1], "after");
}

TEST_F(Trace, TwoProcessesNeverMixWithinALine) {
    constexpr int LINES = 2000;
    // Empties the output buffers before the fork. Otherwise the child would hold a copy of any
    // waiting text, which could then be printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        for (int i = 0; i < LINES; i++) trace_event("child %d %s", i, "ccccccccccccccccccccccccccccccccccccccccc");
        // Leaves at once, without exit handlers or static destructors, so the child does not go on
        // as a second test run.
        _exit(0);
    }
    ASSERT_GT(pid, 0);
    for (int i = 0; i < LINES; i++) trace_event("parent %d %s", i, "pppppppppppppppppppppppppppppppppppppppppp");
    int status = 0;
    // Waits for the child before reading, so that the file holds all lines of both processes.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The two may interleave in any way, but each process's own numbers must come in order without
    // a gap, so one counter for each is enough.
    int child_next = 0, parent_next = 0;
    for (const std::string& l : new_lines()) {
        char who[16] = "";
        int n = -1;
        char tail[64] = "";
        // The field widths leave room for the terminator in each array. A line broken up by the
        // other process would fail to parse here or have the wrong tail below.
        ASSERT_EQ(std::sscanf(l.c_str(), "%15s %d %63s", who, &n, tail), 3) << l;
        if (std::strcmp(who, "child") == 0) {
            EXPECT_EQ(n, child_next++);
            EXPECT_EQ(std::string(tail), std::string(41, 'c')) << l;
        } else {
            ASSERT_STREQ(who, "parent") << l;
            EXPECT_EQ(n, parent_next++);
            EXPECT_EQ(std::string(tail), std::string(42, 'p')) << l;
        }
    }
    // A line lost at the end leaves no gap in the numbers, so the totals are checked as well.
    EXPECT_EQ(child_next, LINES);
    EXPECT_EQ(parent_next, LINES);
}

}  // namespace
