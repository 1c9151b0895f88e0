// Damaged database files: each case builds a good small database through the
// engine, patches bytes of its record file (.TDB) or index file (.TDX) at
// their documented places, and then runs the callers' whole pattern over it:
// open, lock, walk, finds, a walk of the record list, then reopen for
// writing with a few inserts and deletes. Every call must either succeed
// with a sane result or fail with -1 and a non-zero engine code; where the
// damage can be seen, the first failure carries the code that names it.
// Nothing may crash, read out of bounds (the suite also runs under
// AddressSanitizer) or hang (every loop here is bounded, and an alarm ends
// a case that hangs inside the engine).
//
// Record file: header 20 bytes (free head 0, record size 4, flags 6, first 8,
// last 12, count 16); block n at 20 + (n - 1) * (record size + 8), links
// next 0 and previous 4. Index file: header 30 bytes (free head 0, order 4,
// key size 6, flags 8, root 10, first leaf 14, last leaf 18, key count 22,
// height 26); node b at 30 + (b - 1) * (4m + (m - 1) * key size + 10), with
// left 0, right 4, count 8, keys from 10, children after the m - 1 key slots.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database.h"
#include "engine_error.h"
#include "record_file.h"
#include "test_files.h"

namespace {

constexpr uint16_t RECORD_SIZE = 20;
constexpr uint16_t KEY_LENGTH = 9;
constexpr int RECORD_COUNT = 150;  // a tree of height 3 with order 11
constexpr int STEP_LIMIT = 4 * RECORD_COUNT + 10;  // bound of every walk here
constexpr unsigned HANG_GUARD_SECONDS = 30;

// ---------------------------------------------------------------------------
// Files and bytes.

struct Scratch {
    std::string dir;
    std::string tdb;
    std::string tdx;
};

Scratch make_scratch() {
    std::string base = "/tmp";
    const char* tmp = std::getenv("TMPDIR");
    // The index file's name must fit the descriptor's 64 bytes.
    if (tmp != nullptr && tmp[0] == '/' && std::strlen(tmp) < 32) {
        base = tmp;
    }
    std::string pattern = base + "/tavro-damage-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    Scratch scratch;
    if (made != nullptr) {
        scratch.dir = made;
        scratch.tdb = scratch.dir + "/T.TDB";
        scratch.tdx = scratch.dir + "/T.TDX";
    }
    return scratch;
}

void remove_scratch(const Scratch& scratch) {
    if (scratch.dir.empty()) {
        return;
    }
    DIR* listing = opendir(scratch.dir.c_str());
    if (listing != nullptr) {
        while (const dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                unlink((scratch.dir + "/" + name).c_str());
            }
        }
        closedir(listing);
    }
    rmdir(scratch.dir.c_str());
}

std::vector<uint8_t> load(const std::string& path) { return read_file_bytes(path); }

void store(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    close(fd);
    ASSERT_EQ(put, static_cast<ssize_t>(bytes.size())) << path;
}

uint32_t get32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes.at(at)) | (static_cast<uint32_t>(bytes.at(at + 1)) << 8) |
           (static_cast<uint32_t>(bytes.at(at + 2)) << 16) |
           (static_cast<uint32_t>(bytes.at(at + 3)) << 24);
}

uint16_t get16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
    }
}

void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes.at(at) = static_cast<uint8_t>(value);
    bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

// Patches a 16- or 32-bit number in a file.
void patch16(const std::string& path, size_t at, uint16_t value) {
    std::vector<uint8_t> bytes = load(path);
    put16(bytes, at, value);
    store(path, bytes);
}

void patch32(const std::string& path, size_t at, uint32_t value) {
    std::vector<uint8_t> bytes = load(path);
    put32(bytes, at, value);
    store(path, bytes);
}

void cut(const std::string& path, off_t length) {
    ASSERT_EQ(truncate(path.c_str(), length), 0) << path;
}

// ---------------------------------------------------------------------------
// The layouts, read from the files as they stand.

constexpr size_t REC_FREE = 0, REC_SIZE = 4, REC_FLAGS = 6, REC_FIRST = 8, REC_LAST = 12,
                 REC_COUNT = 16, REC_HEADER = 20;
constexpr size_t IDX_FREE = 0, IDX_ORDER = 4, IDX_KEY_SIZE = 6, IDX_FLAGS = 8, IDX_ROOT = 10,
                 IDX_FIRST_LEAF = 14, IDX_LAST_LEAF = 18, IDX_KEY_COUNT = 22, IDX_HEIGHT = 26,
                 IDX_HEADER = 30;
constexpr size_t NODE_LEFT = 0, NODE_RIGHT = 4, NODE_COUNT = 8, NODE_KEYS = 10;

size_t record_block_size(const Scratch& s) {
    return get16(load(s.tdb), REC_SIZE) + 8u;
}

size_t record_block_at(const Scratch& s, uint32_t n) {
    return REC_HEADER + (n - 1) * record_block_size(s);
}

uint32_t record_end(const Scratch& s) {
    const size_t length = load(s.tdb).size();
    return static_cast<uint32_t>((length - REC_HEADER) / record_block_size(s) + 1);
}

