// The list scroll bars in this process: the step rules of both bars (the
// holds, the carries into the next or previous block and the bound of the
// block counter), which bars a list gets, and the thumb drag driven by an
// input script.
#include <gtest/gtest.h>

#include <string>

#include "../shell/dialog_test_support.h"
#include "graphics.h"
#include "list_page.h"
#include "list_scroll_bars.h"
#include "module_state.h"
#include "mouse.h"
#include "tapbox_row.h"

namespace {

// Thumb places are counted down from T, with T + 1 the first and T + 111 the last. The page shown
// is block * 111 + (fine thumb - T), so block 2 with the thumb at T + 60 is page 282.
constexpr int T = SCROLL_TRACK_TOP;
constexpr int ON_FINE = FINE_BAR_X + 10;
constexpr int ON_COARSE = COARSE_BAR_X + 10;

class ListScrollBars : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Set after the base SetUp, so that nothing done there can undo it. The scroll state
        // outlives a test, so it is reset here too.
        module_state.key_icon_switch = KEY_ICONS_OFF;  // no key to animate
        reset_list_scroll();
    }
    // Counts whole-line matches, so an expected 1 fails both when the line is missing and when it
    // was traced twice.
    int traced(const std::string& line) const {
        int n = 0;
        for (const std::string& l : new_lines()) n += l == line;
        return n;
    }
};

enum Step { FINE_BACK, FINE_FORWARD, COARSE_BACK, COARSE_FORWARD };

