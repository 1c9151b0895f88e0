// The argument rows between the main menu and the module programs: the
// row that starts a module, and the row a module hands back with.
#pragma once

#include <string>
#include <vector>

#include "launch_table.h"

// The settings the menu passes to every module and keeps between runs.
struct MenuSettings {
    int hover_help_switch;  // 1 = mouse-help balloons on
    int printer_flag;       // 1 = print on the printer, 0 = to a print file
    int pointer_style;      // 2 = the program's own pointer, 1 = the driver's
};

// What the user chose for a launch that asks for values.
struct LaunchValues {
    int forecast_type;  // 1..4
    int year_index;     // 1..16 = 1994..2009
    int import_value;   // 0 or 1
    std::string account_name;
};

// The longest account or customer name a launch carries.
constexpr size_t ACCOUNT_NAME_MAX = 65;

// The argument row that starts the launch, argv[0] included: the
// program's name in argv[0] (and in argv[1] for the programs that check it
// there), numbers as decimal text, blanks of a name sent as character 31.
std::vector<std::string> build_launch_row(const ModuleGroup& group, const LaunchEntry& entry,
                                          const LaunchValues& values,
                                          const MenuSettings& settings);

// What a hand-back row told the menu.
struct HandBack {
    bool present;       // the row was a hand-back row
    int module_number;  // 4..8
    bool import_done;   // slot 5 was "49"
    int import_value;   // slot 6
    int fiscal_start_quarter;  // 1..4 from the forecasters, else 0
};

// Reads a hand-back row ("0", "TAVRO.EXE" or this edition's menu name, "10", module, mouse help, "0"
// or "49", "0" or "1", pointer style[, fiscal quarter]). The mouse-help
// and pointer settings it carries go into settings. Reads nothing past argc.
HandBack read_hand_back(int argc, const char* const* argv, MenuSettings* settings);