uint32_t record_header(const Scratch& s, size_t field) {
    return get32(load(s.tdb), field);
}

struct IndexShape {
    size_t order;
    size_t key_size;
    size_t block_size;
};

IndexShape index_shape(const Scratch& s) {
    const std::vector<uint8_t> bytes = load(s.tdx);
    IndexShape shape{get16(bytes, IDX_ORDER), get16(bytes, IDX_KEY_SIZE), 0};
    shape.block_size = 4 * shape.order + (shape.order - 1) * shape.key_size + 10;
    return shape;
}

size_t node_at(const Scratch& s, uint32_t block) {
    return IDX_HEADER + (block - 1) * index_shape(s).block_size;
}

size_t child_at(const Scratch& s, uint32_t block, size_t i) {
    const IndexShape shape = index_shape(s);
    return node_at(s, block) + NODE_KEYS + (shape.order - 1) * shape.key_size + 4 * i;
}

uint32_t index_end(const Scratch& s) {
    const size_t length = load(s.tdx).size();
    return static_cast<uint32_t>((length - IDX_HEADER) / index_shape(s).block_size + 1);
}

uint32_t index_header(const Scratch& s, size_t field) {
    return get32(load(s.tdx), field);
}

uint32_t node_word(const Scratch& s, uint32_t block, size_t offset) {
    return get32(load(s.tdx), node_at(s, block) + offset);
}

uint16_t node_count(const Scratch& s, uint32_t block) {
    return get16(load(s.tdx), node_at(s, block) + NODE_COUNT);
}

uint32_t root(const Scratch& s) { return index_header(s, IDX_ROOT); }
uint32_t first_leaf(const Scratch& s) { return index_header(s, IDX_FIRST_LEAF); }
uint32_t second_leaf(const Scratch& s) { return node_word(s, first_leaf(s), NODE_RIGHT); }
uint32_t root_child(const Scratch& s, size_t i) { return get32(load(s.tdx), child_at(s, root(s), i)); }

// ---------------------------------------------------------------------------
// The good database every case starts from.

const FieldDescriptor* descriptors(const Scratch& s) {
    static FieldDescriptor field{};
    field = FieldDescriptor{0, KEY_LENGTH, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, {}};
    std::snprintf(field.index_name, sizeof field.index_name, "%s", s.tdx.c_str());
    return &field;
}

std::string key_text(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "K%05d", n);
    return text;
}

// A record: the key padded with NULs to 9 bytes, then bytes made from the
// key, so a record read back can be told from a stray block.
std::vector<uint8_t> make_record(const std::string& key) {
    std::vector<uint8_t> record(RECORD_SIZE, 0);
    std::memcpy(record.data(), key.data(), std::min<size_t>(key.size(), KEY_LENGTH));
    uint8_t sum = 0x5A;
    for (char c : key) {
        sum = static_cast<uint8_t>(sum * 31 + static_cast<uint8_t>(c));
    }
    for (size_t i = KEY_LENGTH; i < RECORD_SIZE; ++i) {
        record[i] = static_cast<uint8_t>(sum + i);
    }
    return record;
}

// The key numbers in the order they are inserted: a fixed shuffle.
std::vector<int> insertion_order() {
    std::vector<int> order(RECORD_COUNT);
    for (int i = 0; i < RECORD_COUNT; ++i) {
        order[i] = i * 2 + 10;  // even numbers, so odd ones fall between stored keys
    }
    uint32_t state = 12345u;
    for (int i = RECORD_COUNT - 1; i > 0; --i) {
        state = state * 1103515245u + 12345u;
        const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        std::swap(order[i], order[j]);
    }
    return order;
}

void build_database(const Scratch& s) {
    ASSERT_EQ(db_create(s.tdb.c_str(), RECORD_SIZE, 1, descriptors(s)), 0) << engine_error;
    Database* db = db_open(s.tdb.c_str(), "r+", 1, descriptors(s));
    ASSERT_NE(db, nullptr) << engine_error;
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0) << engine_error;
    for (int n : insertion_order()) {
        ASSERT_EQ(db_insert(db, make_record(key_text(n)).data()), 0) << n << " " << engine_error;
    }
    ASSERT_EQ(db_close(db), 0) << engine_error;
}

// ---------------------------------------------------------------------------
// Running the callers' pattern over a file and noting every failure.

enum Stage { OPEN, LOCK, WALK, FIND, LIST, WRITE_OPEN, WRITE_LOCK, WRITE, CLOSE };

const char* stage_name(Stage stage) {
    static const char* const names[] = {"open", "lock", "walk", "find", "record list",
                                        "reopen r+", "write lock", "write", "close"};
    return names[stage];
}

struct Failure {
    Stage stage;
    std::string call;
    int code;
};

struct Trace {
    std::vector<Failure> failures;
};