// Each row puts both thumbs and the block counter in a starting place, takes one step and compares
// all three. 4500 records are 282 pages, which gives blocks 0 to 2, while 40 records are 3 pages
// in block 0.
TEST_F(ListScrollBars, StepsHoldAtTheEndsAndCarryIntoTheNextBlock) {
    struct Case {
        const char* what;
        int32_t records;
        int fine, coarse, block;
        Step step;
        int want_fine, want_coarse, want_block;
    };
    // A carry moves one page, not one block: back from block 2 at T + 1 (page 223) lands in block
    // 1 at T + 111 (page 222). With 2000000 records the blocks outnumber the coarse bar's 111
    // places, so the counter goes from 110 to 111 while the thumb stays at T + 111.
    const Case cases[] = {
        {"fine back at the top of block 0 stays", 4500, T + 1, T + 1, 0, FINE_BACK, T + 1, T + 1, 0},
        {"fine back at the top of a short list stays", 40, T + 1, T + 1, 0, FINE_BACK, T + 1, T + 1, 0},
        {"fine back at the top of block 2 wraps to the bottom of block 1", 4500, T + 1, T + 3, 2, FINE_BACK, T + 111,
         T + 2, 1},
        {"fine back in mid-track", 4500, T + 50, T + 1, 0, FINE_BACK, T + 49, T + 1, 0},
        {"fine forward at the bottom of a short list stays", 40, T + 111, T + 1, 0, FINE_FORWARD, T + 111, T + 1, 0},
        {"fine forward at the bottom of block 0 goes to block 1", 4500, T + 111, T + 1, 0, FINE_FORWARD, T + 1, T + 2,
         1},
        {"fine forward at the bottom of the last block stays", 4500, T + 111, T + 3, 2, FINE_FORWARD, T + 111, T + 3, 2},
        {"coarse forward at the bottom of the track keeps the thumb", 2000000, T + 5, T + 111, 110, COARSE_FORWARD,
         T + 5, T + 111, 111},
        {"coarse forward at the last block moves nothing", 4500, T + 5, T + 3, 2, COARSE_FORWARD, T + 5, T + 3, 2},
        {"coarse forward", 4500, T + 5, T + 1, 0, COARSE_FORWARD, T + 5, T + 2, 1},
        {"coarse back", 4500, T + 5, T + 2, 1, COARSE_BACK, T + 5, T + 1, 0},
        {"coarse back at the top stays", 4500, T + 5, T + 1, 0, COARSE_BACK, T + 5, T + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_list_scroll();
        ListScrollState& s = list_scroll_state;
        s.fine_thumb = c.fine;
        s.coarse_thumb = c.coarse;
        s.block_counter = c.block;
        const bool fine = c.step == FINE_BACK || c.step == FINE_FORWARD;
        // The step functions tell the bar from x, which is why the same call serves both bars.
        const int x = fine ? ON_FINE : ON_COARSE;
        if (c.step == FINE_BACK || c.step == COARSE_BACK)
            scroll_step_back(x, T, FINE_BAR_X, COARSE_BAR_X, c.records);
        else
            scroll_step_forward(x, T, FINE_BAR_X, COARSE_BAR_X, c.records);
        EXPECT_EQ(s.fine_thumb, c.want_fine);
        EXPECT_EQ(s.coarse_thumb, c.want_coarse);
        EXPECT_EQ(s.block_counter, c.want_block);
        // The bar stepped says so; the list reads its page again.
        EXPECT_EQ(s.fine_changed, fine ? 1 : 0);
        EXPECT_EQ(s.coarse_changed, fine ? 0 : 1);
        // Even a step that held at an end reports a change. Taking the report clears it, so the
        // second call must be false.
        EXPECT_TRUE(take_list_scroll_change());
        EXPECT_FALSE(take_list_scroll_change());
    }
}

// The limit is (pages - 1) / 111 with pages rounded up. 1776 records fill exactly 111 pages and
// stay in block 0; 1777 need a 112th page and open block 1. An empty list gives 0, not a negative
// block.
TEST_F(ListScrollBars, TheBlockCounterStopsAtTheBlockOfTheLastPage) {
    struct Case {
        int32_t records;
        int limit;
    };
    // 111 pages of 16 make a block.
    const Case cases[] = {{0, 0}, {16, 0}, {2001, 1}, {1776, 0}, {1777, 1}, {4500, 2}, {3553, 2}, {3552, 1}};
    for (const Case& c : cases) EXPECT_EQ(block_limit(c.records), c.limit) << c.records;

    // However often the coarse bar steps on, the page asked for stays a
    // page of the list.
    const int32_t records = 4500;  // 282 pages
    // The first two steps reach block 2 and the other 48 hold there. The fine thumb is still at T
    // + 1, so the page is 2 * 111 + 1 = 223.
    for (int i = 0; i < 50; i++) scroll_step_forward(ON_COARSE, T, FINE_BAR_X, COARSE_BAR_X, records);
    EXPECT_EQ(list_scroll_state.block_counter, 2);
    EXPECT_EQ(list_page_number(), 223);
    // 110 steps take the thumb from T + 1 to T + 111 and the other 90 hold, since no block
    // follows. The thumbs can therefore name a page past the end of the list, and its reader has
    // to limit the number.
    for (int i = 0; i < 200; i++) scroll_step_forward(ON_FINE, T, FINE_BAR_X, COARSE_BAR_X, records);
    EXPECT_EQ(list_page_number(), 333);  // the bottom of block 2; the list holds at its page 282
    EXPECT_LE(list_page_number(), 111 * (block_limit(records) + 1));
}

// Checks that setting the thumbs from a page and reading the page from the thumbs are inverses.
// Page 111 is the last place of block 0; page 112 starts block 1, with the fine thumb back at T +
// 1 and the coarse one a place lower.
TEST_F(ListScrollBars, ThePageOfTheThumbsAndBack) {
    struct Case {
        int32_t page;
        int fine, coarse, block;
    };
    const Case cases[] = {{1, T + 1, T + 1, 0}, {2, T + 2, T + 1, 0}, {111, T + 111, T + 1, 0},
                          {112, T + 1, T + 2, 1}, {282, T + 60, T + 3, 2}};
    for (const Case& c : cases) {
        reset_list_scroll();
        show_list_page_thumbs(c.page);
        EXPECT_EQ(list_scroll_state.fine_thumb, c.fine) << c.page;
        EXPECT_EQ(list_scroll_state.coarse_thumb, c.coarse) << c.page;
        EXPECT_EQ(list_scroll_state.block_counter, c.block) << c.page;
        EXPECT_EQ(list_page_number(), c.page);
    }
}

TEST_F(ListScrollBars, ListsGetTheBarsTheirLengthAsksFor) {
    struct Case {
        int32_t records;
        int fine, coarse;
    };
    // The fine bar comes with the second page, at 17 records. The coarse bar comes at 2001
    // records, not at the second block: 1777 to 2000 records already have a block 1, reached there
    // by the fine bar's carry.
    const Case cases[] = {{16, 0, 0}, {17, 1, 0}, {2000, 1, 0}, {2001, 1, 1}};
    for (const Case& c : cases) {
        // The trace grows from row to row, so each row counts just the lines added after this
        // mark.
        const size_t before = new_lines().size();
        gfx_clear_page(0, 15);
        reset_list_scroll();
        show_list_scrollbars(c.records);
        show_list_scrollbars(c.records);  // once per list
        int fine = 0, coarse = 0;
        const std::vector<std::string> lines = new_lines();
        for (size_t i = before; i < lines.size(); i++) {
            fine += lines[i] == "scroll bar 600";
            coarse += lines[i] == "scroll bar 25";
        }
        EXPECT_EQ(fine, c.fine) << c.records;
        EXPECT_EQ(coarse, c.coarse) << c.records;
        // Drawn: the track grey, the arrow's point and the thumb's outline.
        gfx_set_page(0);
        // Each check compares two truths, so it also fails when a bar is drawn that the list
        // should not have. The page was cleared to 15, which differs from the colours looked for.
        EXPECT_EQ(gfx_get_pixel(FINE_BAR_X + 5, T + 60) == 7, c.fine == 1) << c.records;
        EXPECT_EQ(gfx_get_pixel(FINE_BAR_X + 10, T - 10) == 5, c.fine == 1) << c.records;
        EXPECT_EQ(gfx_get_pixel(FINE_BAR_X + 1, T + 1) == 12, c.fine == 1) << c.records;
        EXPECT_EQ(gfx_get_pixel(COARSE_BAR_X + 1, T + 1) == 12, c.coarse == 1) << c.records;
    }
}

TEST_F(ListScrollBars, AStepMovesTheDrawnThumb) {
    gfx_clear_page(0, 15);
    show_list_scrollbars(40);
    // 40 records get the fine bar alone, and one step moves its thumb from T + 1 to T + 2. The
    // outline's top row must follow, and the row it leaves must be track again.
    scroll_step_forward(ON_FINE, T + 130, FINE_BAR_X, COARSE_BAR_X, 40);
    gfx_set_page(0);
    EXPECT_EQ(gfx_get_pixel(FINE_BAR_X + 1, T + 1), 7);  // the old thumb is gone
    EXPECT_EQ(gfx_get_pixel(FINE_BAR_X + 1, T + 2), 12);
    EXPECT_EQ(gfx_get_pixel(FINE_BAR_X + 1, T + 16), 12);
    EXPECT_EQ(traced("scroll thumb 600 112 block 0"), 1);
}

// The expected thumb is a screen row. In mid-track it equals the pointer's y, as with 180 and 160;
// at the ends it is T + 111 or T + 1, however far the pointer went on.
struct DragCase {
    const char* what;
    const char* script;  // after the press at (610, 150)
    int result, thumb;
};

class ThumbDrag : public ListScrollBars, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ThumbDrag, FollowsThePointerUntilItEnds) {
    const DragCase& c = GetParam();
    set_pointer_range(POINTER_RANGE_X_MIN, POINTER_RANGE_Y_MIN, POINTER_RANGE_X_MAX, POINTER_RANGE_Y_MAX);
    show_list_scrollbars(4000);
    // The drag starts with the button already down, so the press is put in front of the case's
    // moves and read by the pointer_x call before the drag begins.
    script((std::string("press 610 150\n") + c.script).c_str());
    pointer_x();  // the press
    EXPECT_EQ(drag_scroll_thumb(610, 150, FINE_BAR_X, COARSE_BAR_X), c.result);
    EXPECT_EQ(list_scroll_state.fine_thumb, c.thumb);
    // 4000 records have further blocks, yet a drag into the bottom stays in block 0. Unlike a
    // step, it does not carry, so the coarse thumb keeps its place.
    EXPECT_EQ(list_scroll_state.coarse_thumb, T + 1);
    EXPECT_TRUE(take_list_scroll_change());
    // The drag has to read on through the release, also when it ended earlier by reaching an end
    // of the track.
    EXPECT_TRUE(script_used_up());
    // The normal range is back, and no release is left to be taken as a
    // click.
    const MouseView view = mouse_view();
    EXPECT_EQ(view.min_x, POINTER_RANGE_X_MIN);
    EXPECT_EQ(view.max_y, POINTER_RANGE_Y_MAX);
    pointer_release_x(0);
    EXPECT_EQ(module_state.release_count, 0);
}

