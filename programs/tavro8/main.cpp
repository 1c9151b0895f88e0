// TAVRO8.EXE, the expense manager: daily expense reports with car mileage,
// started by the main menu program to enter, edit or print reports, and
// handing back to it at the end.
#include "expense_main.h"
#include "module_program.h"
#include "module_state.h"

const ModuleProgram module_program = {
    "TAVRO8.EXE", nullptr,  // own name: sales edition; not checked from edition 500 on
    1,                      // the name is argument 1
    8, 8,                   // start guard number
    MODULE_EXPENSE,         // module_id
    0};                     // standalone_flag

int main(int argc, char** argv) {
    const char* const* args = argv;
    expense_main(argc, args);
}
