// The calendar and tickler reports: a day printed to CALENDAR.PRN /
// TICKLER.PRN (sent to LPT1 or kept, as the printer flag says) or exported
// to CALENDAR.TXT / TICKLER.TXT; and, in the editions below 200 and from
// 500 to 599, the dates marked for one printout in CALTMP.TDB / TICKTMP.TDB.
//
// PrintDateRecord (CALTMP.TDB, TICKTMP.TDB; 21 bytes, three string fields,
// unique index CALTMP.TDX / TICKTMP.TDX on field 0):
//   offset  size  field
//   0       7     key: a sequence number as decimal text ("0", "1", ...)
//   7       5     never written (NUL)
//   12      9     date MM-DD-YY of a day chosen for printing
//
// Every file is written in the text form of the suite's files: each line
// ends with CR LF.
#pragma once

#include <cstdint>
#include <cstdio>

#include "database.h"

struct PrintDateRecord {
    char key[7];
    char unused[5];
    char date[9];
};
static_assert(sizeof(PrintDateRecord) == 21);

extern const FieldDescriptor PRINT_DATE_FIELDS[3];

constexpr const char* CALTMP_FILE = "CALTMP.TDB";
constexpr const char* CALTMP_INDEX_FILE = "CALTMP.TDX";
constexpr const char* TICKTMP_FILE = "TICKTMP.TDB";
constexpr const char* TICKTMP_INDEX_FILE = "TICKTMP.TDX";

// Operations of print_date_list.
constexpr int PRINT_DATE_ADD = 0;
constexpr int PRINT_DATE_REMOVE = 1;
constexpr int PRINT_DATE_FETCH = 2;
constexpr int PRINT_DATE_TEST = 3;
constexpr int PRINT_DATE_COUNT = 4;
// Results of print_date_list.
constexpr int PRINT_DATE_DONE = 0;
constexpr int PRINT_DATE_FAILED = 5;
constexpr int PRINT_DATE_MARKED = 9;
constexpr int PRINT_DATE_EMPTY = -1;

struct DayReportState {
    // 1 while the day is printed from the printer icon of its screen (the
    // printer was checked already; the editor goes on afterwards).
    int from_printer_icon;
    // The number of marked dates (print_date_list 4).
    int print_date_count;
    // The layout of the calendar printout: 1 regular, 2 daytimer.
    int paper;
    // 1 from the F2 that ends a marking in the dates list with dates marked
    // until the printout that follows takes them: only then does a printout
    // print marked dates.
    int marked_printout;
};
extern DayReportState day_report_state;

// True in the editions that collect several dates for one printout, ask
// the copies and the layout, and append to the exports.
bool multi_day_edition();

// What differs between the calendar's and the tickler's reports
// (day_reports.cpp holds the two tables).
struct DayReport;
extern const DayReport CALENDAR_REPORT;
extern const DayReport TICKLER_REPORT;

// Print (mode_word 10) or export (45) of the day in the record buffer (and,
// in the multi-day editions, of every marked date).
void report_day(const DayReport& report);
void calendar_report();  // report_day(CALENDAR_REPORT)
void tickler_report();   // report_day(TICKLER_REPORT)

// The marked dates of the calendar / tickler printout (operations above).
int print_date_list(int operation, int number);
int tickler_print_date_list(int operation, int number);

// Forgets every marked date of the calendar (kind 0) / tickler (1)
// printout: CALTMP.TDB / TICKTMP.TDB and their index files are removed,
// print_date_count and marked_printout are 0. A marking starts with it
// and every way out of a marking or a printout ends with it, so no mark of
// an earlier list reaches a later printout.
void forget_marked_dates(int kind);

// The daytimer layout of one calendar text: at most 20 characters whole,
// else cut after the last blank of its first 20 (at 20 when there is none
// or the rest is shorter than 21) and continued after 12 blanks, 21
// characters a line, until every character is written. A text written
// whole ends in "\n"; a cut one has "\n" after its first part and between
// its continuation lines, none after the last (the next hour's line starts
// with its own "\n"). Every "\n" is written as CR LF.
void daytimer_text(std::FILE* file, const char* text);

// Writes text with every "\n" as CR LF.
void write_dos_text(std::FILE* file, const char* text);
