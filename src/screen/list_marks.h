// Where a list screen's walk of its database starts. While a list is
// shown its walk keeps marks of the page starts it passed (the record's
// position and the bytes of the field walked), so that a page is read from
// the nearest mark at or before it, not from the first record: a page at
// the end of a long list costs what a page at its start does.
//
// The database is opened and closed around each page, so a mark is
// trusted only while the record count is the one it was taken with and
// the record at its position still holds the same field bytes; anything
// else drops the marks and the walk starts at the first record, as it
// would without them.
#pragma once

#include <cstdint>

#include "database.h"

constexpr int LIST_MARKS = 256;
constexpr int LIST_RECENT_MARKS = 4;
constexpr int LIST_MARK_KEY_SIZE = 80;
constexpr int32_t LIST_MARK_PAGE = 16;

struct ListMark {
    int32_t entry;      // ordinal of the entry in the list, 0 = the first
    uint32_t position;  // its record
    uint8_t key[LIST_MARK_KEY_SIZE];
};

// The marks of one list. Page starts are kept in `marks` in entry order,
// every `stride`-th page; when the table is full every other mark goes and
// the stride doubles, so a walk from a mark passes at most `stride` pages.
// The last few page starts passed are kept in `recent` as well, whatever
// the stride, so F4 and F6 beside them start next to their page.
struct ListMarks {
    int32_t records;
    int32_t stride;
    int count;
    int recent_next;
    ListMark marks[LIST_MARKS];
    ListMark recent[LIST_RECENT_MARKS];
};

// Forgets every mark (a list shown anew, or one whose records changed).
void list_marks_reset(ListMarks& marks);

// Puts the walk of `field` (db locked) on the record of the kept mark
// nearest at or before entry `entry`, or on the first record when there is
// none: returns the ordinal of the entry it stands on (0 from the first
// record), or -1 after a failure of the engine (error word set). `records`
// is the record count read now; marks of another count are dropped. An
// empty database gives 0 with no record current.
int32_t list_walk_start(ListMarks& marks, Database* db, uint16_t field, int32_t entry, int32_t records);

// Called on the record the walk stands on, entry `entry` of the list: a
// page start (a multiple of 16) is kept as a mark.
void list_walk_mark(ListMarks& marks, Database* db, uint16_t field, int32_t entry);
