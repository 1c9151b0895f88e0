// The sales call report's build of the field editor's mouse half: the form's
// title, lines and transfer icons; print screens 512, 522, 712, 812.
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

const int PRINT_FIELDS[] = {512, 522, 712, 812};
const int F3_REFUSALS[] = {512, 522, 712, 812};

}  // namespace

const FieldMouseBuild field_mouse_build = {
    TAPBOX_RUNS,
    static_cast<int>(sizeof TAPBOX_RUNS / sizeof TAPBOX_RUNS[0]),
    &THREE_UTILITY_ICONS,
    PRINT_FIELDS,
    static_cast<int>(sizeof PRINT_FIELDS / sizeof PRINT_FIELDS[0]),
    false,  // print_in_module_4
    false,  // print_to_file_handling
    true,   // printer_balloon_in_edit_only
    F3_REFUSALS,
    static_cast<int>(sizeof F3_REFUSALS / sizeof F3_REFUSALS[0]),
    false,  // f3_refusal_in_module_4
    0,      // no_f1_field
    false,  // forecast_zones
    false,  // expense_zones
    true,   // call_report_zones
};
