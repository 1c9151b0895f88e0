// Tapbox layouts that several module programs share (library
// modules_tables): each program's TAPBOX_LAYOUT_RUNS names these runs
// beside its own layouts. The sizes stand here so that the programs can
// count them; the definitions must match them.
#pragma once

#include "tapbox_row.h"

// The short key names of the layout tables.
namespace tapbox_keys {
constexpr int ESC = TAPBOX_KEY_ESC, F1 = TAPBOX_KEY_F1, F2 = TAPBOX_KEY_F2, F3 = TAPBOX_KEY_F3,
              F4 = TAPBOX_KEY_F4, F6 = TAPBOX_KEY_F6, F7 = TAPBOX_KEY_F7, F8 = TAPBOX_KEY_F8,
              F9 = TAPBOX_KEY_F9, F10 = TAPBOX_KEY_F10;
constexpr int PLAIN = LAYOUT_VARIANT_PLAIN;
}  // namespace tapbox_keys

// Layouts 5, 8 (both variants), 20, 23, 30, 40, 49, 54 and 55: alike in
// every module program.
extern const TapboxLayout TAPBOX_LAYOUTS_ALL_MODULES[10];
// Layouts 7, 11, 13, 19 and 50: the call report, the expense manager, the
// calendar and the tickler.
extern const TapboxLayout TAPBOX_LAYOUTS_TAVRO7_TO_10[5];
// Layouts 1, 6, 16 and 45: every module program but the call report.
extern const TapboxLayout TAPBOX_LAYOUTS_BUT_TAVRO7[4];
