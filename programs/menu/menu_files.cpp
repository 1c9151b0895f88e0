/*
 * Fetches and replaces one flag word in the parameters database and collects names from the
 * customer database. Each function opens the database it needs, takes a lock, positions on a
 * record, works on it and closes the database again, so nothing is kept between calls. A step that
 * fails stops the ones after it and leaves -1, or the names gathered so far, as the result.
 */
#include "menu_files.h"

#include <cstring>

#include "engine/database.h"
#include "shell/parameters.h"

namespace {

// The menu uses the printer flag of record "2", at offset 12.
constexpr uint16_t PRINTER_FLAG_OFFSET = 12;

// CUSTOMER.TDB, 892-byte records keyed on the name (66 bytes at offset 0).
constexpr uint16_t CUSTOMER_NAME_LENGTH = 66;
// Each field starts where the one before it ends, so changing a length moves every later offset: 0
// + 66 = 66, 66 + 61 = 127, and so on to 736 + 156 = 892, the record size.
const FieldDescriptor CUSTOMER_FIELDS[] = {
    {0, 66, 24, FIELD_INDEXED | FIELD_UNIQUE, "CUSTOMER.TDX"},
    {66, 61, 24, 0, ""},
    {127, 26, 24, 0, ""},
    {153, 26, 24, 0, ""},
    {179, 26, 24, 0, ""},
    {205, 11, 24, 0, ""},
    {216, 26, 24, 0, ""},
    {242, 26, 24, 0, ""},
    {268, 156, 24, 0, ""},
    {424, 156, 24, 0, ""},
    {580, 156, 24, 0, ""},
    {736, 156, 24, 0, ""},
};
constexpr uint16_t CUSTOMER_FIELD_COUNT = 12;

}  // namespace

int read_printer_flag() {
    Database* db = db_open("TAVPARAM.TDB", "r", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
    if (db == nullptr) {
        return -1;
    }
    int flag = -1;
    uint8_t record[PARAMETER_RECORD_SIZE] = {};
    if (db_lock(db, DB_LOCK_READ_WAIT) == 0 && db_find(db, 0, PARAMETER_KEY) == 1 &&
        db_read_record(db, record) == 0) {
        flag = parameter_word(record + PRINTER_FLAG_OFFSET);
    }
    db_close(db);
    return flag;
}

int save_printer_flag(int flag) {
    Database* db = db_open("TAVPARAM.TDB", "r+", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
    if (db == nullptr) {
        return -1;
    }
    int result = -1;
    uint8_t record[PARAMETER_RECORD_SIZE] = {};
    // db_find signals a hit with 1, while the lock and the read signal success with 0. The &&
    // order keeps a failed lock from going on to the search.
    if (db_lock(db, DB_LOCK_WRITE_WAIT) == 0 && db_find(db, 0, PARAMETER_KEY) == 1 &&
        db_read_record(db, record) == 0) {
        set_parameter_word(record + PRINTER_FLAG_OFFSET, flag);
        if (db_delete_current(db) == 0 && db_insert(db, record) == 0) {
            result = 0;
        }
    }
    // A failing close turns an earlier success into -1, so 0 also means that the close went
    // through.
    if (db_close(db) != 0) {
        result = -1;
    }
    return result;
}

std::vector<std::string> read_customer_names(size_t limit) {
    std::vector<std::string> names;
    Database* db = db_open("CUSTOMER.TDB", "r", CUSTOMER_FIELD_COUNT, CUSTOMER_FIELDS);
    if (db == nullptr) {
        return names;
    }
    if (db_lock(db, DB_LOCK_READ_WAIT) == 0 && db_first(db, 0) == 0) {
        const int32_t count = db_record_count(db);
        // The record count bounds the walk as well as the limit. Blank names are skipped below and
        // do not use up the limit.
        for (int32_t i = 0; i < count && names.size() < limit; ++i) {
            char name[CUSTOMER_NAME_LENGTH + 1] = {};
            if (db_read_field(db, 0, name) != 0) {
                break;
            }
            name[CUSTOMER_NAME_LENGTH] = 0;
            if (name[0] != 0) {
                names.emplace_back(name);
            }
            if (db_next(db, 0) != 0) {
                break;
            }
        }
    }
    db_close(db);
    return names;
}
