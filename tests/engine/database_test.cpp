// Database interface: create, open and close, the slot table, locks, finds
// and walks in key order, reads, inserts and deletes with their current
// record, positions, several indexed fields, and what a failed or killed
// change leaves behind. Every change is read back through a fresh open.
#include "database.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "damaged_files.h"
#include "engine_error.h"
#include "scratch_dir.h"

namespace {

// The suite's shape: a 10-byte string key (type 24, unique) and a payload.
constexpr uint16_t KEY_LENGTH = 10;
constexpr uint16_t RECORD_SIZE = 30;

// Three fields: a unique 8-byte name, a non-unique signed 32-bit number
// and an unindexed note.
constexpr uint16_t MULTI_RECORD_SIZE = 20;

using Record = std::vector<uint8_t>;

void set_name(FieldDescriptor& field, const std::string& name) {
    std::memset(field.index_name, 0, sizeof field.index_name);
    std::memcpy(field.index_name, name.data(), std::min(name.size(), sizeof field.index_name - 1));
}

Record make_record(const std::string& key, const std::string& payload = "") {
    Record record(RECORD_SIZE, 0);
    std::memcpy(record.data(), key.data(), std::min<size_t>(key.size(), KEY_LENGTH));
    std::memcpy(record.data() + KEY_LENGTH, payload.data(),
                std::min<size_t>(payload.size(), RECORD_SIZE - KEY_LENGTH));
    return record;
}

std::string key_of(const Record& record) {
    return std::string(reinterpret_cast<const char*>(record.data()),
                       strnlen(reinterpret_cast<const char*>(record.data()), KEY_LENGTH));
}

std::string key_text(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "K%04d", n);
    return text;
}

Record make_multi(const std::string& name, int32_t number, const std::string& note = "") {
    Record record(MULTI_RECORD_SIZE, 0);
    std::memcpy(record.data(), name.data(), std::min<size_t>(name.size(), 8));
    for (int i = 0; i < 4; ++i) {
        record[8 + i] = static_cast<uint8_t>(static_cast<uint32_t>(number) >> (8 * i));
    }
    std::memcpy(record.data() + 12, note.data(), std::min<size_t>(note.size(), 8));
    return record;
}

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = make_scratch_dir();
        ASSERT_FALSE(dir.path.empty());
        tdb = dir.path + "/T.TDB";
        tdx = dir.path + "/T.TDX";
        fields[0] = FieldDescriptor{0, KEY_LENGTH, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, {}};
        set_name(fields[0], tdx);
        fields[1] = FieldDescriptor{KEY_LENGTH, RECORD_SIZE - KEY_LENGTH, KEY_STRING, 0, {}};

        multi_tdb = dir.path + "/M.TDB";
        name_tdx = dir.path + "/M0.TDX";
        number_tdx = dir.path + "/M1.TDX";
        multi[0] = FieldDescriptor{0, 8, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, {}};
        set_name(multi[0], name_tdx);
        multi[1] = FieldDescriptor{8, 4, 12, FIELD_INDEXED, {}};
        set_name(multi[1], number_tdx);
        multi[2] = FieldDescriptor{12, 8, KEY_STRING, 0, {}};
    }
    void TearDown() override {
        for (Database* db : opened) {
            db_close(db);
        }
        remove_scratch_dir(dir);
    }

    Database* keep(Database* db) {
        if (db != nullptr) {
            opened.push_back(db);
        }
        return db;
    }
    void close_kept(Database* db) {
        ASSERT_EQ(db_close(db), 0) << engine_error;
        std::erase(opened, db);
    }
    Database* open_suite(const char* mode = "r+") {
        return keep(db_open(tdb.c_str(), mode, 2, fields));
    }
    // A new suite database, open and write-locked.
    Database* create_suite() {
        EXPECT_EQ(db_create(tdb.c_str(), RECORD_SIZE, 2, fields), 0) << engine_error;
        Database* db = open_suite();
        EXPECT_NE(db, nullptr) << engine_error;
        if (db != nullptr) {
            EXPECT_EQ(db_lock(db, DB_LOCK_WRITE), 0) << engine_error;
        }
        return db;
    }
    Database* open_multi(const char* mode = "r+") {
        return keep(db_open(multi_tdb.c_str(), mode, 3, multi));
    }
    Database* create_multi() {
        EXPECT_EQ(db_create(multi_tdb.c_str(), MULTI_RECORD_SIZE, 3, multi), 0) << engine_error;
        Database* db = open_multi();
        EXPECT_NE(db, nullptr) << engine_error;
        if (db != nullptr) {
            EXPECT_EQ(db_lock(db, DB_LOCK_WRITE), 0) << engine_error;
        }
        return db;
    }

    // The current record, or an empty record when none is current.
    Record current(Database* db, uint16_t size = RECORD_SIZE) {
        Record record(size, 0);
        if (db_read_record(db, record.data()) != 0) {
            return {};
        }
        return record;
    }
    uint32_t position(Database* db) {
        uint32_t at = 0xFFFFFFFF;
        EXPECT_EQ(db_get_position(db, &at), 0) << engine_error;
        return at;
    }
    // Every record in the key order of `field`, walked the way the callers
    // walk: the count once, then first and next that many times.
    std::vector<Record> walk(Database* db, uint16_t field, uint16_t size) {
        std::vector<Record> records;
        const int32_t count = db_record_count(db);
        if (count <= 0) {
            return records;
        }
        EXPECT_EQ(db_first(db, field), 0) << engine_error;
        for (int32_t i = 0; i < count; ++i) {
            Record record(size, 0);
            EXPECT_EQ(db_read_record(db, record.data()), 0) << i << " " << engine_error;
            records.push_back(record);
            EXPECT_EQ(db_next(db, field), 0) << engine_error;
        }
        return records;
    }
    // The records of a database as a new reader sees them.
    std::vector<Record> reopened(const std::string& path, uint16_t count,
                                 const FieldDescriptor* table, uint16_t field, uint16_t size) {
        Database* db = db_open(path.c_str(), "r", count, table);
        EXPECT_NE(db, nullptr) << engine_error;
        if (db == nullptr) {
            return {};
        }
        EXPECT_EQ(db_lock(db, DB_LOCK_READ_WAIT), 0) << engine_error;
        std::vector<Record> records = walk(db, field, size);
        EXPECT_EQ(db_close(db), 0) << engine_error;
        return records;
    }
    std::vector<Record> reopened_suite() {
        return reopened(tdb, 2, fields, 0, RECORD_SIZE);
    }
    std::vector<Record> reopened_multi(uint16_t field) {
        return reopened(multi_tdb, 3, multi, field, MULTI_RECORD_SIZE);
    }
    void insert_all(Database* db, const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            ASSERT_EQ(db_insert(db, make_record(key, "of " + key).data()), 0) << key << " "
                                                                                << engine_error;
        }
    }

    ScratchDir dir;
    std::string tdb, tdx, multi_tdb, name_tdx, number_tdx;
    FieldDescriptor fields[2];
    FieldDescriptor multi[3];
    std::vector<Database*> opened;
};

