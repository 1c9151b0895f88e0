// The icons and key caps (their labels, colours and places, and clipping
// at the screen's edges), the two switches of the top icon row with their
// clicks, hover balloons and waits, and the entries of the pick lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "edition_features.h"
#include "icon_row.h"
#include "icons.h"
#include "icons_test_support.h"
#include "key_caps.h"
#include "tapbox_row.h"

// The balloon unit's entry, recorded.
struct BalloonCall {
    // A close request is recorded like any other call, with BALLOON_CLOSE as its code and the
    // place of the balloon to close.
    int code, x, y;
    // Lets whole vectors of calls be compared, so an expected list checks the number and order of
    // the calls as well as their values.
    bool operator==(const BalloonCall& o) const { return code == o.code && x == o.x && y == o.y; }
};
// Shared by all the cases. SetUp empties it, and a case that checks several steps must clear it
// again between them, or earlier calls count too.
static std::vector<BalloonCall> balloon_calls;
// This definition takes the balloon routine's place in the test program: the code under test calls
// it by name, and nothing is drawn or waited for here.
void show_mouse_help(int code, int x, int y) { balloon_calls.push_back({code, x, y}); }

namespace {

// Starts each case from a reset module state with the fonts loaded, no recorded balloons and an
// empty current directory of its own. TearDown goes back to the old directory and removes the
// scratch one.
class IconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_with_fonts();
        // DrawingKeepsTheCallersSettings assigns its own values here, so each case has to begin by
        // putting these back.
        tapbox_state = {0, -1, -1, -2, 0};
        balloon_calls.clear();
        // The parameters record is written to the current directory: work
        // in an empty one, where the missing file makes the save silent.
        char pattern[] = "/tmp/tavro-icons-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
        // The returned pointer leads into that local array, hence the copy into scratch.
        const char* dir = mkdtemp(pattern);
        ASSERT_NE(dir, nullptr);
        scratch = dir;
        char cwd[4096];
        // getcwd returns null when it fails, for instance when the path needs more than the 4096
        // bytes. The root directory then serves as the place to go back to.
        previous = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/";
        ASSERT_EQ(chdir(scratch.c_str()), 0);
    }
    void TearDown() override {
        // Going back comes before the removal, so that the next SetUp does not record a deleted
        // folder as its previous directory. A failure to go back is passed over.
        if (chdir(previous.c_str()) != 0) {
        }
        // rmdir removes an empty folder only. A case that makes a file here has to delete it
        // itself, or the folder stays behind in /tmp.
        rmdir(scratch.c_str());
    }
    std::string scratch, previous;
};

// Compares whole lines: font, place, colour and text must all agree with one entry of the trace.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Page 0 holds one byte per pixel, row after row. There is no range check, so x and y must lie on
// the screen. The int result makes a failed check print a number instead of a character.
int pixel(int x, int y) { return page_pixels(0)[y * SCREEN_WIDTH + x]; }

