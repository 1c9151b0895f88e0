// The forecasters' build (TAVRO5 and TAVRO6) of the field editor's mouse half: the forecast
// grid and summary cells, print screens 712, 812 and module 4.
#include "field_editor.h"
#include "field_mouse.h"
#include "field_mouse_rows.h"
#include "tapbox_row.h"

namespace {

// Their own zones: layouts 13 and 15 of the forecast screens.
const TapboxClickZone OWN_ZONES[] = {
    {13, TAPBOX_KEY_ESC, 133, 177}, {13, TAPBOX_KEY_F8, 298, 342},  {13, TAPBOX_KEY_F10, 464, 508},
    {15, TAPBOX_KEY_ESC, 49, 93},   {15, TAPBOX_KEY_F1, 132, 176},  {15, TAPBOX_KEY_F2, 215, 259},
    {15, TAPBOX_KEY_F4, 298, 342},  {15, TAPBOX_KEY_F7, 381, 425},  {15, TAPBOX_KEY_F8, 464, 508},
    {15, TAPBOX_KEY_F10, 547, 591},
};

// The Tapbox row's click zones: the shared runs (programs/modules/) and its own.
const TapboxZoneRun TAPBOX_RUNS[] = {
    tapbox_zone_run(TAPBOX_ZONES_ALL_MODULES),
    tapbox_zone_run(TAPBOX_ZONES_22),
    tapbox_zone_run(OWN_ZONES),
};

const int PRINT_FIELDS[] = {712, 812};
const int F3_REFUSALS[] = {712, 812};

}  // namespace

const FieldMouseBuild field_mouse_build = {
    TAPBOX_RUNS,
    static_cast<int>(sizeof TAPBOX_RUNS / sizeof TAPBOX_RUNS[0]),
    &THREE_UTILITY_ICONS,
    PRINT_FIELDS,
    static_cast<int>(sizeof PRINT_FIELDS / sizeof PRINT_FIELDS[0]),
    true,   // print_in_module_4
    false,  // print_to_file_handling
    true,   // printer_balloon_in_edit_only
    F3_REFUSALS,
    static_cast<int>(sizeof F3_REFUSALS / sizeof F3_REFUSALS[0]),
    true,   // f3_refusal_in_module_4
    0,      // no_f1_field
    true,   // forecast_zones
    false,  // expense_zones
    false,  // call_report_zones
};
