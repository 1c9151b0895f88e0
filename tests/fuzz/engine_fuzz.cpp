// libFuzzer target of the record database engine.
//
// One input is a record file, an index file and operation bytes (layout in
// fuzz_input.h). The two files are written to a private directory as the
// database F.TDB / F.TDX and then put through every layer that reads them:
// the record list on its own, the index on its own, the database for
// reading, then the database and the index for writing, each driven by the
// operation bytes. Every call may fail, but it must fail with -1 and an
// engine code, and nothing may crash, leak, read out of bounds or hang.
// Every loop here is bounded, so a hang can only come from the engine.
//
// An input with two empty files instead builds a database from nothing and
// checks every step of it against a model (run_model below).
//
// A close that fails leaves its slot taken for the rest of the process, so
// the target stops at once when one does: that is a fault of its own.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "database.h"
#include "engine_error.h"
#include "fuzz_files.h"
#include "fuzz_input.h"

namespace {

// Bound of every walk: more steps than any input of a sensible size holds
// records or keys, so a loop in a list is seen as one.
constexpr uint32_t WALK_LIMIT = 5000;
// Operation bytes used per phase at most.
constexpr uint32_t OP_LIMIT = 48;

struct FuzzState {
    bool ready;
    FuzzFiles files;
};

FuzzState fuzz_state;

void remove_fuzz_dir() {
    if (!fuzz_state.ready) {
        return;
    }
    unlink(fuzz_state.files.tdb.c_str());
    unlink(fuzz_state.files.tdx.c_str());
    rmdir(fuzz_state.files.dir.c_str());
}

bool prepare_fuzz_dir() {
    if (fuzz_state.ready) {
        return true;
    }
    std::string base = "/tmp";
    const char* tmp = std::getenv("TMPDIR");
    // The index file's path must fit the descriptor's 64 bytes.
    if (tmp != nullptr && tmp[0] == '/' && std::strlen(tmp) < 32) {
        base = tmp;
    }
    std::string pattern = base + "/tavro-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        return false;
    }
    fuzz_state.files = fuzz_files_in(name.data());
    fuzz_state.ready = true;
    std::atexit(remove_fuzz_dir);
    return true;
}

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "engine fault: %s (engine error %d %s)\n", what, engine_error,
                 engine_error_name(engine_error));
    std::abort();
}

// Checks the engine's contract for one call: success clears the error word,
// failure is -1 with a non-zero code.
int checked(int result, int highest_ok, const char* call) {
    if (result >= 0 && result <= highest_ok) {
        if (engine_error != 0) {
            fault(call);
        }
    } else if (result != -1 || engine_error == 0) {
        fault(call);
    }
    return result;
}

// The operation bytes; past their end every read gives 0.
struct Ops {
    const uint8_t* bytes;
    size_t length;
    size_t at;
};

uint8_t op_byte(Ops& ops) {
    return ops.at < ops.length ? ops.bytes[ops.at++] : 0;
}

uint32_t op_word(Ops& ops) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(op_byte(ops)) << (8 * i);
    }
    return value;
}

bool ops_left(const Ops& ops) {
    return ops.at < ops.length;
}

// A position from the operation bytes: mostly small, so it lands on
// blocks of the file, sometimes anything at all.
uint32_t op_position(Ops& ops) {
    const uint8_t kind = op_byte(ops);
    if (kind < 0xF0) {
        return kind % 64;
    }
    return op_word(ops);
}

// A key value of the field's length: a short text from the operation
// bytes ("K" and digits like the corpus keys, or raw bytes).
void op_value(Ops& ops, uint8_t* value, size_t length) {
    std::memset(value, 0, length);
    const uint8_t kind = op_byte(ops);
    if (kind & 1) {
        char text[16];
        std::snprintf(text, sizeof text, "K%05u", static_cast<unsigned>(op_word(ops) % 2000));
        std::memcpy(value, text, std::min(length, std::strlen(text)));
    } else {
        const size_t used = std::min<size_t>(length, kind >> 4);
        for (size_t i = 0; i < used; ++i) {
            value[i] = op_byte(ops);
        }
    }
}

// ---------------------------------------------------------------------------
// The record list on its own.

