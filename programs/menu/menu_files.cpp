#include "menu_files.h"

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
    if (db_lock(db, DB_LOCK_WRITE_WAIT) == 0 && db_find(db, 0, PARAMETER_KEY) == 1 &&
        db_read_record(db, record) == 0) {
        set_parameter_word(record + PRINTER_FLAG_OFFSET, flag);
        if (db_delete_current(db) == 0 && db_insert(db, record) == 0) {
            result = 0;
        }
    }
    if (db_close(db) != 0) {
        result = -1;
    }
    return result;
}

std::vector<std::string> read_customer_names(size_t limit, bool* damaged) {
    std::vector<std::string> names;
    *damaged = false;
    Database* db = db_open(CUSTOMER_FILE, "r", CUSTOMER_FIELD_COUNT, CUSTOMER_FIELDS);
    if (db == nullptr) {
        *damaged = engine_error != ENGINE_E_MISSING;
        return names;
    }
    const int32_t count = db_record_count(db);
    bool failed = count < 0 || db_lock(db, DB_LOCK_READ_WAIT) != 0 || (count > 0 && db_first(db, 0) != 0);
    for (int32_t i = 0; !failed && i < count && names.size() < limit; ++i) {
        char name[CUSTOMER_NAME_SIZE + 1] = {};
        if (db_read_field(db, 0, name) != 0) {
            failed = true;
            break;
        }
        name[CUSTOMER_NAME_SIZE] = 0;
        if (name[0] != 0) {
            names.emplace_back(name);
        }
        if (i + 1 < count && db_next(db, 0) != 0) failed = true;
    }
    if (db_close(db) != 0) failed = true;
    // A list read in part is no list: the names are dropped with the box.
    if (failed) {
        names.clear();
        *damaged = true;
    }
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
    Database* db = db_open("FORECAST.TDB", "r", 1, KEY_FIELD);
    if (db == nullptr) {
        *damaged = engine_error != ENGINE_E_MISSING;
        return names;
    }
    const int32_t count = db_record_count(db);
    bool failed = count < 0 || db_lock(db, DB_LOCK_READ_WAIT) != 0 || (count > 0 && db_first(db, 0) != 0);
    for (int32_t i = 0; !failed && i < count && names.size() < limit; ++i) {
        char key[KEY_SIZE + 1] = {};
        if (db_read_field(db, 0, key) != 0) {
            failed = true;
            break;
        }
        const std::string k(key);
        const size_t first = k.find(DEL);
        const size_t second = first == std::string::npos ? first : k.find(DEL, first + 1);
        if (second != std::string::npos && k.compare(first + 1, second - first - 1, year) == 0) {
            const std::string name = k.substr(0, first);
            if (!name.empty() && (names.empty() || names.back() != name)) names.push_back(name);
        }
        if (i + 1 < count && db_next(db, 0) != 0) failed = true;
    }
    if (db_close(db) != 0) failed = true;
    if (failed) {
        names.clear();
        *damaged = true;
    }
    return names;
}