bool known_code(int code) {
    static const int codes[] = {
        ENGINE_E_MISSING,  ENGINE_E_NO_MEMORY, ENGINE_E_ACCESS,      ENGINE_E_EXISTS,
        ENGINE_E_BAD_ARG,  BLOCK_E_NO_SLOT,    BLOCK_E_NOT_OPEN,     BLOCK_E_RANGE,
        BLOCK_E_PAST_END,  BLOCK_E_NO_FREE_LIST, BLOCK_E_INTERNAL,   RECORD_E_NO_SLOT,
        RECORD_E_CORRUPT,  RECORD_E_NOT_OPEN,  RECORD_E_NOT_LOCKED,  RECORD_E_NO_CURRENT,
        RECORD_E_RANGE,    RECORD_E_DAMAGED,   INDEX_E_NO_SLOT,      INDEX_E_CORRUPT,
        INDEX_E_NOT_OPEN,  INDEX_E_NOT_LOCKED, INDEX_E_NO_KEY,       INDEX_E_DUPLICATE,
        INDEX_E_NO_HEADER, INDEX_E_INTERNAL,   INDEX_E_DAMAGED,      DB_E_NO_SLOT,
        DB_E_CORRUPT,      DB_E_NOT_OPEN,      DB_E_NOT_LOCKED,      DB_E_NO_CURRENT,
        DB_E_NOT_INDEXED,  DB_E_DUPLICATE,     DB_E_KEY_SIZE};
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// Checks one call's result against the engine's contract: 0 (or, for
// finds, 1) on success, -1 with a known non-zero code on failure.
bool note(Trace& trace, Stage stage, const std::string& call, int result, int highest_ok = 0) {
    if (result >= 0 && result <= highest_ok) {
        EXPECT_EQ(engine_error, 0) << call << " succeeded but left an error code";
        return true;
    }
    const int code = engine_error;
    EXPECT_EQ(result, -1) << call << " returned " << result;
    EXPECT_NE(code, 0) << call << " failed with no error code";
    EXPECT_TRUE(known_code(code)) << call << " failed with an unknown code " << code;
    trace.failures.push_back(Failure{stage, call, code});
    return false;
}

uint16_t stored_record_size(Database* db) {
    return db->record_file->header.record_size;
}

// With a record current: the record and its field must read back, the
// field must be the record's first bytes, and the position must be a block.
void check_current(Trace& trace, Stage stage, Database* db, std::vector<std::string>* seen) {
    std::vector<uint8_t> record(stored_record_size(db) + 1u, 0xEE);
    if (!note(trace, stage, "db_read_record", db_read_record(db, record.data()))) {
        return;
    }
    uint8_t field[KEY_LENGTH + 1];
    std::memset(field, 0xEE, sizeof field);
    if (note(trace, stage, "db_read_field", db_read_field(db, 0, field))) {
        const size_t compared = std::min<size_t>(KEY_LENGTH, stored_record_size(db));
        EXPECT_EQ(std::memcmp(field, record.data(), compared), 0) << "field is not the record's";
        EXPECT_EQ(field[KEY_LENGTH], 0xEE) << "db_read_field wrote past the field";
    }
    EXPECT_EQ(record[stored_record_size(db)], 0xEE) << "db_read_record wrote past the record";
    uint32_t position = 0;
    if (note(trace, stage, "db_get_position", db_get_position(db, &position))) {
        EXPECT_NE(position, 0u) << "a current record at position 0";
    }
    if (seen != nullptr) {
        seen->push_back(std::string(reinterpret_cast<const char*>(record.data()),
                                    strnlen(reinterpret_cast<const char*>(record.data()),
                                            std::min<size_t>(KEY_LENGTH, stored_record_size(db)))));
    }
}

bool has_current(Database* db) {
    uint32_t position = 0;
    return db_get_position(db, &position) == 0 && position != 0;
}

void close_database(Trace& trace, Database* db) {
    const int result = db_close(db);
    EXPECT_EQ(result, 0) << "db_close failed with " << engine_error
                         << ": the handle would stay open";
    note(trace, CLOSE, "db_close", result);
}


// What a run saw: the keys of the key-order walk, in the order visited.
struct PatternRun {
    Trace trace;
    std::vector<std::string> walked;
    int found = 0;
};

std::vector<uint8_t> field_value(const std::string& key) {
    std::vector<uint8_t> value(KEY_LENGTH, 0);
    std::memcpy(value.data(), key.data(), std::min<size_t>(key.size(), KEY_LENGTH));
    return value;
}

// The read half: open "r", lock, walk, finds.
void read_phase(const Scratch& s, void (*after_open)(const Scratch&), PatternRun& run) {
    Trace& trace = run.trace;
    Database* db = db_open(s.tdb.c_str(), "r", 1, descriptors(s));
    if (db == nullptr) {
        note(trace, OPEN, "db_open r", -1);
        return;
    }
    EXPECT_EQ(engine_error, 0);
    if (after_open != nullptr) {
        after_open(s);
    }
    if (!note(trace, LOCK, "db_lock read", db_lock(db, DB_LOCK_READ_WAIT))) {
        close_database(trace, db);
        return;
    }
    const int32_t count = db_record_count(db);
    if (count < 0) {
        EXPECT_NE(engine_error, 0) << "a negative record count with no error code";
    }
    const int steps = std::min<int32_t>(std::max<int32_t>(count, 0), STEP_LIMIT);
    if (count > 0 && note(trace, WALK, "db_first", db_first(db, 0))) {
        if (has_current(db)) {
            check_current(trace, WALK, db, &run.walked);
        }
        for (int i = 1; i <= steps; ++i) {
            if (!note(trace, WALK, "db_next", db_next(db, 0))) {
                break;
            }
            if (!has_current(db)) {
                break;
            }
            check_current(trace, WALK, db, &run.walked);
        }
    }

    // Every stored key, one below and one above them all, and keys between.
    std::vector<std::string> keys;
    for (int i = 0; i < RECORD_COUNT; ++i) {
        keys.push_back(key_text(i * 2 + 10));
    }
    keys.push_back("A");
    keys.push_back("Z");
    keys.push_back(key_text(11));
    keys.push_back(key_text(2 * RECORD_COUNT + 9));  // past the last stored key
    for (const std::string& key : keys) {
        const std::vector<uint8_t> value = field_value(key);
        const int result = db_find(db, 0, value.data());
        if (!note(trace, FIND, "db_find " + key, result, 1)) {
            continue;
        }
        run.found += result;
        if (has_current(db)) {
            check_current(trace, FIND, db, nullptr);
        }
    }
    close_database(trace, db);
}

// The record list on its own, walked through the record file with a bound
// of the header's record count.
void list_phase(const Scratch& s, PatternRun& run) {
    Trace& trace = run.trace;
    RecordFile* file = record_file_open(s.tdb.c_str(), "r");
    if (file == nullptr) {
        note(trace, LIST, "record_file_open", -1);
        return;
    }
    if (note(trace, LIST, "record_file_lock", record_file_lock(file, DB_LOCK_READ))) {
        const uint32_t count = std::min<uint32_t>(file->header.count, STEP_LIMIT);
        std::vector<uint8_t> record(file->header.record_size + 1u, 0xEE);
        for (uint32_t i = 0; i < count + 10; ++i) {
            if (!note(trace, LIST, "record_next", record_next(file))) {
                break;
            }
            uint32_t position = 0;
            if (!note(trace, LIST, "record_get_position", record_get_position(file, &position)) ||
                position == 0) {
                break;
            }
            if (note(trace, LIST, "record_read",
                     record_read(file, 0, record.data(), file->header.record_size))) {
                EXPECT_EQ(record[file->header.record_size], 0xEE);
            }
        }
    }
    const int result = record_file_close(file);
    EXPECT_EQ(result, 0) << "record_file_close failed with " << engine_error;
    note(trace, CLOSE, "record_file_close", result);
}

// The write half: reopen "r+", insert a few new records, delete a few.
void write_phase(const Scratch& s, PatternRun& run) {
    Trace& trace = run.trace;
    Database* db = db_open(s.tdb.c_str(), "r+", 1, descriptors(s));
    if (db == nullptr) {
        note(trace, WRITE_OPEN, "db_open r+", -1);
        return;
    }
    if (!note(trace, WRITE_LOCK, "db_lock write", db_lock(db, DB_LOCK_WRITE_WAIT))) {
        close_database(trace, db);
        return;
    }
    const std::vector<int> order = insertion_order();
    // The first and the last record of the list, and one from the middle.
    const std::string doomed[] = {key_text(order.back()), key_text(order.front()),
                                  key_text(order[order.size() / 2])};
    for (const std::string& key : doomed) {
        const std::vector<uint8_t> value = field_value(key);
        const int result = db_find(db, 0, value.data());
        if (note(trace, WRITE, "db_find " + key, result, 1) && result == 1) {
            note(trace, WRITE, "db_delete_current " + key, db_delete_current(db));
        }
    }
    // Below every key, above every key, and between two stored keys; then
    // enough at the top to make the last leaf split.
    std::vector<std::string> fresh = {"A0001", "Z9999", key_text(21)};
    for (int i = 0; i < 12; ++i) {
        fresh.push_back("Y" + std::to_string(1000 + i));
    }
    for (const std::string& key : fresh) {
        std::vector<uint8_t> record = make_record(key);
        record.resize(std::max<size_t>(stored_record_size(db), RECORD_SIZE), 0);
        note(trace, WRITE, "db_insert " + key, db_insert(db, record.data()));
    }
    close_database(trace, db);
}

PatternRun run_pattern(const Scratch& s, void (*after_open)(const Scratch&)) {
    PatternRun run;
    read_phase(s, after_open, run);
    list_phase(s, run);
    write_phase(s, run);
    return run;
}

std::string describe(const Trace& trace) {
    std::string text;
    for (const Failure& f : trace.failures) {
        text += std::string("  ") + stage_name(f.stage) + ": " + f.call + " -> " +
                std::to_string(f.code) + " " + engine_error_name(f.code) + "\n";
    }
    return text.empty() ? "  (no failure)\n" : text;
}

// ---------------------------------------------------------------------------
// The damage table.

constexpr uint32_t HUGE_NUMBER = 0xFFFFFFFFu;

// Structural damage may show as any of these.
#define STRUCTURAL BLOCK_E_PAST_END, RECORD_E_DAMAGED, INDEX_E_DAMAGED, INDEX_E_INTERNAL

struct Damage {
    const char* name;
    void (*damage)(const Scratch&);      // before the first open
    void (*after_open)(const Scratch&);  // between the first open and its lock
    bool must_fail;                      // the damage is always visible to this pattern
    Stage stage;                         // where it must show first (CLOSE: anywhere)
    int codes[8];                        // the codes the first failure may carry (0 ends)
};

const Damage DAMAGES[] = {
    // Record file cut short.
    {"record_file_empty", [](const Scratch& s) { cut(s.tdb, 0); }, nullptr, true, OPEN,
     {BLOCK_E_PAST_END, RECORD_E_DAMAGED}},
    {"record_file_shorter_than_header", [](const Scratch& s) { cut(s.tdb, 12); }, nullptr, true,
     OPEN, {BLOCK_E_PAST_END, RECORD_E_DAMAGED}},
    {"record_file_cut_in_a_block",
     [](const Scratch& s) { cut(s.tdb, static_cast<off_t>(record_block_at(s, RECORD_COUNT / 2) + 13)); },
     nullptr, true, CLOSE, {STRUCTURAL}},

    // Record file header.
    {"record_size_0", [](const Scratch& s) { patch16(s.tdb, REC_SIZE, 0); }, nullptr, true, OPEN,
     {RECORD_E_DAMAGED, ENGINE_E_BAD_ARG}},
    {"record_size_2", [](const Scratch& s) { patch16(s.tdb, REC_SIZE, 2); }, nullptr, true, OPEN,
     {RECORD_E_DAMAGED, ENGINE_E_BAD_ARG}},
    {"record_size_65535", [](const Scratch& s) { patch16(s.tdb, REC_SIZE, 65535); }, nullptr, true,
     OPEN, {RECORD_E_DAMAGED}},
    // A size the blocks were not made with: more blocks are claimed than exist.
    {"record_size_larger", [](const Scratch& s) { patch16(s.tdb, REC_SIZE, 40); }, nullptr, true,
     CLOSE, {STRUCTURAL}},
    {"record_size_smaller", [](const Scratch& s) { patch16(s.tdb, REC_SIZE, 12); }, nullptr, true,
     CLOSE, {STRUCTURAL, DB_E_DUPLICATE, DB_E_NO_CURRENT, INDEX_E_NO_KEY}},
    {"first_position_at_end", [](const Scratch& s) { patch32(s.tdb, REC_FIRST, record_end(s)); },
     nullptr, true, CLOSE, {BLOCK_E_PAST_END, RECORD_E_DAMAGED}},
    {"first_position_huge", [](const Scratch& s) { patch32(s.tdb, REC_FIRST, HUGE_NUMBER); },
     nullptr, true, CLOSE, {BLOCK_E_PAST_END, RECORD_E_DAMAGED}},
    {"last_position_past_end", [](const Scratch& s) { patch32(s.tdb, REC_LAST, record_end(s) + 5); },
     nullptr, true, CLOSE, {BLOCK_E_PAST_END, RECORD_E_DAMAGED}},
    {"record_count_huge", [](const Scratch& s) { patch32(s.tdb, REC_COUNT, HUGE_NUMBER); },
     nullptr, true, CLOSE, {STRUCTURAL}},
    {"record_count_zero", [](const Scratch& s) { patch32(s.tdb, REC_COUNT, 0); }, nullptr, true,
     CLOSE, {STRUCTURAL, DB_E_NO_CURRENT}},
    {"record_free_head_past_end",
     [](const Scratch& s) { patch32(s.tdb, REC_FREE, record_end(s) + 3); }, nullptr, true, CLOSE,
     {BLOCK_E_PAST_END, RECORD_E_DAMAGED}},
    {"record_update_flag", [](const Scratch& s) { patch16(s.tdb, REC_FLAGS, 1); }, nullptr, true,
     OPEN, {DB_E_CORRUPT}},
    {"record_flags_all_set", [](const Scratch& s) { patch16(s.tdb, REC_FLAGS, 0xFFFF); }, nullptr,
     true, OPEN, {DB_E_CORRUPT}},
    {"record_update_flag_set_after_open", nullptr,
     [](const Scratch& s) { patch16(s.tdb, REC_FLAGS, 1); }, true, LOCK, {DB_E_CORRUPT}},

    // Record links.
    {"next_link_past_end",
     [](const Scratch& s) { patch32(s.tdb, record_block_at(s, record_header(s, REC_FIRST)), record_end(s) + 1); },
     nullptr, true, CLOSE, {BLOCK_E_PAST_END, RECORD_E_DAMAGED}},
    {"previous_link_past_end",
     [](const Scratch& s) { patch32(s.tdb, record_block_at(s, record_header(s, REC_LAST)) + 4, HUGE_NUMBER); },
     nullptr, true, CLOSE, {BLOCK_E_PAST_END, RECORD_E_DAMAGED}},
    // The third record of the list points back at the first.
    {"record_list_loop",
     [](const Scratch& s) {
         const std::vector<uint8_t> bytes = load(s.tdb);
         const uint32_t first = get32(bytes, REC_FIRST);
         const uint32_t second = get32(bytes, record_block_at(s, first));
         const uint32_t third = get32(bytes, record_block_at(s, second));
         patch32(s.tdb, record_block_at(s, third), first);
     },
     nullptr, true, CLOSE, {STRUCTURAL}},
    {"record_links_to_itself",
     [](const Scratch& s) {
         const uint32_t first = record_header(s, REC_FIRST);
         patch32(s.tdb, record_block_at(s, first), first);
     },
     nullptr, true, CLOSE, {STRUCTURAL}},

    // Index file cut short.
    {"index_file_empty", [](const Scratch& s) { cut(s.tdx, 0); }, nullptr, true, OPEN,
     {INDEX_E_NO_HEADER, BLOCK_E_PAST_END, INDEX_E_DAMAGED}},
    {"index_file_shorter_than_header", [](const Scratch& s) { cut(s.tdx, 20); }, nullptr, true,
     OPEN, {INDEX_E_NO_HEADER, BLOCK_E_PAST_END, INDEX_E_DAMAGED}},
    {"index_file_cut_in_a_block",
     [](const Scratch& s) { cut(s.tdx, static_cast<off_t>(node_at(s, index_end(s) / 2) + 90)); },
     nullptr, true, CLOSE, {STRUCTURAL}},

    // Index header.
    {"order_0", [](const Scratch& s) { patch16(s.tdx, IDX_ORDER, 0); }, nullptr, true, OPEN,
     {INDEX_E_DAMAGED}},
    {"order_1", [](const Scratch& s) { patch16(s.tdx, IDX_ORDER, 1); }, nullptr, true, OPEN,
     {INDEX_E_DAMAGED}},
    {"order_2", [](const Scratch& s) { patch16(s.tdx, IDX_ORDER, 2); }, nullptr, true, OPEN,
     {INDEX_E_DAMAGED}},
    {"order_65535", [](const Scratch& s) { patch16(s.tdx, IDX_ORDER, 65535); }, nullptr, true,
     OPEN, {INDEX_E_DAMAGED}},
    // 4m + (m - 1) * key size + 10 wraps to 10 in 32 bits.
    {"order_and_key_size_wrap_the_block_size",
     [](const Scratch& s) {
         patch16(s.tdx, IDX_ORDER, 65535);
         patch16(s.tdx, IDX_KEY_SIZE, 65534);
     },
     nullptr, true, OPEN, {INDEX_E_DAMAGED}},
    {"order_12", [](const Scratch& s) { patch16(s.tdx, IDX_ORDER, 12); }, nullptr, true, CLOSE,
     {STRUCTURAL, DB_E_NO_CURRENT, INDEX_E_NO_KEY}},
    {"key_size_smaller_than_field",
     [](const Scratch& s) { patch16(s.tdx, IDX_KEY_SIZE, KEY_LENGTH + 3); }, nullptr, true, CLOSE,
     {DB_E_KEY_SIZE, ENGINE_E_BAD_ARG}},
    {"key_size_larger_than_field",
     [](const Scratch& s) { patch16(s.tdx, IDX_KEY_SIZE, KEY_LENGTH + 5); }, nullptr, true, CLOSE,
     {DB_E_KEY_SIZE, ENGINE_E_BAD_ARG}},
    {"key_size_0", [](const Scratch& s) { patch16(s.tdx, IDX_KEY_SIZE, 0); }, nullptr, true,
     CLOSE, {DB_E_KEY_SIZE, ENGINE_E_BAD_ARG, INDEX_E_DAMAGED}},
    {"key_size_65535", [](const Scratch& s) { patch16(s.tdx, IDX_KEY_SIZE, 65535); }, nullptr,
     true, CLOSE, {DB_E_KEY_SIZE, ENGINE_E_BAD_ARG, INDEX_E_DAMAGED}},
    {"index_update_flag", [](const Scratch& s) { patch16(s.tdx, IDX_FLAGS, 1); }, nullptr, true,
     OPEN, {DB_E_CORRUPT}},
    {"index_update_flag_set_after_open", nullptr,
     [](const Scratch& s) { patch16(s.tdx, IDX_FLAGS, 1); }, true, LOCK,
     {INDEX_E_CORRUPT, DB_E_CORRUPT}},
    {"root_at_end", [](const Scratch& s) { patch32(s.tdx, IDX_ROOT, index_end(s)); }, nullptr,
     true, CLOSE, {BLOCK_E_PAST_END, INDEX_E_DAMAGED}},
    {"root_huge", [](const Scratch& s) { patch32(s.tdx, IDX_ROOT, HUGE_NUMBER); }, nullptr, true,
     CLOSE, {BLOCK_E_PAST_END, INDEX_E_DAMAGED}},
    {"first_leaf_past_end", [](const Scratch& s) { patch32(s.tdx, IDX_FIRST_LEAF, index_end(s) + 2); },
     nullptr, true, CLOSE, {BLOCK_E_PAST_END, INDEX_E_DAMAGED}},
    {"last_leaf_past_end", [](const Scratch& s) { patch32(s.tdx, IDX_LAST_LEAF, index_end(s) + 2); },
     nullptr, true, CLOSE, {STRUCTURAL, ENGINE_E_BAD_ARG}},
    // Not followed by anything the pattern does: the key count is kept, not
    // read back, so the damage may pass unseen.
    {"key_count_huge", [](const Scratch& s) { patch32(s.tdx, IDX_KEY_COUNT, HUGE_NUMBER); },
     nullptr, true, CLOSE, {STRUCTURAL, DB_E_CORRUPT}},
    {"index_free_head_past_end",
     [](const Scratch& s) { patch32(s.tdx, IDX_FREE, index_end(s) + 2); }, nullptr, true, CLOSE,
     {STRUCTURAL}},
    // Height 0 says the tree is empty while it has a root: writing into it
    // would start a second tree over the first and lose every key.
    {"height_0_with_a_root", [](const Scratch& s) { patch32(s.tdx, IDX_HEIGHT, 0); }, nullptr, true,
     CLOSE, {INDEX_E_DAMAGED}},
    {"height_one_less", [](const Scratch& s) { patch32(s.tdx, IDX_HEIGHT, index_header(s, IDX_HEIGHT) - 1); },
     nullptr, true, CLOSE, {INDEX_E_DAMAGED, INDEX_E_INTERNAL}},
    {"height_one_more", [](const Scratch& s) { patch32(s.tdx, IDX_HEIGHT, index_header(s, IDX_HEIGHT) + 1); },
     nullptr, true, CLOSE, {INDEX_E_DAMAGED, INDEX_E_INTERNAL}},
    {"height_1000", [](const Scratch& s) { patch32(s.tdx, IDX_HEIGHT, 1000); }, nullptr, true,
     CLOSE, {INDEX_E_DAMAGED, INDEX_E_INTERNAL}},
    {"height_huge", [](const Scratch& s) { patch32(s.tdx, IDX_HEIGHT, HUGE_NUMBER); }, nullptr,
     true, CLOSE, {INDEX_E_DAMAGED, INDEX_E_INTERNAL}},

    // Index nodes.
    {"leaf_count_11", [](const Scratch& s) { patch16(s.tdx, node_at(s, first_leaf(s)) + NODE_COUNT, 11); },
     nullptr, true, CLOSE, {INDEX_E_DAMAGED}},
    {"leaf_count_65535",
     [](const Scratch& s) { patch16(s.tdx, node_at(s, first_leaf(s)) + NODE_COUNT, 0xFFFF); },
     nullptr, true, CLOSE, {INDEX_E_DAMAGED}},
    {"root_count_11", [](const Scratch& s) { patch16(s.tdx, node_at(s, root(s)) + NODE_COUNT, 11); },
     nullptr, true, CLOSE, {INDEX_E_DAMAGED}},
    {"root_count_65535",
     [](const Scratch& s) { patch16(s.tdx, node_at(s, root(s)) + NODE_COUNT, 0xFFFF); }, nullptr,
     true, CLOSE, {INDEX_E_DAMAGED}},
    {"inner_node_count_11",
     [](const Scratch& s) { patch16(s.tdx, node_at(s, root_child(s, 0)) + NODE_COUNT, 11); },
     nullptr, true, CLOSE, {INDEX_E_DAMAGED}},
    {"root_count_0", [](const Scratch& s) { patch16(s.tdx, node_at(s, root(s)) + NODE_COUNT, 0); },
     nullptr, false, CLOSE, {STRUCTURAL, DB_E_NO_CURRENT, INDEX_E_NO_KEY, DB_E_DUPLICATE}},
    {"root_last_child_past_end",
     [](const Scratch& s) { patch32(s.tdx, child_at(s, root(s), node_count(s, root(s))), index_end(s) + 7); },
     nullptr, true, CLOSE, {BLOCK_E_PAST_END, INDEX_E_DAMAGED}},
    {"root_first_child_zero", [](const Scratch& s) { patch32(s.tdx, child_at(s, root(s), 1), 0); },
     nullptr, true, CLOSE, {INDEX_E_INTERNAL, INDEX_E_DAMAGED}},
    {"root_child_is_the_root", [](const Scratch& s) { patch32(s.tdx, child_at(s, root(s), 0), root(s)); },
     nullptr, true, CLOSE, {INDEX_E_DAMAGED, INDEX_E_INTERNAL}},
    {"leaf_right_link_past_end",
     [](const Scratch& s) { patch32(s.tdx, node_at(s, first_leaf(s)) + NODE_RIGHT, index_end(s) + 1); },
     nullptr, true, CLOSE, {BLOCK_E_PAST_END, INDEX_E_DAMAGED}},
    {"leaf_left_link_past_end",
     [](const Scratch& s) { patch32(s.tdx, node_at(s, second_leaf(s)) + NODE_LEFT, HUGE_NUMBER); },
     nullptr, true, CLOSE, {STRUCTURAL}},
    // The second leaf's right link leads back to the first leaf.
    {"leaf_link_loop",
     [](const Scratch& s) { patch32(s.tdx, node_at(s, second_leaf(s)) + NODE_RIGHT, first_leaf(s)); },
     nullptr, true, CLOSE, {STRUCTURAL}},
    {"leaf_links_to_itself",
     [](const Scratch& s) { patch32(s.tdx, node_at(s, first_leaf(s)) + NODE_RIGHT, first_leaf(s)); },
     nullptr, true, CLOSE, {STRUCTURAL}},
    // A key naming a record position that is not in the record file.
    {"key_position_past_end",
     [](const Scratch& s) { patch32(s.tdx, node_at(s, first_leaf(s)) + NODE_KEYS + KEY_LENGTH, 0x7FFFFFFF); },
     nullptr, true, CLOSE, {BLOCK_E_PAST_END, RECORD_E_DAMAGED}},
    {"key_position_zero",
     [](const Scratch& s) { patch32(s.tdx, node_at(s, first_leaf(s)) + NODE_KEYS + KEY_LENGTH, 0); },
     nullptr, true, CLOSE, {STRUCTURAL, DB_E_CORRUPT}},
};

#undef STRUCTURAL

// ---------------------------------------------------------------------------

class DamagedFile : public ::testing::Test {
protected:
    void SetUp() override {
        alarm(HANG_GUARD_SECONDS);  // a hang inside the engine ends the case
        scratch = make_scratch();
        ASSERT_FALSE(scratch.dir.empty());
        build_database(scratch);
    }
    void TearDown() override {
        alarm(0);
        remove_scratch(scratch);
    }
    Scratch scratch;
};

// The pattern over the good database: no failure at all, the walk visits
// every record once in key order, every stored key is found, and the writes
// leave the count and order right. This is what makes a failure in the
// table below mean something.
TEST_F(DamagedFile, IntactDatabasePassesTheWholePattern) {
    ASSERT_EQ(index_header(scratch, IDX_HEIGHT), 3u) << "the cases expect a tree of height 3";
    ASSERT_GT(node_count(scratch, root(scratch)), 0u);
    ASSERT_NE(second_leaf(scratch), 0u);

    const PatternRun run = run_pattern(scratch, nullptr);
    EXPECT_TRUE(run.trace.failures.empty()) << describe(run.trace);

    std::vector<std::string> expected;
    for (int i = 0; i < RECORD_COUNT; ++i) {
        expected.push_back(key_text(i * 2 + 10));
    }
    EXPECT_EQ(run.walked, expected);
    EXPECT_EQ(run.found, RECORD_COUNT);

    Database* db = db_open(scratch.tdb.c_str(), "r", 1, descriptors(scratch));
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_READ), 0);
    EXPECT_EQ(db_record_count(db), RECORD_COUNT - 3 + 15);
    std::vector<uint8_t> record(RECORD_SIZE);
    ASSERT_EQ(db_first(db, 0), 0);
    std::string previous;
    for (int i = 0; i < RECORD_COUNT - 3 + 15; ++i) {
        ASSERT_EQ(db_read_record(db, record.data()), 0) << i;
        const std::string key(reinterpret_cast<const char*>(record.data()),
                              strnlen(reinterpret_cast<const char*>(record.data()), KEY_LENGTH));
        EXPECT_LT(previous, key);
        EXPECT_EQ(record, make_record(key)) << key;
        previous = key;
        ASSERT_EQ(db_next(db, 0), 0);
    }
    EXPECT_FALSE(has_current(db));
    EXPECT_EQ(db_close(db), 0);
}

