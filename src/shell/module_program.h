// What one program of the suite tells the shared start-up about itself.
//
// Every program's main links in exactly one definition of module_program
// (a constant table in the program's own folder; each test program has its
// own). The shell reads it; nothing tests the name the program runs under.
#pragma once

struct ModuleProgram {
    const char* own_name;           // sales edition file name, "TAVRO9.EXE"
    const char* own_name_personal;  // from edition 500 on, "PTAVRO3.EXE"; null: the name is not checked
    int name_slot;                  // argument holding the name: 0 in the forecasters, 1 elsewhere
    int guard_number;               // n of the start guard's "TAVRO" n ".EXE"
    int guard_number_personal;
    int module_id;                  // MODULE_ number set at start
    int standalone_flag;            // 9 in the stand-alone calendar and tickler program, else 0
};

extern const ModuleProgram module_program;
