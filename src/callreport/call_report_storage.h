// The stored sales call reports: the call day of the current date, the key
// of a new report, the write that saves, replaces or deletes the report
// image, and the count of a customer's reports. Each call opens, locks,
// works on and closes SCALLREP.TDB; no handle outlives a call.
//
// Every database failure shows its status box (database number 5) and
// hands back to the main menu program with the fatal flag.
#pragma once

#include <cstdint>

constexpr int CALL_REPORT_DB_NUMBER = 5;
constexpr int DBSTAT_CALL_REPORT_DUPLICATE = 51;
constexpr int DBSTAT_CALL_REPORT_INSERT = 53;
// sub_mode after the new-key rule.
constexpr int SUB_MODE_NEW_KEY = 6;

// The current date's day number as the image's day-number field (4 digits
// with leading zeros).
void make_call_day_number();

// The key of a new report of the customer in the chosen list slot on the
// image's call day: the customer name, the day number and the first free
// sequence number of that customer and day, into the image's key; sub_mode
// 6 after SCALLREP.TDB was searched (a missing file leaves it). Returns 0, or -1 when the name cannot make a key or every number
// 01..99 of that day is taken; the image's key is then empty, so nothing
// can be saved under it.
int make_new_report_key();

// Writes the image by mode_word and last_key: F10 does nothing; F4 exports
// (mode 45) and mode 10 prints, the database untouched; mode 50 deletes the
// stored report after the delete question (No leaves answer_word 99 and
// the file unchanged); mode 5 replaces the stored report of the image's
// key (inserted anew when it has gone); any other mode inserts a new
// report, creating SCALLREP.TDB when it is missing. Unless last_key was
// F3, entry_mode and last_key are cleared afterwards.
void save_call_report();

// The number of stored reports of the customer in customer_pattern, or -1
// when SCALLREP.TDB cannot be opened (a missing file included), locked or
// closed. Each record is read into the image on the way, so afterwards
// the image holds the file's last record.
int32_t count_customer_reports();
