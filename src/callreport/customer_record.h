// The customer record of CUSTOMER.TDB, written by the suite's customer
// list module; the call report's contact transfer and the main menu read
// it, tavro-init writes sample records.
//
// CustomerRecord, 892 bytes, twelve fields, every field key type 24
// (string), each a NUL-terminated text:
//   field  offset  size  content
//   0      0       66    customer name (the key); unique index CUSTOMER.TDX
//   1      66      61    not read by this suite's programs
//   2      127     26    not read
//   3      153     26    not read
//   4      179     26    not read
//   5      205     11    not read
//   6      216     26    not read
//   7      242     26    not read
//   8      268     156   contact names: 6 entries of 26 bytes
//   9      424     156   contact titles: 6 entries of 26 bytes, title i
//                        belongs to contact i
//   10     580     156   contact phone numbers: 6 entries of 26 bytes
//   11     736     156   6 entries of 26 bytes, not read
#pragma once

#include <cstddef>
#include <cstdint>

#include "database.h"

constexpr const char* CUSTOMER_FILE = "CUSTOMER.TDB";
constexpr const char* CUSTOMER_INDEX_FILE = "CUSTOMER.TDX";
constexpr uint16_t CUSTOMER_RECORD_SIZE = 892;
constexpr int CUSTOMER_FIELD_COUNT = 12;
constexpr int CUSTOMER_NAME_SIZE = 66;
constexpr int CUSTOMER_CONTACTS = 6;
constexpr int CUSTOMER_CONTACT_SIZE = 26;

struct CustomerRecord {
    char name[CUSTOMER_NAME_SIZE];
    char field1[61];
    char field2[26];
    char field3[26];
    char field4[26];
    char field5[11];
    char field6[26];
    char field7[26];
    char contact_names[CUSTOMER_CONTACTS][CUSTOMER_CONTACT_SIZE];
    char contact_titles[CUSTOMER_CONTACTS][CUSTOMER_CONTACT_SIZE];
    char contact_phones[CUSTOMER_CONTACTS][CUSTOMER_CONTACT_SIZE];
    char field11[CUSTOMER_CONTACTS][CUSTOMER_CONTACT_SIZE];
};
static_assert(sizeof(CustomerRecord) == CUSTOMER_RECORD_SIZE);
static_assert(offsetof(CustomerRecord, contact_names) == 268);
static_assert(offsetof(CustomerRecord, contact_titles) == 424);
static_assert(offsetof(CustomerRecord, contact_phones) == 580);
static_assert(offsetof(CustomerRecord, field11) == 736);

extern const FieldDescriptor CUSTOMER_FIELDS[CUSTOMER_FIELD_COUNT];
