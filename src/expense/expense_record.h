// The expense report record: one report a day in EXPENSE.TDB, keyed by the
// day number of its date in EXPENSE.TDX.
//
// ExpenseReportRecord, 317 bytes; every field a NUL-terminated text, key
// type 24 (string):
//   offset  size  field
//   0       6     0 key: the day number of the report date, 4 digits with
//                   leading zeros ("0001" .. "5845"); indexed, unique,
//                   index file EXPENSE.TDX
//   6       9     1 date: MM-DD-YY
//   15      3     2 rate: personal car mileage rate, 2 digits, cents a mile
//   18      6     3 miles: personal car miles, up to 5 digits
//   24      272   4 amounts: 17 texts of 16 bytes, amount i (1..17) at
//                   24 + 16 x (i - 1), in form order: Air/Train, Luggage,
//                   Taxi, Personal Car, Hotel, Rental Car, Gas, Parking,
//                   Road Tolls, Breakfast, Lunch, Dinner, Entertainment,
//                   Other 1, Other 2, Other 3, Travel Advance
//   296     21    5 total: amounts 1..16 minus amount 17, two decimals, a
//                   leading "-" when negative
// An amount text is digits, a point and exactly two decimals ("12.50"),
// no thousands separators. The engine sees field 4 as one field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database.h"

constexpr const char* EXPENSE_FILE = "EXPENSE.TDB";
constexpr const char* EXPENSE_INDEX_FILE = "EXPENSE.TDX";
constexpr uint16_t EXPENSE_RECORD_SIZE = 317;
constexpr int EXPENSE_FIELD_COUNT = 6;
constexpr uint16_t EXPENSE_KEY_TYPE = 24;

constexpr int EXPENSE_KEY_FIELD = 0;
constexpr int EXPENSE_DATE_FIELD = 1;
constexpr int EXPENSE_RATE_FIELD = 2;
constexpr int EXPENSE_MILES_FIELD = 3;
constexpr int EXPENSE_AMOUNTS_FIELD = 4;
constexpr int EXPENSE_TOTAL_FIELD = 5;

constexpr int EXPENSE_KEY_SIZE = 6;
constexpr int EXPENSE_DATE_SIZE = 9;
constexpr int EXPENSE_RATE_SIZE = 3;
constexpr int EXPENSE_MILES_SIZE = 6;
constexpr int EXPENSE_AMOUNT_COUNT = 17;
constexpr int EXPENSE_AMOUNT_SIZE = 16;
constexpr int EXPENSE_TOTAL_SIZE = 21;

// Amount numbers (1..17) with a meaning of their own.
constexpr int AMOUNT_PERSONAL_CAR = 4;
constexpr int AMOUNT_TRAVEL_ADVANCE = 17;

struct ExpenseReportRecord {
    char key[EXPENSE_KEY_SIZE];
    char date[EXPENSE_DATE_SIZE];
    char rate[EXPENSE_RATE_SIZE];
    char miles[EXPENSE_MILES_SIZE];
    char amounts[EXPENSE_AMOUNT_COUNT][EXPENSE_AMOUNT_SIZE];
    char total[EXPENSE_TOTAL_SIZE];
};
static_assert(sizeof(ExpenseReportRecord) == EXPENSE_RECORD_SIZE);
static_assert(offsetof(ExpenseReportRecord, date) == 6);
static_assert(offsetof(ExpenseReportRecord, rate) == 15);
static_assert(offsetof(ExpenseReportRecord, miles) == 18);
static_assert(offsetof(ExpenseReportRecord, amounts) == 24);
static_assert(offsetof(ExpenseReportRecord, total) == 296);

extern const FieldDescriptor EXPENSE_FIELDS[EXPENSE_FIELD_COUNT];

// Amount i (1..17) of a report; a number outside 1..17 gives null.
char* expense_amount(ExpenseReportRecord* report, int amount);
const char* expense_amount(const ExpenseReportRecord* report, int amount);
