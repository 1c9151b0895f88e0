// TAVRO8.EXE run headless as the main menu program starts it, in a fresh
// data directory, with the argument recorder standing in for the main
// menu program; its stored reports read back with tdbtool.
#pragma once

#include <cstring>
#include <string>
#include <vector>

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
