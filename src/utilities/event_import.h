// The database import utility: calendar or tickler days loaded from a
// plain text file, one line a day: the date MM-DD-YY and the day's entries
// separated by '|' (16 hour lines of up to 40 characters for the calendar,
// 8 activities of up to 60 for the tickler). Lines already stored go to
// DUPREC.LOG, lines with a bad date to BADREC.LOG; a result box counts
// them and offers another file.
//
// DUPREC.LOG / BADREC.LOG (recreated for each file, CR LF line ends):
//   title: 2 line ends, 32 blanks + "Duplicate Record Log" (35 blanks +
//          "Bad Record Log"), 4 line ends
//   entry: 3 blanks, the date's printable characters (at most 8), '|',
//          then each slot's printable characters (at most 40 / 60) and '|',
//          then 2 line ends
#pragma once

#include <cstdint>

constexpr int IMPORT_FILE_NAME_SIZE = 13;  // 12 characters and NUL
constexpr int IMPORT_STOPPED = -5;

struct EventImportState {
    char file_to_import[IMPORT_FILE_NAME_SIZE];
    int32_t duplicate_count;
    int32_t bad_record_count;
    int target;   // 7 calendar, 8 tickler
    int aborted;  // 1 when the user gave up at the file-name prompt
};
extern EventImportState event_import_state;

// The whole utility for a target (7 calendar, 8 tickler): returns when the
// user declines another file, aborts, or a database error ended it.
void run_import_utility(int target);

// The window (target below 10: titled grey box; + 10 the aborted box; + 20
// inside the result box, no frame).
void draw_import_window(int target, int x, int y);
// The file-name prompt; false when the user aborted.
bool ask_import_file_name(int x, int y);
// One file into CALENDAR.TDB / TICKLER.TDB: 0 done, IMPORT_STOPPED after a
// database status box.
int read_calendar_import_file(int unused);
int read_tickler_import_file(int unused);
// True when a typed name is a valid file name of the current directory:
// 1 to 8 characters before its first '.', no '/' and no "..".
bool import_name_is_valid(const char* name);
// True when a date field is a real day MM-DD-YY of 1994..2009.
bool import_date_is_valid(const char* date);

// The contents of the import's boxes drawn inside ask_choice (the parts of
// import_box_text_hook).
void import_box_text(int part, int x, int y);
void show_import_aborted();