// Asks key_cap_label for each code and then draws the cap, comparing the traced text line with the
// label and look it reported. Codes without a label must leave both the trace and the page as they
// were.
TEST_F(IconsTest, KeyCapLabelsAndLooks) {
    struct Case {
        int code;
        const char* label;  // null: not a key cap
        bool pressed;
        int width;
    };
    // A label can belong to several codes: 0 and 9 are both a raised OFF, 30 and 100 both a raised
    // F6. Codes between the known ones, such as 12, 16 and 101, give null.
    const Case cases[] = {
        {0, "OFF", false, 40},  {9, "OFF", false, 40},  {10, "ON", true, 40},   {11, "F2", false, 40},
        {15, "F5", false, 40},  {17, "F5", true, 40},   {20, "F11", false, 40}, {22, "F11", true, 40},
        {25, "F12", false, 40}, {27, "F12", true, 40},  {30, "F6", false, 80},  {32, "F6", true, 80},
        {100, "F6", false, 80}, {102, "F6", true, 80},  {35, "F7", false, 80},  {37, "F7", true, 80},
        {40, "F9", false, 80},  {42, "F9", true, 80},   {12, nullptr, false, 40}, {16, nullptr, false, 40},
        {-1, nullptr, false, 40}, {101, nullptr, false, 80},
    };
    for (const Case& c : cases) {
        // Starts as true so that a raised cap passes only if key_cap_label really stores false.
        bool pressed = true;
        const char* label = key_cap_label(c.code, &pressed);
        if (c.label == nullptr) {
            EXPECT_EQ(label, nullptr) << c.code;
            // The mark remembers how far the trace has come; icons_trace_since then gives only the
            // lines added after it.
            size_t mark = icons_trace_mark();
            std::vector<uint8_t> before = page_copy();
            draw_key_cap_icon(c.code, 100, 100);
            EXPECT_TRUE(icons_trace_since(mark).empty()) << c.code;
            EXPECT_EQ(page_copy(), before) << c.code;
            continue;
        }
        // Stops the whole case when a label is missing, since the checks that follow have nothing
        // to compare.
        ASSERT_NE(label, nullptr) << c.code;
        EXPECT_STREQ(label, c.label);
        EXPECT_EQ(pressed, c.pressed) << c.code;
        EXPECT_EQ(key_cap_icon_width(c.code), c.width) << c.code;
        // The label is written in BIT5X7, white on a pressed cap, colour 5
        // on a raised one.
        size_t mark = icons_trace_mark();
        draw_key_cap_icon(c.code, 100, 100);
        std::vector<std::string> lines = icons_trace_since(mark);
        // A cap writes exactly one text line. The assertion also guards the lines[0] used below.
        ASSERT_EQ(lines.size(), 1u) << c.code;
        std::string want_start = "text BIT5X7 ";
        // rfind with start position 0 can match only at the beginning, so this is a "starts with"
        // test.
        EXPECT_EQ(lines[0].rfind(want_start, 0), 0u) << lines[0];
        // For code 17 the tail is the colour 15 and "F5", for code 15 the colour 5 and "F5". The
        // leading space keeps an expected 5 from matching the last digit of 15.
        std::string tail = std::string(" ") + (c.pressed ? "15" : "5") + " \"" + c.label + "\"";
        EXPECT_NE(lines[0].find(tail), std::string::npos) << lines[0];
    }
}

TEST_F(IconsTest, ShiftedTransferCapStandsFivePixelsFurtherRight) {
    size_t mark = icons_trace_mark();
    draw_key_cap_icon(KEY_CAP_F6, 15, 45);
    draw_key_cap_icon(KEY_CAP_F6_SHIFTED, 15, 45);
    std::vector<std::string> lines = icons_trace_since(mark);
    ASSERT_EQ(lines.size(), 2u);
    // The first number after the font name is the text's x. Both caps are drawn at x 15, so the
    // difference leaves out the label's distance from the cap's edge and keeps only the shift.
    int x0 = 0, x1 = 0;
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "text BIT5X7 %d", &x0), 1);
    ASSERT_EQ(std::sscanf(lines[1].c_str(), "text BIT5X7 %d", &x1), 1);
    EXPECT_EQ(x1 - x0, 5);
}

