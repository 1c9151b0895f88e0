// The width of the date title the field editor's mouse half hit-tests: the
// expense form's date caption.
#include "expense_form.h"
#include "field_mouse.h"
#include "module_state.h"

int date_title_width_hook() {
    return module_state.module_id == MODULE_EXPENSE ? expense_form_state.date_title_width : 0;
}
