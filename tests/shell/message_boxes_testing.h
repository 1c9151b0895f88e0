// What the message and status box tests share: a fixture with the fonts
// loaded, the virtual clock and a trace file, keys typed ahead for the
// box's question, and a transcript of what a box drew, read back from the
// trace.
//
// A transcript lists the box's lines top to bottom, " / " between lines;
// a line is its pieces in the order they were drawn, "+" between pieces,
// each piece written as its text, with "*" in front of a red (colour 4)
// piece and "~" after a piece drawn a second time one pixel to the right.
// The box title, the buttons, the hint line and "Please Wait" are left
// out (the title is kept apart).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clock_control.h"
#include "dialog_frames.h"
#include "graphics.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_start.h"
#include "module_state.h"
#include "page_store.h"
#include "shell_test_support.h"
#include "status_boxes.h"

struct TracedText {
    std::string font;
    int x = 0, y = 0, colour = 0;
    std::string text;
};

struct BoxRecord {
    std::string title;
    std::string transcript;
    int beeps = 0;
    std::vector<TracedText> texts;  // everything drawn, in order
    std::string lines;              // the raw trace lines
};

// One trace line "text FONT X Y COLOUR "STRING"" read back; false for
// other lines.
inline bool parse_traced_text(const std::string& line, TracedText& out) {
    if (line.compare(0, 5, "text ") != 0) return false;
    char font[16] = {};
    int x = 0, y = 0, colour = 0, used = 0;
    if (std::sscanf(line.c_str(), "text %15s %d %d %d %n", font, &x, &y, &colour, &used) != 4) return false;
    std::string rest = line.substr(static_cast<size_t>(used));
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return false;
    std::string text;
    for (size_t i = 1; i + 1 < rest.size(); ++i) {
        if (rest[i] == '\\' && i + 2 < rest.size()) ++i;
        text += rest[i];
    }
    out = TracedText{font, x, y, colour, text};
    return true;
}

// The width of a traced text in the font it names, with the face and
// spacing the boxes draw that font with.
inline int traced_width(const TracedText& t) {
    for (int f = 0; f < FONT_COUNT; ++f) {
        if (t.font + ".GFT" != FONT_FILE_NAMES[f]) continue;
        text_set_font(&module_state.fonts[f]);
        text_set_face(f == FONT_BIT5X8 ? TEXT_FACE_PLAIN | TEXT_FACE_FIXED_BIT : TEXT_FACE_PLAIN);
        text_set_spacing(f == FONT_BIT5X8 ? 6 : 1);
        return text_width(t.text.c_str());
    }
    return 0;
}

// The texts of a standard box that do not lie inside its inner border
// (x 207 .. 433), as "TEXT at X..X" lines.
inline std::string texts_over_the_border(const std::vector<TracedText>& texts) {
    std::string over;
    for (const TracedText& t : texts) {
        const int right = t.x + traced_width(t) - 1;
        if (t.x < 207 || right > 433)
            over += t.text + " at " + std::to_string(t.x) + ".." + std::to_string(right) + "\n";
    }
    return over;
}


class BoxTest : public ::testing::Test {
protected:
    static std::string& trace_path() {
        static std::string path;
        return path;
    }
    static void SetUpTestSuite() {
        // The trace file is opened at the first event, so it is named before any.
        trace_path() = "/tmp/tavro-messages-trace-" + std::to_string(getpid()) + ".txt";
        unlink(trace_path().c_str());
        setenv("TAVRO_TRACE", trace_path().c_str(), 1);
        setenv("TAVRO_CLOCK", "virtual", 1);
        setenv("TAVRO_VIDEO", "headless", 1);
    }
    static void TearDownTestSuite() { unlink(trace_path().c_str()); }

    InScratchDir scratch;
    void SetUp() override {
        clock_reset_for_test();
        reset_module_state();
        message_box_state = MessageBoxState{};
        scratch.enter();
        ASSERT_FALSE(scratch.dir.empty());
        ASSERT_TRUE(copy_fonts(scratch.dir));
        load_fonts();
        gfx_reset();
        paint_pattern();
        key_flush();
    }
    void TearDown() override {
        reset_module_state();
        scratch.leave();
    }