void run_record_file(const FuzzFiles& files, Ops& ops) {
    RecordFile* file = record_file_open(files.tdb.c_str(), "r");
    if (file == nullptr) {
        checked(-1, 0, "record_file_open");
        return;
    }
    if (checked(record_file_lock(file, DB_LOCK_READ), 0, "record_file_lock") == 0) {
        const uint16_t size = file->header.record_size;
        std::vector<uint8_t> record(size + 1u);
        const uint32_t steps = std::min(file->header.count, WALK_LIMIT) + 2;
        for (uint32_t i = 0; i < steps; ++i) {
            if (checked(record_next(file), 0, "record_next") != 0) {
                break;
            }
            uint32_t position = 0;
            checked(record_get_position(file, &position), 0, "record_get_position");
            if (position == 0) {
                break;
            }
            checked(record_read(file, 0, record.data(), size), 0, "record_read");
        }
        for (uint32_t i = 0; i < 4 && ops_left(ops); ++i) {
            const uint32_t position = op_position(ops);
            if (checked(record_set_position(file, &position), 0, "record_set_position") == 0) {
                const uint16_t offset = static_cast<uint16_t>(op_byte(ops));
                const uint16_t length = static_cast<uint16_t>(op_byte(ops) + 1);
                std::vector<uint8_t> part(length);
                checked(record_read(file, offset, part.data(), length), 0, "record_read part");
                checked(record_next(file), 0, "record_next after set");
            }
        }
    }
    if (record_file_close(file) != 0) {
        fault("record_file_close");
    }
}

// ---------------------------------------------------------------------------
// The index on its own, read and then written.

uint16_t stored_key_size(const FuzzInput& input) {
    if (input.index_length < 8) {
        return FUZZ_KEY_LENGTH + 4;
    }
    return static_cast<uint16_t>(input.index_file[6] | (input.index_file[7] << 8));
}

void run_index_read(const FuzzFiles& files, uint16_t key_size, Ops& ops) {
    KeyPart parts[2];
    fuzz_key_parts(key_size, parts);
    IndexFile* index = index_open(files.tdx.c_str(), "r", 2, parts);
    if (index == nullptr) {
        checked(-1, 0, "index_open r");
        return;
    }
    if (checked(index_lock(index, DB_LOCK_READ), 0, "index_lock read") == 0) {
        std::vector<uint8_t> key(key_size);
        if (checked(index_first(index), 0, "index_first") == 0) {
            for (uint32_t i = 0; i < WALK_LIMIT; ++i) {
                checked(index_read_key(index, key.data()), 0, "index_read_key");
                if (checked(index_next(index), 0, "index_next") != 0 ||
                    index->cursor_block == 0) {
                    break;
                }
            }
        }
        for (uint32_t i = 0; i < 8 && ops_left(ops); ++i) {
            if (op_byte(ops) & 1) {
                const IndexCursor cursor{op_position(ops), static_cast<uint16_t>(op_byte(ops) % 16)};
                if (checked(index_set_cursor(index, &cursor), 0, "index_set_cursor") == 0) {
                    checked(index_read_key(index, key.data()), 0, "index_read_key at cursor");
                    checked(index_next(index), 0, "index_next at cursor");
                }
            } else {
                op_value(ops, key.data(), key.size());
                if (checked(index_find(index, key.data()), 1, "index_find") >= 0 &&
                    index->cursor_block != 0) {
                    checked(index_read_key(index, key.data()), 0, "index_read_key after find");
                }
            }
        }
    }
    if (index_close(index) != 0) {
        fault("index_close r");
    }
}

