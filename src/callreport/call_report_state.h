// The sales call report program's own words: the report being worked on,
// the customer whose reports are chosen, and the settings its main routine
// takes from the command line. The selection, the form, print and export
// share them.
#pragma once

#include "call_report_record.h"

// launch_kind: how the program was started.
constexpr int LAUNCH_KIND_PRINT = 0;  // mode 10 (no other mode runs the program)
constexpr int LAUNCH_KIND_NEW = 1;    // mode 15
constexpr int LAUNCH_KIND_EDIT = 2;   // mode 5
// next_report_flag after the form saved a new report with F3.
constexpr int NEXT_REPORT = 3333;

struct CallReportState {
    // The one report in memory: the selection loads it, the form edits it,
    // save_call_report writes it, print and export read it. Never cleared
    // between reports.
    SalesCallReportRecord call_report_image;
    // The customer name whose reports the selection lists and counts.
    char customer_pattern[CALL_KEY_SIZE];
    int launch_kind;
    int next_report_flag;
    int print_date_count;  // reports marked for printing
    // 1 after a printout from the form's printer icon was answered 0 at the
    // copies prompt: nothing was printed and the form goes on.
    int icon_print_cancelled;
};

extern CallReportState call_report_state;

// Puts every word back to its value at the program's start (all zero).
void reset_call_report_state();
