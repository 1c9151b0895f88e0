// What the expense program's main routine and storage call in its other
// units: the select menu of the stored reports, the expense form, the
// personal information screen, the weekly printout and the one-day export.
#pragma once

// The list of stored reports by date: slot_index and last_key hold the
// letter of the chosen entry, whose display text is the report's date;
// mode_word 99 after Esc. Returns the letter (0 when none was chosen).
int select_report_date();

// One run of the expense form over the report image (modes 5, 10, 15); in
// print mode only the choice of the printout's date range, back_out_flag
// 99 when no range was chosen.
void expense_form();

// The personal information screen before a printout; mode_word 99 when
// the user left it without printing.
void edit_personal_info();

// The weekly printout of the chosen range.
void print_expense_report();

// The text export of the report image.
void export_expense_report();