void run_index_write(const FuzzFiles& files, uint16_t key_size, Ops& ops) {
    KeyPart parts[2];
    fuzz_key_parts(key_size, parts);
    IndexFile* index = index_open(files.tdx.c_str(), "r+", 2, parts);
    if (index == nullptr) {
        checked(-1, 0, "index_open r+");
        return;
    }
    if (checked(index_lock(index, DB_LOCK_WRITE), 0, "index_lock write") == 0) {
        std::vector<uint8_t> key(key_size);
        for (uint32_t i = 0; i < OP_LIMIT && ops_left(ops); ++i) {
            const uint8_t op = op_byte(ops);
            op_value(ops, key.data(), key.size());
            if (key_size > 4) {
                const uint32_t position = op_position(ops);
                std::memcpy(key.data() + key_size - 4, &position, 4);
            }
            if (op & 1) {
                checked(index_delete(index, key.data()), 0, "index_delete");
            } else {
                checked(index_insert(index, key.data()), 0, "index_insert");
            }
        }
        if (checked(index_first(index), 0, "index_first after writes") == 0) {
            for (uint32_t i = 0; i < WALK_LIMIT; ++i) {
                if (checked(index_next(index), 0, "index_next after writes") != 0 ||
                    index->cursor_block == 0) {
                    break;
                }
            }
        }
    }
    if (index_close(index) != 0) {
        fault("index_close r+");
    }
}

// ---------------------------------------------------------------------------
// The database, as its callers use it.

bool has_current(Database* db) {
    uint32_t position = 0;
    return db_get_position(db, &position) == 0 && position != 0;
}

void read_current(Database* db, std::vector<uint8_t>& record) {
    if (has_current(db)) {
        checked(db_read_record(db, record.data()), 0, "db_read_record");
        uint8_t field[FUZZ_KEY_LENGTH];
        checked(db_read_field(db, 0, field), 0, "db_read_field");
    }
}

void close_database(Database* db) {
    if (db_close(db) != 0) {
        fault("db_close");
    }
}

void run_database_read(const FuzzFiles& files, Ops& ops) {
    const FieldDescriptor field = fuzz_field(files);
    Database* db = db_open(files.tdb.c_str(), "r", 1, &field);
    if (db == nullptr) {
        checked(-1, 0, "db_open r");
        return;
    }
    if (checked(db_lock(db, DB_LOCK_READ_WAIT), 0, "db_lock read") != 0) {
        close_database(db);
        return;
    }
    std::vector<uint8_t> record(db->record_file->header.record_size);
    const int32_t count = db_record_count(db);
    if (count > 0 && checked(db_first(db, 0), 0, "db_first") == 0) {
        read_current(db, record);
        const uint32_t steps = std::min(static_cast<uint32_t>(count), WALK_LIMIT);
        for (uint32_t i = 0; i < steps; ++i) {
            if (checked(db_next(db, 0), 0, "db_next") != 0 || !has_current(db)) {
                break;
            }
            read_current(db, record);
        }
    }
    uint8_t value[FUZZ_KEY_LENGTH];
    for (uint32_t i = 0; i < 8 && ops_left(ops); ++i) {
        const uint8_t op = op_byte(ops);
        if (op & 1) {
            const uint32_t position = op_position(ops);
            if (checked(db_set_position(db, &position), 0, "db_set_position") == 0) {
                read_current(db, record);
                checked(db_align(db, 0), 0, "db_align");
            }
        } else {
            op_value(ops, value, sizeof value);
            checked(db_find(db, 0, value), 1, "db_find");
            read_current(db, record);
            if (has_current(db)) {
                checked(db_align(db, 0), 0, "db_align after find");
                checked(db_next(db, 0), 0, "db_next after find");
            }
        }
    }
    close_database(db);
}

