/*
 * Holds the menu's launches as constant tables: an array of entries for each module program,
 * gathered in MODULE_GROUPS with the program's name and argument layout. An entry's action and
 * mode go into the row that build_launch_row makes, and its ASK_ flags mark the values to be asked
 * for. The layout decides what else is sent: the scope only to the forecasters, the sub-mode only
 * to the calendar and the tickler.
 */
#include "launch_table.h"

namespace {

constexpr uint8_t ASK_FORECAST = ASK_FORECAST_TYPE | ASK_YEAR;

// Sales forecaster: modes 15 new, 5 edit, 10 print (with a scope), 99 leave;
// actions 49 and 89 hand back at once.
const LaunchEntry SALES_FORECAST[] = {
    {"Enter a new forecast", "0", 15, 0, 0, ASK_FORECAST | ASK_ACCOUNT, false},
    {"Edit a forecast", "0", 5, 0, 0, ASK_FORECAST | ASK_ACCOUNT, false},
    {"Print this forecast", "0", 10, 0, 1, ASK_FORECAST | ASK_ACCOUNT, false},
    {"Print the account's forecasts of every year", "0", 10, 0, 2, ASK_FORECAST | ASK_ACCOUNT, false},
    {"Print every forecast of the year", "0", 10, 0, 3, ASK_FORECAST | ASK_ACCOUNT, false},
    {"Print every forecast from the year on", "0", 10, 0, 4, ASK_FORECAST | ASK_ACCOUNT, false},
    {"Print the year's totals", "0", 10, 0, 5, ASK_FORECAST | ASK_ACCOUNT, false},
    {"Print the totals of every year", "0", 10, 0, 6, ASK_FORECAST | ASK_ACCOUNT, false},
    {"Start and leave at once", "0", 99, 0, 0, 0, true},
    {"Return at once (import)", "49", 0, 0, 0, 0, true},
    {"Return at once", "89", 0, 0, 0, 0, true},
};

// Scope 4 takes in every year here, while in the sales table it starts from the chosen year. No
// entry asks for an account, as this group's row sends that slot empty.
const LaunchEntry PRODUCT_FORECAST[] = {
    {"Enter a new forecast", "0", 15, 0, 0, ASK_FORECAST, false},
    {"Edit a forecast", "0", 5, 0, 0, ASK_FORECAST, false},
    {"Print this forecast", "0", 10, 0, 1, ASK_FORECAST, false},
    {"Print the product's forecasts of every year", "0", 10, 0, 2, ASK_FORECAST, false},
    {"Print every forecast of the year", "0", 10, 0, 3, ASK_FORECAST, false},
    {"Print every forecast of every year", "0", 10, 0, 4, ASK_FORECAST, false},
    {"Print the year's totals", "0", 10, 0, 5, ASK_FORECAST, false},
    {"Print the totals of every year", "0", 10, 0, 6, ASK_FORECAST, false},
    {"Start and leave at once", "0", 99, 0, 0, 0, true},
    {"Return at once (import)", "49", 0, 0, 0, 0, true},
    {"Return at once", "89", 0, 0, 0, 0, true},
};

const LaunchEntry CALL_REPORT[] = {
    {"Enter a new call report", "0", 15, 0, 0, ASK_ACCOUNT, false},
    {"Edit a call report", "0", 5, 0, 0, ASK_ACCOUNT, false},
    {"Print call reports", "0", 10, 0, 0, ASK_ACCOUNT, false},
    {"Return at once (import)", "49", 0, 0, 0, 0, true},
};

// The action changes along with the mode here: editing sends 3 with mode 5, printing 4 with mode
// 10.
const LaunchEntry EXPENSE[] = {
    {"Enter a new expense report", "0", 15, 0, 0, 0, false},
    {"Enter today's expense report", "0", 20, 0, 0, 0, false},
    {"Edit an expense report", "3", 5, 0, 0, 0, false},
    {"Print the weekly expense report", "4", 10, 0, 0, 0, false},
    {"Return at once (import)", "49", 0, 0, 0, 0, true},
};

// The first two entries share mode 15 and differ by sub-mode. The two imports send the same action
// and mode; the import value is sent for both, but asked for only in the second.
const LaunchEntry CALENDAR[] = {
    {"Today's calendar", "0", 15, 1, 0, 0, false},
    {"Calendar of a chosen date", "0", 15, 2, 0, 0, false},
    {"Choose a date (transfer)", "0", 25, 0, 0, 0, false},
    {"Dates on the calendar: edit", "0", 5, 0, 0, 0, false},
    {"Dates on the calendar: print", "0", 10, 0, 0, 0, false},
    {"Import events from a text file", "49", 0, 0, 0, 0, false},
    {"Import events, launch value asked", "49", 0, 0, 0, ASK_IMPORT_VALUE, true},
    {"Start and leave at once", "0", 99, 0, 0, 0, true},
};

// A chosen date is sub-mode 6 here but 2 in the calendar.
const LaunchEntry TICKLER[] = {
    {"Today's activities", "1", 15, 0, 0, 0, false},
    {"Activities of a chosen date", "1", 15, 6, 0, 0, false},
    {"Choose a date (transfer)", "1", 25, 0, 0, 0, false},
    {"Dates with activities: edit", "2", 5, 0, 0, 0, false},
    {"Dates with activities: print", "2", 10, 0, 0, 0, false},
    {"Import activities from a text file", "49", 0, 0, 0, 0, false},
    {"Import activities, launch value asked", "49", 0, 0, 0, ASK_IMPORT_VALUE, true},
};

// N is deduced from the array's length, so a new entry is counted without another edit.
template <int N>
constexpr int count(const LaunchEntry (&)[N]) {
    return N;
}

}  // namespace

// Both forecasters have number 4, so a hand-back's module number does not tell which of them ran.
const ModuleGroup MODULE_GROUPS[MODULE_GROUP_COUNT] = {
    {"Calendar", CALENDAR_PROGRAM_NAME, 7, LAYOUT_STANDALONE, 0, CALENDAR, count(CALENDAR)},
    {"Activity Tickler", TICKLER_PROGRAM_NAME, 8, LAYOUT_STANDALONE, 0, TICKLER, count(TICKLER)},
    {"Sales Forecaster", "TAVRO5.EXE", 4, LAYOUT_FORECASTER, 1, SALES_FORECAST, count(SALES_FORECAST)},
    {"Product Forecaster", "TAVRO6.EXE", 4, LAYOUT_FORECASTER, 3, PRODUCT_FORECAST,
     count(PRODUCT_FORECAST)},
    {"Expense Reports", "TAVRO8.EXE", 6, LAYOUT_EXPENSE, 0, EXPENSE, count(EXPENSE)},
    {"Sales Call Reports", "TAVRO7.EXE", 5, LAYOUT_CALL_REPORT, 0, CALL_REPORT, count(CALL_REPORT)},
};

// Indexed directly by forecast type, 1 to 4; the empty name fills index 0.
const char* const FORECAST_TYPE_NAMES[5] = {
    "", "Account", "Account and product", "Product", "Product category",
};

// Gives null outside 4 to 8, which includes the 0 that read_hand_back stores for a missing slot 3,
// so check the result before using it as text.
const char* module_title_for_number(int module_number) {
    switch (module_number) {
    case 4: return "Forecaster";
    case 5: return "Sales Call Reports";
    case 6: return "Expense Reports";
    case 7: return "Calendar";
    case 8: return "Activity Tickler";
    default: return nullptr;
    }
}
