// TAVRO8.EXE run headless as the main menu program starts it, in a fresh
// data directory, with the argument recorder standing in for the main
// menu program; its stored reports read back with tdbtool.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "database.h"
#include "engine_records.h"
#include "expense_record.h"
#include "program_harness.h"

class ExpenseProgramFixture : public ProgramHarness {
protected:
    // One run with the main menu's row (slot 1 onwards) and a script on a
    // date, with these settings added to the environment.
    ProgramResult run_expense_on(const Row& row, const std::string& script, const std::string& on,
                                 const std::vector<std::string>& settings) {
        Row args = row;
        args.insert(args.begin(), EXPENSE_PATH);
        date = on;
        return run_in_data(EXPENSE_PATH, args, script, settings);
    }

    // The run ended in the hand-back to the main menu program.
    void expect_handed_back(const ProgramResult& r) {
        EXPECT_EQ(r.run.status, 0) << r.run.output << r.trace;
        ASSERT_EQ(r.started.size(), 1u) << r.trace;
        EXPECT_EQ(r.started[0].args[1], "TAVRO.EXE");
    }

    // EXPENSE.TDB holding one report of this key and date: rate 25 and 10
    // miles, these amounts (field number, text), 0.00 in every other field,
    // and this total.
    void store_one_report(const char* key, const char* date, const std::vector<std::pair<int, const char*>>& amounts,
                          const char* total) {
        ExpenseReportRecord r{};
        std::strcpy(r.key, key);
        std::strcpy(r.date, date);
        std::strcpy(r.rate, "25");
        std::strcpy(r.miles, "10");
        for (int i = 1; i <= EXPENSE_AMOUNT_COUNT; i++) std::strcpy(expense_amount(&r, i), "0.00");
        for (const auto& [field, text] : amounts) std::strcpy(expense_amount(&r, field), text);
        std::strcpy(r.total, total);
        insert_with_engine(data, EXPENSE_FILE, EXPENSE_RECORD_SIZE, EXPENSE_FIELD_COUNT, EXPENSE_FIELDS,
                           {record_of(r)});
    }

    // Every stored report, in key order.
    std::vector<ExpenseReportRecord> reports() {
        std::vector<ExpenseReportRecord> out;
        for (std::string bytes : records(EXPENSE_FILE)) {
            bytes.resize(EXPENSE_RECORD_SIZE, '\0');
            ExpenseReportRecord r;
            std::memcpy(&r, bytes.data(), sizeof r);
            out.push_back(r);
        }
        return out;
    }
};
