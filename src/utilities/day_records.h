// The day records of the calendar and the activity tickler, as stored.
// Both are found by the four-digit day number of their date (day_number.h);
// two days can share one number, so a record belongs to a day only when its
// date field holds that day's date.
//
// CalendarDayRecord (CALENDAR.TDB, 670 bytes, three string fields):
//   offset  size  field
//   0       5     key: the day number as four digits and NUL; unique index
//                 CALENDAR.TDX
//   5       9     date: MM-DD-YY and NUL
//   14      656   sixteen lines of 41 bytes (up to 40 characters and NUL):
//                 5:00, 6:00 .. 12:00 (AM column), 1:00 .. 8:00 (PM column);
//                 an empty line is all NUL
//
// TicklerDayRecord (TICKLER.TDB, 502 bytes, three string fields):
//   offset  size  field
//   0       5     key: the day number as four digits and NUL; unique index
//                 TICKLER.TDX
//   5       9     date: MM-DD-YY and NUL
//   14      488   eight activities of 61 bytes (up to 60 characters and
//                 NUL), Activity 1 first; an empty activity is all NUL
//
// Field tables: every field of key type 24 (string); field 0 indexed and
// unique, fields 1 and 2 not indexed.
#pragma once

#include <cstdint>

#include "database.h"

constexpr int DAY_KEY_SIZE = 5;
constexpr int DATE_FIELD_SIZE = 9;
constexpr int DAY_RECORD_FIELD_COUNT = 3;
constexpr uint16_t DAY_RECORD_DATE_FIELD = 1;

constexpr int CALENDAR_LINES = 16;
constexpr int CALENDAR_LINE_SIZE = 41;
constexpr int TICKLER_ACTIVITIES = 8;
constexpr int TICKLER_ACTIVITY_SIZE = 61;

constexpr const char* CALENDAR_FILE = "CALENDAR.TDB";
constexpr const char* CALENDAR_INDEX_FILE = "CALENDAR.TDX";
constexpr const char* TICKLER_FILE = "TICKLER.TDB";
constexpr const char* TICKLER_INDEX_FILE = "TICKLER.TDX";

struct CalendarDayRecord {
    char key[DAY_KEY_SIZE];
    char date[DATE_FIELD_SIZE];
    char lines[CALENDAR_LINES][CALENDAR_LINE_SIZE];
};
static_assert(sizeof(CalendarDayRecord) == 670);

struct TicklerDayRecord {
    char key[DAY_KEY_SIZE];
    char date[DATE_FIELD_SIZE];
    char activities[TICKLER_ACTIVITIES][TICKLER_ACTIVITY_SIZE];
};
static_assert(sizeof(TicklerDayRecord) == 502);

constexpr uint16_t CALENDAR_RECORD_SIZE = sizeof(CalendarDayRecord);
constexpr uint16_t TICKLER_RECORD_SIZE = sizeof(TicklerDayRecord);

extern const FieldDescriptor CALENDAR_FIELDS[DAY_RECORD_FIELD_COUNT];
extern const FieldDescriptor TICKLER_FIELDS[DAY_RECORD_FIELD_COUNT];
