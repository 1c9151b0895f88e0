// selected_reports: the marks of one printout in SCALLTMP.TDB (layout in
// call_report_marks.h). Every operation opens (creating when missing),
// locks, works on and closes the file; every failure answers
// SELECTED_FAILED without a status box, and the caller goes on.
#include "call_report_marks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "call_report_select_calls.h"
#include "call_report_state.h"
#include "database.h"
#include "parameters.h"
#include "record_fields.h"

SelectedReportsState selected_reports_state;

namespace {

constexpr uint16_t MARK_KEY_TYPE = 24;
constexpr int MARK_COUNTER_FIELD = 0;
constexpr int32_t MARK_COUNTER_MAX = 999999;  // six digits and the NUL

const FieldDescriptor MARKS_FIELDS[MARKS_FIELD_COUNT] = {
    {offsetof(SelectedReportRecord, counter), MARK_COUNTER_SIZE, MARK_KEY_TYPE, FIELD_INDEXED | FIELD_UNIQUE,
     "SCALLTMP.TDX"},
    {offsetof(SelectedReportRecord, report_key), MARK_KEY_SIZE, MARK_KEY_TYPE, 0, ""},
};

SelectedReportRecord& mark() { return selected_reports_state.selected_report_image; }
SalesCallReportRecord& image() { return call_report_state.call_report_image; }

Database* open_marks() {
    Database* db = db_open(MARKS_FILE, "r+", MARKS_FIELD_COUNT, MARKS_FIELDS);
    if (db == nullptr && engine_error == ENGINE_E_MISSING) {
        if (db_create(MARKS_FILE, sizeof(SelectedReportRecord), MARKS_FIELD_COUNT, MARKS_FIELDS) != 0) return nullptr;
        db = db_open(MARKS_FILE, "r+", MARKS_FIELD_COUNT, MARKS_FIELDS);
    }
    if (db == nullptr) return nullptr;
    if (lock_with_retry(db, DB_LOCK_WRITE_WAIT) != 0) {
        db_close(db);
        return nullptr;
    }
    return db;
}

bool read_mark(Database* db) {
    if (db_read_record(db, &mark()) != 0) return false;
    mark().counter[MARK_COUNTER_SIZE - 1] = '\0';
    mark().report_key[MARK_KEY_SIZE - 1] = '\0';
    return true;
}

bool same_key(const char* a, const char* b) { return std::strncmp(a, b, MARK_KEY_SIZE) == 0; }

// Walks the marks in counter-index order up to the first whose report key
// is the image's; true with that record current. The walk visits at most
// the record count, so a damaged index cannot lead it round for ever.
bool find_marked(Database* db) {
    const int32_t records = db_record_count(db);
    if (records <= 0 || db_first(db, MARK_COUNTER_FIELD) != 0 || db_align(db, MARK_COUNTER_FIELD) != 0) return false;
    for (int32_t seen = 0; seen < records; seen++) {
        uint32_t position = 0;
        if (db_get_position(db, &position) != 0 || position == 0) return false;
        if (!read_mark(db)) return false;
        if (same_key(mark().report_key, image().key)) return true;
        if (db_next(db, MARK_COUNTER_FIELD) != 0) return false;
    }
    return false;
}

int add_mark(Database* db) {
    const int32_t records = db_record_count(db);
    if (records < 0) return SELECTED_FAILED;
    // Among records + 1 counters at least one is free.
    for (int32_t n = 0; n <= records && n <= MARK_COUNTER_MAX; n++) {
        char text[16] = {};
        std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
        char counter[MARK_COUNTER_SIZE] = {};
        std::memcpy(counter, text, MARK_COUNTER_SIZE - 1);
        if (db_find(db, MARK_COUNTER_FIELD, counter) != 0) continue;  // found, or an error: taken
        std::memset(&mark(), 0, sizeof mark());
        std::memcpy(mark().counter, counter, sizeof counter);
        std::memcpy(mark().report_key, image().key, MARK_KEY_SIZE);
        mark().report_key[MARK_KEY_SIZE - 1] = '\0';
        if (db_insert(db, &mark()) != 0) return SELECTED_FAILED;
        call_report_state.print_date_count++;
        return 0;
    }
    return SELECTED_FAILED;
}

// Reads the stored report of the image's key into the image, field by
// field with each field NUL-ended.
int load_report() {
    Database* db = db_open(CALL_REPORT_FILE, "r", CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS);
    if (db == nullptr) return SELECTED_FAILED;
    int result = SELECTED_FAILED;
    if (lock_with_retry(db, DB_LOCK_READ_WAIT) == 0 && db_find(db, CALL_KEY_FIELD, image().key) == 1) {
        result = read_record_fields(db, &image(), CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS) ? 0 : SELECTED_FAILED;
    }
    if (db_close(db) != 0) result = SELECTED_FAILED;
    return result;
}

// The mark with the n-th smallest counter (by its number, so that the
// marks come in the order they were made) into the image's key, and its
// report into the image.
int load_mark(Database* db, int n) {
    const int32_t records = db_record_count(db);
    if (n < 0 || n >= records || db_first(db, MARK_COUNTER_FIELD) != 0 || db_align(db, MARK_COUNTER_FIELD) != 0)
        return SELECTED_FAILED;
    std::vector<std::pair<long, SelectedReportRecord>> marks;
    for (int32_t seen = 0; seen < records; seen++) {
        uint32_t position = 0;
        if (db_get_position(db, &position) != 0 || position == 0) break;
        if (!read_mark(db)) return SELECTED_FAILED;
        marks.emplace_back(std::strtol(mark().counter, nullptr, 10), mark());
        if (db_next(db, MARK_COUNTER_FIELD) != 0) break;
    }
    if (n >= static_cast<int>(marks.size())) return SELECTED_FAILED;
    std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    mark() = marks[static_cast<size_t>(n)].second;
    std::memset(image().key, 0, sizeof image().key);
    std::memcpy(image().key, mark().report_key, MARK_KEY_SIZE);
    image().key[CALL_KEY_SIZE - 1] = '\0';
    return load_report();
}

}  // namespace

int selected_reports(int operation, int number) {
    Database* db = open_marks();
    if (db == nullptr) return SELECTED_FAILED;
    int result = 0;
    switch (operation) {
        case SELECTED_ADD:
            result = add_mark(db);
            break;
        case SELECTED_REMOVE:
            if (find_marked(db)) {
                if (db_delete_current(db) != 0)
                    result = SELECTED_FAILED;
                else if (db_record_count(db) == 0)
                    result = SELECTED_NOW_EMPTY;
            }
            break;
        case SELECTED_LOAD:
            result = load_mark(db, number);
            break;
        case SELECTED_TEST:
            result = find_marked(db) ? SELECTED_IS_MARKED : 0;
            break;
        case SELECTED_COUNT:
            call_report_state.print_date_count = db_record_count(db);
            break;
        default:
            break;
    }
    if (db_close(db) != 0) return SELECTED_FAILED;
    return result;
}
