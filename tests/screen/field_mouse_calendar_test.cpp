// The mouse half through the stand-alone calendar program (TAVRO9.EXE) end
// to end: a click on a day line moves the editor there, a click on the
// Tapbox row's F2 saves the day. Run headless with an input script in a
// fresh data directory; the stored day is read back with tdbtool.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../platform/programs/test_processes.h"

namespace {

constexpr size_t LINE_SIZE = 41;
constexpr size_t FIRST_LINE = 14;

const std::vector<std::string> TODAY = {"TAVRO9.EXE", "0", "15", "1", "1", "0", "0", "2"};

// tdbtool's dump writes a byte outside the printable ones as \xHH and a
// backslash as two.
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

class FieldMouseCalendarTest : public ::testing::Test {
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

    ProgramRun run_calendar(const std::string& script) {
        write_file(root + "/script", script);
        std::vector<std::string> args = TODAY;
        args.insert(args.begin(), CALENDAR_PATH);
        char old_dir[4096];
        EXPECT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        EXPECT_EQ(chdir(data.c_str()), 0);
        ProgramRun run = run_program(args, {"TAVRO_VIDEO=headless", "TAVRO_CLOCK=virtual", "TAVRO_DATE=2001-03-15",
                                            "TAVRO_INPUT=" + root + "/script", "TAVRO_TRACE=" + root + "/trace",
                                            "TAVRO_BIN=" + bin, "TAVRO_RECORD_FILE=" + root + "/started"});
        EXPECT_EQ(chdir(old_dir), 0);
        trace = read_file(root + "/trace");
        return run;
    }

    // The sixteen lines of the one stored day ("" when none is stored).
    std::vector<std::string> stored_lines() {
        std::vector<std::string> lines(16);
        if (access((data + "/CALENDAR.TDB").c_str(), F_OK) != 0) return lines;
        const ProgramRun dump = run_program({TDBTOOL_PATH, "dump", data + "/CALENDAR.TDB"}, {});
        EXPECT_EQ(dump.status, 0);
        std::vector<std::string> rows = split_after(dump.output, '\n');
        EXPECT_EQ(rows.size(), 1u);
        if (rows.empty()) return lines;
        std::string bytes = unescape(rows[0]);
        bytes.resize(FIRST_LINE + 16 * LINE_SIZE, '\0');
        for (size_t i = 0; i < 16; i++) lines[i] = std::string(bytes.c_str() + FIRST_LINE + i * LINE_SIZE);
        return lines;
    }

    std::string root, data, bin, trace;
};

TEST_F(FieldMouseCalendarTest, LineClicksMoveTheEditorAndF2ClickSaves) {
    // Line 1 typed; a click on line 3 (left column, y 159..173), typed; a
    // click on line 12 (right column), typed; a click on the line being
    // edited changes nothing; then F2 of the new day's row (x 156..200).
    const ProgramRun run = run_calendar(
        "text Sales meeting\nclick 120 165\ntext Third line\nclick 450 185\ntext Twelfth\n"
        "click 450 185\nclick 178 315\n");
    EXPECT_EQ(run.status, 0) << run.output << trace;
    std::vector<std::string> expected(16);
    expected[0] = "Sales meeting";
    expected[2] = "Third line";
    expected[11] = "Twelfth";
    EXPECT_EQ(stored_lines(), expected);
    EXPECT_EQ(read_lines(root + "/started").empty(), false) << "handed back to the main menu";
}

TEST_F(FieldMouseCalendarTest, EscClickLeavesWithoutSaving) {
    const ProgramRun run = run_calendar("text Not kept\nclick 80 315\n");
    EXPECT_EQ(run.status, 0) << run.output << trace;
    EXPECT_NE(access((data + "/CALENDAR.TDB").c_str(), F_OK), 0);
}

}  // namespace
