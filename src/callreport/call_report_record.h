// The sales call report record: one report of a sales call in SCALLREP.TDB,
// keyed by customer, call day and sequence number in SCALLREP.TDX.
//
// SalesCallReportRecord, 1070 bytes; every field a NUL-terminated text,
// key type 24 (string):
//   offset  size  field
//   0       74    0 report key (below); indexed, unique, index file
//                   SCALLREP.TDX
//   74      5     1 day number of the call date, 4 digits with leading
//                   zeros ("0001" .. "5845")
//   79      9     2 call date: MM-DD-YY
//   88      124   3 participant names: 4 entries of 31 bytes (30
//                   characters + NUL), entry i at 88 + 31 x i
//   212     124   4 participant titles: 4 entries of 31 bytes, title i
//                   belongs to name i
//   336     124   5 products discussed: 4 entries of 31 bytes
//   460     61    6 business potential: 60 characters + NUL
//   521     183   7 action items: 3 lines of 61 bytes
//   704     366   8 meeting summary: 6 lines of 61 bytes
// The engine sees each of the fields 3, 4, 5, 7 and 8 as one field.
//
// Report key, inside its 74 bytes:
//   customer name (1..65 characters, no DEL)  DEL (127)
//   day number of the call date (4 digits)     DEL (127)
//   sequence number "01" .. "99"
// then NUL. Keys compare as strings, so one customer's reports follow each
// other by day number and then by sequence number; each new report of a
// customer and day takes the first free sequence number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database.h"

constexpr const char* CALL_REPORT_FILE = "SCALLREP.TDB";
constexpr const char* CALL_REPORT_INDEX_FILE = "SCALLREP.TDX";
constexpr uint16_t CALL_REPORT_RECORD_SIZE = 1070;
constexpr int CALL_REPORT_FIELD_COUNT = 9;
constexpr uint16_t CALL_REPORT_KEY_TYPE = 24;

constexpr int CALL_KEY_FIELD = 0;
constexpr int CALL_DAY_FIELD = 1;
constexpr int CALL_DATE_FIELD = 2;
constexpr int CALL_NAMES_FIELD = 3;
constexpr int CALL_TITLES_FIELD = 4;
constexpr int CALL_PRODUCTS_FIELD = 5;
constexpr int CALL_POTENTIAL_FIELD = 6;
constexpr int CALL_ACTIONS_FIELD = 7;
constexpr int CALL_SUMMARY_FIELD = 8;

constexpr int CALL_KEY_SIZE = 74;
constexpr int CALL_DAY_SIZE = 5;
constexpr int CALL_DATE_SIZE = 9;
constexpr int CALL_ENTRY_COUNT = 4;  // participants and products
constexpr int CALL_ENTRY_SIZE = 31;
constexpr int CALL_LINE_SIZE = 61;   // business potential, action items, summary
constexpr int CALL_ACTION_LINES = 3;
constexpr int CALL_SUMMARY_LINES = 6;

// The longest customer name: the name, two DELs, the day number and the
// sequence number fill the key with its NUL.
constexpr int CUSTOMER_NAME_MAX = 65;
constexpr char KEY_SEPARATOR = 127;
constexpr int FIRST_SEQUENCE = 1;
constexpr int LAST_SEQUENCE = 99;

struct SalesCallReportRecord {
    char key[CALL_KEY_SIZE];
    char day_number[CALL_DAY_SIZE];
    char call_date[CALL_DATE_SIZE];
    char participant_names[CALL_ENTRY_COUNT][CALL_ENTRY_SIZE];
    char participant_titles[CALL_ENTRY_COUNT][CALL_ENTRY_SIZE];
    char products[CALL_ENTRY_COUNT][CALL_ENTRY_SIZE];
    char business_potential[CALL_LINE_SIZE];
    char action_items[CALL_ACTION_LINES][CALL_LINE_SIZE];
    char meeting_summary[CALL_SUMMARY_LINES][CALL_LINE_SIZE];
};
static_assert(sizeof(SalesCallReportRecord) == CALL_REPORT_RECORD_SIZE);
static_assert(offsetof(SalesCallReportRecord, day_number) == 74);
static_assert(offsetof(SalesCallReportRecord, call_date) == 79);
static_assert(offsetof(SalesCallReportRecord, participant_names) == 88);
static_assert(offsetof(SalesCallReportRecord, participant_titles) == 212);
static_assert(offsetof(SalesCallReportRecord, products) == 336);
static_assert(offsetof(SalesCallReportRecord, business_potential) == 460);
static_assert(offsetof(SalesCallReportRecord, action_items) == 521);
static_assert(offsetof(SalesCallReportRecord, meeting_summary) == 704);

extern const FieldDescriptor CALL_REPORT_FIELDS[CALL_REPORT_FIELD_COUNT];

// The report key of a customer name, a 4-digit day number text and a
// sequence number 1..99, into key (CALL_KEY_SIZE bytes, NUL-padded).
// Returns false and leaves key empty when the name is empty, longer than
// CUSTOMER_NAME_MAX or holds a DEL, the day text is not 4 digits, or the
// sequence number is outside 1..99.
bool make_call_report_key(const char* customer, const char* day_number, int sequence, char key[CALL_KEY_SIZE]);

// True when the report key belongs to this customer: the key's text up to
// its first DEL is the whole name. A name that is only part of another
// customer's name does not take that customer's reports.
bool key_of_customer(const char* key, const char* customer);

// The customer name of a report key (up to, not including, its first DEL)
// into name (size bytes, always NUL-terminated).
void customer_of_key(const char* key, char* name, size_t size);