std::vector<Record> sorted_by_key(std::vector<Record> records) {
    std::sort(records.begin(), records.end(),
              [](const Record& a, const Record& b) { return key_of(a) < key_of(b); });
    return records;
}

// ---------------------------------------------------------------------------
// Create, open, close.

TEST_F(DatabaseTest, CreateMakesAnEmptyRecordFileAndOneIndexPerIndexedField) {
    ASSERT_EQ(db_create(tdb.c_str(), RECORD_SIZE, 2, fields), 0) << engine_error;
    const std::vector<uint8_t> records = file_bytes(tdb);
    ASSERT_EQ(records.size(), 20u);
    EXPECT_EQ(le16_at(records, 4), RECORD_SIZE);
    EXPECT_EQ(le16_at(records, 6), 0);
    const std::vector<uint8_t> index = file_bytes(tdx);
    ASSERT_EQ(index.size(), 30u);
    EXPECT_EQ(le16_at(index, 4), INDEX_ORDER);
    EXPECT_EQ(le16_at(index, 6), KEY_LENGTH + 4);

    ASSERT_EQ(db_create(multi_tdb.c_str(), MULTI_RECORD_SIZE, 3, multi), 0) << engine_error;
    EXPECT_EQ(le16_at(file_bytes(name_tdx), 6), 8 + 4);
    EXPECT_EQ(le16_at(file_bytes(number_tdx), 6), 4 + 4);

    Database* db = open_suite("r");
    ASSERT_NE(db, nullptr) << engine_error;
    EXPECT_EQ(engine_error, 0);
    EXPECT_EQ(db_record_count(db), 0);
    close_kept(db);
}

TEST_F(DatabaseTest, CreateRefusesAnExistingDatabaseAndLeavesItAlone) {
    Database* db = create_suite();
    insert_all(db, {"A"});
    close_kept(db);
    const std::vector<uint8_t> records = file_bytes(tdb);
    EXPECT_EQ(db_create(tdb.c_str(), RECORD_SIZE, 2, fields), -1);
    EXPECT_EQ(engine_error, ENGINE_E_EXISTS);
    EXPECT_EQ(file_bytes(tdb), records);
    EXPECT_EQ(reopened_suite().size(), 1u);
}

