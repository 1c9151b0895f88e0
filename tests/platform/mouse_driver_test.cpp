// The mouse driver: reset and its defaults, the hide/show counter, ranges
// that hold the position, press and release data per button, and the
// pointer picture drawn over the shown page but never into it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/video.h"
#include "platform/window.h"
#include "test_files.h"

namespace {

const bool headless_set = setenv("TAVRO_VIDEO", "headless", 1) == 0;

// The pointing hand the screens use, hot spot at the fingertip (5, 0):
// screen (AND) masks, then cursor (XOR) masks.
constexpr uint16_t HAND[32] = {
    0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE000, 0xE000, 0xE000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x1E00, 0x1200, 0x1200, 0x1200, 0x1200, 0x13FF, 0x1249, 0x1249,
    0xF249, 0x9001, 0x9001, 0x9001, 0x8001, 0x8001, 0x8001, 0xFFFF,
};

constexpr uint8_t PAPER = 3;

std::vector<uint8_t> composed() {
    std::vector<uint8_t> out(SCREEN_WIDTH * SCREEN_HEIGHT);
    video_compose(out.data());
    return out;
}

uint8_t at(const std::vector<uint8_t>& img, int x, int y) { return img[y * SCREEN_WIDTH + x]; }

bool pointer_visible() { return mouse_view().hide_counter == 0; }

class Mouse : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(headless_set);
        // A poll that finds input resets the idle count, so the queries of
        // this file never look like a program stalled on an empty script.
        key_type('x', 0);
        key_available();
        key_flush();
        video_show(VIDEO_GRAPHICS);
        gfx_reset();
        gfx_clear_page(0, PAPER);
        // Buttons left down by an earlier test go up before the reset.
        mouse_input_button(MOUSE_LEFT, false);
        mouse_input_button(MOUSE_RIGHT, false);
        mouse_reset();
    }
};

TEST_F(Mouse, ResetReturnsTheButtonCountAndRestoresDefaults) {
    mouse_show();
    mouse_set_shape(5, 0, HAND);
    mouse_set_x_range(10, 630);
    mouse_set_y_range(40, 340);
    mouse_set_position(620, 300);
    mouse_input_button(MOUSE_LEFT, true);
    mouse_input_button(MOUSE_LEFT, false);
    mouse_input_button(MOUSE_RIGHT, true);
    mouse_input_button(MOUSE_RIGHT, false);

    EXPECT_EQ(mouse_reset(), 2);
    MouseView v = mouse_view();
    EXPECT_EQ(v.hide_counter, -1) << "reset hides the pointer";
    EXPECT_EQ(v.min_x, 0);
    EXPECT_EQ(v.max_x, SCREEN_WIDTH - 1);
    EXPECT_EQ(v.min_y, 0);
    EXPECT_EQ(v.max_y, SCREEN_HEIGHT - 1);
    EXPECT_EQ(v.x, 320);
    EXPECT_EQ(v.y, 175);
    EXPECT_EQ(v.shape.hot_x, MOUSE_DEFAULT_ARROW.hot_x);
    EXPECT_EQ(v.shape.hot_y, MOUSE_DEFAULT_ARROW.hot_y);
    EXPECT_EQ(std::memcmp(v.shape.masks, MOUSE_DEFAULT_ARROW.masks, sizeof v.shape.masks), 0);
    for (int b : {MOUSE_LEFT, MOUSE_RIGHT}) {
        int count = -1, x = -1, y = -1;
        mouse_release_data(b, count, x, y);
        EXPECT_EQ(count, 0) << "button " << b;
        mouse_press_data(b, count, x, y);
        EXPECT_EQ(count, 0) << "button " << b;
    }
    // The whole screen is reachable again.
    mouse_set_position(0, 0);
    EXPECT_EQ(mouse_view().x, 0);
    EXPECT_EQ(mouse_view().y, 0);
}

