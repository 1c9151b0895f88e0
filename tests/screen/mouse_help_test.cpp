// The balloon box against the screen under it: a close with no balloon
// open changes nothing; opening a second balloon puts back the first one's
// place; a close closes only the balloon standing where it is sent; a close after the screen was redrawn under the balloon keeps the
// new screen and leaves no pixel of the balloon.
#include <gtest/gtest.h>

#include <vector>

#include "graphics.h"
#include "icon_row.h"
#include "module_state.h"
#include "mouse_help.h"

namespace {

std::vector<int> page() {
    std::vector<int> p;
    p.reserve(640 * 350);
    for (int y = 0; y < 350; y++)
        for (int x = 0; x < 640; x++) p.push_back(gfx_get_pixel(x, y));
    return p;
}

// A screen with something in every row and column.
void draw_screen() {
    gfx_set_page(0);
    gfx_clear_page(0, 3);
    for (int i = 0; i < 640; i += 7) gfx_line(i, 0, 639 - i, 349, i % 16);
}

void close_open_balloon() {
    if (mouse_help_open()) show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
}

TEST(MouseHelp, CloseWithNoneOpenChangesNothing) {
    close_open_balloon();
    draw_screen();
    const std::vector<int> before = page();
    for (int x : {0, 100, 489}) show_mouse_help(BALLOON_CLOSE, x, 100);
    EXPECT_EQ(page(), before);
    EXPECT_FALSE(mouse_help_open());
}

TEST(MouseHelp, OneBalloonAtATime) {
    close_open_balloon();
    draw_screen();
    const std::vector<int> before = page();
    show_mouse_help(46, 100, 100);
    EXPECT_TRUE(mouse_help_open());
    EXPECT_NE(page(), before);
    EXPECT_EQ(gfx_get_pixel(100, 100), 5) << "the frame's corner";
    // A second balloon elsewhere: the first one's place is the screen again.
    show_mouse_help(47, 300, 200);
    const std::vector<int> second = page();
    for (int y = 100; y < 157; y++)
        for (int x = 100; x < 251; x++) ASSERT_EQ(second[y * 640 + x], before[y * 640 + x]) << x << "," << y;
    show_mouse_help(BALLOON_CLOSE, 300, 200);
    EXPECT_EQ(page(), before);
    EXPECT_FALSE(mouse_help_open());
}

// A tracker that still takes its balloon for open closes it at its own
// place after another balloon has replaced it: the other one stays whole.
TEST(MouseHelp, CloseAtAnotherPlaceLeavesTheOpenBalloon) {
    close_open_balloon();
    draw_screen();
    const std::vector<int> before = page();
    show_mouse_help(46, 100, 100);
    show_mouse_help(47, 300, 200);
    const std::vector<int> second = page();
    show_mouse_help(BALLOON_CLOSE, 100, 100);
    EXPECT_EQ(page(), second);
    EXPECT_TRUE(mouse_help_open());
    show_mouse_help(BALLOON_CLOSE, 300, 200);
    EXPECT_EQ(page(), before);
    EXPECT_FALSE(mouse_help_open());
}

// Balloons that stand over the right or the bottom edge of the screen (the
// forecast screen's F10 balloon at (490, 240) reaches x 640): their texts
// go with them.
TEST(MouseHelp, BalloonOverTheEdgeLeavesNothing) {
    struct Case {
        int code, x, y;
    };
    for (const Case& c : {Case{5, 490, 240}, Case{46, 520, 81}, Case{3300, 100, 300}, Case{33, 600, 320}}) {
        SCOPED_TRACE(c.code);
        close_open_balloon();
        draw_screen();
        const std::vector<int> before = page();
        show_mouse_help(c.code, c.x, c.y);
        EXPECT_NE(page(), before);
        show_mouse_help(BALLOON_CLOSE, c.x, c.y);
        EXPECT_EQ(page(), before);
    }
}

// Table: what is drawn under the open balloon before it closes.
TEST(MouseHelp, RedrawnScreenKeepsItsPixels) {
    struct Case {
        const char* what;
        int x0, y0, x1, y1;  // the part of the balloon drawn over
    };
    for (const Case& c : {Case{"whole screen", 0, 0, 639, 349}, Case{"left half of the balloon", 200, 150, 275, 206},
                          Case{"one corner pixel", 200, 150, 200, 150}}) {
        SCOPED_TRACE(c.what);
        close_open_balloon();
        draw_screen();
        const std::vector<int> before = page();
        show_mouse_help(BALLOON_FRAME_ONLY, 200, 150);
        gfx_fill_rect(c.x0, c.y0, c.x1, c.y1, 6);
        show_mouse_help(BALLOON_CLOSE, 200, 150);
        const std::vector<int> after = page();
        for (int y = 0; y < 350; y++)
            for (int x = 0; x < 640; x++) {
                const bool drawn = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                ASSERT_EQ(after[y * 640 + x], drawn ? 6 : before[y * 640 + x]) << x << "," << y;
            }
    }
}

}  // namespace
