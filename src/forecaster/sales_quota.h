// The salesperson's quotas by fiscal year, read for the forecast report.
//
// QuotaRecord (QUOTAS.TDB), 54 bytes, five fields, each a NUL-ended text
// (key type 24, string); field 0 indexed and unique in QUOTAS.TDX:
//   field  offset  size  content
//   0      0       2     key: '0' + year_index ('1' 1994 .. '9' 2002, then
//                        ':' .. '@' for 2003 .. 2009), NUL
//   1      2       13    account quota (forecast type 1)
//   2      15      13    account and product quota (type 2)
//   3      28      13    product quota (type 3)
//   4      41      13    product category quota (type 4)
// The quotas are entered by another module of the suite; the forecaster
// only reads them.
#pragma once

#include "database.h"

constexpr int QUOTA_FIELD_COUNT = 5;
constexpr int QUOTA_KEY_SIZE = 2;
constexpr int QUOTA_AMOUNT_SIZE = 13;
constexpr int QUOTA_DATABASE = 1;  // the database number of its status boxes

struct QuotaRecord {
    char key[QUOTA_KEY_SIZE];
    char quotas[4][QUOTA_AMOUNT_SIZE];  // by forecast type 1..4
};
static_assert(sizeof(QuotaRecord) == 54);

constexpr const char* QUOTA_FILE = "QUOTAS.TDB";

extern const FieldDescriptor QUOTA_FIELDS[QUOTA_FIELD_COUNT];

// The unit's buffer: the record last read.
struct SalesQuotaState {
    QuotaRecord record;
};
extern SalesQuotaState sales_quota_state;

// The key character of a fiscal year index 1..16; 0 for any other index.
char quota_key_char(int year_index);