TEST_F(DatabaseTest, CreateThatFailsOnAnIndexRemovesWhatItMade) {
    // The second index file is in the way: the record file and the first
    // index are removed again, the file in the way is not touched.
    ASSERT_TRUE(write_file_bytes(number_tdx, {1, 2, 3}));
    EXPECT_EQ(db_create(multi_tdb.c_str(), MULTI_RECORD_SIZE, 3, multi), -1);
    EXPECT_EQ(engine_error, ENGINE_E_EXISTS);
    EXPECT_FALSE(file_exists(multi_tdb));
    EXPECT_FALSE(file_exists(name_tdx));
    EXPECT_EQ(file_bytes(number_tdx), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(DatabaseTest, CreateRefusesBadDescriptorTables) {
    struct Case {
        const char* name;
        uint16_t record_size;
        uint16_t count;
        void (*change)(FieldDescriptor*);
    };
    const Case cases[] = {
        {"record size below 4", 3, 1, [](FieldDescriptor* f) { f[0].length = 3; }},
        {"no fields", RECORD_SIZE, 0, [](FieldDescriptor*) {}},
        {"zero length", RECORD_SIZE, 2, [](FieldDescriptor* f) { f[1].length = 0; f[1].offset = 20; }},
        {"overlap", RECORD_SIZE, 2, [](FieldDescriptor* f) { f[1].offset = 9; f[1].length = 5; }},
        {"descending order", RECORD_SIZE, 2,
         [](FieldDescriptor* f) { f[0].offset = 20; f[1].offset = 0; f[1].length = 10; }},
        {"past the record", RECORD_SIZE, 2, [](FieldDescriptor* f) { f[1].length = 21; }},
        {"key type 27", RECORD_SIZE, 2, [](FieldDescriptor* f) { f[0].key_type = 27; }},
        {"flags 4", RECORD_SIZE, 2, [](FieldDescriptor* f) { f[1].flags = 4; }},
        {"indexed without a name", RECORD_SIZE, 2, [](FieldDescriptor* f) { f[0].index_name[0] = 0; }},
        {"name without its NUL", RECORD_SIZE, 2,
         [](FieldDescriptor* f) { std::memset(f[0].index_name, 'x', sizeof f[0].index_name); }},
    };
    for (const Case& c : cases) {
        FieldDescriptor table[2] = {fields[0], fields[1]};
        c.change(table);
        EXPECT_EQ(db_create(tdb.c_str(), c.record_size, c.count, table), -1) << c.name;
        EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG) << c.name;
        EXPECT_FALSE(file_exists(tdb)) << c.name;
    }
    EXPECT_EQ(db_create(nullptr, RECORD_SIZE, 2, fields), -1);
    EXPECT_EQ(db_create(tdb.c_str(), RECORD_SIZE, 2, nullptr), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
}

TEST_F(DatabaseTest, OpenOfAMissingDatabaseFailsWithFileMissingAndHoldsNoSlot) {
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(db_open(tdb.c_str(), "r", 2, fields), nullptr);
        EXPECT_EQ(engine_error, ENGINE_E_MISSING);
    }
    EXPECT_FALSE(file_exists(tdb));
    ASSERT_EQ(db_create(tdb.c_str(), RECORD_SIZE, 2, fields), 0);
    EXPECT_NE(open_suite(), nullptr) << engine_error;
}

TEST_F(DatabaseTest, OpenRefusesBadArgumentsAndClosesWhatItOpened) {
    ASSERT_EQ(db_create(tdb.c_str(), RECORD_SIZE, 2, fields), 0);
    struct Case {
        const char* name;
        const char* mode;
        uint16_t count;
        void (*change)(FieldDescriptor*);
        int code;
    };
    const Case cases[] = {
        {"mode w", "w", 2, [](FieldDescriptor*) {}, ENGINE_E_BAD_ARG},
        {"mode c", "c", 2, [](FieldDescriptor*) {}, ENGINE_E_BAD_ARG},
        {"no fields", "r", 0, [](FieldDescriptor*) {}, ENGINE_E_BAD_ARG},
        // The stored record size is 30: a field beyond it does not fit.
        {"field past the stored record", "r", 2,
         [](FieldDescriptor* f) { f[1].length = 30; }, ENGINE_E_BAD_ARG},
        // A record file without its index is damage, not a missing database.
        {"index file missing", "r", 2,
         [](FieldDescriptor* f) { std::strcat(f[0].index_name, "X"); }, DB_E_CORRUPT},
    };
    // More attempts than there are slots of any table: a failed open must
    // give back every slot it took.
    for (int round = 0; round < 5; ++round) {
        for (const Case& c : cases) {
            FieldDescriptor table[2] = {fields[0], fields[1]};
            c.change(table);
            EXPECT_EQ(db_open(tdb.c_str(), c.mode, c.count, table), nullptr) << c.name;
            EXPECT_EQ(engine_error, c.code) << c.name;
        }
    }
    EXPECT_EQ(db_open(nullptr, "r", 2, fields), nullptr);
    EXPECT_EQ(db_open(tdb.c_str(), nullptr, 2, fields), nullptr);
    EXPECT_EQ(db_open(tdb.c_str(), "r", 2, nullptr), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NE(open_suite("r"), nullptr) << i << " " << engine_error;
    }
}

TEST_F(DatabaseTest, TwentyDatabaseSlotsAndTwoBlockFilesPerSuiteDatabase) {
    // Without an indexed field a database uses one block file, so the
    // database table itself is the limit.
    const FieldDescriptor plain[1] = {FieldDescriptor{0, 4, KEY_STRING, 0, {}}};
    const std::string plain_tdb = dir.path + "/P.TDB";
    ASSERT_EQ(db_create(plain_tdb.c_str(), 8, 1, plain), 0) << engine_error;
    std::vector<Database*> plain_open;
    for (int i = 0; i < DATABASE_SLOTS; ++i) {
        Database* db = keep(db_open(plain_tdb.c_str(), "r", 1, plain));
        ASSERT_NE(db, nullptr) << i << " " << engine_error;
        plain_open.push_back(db);
    }
    EXPECT_EQ(db_open(plain_tdb.c_str(), "r", 1, plain), nullptr);
    EXPECT_EQ(engine_error, DB_E_NO_SLOT);
    for (Database* db : plain_open) {
        close_kept(db);
    }

    // A suite database takes two of the 20 block files: ten fit.
    ASSERT_EQ(db_create(tdb.c_str(), RECORD_SIZE, 2, fields), 0);
    std::vector<Database*> suite_open;
    for (int i = 0; i < 10; ++i) {
        Database* db = open_suite("r");
        ASSERT_NE(db, nullptr) << i << " " << engine_error;
        suite_open.push_back(db);
    }
    EXPECT_EQ(db_open(tdb.c_str(), "r", 2, fields), nullptr);
    EXPECT_NE(engine_error, 0);
    close_kept(suite_open.back());
    EXPECT_NE(open_suite("r"), nullptr) << engine_error;
}

TEST_F(DatabaseTest, HandlesOutsideTheTableOrClosedAreRefused) {
    Database* db = create_suite();
    insert_all(db, {"A"});
    close_kept(db);
    Database stranger{};
    const uint8_t value[KEY_LENGTH] = {'A'};
    struct Case {
        Database* handle;
        int code;
    };
    // `db` names a slot that is free again.
    for (const Case& c : {Case{nullptr, ENGINE_E_BAD_ARG}, Case{&stranger, ENGINE_E_BAD_ARG},
                          Case{db, DB_E_NOT_OPEN}}) {
        EXPECT_EQ(db_close(c.handle), -1);
        EXPECT_EQ(engine_error, c.code);
        EXPECT_EQ(db_lock(c.handle, DB_LOCK_READ), -1);
        EXPECT_EQ(engine_error, c.code);
        EXPECT_EQ(db_record_count(c.handle), -1);
        EXPECT_EQ(engine_error, c.code);
        EXPECT_EQ(db_find(c.handle, 0, value), -1);
        EXPECT_EQ(engine_error, c.code);
        EXPECT_EQ(db_insert(c.handle, make_record("B").data()), -1);
        EXPECT_EQ(engine_error, c.code);
    }
}

// ---------------------------------------------------------------------------
// Locks.

TEST_F(DatabaseTest, EveryRecordOperationNeedsALockAndChangesAWriteLock) {
    Database* db = create_suite();
    insert_all(db, {"A", "B"});
    ASSERT_EQ(db_lock(db, DB_LOCK_NONE), 0);
    const uint8_t value[KEY_LENGTH] = {'A'};
    uint8_t buffer[RECORD_SIZE];
    uint32_t at = 1;
    const Record record = make_record("C");
    auto run_all = [&]() {
        std::vector<int> codes;
        auto note = [&](int result) { codes.push_back(result == -1 ? engine_error : 999); };
        note(db_find(db, 0, value));
        note(db_first(db, 0));
        note(db_next(db, 0));
        note(db_align(db, 0));
        note(db_read_record(db, buffer));
        note(db_read_field(db, 0, buffer));
        note(db_get_position(db, &at));
        note(db_set_position(db, &at));
        return codes;
    };
    EXPECT_EQ(run_all(), std::vector<int>(8, DB_E_NOT_LOCKED));
    EXPECT_EQ(db_insert(db, record.data()), -1);
    EXPECT_EQ(engine_error, DB_E_NOT_LOCKED);
    EXPECT_EQ(db_delete_current(db), -1);
    EXPECT_EQ(engine_error, DB_E_NOT_LOCKED);

    // A read lock is enough for everything but a change.
    for (int type : {DB_LOCK_READ, DB_LOCK_READ_WAIT}) {
        ASSERT_EQ(db_lock(db, type), 0) << type;
        ASSERT_EQ(db_find(db, 0, value), 1);
        EXPECT_EQ(db_insert(db, record.data()), -1);
        EXPECT_EQ(engine_error, DB_E_NOT_LOCKED);
        EXPECT_EQ(db_delete_current(db), -1);
        EXPECT_EQ(engine_error, DB_E_NOT_LOCKED);
        ASSERT_EQ(db_lock(db, DB_LOCK_NONE), 0);
    }
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
    EXPECT_EQ(db_insert(db, record.data()), 0) << engine_error;
    EXPECT_EQ(db_record_count(db), 3);

    for (int type : {-1, 5}) {
        EXPECT_EQ(db_lock(db, type), -1);
        EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    }
}

TEST_F(DatabaseTest, AReadOnlyDatabaseRefusesAWriteLock) {
    ASSERT_EQ(db_create(tdb.c_str(), RECORD_SIZE, 2, fields), 0);
    Database* db = open_suite("r");
    ASSERT_NE(db, nullptr);
    for (int type : {DB_LOCK_WRITE, DB_LOCK_WRITE_WAIT}) {
        EXPECT_EQ(db_lock(db, type), -1);
        EXPECT_EQ(engine_error, DB_E_NOT_OPEN);
    }
    EXPECT_EQ(db_lock(db, DB_LOCK_READ), 0);
    // The failed write locks changed nothing: still only a read lock.
    EXPECT_EQ(db_insert(db, make_record("A").data()), -1);
    EXPECT_EQ(engine_error, DB_E_NOT_LOCKED);
}

TEST_F(DatabaseTest, UnlockForgetsTheCurrentRecordAndALockReadsTheCountAfresh) {
    Database* writer = create_suite();
    insert_all(writer, {"A", "B"});
    ASSERT_EQ(db_close(writer), 0);
    std::erase(opened, writer);

    // A writable handle: its unlock drops the cached blocks, so its next
    // lock sees what another handle wrote in between.
    Database* reader = open_suite("r+");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(db_record_count(reader), 2);
    ASSERT_EQ(db_lock(reader, DB_LOCK_READ), 0);
    const uint8_t value[KEY_LENGTH] = {'B'};
    ASSERT_EQ(db_find(reader, 0, value), 1);
    EXPECT_NE(position(reader), 0u);
    ASSERT_EQ(db_lock(reader, DB_LOCK_NONE), 0);

    // Another program adds a record while the reader holds no lock.
    writer = open_suite();
    ASSERT_NE(writer, nullptr);
    ASSERT_EQ(db_lock(writer, DB_LOCK_WRITE), 0);
    insert_all(writer, {"C"});
    close_kept(writer);

    ASSERT_EQ(db_lock(reader, DB_LOCK_READ), 0);
    EXPECT_EQ(position(reader), 0u);
    EXPECT_EQ(db_record_count(reader), 3);
    std::vector<std::string> keys;
    for (const Record& r : walk(reader, 0, RECORD_SIZE)) {
        keys.push_back(key_of(r));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C"}));
}

// ---------------------------------------------------------------------------
// Finds, walks and reads.

TEST_F(DatabaseTest, FindGivesFoundOrTheNextGreaterRecordOrNone) {
    Database* db = create_suite();
    insert_all(db, {"DELTA", "BRAVO", "FOXTROT"});
    struct Case {
        std::string value;
        int result;
        std::string current;  // empty: none current
    };
    const Case cases[] = {
        {"BRAVO", 1, "BRAVO"},     {"DELTA", 1, "DELTA"},   {"FOXTROT", 1, "FOXTROT"},
        {"ALPHA", 0, "BRAVO"},     {"CHARLIE", 0, "DELTA"}, {"DELTAX", 0, "FOXTROT"},
        {"BRAV", 0, "BRAVO"},      {"ZULU", 0, ""},         {"FOXTROTT", 0, ""},
    };
    for (const Case& c : cases) {
        uint8_t value[KEY_LENGTH] = {};
        std::memcpy(value, c.value.data(), std::min<size_t>(c.value.size(), KEY_LENGTH));
        EXPECT_EQ(db_find(db, 0, value), c.result) << c.value;
        EXPECT_EQ(engine_error, 0) << c.value;
        const Record record = current(db);
        if (c.current.empty()) {
            EXPECT_TRUE(record.empty()) << c.value;
            EXPECT_EQ(engine_error, DB_E_NO_CURRENT) << c.value;
            EXPECT_EQ(position(db), 0u);
        } else {
            ASSERT_FALSE(record.empty()) << c.value;
            EXPECT_EQ(record, make_record(c.current, "of " + c.current)) << c.value;
        }
    }
    // A string key ends at its NUL: what follows plays no part.
    uint8_t value[KEY_LENGTH] = {'D', 'E', 'L', 'T', 'A', 0, 'j', 'u', 'n', 'k'};
    EXPECT_EQ(db_find(db, 0, value), 1);
    EXPECT_EQ(key_of(current(db)), "DELTA");
}

TEST_F(DatabaseTest, WalkVisitsEveryRecordOnceInKeyOrderThenNoneIsCurrent) {
    Database* db = create_suite();
    // Enough keys, in a scrambled order, for a tree of three levels.
    std::vector<std::string> keys;
    for (int i = 0; i < 150; ++i) {
        keys.push_back(key_text((i * 37) % 150));
    }
    insert_all(db, keys);
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> walked;
    for (const Record& r : walk(db, 0, RECORD_SIZE)) {
        walked.push_back(key_of(r));
    }
    EXPECT_EQ(walked, keys);
    // The walk ran past the last record: none is current, and the next
    // call starts again at the first.
    EXPECT_EQ(position(db), 0u);
    EXPECT_TRUE(current(db).empty());
    EXPECT_EQ(db_next(db, 0), 0);
    EXPECT_EQ(key_of(current(db)), keys.front());

    // A walk without a first starts at the first key too.
    ASSERT_EQ(db_lock(db, DB_LOCK_NONE), 0);
    ASSERT_EQ(db_lock(db, DB_LOCK_READ), 0);
    EXPECT_EQ(db_next(db, 0), 0);
    EXPECT_EQ(key_of(current(db)), keys.front());

    close_kept(db);
    std::vector<std::string> again;
    for (const Record& r : reopened_suite()) {
        again.push_back(key_of(r));
    }
    EXPECT_EQ(again, keys);
}

TEST_F(DatabaseTest, EmptyDatabaseHasNoFirstAndNextFindsNothing) {
    Database* db = create_suite();
    EXPECT_EQ(db_first(db, 0), -1);
    EXPECT_EQ(engine_error, DB_E_NO_CURRENT);
    EXPECT_EQ(db_next(db, 0), 0);
    EXPECT_EQ(position(db), 0u);
    const uint8_t value[KEY_LENGTH] = {'A'};
    EXPECT_EQ(db_find(db, 0, value), 0);
    EXPECT_EQ(position(db), 0u);
    uint8_t buffer[RECORD_SIZE];
    EXPECT_EQ(db_read_record(db, buffer), -1);
    EXPECT_EQ(engine_error, DB_E_NO_CURRENT);
    EXPECT_EQ(db_read_field(db, 1, buffer), -1);
    EXPECT_EQ(engine_error, DB_E_NO_CURRENT);
    EXPECT_EQ(db_delete_current(db), -1);
    EXPECT_EQ(engine_error, DB_E_NO_CURRENT);
}

TEST_F(DatabaseTest, ReadFieldCopiesExactlyTheFieldAndChecksTheFieldIndex) {
    Database* db = create_suite();
    insert_all(db, {"KEY"});
    uint8_t buffer[RECORD_SIZE + 1];
    std::memset(buffer, 0xEE, sizeof buffer);
    ASSERT_EQ(db_read_field(db, 1, buffer), 0) << engine_error;
    EXPECT_EQ(std::memcmp(buffer, "of KEY", 7), 0);
    EXPECT_EQ(buffer[RECORD_SIZE - KEY_LENGTH], 0xEE);
    std::memset(buffer, 0xEE, sizeof buffer);
    ASSERT_EQ(db_read_record(db, buffer), 0);
    EXPECT_EQ(buffer[RECORD_SIZE], 0xEE);

    const uint8_t value[KEY_LENGTH] = {'K'};
    EXPECT_EQ(db_read_field(db, 2, buffer), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    EXPECT_EQ(db_find(db, 2, value), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    // Field 1 is not indexed: no key operation on it.
    EXPECT_EQ(db_find(db, 1, value), -1);
    EXPECT_EQ(engine_error, DB_E_NOT_INDEXED);
    EXPECT_EQ(db_first(db, 1), -1);
    EXPECT_EQ(engine_error, DB_E_NOT_INDEXED);
    EXPECT_EQ(db_next(db, 1), -1);
    EXPECT_EQ(engine_error, DB_E_NOT_INDEXED);
    EXPECT_EQ(db_align(db, 1), -1);
    EXPECT_EQ(engine_error, DB_E_NOT_INDEXED);
}

// ---------------------------------------------------------------------------
// Inserts and deletes.

TEST_F(DatabaseTest, InsertMakesTheNewRecordCurrentAndADuplicateLeavesTheStoredOneCurrent) {
    Database* db = create_suite();
    insert_all(db, {"A", "C"});
    const Record b = make_record("B", "first");
    ASSERT_EQ(db_insert(db, b.data()), 0);
    EXPECT_EQ(current(db), b);
    const uint32_t stored_at = position(db);

    const Record again = make_record("B", "second");
    EXPECT_EQ(db_insert(db, again.data()), -1);
    EXPECT_EQ(engine_error, DB_E_DUPLICATE);
    EXPECT_EQ(current(db), b);
    EXPECT_EQ(position(db), stored_at);
    EXPECT_EQ(db_record_count(db), 3);
    EXPECT_EQ(le16_at(file_bytes(tdb), 6), 0) << "a refused insert left the update flag";

    // Replacing: delete the duplicate that is current and insert again.
    ASSERT_EQ(db_delete_current(db), 0) << engine_error;
    ASSERT_EQ(db_insert(db, again.data()), 0) << engine_error;
    EXPECT_EQ(db_record_count(db), 3);
    close_kept(db);
    const std::vector<Record> stored = reopened_suite();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1], again);
}

TEST_F(DatabaseTest, DeleteMakesTheSuccessorInFileOrderCurrent) {
    Database* db = create_suite();
    // Each new record goes after the current one, i.e. after the one just
    // inserted: the file order is the insert order, not the key order.
    insert_all(db, {"M", "C", "X", "A"});
    const uint8_t m[KEY_LENGTH] = {'M'};
    ASSERT_EQ(db_find(db, 0, m), 1);
    ASSERT_EQ(db_delete_current(db), 0) << engine_error;
    EXPECT_EQ(key_of(current(db)), "C");
    ASSERT_EQ(db_delete_current(db), 0);
    EXPECT_EQ(key_of(current(db)), "X");
    const uint8_t a[KEY_LENGTH] = {'A'};
    ASSERT_EQ(db_find(db, 0, a), 1);
    ASSERT_EQ(db_delete_current(db), 0);  // the last of the file
    EXPECT_EQ(position(db), 0u);
    EXPECT_EQ(db_delete_current(db), -1);
    EXPECT_EQ(engine_error, DB_E_NO_CURRENT);
    EXPECT_EQ(db_record_count(db), 1);
    EXPECT_EQ(db_find(db, 0, m), 0);
    close_kept(db);
    const std::vector<Record> stored = reopened_suite();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(key_of(stored[0]), "X");
}

TEST_F(DatabaseTest, InsertWithNoCurrentRecordGoesInFrontOfTheFile) {
    Database* db = create_suite();
    insert_all(db, {"B", "C"});
    ASSERT_EQ(db_set_position(db, nullptr), 0);
    insert_all(db, {"A"});
    const uint32_t a_at = position(db);
    // Delete A: its successor in the file is B, the old first record.
    ASSERT_EQ(db_delete_current(db), 0);
    EXPECT_EQ(key_of(current(db)), "B");
    EXPECT_NE(position(db), a_at);
}

TEST_F(DatabaseTest, ManyChangesReadBackTheSameAfterReopen) {
    Database* db = create_suite();
    std::vector<Record> expected;
    for (int i = 0; i < 120; ++i) {
        const Record r = make_record(key_text(i * 7 % 120), "v" + std::to_string(i));
        ASSERT_EQ(db_insert(db, r.data()), 0) << i << " " << engine_error;
        expected.push_back(r);
    }
    // Delete every third key, replace every fifth.
    for (int i = 0; i < 120; i += 3) {
        uint8_t value[KEY_LENGTH] = {};
        const std::string key = key_text(i);
        std::memcpy(value, key.data(), key.size());
        ASSERT_EQ(db_find(db, 0, value), 1) << key;
        ASSERT_EQ(db_delete_current(db), 0) << key << " " << engine_error;
        std::erase_if(expected, [&](const Record& r) { return key_of(r) == key; });
    }
    for (int i = 1; i < 120; i += 5) {
        const std::string key = key_text(i);
        const Record replacement = make_record(key, "new");
        if (db_insert(db, replacement.data()) == 0) {
            expected.push_back(replacement);
            continue;
        }
        ASSERT_EQ(engine_error, DB_E_DUPLICATE) << key;
        ASSERT_EQ(db_delete_current(db), 0) << key;
        ASSERT_EQ(db_insert(db, replacement.data()), 0) << key;
        std::replace_if(expected.begin(), expected.end(),
                        [&](const Record& r) { return key_of(r) == key; }, replacement);
    }
    EXPECT_EQ(db_record_count(db), static_cast<int32_t>(expected.size()));
    close_kept(db);
    EXPECT_EQ(reopened_suite(), sorted_by_key(expected));
}

// ---------------------------------------------------------------------------
// Positions and alignment.

TEST_F(DatabaseTest, SetPositionMakesARecordCurrentAndLeavesTheIndexCursor) {
    Database* db = create_suite();
    insert_all(db, {"A", "B", "C", "D"});
    const uint8_t c[KEY_LENGTH] = {'C'};
    ASSERT_EQ(db_find(db, 0, c), 1);
    const uint32_t c_at = position(db);
    ASSERT_EQ(db_first(db, 0), 0);
    EXPECT_EQ(key_of(current(db)), "A");

    ASSERT_EQ(db_set_position(db, &c_at), 0) << engine_error;
    EXPECT_EQ(key_of(current(db)), "C");
    // The index cursor is still on A: the walk goes on with B.
    ASSERT_EQ(db_next(db, 0), 0);
    EXPECT_EQ(key_of(current(db)), "B");

    ASSERT_EQ(db_set_position(db, nullptr), 0);
    EXPECT_EQ(position(db), 0u);
    EXPECT_TRUE(current(db).empty());
    uint32_t* no_place = nullptr;
    EXPECT_EQ(db_get_position(db, no_place), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
}

TEST_F(DatabaseTest, AlignPutsTheIndexCursorOnTheCurrentRecord) {
    Database* db = create_suite();
    insert_all(db, {"A", "B", "C", "D"});
    const uint8_t b[KEY_LENGTH] = {'B'};
    ASSERT_EQ(db_find(db, 0, b), 1);
    const uint32_t b_at = position(db);
    ASSERT_EQ(db_first(db, 0), 0);
    ASSERT_EQ(db_set_position(db, &b_at), 0);
    ASSERT_EQ(db_align(db, 0), 0) << engine_error;
    ASSERT_EQ(db_next(db, 0), 0);
    EXPECT_EQ(key_of(current(db)), "C");

    // With none current the cursor is cleared: the walk starts at the first.
    ASSERT_EQ(db_set_position(db, nullptr), 0);
    ASSERT_EQ(db_align(db, 0), 0);
    ASSERT_EQ(db_next(db, 0), 0);
    EXPECT_EQ(key_of(current(db)), "A");
}

// ---------------------------------------------------------------------------
// Several indexed fields.

TEST_F(DatabaseTest, EachIndexedFieldHasItsOwnKeyOrderWithEqualValuesByPosition) {
    Database* db = create_multi();
    struct Row {
        const char* name;
        int32_t number;
    };
    const Row rows[] = {{"pear", 7}, {"apple", -3}, {"fig", 7}, {"kiwi", 100}, {"date", 7},
                        {"lime", -3}, {"plum", 0}};
    std::vector<uint32_t> positions;
    for (const Row& row : rows) {
        ASSERT_EQ(db_insert(db, make_multi(row.name, row.number, "n").data()), 0)
            << row.name << " " << engine_error;
        positions.push_back(position(db));
    }
    // A non-unique field takes equal values; a unique one does not.
    EXPECT_EQ(db_insert(db, make_multi("fig", 55).data()), -1);
    EXPECT_EQ(engine_error, DB_E_DUPLICATE);
    EXPECT_EQ(key_of(current(db)), "fig");
    EXPECT_EQ(db_record_count(db), 7);

    auto names = [](const std::vector<Record>& records) {
        std::vector<std::string> out;
        for (const Record& r : records) {
            out.push_back(key_of(r));
        }
        return out;
    };
    const std::vector<std::string> by_name = {"apple", "date", "fig", "kiwi", "lime", "pear", "plum"};
    // Numbers compare signed; equal numbers go by position (insert order
    // here, as nothing was deleted).
    const std::vector<std::string> by_number = {"apple", "lime", "plum", "pear", "fig", "date", "kiwi"};
    EXPECT_EQ(names(walk(db, 0, MULTI_RECORD_SIZE)), by_name);
    EXPECT_EQ(names(walk(db, 1, MULTI_RECORD_SIZE)), by_number);

    // A find on the non-unique field lands on the first record holding it.
    const uint8_t seven[4] = {7, 0, 0, 0};
    EXPECT_EQ(db_find(db, 1, seven), 1);
    EXPECT_EQ(key_of(current(db)), "pear");
    const uint8_t five[4] = {5, 0, 0, 0};
    EXPECT_EQ(db_find(db, 1, five), 0);
    EXPECT_EQ(key_of(current(db)), "pear");

    // Align the name index on a record found by number and walk on by name.
    ASSERT_EQ(db_align(db, 0), 0);
    ASSERT_EQ(db_next(db, 0), 0);
    EXPECT_EQ(key_of(current(db)), "plum");

    // A delete takes the record out of both orders.
    const uint8_t fig[8] = {'f', 'i', 'g'};
    ASSERT_EQ(db_find(db, 0, fig), 1);
    ASSERT_EQ(db_delete_current(db), 0) << engine_error;
    close_kept(db);
    std::vector<std::string> name_order = by_name;
    std::erase(name_order, "fig");
    std::vector<std::string> number_order = by_number;
    std::erase(number_order, "fig");
    EXPECT_EQ(names(reopened_multi(0)), name_order);
    EXPECT_EQ(names(reopened_multi(1)), number_order);
}

TEST_F(DatabaseTest, ADuplicateOnASecondUniqueFieldChangesNothing) {
    multi[1].flags = FIELD_INDEXED | FIELD_UNIQUE;
    Database* db = create_multi();
    ASSERT_EQ(db_insert(db, make_multi("one", 1).data()), 0);
    ASSERT_EQ(db_insert(db, make_multi("two", 2).data()), 0);
    const std::vector<uint8_t> records = file_bytes(multi_tdb);
    EXPECT_EQ(db_insert(db, make_multi("three", 1).data()), -1);
    EXPECT_EQ(engine_error, DB_E_DUPLICATE);
    EXPECT_EQ(key_of(current(db)), "one");
    EXPECT_EQ(db_record_count(db), 2);
    close_kept(db);
    EXPECT_EQ(file_bytes(multi_tdb), records);
    EXPECT_EQ(reopened_multi(1).size(), 2u);
}

// ---------------------------------------------------------------------------
// Failed and interrupted changes.

// The number index is put back to an older copy that still holds the key
// of a record deleted since. The next record placed in the freed block
// gets a key that the stale index already has, so its insert fails on the
// second index after the record and the first key went in. Both are taken
// out again: the database is as it was, and opens cleanly.
TEST_F(DatabaseTest, AnIndexInsertThatFailsUndoesTheRecordAndTheEarlierKeys) {
    // The stale index is met inside the change, as in a database too large
    // to be read whole at its open.
    const WholeCheckOff large;
    Database* db = create_multi();
    ASSERT_EQ(db_insert(db, make_multi("keep", 1).data()), 0);
    ASSERT_EQ(db_insert(db, make_multi("gone", 5).data()), 0);
    const uint32_t gone_at = position(db);
    close_kept(db);
    const std::vector<uint8_t> stale_numbers = file_bytes(number_tdx);

    db = open_multi();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    const uint8_t gone[8] = {'g', 'o', 'n', 'e'};
    ASSERT_EQ(db_find(db, 0, gone), 1);
    ASSERT_EQ(db_delete_current(db), 0);
    close_kept(db);
    // The stale index's key count is made to agree with the record file, so
    // that the lock takes it and the insert meets the stale key.
    std::vector<uint8_t> stale = stale_numbers;
    put_le32_at(stale, 22, 1);
    ASSERT_TRUE(write_file_bytes(number_tdx, stale));
    const std::vector<uint8_t> records_before = file_bytes(multi_tdb);
    const std::vector<uint8_t> names_before = file_bytes(name_tdx);

    db = open_multi();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    const uint8_t keep[8] = {'k', 'e', 'e', 'p'};
    ASSERT_EQ(db_find(db, 0, keep), 1);
    const uint32_t keep_at = position(db);
    EXPECT_EQ(db_insert(db, make_multi("new", 5).data()), -1);
    EXPECT_EQ(engine_error, INDEX_E_DUPLICATE);
    EXPECT_EQ(position(db), keep_at);
    EXPECT_EQ(db_record_count(db), 1);
    const uint8_t fresh[8] = {'n', 'e', 'w'};
    EXPECT_EQ(db_find(db, 0, fresh), 0);
    close_kept(db);

    const std::vector<uint8_t> records_after = file_bytes(multi_tdb);
    EXPECT_EQ(le16_at(records_after, 6), 0) << "the record file was left flagged";
    EXPECT_EQ(le32_at(records_after, 16), 1u);
    EXPECT_EQ(le32_at(records_after, 0), gone_at) << "the freed block is free again";
    EXPECT_EQ(le32_at(records_after, 8), le32_at(records_before, 8));
    EXPECT_EQ(le32_at(records_after, 12), le32_at(records_before, 12));
    EXPECT_EQ(le32_at(file_bytes(name_tdx), 22), le32_at(names_before, 22));
    // Placed and taken out again: not a byte differs.
    EXPECT_EQ(records_after, records_before);
    EXPECT_EQ(file_bytes(name_tdx), names_before);
    const std::vector<Record> stored = reopened_multi(0);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(key_of(stored[0]), "keep");
}

// The number index is put back to a copy made before a record came in, so
// it lacks that record's key. Deleting the record fails on the second
// index; the key already taken out of the first index is put back.
TEST_F(DatabaseTest, AnIndexDeleteThatFailsPutsBackTheEarlierKeys) {
    // The stale index is met inside the change, as in a database too large
    // to be read whole at its open.
    const WholeCheckOff large;
    Database* db = create_multi();
    ASSERT_EQ(db_insert(db, make_multi("old", 1).data()), 0);
    close_kept(db);
    const std::vector<uint8_t> older_numbers = file_bytes(number_tdx);
    db = open_multi();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    ASSERT_EQ(db_insert(db, make_multi("late", 2).data()), 0);
    close_kept(db);
    // Its key count made to agree with the record file, so that the lock
    // takes it and the delete meets the missing key.
    std::vector<uint8_t> older = older_numbers;
    put_le32_at(older, 22, 2);
    ASSERT_TRUE(write_file_bytes(number_tdx, older));

    db = open_multi();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    const uint8_t late[8] = {'l', 'a', 't', 'e'};
    ASSERT_EQ(db_find(db, 0, late), 1);
    EXPECT_EQ(db_delete_current(db), -1);
    EXPECT_EQ(engine_error, INDEX_E_NO_KEY);
    EXPECT_EQ(db_record_count(db), 2);
    close_kept(db);
    EXPECT_EQ(le16_at(file_bytes(multi_tdb), 6), 0);
    std::vector<std::string> names;
    for (const Record& r : reopened_multi(0)) {
        names.push_back(key_of(r));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"late", "old"}));
}

// The record file's free list names a block that holds a live record, so
// the record layer refuses the insert after the update flag was set. The
// change is put back from the journal: not a byte of either file differs,
// no flag is left, and the handle goes on working.
TEST_F(DatabaseTest, AChangeThatBreaksOffIsPutBackAndTheHandleGoesOn) {
    Database* db = create_suite();
    insert_all(db, {"A", "B"});
    close_kept(db);
    std::vector<uint8_t> bytes = file_bytes(tdb);
    put_le32_at(bytes, 0, le32_at(bytes, 8));  // free head = the first record
    ASSERT_TRUE(write_file_bytes(tdb, bytes));
    const std::vector<uint8_t> index_before = file_bytes(tdx);

    db = open_suite();
    ASSERT_NE(db, nullptr) << engine_error;
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    EXPECT_EQ(db_insert(db, make_record("C").data()), -1);
    EXPECT_EQ(engine_error, RECORD_E_DAMAGED);
    EXPECT_EQ(file_bytes(tdb), bytes);
    EXPECT_EQ(file_bytes(tdx), index_before);
    EXPECT_EQ(db_record_count(db), 2);
    const uint8_t b[KEY_LENGTH] = {'B'};
    ASSERT_EQ(db_find(db, 0, b), 1);
    close_kept(db);
    EXPECT_EQ(le16_at(file_bytes(tdb), 6) & 1, 0);
    EXPECT_EQ(reopened_suite().size(), 2u);
}

// A writer killed while it writes the new key (the index file may not
// grow: the kernel stops the process) leaves its journal, and the next
// open puts the database back as it was before the insert.
TEST_F(DatabaseTest, AWriterKilledDuringTheIndexChangeIsPutBackAtTheNextOpen) {
    // A long key makes an index node far larger than a record block.
    const std::string big_tdb = dir.path + "/B.TDB";
    const std::string big_tdx = dir.path + "/B.TDX";
    FieldDescriptor big[1] = {FieldDescriptor{0, 60, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, {}}};
    set_name(big[0], big_tdx);
    ASSERT_EQ(db_create(big_tdb.c_str(), 60, 1, big), 0);
    const std::vector<uint8_t> records_before = file_bytes(big_tdb);
    const std::vector<uint8_t> index_before = file_bytes(big_tdx);
    // An empty record file and index; the insert writes a 68-byte record
    // block, then a 694-byte index node at offset 30.
    const rlim_t limit = 400;

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_DFL);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        Database* db = db_open(big_tdb.c_str(), "r+", 1, big);
        if (db == nullptr || db_lock(db, DB_LOCK_WRITE) != 0) {
            _exit(10);
        }
        const rlimit size_limit{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size_limit);
        Record record(60, 0);
        std::memcpy(record.data(), "victim", 6);
        db_insert(db, record.data());
        db_close(db);
        _exit(11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    const std::vector<uint8_t> index = file_bytes(big_tdx);
    ASSERT_GE(index.size(), 30u);
    EXPECT_EQ(le16_at(index, 8) & 1, 1) << "the index's update flag is clear";
    Database* db = db_open(big_tdb.c_str(), "r", 1, big);
    ASSERT_NE(db, nullptr) << engine_error_name(engine_error);
    EXPECT_EQ(db_record_count(db), 0);
    ASSERT_EQ(db_close(db), 0);
    EXPECT_EQ(file_bytes(big_tdb), records_before);
    EXPECT_EQ(file_bytes(big_tdx), index_before);
    EXPECT_TRUE(file_bytes(dir.path + "/B.TDJ").empty()) << "the journal is left";
    EXPECT_NE(access((dir.path + "/B.TDJ").c_str(), F_OK), 0);
}

TEST_F(DatabaseTest, AFlaggedRecordOrIndexFileIsRefusedAsCorrupt) {
    Database* db = create_suite();
    insert_all(db, {"A"});
    close_kept(db);
    for (const std::string& path : {tdb, tdx}) {
        const std::vector<uint8_t> good = file_bytes(path);
        std::vector<uint8_t> flagged = good;
        const size_t flags_at = path == tdb ? 6 : 8;
        put_le16_at(flagged, flags_at, 1);
        ASSERT_TRUE(write_file_bytes(path, flagged));
        EXPECT_EQ(db_open(tdb.c_str(), "r", 2, fields), nullptr) << path;
        EXPECT_EQ(engine_error, DB_E_CORRUPT) << path;
        ASSERT_TRUE(write_file_bytes(path, good));
    }
    // Flagged after the open: the first lock reads the header again.
    db = open_suite("r");
    ASSERT_NE(db, nullptr);
    std::vector<uint8_t> flagged = file_bytes(tdb);
    put_le16_at(flagged, 6, 1);
    ASSERT_TRUE(write_file_bytes(tdb, flagged));
    EXPECT_EQ(db_lock(db, DB_LOCK_READ), -1);
    EXPECT_EQ(engine_error, DB_E_CORRUPT);
    const uint8_t value[KEY_LENGTH] = {'A'};
    EXPECT_EQ(db_find(db, 0, value), -1);
    EXPECT_EQ(engine_error, DB_E_NOT_LOCKED);
    put_le16_at(flagged, 6, 0);
    ASSERT_TRUE(write_file_bytes(tdb, flagged));
    close_kept(db);

    // An index flagged after the open: its own code comes through.
    db = open_suite("r");
    ASSERT_NE(db, nullptr);
    const std::vector<uint8_t> good_index = file_bytes(tdx);
    std::vector<uint8_t> flagged_index = good_index;
    put_le16_at(flagged_index, 8, 1);
    ASSERT_TRUE(write_file_bytes(tdx, flagged_index));
    EXPECT_EQ(db_lock(db, DB_LOCK_READ), -1);
    EXPECT_EQ(engine_error, INDEX_E_CORRUPT);
    EXPECT_EQ(db_find(db, 0, value), -1);
    EXPECT_EQ(engine_error, DB_E_NOT_LOCKED);
    close_kept(db);
    ASSERT_TRUE(write_file_bytes(tdx, good_index));
    EXPECT_EQ(reopened_suite().size(), 1u);
}

}  // namespace

