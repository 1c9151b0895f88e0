// The work area, the records-found badge and the progress display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "clock_control.h"
#include "graphics.h"
#include "module_start.h"
#include "module_state.h"
#include "parameters.h"
#include "progress.h"
#include "shell_test_support.h"
#include "text.h"

namespace {

// The trace file of this test process, set before anything is traced.
std::string progress_trace_path() {
    // The static's initialiser runs once, on the first call, so the leftover file is deleted and
    // TAVRO_TRACE set a single time; later calls just return the same path and never erase lines
    // already traced.
    static std::string path = [] {
        std::string p = "/tmp/tavro-progress-trace-" + std::to_string(getpid());
        unlink(p.c_str());
        setenv("TAVRO_TRACE", p.c_str(), 1);
        return p;
    }();
    return path;
}

// The "text" lines traced since offset `from`.
std::vector<std::string> text_lines_since(size_t from) {
    // The file is read afresh on each call. `from` is a byte offset, taken as the file's size just
    // before the drawing under test, so it has to fall at the start of a line.
    const std::string all = read_file(progress_trace_path());
    std::vector<std::string> lines;
    size_t at = from;
    while (at < all.size()) {
        size_t end = all.find('\n', at);
        // A last line with no newline is taken up to the end of the file; `at` then passes the
        // size and ends the loop.
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(at, end - at);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (line.rfind("text ", 0) == 0) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

class ProgressTest : public ::testing::Test {
protected:
    InScratchDir scratch;
    void SetUp() override {
        // Called for its side effect: the trace variable has to be set before the first drawing
        // call.
        progress_trace_path();
        // The waits of the animation pass at once on the virtual clock.
        setenv("TAVRO_CLOCK", "virtual", 1);
        clock_reset_for_test();
        reset_module_state();
        scratch.enter();
        // A failed ASSERT here returns from SetUp, and gtest then skips the test body, so no test
        // draws without its fonts.
        ASSERT_FALSE(scratch.dir.empty());
        ASSERT_TRUE(copy_fonts(scratch.dir));
        load_fonts();
        gfx_reset();
        gfx_clear_page(0, 0);
    }
    void TearDown() override {
        reset_module_state();
        scratch.leave();
    }
    // Measures in the font, spacing and face the labels are expected to use. It leaves these set
    // in the shared text state, so a caller can't count on the earlier settings afterwards.
    int label_width(const char* label) {
        text_set_font(&module_state.fonts[FONT_HLV13]);
        text_set_spacing(1);
        text_set_face(33);
        return text_width(label);
    }
};

TEST_F(ProgressTest, WorkAreaFull) {
    // The full area spans x 10..629 and y 42..340 inclusive; the probes take two opposite corners
    // and the pixels just outside them.
    fill_work_area(3, 1);
    EXPECT_EQ(gfx_get_pixel(10, 42), 3);
    EXPECT_EQ(gfx_get_pixel(629, 340), 3);
    EXPECT_EQ(gfx_get_pixel(9, 42), 0);
    EXPECT_EQ(gfx_get_pixel(10, 41), 0);
    EXPECT_EQ(gfx_get_pixel(630, 340), 0);
    EXPECT_EQ(gfx_get_pixel(629, 341), 0);
    // Drawn over the first fill without clearing: with 0 the fill begins at row 78, so row 77
    // still holds the old colour 3.
    fill_work_area(10, 0);
    EXPECT_EQ(gfx_get_pixel(10, 77), 3);
    EXPECT_EQ(gfx_get_pixel(10, 78), 10);
}

TEST_F(ProgressTest, RecordsFoundLabelIsSingularOnlyForOne) {
    struct Case {
        int32_t count;
        const char* label;
    };
    // 65537 is 65536 + 1, so its low 16 bits equal 1; the case catches a singular test made on the
    // truncated value.
    const Case cases[] = {{0, " Records Found"}, {1, " Record Found"}, {2, " Records Found"},
                          {65537, " Records Found"}};  // shown as 1, but not exactly 1
    for (const Case& c : cases) {
        draw_records_found(c.count, 320, 100);
        EXPECT_EQ(module_state.text_width, label_width(c.label)) << c.count;
    }
    // The badge: filled in colour 13, framed twice in colour 5.
    gfx_clear_page(0, 0);
    draw_records_found(2, 320, 100);
    // Going down the left edge, rows 100 and 101 are the two frames, 116 is the last row of the
    // badge and 117 lies outside it.
    EXPECT_EQ(gfx_get_pixel(320, 100), 5);
    EXPECT_EQ(gfx_get_pixel(320, 101), 5);
    EXPECT_EQ(gfx_get_pixel(320, 116), 5);
    EXPECT_EQ(gfx_get_pixel(320, 117), 0);
}

TEST_F(ProgressTest, AdvanceCountsAndShowsTheCountExceptWhenPrinting) {
    module_state.records_loaded = 0;
    module_state.mode_word = 15;
    EXPECT_EQ(advance_progress(0), 1);
    EXPECT_EQ(advance_progress(1), 2);
    // The count's background at (360, 115 + 92) is colour 7.
    EXPECT_EQ(gfx_get_pixel(374, 115 + 104), 7);
    // The first dot of the upper row was cleared by the second step and the
    // second dot drawn: its centre is colour 13.
    EXPECT_EQ(gfx_get_pixel(228, 115 + 98), 7);
    EXPECT_EQ(gfx_get_pixel(249, 115 + 98), 13);

    gfx_clear_page(0, 0);
    module_state.mode_word = MODE_PRINT;
    // The count carries on from 2 although the page was cleared, so printing hides the number but
    // still counts the step. Step 100 lands on the first dot's x, 228, in the row 20 pixels lower.
    EXPECT_EQ(advance_progress(100), 3);
    EXPECT_EQ(gfx_get_pixel(374, 135 + 104), 0) << "no count while printing";
    EXPECT_EQ(gfx_get_pixel(228, 135 + 98), 13) << "the lower row's dot";
}

TEST_F(ProgressTest, CountAndLabelsMoveRightAsTheCountGainsADigit) {
    module_state.mode_word = 15;
    const int base = 115;
    struct Case {
        int32_t before;  // records_loaded before the step
        const char* shown;
        bool labels;     // the count has just reached 1, 10, 100, ...
    };
    const Case cases[] = {{0, "1", true}, {1, "2", false}, {9, "10", true},
                          {10, "11", false}, {99, "100", true}, {9999, "10000", true}};
    for (const Case& c : cases) {
        // Setting the count directly makes each case independent of the one before.
        module_state.records_loaded = c.before;
        const size_t from = read_file(progress_trace_path()).size();
        advance_progress(0);
        const std::string count = "\"" + std::string(c.shown) + "\"";
        std::vector<std::string> want = {
            "text HLV13 359 " + std::to_string(base + 92) + " 5 " + count,
            "text HLV13 360 " + std::to_string(base + 92) + " 15 " + count,
        };
        if (c.labels) {
            // The labels start after the digits: x is 377 plus the width of the shown number.
            // Going from 9 to 10 redraws them further right, while 10 to 11 keeps the width and
            // traces only the two count lines.
            const int x = 160 + 217 + label_width(c.shown);
            for (int dy : {92, 106}) {
                const char* label = dy == 92 ? "\"Records\"" : "\"Loaded\"";
                want.push_back("text HLV13 " + std::to_string(x) + " " + std::to_string(base + dy) + " 5 " + label);
                want.push_back("text HLV13 " + std::to_string(x + 1) + " " + std::to_string(base + dy) + " 15 " +
                               label);
            }
        }
        // Comparing whole vectors also checks the order, colour 5 before the colour 15 copy one
        // pixel to its right, and fails on any extra text.
        EXPECT_EQ(text_lines_since(from), want) << c.before;
    }
}

TEST_F(ProgressTest, AnimationStepsDoNotDrawTheCount) {
    module_state.records_loaded = 0;
    module_state.mode_word = 5;
    animate_progress();
    EXPECT_EQ(module_state.records_loaded, 6);
    // Steps 110..115: the lower row, without the count, each dot shifted
    // 39 pixels right in colour 5, and the row not cleared between them.
    EXPECT_EQ(gfx_get_pixel(374, 135 + 104), 0);
    EXPECT_EQ(gfx_get_pixel(374, 115 + 104), 0);
    // The probed centres run from x 267 (228 + 39) to 372 in steps of 21; all six still being
    // there shows that no step cleared an earlier dot.
    for (int k = 0; k < 6; k++) EXPECT_EQ(gfx_get_pixel(224 + 39 + 21 * k + 4, 135 + 98), 5) << k;
}

TEST_F(ProgressTest, RateBoxPlainAndHighlighted) {
    // Four bytes: the three characters and their terminating null.
    std::memcpy(module_state.mileage_rate_text, ".05", 4);
    struct Case {
        int style, fill;
    };
    const Case cases[] = {{0, 13}, {9, 10}};
    for (const Case& c : cases) {
        gfx_clear_page(0, 0);
        draw_rate_box(c.style, 100, 200);
        // With its corner at (100, 200) the box covers x 100..126 and y 200..214; the style
        // changes only the expected fill, not the outline or the text's background.
        EXPECT_EQ(gfx_get_pixel(101, 207), c.fill) << c.style;
        EXPECT_EQ(gfx_get_pixel(126, 207), 1) << "outline";
        EXPECT_EQ(gfx_get_pixel(100, 214), 1);
        EXPECT_EQ(gfx_get_pixel(127, 207), 0) << "nothing outside the box";
        EXPECT_EQ(gfx_get_pixel(103, 201), 15) << "the text's white background";
    }
}

}  // namespace
