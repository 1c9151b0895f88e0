// A small module program over the shell, built once as the calendar build
// and once as the tickler build: it runs the start-up, reads the slots of
// the stand-alone program's command line and hands back at once.
//   argv: name, action, mode, sub-mode, mouse help, printer, import value,
//   pointer style. Action "49": mode 190 + the import value; "fatal": a
//   fatal hand-back; anything else: a plain one.
#include "command_line.h"
#include "hand_back.h"
#include "module_program.h"
#include "module_start.h"
#include "module_state.h"

const ModuleProgram module_program = {PROBE_OWN_NAME, PROBE_OWN_NAME_PERSONAL, 1, PROBE_GUARD,
                                      PROBE_GUARD_PERSONAL, PROBE_MODULE, 9};

int main(int argc, char** argv) {
    const char* const* args = argv;
    start_module(argc, args);
    module_state.mode_word = command_line_number(argc, args, 3);
    module_state.sub_mode = command_line_number(argc, args, 4);
    module_state.hover_help_switch = command_line_number(argc, args, 5);
    module_state.printer_flag = command_line_number(argc, args, 6);
    module_state.pointer_style = command_line_number(argc, args, 8);
    if (command_line_equals(argc, args, 2, LAUNCH_IMPORT))
        module_state.mode_word = MODE_IMPORT_DONE + command_line_number(argc, args, 7);
    const int fatal = command_line_equals(argc, args, 2, "fatal") ? 1 : 0;
    remove_break_traps();
    return_to_main_menu(fatal);
}
