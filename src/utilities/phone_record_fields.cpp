// The field table of PHONE.TDB (layout in phone_dialer.h), apart from the
// dialer's screens so that a tool can write phone records without them.
#include <cstddef>

#include "key_compare.h"
#include "phone_dialer.h"

const FieldDescriptor PHONE_FIELDS[PHONE_FIELD_COUNT] = {
    {offsetof(PhoneRecord, name), PHONE_NAME_SIZE, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE,
     "PHONE.TDX"},
    {offsetof(PhoneRecord, title), PHONE_TITLE_SIZE, KEY_STRING, 0, ""},
    {offsetof(PhoneRecord, company), PHONE_COMPANY_SIZE, KEY_STRING, 0, ""},
    {offsetof(PhoneRecord, phone), PHONE_NUMBER_SIZE, KEY_STRING, 0, ""},
    {offsetof(PhoneRecord, fax), PHONE_FAX_SIZE, KEY_STRING, 0, ""},
};
