// The product forecaster's build of the field editor: the same build as the sales forecaster's.
#include "field_editor.h"

const FieldEditorBuild field_editor_build = {
    true,  // forecaster_fields
    false,  // expense_fields
    true,  // resets_small_box
    KEEP_TEXT_DAY_EDIT,
    false,  // memory_report_key
    0,  // own_utility_scan
};
