// The field table of the personal information record (layout in
// personal_info.h) and its field access.
#include <cstddef>

#include "personal_info.h"

// Describes the four string fields of the record to the database and gives access to them by
// number, where field 1 is table row 0. Offsets come from the struct, so they follow a change of
// its layout.
const FieldDescriptor PERSONAL_INFO_FIELDS[PERSONAL_INFO_FIELD_COUNT] = {
    {offsetof(PersonalInfoRecord, name), PERSONAL_NAME_SIZE, 24, FIELD_INDEXED | FIELD_UNIQUE, "EXPENINF.TDX"},
    {offsetof(PersonalInfoRecord, employee_number), PERSONAL_NUMBER_SIZE, 24, 0, ""},
    {offsetof(PersonalInfoRecord, department), PERSONAL_NUMBER_SIZE, 24, 0, ""},
    {offsetof(PersonalInfoRecord, office), PERSONAL_OFFICE_SIZE, 24, 0, ""},
};

char* personal_info_field(PersonalInfoRecord* record, int field) {
    if (record == nullptr) return nullptr;
    switch (field) {
    case 1: return record->name;
    case 2: return record->employee_number;
    case 3: return record->department;
    case 4: return record->office;
    default: return nullptr;
    }
}

// Checks the range before indexing, so field 0 or 5 gives 0 and does not read outside the table.
int personal_info_field_size(int field) {
    if (field < 1 || field > PERSONAL_INFO_FIELD_COUNT) return 0;
    return PERSONAL_INFO_FIELDS[field - 1].length;
}
