// TAVRO5.EXE, the sales forecaster: one forecast by account (or account
// and product) and fiscal year, entered, edited or printed as the main
// menu program asks, then the hand-back to it.
#include "forecaster.h"
#include "module_program.h"
#include "module_state.h"

const ModuleProgram module_program = {
    "TAVRO5.EXE", "TAVRO5.EXE",  // own name: both editions (the forecasters keep the sales names)
    0,                           // the name is argument 0
    5, 5,                        // start guard number
    MODULE_SALES_FORECASTER,     // module_id
    0};                          // standalone_flag

int main(int argc, char** argv) {
    const char* const* args = argv;
    forecaster_main(argc, args);
}
