// The stored expense reports: the key of a day, reading a day's report
// into the report image, writing it back (insert, replace, delete, or the
// export in its place), the days of a month that hold a report, and the
// number of stored reports. Each call opens, locks, works on and closes
// EXPENSE.TDB; no handle outlives a call.
//
// A stored report belongs to a day only when its date field holds that
// day's date: 31 December of 1996, 2000, 2004 and 2008 shares its key
// with the 1 January that follows, and neither day's report is ever
// shown, replaced or deleted in the other's place.
#pragma once

#include <cstdint>

// The database number of EXPENSE.TDB in the status codes (6 open, 16 lock,
// 36 close, 46 create).
constexpr int EXPENSE_DB_NUMBER = 6;
constexpr int DBSTAT_EXPENSE_INSERT = 55;

// The current date's day number (from month, day and year index) as the
// 4-digit key of the report image.
void report_day_key();

// The same key text in edit_buffer.
void day_key_text();

// Reads the stored report of the image's key and date into the image.
// Nothing stored for that day: the image stays a blank report with the
// current mileage rate. A new report (mode 15..20) for a stored day asks
// whether to edit it: Edit reads it and sets mode 5, any other answer
// leaves a new report of zero amounts. A report opened for editing that is
// no longer stored comes back as a new report (mode 15).
void load_expense_report();

// Writes the image by mode_word and last_key: F4 exports it instead
// (mode 45, the database untouched); mode 50 deletes the stored report
// after a question; mode 5 replaces the stored report of that day; any
// other mode inserts a new one, asking (message 655) before it replaces a
// stored report of the same day. A report whose key is held by the other
// day of a shared day number is not saved (answer_word 99), nor is a
// report without a date. A replace or delete answered No leaves
// answer_word 99.
void save_expense_report();

// day_flags 1..31 of current_month of year_index: '1' for each day with a
// stored report, else '0'.
void mark_expense_report_days();

// The number of stored reports (0 without EXPENSE.TDB), drawn as the
// records-found badge at (320, 80).
int32_t count_expense_reports();
