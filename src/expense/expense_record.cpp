// The field table of the expense report record (layout in expense_record.h).
#include "expense_record.h"

#include <cstddef>

// Describes the report record to the database engine and gives access to its amounts by number.
// The entries stand in the order of the field numbers, because the storage code uses a field's
// number as its index here. All amounts form one entry of 17 x 16 = 272 bytes.
const FieldDescriptor EXPENSE_FIELDS[EXPENSE_FIELD_COUNT] = {
    {offsetof(ExpenseReportRecord, key), EXPENSE_KEY_SIZE, EXPENSE_KEY_TYPE, FIELD_INDEXED | FIELD_UNIQUE,
     "EXPENSE.TDX"},
    {offsetof(ExpenseReportRecord, date), EXPENSE_DATE_SIZE, EXPENSE_KEY_TYPE, 0, ""},
    {offsetof(ExpenseReportRecord, rate), EXPENSE_RATE_SIZE, EXPENSE_KEY_TYPE, 0, ""},
    {offsetof(ExpenseReportRecord, miles), EXPENSE_MILES_SIZE, EXPENSE_KEY_TYPE, 0, ""},
    {offsetof(ExpenseReportRecord, amounts), EXPENSE_AMOUNT_COUNT * EXPENSE_AMOUNT_SIZE, EXPENSE_KEY_TYPE, 0, ""},
    {offsetof(ExpenseReportRecord, total), EXPENSE_TOTAL_SIZE, EXPENSE_KEY_TYPE, 0, ""},
};

char* expense_amount(ExpenseReportRecord* report, int amount) {
    // Checked before indexing: amount 4 is amounts[3], while 0 or 18 would reach into a
    // neighbouring field.
    if (report == nullptr || amount < 1 || amount > EXPENSE_AMOUNT_COUNT) return nullptr;
    return report->amounts[amount - 1];
}

const char* expense_amount(const ExpenseReportRecord* report, int amount) {
    if (report == nullptr || amount < 1 || amount > EXPENSE_AMOUNT_COUNT) return nullptr;
    return report->amounts[amount - 1];
}
