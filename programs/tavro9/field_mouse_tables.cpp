// The stand-alone calendar program's build of the field editor's mouse half:
// the Activity Tickler and Phone Dialer icons; print screens 712 and 812.
#include "field_editor.h"
#include "field_mouse.h"
#include "field_mouse_rows.h"
#include "tapbox_row.h"

namespace {

// The Tapbox row's click zones: the shared runs (programs/modules/).
const TapboxZoneRun TAPBOX_RUNS[] = {
    tapbox_zone_run(TAPBOX_ZONES_ALL_MODULES),
    tapbox_zone_run(TAPBOX_ZONES_13_14),
    tapbox_zone_run(TAPBOX_ZONES_22),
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

const UtilityIcons ICONS = {
    ICON_CLICKS,
    static_cast<int>(sizeof ICON_CLICKS / sizeof ICON_CLICKS[0]),
    ICON_FLIPS,
    static_cast<int>(sizeof ICON_FLIPS / sizeof ICON_FLIPS[0]),
    ICON_BALLOONS,
    static_cast<int>(sizeof ICON_BALLOONS / sizeof ICON_BALLOONS[0]),
};

// Field codes, the two print screens of this program. The list is handed over with its length, so
// it needs no end mark.
const int PRINT_FIELDS[] = {712, 812};
// Holds the same codes as PRINT_FIELDS but is a list of its own: a print screen added there is not
// added here.
const int F3_REFUSALS[] = {712, 812};

}  // namespace

const FieldMouseBuild field_mouse_build = {
    TAPBOX_RUNS,
    static_cast<int>(sizeof TAPBOX_RUNS / sizeof TAPBOX_RUNS[0]),
    &ICONS,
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
