// Rows of the field editor's mouse half that several module programs
// share (library modules_tables). A program's field_mouse_build names
// these runs beside its own; the sizes stand here so that the programs can
// count them, and the definitions must match them.
#pragma once

#include "field_mouse.h"

// Tapbox layouts 2 to 11 and 30 to 55: alike in every module program.
extern const TapboxClickZone TAPBOX_ZONES_ALL_MODULES[65];
// Layouts 13 and 14: the call report, the expense manager, the calendar
// and the tickler.
extern const TapboxClickZone TAPBOX_ZONES_13_14[11];
// Layout 22: every module program but the expense manager.
extern const TapboxClickZone TAPBOX_ZONES_22[3];

// The Activity Tickler, Calendar and Phone Dialer icons of the programs
// that show all three (the forecasters, the call report, the expense
// manager): their clicks, their flips (the same zones) and their balloons.
extern const UtilityIcons THREE_UTILITY_ICONS;
