// The Tapbox row as it is drawn (through the trace of its labels and
// captions, and the pixels of its places), the press animation and its
// waits on the virtual clock, and the lookups that must never run off a
// layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "edition_features.h"
#include "icons_test_support.h"
#include "tapbox_row.h"

namespace {

// Each test starts with fresh module state and loaded fonts, then either picks a layout through
// set_key_icon_layout() or draw_key_icon_captions(), or writes the layout and ranges itself and
// calls draw_key_icon_row(). What was drawn is read back from the trace lines that follow a mark.
class TapboxRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_with_fonts();
        // Both ranges start empty. Their ends are inclusive, so big keys 0 to -1 and small keys -1
        // to -2 name no slot until a test or a layout call fills them in.
        tapbox_state = {0, -1, -1, -2, 0};
    }
};

// The whole line must match, so font, position, colour and quoted text are checked together. A
// caption one pixel off counts as missing.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// rfind() with start position 0 can match only at the beginning of the line, which makes it a
// starts-with test. Callers end the prefix with a space so that the font name is matched whole.
int count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST_F(TapboxRowTest, StoredDayShowsDeleteAndExportKeysThatANewDayLacks) {
    // The same caption set, 54, gives six keys for field 711 and eight for 712. For ESC in the 711
    // row, the key's x is 63 and its label offset 3, so the raised label stands at 63 + 3 + 3 =
    // 69.
    struct Case {
        int field;
        std::vector<std::string> labels;
        std::vector<std::string> captions;
    };
    // Labels: raised (phase 3) at x + 3 + offset, y 307 - 3 + 5.
    const Case cases[] = {
        {711,
         {text_line("HLV13", 69, 309, 5, "ESC"), text_line("HLV13", 169, 309, 5, "F2"),
          text_line("HLV13", 264, 309, 5, "F7"), text_line("HLV13", 359, 309, 5, "F8"),
          text_line("HLV13", 454, 309, 5, "F9"), text_line("HLV13", 546, 309, 5, "F10")},
         {text_line("BIT5X8", 70, 291, 13, "Exit"), text_line("BIT5X8", 145, 291, 13, "Save & Exit"),
          text_line("BIT5X8", 236, 291, 13, "Previous Day"), text_line("BIT5X8", 343, 291, 13, "Next Day"),
          text_line("BIT5X8", 438, 291, 13, "Transfer"), text_line("BIT5X8", 544, 291, 13, "Help")}},
        {712,
         {text_line("HLV13", 47, 309, 5, "ESC"), text_line("HLV13", 126, 309, 5, "F1"),
          text_line("HLV13", 200, 309, 5, "F2"), text_line("HLV13", 274, 309, 5, "F4"),
          text_line("HLV13", 348, 309, 5, "F7"), text_line("HLV13", 422, 309, 5, "F8"),
          text_line("HLV13", 496, 309, 5, "F9"), text_line("HLV13", 567, 309, 5, "F10")},
         {text_line("BIT5X8", 49, 291, 13, "Exit"), text_line("BIT5X8", 116, 291, 13, "Delete"),
          text_line("BIT5X8", 176, 291, 13, "Save & Exit"), text_line("BIT5X8", 265, 291, 13, "Export"),
          text_line("BIT5X8", 320, 291, 13, "Previous Day"), text_line("BIT5X8", 406, 291, 13, "Next Day"),
          text_line("BIT5X8", 480, 291, 13, "Transfer"), text_line("BIT5X8", 565, 291, 13, "Help")}},
    };
    for (const Case& c : cases) {
        module_state.field_code = c.field;
        size_t mark = icons_trace_mark();
        draw_key_icon_captions(54);
        std::vector<std::string> lines = icons_trace_since(mark);
        // Captions reach the trace before labels. The full vectors are compared, so an extra,
        // missing or reordered line fails as well as a wrong one.
        std::vector<std::string> want = c.captions;
        want.insert(want.end(), c.labels.begin(), c.labels.end());
        EXPECT_EQ(lines, want) << "field " << c.field;
    }
}

