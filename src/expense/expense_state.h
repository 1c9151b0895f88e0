// The expense program's own words: the report being worked on and the
// settings its main routine reads from the command line. The form, the
// printout and the select menu share them.
#pragma once

#include "expense_record.h"

struct ExpenseState {
    // The one report in memory: the form edits it, the storage routines
    // read it in and write it out, the printout and the export read it.
    ExpenseReportRecord expense_report_image;
    // 1: the program was started for today's report (launch mode 20).
    int today_report_flag;
    // MM-DD-YY of the stored report picked in the select menu.
    char opened_report_date[EXPENSE_DATE_SIZE];
};

extern ExpenseState expense_state;

// Puts every word back to its value at the program's start (all zero).
void reset_expense_state();
