// Test support for the icon and Tapbox tests: the trace file and the
// virtual clock set before anything reads them, the fonts loaded into the
// module state, the trace lines written since a mark, and the ticks a call
// waited.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "clock_control.h"
#include "graphics.h"
#include "module_state.h"
#include "page_store.h"
#include "text.h"

// The trace goes to a file of this process, removed at exit; the clock is
// virtual.
inline char icons_trace_file[64];
inline void remove_icons_trace() { std::remove(icons_trace_file); }
inline std::string icons_trace_path() {
    if (icons_trace_file[0] == '\0') {
        std::snprintf(icons_trace_file, sizeof icons_trace_file, "/tmp/tavro-icons-trace-%d.txt",
                      static_cast<int>(getpid()));
        std::remove(icons_trace_file);
        std::atexit(remove_icons_trace);
        setenv("TAVRO_TRACE", icons_trace_file, 1);
        setenv("TAVRO_CLOCK", "virtual", 1);
        setenv("TAVRO_VIDEO", "headless", 1);
    }
    return icons_trace_file;
}

// Everything the trace holds.
inline std::string icons_trace_text() {
    std::ifstream in(icons_trace_path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The trace lines written after a mark taken with icons_trace_mark().
inline size_t icons_trace_mark() { return icons_trace_text().size(); }
inline std::vector<std::string> icons_trace_since(size_t mark) {
    std::string text = icons_trace_text().substr(mark);
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The trace line of one drawn string.
inline std::string text_line(const char* font, int x, int y, int colour, const char* text) {
    return std::string("text ") + font + " " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(colour) + " \"" + text + "\"";
}

// The module state at its start, with the six fonts loaded.
inline void reset_with_fonts() {
    icons_trace_path();
    reset_module_state();
    for (int i = 0; i < FONT_COUNT; ++i) {
        std::string path = std::string(TAVRO_FONT_DIR) + "/" + FONT_FILE_NAMES[i];
        font_load(&module_state.fonts[i], path.c_str());
    }
    const uint8_t checkerboard[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    for (int i = 0; i < 8; ++i) module_state.fill_pattern[i] = checkerboard[i];
    gfx_reset();
    gfx_clear_page(0, 7);
    gfx_clear_page(1, 0);
}

// Ticks that pass on the virtual clock while f runs.
template <typename F>
uint64_t ticks_waited(F f) {
    uint64_t before = clock_run_ticks();
    f();
    return clock_run_ticks() - before;
}

// A copy of page 0.
inline std::vector<uint8_t> page_copy() {
    const uint8_t* p = page_pixels(0);
    return std::vector<uint8_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
}
