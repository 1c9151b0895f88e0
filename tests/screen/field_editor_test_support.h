// Helpers of the field editor's tests: a screen with the field font
// loaded, keys typed from a script of key names, the refused-key notices
// counted in the trace, and the field's box compared with a reference
// drawing of the text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "field_editor.h"
#include "graphics.h"
#include "input_script.h"
#include "keyboard.h"
#include "module_state.h"
#include "mouse_driver.h"
#include "page_store.h"
#include "text.h"

// The trace goes to a file of its own, named before the first line is
// written; the clock is the virtual one.
struct FieldEditorTraceFile {
    std::string path;
    FieldEditorTraceFile() {
        char pattern[] = "/tmp/tavro-field-trace-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        path = pattern;
        setenv("TAVRO_TRACE", path.c_str(), 1);
        // The key animations' waits pass at once.
        setenv("TAVRO_CLOCK", "virtual", 1);
    }
    ~FieldEditorTraceFile() { unlink(path.c_str()); }
};
inline FieldEditorTraceFile field_editor_trace_file;

// Lines of the trace that are exactly `line`.
inline int trace_lines(const char* line) {
    FILE* f = std::fopen(field_editor_trace_file.path.c_str(), "r");
    if (f == nullptr) return 0;
    char text[512];
    int n = 0;
    while (std::fgets(text, sizeof text, f) != nullptr) {
        text[std::strcspn(text, "\n")] = '\0';
        if (std::strcmp(text, line) == 0) ++n;
    }
    std::fclose(f);
    return n;
}

inline int refusals_so_far() { return trace_lines("message 1"); }

// Types keys by their script names, separated by blanks ("a b Left
// Enter"), through the input script: one key each time the field polls.
inline void type_keys(const char* script) {
    std::istringstream words(script);
    std::string name, lines;
    while (words >> name) {
        int code = 0, scan = 0;
        if (!key_from_name(name.c_str(), code, scan)) {
            ADD_FAILURE() << "unknown key name " << name;
            continue;
        }
        lines += "key " + name + "\n";
    }
    char error[200];
    if (!input_script_load_text(lines.c_str(), error, sizeof error)) ADD_FAILURE() << error;
}

// Every key of the script was read: the field did not end early.
inline bool all_keys_read() {
    ScriptState state = input_script_state();
    return (state == SCRIPT_DONE || state == SCRIPT_NONE) && key_queue_length() == 0;
}

constexpr int SCREEN_BACKGROUND = 3;

// A fresh module state and screen: page 0 in colour 3, the field font.
inline void prepare_field_screen() {
    reset_module_state();
    gfx_reset();
    gfx_clear_page(0, SCREEN_BACKGROUND);
    gfx_clear_page(1, 0);
    input_script_clear();
    key_flush();
    mouse_reset();
    std::string path = std::string(TAVRO_FONT_DIR) + "/HLV13.GFT";
    ASSERT_EQ(font_load(&module_state.fonts[FONT_HLV13], path.c_str()), FONT_OK);
}

// The rows a field's band covers with HLV13: from the top of the cell
// through the lowest row the font inks (its cell is one row taller).
constexpr int FIELD_BAND_ROWS = 12;

inline int page0_pixel(int x, int y) { return page_pixels(0)[y * SCREEN_WIDTH + x]; }

// Draws `text` the way a field with scroll 0 shows it, on page 1, and
// compares the box's band (x0..x1, y..y + rows - 1) of both pages.
// Returns the number of pixels that differ.
inline int box_differs_from_text(const char* text, int x0, int y, int x1, int rows, int face, int spacing) {
    gfx_set_page(1);
    gfx_fill_rect(x0, y, x1, y + rows - 1, 15);
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(face);
    text_set_spacing(spacing);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(5, 15);
    text_draw(x0, y, text);
    gfx_set_page(0);
    int differ = 0;
    const uint8_t* a = page_pixels(0);
    const uint8_t* b = page_pixels(1);
    for (int r = y; r < y + rows; ++r)
        for (int x = x0; x <= x1; ++x)
            if (a[r * SCREEN_WIDTH + x] != b[r * SCREEN_WIDTH + x]) ++differ;
    return differ;
}

// Pixels of the band that are not the screen's background.
inline int box_pixels_changed(int x0, int y, int x1, int rows) {
    int changed = 0;
    for (int r = y; r < y + rows; ++r)
        for (int x = x0; x <= x1; ++x)
            if (page0_pixel(x, r) != SCREEN_BACKGROUND) ++changed;
    return changed;
}

// The words a case presets, with values that show when a word is left alone.
constexpr int STATUS_UNCHANGED = 77;
constexpr int LAST_KEY_UNSET = 555;
