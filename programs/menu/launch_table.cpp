/*
 * Holds the menu's launches as constant tables: one row for each way to start a module, and one
 * group for each module program, tying its rows to a title, an executable and an argument layout.
 * The menu draws groups and rows in the order given here and uses the position as its index. A
 * chosen row supplies action, mode, sub-mode and scope to build_launch_row, while its ASK bits
 * tell the menu which values to ask for first.
 */
#include "launch_table.h"

namespace {

// This is 2 | 4 = 6; with ASK_ACCOUNT the Sales Forecaster rows carry 7 and ask for type, year and
// account, in that order.
constexpr uint8_t ASK_FORECAST = ASK_FORECAST_TYPE | ASK_YEAR;

// Sales forecaster: modes 15 new, 5 edit, 10 print (with a scope), 99 leave;
// actions 49 and 89 hand back at once.
const LaunchEntry SALES_FORECAST[] = {
    {"Enter a new forecast", "0", 15, 0, 0, ASK_FORECAST | ASK_ACCOUNT},
    {"Edit a forecast", "0", 5, 0, 0, ASK_FORECAST | ASK_ACCOUNT},
    {"Print this forecast", "0", 10, 0, 1, ASK_FORECAST | ASK_ACCOUNT},
    {"Print the account's forecasts of every year", "0", 10, 0, 2, ASK_FORECAST | ASK_ACCOUNT},
    {"Print every forecast of the year", "0", 10, 0, 3, ASK_FORECAST | ASK_ACCOUNT},
    {"Print every forecast from the year on", "0", 10, 0, 4, ASK_FORECAST | ASK_ACCOUNT},
    {"Print the year's totals", "0", 10, 0, 5, ASK_FORECAST | ASK_ACCOUNT},
    {"Print the totals of every year", "0", 10, 0, 6, ASK_FORECAST | ASK_ACCOUNT},
    {"Start and leave at once", "0", 99, 0, 0, 0},
    {"Return at once (import)", "49", 0, 0, 0, 0},
    {"Return at once", "89", 0, 0, 0, 0},
};

// These rows do not ask for an account: the group starts at type 3, for which build_launch_row
// sends an empty name.
const LaunchEntry PRODUCT_FORECAST[] = {
    {"Enter a new forecast", "0", 15, 0, 0, ASK_FORECAST},
    {"Edit a forecast", "0", 5, 0, 0, ASK_FORECAST},
    {"Print this forecast", "0", 10, 0, 1, ASK_FORECAST},
    {"Print the product's forecasts of every year", "0", 10, 0, 2, ASK_FORECAST},
    {"Print every forecast of the year", "0", 10, 0, 3, ASK_FORECAST},
    {"Print every forecast of every year", "0", 10, 0, 4, ASK_FORECAST},
    {"Print the year's totals", "0", 10, 0, 5, ASK_FORECAST},
    {"Print the totals of every year", "0", 10, 0, 6, ASK_FORECAST},
    {"Start and leave at once", "0", 99, 0, 0, 0},
    {"Return at once (import)", "49", 0, 0, 0, 0},
    {"Return at once", "89", 0, 0, 0, 0},
};

const LaunchEntry CALL_REPORT[] = {
    {"Enter a new call report", "0", 15, 0, 0, ASK_ACCOUNT},
    {"Edit a call report", "0", 5, 0, 0, ASK_ACCOUNT},
    {"Print call reports", "0", 10, 0, 0, ASK_ACCOUNT},
    {"Return at once (import)", "49", 0, 0, 0, 0},
};

const LaunchEntry EXPENSE[] = {
    {"Enter a new expense report", "0", 15, 0, 0, 0},
    {"Enter today's expense report", "0", 20, 0, 0, 0},
    {"Edit an expense report", "3", 5, 0, 0, 0},
    {"Print the weekly expense report", "4", 10, 0, 0, 0},
    {"Return at once (import)", "49", 0, 0, 0, 0},
};

// Sub-mode tells apart the two launches that share action 0 and mode 15: 1 for today, 2 for a
// chosen date.
const LaunchEntry CALENDAR[] = {
    {"Today's calendar", "0", 15, 1, 0, 0},
    {"Calendar of a chosen date", "0", 15, 2, 0, 0},
    {"Choose a date (transfer)", "0", 25, 0, 0, 0},
    {"Dates on the calendar: edit", "0", 5, 0, 0, 0},
    {"Dates on the calendar: print", "0", 10, 0, 0, 0},
    {"Import events from a text file", "49", 0, 0, 0, ASK_IMPORT_VALUE},
    {"Start and leave at once", "0", 99, 0, 0, 0},
};

const LaunchEntry TICKLER[] = {
    {"Today's activities", "1", 15, 0, 0, 0},
    {"Activities of a chosen date", "1", 15, 6, 0, 0},
    {"Choose a date (transfer)", "1", 25, 0, 0, 0},
    {"Dates with activities: edit", "2", 5, 0, 0, 0},
    {"Dates with activities: print", "2", 10, 0, 0, 0},
    {"Import activities from a text file", "49", 0, 0, 0, ASK_IMPORT_VALUE},
};

// Takes N from the array's type, so entry_count follows a table when rows are added; a plain
// pointer does not compile.
template <int N>
constexpr int count(const LaunchEntry (&)[N]) {
    return N;
}

}  // namespace

// The position here is not the module number of a hand-back row: Calendar is group 0 but number 7
// in module_title_for_number. With 1 and 3 as first types, the forecasters offer types 1 and 2,
// and 3 and 4.
const ModuleGroup MODULE_GROUPS[MODULE_GROUP_COUNT] = {
    {"Calendar", "TAVRO9.EXE", LAYOUT_STANDALONE, 0, CALENDAR, count(CALENDAR)},
    {"Activity Tickler", "TAVRO10.EXE", LAYOUT_STANDALONE, 0, TICKLER, count(TICKLER)},
    {"Sales Forecaster", "TAVRO5.EXE", LAYOUT_FORECASTER, 1, SALES_FORECAST, count(SALES_FORECAST)},
    {"Product Forecaster", "TAVRO6.EXE", LAYOUT_FORECASTER, 3, PRODUCT_FORECAST,
     count(PRODUCT_FORECAST)},
    {"Expense Reports", "TAVRO8.EXE", LAYOUT_EXPENSE, 0, EXPENSE, count(EXPENSE)},
    {"Sales Call Reports", "TAVRO7.EXE", LAYOUT_CALL_REPORT, 0, CALL_REPORT, count(CALL_REPORT)},
};

// The empty first name lets types 1 to 4 index the array directly.
const char* const FORECAST_TYPE_NAMES[5] = {
    "", "Account", "Account and product", "Product", "Product category",
};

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
