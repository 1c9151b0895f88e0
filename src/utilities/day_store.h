// The save sequence shared by the calendar day and the activity tickler
// day: both store one record per day under its four-digit day number, and
// differ only in the file, the record size and the codes of their boxes,
// which a DayStore table names.
//
// The rules both keep:
//   - a stored record is replaced without a question only when it is the
//     day the user chose to edit (chosen_date); any other record of the
//     same date asks the replace question (message 650);
//   - a record under the same key that holds another date (the other day
//     of a shared day number) is never touched: the save ends with the
//     "Not Saved:" notice and editing goes on;
//   - a day re-dated through its title removes the record under the date
//     it was loaded with, when that record is the day chosen for editing;
//   - every failure closes the file before its status box and, outside
//     the day's pop-up, hands back to the main menu program.
#pragma once

#include <cstdint>

#include "database.h"
#include "day_records.h"
#include "day_reports.h"

struct DayStore {
    const char* file;               // "CALENDAR.TDB"
    const FieldDescriptor* fields;  // three fields
    uint16_t record_size;           // 670 / 502
    int db_number;                  // 7 calendar, 8 tickler (status boxes, message 29 + n)
    int word;                       // the day's word of utility_active / popup_date_changed
    char* record;                   // the record buffer: key at 0, date at 5
    char* chosen_date;              // 9 bytes: the stored day chosen for editing, or ""
    int* shared_day_refused;        // 1 after a save met the other day of a shared key
    int print_kind;                 // check_printer_ready: 7 calendar, 8 tickler
    int stored_pause_ticks;         // the pause after a store or delete went through: 0 / 4
    const DayReport* report;        // its printout and export (day_reports.h)
};

// The two days' tables.
const DayStore& calendar_store();
const DayStore& tickler_store();

enum SaveResult { SAVE_DONE, SAVE_BACK_TO_EDITING, SAVE_FAILED };

// The record's date field and key.
inline const char* day_record_date(const DayStore& d) { return d.record + DAY_KEY_SIZE; }

// F2 (and F3): opens the file read/write (created when missing, with the
// Creating notice), inserts the buffer with the rules above, shows the
// "Saving" box unless mode_word is 50, 10 or 45, and closes.
SaveResult store_day(const DayStore& d);
// F1: the delete question; Yes removes the day's own record (nothing when
// it is not stored). No leaves mode_word 5.
SaveResult delete_day(const DayStore& d);

// What open_stored_day found.
enum StoredDay {
    STORED_DAY_FAILED,   // its status box shown, the file closed, outside the pop-up the hand-back
    STORED_DAY_NO_FILE,  // no file: an empty day
    STORED_DAY_OPEN,     // the file open and read-locked; close_stored_day ends it
};

// Loading a day: its file opened for reading and read-locked, and the
// record under the key of the day's buffer read into stored (record_size
// bytes); *stored_here is true when that record holds the buffer's date
// (not the other day of a shared day number). A damaged file is said now,
// before anything is typed into the day.
StoredDay open_stored_day(const DayStore& d, Database** db, char* stored, bool* stored_here);
// The file of open_stored_day closed; false after a failed close (its
// status box shown, outside the pop-up the hand-back).
bool close_stored_day(const DayStore& d, Database* db);

// What a key that stores, deletes, prints or exports leaves the day's
// editor to do.
enum StoreOutcome {
    STORE_GO_ON_EDITING,   // printed, exported, or not stored: editing goes on
    STORE_EDITOR_RETURNS,  // a failure, or an empty day: the editor returns
    STORE_STORED,          // stored or deleted, the busy box closed
};

// The key's step by mode_word: 10 the printout from the printer icon
// (after the printer check), 45 the export, 5 the delete, else the store.
StoreOutcome run_store_key(const DayStore& d);
// Before an F7 / F8 day step: when asked (text typed past the first line)
// the save-or-exit question, whose first button stores the day through
// run_store_key. STORE_STORED when the step goes on (stored, declined, or
// nothing asked); otherwise what run_store_key answered.
StoreOutcome save_before_step(const DayStore& d, bool ask);

// The text being typed (edit_buffer) into one line of a day record through
// the entry filter: at most chars characters, the rest of the line's size
// bytes NUL.
void store_typed_line(char* target, int chars, int size);

// True when the two MM-DD-YY texts are the same day.
bool same_day_date(const char* a, const char* b);
// The key text of a date field's day; the current date is kept.
void key_of_date(const char* date, char key[DAY_KEY_SIZE]);
// True when the current date is the system date (year and day of year).
bool current_date_is_today();
// True when one of the texts (each of width bytes, `count` of them, the
// stride apart) holds a printable character other than a blank.
bool texts_hold_print(const char* first, int stride, int count, int width);
