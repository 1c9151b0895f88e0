// The box frame, the area store, texts drawn piece by piece, the badge,
// the prompt bar, the busy box and the hourglass.
#include "dialog_frames.h"

#include <string>
#include <vector>

#include "clock.h"
#include "dialog_test_support.h"

namespace {

// Draws the parts of the dialog boxes on page 0 and checks them in two ways: single pixels are
// read back, and drawn texts are read from the trace file. The base fixture loads the fonts,
// clears the pages and notes where the trace ends before each test, so only new lines count. Some
// tests move trace_start forward to leave out texts drawn earlier in the same test. The pieces and
// button tests also use module_state.text_width, which holds the width of the last centred line.
class FrameTest : public DialogTest {};

TEST_F(FrameTest, StandardBoxFrameColours) {
    draw_standard_box("Action Window", BOX_BODY_WHITE);
    struct Pixel {
        int x, y, colour;
    };
    const Pixel pixels[] = {
        {200, 115, 5}, {440, 225, 5}, {201, 116, 5},  // outer colour-5 band
        {202, 117, 13}, {438, 223, 13},               // highlight two pixels in
        {210, 115 + 5, 5},                             // title strip y 118..124
        {269, 118, 15}, {371, 124, 15},               // white tab 268..372
        {268, 120, 4}, {372, 120, 4},                  // its red ends
        {204, 128, 5}, {436, 191, 5},                  // body border
        {320, 170, 15},                                // white body
        {199, 114, 0}, {441, 226, 0},                  // nothing outside
    };
    for (const Pixel& p : pixels) EXPECT_EQ(gfx_get_pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(texts_drawn(), std::vector<std::string>{"5 \"Action Window\""});
}

TEST_F(FrameTest, BodyStyles) {
    // Body colours indexed by style number, 0 to 2. Each frame is drawn over the one before at the
    // same place, so no clearing is needed between styles.
    const int colours[] = {15, 7, 10};
    for (int style = 0; style < 3; ++style) {
        draw_box_frame(100, 50, 0, 0, style);
        EXPECT_EQ(gfx_get_pixel(200, 100), colours[style]) << style;
        // The box ends at x + 200, y + 80.
        EXPECT_EQ(gfx_get_pixel(300, 130), 5);
        EXPECT_EQ(gfx_get_pixel(301, 131), 0);
    }
}

TEST_F(FrameTest, FrameOffTheScreenIsClipped) {
    draw_box_frame(560, 300, 100, 100, BOX_BODY_GREY);
    // With the two sizes at 0 the box ends at x + 200, y + 80, here (-100, -120). It lies wholly
    // off the page, so pixel (0, 0) must keep its 0.
    draw_box_frame(-300, -200, 0, 0, BOX_BODY_WHITE);
    EXPECT_EQ(gfx_get_pixel(639, 349), 7);
    EXPECT_EQ(gfx_get_pixel(0, 0), 0);
}

TEST_F(FrameTest, SavedAreaComesBackPixelForPixel) {
    // On a patterned page an area put back at the wrong place would show up, which a plain
    // background could hide.
    const std::vector<uint8_t> before = patterned_page();
    save_standard_box_area();
    draw_standard_box("Status Window", BOX_BODY_GREY);
    // Shows that the box did change the page; without this the equality below would also hold if
    // nothing had been drawn.
    EXPECT_NE(pixels_differing(before, page_copy(0)), 0);
    restore_standard_box_area();
    EXPECT_EQ(pixels_differing(before, page_copy(0)), 0);
}

TEST_F(FrameTest, PiecesContinueEachOtherAndCentreOnTheWholeLine) {
    use_line_font();
    const TextPiece pieces[] = {{"Printer ", 5}, {"Available", 4}, {" ?", 5}};
    const int whole = draw_pieces_centred(320, 159, pieces, 3);
    // The widths are measured with the font chosen by use_line_font, so no other font may be
    // selected between drawing and measuring.
    const int w0 = text_width("Printer "), w1 = text_width("Available");
    EXPECT_EQ(whole, w0 + w1 + text_width(" ?"));
    // The width left behind is that of the whole line, not of the last piece.
    EXPECT_EQ(module_state.text_width, whole);
    // The line as a whole is centred on 320, and each piece starts where the one before it ended.
    const int x0 = 320 - whole / 2;
    const std::vector<std::string> want = {
        "text HLV16 " + std::to_string(x0) + " 159 5 \"Printer \"",
        "text HLV16 " + std::to_string(x0 + w0) + " 159 4 \"Available\"",
        "text HLV16 " + std::to_string(x0 + w0 + w1) + " 159 5 \" ?\"",
    };
    EXPECT_EQ(lines_starting("text "), want);
}

TEST_F(FrameTest, HeadingDrawnTwiceOnePixelApart) {
    use_big_font();
    draw_heading_twice(320, 60, "Error", 5, 4);
    const std::vector<std::string> lines = lines_starting("text ");
    ASSERT_EQ(lines.size(), 2u);
    // The place is worked out from a single copy of the text; the second copy goes one pixel to
    // the right in the other colour and is drawn last, so it lies on top.
    const int x = 320 - text_width("Error") / 2;
    EXPECT_EQ(lines[0], "text HLV20 " + std::to_string(x) + " 60 5 \"Error\"");
    EXPECT_EQ(lines[1], "text HLV20 " + std::to_string(x + 1) + " 60 4 \"Error\"");
}

TEST_F(FrameTest, ButtonFrameAroundTheGivenWidth) {
    module_state.text_width = 90;  // a width left by an earlier line is not the frame's
    draw_button_frame(320, 100, 40);  // w = 20
    EXPECT_EQ(gfx_get_pixel(300, 119), 5);   // back plate from (300, 100) to (347, 121)
    EXPECT_EQ(gfx_get_pixel(347, 121), 5);
    EXPECT_EQ(gfx_get_pixel(303, 98), 12);   // front plate (303, 98)-(350, 118) outlined in 12
    EXPECT_EQ(gfx_get_pixel(350, 118), 12);
    EXPECT_EQ(gfx_get_pixel(304, 99), 13);   // and 13 one pixel inside
    EXPECT_EQ(gfx_get_pixel(320, 108), 5);
    EXPECT_EQ(gfx_get_pixel(299, 110), 0);
    EXPECT_EQ(gfx_get_pixel(351, 110), 0);
}

TEST_F(FrameTest, PromptBarKinds) {
    draw_prompt_bar(1, 100, 255);
    EXPECT_EQ(texts_drawn(), (std::vector<std::string>{"5 \"Action Menu\"", "5 \"Please \"", "4 \"Make \"",
                                                       "5 \"a Selection\""}));
    EXPECT_EQ(gfx_get_pixel(100, 255), 5);
    EXPECT_EQ(gfx_get_pixel(540, 286), 5);
    EXPECT_EQ(gfx_get_pixel(300, 258), 11);  // the title tab
    trace_start = read_file(dialog_trace_path()).size();
    draw_prompt_bar(5, 100, 300);
    EXPECT_EQ(texts_drawn().back(), "5 \"Selection(s)\"");
    draw_prompt_bar(205, 100, 255);
    EXPECT_EQ(gfx_get_pixel(100, 255), 7);
    EXPECT_EQ(gfx_get_pixel(540, 286), 7);
    draw_prompt_bar(200, 100, 255);
    EXPECT_EQ(gfx_get_pixel(320, 270), 15);
}

TEST_F(FrameTest, BusyBoxLinesAndClose) {
    struct BusyCase {
        int kind, mode;
        const char* line;
    };
    const BusyCase cases[] = {
        {BUSY_SAVING, MODE_EDIT, "Saving"},       {BUSY_SAVING, MODE_DELETE, "Deleting"},
        {BUSY_INITIALIZING, 0, "Initializing"},  {BUSY_REINITIALIZING, 0, "Reinitializing"},
        {BUSY_EXPORTING, 0, "Exporting"},        {BUSY_PRINTING, 0, "Printing"},
    };
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.line);
        module_state.mode_word = c.mode;
        trace_start = read_file(dialog_trace_path()).size();
        const std::vector<uint8_t> before = patterned_page();
        show_busy_box(c.kind);
        const std::vector<std::string> want = {"5 \"Action Menu\"", std::string("4 \"") + c.line + "\"",
                                               "5 \"Please Wait\""};
        EXPECT_EQ(texts_drawn(), want);
        const std::vector<std::string> lines = lines_starting("text ");
        EXPECT_EQ(lines[1].rfind("text HLV16 ", 0), 0u);
        EXPECT_NE(lines[1].find(" 166 4 "), std::string::npos);
        EXPECT_NE(lines[2].find(" 186 5 "), std::string::npos);
        EXPECT_EQ(gfx_get_pixel(250, 149), 5);
        show_busy_box(BUSY_CLOSE);
        EXPECT_EQ(pixels_differing(before, page_copy(0)), 0);
    }
}

