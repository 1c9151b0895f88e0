// The field table of CUSTOMER.TDB (layout in customer_record.h).
#include "customer_record.h"

#include "key_compare.h"

// Entries stand in record order, each giving offset, size, key type, flags and index file. Only
// the name is indexed, so the others leave the index name empty. A contact list counts as one
// field of 6 * 26 = 156 bytes; sizes written as numbers must follow the struct.
const FieldDescriptor CUSTOMER_FIELDS[CUSTOMER_FIELD_COUNT] = {
    {offsetof(CustomerRecord, name), CUSTOMER_NAME_SIZE, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE,
     "CUSTOMER.TDX"},
    {offsetof(CustomerRecord, field1), 61, KEY_STRING, 0, ""},
    {offsetof(CustomerRecord, field2), 26, KEY_STRING, 0, ""},
    {offsetof(CustomerRecord, field3), 26, KEY_STRING, 0, ""},
    {offsetof(CustomerRecord, field4), 26, KEY_STRING, 0, ""},
    {offsetof(CustomerRecord, field5), 11, KEY_STRING, 0, ""},
    {offsetof(CustomerRecord, field6), 26, KEY_STRING, 0, ""},
    {offsetof(CustomerRecord, field7), 26, KEY_STRING, 0, ""},
    {offsetof(CustomerRecord, contact_names), 156, KEY_STRING, 0, ""},
    {offsetof(CustomerRecord, contact_titles), 156, KEY_STRING, 0, ""},
    {offsetof(CustomerRecord, contact_phones), 156, KEY_STRING, 0, ""},
    {offsetof(CustomerRecord, field11), 156, KEY_STRING, 0, ""},
};
