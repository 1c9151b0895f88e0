// TAVRO10.EXE, the stand-alone activity tickler program: the tickler day
// run as a module program of its own, started by the main menu program
// with today's day, a date to choose, the list of stored dates or the
// event import, and handing back to it at the end.
#include "module_program.h"
#include "module_state.h"
#include "standalone.h"

const ModuleProgram module_program = {
    "TAVRO10.EXE", "PTAVRO4.EXE",  // own name: sales / personal edition
    1,                             // the name is argument 1
    10, 4,                         // start guard number: sales / personal edition
    MODULE_ACTIVITY_TICKLER,       // module_id
    9};                            // standalone_flag

int main(int argc, char** argv) {
    const char* const* args = argv;
    standalone_start(argc, args);
    run_tickler_build(argc, args);
}