// Draws each picture at (200, 100) on a page cleared to colour 0 and probes single pixels. A 0
// just outside the box proves that the picture stops there, which fixes its size without comparing
// the whole bitmap.
TEST_F(IconsTest, PicturesUseTheirColoursAndPressedLooks) {
    struct Case {
        const char* name;
        std::function<void(int, int, int)> draw;
        int style;
        int outline;     // colour at the top left corner
        int background;  // colour just inside the double outline
        int width;
    };
    const Case cases[] = {
        {"tickler", draw_tickler_icon, ICON_NORMAL, 5, 3, 40},
        {"tickler", draw_tickler_icon, ICON_PRESSED, 4, 6, 40},
        {"calendar", draw_calendar_icon, ICON_NORMAL, 5, 3, 41},
        {"calendar", draw_calendar_icon, ICON_PRESSED, 4, 12, 41},
        {"dialer", draw_dialer_icon, ICON_NORMAL, 5, 13, 40},
        {"dialer", draw_dialer_icon, ICON_PRESSED, 4, 1, 40},
        {"help", draw_help_icon, ICON_NORMAL, 5, 3, 40},
        {"help", draw_help_icon, ICON_PRESSED, 5, 9, 40},
        {"mouse help", draw_mouse_help_icon, ICON_OFF, 5, 15, 40},
        {"mouse help", draw_mouse_help_icon, ICON_ON, 5, 5, 40},
    };
    for (const Case& c : cases) {
        gfx_clear_page(0, 0);
        c.draw(c.style, 200, 100);
        EXPECT_EQ(pixel(200, 100), c.outline) << c.name << " style " << c.style;
        EXPECT_EQ(pixel(202, 102), c.background) << c.name << " style " << c.style;
        EXPECT_EQ(pixel(199, 100), 0) << c.name;
        // The last pixel of the box: 28 rows from 100 end at 127, and the calendar's 41 columns
        // from 200 end at 240, where the other pictures end at 239.
        EXPECT_EQ(pixel(200 + c.width - 1, 127), c.outline) << c.name;
        EXPECT_EQ(pixel(200 + c.width, 100), 0) << c.name << " is " << c.width << " wide";
        EXPECT_EQ(pixel(200, 128), 0) << c.name << " is 28 high";
    }
    // The calendar page is white, grey when pressed.
    draw_calendar_icon(ICON_NORMAL, 200, 100);
    // A point 6 to the right and 12 down from the corner, inside the page drawn on the calendar.
    // The second drawing goes over the first with no clearing between, so it has to repaint this
    // pixel.
    EXPECT_EQ(pixel(206, 112), 15);
    draw_calendar_icon(ICON_PRESSED, 200, 100);
    EXPECT_EQ(pixel(206, 112), 7);
}

// The expected places are for an icon at (575, 45): the M stands 18 to the right and 4 down, at
// (593, 49). ON starts at 595, two pixels further right than OFF.
TEST_F(IconsTest, MouseHelpIconWritesItsLettersAndState) {
    struct Case {
        int style;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {ICON_OFF,
         {text_line("BIT5X7", 593, 49, 4, "M"), text_line("BIT5X7", 602, 49, 4, "H"),
          text_line("BIT5X7", 593, 60, 5, "OFF")}},
        {ICON_ON,
         {text_line("BIT5X7", 593, 49, 15, "M"), text_line("BIT5X7", 602, 49, 15, "H"),
          text_line("BIT5X7", 595, 60, 15, "ON")}},
    };
    for (const Case& c : cases) {
        size_t mark = icons_trace_mark();
        draw_mouse_help_icon(c.style, 575, 45);
        // The vectors must be equal in full, so an extra line or another order of the letters
        // fails as well.
        EXPECT_EQ(icons_trace_since(mark), c.lines);
    }
}

TEST_F(IconsTest, PrinterStylesAndItsPaperAboveIt) {
    struct Case {
        int style, body_colour;
    };
    const Case cases[] = {{5, 15}, {3, 9}, {10, 5}};
    for (const Case& c : cases) {
        gfx_clear_page(0, 0);
        draw_printer_icon(c.style, PRINTER_ICON_X, PRINTER_ICON_Y);
        // The paper's top edge stands 13 pixels above the printer's y.
        EXPECT_NE(pixel(PRINTER_ICON_X + 15, PRINTER_ICON_Y - 13), 0) << c.style;
        // One row higher the cleared background still shows, so the paper reaches exactly 13 rows
        // above y and no further.
        EXPECT_EQ(pixel(PRINTER_ICON_X + 15, PRINTER_ICON_Y - 14), 0) << c.style;
        // The body is filled through the checkerboard: its colour on every
        // other pixel.
        int a = pixel(PRINTER_ICON_X + 20, PRINTER_ICON_Y + 8);
        // Which of two neighbours carries the body colour depends on how the checkerboard falls on
        // this row, so both are read and either may match.
        int b = pixel(PRINTER_ICON_X + 21, PRINTER_ICON_Y + 8);
        EXPECT_TRUE(a == c.body_colour || b == c.body_colour) << c.style;
        // With style 10 the neighbours are not compared; it is enough that one of them has colour
        // 5.
        if (c.style != 10) {
            EXPECT_NE(a, b) << "patterned fill, style " << c.style;
        }
    }
}

