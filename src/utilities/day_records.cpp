// The field tables of CALENDAR.TDB and TICKLER.TDB (layouts in
// day_records.h).
#include "day_records.h"

#include <cstddef>

#include "key_compare.h"

// Row order gives the field numbers, so the date must stay second to match DAY_RECORD_DATE_FIELD
// (1). All sixteen lines form a single field of 16 x 41 = 656 bytes.
const FieldDescriptor CALENDAR_FIELDS[DAY_RECORD_FIELD_COUNT] = {
    {offsetof(CalendarDayRecord, key), DAY_KEY_SIZE, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE,
     "CALENDAR.TDX"},
    {offsetof(CalendarDayRecord, date), DATE_FIELD_SIZE, KEY_STRING, 0, ""},
    {offsetof(CalendarDayRecord, lines), CALENDAR_LINES * CALENDAR_LINE_SIZE, KEY_STRING, 0, ""},
};

// The eight activities are likewise one field, 8 x 61 = 488 bytes, so 5 + 9 + 488 covers the whole
// 502-byte record with no gap.
const FieldDescriptor TICKLER_FIELDS[DAY_RECORD_FIELD_COUNT] = {
    {offsetof(TicklerDayRecord, key), DAY_KEY_SIZE, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE,
     "TICKLER.TDX"},
    {offsetof(TicklerDayRecord, date), DATE_FIELD_SIZE, KEY_STRING, 0, ""},
    {offsetof(TicklerDayRecord, activities), TICKLER_ACTIVITIES * TICKLER_ACTIVITY_SIZE,
     KEY_STRING, 0, ""},
};
