// TAVRO7.EXE, the sales call report: reports of sales calls per customer
// and day, started by the main menu program to enter, edit or print a
// customer's reports, and handing back to it at the end.
#include "call_report_main.h"
#include "module_program.h"
#include "module_state.h"

const ModuleProgram module_program = {
    "TAVRO7.EXE", "TAVRO7.EXE",  // own name, in every edition
    1,                           // the name is argument 1
    7, 7,                        // start guard number
    MODULE_SALES_CALL_REPORT,    // module_id
    0};                          // standalone_flag

int main(int argc, char** argv) {
    const char* const* args = argv;
    sales_call_main(argc, args);
}