// Of the set 49 cases, only print mode with forecast type 1 and scope 10 gives "Print"; changing
// any one of the three gives "Transfer". The longer word starts further left, at 187 instead of
// 195.
TEST_F(TapboxRowTest, ListCaptionsAndThePrintOrTransferChoice) {
    struct Case {
        int set, mode, forecast_type, report_scope;
        const char* second;
        int second_x;
    };
    const Case cases[] = {
        {49, MODE_PRINT, 1, 10, "Print", 195},
        {49, MODE_PRINT, 2, 10, "Transfer", 187},
        {49, MODE_PRINT, 1, 40, "Transfer", 187},
        {49, MODE_NEW, 1, 10, "Transfer", 187},
        {50, MODE_DELETE, 0, 0, "Delete", 191},
    };
    for (const Case& c : cases) {
        // Nothing resets the module state between cases, so each case sets all three fields that
        // the choice depends on.
        module_state.mode_word = c.mode;
        module_state.forecast_type = c.forecast_type;
        module_state.report_scope = c.report_scope;
        size_t mark = icons_trace_mark();
        draw_key_icon_captions(c.set);
        std::vector<std::string> lines = icons_trace_since(mark);
        EXPECT_TRUE(has_line(lines, text_line("BIT5X8", 88, 291, 5, "Exit")));
        EXPECT_TRUE(has_line(lines, text_line("BIT5X8", c.second_x, 291, 5, c.second))) << c.second;
        EXPECT_TRUE(has_line(lines, text_line("BIT5X8", 527, 291, 5, "Help")));
        // The list's 16 small letter keys are drawn with the row.
        EXPECT_EQ(count_prefix(lines, "text BIT5X8 "), 5 + 16);
    }
}

TEST_F(TapboxRowTest, ListCaptionsAreNotDrawnWhileTheRowIsOff) {
    module_state.key_icon_switch = KEY_ICONS_OFF;
    size_t mark = icons_trace_mark();
    draw_key_icon_captions(5);
    std::vector<std::string> lines = icons_trace_since(mark);
    // The layout is recorded even though the row is off. Captions share BIT5X8 with the letter
    // keys, so a count of exactly 16 below also shows that no caption at all was drawn.
    EXPECT_EQ(module_state.key_icon_layout, KEY_LAYOUT_LIST);
    EXPECT_EQ(count_prefix(lines, "text HLV13 "), 0) << "no big keys with the row off";
    EXPECT_FALSE(has_line(lines, text_line("BIT5X8", 110, 291, 5, "Exit")));
    // The letters beside the list rows stay: they are not in the bottom band.
    EXPECT_EQ(count_prefix(lines, "text BIT5X8 "), 16);
}

// Each case looks for one caption and ignores the rest of the row. The x also tells which layout
// was taken: "Previous Screen" stands at 384 for field 521 and at 416 for 522. "Expense Types"
// takes the x that "Transfer" has in the 712 row (480) or the 711 row (438).
TEST_F(TapboxRowTest, CallReportAndExpenseCaptions) {
    struct Case {
        int set, field;
        const char* text;
        int x;
    };
    const Case cases[] = {
        {1, 511, "Save & Return", 282}, {1, 512, "Export", 350},          {7, 521, "Previous Screen", 384},
        {7, 522, "Previous Screen", 416}, {60, 611, "Previous Day", 283}, {60, 612, "Delete", 135},
        {22, 699, "Save and Print", 211}, // From edition 500 the stored expense report has the stored day's row.
        {54, 612, "Expense Types", PERSONAL_EDITION ? 480 : 438},
    };
    for (const Case& c : cases) {
        module_state.field_code = c.field;
        size_t mark = icons_trace_mark();
        draw_key_icon_captions(c.set);
        EXPECT_TRUE(has_line(icons_trace_since(mark), text_line("BIT5X8", c.x, 291, 13, c.text)))
            << "set " << c.set << " field " << c.field;
    }
}