    // Page 0 and page 1 filled with different patterns, so a box that
    // restores from the wrong place shows.
    static void paint_pattern() {
        uint8_t* shown = page_pixels(0);
        uint8_t* hidden = page_pixels(1);
        for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
            shown[i] = static_cast<uint8_t>((i * 7 + i / SCREEN_WIDTH) % 16);
            hidden[i] = static_cast<uint8_t>((i * 3 + 1) % 16);
        }
        page_touch();
    }
    static std::vector<uint8_t> page_copy(int page) {
        const uint8_t* p = page_pixels(page);
        return std::vector<uint8_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
    }

    // Keys typed ahead: a character, or "F10"-style names through the
    // platform's key names.
    static void type_keys(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) {
            int code = 0, scan = 0;
            ASSERT_TRUE(key_from_name(k.c_str(), code, scan)) << k;
            key_type(code, scan);
        }
    }

    static size_t trace_size() { return read_file(trace_path()).size(); }

    // What was traced from `offset` on, read into a record.
    static BoxRecord record_since(size_t offset) {
        BoxRecord rec;
        const std::string all = read_file(trace_path());
        rec.lines = offset < all.size() ? all.substr(offset) : std::string();
        size_t pos = 0;
        while (pos < rec.lines.size()) {
            size_t end = rec.lines.find('\n', pos);
            if (end == std::string::npos) end = rec.lines.size();
            const std::string line = rec.lines.substr(pos, end - pos);
            pos = end + 1;
            TracedText t;
            if (line == "beep") rec.beeps++;
            if (parse_traced_text(line, t)) rec.texts.push_back(t);
        }
        // The title: the first BIT5X8 text; the lines: what follows it up to
        // the buttons, the hint or "Please Wait".
        size_t i = 0;
        while (i < rec.texts.size() && rec.texts[i].font != "BIT5X8") ++i;
        if (i < rec.texts.size()) rec.title = rec.texts[i++].text;
        int line_y = -1;
        const TracedText* previous = nullptr;
        for (; i < rec.texts.size(); ++i) {
            const TracedText& t = rec.texts[i];
            if (t.font == "BIT5X7" || t.text == "Please Wait" || (t.font == "BIT5X8" && t.y >= 184)) break;
            if (previous != nullptr && t.y == previous->y && t.x == previous->x + 1 && t.text == previous->text) {
                rec.transcript += "~";
                previous = nullptr;
                continue;
            }
            if (line_y >= 0) rec.transcript += t.y == line_y ? "+" : " / ";
            line_y = t.y;
            if (t.colour == 4) rec.transcript += "*";
            rec.transcript += t.text;
            previous = &t;
        }
        return rec;
    }

    // Runs one message box with keys typed ahead.
    static BoxRecord run_message(int number, const std::vector<std::string>& keys = {"Enter"}) {
        type_keys(keys);
        const size_t offset = trace_size();
        show_message(number);
        return record_since(offset);
    }

    // A status box (show_db_status), a missing-database box and a start
    // error, each with Enter typed ahead.
    static BoxRecord run_status(int code) {
        type_keys({"Enter"});
        const size_t offset = trace_size();
        show_db_status(code);
        return record_since(offset);
    }
    static BoxRecord run_missing(int code) {
        type_keys({"Enter"});
        const size_t offset = trace_size();
        show_db_missing(code);
        return record_since(offset);
    }
    static BoxRecord run_start_error(int code) {
        type_keys({"Enter"});
        const size_t offset = trace_size();
        show_start_error(code);
        return record_since(offset);
    }

    // One box over a patterned screen with keys typed ahead: its title,
    // texts and beeps, and the screen as it was once message 100 closed it.
    static void expect_box_and_put_back(int number, const std::vector<std::string>& keys, const char* title,
                                        const char* transcript, int beeps) {
        paint_pattern();
        const std::vector<uint8_t> before = page_copy(0);
        const BoxRecord rec = run_message(number, keys);
        EXPECT_EQ(rec.title, title);
        EXPECT_EQ(rec.transcript, transcript);
        EXPECT_EQ(rec.beeps, beeps);
        show_message(MSG_CLOSE);
        EXPECT_EQ(page_copy(0), before);
    }

    // Every number 0..999 shown over a patterned screen: its texts inside
    // the box's inner border, and the screen as it was once the box has
    // gone (a question answered, a progress notice closed by message 100).
    static void expect_every_box_fits_and_puts_back(int module) {
        for (int number = 0; number < 1000; ++number) {
            if (number == MSG_CLOSE) continue;
            SCOPED_TRACE("message " + std::to_string(number));
            message_box_state = MessageBoxState{};
            module_state.module_id = module;
            module_state.answer_word = 0;
            module_state.field_code = 0;
            paint_pattern();
            const std::vector<uint8_t> before = page_copy(0);
            // One key each kind of question takes: Y/N, S/E, S/P, any key.
            const BoxRecord rec = run_message(number, {"n", "e", "p"});
            key_flush();
            if (message_box_state.progress_up != 0) show_message(MSG_CLOSE);
            ASSERT_FALSE(rec.texts.empty());
            EXPECT_EQ(texts_over_the_border(rec.texts), "");
            EXPECT_TRUE(page_copy(0) == before);
        }
    }
};
