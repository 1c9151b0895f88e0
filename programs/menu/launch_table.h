// The launches the main menu offers: for each module program of the suite,
// every way its command line can start it.
#pragma once

#include <cstdint>

#include "edition.h"

// The file names of the programs that follow the edition: from edition 500
// on the main menu, the calendar and the tickler have the personal
// edition's names. The other modules keep the sales names and hand back to
// "TAVRO.EXE" in every edition.
constexpr bool PERSONAL_PROGRAM_NAMES = EDITION >= EDITION_PERSONAL;
constexpr const char* MENU_PROGRAM_NAME = PERSONAL_PROGRAM_NAMES ? "PTAVRO.EXE" : "TAVRO.EXE";
constexpr const char* SALES_MENU_PROGRAM_NAME = "TAVRO.EXE";
constexpr const char* CALENDAR_PROGRAM_NAME = PERSONAL_PROGRAM_NAMES ? "PTAVRO3.EXE" : "TAVRO9.EXE";
constexpr const char* TICKLER_PROGRAM_NAME = PERSONAL_PROGRAM_NAMES ? "PTAVRO4.EXE" : "TAVRO10.EXE";

// How a program reads its command line.
enum LaunchLayout {
    // argv: name, action, mode, forecast type, year index, mouse help,
    // printer flag, report scope, account name, list slot, pointer style
    LAYOUT_FORECASTER,
    // argv: name, name, action, mode, mouse help, printer flag, customer
    // name, list slot, pointer style
    LAYOUT_CALL_REPORT,
    // argv: name, name, action, mode, mouse help, printer flag, pointer style
    LAYOUT_EXPENSE,
    // argv: name, name, action, mode, sub-mode, mouse help, printer flag,
    // import value, pointer style
    LAYOUT_STANDALONE,
};

// Values a launch asks the user for before it starts.
constexpr uint8_t ASK_ACCOUNT = 1;        // a customer name (CUSTOMER.TDB or typed)
constexpr uint8_t ASK_FORECAST_TYPE = 2;  // one of the program's two forecast types
constexpr uint8_t ASK_YEAR = 4;           // a fiscal year 1994..2009
constexpr uint8_t ASK_IMPORT_VALUE = 8;   // the value handed back after an import

struct LaunchEntry {
    const char* label;
    const char* action;
    int mode;
    int sub_mode;    // stand-alone programs only
    int scope;       // forecasters only: report scope 1..6, 0 none
    uint8_t asks;    // ASK_*
    bool developer;  // offered only with the developer switch (--developer)
};

struct ModuleGroup {
    const char* title;
    const char* program;       // the executable's name, also the guard's name
    int module_number;         // the module number its hand-back row carries
    LaunchLayout layout;
    int first_forecast_type;   // forecasters: the two types offered start here
    const LaunchEntry* entries;
    int entry_count;
};

constexpr int MODULE_GROUP_COUNT = 6;
extern const ModuleGroup MODULE_GROUPS[MODULE_GROUP_COUNT];

// The forecast type names, 1..4.
extern const char* const FORECAST_TYPE_NAMES[5];

// The title of the module whose number a hand-back row carries (4..8),
// or nullptr.
const char* module_title_for_number(int module_number);
