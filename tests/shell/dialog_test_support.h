// Helpers for the box tests: the fonts loaded in a scratch directory, the
// virtual clock, the trace read line by line from where the test began, an
// input script given as text, and page 0 filled with a pattern to compare
// pixel for pixel after a box closed.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clock_control.h"
#include "graphics.h"
#include "input_script.h"
#include "keyboard.h"
#include "module_start.h"
#include "module_state.h"
#include "mouse_driver.h"
#include "page_store.h"
#include "shell_test_support.h"

// The trace file of this test process, set before anything is traced.
inline std::string dialog_trace_path() {
    static std::string path = [] {
        std::string p = "/tmp/tavro-dialogs-trace-" + std::to_string(getpid());
        unlink(p.c_str());
        setenv("TAVRO_TRACE", p.c_str(), 1);
        return p;
    }();
    return path;
}

class DialogTest : public ::testing::Test {
protected:
    InScratchDir scratch;
    size_t trace_start = 0;

    void SetUp() override {
        const std::string trace = dialog_trace_path();
        setenv("TAVRO_CLOCK", "virtual", 1);
        clock_reset_for_test();
        reset_module_state();
        scratch.enter();
        ASSERT_FALSE(scratch.dir.empty());
        ASSERT_TRUE(copy_fonts(scratch.dir));
        load_fonts();
        gfx_reset();
        gfx_clear_page(0, 0);
        gfx_clear_page(1, 0);
        mouse_reset();
        key_flush();
        input_script_clear();
        trace_start = read_file(trace).size();
    }
    void TearDown() override {
        input_script_clear();
        key_flush();
        reset_module_state();
        scratch.leave();
    }

    // The trace lines written since the test began.
    std::vector<std::string> new_lines() const {
        const std::string all = read_file(dialog_trace_path());
        std::vector<std::string> lines;
        size_t at = trace_start;
        while (at < all.size()) {
            size_t end = all.find('\n', at);
            if (end == std::string::npos) end = all.size();
            lines.push_back(all.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }
    // The trace lines that start with a prefix ("text ", "beep", "print ").
    std::vector<std::string> lines_starting(const char* prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : new_lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // The strings drawn, each as COLOUR "TEXT" (font and place left out).
    std::vector<std::string> texts_drawn() const {
        std::vector<std::string> out;
        for (const std::string& l : lines_starting("text ")) {
            // text FONT X Y COLOUR "STRING"
            size_t p = 0;
            for (int field = 0; field < 4 && p != std::string::npos; ++field) p = l.find(' ', p + 1);
            if (p != std::string::npos) out.push_back(l.substr(p + 1));
        }
        return out;
    }
    int beeps() const { return static_cast<int>(lines_starting("beep").size()); }

    // Gives the input script; keys and clicks are taken as the box polls.
    void script(const char* text) {
        char error[256];
        ASSERT_TRUE(input_script_load_text(text, error, sizeof error)) << error;
    }
    bool script_used_up() const {
        const ScriptState state = input_script_state();
        return (state == SCRIPT_DONE || state == SCRIPT_NONE) && key_queue_length() == 0;
    }

    // Page 0 filled with a pattern of every colour, and a copy of it.
    std::vector<uint8_t> patterned_page() {
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x) gfx_pixel(x, y, (x * 7 + y * 3 + x / 13) % 16);
        return page_copy(0);
    }
    static std::vector<uint8_t> page_copy(int page) {
        const uint8_t* p = page_pixels(page);
        return std::vector<uint8_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
    }
    static int pixels_differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }
};
