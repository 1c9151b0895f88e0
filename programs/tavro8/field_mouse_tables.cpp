// The expense manager's build of the field editor's mouse half: the form's
// title, lines and rate box, the personal information lines; print screens
// 612, 712, 812, each printer click with the print-to-file handling.
#include "field_editor.h"
#include "field_mouse.h"
#include "field_mouse_rows.h"
#include "tapbox_row.h"

namespace {

// Its own zones: layout 22 with its F9 cap, the expense form's layout 60.
const TapboxClickZone OWN_ZONES[] = {
    {22, TAPBOX_KEY_ESC, 101, 145}, {22, TAPBOX_KEY_F2, 233, 277},  {22, TAPBOX_KEY_F9, 365, 409},
    {22, TAPBOX_KEY_F10, 497, 541}, {60, TAPBOX_KEY_ESC, 78, 122},  {60, TAPBOX_KEY_F2, 188, 232},
    {60, TAPBOX_KEY_F7, 298, 342},  {60, TAPBOX_KEY_F8, 408, 452},  {60, TAPBOX_KEY_F10, 518, 562},
};

// The Tapbox row's click zones: the shared runs (programs/modules/) and its own.
const TapboxZoneRun TAPBOX_RUNS[] = {
    tapbox_zone_run(TAPBOX_ZONES_ALL_MODULES),
    tapbox_zone_run(TAPBOX_ZONES_13_14),
    tapbox_zone_run(OWN_ZONES),
};

const int PRINT_FIELDS[] = {612, 712, 812};
const int F3_REFUSALS[] = {612, 712, 812};

}  // namespace

const FieldMouseBuild field_mouse_build = {
    TAPBOX_RUNS,
    static_cast<int>(sizeof TAPBOX_RUNS / sizeof TAPBOX_RUNS[0]),
    &THREE_UTILITY_ICONS,
    PRINT_FIELDS,
    static_cast<int>(sizeof PRINT_FIELDS / sizeof PRINT_FIELDS[0]),
    false,  // print_in_module_4
    true,   // print_to_file_handling
    true,   // printer_balloon_in_edit_only
    F3_REFUSALS,
    static_cast<int>(sizeof F3_REFUSALS / sizeof F3_REFUSALS[0]),
    false,  // f3_refusal_in_module_4
    699,    // no_f1_field
    false,  // forecast_zones
    true,   // expense_zones
    false,  // call_report_zones
};
