// The layout each caption set gets under a field code and a mode, in the
// program build this executable links (TAPBOX_BUILD names it: 5 and 6 the
// forecasters, 7 the sales call report, 8, 9 and 10 the expense manager and
// the stand-alone tickler and calendar), and the key places of the layouts
// whose caps must stand over their click zones.
#include <gtest/gtest.h>

#include <vector>

#include "edition_features.h"
#include "icons_test_support.h"
#include "tapbox_row.h"

namespace {

enum BuildGroup { FORECASTERS, CALL_REPORT, EXPENSE_TICKLER_CALENDAR };

constexpr BuildGroup this_group() {
    return TAPBOX_BUILD == 5 || TAPBOX_BUILD == 6 ? FORECASTERS
           : TAPBOX_BUILD == 7                    ? CALL_REPORT
                                                  : EXPENSE_TICKLER_CALENDAR;
}

struct Outcome {
    int layout;
    int keys;  // big keys drawn: 0 when the build does not hold the layout
};

struct LookupCase {
    int caption_set, field_code, mode;
    Outcome by_group[3];  // forecasters, sales call report, expense/tickler/calendar
    bool small_letters;
};

// (caption set, field code, mode) -> (layout, keys) in each build group.
const LookupCase LOOKUP_CASES[] = {
    {1, 511, 15, {{11, 0}, {11, 5}, {11, 5}}, false},
    {1, 512, 5, {{7, 0}, {7, 6}, {7, 6}}, false},
    {1, 112, 5, {{7, 0}, {11, 5}, {7, 6}}, false},
    {7, 521, 15, {{11, 0}, {11, 5}, {11, 5}}, false},
    {7, 522, 5, {{7, 0}, {7, 6}, {7, 6}}, false},
    {7, 122, 5, {{7, 0}, {11, 5}, {7, 6}}, false},
    {3, 0, 15, {{4, 0}, {4, 0}, {4, 4}}, false},
    {3, 212, 15, {{2, 0}, {2, 0}, {2, 5}}, false},
    {3, 372, 15, {{2, 0}, {4, 0}, {2, 5}}, false},
    {9, 0, 15, {{9, 0}, {9, 0}, {9, 3}}, false},
    {9, 0, 5, {{2, 0}, {2, 0}, {2, 5}}, false},
    {11, 0, 15, {{30, 5}, {30, 5}, {30, 5}}, false},
    {11, 932, 15, {{14, 0}, {30, 5}, {14, 7}}, false},
    {38, 0, 15, {{38, 0}, {38, 0}, {38, 5}}, false},
    {39, 312, 15, {{39, 0}, {39, 0}, {39, 6}}, false},
    {40, 0, 15, {{40, 5}, {40, 5}, {40, 5}}, false},
    {40, 912, 15, {{45, 7}, {40, 5}, {45, 7}}, false},
    {60, 611, 15, {{60, 0}, {60, 0}, {60, 5}}, false},
    {60, 612, 5, {{14, 0}, {60, 0}, {14, 7}}, false},
    {54, 711, 15, {{54, 6}, {54, 6}, {54, 6}}, false},
    {54, 712, 5, {{55, 8}, {55, 8}, {55, 8}}, false},
    {54, 812, 5, {{55, 8}, {55, 8}, {55, 8}}, false},
    // The personal edition's expense form (field 612) takes the stored day's
    // layout; the sales call program has no branch for it.
    {54, 612, 5, {{PERSONAL_EDITION ? 55 : 54, PERSONAL_EDITION ? 8 : 6}, {54, 6},
                  {PERSONAL_EDITION ? 55 : 54, PERSONAL_EDITION ? 8 : 6}}, false},
    {5, 99, 15, {{5, 4}, {5, 4}, {5, 4}}, true},
    {5, 99, 25, {{5, 4}, {5, 4}, {5, 4}}, false},
    {49, 99, 10, {{49, 5}, {49, 5}, {49, 5}}, true},
    {50, 99, 50, {{50, 0}, {50, 5}, {50, 5}}, true},
    {22, 699, 15, {{22, 0}, {22, 0}, {22, 4}}, false},
    {13, 412, 15, {{13, 3}, {13, 4}, {13, 4}}, false},
    {23, 0, 15, {{23, 6}, {23, 6}, {23, 6}}, false},
    {77, 0, 15, {{77, 0}, {77, 0}, {77, 0}}, false},
};

class TapboxLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_with_fonts();
        tapbox_state = {0, -1, -1, -2, 0};
    }
};