void run_database_write(const FuzzFiles& files, Ops& ops) {
    const FieldDescriptor field = fuzz_field(files);
    Database* db = db_open(files.tdb.c_str(), "r+", 1, &field);
    if (db == nullptr) {
        checked(-1, 0, "db_open r+");
        return;
    }
    if (checked(db_lock(db, DB_LOCK_WRITE_WAIT), 0, "db_lock write") != 0) {
        close_database(db);
        return;
    }
    std::vector<uint8_t> record(db->record_file->header.record_size);
    // A change that goes through on a handle that has found damage in its
    // files writes into a damaged database: a fault.
    auto change = [db](int result, const char* call) {
        const bool damage_seen = db->damage_seen;
        if (checked(result, 0, call) == 0 && damage_seen) {
            fault("a change went through after damage was found");
        }
    };
    for (uint32_t i = 0; i < OP_LIMIT && ops_left(ops); ++i) {
        const uint8_t op = op_byte(ops) % 4;
        if (op == 0) {
            std::fill(record.begin(), record.end(), static_cast<uint8_t>(i));
            op_value(ops, record.data(), FUZZ_KEY_LENGTH);
            const bool damage_seen = db->damage_seen;
            if (checked(db_insert(db, record.data()), 0, "db_insert") == 0 && damage_seen) {
                fault("an insert went through after damage was found");
            }
        } else if (op == 1) {
            uint8_t value[FUZZ_KEY_LENGTH];
            op_value(ops, value, sizeof value);
            if (checked(db_find(db, 0, value), 1, "db_find for delete") == 1) {
                change(db_delete_current(db), "db_delete_current found");
            }
        } else if (op == 2) {
            const uint32_t position = op_position(ops);
            if (checked(db_set_position(db, &position), 0, "db_set_position for delete") == 0 &&
                has_current(db)) {
                change(db_delete_current(db), "db_delete_current at position");
            }
        } else if (db_record_count(db) > 0) {
            if (checked(db_first(db, 0), 0, "db_first for delete") == 0 && has_current(db)) {
                change(db_delete_current(db), "db_delete_current first");
            }
        }
    }
    // Walk what is left.
    const int32_t count = db_record_count(db);
    if (count > 0 && checked(db_first(db, 0), 0, "db_first after writes") == 0) {
        const uint32_t steps = std::min(static_cast<uint32_t>(count), WALK_LIMIT);
        for (uint32_t i = 0; i < steps; ++i) {
            read_current(db, record);
            if (checked(db_next(db, 0), 0, "db_next after writes") != 0 || !has_current(db)) {
                break;
            }
        }
    }
    close_database(db);
}


// ---------------------------------------------------------------------------
// A fresh database checked against a model. An input whose two files are
// both empty stands for a database made here from nothing; the operation
// bytes then insert and delete keys of a small set, and after every step
// the engine must agree with a plain ordered map of what is stored: find
// results, the record a find leaves current, the record count, and the
// whole walk in key order with every record's bytes.

constexpr uint16_t MODEL_RECORD_SIZE = 16;
constexpr uint32_t MODEL_OP_LIMIT = 600;

using Model = std::map<std::string, uint8_t>;  // key text -> the record's fill byte

std::string model_key(Ops& ops) {
    const uint32_t n = op_byte(ops) | ((op_byte(ops) & 1u) << 8);
    char text[16];
    std::snprintf(text, sizeof text, "K%05u", static_cast<unsigned>(n));
    return text;
}

void model_value(const std::string& key, uint8_t value[FUZZ_KEY_LENGTH]) {
    std::memset(value, 0, FUZZ_KEY_LENGTH);
    std::memcpy(value, key.data(), std::min<size_t>(key.size(), FUZZ_KEY_LENGTH));
}

void model_record(const std::string& key, uint8_t fill, uint8_t* record) {
    std::memset(record, fill, MODEL_RECORD_SIZE);
    model_value(key, record);
}

// The current record must be the one stored under key.
void expect_current(Database* db, const std::string& key, uint8_t fill, const char* what) {
    uint8_t record[MODEL_RECORD_SIZE];
    uint8_t expected[MODEL_RECORD_SIZE];
    model_record(key, fill, expected);
    if (db_read_record(db, record) != 0 || std::memcmp(record, expected, sizeof record) != 0) {
        fault(what);
    }
}

void check_against_model(Database* db, const Model& model) {
    if (db_record_count(db) != static_cast<int32_t>(model.size())) {
        fault("model: record count");
    }
    if (model.empty()) {
        if (db_first(db, 0) != -1 || engine_error != DB_E_NO_CURRENT) {
            fault("model: db_first of an empty database");
        }
        return;
    }
    if (db_first(db, 0) != 0) {
        fault("model: db_first");
    }
    bool first = true;
    for (const auto& [key, fill] : model) {
        if (!first && db_next(db, 0) != 0) {
            fault("model: db_next");
        }
        first = false;
        expect_current(db, key, fill, "model: walk order or record bytes");
    }
    if (db_next(db, 0) != 0 || has_current(db)) {
        fault("model: the walk did not end after the last record");
    }
}