TEST_F(Mouse, HideShowCounter) {
    struct Case {
        const char* steps;  // after a reset: s show, h hide
        bool visible;
    };
    const Case cases[] = {
        {"", false},      {"s", true},     {"ss", true},   {"ssh", false}, {"shh", false},
        {"shhs", false},  {"shhss", true}, {"hhs", false}, {"hhsss", true}, {"shs", true},
    };
    for (const Case& c : cases) {
        mouse_reset();
        for (const char* p = c.steps; *p != '\0'; p++) *p == 's' ? mouse_show() : mouse_hide();
        EXPECT_EQ(pointer_visible(), c.visible) << "steps \"" << c.steps << "\"";
    }
}

TEST_F(Mouse, RangesHoldThePosition) {
    mouse_set_x_range(10, 630);
    mouse_set_y_range(40, 340);
    struct Case {
        int x, y;     // where the mouse is moved (physical) or set (program)
        int ex, ey;   // where it is held
    };
    const Case cases[] = {
        {700, 0, 630, 40}, {-50, 400, 10, 340}, {631, 39, 630, 40},
        {630, 40, 630, 40}, {10, 340, 10, 340}, {200, 100, 200, 100},
    };
    for (const Case& c : cases) {
        mouse_input_move(c.x, c.y);
        int buttons = -1, x = -1, y = -1;
        mouse_status(buttons, x, y);
        EXPECT_EQ(x, c.ex) << "moved to " << c.x << "," << c.y;
        EXPECT_EQ(y, c.ey) << "moved to " << c.x << "," << c.y;
        mouse_set_position(c.x, c.y);
        mouse_status(buttons, x, y);
        EXPECT_EQ(x, c.ex) << "set to " << c.x << "," << c.y;
        EXPECT_EQ(y, c.ey) << "set to " << c.x << "," << c.y;
    }
    // A range given the wrong way round is the same range; a narrower one
    // takes the position in with it; one past the screen stops at its edge.
    mouse_set_position(600, 300);
    mouse_set_x_range(500, 100);
    mouse_set_y_range(-20, 9999);
    MouseView v = mouse_view();
    EXPECT_EQ(v.min_x, 100);
    EXPECT_EQ(v.max_x, 500);
    EXPECT_EQ(v.min_y, 0);
    EXPECT_EQ(v.max_y, SCREEN_HEIGHT - 1);
    EXPECT_EQ(v.x, 500);
    EXPECT_EQ(v.y, 300);
}

TEST_F(Mouse, ButtonsAreReportedWhileHeld) {
    int buttons = -1, x = 0, y = 0;
    mouse_status(buttons, x, y);
    EXPECT_EQ(buttons, 0);
    mouse_input_button(MOUSE_RIGHT, true);
    mouse_status(buttons, x, y);
    EXPECT_EQ(buttons, MOUSE_RIGHT_BIT);
    mouse_input_button(MOUSE_LEFT, true);
    mouse_status(buttons, x, y);
    EXPECT_EQ(buttons, MOUSE_LEFT_BIT | MOUSE_RIGHT_BIT);
    mouse_input_button(MOUSE_RIGHT, false);
    mouse_status(buttons, x, y);
    EXPECT_EQ(buttons, MOUSE_LEFT_BIT);
}

TEST_F(Mouse, ReleaseAndPressDataPerButtonSinceTheLastQuery) {
    auto click = [](int button, int x, int y) {
        mouse_input_move(x, y);
        mouse_input_button(button, true);
        mouse_input_button(button, false);
    };
    click(MOUSE_LEFT, 100, 110);
    click(MOUSE_RIGHT, 300, 310);
    click(MOUSE_LEFT, 200, 210);
    mouse_input_move(50, 60);

    int count = -1, x = -1, y = -1;
    mouse_release_data(MOUSE_LEFT, count, x, y);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 210);
    // A second query finds no new release but still the last one's place,
    // so x and y read by two queries belong to the same release.
    mouse_release_data(MOUSE_LEFT, count, x, y);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 210);
    mouse_release_data(MOUSE_RIGHT, count, x, y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 310);
    // Press data is counted apart from release data.
    mouse_press_data(MOUSE_LEFT, count, x, y);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 210);
    mouse_press_data(MOUSE_LEFT, count, x, y);
    EXPECT_EQ(count, 0);
    // A button the driver does not have.
    mouse_release_data(7, count, x, y);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    mouse_release_data(-1, count, x, y);
    EXPECT_EQ(count, 0);
}

