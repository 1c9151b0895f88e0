// The stand-alone calendar program's build of the field editor: the initial text kept whenever
// mode_word is 5; F11 (its own utility) has no hot key.
#include "field_editor.h"
#include "platform/keyboard.h"

const FieldEditorBuild field_editor_build = {
    false,  // forecaster_fields
    false,  // expense_fields
    false,  // resets_small_box
    KEEP_TEXT_EDIT,
    false,  // memory_report_key
    SCAN_F11,  // own_utility_scan
};