void run_model(const FuzzFiles& files, Ops& ops) {
    unlink(files.tdb.c_str());
    unlink(files.tdx.c_str());
    const FieldDescriptor field = fuzz_field(files);
    if (db_create(files.tdb.c_str(), MODEL_RECORD_SIZE, 1, &field) != 0) {
        fault("model: db_create");
    }
    Database* db = db_open(files.tdb.c_str(), "r+", 1, &field);
    if (db == nullptr || db_lock(db, DB_LOCK_WRITE) != 0) {
        fault("model: db_open");
    }
    Model model;
    uint8_t record[MODEL_RECORD_SIZE];
    uint8_t value[FUZZ_KEY_LENGTH];
    for (uint32_t i = 0; i < MODEL_OP_LIMIT && ops_left(ops); ++i) {
        // 0..3 insert, 4..6 find and delete, 7 full check.
        const uint8_t op = op_byte(ops) % 8;
        const std::string key = model_key(ops);
        const auto stored = model.find(key);
        if (op <= 3) {
            const uint8_t fill = static_cast<uint8_t>(i | 0x80);
            model_record(key, fill, record);
            const int result = db_insert(db, record);
            if (stored != model.end()) {
                if (result != -1 || engine_error != DB_E_DUPLICATE) {
                    fault("model: insert of a stored key");
                }
                expect_current(db, key, stored->second, "model: the duplicate is current");
            } else {
                if (result != 0) {
                    fault("model: db_insert");
                }
                model[key] = fill;
                expect_current(db, key, fill, "model: the inserted record is current");
            }
        } else if (op <= 6) {
            model_value(key, value);
            const int result = db_find(db, 0, value);
            if (result != (stored != model.end() ? 1 : 0)) {
                fault("model: db_find result");
            }
            if (stored != model.end()) {
                expect_current(db, key, stored->second, "model: the found record");
                if (db_delete_current(db) != 0) {
                    fault("model: db_delete_current");
                }
                model.erase(stored);
            } else {
                const auto next = model.upper_bound(key);
                if (next == model.end()) {
                    if (has_current(db)) {
                        fault("model: a find past every key left a record current");
                    }
                } else {
                    expect_current(db, next->first, next->second,
                                   "model: a failed find leaves the next greater record");
                }
            }
        } else {
            check_against_model(db, model);
        }
    }
    check_against_model(db, model);
    close_database(db);
    // The files as they were left, opened afresh.
    db = db_open(files.tdb.c_str(), "r", 1, &field);
    if (db == nullptr || db_lock(db, DB_LOCK_READ) != 0) {
        fault("model: db_open after close");
    }
    check_against_model(db, model);
    close_database(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!prepare_fuzz_dir()) {
        return 0;
    }
    const FuzzInput input = split_fuzz_input(data, size);
    const FuzzFiles& files = fuzz_state.files;
    if (!fuzz_write_file(files.tdb, input.record_file, input.record_length) ||
        !fuzz_write_file(files.tdx, input.index_file, input.index_length)) {
        return 0;
    }
    Ops ops{input.ops, input.ops_length, 0};
    if (input.record_length == 0 && input.index_length == 0) {
        run_model(files, ops);
        return 0;
    }
    const uint16_t key_size = stored_key_size(input);

    run_record_file(files, ops);
    run_index_read(files, key_size, ops);
    // The database read as a large one is (only the checks where blocks
    // are read), then as a small one (read whole at the open); the writes
    // run one way or the other, as the input's length has it.
    const uint64_t whole_check = database_settings.whole_check_bytes;
    database_settings.whole_check_bytes = 0;
    run_database_read(files, ops);
    database_settings.whole_check_bytes = whole_check;
    run_database_read(files, ops);
    if (size % 2 == 1) database_settings.whole_check_bytes = 0;
    run_database_write(files, ops);
    database_settings.whole_check_bytes = whole_check;
    // The files as the writes left them, read once more, then the index
    // written on its own.
    run_database_read(files, ops);
    run_index_write(files, key_size, ops);
    run_index_read(files, key_size, ops);
    return 0;
}