TEST_F(Mouse, WaitingForAReleaseByTheHeldButton) {
    // The screens wait for a click to end by querying the release data of
    // button (left held ? 1 : 0) until the count is above 0.
    mouse_input_move(120, 130);
    mouse_input_button(MOUSE_LEFT, true);
    auto query = [] {
        int buttons = 0, x = 0, y = 0, count = 0;
        mouse_status(buttons, x, y);
        int button = (buttons & MOUSE_LEFT_BIT) ? 1 : 0;
        mouse_release_data(button, count, x, y);
        return count;
    };
    EXPECT_EQ(query(), 0);
    EXPECT_EQ(query(), 0);
    mouse_input_button(MOUSE_LEFT, false);
    EXPECT_GE(query(), 1);
}

TEST_F(Mouse, RepeatedInputWithoutChangeIsNoEvent) {
    mouse_input_button(MOUSE_LEFT, true);
    mouse_input_button(MOUSE_LEFT, true);
    mouse_input_button(MOUSE_LEFT, false);
    mouse_input_button(MOUSE_LEFT, false);
    int count = 0, x = 0, y = 0;
    mouse_press_data(MOUSE_LEFT, count, x, y);
    EXPECT_EQ(count, 1);
    mouse_release_data(MOUSE_LEFT, count, x, y);
    EXPECT_EQ(count, 1);
}

TEST_F(Mouse, HandPointerIsDrawnAtItsHotSpot) {
    mouse_set_shape(5, 0, HAND);
    mouse_set_position(100, 100);
    mouse_show();
    std::vector<uint8_t> img = composed();
    // Row 0: columns 3..6 white, the rest of the picture transparent.
    const int left = 100 - 5;
    for (int c = 0; c < 16; c++) {
        uint8_t want = c >= 3 && c <= 6 ? 15 : PAPER;
        EXPECT_EQ(at(img, left + c, 100), want) << "row 0 column " << c;
    }
    // Row 8 (screen mask 0000, cursor F249): white where the cursor bit is set, black elsewhere.
    for (int c = 0; c < 16; c++) {
        bool white = (0xF249u & (0x8000u >> c)) != 0;
        EXPECT_EQ(at(img, left + c, 108), white ? 15 : 0) << "row 8 column " << c;
    }
    // Nothing above the hot spot row or left of the picture.
    EXPECT_EQ(at(img, 98, 99), PAPER);
    EXPECT_EQ(at(img, left - 1, 108), PAPER);
    EXPECT_EQ(at(img, left + 16, 108), PAPER);
    EXPECT_EQ(at(img, left, 116), PAPER);
}

TEST_F(Mouse, DefaultArrowHasItsHotSpotAtTheTip) {
    mouse_set_position(200, 150);
    mouse_show();
    std::vector<uint8_t> img = composed();
    EXPECT_EQ(at(img, 200, 150), 0) << "the tip is the arrow's black outline";
    EXPECT_EQ(at(img, 199, 150), PAPER);
    EXPECT_EQ(at(img, 200, 149), PAPER);
    EXPECT_EQ(at(img, 201, 152), 15) << "inside the arrow is white";
}

TEST_F(Mouse, AndXorRulesOnEveryColour) {
    // Column 0: AND 1 XOR 0 keeps; 1: AND 1 XOR 1 inverts; 2: AND 0 XOR 0
    // black; 3: AND 0 XOR 1 white; 4 keeps again.
    uint16_t masks[32] = {};
    masks[0] = 0xC800;  // column 4 keeps as well
    masks[16] = 0x5000;
    for (int i = 1; i < 16; i++) masks[i] = 0xFFFF;
    mouse_set_shape(0, 0, masks);
    mouse_set_position(10, 10);
    mouse_show();
    for (int colour = 0; colour < 16; colour++) {
        gfx_fill_rect(0, 0, 40, 40, colour);
        std::vector<uint8_t> img = composed();
        EXPECT_EQ(at(img, 10, 10), colour);
        EXPECT_EQ(at(img, 11, 10), colour ^ 15);
        EXPECT_EQ(at(img, 12, 10), 0);
        EXPECT_EQ(at(img, 13, 10), 15);
        EXPECT_EQ(at(img, 14, 10), colour);
    }
}