TEST_F(FrameTest, HourglassLowerWhileFieldCode9999) {
    struct GlassCase {
        int field_code, top, other_top;
    };
    // The two cases mirror each other: the top used by one is the place that must stay empty in
    // the other.
    const GlassCase cases[] = {{0, 183, 202}, {9999, 202, 183}};
    for (const GlassCase& c : cases) {
        SCOPED_TRACE(c.field_code);
        // Wipes the glass of the case before, which would otherwise be found at the other place.
        gfx_clear_page(0, 0);
        module_state.field_code = c.field_code;
        const uint32_t start = clock_ticks();
        wait_hourglass();
        // Two holds of one second each: at least one second, well under three.
        const uint32_t passed = clock_ticks() - start;
        EXPECT_GE(passed, 18u);
        EXPECT_LE(passed, 60u);
        EXPECT_EQ(gfx_get_pixel(311, c.top), 5);      // top plate
        EXPECT_EQ(gfx_get_pixel(327, c.top + 22), 5); // bottom plate
        EXPECT_EQ(gfx_get_pixel(319, c.top + 6), 13); // the glass
        EXPECT_EQ(gfx_get_pixel(328, c.top + 10), 15);  // the erased margin stays white
        // Nothing at the other place (past the erased margin).
        EXPECT_EQ(gfx_get_pixel(311, c.other_top + (c.other_top > c.top ? 21 : 0)), 0);
    }
}