class DamagedFileCase : public DamagedFile, public ::testing::WithParamInterface<Damage> {};

// The damage of a case made, the pattern run over it and its failures
// judged; a damage found by a database call before the pattern writes
// (open, lock, walk, finds) must keep every later write out: both files
// are left byte for byte as the damage left them.
void run_damage_case(const Scratch& scratch, const Damage& damage) {
    if (damage.damage != nullptr) {
        damage.damage(scratch);
    }
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    const std::vector<uint8_t> damaged_records = load(scratch.tdb);
    const std::vector<uint8_t> damaged_index = load(scratch.tdx);
    const PatternRun run = run_pattern(scratch, damage.after_open);
    const std::vector<Failure>& failures = run.trace.failures;
    SCOPED_TRACE("calls that failed:\n" + describe(run.trace));
    if (damage.must_fail) {
        ASSERT_FALSE(failures.empty()) << "the damage went unnoticed";
    }
    if (failures.empty()) {
        return;
    }
    const Failure& first = failures.front();
    const int* codes_end = std::find(std::begin(damage.codes), std::end(damage.codes), 0);
    EXPECT_NE(std::find(std::begin(damage.codes), codes_end, first.code), codes_end)
        << "first failure " << first.call << " gave " << first.code << " "
        << engine_error_name(first.code);
    if (damage.stage != CLOSE) {
        EXPECT_EQ(first.stage, damage.stage) << "first failure at " << stage_name(first.stage);
    }
    if (first.stage < LIST && damage.after_open == nullptr) {
        EXPECT_EQ(load(scratch.tdb), damaged_records) << "a write reached the damaged record file";
        EXPECT_EQ(load(scratch.tdx), damaged_index) << "a write reached the damaged index";
    }
}

TEST_P(DamagedFileCase, RefusedWithACodeNeverACrash) {
    run_damage_case(scratch, GetParam());
}

// The same damage in a database too large to be read whole at its open:
// the checks made where each block is read find it, and it is never
// written into once found.
TEST_P(DamagedFileCase, RefusedWhereTheBlocksAreRead) {
    const uint64_t kept = database_settings.whole_check_bytes;
    database_settings.whole_check_bytes = 0;
    run_damage_case(scratch, GetParam());
    database_settings.whole_check_bytes = kept;
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedFileCase, ::testing::ValuesIn(DAMAGES),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
