// The Tapbox layouts that several module programs share; see
// tapbox_layout_rows.h for who reads which. Each layout: the key of every
// slot from left to right with the x of its cap; layouts 13, 30, 40 and 45
// have their caps where their click zones lie (each zone runs from the
// cap's x - 2 to x + 42).
#include "tapbox_layout_rows.h"

using namespace tapbox_keys;

const TapboxLayout TAPBOX_LAYOUTS_ALL_MODULES[] = {
    {5, PLAIN, 4, {{ESC, 102}, {F4, 234}, {F6, 366}, {F10, 498}}, SMALL_KEYS_LIST},
    {8, PLAIN, 2, {{ESC, 221}, {F10, 366}}, SMALL_KEYS_NONE},
    {8, LAYOUT_VARIANT_EXPENSE_RANGE, 2, {{ESC, 82}, {F10, 227}}, SMALL_KEYS_NONE},
    {20, PLAIN, 3, {{F9, 105}, {F10, 405}, {ESC, 495}}, SMALL_KEYS_NONE},
    {23, PLAIN, 6, {{ESC, 68}, {'1', 163}, {'2', 258}, {'3', 353}, {'4', 448}, {F10, 543}}, SMALL_KEYS_NONE},
    {30, PLAIN, 5, {{ESC, 80}, {F2, 190}, {F7, 300}, {F8, 410}, {F10, 520}}, SMALL_KEYS_NONE},
    {40, PLAIN, 5, {{ESC, 166}, {F2, 261}, {F7, 356}, {F8, 451}, {F10, 546}}, SMALL_KEYS_NONE},
    {49, PLAIN, 5, {{ESC, 80}, {F2, 190}, {F4, 300}, {F6, 410}, {F10, 520}}, SMALL_KEYS_LIST},
    {54, PLAIN, 6, {{ESC, 63}, {F2, 158}, {F7, 253}, {F8, 348}, {F9, 443}, {F10, 538}}, SMALL_KEYS_NONE},
    {55, PLAIN, 8, {{ESC, 41}, {F1, 115}, {F2, 189}, {F4, 263}, {F7, 337}, {F8, 411}, {F9, 485}, {F10, 559}},
     SMALL_KEYS_NONE},
};

const TapboxLayout TAPBOX_LAYOUTS_TAVRO7_TO_10[] = {
    {7, PLAIN, 6, {{ESC, 63}, {F1, 158}, {F2, 253}, {F4, 348}, {F6, 443}, {F10, 538}}, SMALL_KEYS_NONE},
    {11, PLAIN, 5, {{ESC, 80}, {F2, 190}, {F3, 300}, {F6, 410}, {F10, 520}}, SMALL_KEYS_NONE},
    {13, PLAIN, 4, {{ESC, 102}, {F7, 234}, {F8, 366}, {F10, 498}}, SMALL_KEYS_NONE},
    {19, PLAIN, 3, {{ESC, 255}, {F2, 381}, {F10, 507}}, SMALL_KEYS_DIGITS},
    {50, PLAIN, 5, {{ESC, 80}, {F1, 190}, {F4, 300}, {F6, 410}, {F10, 520}}, SMALL_KEYS_LIST},
};

const TapboxLayout TAPBOX_LAYOUTS_BUT_TAVRO7[] = {
    {1, PLAIN, 5, {{ESC, 80}, {'1', 190}, {'2', 300}, {'3', 410}, {F10, 520}}, SMALL_KEYS_NONE},
    {6, PLAIN, 8, {{ESC, 41}, {'1', 115}, {'2', 189}, {'3', 263}, {'4', 337}, {'5', 411}, {'6', 485}, {F10, 559}},
     SMALL_KEYS_NONE},
    {16, PLAIN, 7, {{ESC, 51}, {'1', 134}, {'2', 217}, {'3', 300}, {'4', 383}, {'5', 466}, {F10, 549}},
     SMALL_KEYS_NONE},
    {45, PLAIN, 7, {{ESC, 137}, {F1, 208}, {F2, 279}, {F4, 350}, {F7, 421}, {F8, 492}, {F10, 563}},
     SMALL_KEYS_NONE},
};