// Draws every picture partly or wholly off the screen and then searches the page for changed
// pixels outside the picture's own box. A line that ran past the right edge onto the next row
// would show up at a small x, far from that box.
TEST_F(IconsTest, EveryPictureClipsAtTheScreenEdges) {
    struct Picture {
        const char* name;
        // The lambdas fix the style or code of each picture, so that routines of different kinds
        // can be called alike with only a place.
        std::function<void(int, int)> draw;
        // A negative top means that the picture reaches above its y: the printer's paper by 13
        // rows, the big and small letter keys by 3.
        int width, top, height;  // the box the picture owns, top relative to y
    };
    const Picture pictures[] = {
        {"tickler", [](int x, int y) { draw_tickler_icon(ICON_PRESSED, x, y); }, 40, 0, 28},
        {"calendar", [](int x, int y) { draw_calendar_icon(ICON_NORMAL, x, y); }, 41, 0, 28},
        {"dialer", [](int x, int y) { draw_dialer_icon(ICON_NORMAL, x, y); }, 40, 0, 28},
        {"mouse help", [](int x, int y) { draw_mouse_help_icon(ICON_ON, x, y); }, 40, 0, 28},
        {"printer", [](int x, int y) { draw_printer_icon(5, x, y); }, 40, -13, 28},
        {"help", [](int x, int y) { draw_help_icon(ICON_NORMAL, x, y); }, 40, 0, 28},
        {"F12 cap", [](int x, int y) { draw_key_cap_icon(27, x, y); }, 40, 0, 28},
        {"F6 cap", [](int x, int y) { draw_key_cap_icon(102, x, y); }, 80, 0, 28},
        {"big key", [](int x, int y) { draw_big_key_cap(8, x, y); }, 44, -3, 32},
        {"small key", [](int x, int y) { draw_small_letter_key(8, x, y); }, 16, -3, 13},
    };
    // Beyond the top left, the bottom right, the top right and the bottom edge, and one place
    // wholly outside. At (-1000, 5000) no screen pixel is owned, so page 0 must stay untouched.
    const GfxPoint places[] = {{-20, -10}, {620, 340}, {-1000, 5000}, {630, -20}, {300, 330}};
    for (const Picture& p : pictures)
        for (const GfxPoint& at : places) {
            // Colour 2 marks the pixels nobody has written. Page 1 gets it too, because drawing
            // must not spill over into the other page.
            gfx_clear_page(0, 2);
            gfx_clear_page(1, 2);
            p.draw(at.x, at.y);
            const uint8_t* page = page_pixels(0);
            for (int y = 0; y < SCREEN_HEIGHT; ++y)
                for (int x = 0; x < SCREEN_WIDTH; ++x) {
                    // The box is widened by 8 pixels on each side. The printer at (300, 330) may
                    // thus write x 292 to 347 and y from 309, which is 330 - 13 - 8.
                    bool owned = x >= at.x - 8 && x < at.x + p.width + 8 && y >= at.y + p.top - 8 &&
                                 y < at.y + p.top + p.height + 8;
                    if (!owned && page[y * SCREEN_WIDTH + x] != 2) {
                        ADD_FAILURE() << p.name << " at (" << at.x << ", " << at.y << ") wrote (" << x << ", " << y
                                      << ")";
                        // Ends the outer loop as well as the inner one, so a picture reports one
                        // pixel for each place instead of a flood of them.
                        y = SCREEN_HEIGHT;
                        break;
                    }
                }
            EXPECT_TRUE(std::all_of(page_pixels(1), page_pixels(1) + SCREEN_WIDTH * SCREEN_HEIGHT,
                                    [](uint8_t v) { return v == 2; }))
                << p.name << " left page 1 alone";
        }
}

// Sets font, face, spacing, colours and line style to values of its own, runs three drawing
// routines and compares the settings afterwards. A drawing routine that changes one of them has to
// put it back.
TEST_F(IconsTest, DrawingKeepsTheCallersSettings) {
    text_set_font(&module_state.fonts[FONT_HLV16]);
    text_set_face(33);
    text_set_spacing(3);
    text_set_colour(4, 15);
    gfx_set_line_style(GFX_LINE_DOTTED);
    GfxState before = gfx_state();
    draw_key_cap_icon(KEY_CAP_F5, 125, 45);
    draw_mouse_help_icon(ICON_ON, 575, 45);
    // A plain assignment draws nothing, so the layout first comes into play in the
    // draw_key_icon_row call below.
    module_state.key_icon_layout = KEY_LAYOUT_DAY;
    tapbox_state = {0, 5, -1, -2, 0};
    draw_key_icon_row(1, 3);
    GfxState after = gfx_state();
    EXPECT_EQ(after.text.font, before.text.font);
    EXPECT_EQ(after.text.face, 33);
    EXPECT_EQ(after.text.spacing, 3);
    EXPECT_EQ(after.text.colour, 4);
    EXPECT_EQ(after.text.background, 15);
    EXPECT_EQ(after.line_style, GFX_LINE_DOTTED);
}

