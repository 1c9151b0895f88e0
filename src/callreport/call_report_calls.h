// What the sales call report program's main routine and storage call in
// its other units: the report selection, the call date taken as the
// current date, and the report's print and export.
#pragma once

#include "call_date.h"

// The selection of one pass of the main flow: for a new report (mode 15)
// the call date and the new report key in the image; for editing (5) and
// printing (10) the chosen report of the customer in the image. mode_word
// 99 when the user left.
void select_call_report();

// The form over the report image, starting on page (1 meeting page, 2
// summary page). Returns when the report was saved, deleted, exported,
// printed or left; mode_word 99 after Esc; next_report_flag 3333 after F3
// on a new report, with the customer name in the key text of list slot 0.
void call_report_form(int page);

// The report image printed (mode 10) or exported (mode 45). A printout
// from the form's printer icon answered 0 at the copies prompt prints
// nothing and sets icon_print_cancelled (the form goes on editing).
void print_call_report();
