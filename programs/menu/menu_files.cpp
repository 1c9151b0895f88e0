#include "menu_files.h"

#include <algorithm>
#include <cstring>

#include "callreport/customer_record.h"
#include "engine/database.h"
#include "shell/parameters.h"

namespace {

// The menu uses the printer flag of record "2", at offset 12.
constexpr uint16_t PRINTER_FLAG_OFFSET = 12;

}  // namespace

int read_printer_flag() {
    Database* db = db_open("TAVPARAM.TDB", "r", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
    if (db == nullptr) {
        return engine_error == ENGINE_E_MISSING ? -1 : -2;
    }
    int flag = -1;
    uint8_t record[PARAMETER_RECORD_SIZE] = {};
    const int found = db_lock(db, DB_LOCK_READ_WAIT) != 0 ? -1 : db_find(db, 0, PARAMETER_KEY);
    if (found < 0) {
        flag = -2;
    } else if (found == 1) {
        flag = db_read_record(db, record) == 0 ? parameter_word(record + PRINTER_FLAG_OFFSET) : -2;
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

namespace {

// Reads field 0 (at most `length` bytes) of every record of a database in
// key order, handing each to `take` until it answers false; `*damaged`
// tells that the database is there but could not be read whole. True when
// the walk went through.
template <typename Take>
bool walk_key_field(const char* file, uint16_t field_count, const FieldDescriptor* fields, size_t length,
                    bool* damaged, Take take) {
    *damaged = false;
    Database* db = db_open(file, "r", field_count, fields);
    if (db == nullptr) {
        *damaged = engine_error != ENGINE_E_MISSING;
        return false;
    }
    const int32_t count = db_record_count(db);
    bool failed = count < 0 || db_lock(db, DB_LOCK_READ_WAIT) != 0 || (count > 0 && db_first(db, 0) != 0);
    std::vector<char> value(length + 1);
    for (int32_t i = 0; !failed && i < count; ++i) {
        std::fill(value.begin(), value.end(), '\0');
        if (db_read_field(db, 0, value.data()) != 0) {
            failed = true;
            break;
        }
        if (!take(std::string(value.data()))) break;
        if (i + 1 < count && db_next(db, 0) != 0) failed = true;
    }
    if (db_close(db) != 0) failed = true;
    *damaged = failed;
    return !failed;
}

}  // namespace

std::vector<std::string> read_customer_names(size_t limit, bool* damaged) {
    std::vector<std::string> names;
    const bool read = walk_key_field(CUSTOMER_FILE, CUSTOMER_FIELD_COUNT, CUSTOMER_FIELDS, CUSTOMER_NAME_SIZE,
                                     damaged, [&](const std::string& name) {
                                         if (!name.empty()) names.push_back(name);
                                         return names.size() < limit;
                                     });
    // A list read in part is no list: the names are dropped with the box.
    if (!read) names.clear();
    return names;
}

std::vector<std::string> read_forecast_accounts(int forecast_type, int year_index, size_t limit,
                                                bool* damaged) {
    // The forecast key: account name, DEL, the year ("~" and its letter for
    // a whole-account forecast, the letter alone with a product), DEL, ...
    constexpr uint16_t KEY_SIZE = 78;
    constexpr char DEL = 127;
    static const FieldDescriptor KEY_FIELD[1] = {{0, KEY_SIZE, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, "FORECAST.TDX"}};
    std::vector<std::string> names;
    *damaged = false;
    if (year_index < 1 || year_index > 16) return names;
    const std::string year = std::string(forecast_type == 1 ? "~" : "") + static_cast<char>('a' + year_index - 1);
    const bool read = walk_key_field("FORECAST.TDB", 1, KEY_FIELD, KEY_SIZE, damaged, [&](const std::string& k) {
        const size_t first = k.find(DEL);
        const size_t second = first == std::string::npos ? first : k.find(DEL, first + 1);
        if (second != std::string::npos && k.compare(first + 1, second - first - 1, year) == 0) {
            const std::string name = k.substr(0, first);
            if (!name.empty() && (names.empty() || names.back() != name)) names.push_back(name);
        }
        return names.size() < limit;
    });
    if (!read) names.clear();
    return names;
}