// The click routine takes the current state of the mouse help and returns the new one. The second
// click is given the first one's result, as a caller must do to keep state and icon in step.
TEST_F(IconsTest, MouseHelpSwitchTurnsOnAndOffAgain) {
    int state = MOUSE_HELP_STATE_OFF;
    uint64_t waited = ticks_waited([&] { state = click_switch_icons(590, 60, state); });
    EXPECT_EQ(state, MOUSE_HELP_STATE_ON);
    EXPECT_EQ(module_state.hover_help_switch, 1);
    // The 9 ticks belong to the switch and the 4 to the click itself, so a click that hits a
    // switch costs 13.
    EXPECT_EQ(waited, 9u + 4u);
    EXPECT_TRUE(balloon_calls.empty());

    // Turning it off closes the open balloon, wherever it stands (here a
    // key balloon the pointer passed on its way).
    module_state.balloon_x = 333;
    module_state.balloon_y = 240;
    // For a 40 by 28 picture drawn at (575, 45) the point (615, 73) lies one pixel past the right
    // and bottom edges, and it still counts as a hit.
    waited = ticks_waited([&] { state = click_switch_icons(615, 73, state); });
    EXPECT_EQ(state, MOUSE_HELP_STATE_OFF);
    EXPECT_EQ(module_state.hover_help_switch, 0);
    EXPECT_EQ(waited, 9u + 4u);
    // The close call carries the place stored in balloon_x and balloon_y, not the mouse help
    // icon's own balloon place.
    EXPECT_EQ(balloon_calls, (std::vector<BalloonCall>{{BALLOON_CLOSE, 333, 240}}));
}

TEST_F(IconsTest, TapboxSwitchTurnsTheRowOffAndASecondClickHitsTheHelpIcon) {
    module_state.mode_word = MODE_NEW;
    module_state.module_id = MODULE_CALENDAR;
    // Puts a layout on the screen first, so that there is a row for the switch to take away.
    set_key_icon_layout(5);
    size_t mark = icons_trace_mark();
    // The state passed in is the mouse help's. The Tapbox switch hands it back unchanged and
    // records its own result in key_icon_switch.
    uint64_t waited = ticks_waited([] { EXPECT_EQ(click_switch_icons(530, 50, 0), 0); });
    EXPECT_EQ(module_state.key_icon_switch, KEY_ICONS_OFF);
    EXPECT_EQ(waited, 9u + 4u);
    std::vector<std::string> lines = icons_trace_since(mark);
    EXPECT_TRUE(has_line(lines, text_line("BIT5X7", 594, 314, 15, "ON")))
        << "the small ON key in the bottom band";
    // The bottom band is white, the prompt bar drawn, the help icon stands
    // at the switch's place (background 3).
    EXPECT_EQ(pixel(300, 320), 15);
    EXPECT_EQ(pixel(527, 47), 3);

    // The page is copied after the first click has redrawn it, so the comparison shows what the
    // second click at the same point does by itself.
    std::vector<uint8_t> before = page_copy();
    mark = icons_trace_mark();
    waited = ticks_waited([] { click_switch_icons(530, 50, 0); });
    EXPECT_EQ(module_state.key_icon_switch, KEY_ICONS_OFF);
    EXPECT_TRUE(icons_trace_since(mark).empty());
    EXPECT_EQ(page_copy(), before);
    // Only the click's own 4 ticks remain; the switch's 9 would mean that the row had been
    // switched again.
    EXPECT_EQ(waited, 4u);
}

