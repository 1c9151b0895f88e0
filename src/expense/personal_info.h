// The personal information that heads the weekly printout: one record a
// name in EXPENINF.TDB, shown and edited on its own screen before each
// printout.
//
// PersonalInfoRecord, 94 bytes; every field a NUL-terminated text, key
// type 24 (string):
//   offset  size  field
//   0       31    0 name, up to 29 characters typed; indexed, unique,
//                   index file EXPENINF.TDX
//   31      16    1 employee number, up to 14 characters
//   47      16    2 department or cost number, up to 14 characters
//   63      31    3 office, up to 29 characters
#pragma once

#include <cstddef>
#include <cstdint>

#include "database.h"

constexpr const char* PERSONAL_INFO_FILE = "EXPENINF.TDB";
constexpr uint16_t PERSONAL_INFO_RECORD_SIZE = 94;
constexpr int PERSONAL_INFO_FIELD_COUNT = 4;
constexpr int PERSONAL_NAME_SIZE = 31;
constexpr int PERSONAL_NUMBER_SIZE = 16;
constexpr int PERSONAL_OFFICE_SIZE = 31;
constexpr int MODULE_PERSONAL_INFO = 66;

struct PersonalInfoRecord {
    char name[PERSONAL_NAME_SIZE];
    char employee_number[PERSONAL_NUMBER_SIZE];
    char department[PERSONAL_NUMBER_SIZE];
    char office[PERSONAL_OFFICE_SIZE];
};
static_assert(sizeof(PersonalInfoRecord) == PERSONAL_INFO_RECORD_SIZE);
static_assert(offsetof(PersonalInfoRecord, employee_number) == 31);
static_assert(offsetof(PersonalInfoRecord, department) == 47);
static_assert(offsetof(PersonalInfoRecord, office) == 63);

extern const FieldDescriptor PERSONAL_INFO_FIELDS[PERSONAL_INFO_FIELD_COUNT];

// The record in memory; the printout reads it from here.
extern PersonalInfoRecord personal_info_image;

// Field f (1..4) of a record and its size; null / 0 outside 1..4.
char* personal_info_field(PersonalInfoRecord* record, int field);
int personal_info_field_size(int field);

// The screen: mode_word MODE_PRINT (10) to print, 99 to leave, else the
// mode it had before.
void edit_personal_info();
void draw_personal_info_screen(int x0, int y0);
// which: 0 all four values, 11..14 one value with its box cleared first.
void draw_personal_info_values(int which, int x0, int y0);

// How many leading characters of text fit into width pixels when each
// character takes its width and one pixel more.
int fitting_characters(const char* text, int width);
