// The month table's field table and contents, in a unit of their own so
// that a tool that only makes the file links nothing else of the suite.
#include <cstring>

#include "date_helpers.h"
#include "date_texts.h"
#include "key_compare.h"
#include "month_table.h"

namespace {

constexpr int DAYS_BEFORE_MONTH[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int FIRST_DAY_WEEKDAY = 6;  // 1 January 1994 was a Saturday

}  // namespace

const FieldDescriptor MONTH_TABLE_FIELDS[MONTH_TABLE_FIELD_COUNT] = {
    {0, 2, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, "MONTHS.TDX"},
    {2, 24, KEY_STRING, 0, ""},
};

int month_first_weekday(int year_index, int month) {
    if (year_index < FIRST_YEAR_INDEX || year_index > LAST_YEAR_INDEX || month < 1 || month > 12)
        return -1;
    int days = 0;
    for (int y = FIRST_YEAR_INDEX; y < year_index; y++) days += is_leap_year_index(y) ? 366 : 365;
    days += DAYS_BEFORE_MONTH[month - 1];
    if (month >= 3 && is_leap_year_index(year_index)) days++;
    return (FIRST_DAY_WEEKDAY + days) % 7;
}

void make_month_table_record(MonthTableRecord* record, int year_index) {
    std::memset(record, 0, sizeof *record);
    set_month_table_word(record->key, year_index);
    for (int month = 1; month <= 12; month++)
        set_month_table_word(record->first_weekday[month - 1], month_first_weekday(year_index, month));
}