TEST_F(TapboxRowTest, PressAnimatesTheKeyAndWaits) {
    // Whether the list has small letter keys depends on the mode, so the mode is set before the
    // layout; without them the 'c' and 'l' cases would have nothing to press.
    module_state.mode_word = MODE_NEW;
    set_key_icon_layout(5);
    struct Case {
        int key;
        std::string pressed, raised;
    };
    // A pressed F4 label is at 234 + 8 and 306 + 5. Raised, it moves by +3 and -3 to 245, 308.
    // Small keys move by only 2 pixels, from 66, 129 to 68, 127 for 'c'.
    const Case cases[] = {
        // F4 of the list row at x 234, y 306.
        {TAPBOX_KEY_F4, text_line("HLV13", 242, 311, 15, "F4"), text_line("HLV13", 245, 308, 5, "F4")},
        // 'c': the small key left of the second list row, x 63, y 129.
        {'c', text_line("BIT5X8", 66, 129, 15, "c"), text_line("BIT5X8", 68, 127, 5, "c")},
        // 'l' stands one pixel further right.
        {'l', text_line("BIT5X8", 331, 197, 15, "l"), text_line("BIT5X8", 333, 195, 5, "l")},
    };
    for (const Case& c : cases) {
        // The mark is taken after the layout was drawn, so only the two labels of the press follow
        // it. The clock is virtual, which lets the 14 ticks be compared exactly.
        size_t mark = icons_trace_mark();
        uint64_t waited = ticks_waited([&] { animate_key_press(c.key); });
        EXPECT_EQ(icons_trace_since(mark), (std::vector<std::string>{c.pressed, c.raised})) << c.key;
        EXPECT_EQ(waited, 5u + 4u + 5u) << "pressed: 5 and 4 ticks, raised: 5";
    }
}

TEST_F(TapboxRowTest, KeyOutsideTheLayoutDrawsNothingAndDoesNotWait) {
    module_state.field_code = 711;
    set_key_icon_layout(54);
    std::vector<uint8_t> before = page_copy();
    // The 711 row holds ESC, F2, F7, F8, F9 and F10. The list mixes function keys that this row
    // lacks, characters with no small key here, and values at or beyond the edges of a byte.
    const int keys[] = {TAPBOX_KEY_F1, TAPBOX_KEY_F3, TAPBOX_KEY_F4, 'a', '1', 0, 255, -5};
    for (int key : keys) {
        size_t mark = icons_trace_mark();
        uint64_t waited = ticks_waited([&] { animate_key_press(key); });
        EXPECT_TRUE(icons_trace_since(mark).empty()) << key;
        EXPECT_EQ(waited, 0u) << key;
    }
    // The trace shows drawn text, so the pixels are compared too, to catch a cap or a wipe drawn
    // without a label.
    EXPECT_EQ(page_copy(), before);
    EXPECT_EQ(tapbox_state.key_range_last, 5) << "the row's range is left alone";
}

TEST_F(TapboxRowTest, DigitLabelsSetTheRangeOnlyInTheSingleKeyRedraw) {
    module_state.key_icon_layout = KEY_LAYOUT_MENU;
    // Layout and range are written directly, so the mark is followed only by what
    // draw_key_icon_row() draws. Slots 0 to 5 cover the six menu keys.
    tapbox_state = {0, 5, -1, -2, 0};
    size_t mark = icons_trace_mark();
    draw_key_icon_row(1, 3);
    std::vector<std::string> lines = icons_trace_since(mark);
    EXPECT_EQ(count_prefix(lines, "text HLV13 "), 6) << "all six keys of the menu row";
    EXPECT_TRUE(has_line(lines, text_line("HLV13", 448 + 3 + 11, 309, 5, "4")));
    EXPECT_TRUE(has_line(lines, text_line("HLV13", 543 + 3 + 5, 309, 5, "F10")));
    EXPECT_EQ(tapbox_state.key_range_last, 5) << "the whole-row loop keeps its range";

    // With 0 as the first argument one key is redrawn, chosen by last_key. The digit '3' narrows
    // the range to slot 3 alone, whereas the whole-row call above drew digits too and left the
    // range's end at 5.
    module_state.last_key = '3';
    draw_key_icon_row(0, 0);
    EXPECT_EQ(tapbox_state.key_range_first, 3);
    EXPECT_EQ(tapbox_state.key_range_last, 3);
}

