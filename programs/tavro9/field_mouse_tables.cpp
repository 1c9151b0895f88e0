// The stand-alone calendar program's build of the field editor's mouse half:
// the Activity Tickler and Phone Dialer icons; print screens 712 and 812.
#include "field_editor.h"
#include "field_mouse.h"
#include "tapbox_row.h"

namespace {

// The Tapbox row's click zones: layout, key, x range (y 300..334).
const TapboxClickZone TAPBOX_ZONES[] = {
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
    {11, TAPBOX_KEY_F10, 518, 562}, {13, TAPBOX_KEY_ESC, 100, 144}, {13, TAPBOX_KEY_F7, 232, 276},
    {13, TAPBOX_KEY_F8, 364, 408},  {13, TAPBOX_KEY_F10, 496, 540}, {14, TAPBOX_KEY_ESC, 49, 93},
    {14, TAPBOX_KEY_F1, 132, 176},  {14, TAPBOX_KEY_F2, 215, 259},  {14, TAPBOX_KEY_F4, 298, 342},
    {14, TAPBOX_KEY_F7, 381, 425},  {14, TAPBOX_KEY_F8, 464, 508},  {14, TAPBOX_KEY_F10, 547, 591},
    {22, TAPBOX_KEY_ESC, 131, 176}, {22, TAPBOX_KEY_F2, 297, 342},  {22, TAPBOX_KEY_F10, 463, 508},
    {30, TAPBOX_KEY_ESC, 78, 122},  {30, TAPBOX_KEY_F2, 188, 232},  {30, TAPBOX_KEY_F7, 298, 342},
    {30, TAPBOX_KEY_F8, 408, 452},  {30, TAPBOX_KEY_F10, 518, 562}, {40, TAPBOX_KEY_ESC, 164, 208},
    {40, TAPBOX_KEY_F2, 259, 303},  {40, TAPBOX_KEY_F7, 354, 398},  {40, TAPBOX_KEY_F8, 449, 493},
    {40, TAPBOX_KEY_F10, 544, 588}, {45, TAPBOX_KEY_ESC, 135, 179}, {45, TAPBOX_KEY_F1, 206, 250},
    {45, TAPBOX_KEY_F2, 277, 321},  {45, TAPBOX_KEY_F4, 348, 392},  {45, TAPBOX_KEY_F7, 419, 463},
    {45, TAPBOX_KEY_F8, 490, 534},  {45, TAPBOX_KEY_F10, 561, 605}, {54, TAPBOX_KEY_ESC, 61, 105},
    {54, TAPBOX_KEY_F2, 156, 200},  {54, TAPBOX_KEY_F7, 251, 295},  {54, TAPBOX_KEY_F8, 346, 390},
    {54, TAPBOX_KEY_F9, 441, 485},  {54, TAPBOX_KEY_F10, 536, 580}, {55, TAPBOX_KEY_ESC, 39, 84},
    {55, TAPBOX_KEY_F1, 113, 157},  {55, TAPBOX_KEY_F2, 187, 231},  {55, TAPBOX_KEY_F4, 261, 305},
    {55, TAPBOX_KEY_F7, 335, 379},  {55, TAPBOX_KEY_F8, 409, 453},  {55, TAPBOX_KEY_F9, 483, 527},
    {55, TAPBOX_KEY_F10, 557, 601},
};

// The utility icons: the Activity Tickler and the Phone Dialer.
const UtilityIconZone ICON_CLICKS[] = {
    {UTILITY_ICON_TICKLER, 105, 158, ICON_MODULE_7_ONLY, 105},
    {UTILITY_ICON_TICKLER, 25, 158, ICON_MODULES_NOT_DAY, 105},
    {UTILITY_ICON_DIALER, 125, 442, ICON_MODULE_7_ONLY, 155},
    {UTILITY_ICON_DIALER, 155, 442, ICON_MODULE_7_ONLY, 155},
};

// Their flips: everywhere but module 8.
const UtilityIconZone ICON_FLIPS[] = {
    {UTILITY_ICON_TICKLER, 105, 158, ICON_MODULES_NOT_8, 105},
    {UTILITY_ICON_DIALER, 155, 442, ICON_MODULES_NOT_8, 155},
};

// The pairs 105, 158 and 155, 442 are the ones ICON_FLIPS holds for the same two icons, so an icon
// that moves has to be changed in ICON_CLICKS, ICON_FLIPS and here. The third and fifth numbers
// each lie 55 below the number before them: 105 gives 50, 158 gives 103, 155 gives 100 and 442
// gives 387. Keep that distance when the icon's place changes.
const UtilityIconBalloon ICON_BALLOONS[] = {
    {41, 105, 50, 158, 103, ICON_MODULE_7_ONLY},
    {43, 155, 100, 442, 387, ICON_MODULE_7_ONLY},
};

// Field codes, the two print screens of this program. The list is handed over with its length, so
// it needs no end mark.
const int PRINT_FIELDS[] = {712, 812};
// Holds the same codes as PRINT_FIELDS but is a list of its own: a print screen added there is not
// added here.
const int F3_REFUSALS[] = {712, 812};

}  // namespace

// Hands the tables above to the field editor's mouse half. They are local to this file, so this
// object is the way to reach them, and its pointers stay valid because the tables live as long as
// the program. Each pointer is followed by its row count, which must be taken here, where sizeof
// still sees the whole array and not just a pointer. A new row therefore needs no other edit. The
// members are filled by position, and PRINT_FIELDS and F3_REFUSALS have the same element type, so
// the compiler would not notice if the two were exchanged.
const FieldMouseBuild field_mouse_build = {
    TAPBOX_ZONES,
    static_cast<int>(sizeof TAPBOX_ZONES / sizeof TAPBOX_ZONES[0]),
    ICON_CLICKS,
    static_cast<int>(sizeof ICON_CLICKS / sizeof ICON_CLICKS[0]),
    ICON_FLIPS,
    static_cast<int>(sizeof ICON_FLIPS / sizeof ICON_FLIPS[0]),
    ICON_BALLOONS,
    static_cast<int>(sizeof ICON_BALLOONS / sizeof ICON_BALLOONS[0]),
    PRINT_FIELDS,
    static_cast<int>(sizeof PRINT_FIELDS / sizeof PRINT_FIELDS[0]),
    false,  // print_in_module_4
    true,   // print_to_file_handling
    false,  // printer_balloon_in_edit_only
    F3_REFUSALS,
    static_cast<int>(sizeof F3_REFUSALS / sizeof F3_REFUSALS[0]),
    false,  // f3_refusal_in_module_4
    0,      // no_f1_field
    false,  // forecast_zones
    false,  // expense_zones
    false,  // call_report_zones
};