// In the sideways case x 623 is off the bar, which ends the drag there: the thumb keeps row 160
// and the later move to 190 has no effect.
INSTANTIATE_TEST_SUITE_P(
    Drags, ThumbDrag,
    ::testing::Values(
        DragCase{"released in mid-track", "move 610 170\nmove 612 180\nrelease 612 180\n", DRAG_ENDED, 180},
        // Into the bottom: the drag ends by itself, then the release is waited for.
        DragCase{"into the bottom", "move 610 200\nmove 610 239\nmove 610 235\nrelease 610 235\n", DRAG_AT_END,
                 T + 111},
        // Up past the top: the thumb stops at the first page's place.
        DragCase{"into the top", "move 610 130\nmove 610 100\nrelease 610 100\n", DRAG_AT_END, T + 1},
        DragCase{"off the bar sideways", "move 610 160\nmove 623 160\nmove 623 190\nrelease 623 190\n", DRAG_ENDED, 160}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return "Case" + std::to_string(info.index); });

// The pointer goes far below the third place, but 4500 records end at block 2, so the coarse thumb
// stops at T + 3. The fine thumb stays at T + 1, which makes the page 223.
TEST_F(ListScrollBars, ACoarseDragTakesOneBlockAPlaceUpToTheLastBlock) {
    show_list_scrollbars(4500);
    script("press 35 150\nmove 35 170\nrelease 35 170\n");
    pointer_x();
    EXPECT_EQ(drag_scroll_thumb(35, 150, FINE_BAR_X, COARSE_BAR_X), DRAG_ENDED);
    EXPECT_EQ(list_scroll_state.block_counter, 2);
    EXPECT_EQ(list_scroll_state.coarse_thumb, T + 3);
    EXPECT_EQ(list_scroll_state.fine_thumb, T + 1);
}

}  // namespace
