// The one module state of the program.
#include "module_state.h"

constinit ModuleState module_state;

void reset_module_state() {
    for (Font& font : module_state.fonts) font_free(&font);
    module_state = ModuleState{};
}