// The busy box's hourglass: inside the box, right of its lines, so that
// "Please Wait" stays whole, and gone with the box when it closes (at the
// standard place it covered "Please Wait" and ran out below the box).
TEST_F(FrameTest, BusyBoxHourglassLeavesPleaseWaitAndGoesWithTheBox) {
    const std::vector<uint8_t> before = patterned_page();
    show_busy_box(BUSY_SAVING);
    const std::vector<uint8_t> with_box = page_copy(0);
    wait_hourglass();
    const std::vector<uint8_t> with_glass = page_copy(0);
    int changed_outside = 0, changed_in_lines = 0;
    for (int y = 0; y < 350; y++)
        for (int x = 0; x < 640; x++) {
            if (with_box[y * 640 + x] == with_glass[y * 640 + x]) continue;
            if (x < 360 || x > 380 || y < 167 || y > 193) changed_outside++;
            if (x < 355 && y >= 163 && y <= 195) changed_in_lines++;
        }
    EXPECT_EQ(changed_outside, 0);
    EXPECT_EQ(changed_in_lines, 0);
    EXPECT_EQ(gfx_get_pixel(362, 169), 5);   // the top plate
    EXPECT_EQ(gfx_get_pixel(370, 175), 13);  // the glass
    show_busy_box(BUSY_CLOSE);
    EXPECT_EQ(pixels_differing(before, page_copy(0)), 0);
    // A message box's "Please Wait" keeps the hourglass at its own place.
    gfx_clear_page(0, 0);
    draw_please_wait(115);
    module_state.field_code = 0;
    wait_hourglass();
    EXPECT_EQ(gfx_get_pixel(311, 183), 5);
}

TEST_F(FrameTest, PleaseWaitCentredUnderY) {
    draw_please_wait(90);
    const std::vector<std::string> lines = lines_starting("text ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("text BIT5X8 ", 0), 0u);
    // For y 90 the text lands at 186, 96 rows lower.
    EXPECT_NE(lines[0].find(" 186 5 \"Please Wait\""), std::string::npos);
}

}  // namespace
