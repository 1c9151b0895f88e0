// The month table MONTHS.TDB, from which the date-selection menu draws its
// day grid, and the grid's cell test. The file comes with the suite's data
// (tavro-init makes it); no program of the suite writes it.
//
// MonthTableRecord (MONTHS.TDB, 26 bytes, two string fields):
//   offset  size  field
//   0       2     key: the year index 1..16 as a 16-bit little-endian word
//                 (high byte 0), so that as a string it is the one-character
//                 key; unique index MONTHS.TDX
//   2       24    twelve 16-bit little-endian words, January first: the
//                 weekday of the 1st of that month, 0 Sunday .. 6 Saturday
//                 (the grid column of day 1)
// Field table: both fields of key type 24 (string); field 0 indexed and
// unique, field 1 not indexed.
#pragma once

#include <cstdint>

#include "database.h"

constexpr const char* MONTH_TABLE_FILE = "MONTHS.TDB";
constexpr const char* MONTH_TABLE_INDEX_FILE = "MONTHS.TDX";
constexpr int MONTH_TABLE_FIELD_COUNT = 2;
constexpr int MONTHS_DATABASE_NUMBER = 11;  // the missing-database box's number
constexpr int DAY_CELL_EMPTY = 2;

struct MonthTableRecord {
    uint8_t key[2];
    uint8_t first_weekday[12][2];
};
static_assert(sizeof(MonthTableRecord) == 26);

constexpr uint16_t MONTH_TABLE_RECORD_SIZE = sizeof(MonthTableRecord);

extern const FieldDescriptor MONTH_TABLE_FIELDS[MONTH_TABLE_FIELD_COUNT];

inline int month_table_word(const uint8_t bytes[2]) { return bytes[0] | (bytes[1] << 8); }
inline void set_month_table_word(uint8_t bytes[2], int value) {
    bytes[0] = static_cast<uint8_t>(value & 0xFF);
    bytes[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// The weekday (0 Sunday .. 6 Saturday) of the 1st of a month of a year
// index, counted from 1 January 1994, a Saturday: what the table holds. -1
// for a month or year index outside the range.
int month_first_weekday(int year_index, int month);

// The table's record of one year index, as it is stored.
void make_month_table_record(MonthTableRecord* record, int year_index);

// Reads the record whose key is the key word of the module's month table
// buffer into that buffer (a key that is not stored leaves the buffer as
// it was). When MONTHS.TDB cannot be opened or locked: the missing-database
// box for the months database, back_out_flag 99 and mode_word 99.
void load_month_table();

// 2 (DAY_CELL_EMPTY) when the grid cell (column 0 Sunday .. 6 Saturday,
// row 0..5) of the current month holds no day, with day 1 in column
// first_weekday of row 0; else 0.
int check_day_cell(int column, int row, int first_weekday);