TEST_F(IconsTest, OnKeyBringsTheListRowBackWithThePlainListCaptions) {
    // The delivered edition (200) has no print list: set 5, not 49. The
    // multi-day editions' print list takes set 49 with its F2 key.
    module_state.key_icon_switch = KEY_ICONS_OFF;
    module_state.module_id = MODULE_CALENDAR;
    module_state.mode_word = MODE_PRINT;
    size_t mark = icons_trace_mark();
    // This point is on the small ON key in the bottom band, which answers while the row is off.
    uint64_t waited = ticks_waited([] { click_switch_icons(600, 320, 0); });
    std::vector<std::string> lines = icons_trace_since(mark);
    EXPECT_EQ(module_state.key_icon_switch, 0);
    EXPECT_EQ(module_state.key_icon_layout, MULTI_DAY_EDITION ? KEY_LAYOUT_PICKER : KEY_LAYOUT_LIST);
    EXPECT_EQ(tapbox_state.row_redraw_flag, 0);
    // The x of "Exit" tells the two caption sets apart: 110 in the plain list, 88 in the print
    // list. Just one of them may appear, whichever edition is built.
    EXPECT_EQ(has_line(lines, text_line("BIT5X8", 110, 291, 5, "Exit")), !MULTI_DAY_EDITION);
    EXPECT_EQ(has_line(lines, text_line("BIT5X8", 88, 291, 5, "Exit")), MULTI_DAY_EDITION);
    EXPECT_TRUE(has_line(lines, text_line("BIT5X7", 544, 54, 5, "OFF")));
    // Counts the BIT5X8 texts that start at x 63 or x 327, the two columns of the list's letters.
    // The trailing space in the pattern keeps an x such as 630 from matching.
    int letters = static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("text BIT5X8 63 ", 0) == 0 || l.rfind("text BIT5X8 327 ", 0) == 0;
    }));
    EXPECT_EQ(letters, 0) << "the list's letter keys are not drawn again";
    EXPECT_EQ(waited, 5u + 9u + 4u) << "the row's 5, the switch's 9, the click's 4";
}

// Gives each pointer position together with the hover state before it, so the steps do not depend
// on one another. Entering a switch opens its balloon, staying on it calls nothing, and leaving it
// closes the balloon at the place where it was opened.
TEST_F(IconsTest, SwitchBalloonsOpenOverTheirIconsAndCloseWhenThePointerLeaves) {
    struct Step {
        int x, y;
        bool row_off;
        int state_in, state_out, balloon;
        BalloonCall call;  // code 0: no call
    };
    // The hover states are characters whose ASCII values equal the balloon codes: '.' is 46, '/'
    // 47, '0' 48 and '1' 49. The same point can mean different things: (530, 50) gives 47 with the
    // row on and 49 with it off.
    const Step steps[] = {
        {590, 60, false, 0, '.', 46, {46, 490, 81}},
        {600, 70, false, '.', '.', 0, {0, 0, 0}},
        {300, 200, false, '.', 0, 1000, {1000, 490, 81}},
        {530, 50, false, 0, '/', 47, {47, 460, 81}},
        {520, 50, false, '/', 0, 1000, {1000, 460, 81}},
        {600, 320, true, 0, '0', 48, {48, 490, 245}},
        {600, 250, true, '0', 0, 1000, {1000, 490, 245}},
        {530, 50, true, 0, '1', 49, {49, 460, 81}},
        {600, 320, false, 0, 0, 0, {0, 0, 0}},
        {100, 100, false, 0, 0, 0, {0, 0, 0}},
    };
    module_state.hover_help_switch = 1;
    for (const Step& s : steps) {
        module_state.key_icon_switch = s.row_off ? KEY_ICONS_OFF : 0;
        balloon_calls.clear();
        // Starts at a value that no step expects, so the routine must store a result even when it
        // has nothing to open or close.
        int balloon = -1;
        int state = track_switch_icon_hover(s.x, s.y, s.state_in, &balloon);
        SCOPED_TRACE("(" + std::to_string(s.x) + ", " + std::to_string(s.y) + ") state " +
                     std::to_string(s.state_in));
        EXPECT_EQ(state, s.state_out);
        EXPECT_EQ(balloon, s.balloon);
        if (s.call.code == 0) {
            EXPECT_TRUE(balloon_calls.empty());
        } else {
            // Exactly one call is allowed; a close followed by a new opening would fail here.
            EXPECT_EQ(balloon_calls, std::vector<BalloonCall>{s.call});
        }
    }
}

