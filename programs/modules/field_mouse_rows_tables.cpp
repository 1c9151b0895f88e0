// The click zones and utility icons that several module programs share;
// see field_mouse_rows.h for who reads which.
#include "field_mouse_rows.h"

#include "tapbox_row.h"

// The Tapbox row's click zones: layout, key, x range (y 300..334).
const TapboxClickZone TAPBOX_ZONES_ALL_MODULES[] = {
    {2, TAPBOX_KEY_ESC, 78, 122},   {2, TAPBOX_KEY_F1, 188, 232},   {2, TAPBOX_KEY_F2, 298, 342},
    {2, TAPBOX_KEY_F4, 408, 452},   {2, TAPBOX_KEY_F10, 518, 562},  {3, TAPBOX_KEY_ESC, 61, 105},
    {3, TAPBOX_KEY_F1, 156, 200},   {3, TAPBOX_KEY_F2, 251, 295},   {3, TAPBOX_KEY_F3, 346, 390},
    {3, TAPBOX_KEY_F4, 441, 485},   {3, TAPBOX_KEY_F10, 536, 580},  {4, TAPBOX_KEY_ESC, 100, 144},
    {4, TAPBOX_KEY_F2, 232, 276},   {4, TAPBOX_KEY_F3, 364, 408},   {4, TAPBOX_KEY_F10, 496, 540},
    {5, TAPBOX_KEY_F6, 298, 342},   {6, TAPBOX_KEY_ESC, 40, 82},    {6, TAPBOX_KEY_F10, 556, 600},
    {7, TAPBOX_KEY_ESC, 61, 105},   {7, TAPBOX_KEY_F1, 156, 200},   {7, TAPBOX_KEY_F2, 251, 295},
    {7, TAPBOX_KEY_F4, 346, 390},   {7, TAPBOX_KEY_F6, 441, 485},   {7, TAPBOX_KEY_F10, 536, 580},
    {8, TAPBOX_KEY_ESC, 219, 263},  {8, TAPBOX_KEY_F10, 364, 408},  {9, TAPBOX_KEY_ESC, 131, 176},
    {9, TAPBOX_KEY_F2, 297, 342},   {9, TAPBOX_KEY_F10, 463, 508},  {11, TAPBOX_KEY_ESC, 78, 122},
    {11, TAPBOX_KEY_F2, 188, 232},  {11, TAPBOX_KEY_F3, 298, 342},  {11, TAPBOX_KEY_F6, 408, 452},
    {11, TAPBOX_KEY_F10, 518, 562}, {30, TAPBOX_KEY_ESC, 78, 122},  {30, TAPBOX_KEY_F2, 188, 232},
    {30, TAPBOX_KEY_F7, 298, 342},  {30, TAPBOX_KEY_F8, 408, 452},  {30, TAPBOX_KEY_F10, 518, 562},
    {40, TAPBOX_KEY_ESC, 164, 208}, {40, TAPBOX_KEY_F2, 259, 303},  {40, TAPBOX_KEY_F7, 354, 398},
    {40, TAPBOX_KEY_F8, 449, 493},  {40, TAPBOX_KEY_F10, 544, 588}, {45, TAPBOX_KEY_ESC, 135, 179},
    {45, TAPBOX_KEY_F1, 206, 250},  {45, TAPBOX_KEY_F2, 277, 321},  {45, TAPBOX_KEY_F4, 348, 392},
    {45, TAPBOX_KEY_F7, 419, 463},  {45, TAPBOX_KEY_F8, 490, 534},  {45, TAPBOX_KEY_F10, 561, 605},
    {54, TAPBOX_KEY_ESC, 61, 105},  {54, TAPBOX_KEY_F2, 156, 200},  {54, TAPBOX_KEY_F7, 251, 295},
    {54, TAPBOX_KEY_F8, 346, 390},  {54, TAPBOX_KEY_F9, 441, 485},  {54, TAPBOX_KEY_F10, 536, 580},
    {55, TAPBOX_KEY_ESC, 39, 84},   {55, TAPBOX_KEY_F1, 113, 157},  {55, TAPBOX_KEY_F2, 187, 231},
    {55, TAPBOX_KEY_F4, 261, 305},  {55, TAPBOX_KEY_F7, 335, 379},  {55, TAPBOX_KEY_F8, 409, 453},
    {55, TAPBOX_KEY_F9, 483, 527},  {55, TAPBOX_KEY_F10, 557, 601},
};

// Four rows for layout 13 and seven for layout 14 make the 11 that the header declares and that
// programs count with, so adding or dropping a row means changing that number too. The zones are
// 44 wide with gaps between them: under layout 13, x = 250 lies in the F7 zone (232 to 276), while
// x = 200 lies in none. The header must stay included above, because its extern declaration gives
// this const array external linkage.
const TapboxClickZone TAPBOX_ZONES_13_14[] = {
    {13, TAPBOX_KEY_ESC, 100, 144}, {13, TAPBOX_KEY_F7, 232, 276}, {13, TAPBOX_KEY_F8, 364, 408},
    {13, TAPBOX_KEY_F10, 496, 540}, {14, TAPBOX_KEY_ESC, 49, 93},  {14, TAPBOX_KEY_F1, 132, 176},
    {14, TAPBOX_KEY_F2, 215, 259},  {14, TAPBOX_KEY_F4, 298, 342}, {14, TAPBOX_KEY_F7, 381, 425},
    {14, TAPBOX_KEY_F8, 464, 508},  {14, TAPBOX_KEY_F10, 547, 591},
};

// Same keys and x ranges as layout 9 in the shared run, but kept as a separate run that a program
// can leave out. The three rows must match the header's size.
const TapboxClickZone TAPBOX_ZONES_22[] = {
    {22, TAPBOX_KEY_ESC, 131, 176},
    {22, TAPBOX_KEY_F2, 297, 342},
    {22, TAPBOX_KEY_F10, 463, 508},
};

namespace {

// The utility icons: top row x, bottom band x, modules, drawn at.
const UtilityIconZone ICON_ZONES[] = {
    {UTILITY_ICON_TICKLER, 25, 158, ICON_MODULES_NOT_DAY, 25},
    {UTILITY_ICON_CALENDAR, 75, 300, ICON_MODULES_NOT_DAY, 75},
    {UTILITY_ICON_DIALER, 125, 442, ICON_MODULES_NOT_DAY, 125},
};

// The second and fourth numbers repeat the icons' two x positions from ICON_ZONES, so moving an
// icon means changing both tables. The number after each is 55 less, as in 158 - 55 = 103. The
// first row differs at the top: 25 - 55 would be negative, and 1 stands there.
const UtilityIconBalloon ICON_BALLOONS[] = {
    {41, 25, 1, 158, 103, ICON_MODULES_NOT_2_7_8},
    {42, 75, 20, 300, 245, ICON_MODULES_NOT_2_7_8},
    {43, 125, 70, 442, 387, ICON_MODULES_NOT_2_7_8},
};

}  // namespace

// ICON_ZONES is given twice, first for the clicks and then for the flips, so one edit there
// changes both. The counts come from sizeof and follow the tables when rows are added.
const UtilityIcons THREE_UTILITY_ICONS = {
    ICON_ZONES,
    static_cast<int>(sizeof ICON_ZONES / sizeof ICON_ZONES[0]),
    ICON_ZONES,
    static_cast<int>(sizeof ICON_ZONES / sizeof ICON_ZONES[0]),
    ICON_BALLOONS,
    static_cast<int>(sizeof ICON_BALLOONS / sizeof ICON_BALLOONS[0]),
};
