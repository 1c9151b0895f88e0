// Expense report records for tests that run the expense manager's units in
// their process: a stored day as the form leaves it before a save.
#pragma once

#include <cstring>
#include <utility>
#include <vector>

#include "date_helpers.h"
#include "date_texts.h"
#include "day_number.h"
#include "expense_record.h"
#include "module_state.h"

// A report of a day: its date and day key (the current date is set to the
// day on the way), the rate and miles, the amounts given by number (the
// others "0.00") and the total.
inline ExpenseReportRecord make_expense_report(int month, int day, int year_index, const char* rate,
                                               const char* miles,
                                               const std::vector<std::pair<int, const char*>>& amounts,
                                               const char* total) {
    ExpenseReportRecord r{};
    make_date_field(r.date, month, day, year_index);
    ModuleState& s = module_state;
    s.current_month = month;
    s.current_day = day;
    s.year_index = year_index;
    compute_day_of_year();
    compute_day_number();
    day_number_key(s.day_number, r.key);
    std::strcpy(r.rate, rate);
    std::strcpy(r.miles, miles);
    for (int i = 1; i <= EXPENSE_AMOUNT_COUNT; i++) std::strcpy(expense_amount(&r, i), "0.00");
    for (const auto& [i, text] : amounts) std::strcpy(expense_amount(&r, i), text);
    std::strcpy(r.total, total);
    return r;
}