TEST_F(IconsTest, SwitchBalloonsStayClosedWhileTheMouseHelpIsOff) {
    struct Place {
        int x, y;
        bool row_off;
    };
    // Over each switch, the ON key and the help icon.
    const Place places[] = {{590, 60, false}, {530, 50, false}, {600, 320, true}, {530, 50, true}};
    module_state.hover_help_switch = 0;
    for (const Place& p : places) {
        SCOPED_TRACE("(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
        module_state.key_icon_switch = p.row_off ? KEY_ICONS_OFF : 0;
        balloon_calls.clear();
        int balloon = -1;
        // With the help off the pointer leaves no hover state behind, so there is no later closing
        // call for a balloon that was not opened.
        EXPECT_EQ(track_switch_icon_hover(p.x, p.y, SWITCH_HOVER_NONE, &balloon), SWITCH_HOVER_NONE);
        EXPECT_EQ(balloon, 0);
        EXPECT_TRUE(balloon_calls.empty());
    }
    // Switching the help off under the pointer closes the balloon, and the
    // next pass over the same switch opens none again.
    module_state.key_icon_switch = 0;
    module_state.hover_help_switch = 1;
    int balloon = 0;
    int hover = track_switch_icon_hover(590, 60, SWITCH_HOVER_NONE, &balloon);
    EXPECT_EQ(hover, SWITCH_HOVER_MOUSE_HELP);
    EXPECT_EQ(click_switch_icons(590, 60, MOUSE_HELP_STATE_ON), MOUSE_HELP_STATE_OFF);
    // The click returns the state of the mouse help and not of the hover, so the hover is reset by
    // hand here, as if no balloon were open.
    hover = SWITCH_HOVER_NONE;
    // The opening and the closing just made are in the record too and must go before the next
    // check.
    balloon_calls.clear();
    EXPECT_EQ(track_switch_icon_hover(590, 60, hover, &balloon), SWITCH_HOVER_NONE);
    EXPECT_TRUE(balloon_calls.empty());
    // A balloon already open closes when the pointer leaves, help on or off.
    balloon_calls.clear();
    // The click above has left the help switched off, so this shows that closing depends on the
    // hover state passed in and not on the switch.
    EXPECT_EQ(track_switch_icon_hover(300, 200, SWITCH_HOVER_TAPBOX, &balloon), SWITCH_HOVER_NONE);
    EXPECT_EQ(balloon_calls, (std::vector<BalloonCall>{{BALLOON_CLOSE, 460, 81}}));
}

// Fills the first four slots by hand and reads them back by letter, 'a' being slot 0. The module
// decides whether the key text or the display text is shown, and whether a date is written out in
// words.
TEST_F(IconsTest, ListEntriesShowTheirTextByModule) {
    ListSlot& a = module_state.list_slot_table[0];
    std::memset(&a, 0, sizeof a);
    // These 36 characters are more than an entry shows; the customer list is expected to cut them
    // after 29, at "012".
    std::memcpy(a.key_text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 36);
    std::memcpy(a.display_text, "Display of A", 12);
    ListSlot& b = module_state.list_slot_table[1];
    std::memset(&b, 0, sizeof b);
    // The literal is split because a hex escape takes in every hex digit after it, and the B of
    // "Boston" is one. The 0x7F byte ends the part that is shown, leaving "Acme".
    std::memcpy(b.key_text, "Acme\x7f" "Boston", 11);
    std::memcpy(b.display_text, "03-05-96", 8);
    ListSlot& c = module_state.list_slot_table[2];
    std::memset(&c, 0, sizeof c);
    std::memcpy(c.display_text, "01-31-00", 8);
    ListSlot& d = module_state.list_slot_table[3];
    // With no NUL in the slot, the length of the field has to end the text; otherwise the copy
    // would run on into whatever follows.
    std::memset(&d, 'x', sizeof d);  // a display text without its NUL

    struct Case {
        int module;
        char letter;
        const char* text;
    };
    // Calendar and tickler turn "03-05-96" into "March 5, 1996" and take the year 00 as 2000. A
    // display text that is no date, as in slot 'a', comes through unchanged.
    const Case cases[] = {
        {MODULE_CUSTOMER_LIST, 'a', "ABCDEFGHIJKLMNOPQRSTUVWXYZ012"},
        {MODULE_SALES_CYCLE_PLANNER, 'b', "Acme"},
        {MODULE_PHONE_LIST, 'a', "Display of A"},
        {MODULE_CALENDAR, 'b', "March 5, 1996"},
        {MODULE_ACTIVITY_TICKLER, 'c', "January 31, 2000"},
        {MODULE_CALENDAR, 'a', "Display of A"},
        {MODULE_PHONE_LIST, 'd', "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {MODULE_PHONE_LIST, 'e', ""},
    };
    for (const Case& k : cases) {
        module_state.module_id = k.module;
        char out[40];
        list_entry_text(k.letter, out, sizeof out);
        EXPECT_STREQ(out, k.text) << "module " << k.module << " letter " << k.letter;
    }
    module_state.module_id = MODULE_CALENDAR;
    gfx_clear_page(0, 2);
    size_t mark = icons_trace_mark();
    draw_list_entry('b', LIST_COLUMN_LEFT, 128);
    draw_list_entry('e', LIST_COLUMN_RIGHT, 128);
    draw_list_entry('q', LIST_COLUMN_RIGHT, 145);
    // Of the three calls only 'b' writes text, 2 pixels to the right of its column's x 85. The
    // empty entry 'e' and the letter 'q' add nothing to the trace.
    EXPECT_EQ(icons_trace_since(mark), (std::vector<std::string>{text_line("HLV13", 87, 128, 5, "March 5, 1996")}));
    // The far corner of the entry's box, 206 to the right and 12 down, is white, so the whole bar
    // is cleared and not just the ground under the text.
    EXPECT_EQ(pixel(85 + 206, 128 + 12), 15);
    EXPECT_EQ(pixel(350 + 206, 128 + 12), 15) << "an empty entry is blanked";
    EXPECT_EQ(pixel(350, 145), 2) << "a letter past 'p' draws nothing";
}

// Paints a bar in colour 6 where the entry should stand, highlights the letter, and then checks
// the copy kept on page 1, the pattern on page 0 and the ticks waited.
TEST_F(IconsTest, HighlightKeepsTheBarOnPageOneAndWaitsOnlyWithTheRowOff) {
    struct Case {
        char letter;
        int x, y;
        bool row_off;
        uint64_t ticks;
    };
    // The places fit two letters to a row, 17 pixels apart from y 111: 'd' has index 3, so it is
    // in row 1 at 128, and 'p' with index 15 is in row 7 at 230. Odd indexes stand in the right
    // column.
    const Case cases[] = {{'a', 85, 111, false, 0}, {'p', 350, 230, true, 12}, {'d', 350, 128, false, 0}};
    for (const Case& c : cases) {
        gfx_clear_page(0, 2);
        gfx_clear_page(1, 0);
        gfx_fill_rect(c.x, c.y, c.x + 206, c.y + 12, 6);
        module_state.key_icon_switch = c.row_off ? KEY_ICONS_OFF : 0;
        uint64_t waited = ticks_waited([&] { highlight_list_entry(c.letter); });
        EXPECT_EQ(waited, c.ticks) << c.letter;
        const uint8_t* hidden = page_pixels(1);
        EXPECT_EQ(hidden[c.x], 6) << "the bar's pixels are kept at (x, 0) of page 1";
        // The opposite corner of the copy. With the row 13 check below it shows that 13 rows, 0 to
        // 12, were kept, and that page 1 is overwritten there.
        EXPECT_EQ(hidden[12 * SCREEN_WIDTH + c.x + 206], 6);
        EXPECT_EQ(hidden[13 * SCREEN_WIDTH + c.x], 0);
        // Patterned: colour 13 and the old colour take turns.
        EXPECT_NE(pixel(c.x, c.y), pixel(c.x + 1, c.y)) << c.letter;
        // Either neighbour may hold colour 13, depending on how the pattern falls on this place.
        EXPECT_TRUE(pixel(c.x, c.y) == 13 || pixel(c.x + 1, c.y) == 13) << c.letter;
        // The pixels just left of the bar and just below it keep the page's colour 2, so the
        // highlight stays within the entry.
        EXPECT_EQ(pixel(c.x - 1, c.y), 2);
        EXPECT_EQ(pixel(c.x, c.y + 13), 2);
    }
}

}  // namespace
