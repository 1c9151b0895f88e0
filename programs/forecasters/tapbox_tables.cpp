// Tapbox layouts of the two forecaster programs (TAVRO5 sales, TAVRO6
// product; both libraries compile this file): the key of every slot from
// left to right with the x of its cap. Layouts 30, 40 and 45 (caption sets
// 11 and 40, field 912) have their caps where their click zones lie: each
// zone runs from the cap's x - 2 to x + 42.
#include "tapbox_layout_rows.h"

namespace {

using namespace tapbox_keys;

// Their own layouts: 13 and 15 of the forecast screens.
const TapboxLayout OWN_LAYOUTS[] = {
    {13, PLAIN, 3, {{ESC, 134}, {F8, 300}, {F10, 466}}, SMALL_KEYS_NONE},
    {15, PLAIN, 7, {{ESC, 51}, {F1, 134}, {F2, 217}, {F4, 300}, {F7, 383}, {F8, 466}, {F10, 549}}, SMALL_KEYS_NONE},
};

}  // namespace

// The layouts: the shared runs (programs/modules/) and their own.
const TapboxLayoutRun TAPBOX_LAYOUT_RUNS[] = {
    tapbox_layout_run(TAPBOX_LAYOUTS_ALL_MODULES),
    tapbox_layout_run(TAPBOX_LAYOUTS_BUT_TAVRO7),
    tapbox_layout_run(OWN_LAYOUTS),
};
const int TAPBOX_LAYOUT_RUN_COUNT = sizeof TAPBOX_LAYOUT_RUNS / sizeof TAPBOX_LAYOUT_RUNS[0];

const TapboxBuildRules TAPBOX_BUILD_RULES = {true, true};
