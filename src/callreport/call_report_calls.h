// What the sales call report program's main routine and storage call in
// units that are not part of this program yet: the report selection, the
// call date taken as the current date, the report's print and export, and the
// contact and product transfers into the form. call_transfer_pending.cpp
// holds the transfers' stand-ins until they land.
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

// The report image printed (mode 10) or exported (mode 45).
void print_call_report();

// Editions below 200: the transfer that transfer_state names (8888
// products, 9999 contacts) into the meeting page's rows, and the two
// transfer icons of page 1.
void run_call_transfer();
void draw_call_transfer_icons();
