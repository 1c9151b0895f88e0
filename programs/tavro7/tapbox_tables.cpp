// Tapbox layouts of the sales call report program (TAVRO7): the key of
// every slot from left to right with the x of its cap. Layouts 13, 30 and
// 40 have their caps where their click zones lie: each zone runs from the
// cap's x - 2 to x + 42. This build has no branches for the fields 3xx,
// 6xx and 9xx, so it never reaches layouts 14, 39 and 45.
#include "tapbox_layout_rows.h"

// The layouts: the shared runs (programs/modules/).
const TapboxLayoutRun TAPBOX_LAYOUT_RUNS[] = {
    tapbox_layout_run(TAPBOX_LAYOUTS_ALL_MODULES),
    tapbox_layout_run(TAPBOX_LAYOUTS_TAVRO7_TO_10),
};
const int TAPBOX_LAYOUT_RUN_COUNT = sizeof TAPBOX_LAYOUT_RUNS / sizeof TAPBOX_LAYOUT_RUNS[0];

const TapboxBuildRules TAPBOX_BUILD_RULES = {false, false};
