// The sales call report's build of the field editor: Esc always status 2; the initial text kept
// whenever mode_word is 5; Alt-F12 writes the free-memory line.
#include "field_editor.h"

const FieldEditorBuild field_editor_build = {
    false,  // forecaster_fields
    false,  // expense_fields
    false,  // resets_small_box
    KEEP_TEXT_EDIT,
    true,  // memory_report_key
    0,  // own_utility_scan
};
