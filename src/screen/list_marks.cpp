// The marks a list's walk starts from (list_marks.h).
#include "list_marks.h"

#include <cstring>

namespace {

// The field is too long to be kept: no marks, every walk from the first
// record.
bool markable(const Database* db, uint16_t field) {
    return field < db->field_count && db->fields[field].length <= LIST_MARK_KEY_SIZE;
}

bool take_mark(Database* db, uint16_t field, int32_t entry, ListMark& mark) {
    mark.entry = entry;
    if (db_get_position(db, &mark.position) != 0 || mark.position == 0) return false;
    std::memset(mark.key, 0, sizeof mark.key);
    return db_read_field(db, field, mark.key) == 0;
}

// The walk put on the mark's record: true when it still holds the field
// bytes the mark was taken with, with the index cursor on it.
bool go_to_mark(Database* db, uint16_t field, const ListMark& mark) {
    uint8_t key[LIST_MARK_KEY_SIZE] = {};
    if (db_set_position(db, &mark.position) != 0) return false;
    if (db_read_field(db, field, key) != 0) return false;
    if (std::memcmp(key, mark.key, db->fields[field].length) != 0) return false;
    return db_align(db, field) == 0;
}

// Keeps every other mark of the table (those on a page that is a multiple
// of the doubled stride).
void thin_marks(ListMarks& marks) {
    marks.stride *= 2;
    int kept = 0;
    for (int i = 0; i < marks.count; i++) {
        const int32_t page = marks.marks[i].entry / LIST_MARK_PAGE;
        if (page % marks.stride == 0) marks.marks[kept++] = marks.marks[i];
    }
    marks.count = kept;
}

void keep_in_table(ListMarks& marks, const ListMark& mark) {
    const int32_t page = mark.entry / LIST_MARK_PAGE;
    if (page % marks.stride != 0) return;
    int at = marks.count;
    while (at > 0 && marks.marks[at - 1].entry >= mark.entry) at--;
    if (at < marks.count && marks.marks[at].entry == mark.entry) {
        marks.marks[at] = mark;
        return;
    }
    if (marks.count == LIST_MARKS) {
        thin_marks(marks);
        keep_in_table(marks, mark);
        return;
    }
    std::memmove(&marks.marks[at + 1], &marks.marks[at], sizeof(ListMark) * static_cast<size_t>(marks.count - at));
    marks.marks[at] = mark;
    marks.count++;
}

void keep_recent(ListMarks& marks, const ListMark& mark) {
    for (ListMark& r : marks.recent)
        if (r.position != 0 && r.entry == mark.entry) {
            r = mark;
            return;
        }
    marks.recent[marks.recent_next] = mark;
    marks.recent_next = (marks.recent_next + 1) % LIST_RECENT_MARKS;
}

// The kept mark nearest at or before entry, or null.
const ListMark* nearest_mark(const ListMarks& marks, int32_t entry) {
    const ListMark* best = nullptr;
    for (int i = 0; i < marks.count && marks.marks[i].entry <= entry; i++) best = &marks.marks[i];
    for (const ListMark& r : marks.recent)
        if (r.position != 0 && r.entry <= entry && (best == nullptr || r.entry > best->entry)) best = &r;
    return best;
}

}  // namespace

void list_marks_reset(ListMarks& marks) {
    marks.records = -1;
    marks.stride = 1;
    marks.count = 0;
    marks.recent_next = 0;
    for (ListMark& r : marks.recent) r = ListMark{};
}

int32_t list_walk_start(ListMarks& marks, Database* db, uint16_t field, int32_t entry, int32_t records) {
    if (marks.stride < 1 || marks.records != records) {
        list_marks_reset(marks);
        marks.records = records;
    }
    if (records <= 0) return 0;
    if (markable(db, field)) {
        const ListMark* mark = nearest_mark(marks, entry);
        if (mark != nullptr && mark->entry > 0) {
            if (go_to_mark(db, field, *mark)) return mark->entry;
            // The file changed under the marks: they are all dropped.
            list_marks_reset(marks);
            marks.records = records;
        }
    }
    return db_first(db, field) == 0 ? 0 : -1;
}

void list_walk_mark(ListMarks& marks, Database* db, uint16_t field, int32_t entry) {
    if (entry <= 0 || entry % LIST_MARK_PAGE != 0 || marks.stride < 1 || !markable(db, field)) return;
    ListMark mark{};
    if (!take_mark(db, field, entry, mark)) return;
    keep_recent(marks, mark);
    keep_in_table(marks, mark);
}
