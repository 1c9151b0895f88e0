// What the report selection calls besides itself: the call-date routines
// (call_date.h) and the file of reports marked for one printout. The list scroll bars, list
// balloons and help viewer are the screen toolkit's (list_scroll_bars.h,
// list_balloons.h, help_viewer.h).
#pragma once

#include <cstdint>

#include "call_date.h"
#include "help_viewer.h"
#include "list_balloons.h"
#include "list_scroll_bars.h"

// Operations on the reports marked for one printout (SCALLTMP.TDB).
constexpr int SELECTED_ADD = 0;
constexpr int SELECTED_REMOVE = 1;
constexpr int SELECTED_LOAD = 2;
constexpr int SELECTED_TEST = 3;
constexpr int SELECTED_COUNT = 4;
constexpr int SELECTED_IS_MARKED = 9;  // answer of SELECTED_TEST
int selected_reports(int operation, int number);