TEST_F(Mouse, PointerIsClippedAtTheScreenEdges) {
    mouse_set_shape(0, 0, HAND);
    mouse_show();
    for (auto [px, py] : {std::pair{639, 349}, std::pair{0, 0}, std::pair{639, 0}, std::pair{0, 349}}) {
        mouse_set_position(px, py);
        std::vector<uint8_t> img = composed();  // must stay inside the buffer
        EXPECT_EQ(img.size(), static_cast<size_t>(SCREEN_WIDTH * SCREEN_HEIGHT));
    }
    // A hot spot far outside the picture puts it wholly off the screen.
    mouse_set_shape(-100, -100, HAND);
    mouse_set_position(639, 349);
    std::vector<uint8_t> img = composed();
    for (uint8_t p : img) ASSERT_EQ(p, PAPER);
}

TEST_F(Mouse, PointerNeverGoesIntoThePageOrTheSnapshot) {
    gfx_fill_rect(90, 90, 130, 130, 9);
    std::vector<uint8_t> before(page_pixels(0), page_pixels(0) + SCREEN_WIDTH * SCREEN_HEIGHT);
    char dir_template[] = "/tmp/mouse_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    std::string dir = dir_template;

    ASSERT_EQ(video_snap((dir + "/hidden.png").c_str()), 0);
    mouse_set_shape(5, 0, HAND);
    mouse_set_position(100, 100);
    mouse_show();
    std::vector<uint8_t> img = composed();
    EXPECT_NE(at(img, 98, 100), 9) << "the pointer shows in the composed frame";
    video_present();
    ASSERT_EQ(video_snap((dir + "/shown.png").c_str()), 0);

    EXPECT_EQ(std::memcmp(before.data(), page_pixels(0), before.size()), 0) << "the page itself is untouched";
    std::vector<uint8_t> hidden = read_file_bytes(dir + "/hidden.png");
    std::vector<uint8_t> shown = read_file_bytes(dir + "/shown.png");
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(hidden, shown) << "a snapshot holds the page without the pointer";
    // A page copy does not pick the pointer up either.
    gfx_copy_rect(0, 90, 90, 130, 130, 1, 90, 90);
    EXPECT_EQ(page_pixels(1)[100 * SCREEN_WIDTH + 98], 9);
    std::remove((dir + "/hidden.png").c_str());
    std::remove((dir + "/shown.png").c_str());
    rmdir(dir.c_str());
}

TEST(WindowMapping, TheScreenFillsTheWindowInFourByThreeAndPointsMapBack) {
    struct Case {
        int w, h;
        WindowArea area;
    };
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720}},    {1920, 1080, {240, 0, 1440, 1080}}, {800, 800, {0, 100, 800, 600}},
        {640, 350, {87, 0, 466, 350}},   {1, 1, {0, 0, 1, 1}},               {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        WindowArea a = window_screen_area(c.w, c.h);
        EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
        EXPECT_EQ(a.y, c.area.y) << c.w << "x" << c.h;
        EXPECT_EQ(a.w, c.area.w) << c.w << "x" << c.h;
        EXPECT_EQ(a.h, c.area.h) << c.w << "x" << c.h;
    }
    // The corners of the area are the corners of the grid; the borders
    // outside it hold the pointer at the edge.
    WindowArea a = window_screen_area(1920, 1080);
    struct Point {
        int wx, wy, sx, sy;
    };
    const Point points[] = {
        {240, 0, 0, 0},         {1679, 1079, 639, 349}, {960, 540, 320, 175},
        {0, 500, 0, 162},       {1919, -40, 639, 0},    {242, 3, 0, 0},
        {243, 4, 1, 1},
    };
    for (const Point& p : points) {
        int sx = -1, sy = -1;
        window_to_screen(a, p.wx, p.wy, sx, sy);
        EXPECT_EQ(sx, p.sx) << p.wx << "," << p.wy;
        EXPECT_EQ(sy, p.sy) << p.wx << "," << p.wy;
    }
}

}  // namespace
