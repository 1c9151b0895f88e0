/*
 * Turns a chosen menu entry into the argument row of a module program, and reads the row a module
 * comes back with. Both directions go by position alone, so a value added or dropped shifts those
 * after it. Of the settings sent out, read_hand_back writes back the balloon switch and the
 * pointer style and leaves printer_flag as it was.
 */
#include "launch_row.h"

#include <cstdlib>
#include <cstring>

namespace {

std::string number(int value) {
    return std::to_string(value);
}

// Blanks travel as character 31 on a command line.
std::string name_slot(const std::string& name) {
    std::string out = name.substr(0, ACCOUNT_NAME_MAX);
    for (char& c : out) {
        if (c == ' ') {
            c = 31;
        }
    }
    return out;
}

// A missing or null argument reads as an empty text, so read_hand_back can compare and convert
// slots without checking argc.
const char* slot(int argc, const char* const* argv, int index) {
    return index < argc && argv[index] != nullptr ? argv[index] : "";
}

}  // namespace

std::vector<std::string> build_launch_row(const ModuleGroup& group, const LaunchEntry& entry,
                                          const LaunchValues& values,
                                          const MenuSettings& settings) {
    const std::string hover = number(settings.hover_help_switch);
    const std::string printer = number(settings.printer_flag);
    const std::string pointer = number(settings.pointer_style);
    switch (group.layout) {
    case LAYOUT_FORECASTER:
        // A group whose first forecast type is 3 still sends an empty name, which keeps "1" at
        // index 9 and the pointer style at index 10.
        return {group.program,
                entry.action,
                number(entry.mode),
                number(values.forecast_type),
                number(values.year_index),
                hover,
                printer,
                number(entry.scope),
                group.first_forecast_type == 1 ? name_slot(values.account_name) : "",
                "1",
                pointer};
    case LAYOUT_CALL_REPORT:
        return {group.program, group.program, entry.action, number(entry.mode), hover, printer,
                name_slot(values.account_name), "1", pointer};
    case LAYOUT_EXPENSE:
        return {group.program, group.program, entry.action, number(entry.mode), hover, printer,
                pointer};
    case LAYOUT_STANDALONE:
        return {group.program, group.program,  entry.action,
                number(entry.mode), number(entry.sub_mode), hover,
                printer,       number(values.import_value), pointer};
    }
    return {};
}

HandBack read_hand_back(int argc, const char* const* argv, MenuSettings* settings) {
    HandBack back{};
    // The calendar and the tickler hand back with this edition's menu name,
    // the other modules with the sales one.
    const char* menu = slot(argc, argv, 1);
    const bool to_menu =
        std::strcmp(menu, MENU_PROGRAM_NAME) == 0 || std::strcmp(menu, SALES_MENU_PROGRAM_NAME) == 0;
    // Both checks come before settings is touched: any other start returns with present false and
    // the settings unchanged.
    if (!to_menu || std::strcmp(slot(argc, argv, 2), "10") != 0) {
        return back;
    }
    back.present = true;
    back.module_number = std::atoi(slot(argc, argv, 3));
    settings->hover_help_switch = std::strcmp(slot(argc, argv, 4), "1") == 0 ? 1 : 0;
    back.import_done = std::strcmp(slot(argc, argv, 5), "49") == 0;
    back.import_value = std::atoi(slot(argc, argv, 6));
    settings->pointer_style = std::strcmp(slot(argc, argv, 7), "2") == 0 ? 2 : 1;
    // A row that ends at slot 7 gives atoi an empty text and so 0; a value out of range, such as
    // 5, also becomes 0.
    const int quarter = std::atoi(slot(argc, argv, 8));
    back.fiscal_start_quarter = quarter >= 1 && quarter <= 4 ? quarter : 0;
    return back;
}
