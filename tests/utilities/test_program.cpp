// The program description the utilities' tests link in: the calendar
// build's.
#include "module_program.h"
#include "module_state.h"

const ModuleProgram module_program = {"TAVRO9.EXE", "PTAVRO3.EXE", 1, 9, 3, MODULE_CALENDAR, 9};
