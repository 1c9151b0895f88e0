// platform-demo run headless by an input script in the folder of the fonts:
// it draws every font with its name, answers keys and clicks, snaps its
// screen and ends on Esc; without the fonts it shows the font error on the
// text screen; a script without Esc ends it with status 3.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct DemoRun {
    int status = -1;
    std::string out, err, trace;
};

class Demo : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/platform_demo_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        for (const char* f : {"script.txt", "trace.txt", "out.txt", "err.txt", "start.png", "demo.png"})
            std::remove((dir + "/" + f).c_str());
        rmdir(dir.c_str());
    }

    // Runs the demo in the folder `cwd` with the script, headless, on the virtual clock.
    DemoRun run(const std::string& script, const std::string& cwd) {
        std::ofstream(dir + "/script.txt") << script;
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; e++)
            if (std::strncmp(*e, "TAVRO_", 6) != 0) env.push_back(*e);
        env.push_back("TAVRO_VIDEO=headless");
        env.push_back("TAVRO_CLOCK=virtual");
        env.push_back("TAVRO_INPUT=" + dir + "/script.txt");
        env.push_back("TAVRO_SNAP_DIR=" + dir);
        env.push_back("TAVRO_TRACE=" + dir + "/trace.txt");
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string out_path = dir + "/out.txt", err_path = dir + "/err.txt";
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int in = open("/dev/null", O_RDONLY);
            if (out < 0 || err < 0 || in < 0 || chdir(cwd.c_str()) != 0) _exit(126);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            dup2(in, STDIN_FILENO);
            char name[] = "platform-demo";
            char* argv[] = {name, nullptr};
            execve(TAVRO_DEMO_PATH, argv, envp.data());
            _exit(127);
        }
        DemoRun r;
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
        r.out = read_text(out_path);
        r.err = read_text(err_path);
        r.trace = read_text(dir + "/trace.txt");
        return r;
    }
};

// Width and height from a PNG's header, or 0 x 0 when it is not one.
std::pair<uint32_t, uint32_t> png_size(const std::string& png) {
    if (png.size() < 24 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0 || png.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; i++) v = v << 8 | static_cast<uint8_t>(png[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST_F(Demo, DrawsTheFontsAnswersKeysAndClicksAndSnaps) {
    DemoRun r = run("snap start\nkey F1\ntext q\nclick 500 300\nrclick 100 100\nkey Enter\nsnap demo\nkey Esc\n",
                TAVRO_FONT_DIR);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"HLV13", "HLV16", "HLV20", "SSM15", "BIT5X8", "BIT5X7"}) {
        std::string line = std::string("text ") + name + " 12 ";
        EXPECT_NE(r.trace.find(line), std::string::npos) << name << " is drawn with its name:\n" << r.trace;
        EXPECT_NE(r.trace.find(std::string("\"") + name + "  The quick brown fox"), std::string::npos) << name;
    }
    // Each event is answered after it came. The script runs ahead of the
    // program by one poll at most for mouse events, so answers to clicks may
    // come after later events.
    const std::pair<const char*, const char*> answers[] = {
        {"key 0 59 F1", "\"Key 0 59 F1\""},
        {"key 113 q", "\"Key 113 'q'\""},
        {"mouse release left 500 300", "\"Left click 1 at 500, 300\""},
        {"mouse release right 100 100", "beep\nbeep\n"},
        {"beep\nbeep\n", "\"Right click: the bell rings twice.\""},
        {"key 13 Enter", "\"Key 13 Enter\""},
        {"\"Key 13 Enter\"", "snap demo"},
        {"snap demo", "key 27 Esc"},
    };
    for (auto [event, answer] : answers) {
        size_t cause = r.trace.find(event);
        ASSERT_NE(cause, std::string::npos) << event << "\n" << r.trace;
        EXPECT_NE(r.trace.find(answer, cause), std::string::npos) << answer << " after " << event << "\n" << r.trace;
    }
    for (const char* snap : {"start", "demo"}) {
        auto [w, h] = png_size(read_text(dir + "/" + snap + ".png"));
        EXPECT_EQ(w, 640u) << snap;
        EXPECT_EQ(h, 350u) << snap;
    }
    EXPECT_NE(read_text(dir + "/start.png"), read_text(dir + "/demo.png")) << "the answers show on the screen";
}

TEST_F(Demo, MissingFontsShowTheFontErrorOnTheTextScreen) {
    DemoRun r = run("key Enter\n", dir);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("Font File is either Damaged or Can't Be Found\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("HLV13.GFT"), std::string::npos) << r.out;
}

TEST_F(Demo, AScriptWithoutEscEndsItWithStatusThree) {
    DemoRun r = run("key a\nclick 10 10\n", TAVRO_FONT_DIR);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("input script exhausted"), std::string::npos) << r.err;
}

}  // namespace
