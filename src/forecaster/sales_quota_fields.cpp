// The field table and the key of QUOTAS.TDB (layout in sales_quota.h),
// apart from the quota's loading so that a tool can write quota records.
#include "key_compare.h"
#include "sales_quota.h"

const FieldDescriptor QUOTA_FIELDS[QUOTA_FIELD_COUNT] = {
    {0, 2, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, "QUOTAS.TDX"},
    {2, 13, KEY_STRING, 0, ""},
    {15, 13, KEY_STRING, 0, ""},
    {28, 13, KEY_STRING, 0, ""},
    {41, 13, KEY_STRING, 0, ""},
};

namespace {

constexpr int FIRST_QUOTA_YEAR = 1;   // 1994
constexpr int LAST_QUOTA_YEAR = 16;   // 2009

}  // namespace

char quota_key_char(int year_index) {
    if (year_index < FIRST_QUOTA_YEAR || year_index > LAST_QUOTA_YEAR) return 0;
    return static_cast<char>('0' + year_index);
}
