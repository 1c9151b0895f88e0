// The mouse routines over the headless platform mouse.
#include <gtest/gtest.h>

#include <cstring>

#include "module_state.h"
#include "mouse.h"
#include "mouse_driver.h"

namespace {

// The mouse routines leave results in module_state as well as returning them, so both that and the
// platform mouse are reset for each test.
class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_module_state();
        mouse_reset();
    }
};

// The size comes from shape.masks because the masks parameter is only a pointer, whose sizeof
// would compare just the first few bytes.
bool shape_is(const PointerShape& shape, const uint16_t masks[32], int hot_x, int hot_y) {
    return std::memcmp(shape.masks, masks, sizeof shape.masks) == 0 && shape.hot_x == hot_x && shape.hot_y == hot_y;
}

// Style 1 alone keeps the arrow; 0 and 7 show that values other than 2 also get the hand. The park
// position 620, 300 lies inside the range 10 to 630 by 40 to 340, so it is not clamped.
TEST_F(MouseTest, ScreenSetUpChoosesThePointerByStyle) {
    struct Case {
        int style;
        bool hand;
    };
    const Case cases[] = {{1, false}, {2, true}, {0, true}, {7, true}};
    for (const Case& c : cases) {
        module_state.pointer_style = c.style;
        set_up_screen_mouse(POINTER_PARK_X, POINTER_PARK_Y);
        MouseView view = mouse_view();
        if (c.hand)
            EXPECT_TRUE(shape_is(view.shape, HAND_POINTER, 5, 0)) << "style " << c.style;
        else
            EXPECT_TRUE(shape_is(view.shape, MOUSE_DEFAULT_ARROW.masks, MOUSE_DEFAULT_ARROW.hot_x,
                                 MOUSE_DEFAULT_ARROW.hot_y))
                << "style " << c.style;
        EXPECT_EQ(view.min_x, 10);
        EXPECT_EQ(view.max_x, 630);
        EXPECT_EQ(view.min_y, 40);
        EXPECT_EQ(view.max_y, 340);
        EXPECT_EQ(pointer_x(), 620);
        EXPECT_EQ(pointer_y(), 300);
        EXPECT_LT(view.hide_counter, 0) << "the set-up leaves the pointer hidden until the screen is drawn";
        EXPECT_EQ(module_state.button_count, 2);
    }
}

// Words 0 to 15 are the screen mask and 16 to 31 the cursor mask, one word a row with the leftmost
// pixel in the top bit. Hot spot x 5 tests 0x8000 >> 5 = 0x0400, which is set in 0x1E00.
TEST_F(MouseTest, HandPictureHasItsHotSpotAtTheFingertip) {
    // Row 0 of the cursor mask is the fingertip: 0x1E00 sets pixels 3..6,
    // and the hot spot x 5 lies among them.
    EXPECT_EQ(HAND_POINTER[16], 0x1E00);
    EXPECT_NE(HAND_POINTER[16] & (0x8000 >> HAND_HOT_X), 0);
    EXPECT_EQ(HAND_POINTER[31], 0xFFFF);
    EXPECT_EQ(HAND_POINTER[7], 0x0000);
}

TEST_F(MouseTest, PointerIsHeldInsideTheRange) {
    set_pointer_range(10, 40, 630, 340);
    struct Case {
        int x, y, want_x, want_y;
    };
    // Each axis is clamped on its own: 700, 10 becomes 630, 40. The last case lies one pixel
    // outside on both axes.
    const Case cases[] = {{700, 10, 630, 40}, {0, 349, 10, 340}, {320, 200, 320, 200}, {631, 39, 630, 40}};
    for (const Case& c : cases) {
        mouse_input_move(c.x, c.y);
        EXPECT_EQ(pointer_x(), c.want_x);
        EXPECT_EQ(pointer_y(), c.want_y);
        EXPECT_EQ(module_state.pointer_x_last, c.want_x);
        EXPECT_EQ(module_state.pointer_y_last, c.want_y);
    }
    // Positions set by the program are clamped just like movements of the mouse.
    set_pointer_position(5, 5);
    EXPECT_EQ(pointer_x(), 10);
    EXPECT_EQ(pointer_y(), 40);
}

// The counter goes 0, -1, -2, -1, 0 through these calls, and the pointer is visible only at 0.
// Each hide therefore needs its own show.
TEST_F(MouseTest, HidesAndShowsAreCounted) {
    reset_mouse_driver();
    show_pointer();
    EXPECT_EQ(mouse_view().hide_counter, 0);
    hide_pointer();
    hide_pointer();
    show_pointer();
    EXPECT_LT(mouse_view().hide_counter, 0) << "two hides and one show leave it hidden";
    show_pointer();
    EXPECT_EQ(mouse_view().hide_counter, 0);
}

TEST_F(MouseTest, ButtonsAreReadOneAtATime) {
    mouse_input_move(100, 100);
    EXPECT_EQ(left_button_down(), 0);
    EXPECT_EQ(right_button_down(), 0);
    mouse_input_button(MOUSE_LEFT, true);
    EXPECT_EQ(left_button_down(), 1);
    EXPECT_EQ(right_button_down(), 0);
    mouse_input_button(MOUSE_RIGHT, true);
    EXPECT_EQ(right_button_down(), 1);
    mouse_input_button(MOUSE_LEFT, false);
    EXPECT_EQ(left_button_down(), 0);
    EXPECT_EQ(right_button_down(), 1);
}

TEST_F(MouseTest, ReleaseDataCountsSinceTheLastQuery) {
    mouse_input_move(200, 150);
    mouse_input_button(MOUSE_LEFT, true);
    mouse_input_button(MOUSE_LEFT, false);
    // The pointer moves on after the release, so 200, 150 must be the place of the release and not
    // the present one. The first query empties the count but keeps the place, which is why y can
    // still be asked for.
    mouse_input_move(250, 160);
    EXPECT_EQ(pointer_release_x(MOUSE_LEFT), 200);
    EXPECT_EQ(module_state.release_count, 1);
    EXPECT_EQ(pointer_release_y(MOUSE_LEFT), 150);
    EXPECT_EQ(module_state.release_count, 0) << "the first query took the count";
    pointer_release_x(MOUSE_RIGHT);
    EXPECT_EQ(module_state.release_count, 0);
}

TEST_F(MouseTest, WaitingForAReleaseEndsOnceTheLeftButtonIsUp) {
    // The callers' idiom: query the button numbered by the left button's
    // state until a release is counted. While the left button is held that
    // asks the right button, whose count stays 0.
    mouse_input_move(300, 200);
    // Held, left_button_down() gives 1, the right button's number, so the count is 0. Once it is
    // up the result is 0, the left button's number, and the waiting release is found.
    mouse_input_button(MOUSE_LEFT, true);
    pointer_release_x(left_button_down());
    EXPECT_EQ(module_state.release_count, 0);
    mouse_input_button(MOUSE_LEFT, false);
    pointer_release_x(left_button_down());
    EXPECT_GE(module_state.release_count, 1);
}

TEST_F(MouseTest, ShapeAndPositionCallsReachTheDriver) {
    set_pointer_shape(HAND_HOT_X, HAND_HOT_Y, HAND_POINTER);
    EXPECT_TRUE(shape_is(mouse_view().shape, HAND_POINTER, 5, 0));
    // The range is widened to the full screen first, so that clamping cannot alter the position
    // being checked.
    set_pointer_range(0, 0, 639, 349);
    set_pointer_position(620, 280);
    EXPECT_EQ(pointer_x(), 620);
    EXPECT_EQ(pointer_y(), 280);
}

}  // namespace