TEST_F(TapboxLayoutTest, CaptionSetsChooseTheirLayoutAndKeyCount) {
    for (const LookupCase& c : LOOKUP_CASES) {
        module_state.field_code = c.field_code;
        module_state.mode_word = c.mode;
        set_key_icon_layout(c.caption_set);
        const Outcome& want = c.by_group[this_group()];
        SCOPED_TRACE("caption set " + std::to_string(c.caption_set) + ", field " + std::to_string(c.field_code) +
                     ", mode " + std::to_string(c.mode));
        EXPECT_EQ(module_state.key_icon_layout, want.layout);
        EXPECT_EQ(tapbox_state.key_range_first, 0);
        EXPECT_EQ(tapbox_state.key_range_last + 1, want.keys);
        if (c.small_letters && want.keys > 0) {
            EXPECT_EQ(tapbox_state.small_key_first, 0);
            EXPECT_EQ(tapbox_state.small_key_last, 15);
        } else {
            EXPECT_EQ(tapbox_state.small_key_first, -1);
            EXPECT_EQ(tapbox_state.small_key_last, -2);
        }
    }
}

// Click zones of the layouts given caps here: from the cap's x - 2 to x + 42.
struct ZoneCase {
    int layout;
    bool in_group[3];
    int zones[8][2];  // code, first x of the zone; ends with code 0
};

const ZoneCase ZONE_CASES[] = {
    {30, {true, true, true}, {{27, 78}, {60, 188}, {65, 298}, {66, 408}, {68, 518}}},
    {40, {true, true, true}, {{27, 164}, {60, 259}, {65, 354}, {66, 449}, {68, 544}}},
    {45, {true, false, true}, {{27, 135}, {59, 206}, {60, 277}, {62, 348}, {65, 419}, {66, 490}, {68, 561}}},
    {13, {false, true, true}, {{27, 100}, {65, 232}, {66, 364}, {68, 496}}},
};

TEST_F(TapboxLayoutTest, MendedLayoutsStandOverTheirClickZones) {
    for (const ZoneCase& c : ZONE_CASES) {
        const TapboxLayout* layout = find_tapbox_layout(c.layout);
        if (!c.in_group[this_group()]) {
            if (c.layout != 13) {
                EXPECT_EQ(layout, nullptr) << "layout " << c.layout;
            }
            continue;
        }
        ASSERT_NE(layout, nullptr) << "layout " << c.layout;
        int n = 0;
        while (n < 8 && c.zones[n][0] != 0) ++n;
        ASSERT_EQ(layout->key_count, n) << "layout " << c.layout;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(layout->keys[i].code, c.zones[i][0]) << "layout " << c.layout << " slot " << i;
            EXPECT_EQ(layout->keys[i].x - 2, c.zones[i][1]) << "layout " << c.layout << " slot " << i;
        }
    }
}

// Every layout the program holds, in the order of its runs.
std::vector<const TapboxLayout*> held_layouts() {
    std::vector<const TapboxLayout*> held;
    for (int r = 0; r < TAPBOX_LAYOUT_RUN_COUNT; ++r)
        for (int i = 0; i < TAPBOX_LAYOUT_RUNS[r].count; ++i) held.push_back(&TAPBOX_LAYOUT_RUNS[r].layouts[i]);
    return held;
}

TEST_F(TapboxLayoutTest, EveryHeldLayoutFitsTheScreenAndItsKeysAreDistinct) {
    const std::vector<const TapboxLayout*> held = held_layouts();
    for (size_t i = 0; i < held.size(); ++i) {
        const TapboxLayout& layout = *held[i];
        SCOPED_TRACE("layout " + std::to_string(layout.number));
        ASSERT_GE(layout.key_count, 1);
        ASSERT_LE(layout.key_count, TAPBOX_MAX_KEYS);
        for (int k = 0; k < layout.key_count; ++k) {
            EXPECT_GE(layout.keys[k].x - 8, 0);
            EXPECT_LE(layout.keys[k].x + 44, 639);
            if (k > 0) {
                EXPECT_GT(layout.keys[k].x - 8, layout.keys[k - 1].x + 44) << "key places overlap";
            }
            for (int j = 0; j < k; ++j) EXPECT_NE(layout.keys[j].code, layout.keys[k].code);
        }
        // Each number and variant appears once, so a lookup finds one layout.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(held[j]->number == layout.number && held[j]->variant == layout.variant);
    }
}

TEST_F(TapboxLayoutTest, DateLayoutMovesLeftWhileTheExpenseRangeIsChosen) {
    struct Case {
        int module, range_step, esc_x;
    };
    const Case cases[] = {{MODULE_EXPENSE, 25, 82}, {MODULE_EXPENSE, 30, 82}, {MODULE_EXPENSE, 0, 221},
                          {MODULE_CALENDAR, 25, 221}};
    for (const Case& c : cases) {
        module_state.module_id = c.module;
        module_state.range_step = c.range_step;
        const TapboxLayout* layout = find_tapbox_layout(KEY_LAYOUT_DATE);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->keys[0].x, c.esc_x) << "module " << c.module << " step " << c.range_step;
    }
}

}  // namespace