TEST_F(TapboxRowTest, RangesBeyondTheLayoutStopAtItsEnd) {
    module_state.key_icon_layout = KEY_LAYOUT_LIST;
    // Both ranges run far past the list layout: slots 0 to 40 for four big keys, 0 to 99 for
    // sixteen small ones. Drawing has to stop at the layout's own counts.
    tapbox_state = {0, 40, 0, 99, 0};
    size_t mark = icons_trace_mark();
    draw_key_icon_row(1, 3);
    std::vector<std::string> lines = icons_trace_since(mark);
    EXPECT_EQ(count_prefix(lines, "text HLV13 "), 4);
    EXPECT_EQ(count_prefix(lines, "text BIT5X8 "), 16);

    // A layout the program does not hold draws nothing.
    module_state.key_icon_layout = 15;  // the forecasters' monthly row
    std::vector<uint8_t> before = page_copy();
    mark = icons_trace_mark();
    draw_key_icon_row(1, 3);
    EXPECT_TRUE(icons_trace_since(mark).empty());
    EXPECT_EQ(page_copy(), before);
}

TEST_F(TapboxRowTest, RowOffHidesTheBigKeysButNotTheDialerRow) {
    module_state.key_icon_switch = KEY_ICONS_OFF;
    struct Case {
        int layout, labels;
    };
    const Case cases[] = {{KEY_LAYOUT_DAY, 0}, {KEY_LAYOUT_DIALER, 3}};
    for (const Case& c : cases) {
        module_state.key_icon_layout = c.layout;
        // Both rows get the same six-slot range, so the difference between 0 and 3 labels comes
        // from the layout alone.
        tapbox_state = {0, 5, -1, -2, 0};
        size_t mark = icons_trace_mark();
        draw_key_icon_row(1, 3);
        EXPECT_EQ(count_prefix(icons_trace_since(mark), "text HLV13 "), c.labels) << "layout " << c.layout;
    }
}

TEST_F(TapboxRowTest, SmallKeysAreNotRedrawnWhileTheRowComesBackOn) {
    module_state.mode_word = MODE_NEW;
    // The flag must be set before set_key_icon_layout(), which draws as it sets the layout. At 20
    // the four big keys are drawn and the sixteen letters are left out.
    tapbox_state.row_redraw_flag = 20;
    size_t mark = icons_trace_mark();
    set_key_icon_layout(5);
    std::vector<std::string> lines = icons_trace_since(mark);
    EXPECT_EQ(count_prefix(lines, "text HLV13 "), 4);
    EXPECT_EQ(count_prefix(lines, "text BIT5X8 "), 0);
}

TEST_F(TapboxRowTest, KeyPlacesAreWipedOutlinedAndStayInsideThem) {
    // Layout 54 is outlined in colour 5; the list row is not.
    struct Case {
        int set, field, first_x, y;
        bool outlined;
    };
    const Case cases[] = {{54, 711, 63, 307, true}, {5, 99, 102, 306, false}};
    for (const Case& c : cases) {
        // Colour 2 is neither the outline's 5 nor the wipe's 15, so any pixel still holding 2 was
        // not touched.
        gfx_clear_page(0, 2);
        module_state.field_code = c.field;
        module_state.mode_word = MODE_NEW;
        set_key_icon_layout(c.set);
        const uint8_t* page = page_pixels(0);
        // A key's place runs from x - 8 to x + 44 and from y - 7 to y + 32, ends included. For the
        // key at 63, 307 that is 55 to 107 across and 300 to 339 down.
        int x0 = c.first_x - 8, y0 = c.y - 7, x1 = c.first_x + 44, y1 = c.y + 32;
        // Two opposite corners fix the extent of the place in both directions. Without an outline
        // the corners are white like the inside.
        EXPECT_EQ(page[y0 * SCREEN_WIDTH + x0], c.outlined ? 5 : 15);
        EXPECT_EQ(page[y1 * SCREEN_WIDTH + x1], c.outlined ? 5 : 15);
        EXPECT_EQ(page[(y0 + 1) * SCREEN_WIDTH + x0 + 1], 15) << "the place is wiped white";
        EXPECT_EQ(page[y0 * SCREEN_WIDTH + x0 - 1], 2) << "nothing left of the place";
        EXPECT_EQ(page[(y0 - 1) * SCREEN_WIDTH + x0], 2) << "nothing above the place";
    }
}

}  // namespace
