// The expense manager's build of the field editor: the rules of 611 and 612; 699 without pop-up
// memory; the initial text by field code; interrupted fields resumed.
#include "field_editor.h"

const FieldEditorBuild field_editor_build = {
    false,  // forecaster_fields
    true,  // expense_fields
    false,  // resets_small_box
    KEEP_TEXT_EXPENSE,
    false,  // memory_report_key
    0,  // own_utility_scan
};
