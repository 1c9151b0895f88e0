// The forecasters' build (TAVRO5 and TAVRO6) of the field editor: the forecaster rules (411, 412, 491, 495);
// small_field_box reset after reading; the initial text kept only in edit mode inside the calendar
// and tickler.
#include "field_editor.h"

const FieldEditorBuild field_editor_build = {
    true,  // forecaster_fields
    false,  // expense_fields
    true,  // resets_small_box
    KEEP_TEXT_DAY_EDIT,
    false,  // memory_report_key
    0,  // own_utility_scan
};