namespace {

// While a handle has a change open (a delete waiting for the insert that
// may follow), its journal is its writer's: another open neither puts it
// back nor removes it, but refuses the database as it would a flagged one.
// Once the writer closes, the journal is gone and the delete stands.
TEST_F(DatabaseTest, AJournalWhoseWriterRunsIsLeftAloneAndTheDatabaseRefused) {
    Database* db = create_suite();
    insert_all(db, {"A", "B", "C"});
    const uint8_t b[KEY_LENGTH] = {'B'};
    ASSERT_EQ(db_find(db, 0, b), 1);
    ASSERT_EQ(db_delete_current(db), 0);
    const std::string journal = dir.path + "/T.TDJ";
    ASSERT_TRUE(file_exists(journal));
    const std::vector<uint8_t> held = file_bytes(journal);
    EXPECT_EQ(db_open(tdb.c_str(), "r", 2, fields), nullptr);
    EXPECT_EQ(engine_error, DB_E_CORRUPT);
    EXPECT_EQ(file_bytes(journal), held);
    close_kept(db);
    EXPECT_FALSE(file_exists(journal));
    EXPECT_EQ(reopened_suite().size(), 2u);
}

// An insert's change is over once its files' flags are clear: its journal
// still names it (nothing more is written to end it), yet another open
// proceeds while the writer holds the database, and after a writer killed
// right after its insert the open keeps the insert and removes the journal.
TEST_F(DatabaseTest, AnInsertsChangeEndsWithItsFilesFlagsClear) {
    Database* db = create_suite();
    insert_all(db, {"A", "B"});
    const std::string journal = dir.path + "/T.TDJ";
    ASSERT_TRUE(file_exists(journal));
    const std::vector<uint8_t> held = file_bytes(journal);
    ASSERT_GE(held.size(), 24u);
    EXPECT_NE(le32_at(held, 12), 0u) << "the change number";
    EXPECT_EQ(le16_at(held, 18), 1u) << "the change ends by the flags";
    Database* reader = open_suite("r");
    ASSERT_NE(reader, nullptr) << engine_error_name(engine_error);
    ASSERT_EQ(db_lock(reader, DB_LOCK_READ), 0);
    EXPECT_EQ(walk(reader, 0, RECORD_SIZE).size(), 2u);
    close_kept(reader);
    EXPECT_EQ(file_bytes(journal), held);
    close_kept(db);
    EXPECT_FALSE(file_exists(journal));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Database* writer = db_open(tdb.c_str(), "r+", 2, fields);
        if (writer == nullptr || db_lock(writer, DB_LOCK_WRITE) != 0 ||
            db_insert(writer, make_record("C", "of C").data()) != 0) {
            _exit(10);
        }
        kill(getpid(), SIGKILL);
        _exit(11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    ASSERT_TRUE(file_exists(journal));
    EXPECT_EQ(reopened_suite().size(), 3u);
    EXPECT_FALSE(file_exists(journal));
}

// A journal left beside files that were removed belongs to no new file:
// creating the database again removes it.
TEST_F(DatabaseTest, CreatingADatabaseRemovesAJournalLeftBesideIt) {
    const std::string journal = dir.path + "/T.TDJ";
    ASSERT_TRUE(write_file_bytes(journal, std::vector<uint8_t>(64, 0x55)));
    Database* db = create_suite();
    EXPECT_FALSE(file_exists(journal));
    insert_all(db, {"A"});
    close_kept(db);
    EXPECT_EQ(reopened_suite().size(), 1u);
}

}  // namespace
