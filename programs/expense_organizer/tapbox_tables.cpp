// Tapbox layouts of the expense manager (TAVRO8) and of the stand-alone
// tickler and calendar programs (TAVRO10, TAVRO9; all three libraries
// compile this file): the key of every slot from left to right with the x
// of its cap. Layouts 13, 30, 40 and 45 have their caps where their click
// zones lie: each zone runs from the cap's x - 2 to x + 42.
#include "tapbox_layout_rows.h"

namespace {

using namespace tapbox_keys;

// Its own layouts: 2, 3, 4, 9, 12, 14, 22, 38, 39, 60.
const TapboxLayout OWN_LAYOUTS[] = {
    {2, PLAIN, 5, {{ESC, 80}, {F1, 190}, {F2, 300}, {F4, 410}, {F10, 520}}, SMALL_KEYS_NONE},
    {3, PLAIN, 6, {{ESC, 63}, {F1, 158}, {F2, 253}, {F3, 348}, {F4, 443}, {F10, 538}}, SMALL_KEYS_NONE},
    {4, PLAIN, 4, {{ESC, 102}, {F2, 234}, {F3, 366}, {F10, 498}}, SMALL_KEYS_NONE},
    {9, PLAIN, 3, {{ESC, 134}, {F2, 300}, {F10, 466}}, SMALL_KEYS_NONE},
    {12, PLAIN, 2, {{'1', 374}, {F10, 503}}, SMALL_KEYS_BAND},
    {14, PLAIN, 7, {{ESC, 51}, {F1, 134}, {F2, 217}, {F4, 300}, {F7, 383}, {F8, 466}, {F10, 549}}, SMALL_KEYS_NONE},
    {22, PLAIN, 4, {{ESC, 102}, {F2, 234}, {F9, 366}, {F10, 498}}, SMALL_KEYS_NONE},
    {38, PLAIN, 5, {{ESC, 166}, {F2, 260}, {F3, 354}, {F6, 448}, {F10, 542}}, SMALL_KEYS_NONE},
    {39, PLAIN, 6, {{ESC, 145}, {F1, 226}, {F2, 307}, {F4, 388}, {F6, 469}, {F10, 550}}, SMALL_KEYS_NONE},
    {60, PLAIN, 5, {{ESC, 80}, {F2, 190}, {F7, 300}, {F8, 410}, {F10, 520}}, SMALL_KEYS_NONE},
};

}  // namespace

// The layouts: the shared runs (programs/modules/) and its own.
const TapboxLayoutRun TAPBOX_LAYOUT_RUNS[] = {
    tapbox_layout_run(TAPBOX_LAYOUTS_ALL_MODULES),
    tapbox_layout_run(TAPBOX_LAYOUTS_TAVRO7_TO_10),
    tapbox_layout_run(TAPBOX_LAYOUTS_BUT_TAVRO7),
    tapbox_layout_run(OWN_LAYOUTS),
};
const int TAPBOX_LAYOUT_RUN_COUNT = sizeof TAPBOX_LAYOUT_RUNS / sizeof TAPBOX_LAYOUT_RUNS[0];

const TapboxBuildRules TAPBOX_BUILD_RULES = {true, true};
