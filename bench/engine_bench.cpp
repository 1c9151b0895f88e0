// engine_bench: the record database engine against SQLite and LMDB on the
// same work in the same run. For every other side and workload one line:
//
//   WORKLOAD engine=N/s SIDE=N/s ratio=R      (ratio = engine / side)
//
// then a table of the ratios, a row a workload and a column a side.
//
// Records of 670 bytes whose first 9 bytes are a unique text key (nine
// digits, no NUL), 100,000 of them by default, keys in random order.
//
//   insert           one open database, each insert a change of its own
//   find             every key once in random order, reading the record
//   walk             all records in key order
//   delete           half the keys, in random order, each on its own
//   open-find-close  open, read lock, find, read, close, for 10,000 keys
//                    (of the half that is left)
//
// Every answer is checked and a wrong one ends the run with status 1:
// each record found is compared byte for byte with the record stored
// under its key, the walk must give every key in key order, each with its
// record, and as many as were stored; after the deletes every deleted key
// must be absent, and the count must be the half that was kept. The
// records expected are made before the timing, a batch of keys at a time,
// so what is timed is the work and one comparison an answer.
//
// The sides:
//   engine           its rollback journal on, each insert and delete a
//                    change; a write lock for insert and delete, a read
//                    lock for find and walk (no operating-system lock)
//   sqlite           a rowid table with a unique index on the key
//                    (key TEXT PRIMARY KEY), its page cache as large as the
//                    engine's buffers of one database (896 KB)
//   sqlite-nolock    the same without operating-system locks (the
//                    unix-none file layer)
//   sqlite-clustered the table WITHOUT ROWID, clustered by the key, the
//                    engine's cache size
//   sqlite-clustered-nolock  the same without locks
//   sqlite-2mb       the rowid table with SQLite's default cache (2 MB)
//   lmdb             one environment, no sync (MDB_NOSYNC), one write
//                    transaction a change, the finds and the walk in one
//                    read transaction
// SQLite: its rollback journal (journal_mode=DELETE), synchronous=OFF, one
// transaction per insert or delete; locking_mode=EXCLUSIVE on every handle
// that serves a whole workload (it keeps its lock and page cache, as the
// engine keeps a database locked for a workload); the finds and the walk
// inside one read transaction; statements prepared once and reused
// (open-find-close prepares one per open, as it must).
//
// Options: --records N (default 100000), --seed S for another key order,
// --sides LIST (comma-separated names, default all). The files go into a
// fresh directory under $TMPDIR or /tmp; each side's are removed after it.
// After the engine's find and walk workloads it prints what the maps of
// its files take: address space and resident pages (from /proc/self/smaps).

#include <lmdb.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "database.h"
#include "engine_error.h"

namespace {

constexpr uint16_t RECORD_SIZE = 670;
constexpr uint16_t KEY_LENGTH = 9;
constexpr int OPEN_FIND_CLOSE_KEYS = 10000;
// The engine's buffers of one database: 128 KB for the record file and
// 768 KB for its index files (src/engine/database.cpp).
constexpr int ENGINE_CACHE_KIB = 896;

enum SideKind { SIDE_ENGINE, SIDE_SQLITE, SIDE_LMDB };

struct Side {
    const char* name;
    SideKind kind;
    bool clustered;  // SQLite: WITHOUT ROWID
    bool locks;      // SQLite: operating-system locks
    int cache_kib;   // SQLite: page cache, 0 its default
};

constexpr Side SIDES[] = {
    {"engine", SIDE_ENGINE, false, true, 0},
    {"sqlite", SIDE_SQLITE, false, true, ENGINE_CACHE_KIB},
    {"sqlite-nolock", SIDE_SQLITE, false, false, ENGINE_CACHE_KIB},
    {"sqlite-clustered", SIDE_SQLITE, true, true, ENGINE_CACHE_KIB},
    {"sqlite-clustered-nolock", SIDE_SQLITE, true, false, ENGINE_CACHE_KIB},
    {"sqlite-2mb", SIDE_SQLITE, false, true, 0},
    {"lmdb", SIDE_LMDB, false, true, 0},
};
constexpr int SIDE_COUNT = sizeof SIDES / sizeof SIDES[0];

enum Workload { INSERT, FIND, WALK, DELETE, OPEN_FIND_CLOSE, WORKLOADS };
constexpr const char* WORKLOAD_NAMES[WORKLOADS] = {"insert", "find", "walk", "delete", "open-find-close"};

struct Times {
    double seconds[WORKLOADS];
};

struct BenchOptions {
    int records;
    uint32_t seed;
    std::string dir;
    bool wanted[SIDE_COUNT];
};

struct Work {
    std::vector<uint32_t> insert_order;
    std::vector<uint32_t> find_order;
    std::vector<uint32_t> deleted;
    std::vector<uint32_t> kept;  // the keys of open-find-close
    std::vector<uint32_t> in_order;  // every key in key order: the walk's
    int count;
};

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] void die(const char* side, const char* what) {
    std::fprintf(stderr, "engine_bench: %s: %s\n", side, what);
    std::exit(1);
}

[[noreturn]] void engine_die(const char* what) {
    std::fprintf(stderr, "engine_bench: engine: %s failed: %d %s\n", what, engine_error,
                 engine_error_name(engine_error));
    std::exit(1);
}

[[noreturn]] void sqlite_die(sqlite3* db, const char* what) {
    std::fprintf(stderr, "engine_bench: sqlite: %s failed: %s\n", what,
                 db != nullptr ? sqlite3_errmsg(db) : "no handle");
    std::exit(1);
}

[[noreturn]] void lmdb_die(int rc, const char* what) {
    std::fprintf(stderr, "engine_bench: lmdb: %s failed: %s\n", what, mdb_strerror(rc));
    std::exit(1);
}

// Takes the text only if the whole of it is a decimal number from low to high, both included. For
// "12x" strtol stops at the x, and in an empty text it does not move at all, so both are refused.
// value is left alone on failure.
bool parse_count(const char* text, long low, long high, long* value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    *value = parsed;
    return true;
}

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: engine_bench [--records N] [--seed S] [--sides NAME,NAME,...]\nsides:");
    for (const Side& side : SIDES) {
        std::fprintf(stderr, " %s", side.name);
    }
    std::fprintf(stderr, "\n");
    std::exit(2);
}

bool parse_sides(const std::string& list, bool wanted[SIDE_COUNT]) {
    for (int i = 0; i < SIDE_COUNT; ++i) {
        wanted[i] = false;
    }
    wanted[0] = true;  // the engine is what every ratio is taken against
    size_t at = 0;
    while (at <= list.size()) {
        size_t end = list.find(',', at);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string name = list.substr(at, end - at);
        bool known = false;
        for (int i = 0; i < SIDE_COUNT; ++i) {
            if (name == SIDES[i].name) {
                wanted[i] = true;
                known = true;
            }
        }
        if (!known) {
            return false;
        }
        at = end + 1;
    }
    return true;
}

BenchOptions parse_options(int argc, char** argv) {
    BenchOptions options{100000, 20261226u, "", {}};
    for (bool& w : options.wanted) {
        w = true;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long value = 0;
        if (arg == "--records" && i + 1 < argc && parse_count(argv[i + 1], 2, 10000000, &value)) {
            options.records = static_cast<int>(value);
            ++i;
        } else if (arg == "--seed" && i + 1 < argc &&
                   parse_count(argv[i + 1], 0, 0xFFFFFFFFL, &value)) {
            options.seed = static_cast<uint32_t>(value);
            ++i;
        } else if (arg == "--sides" && i + 1 < argc && parse_sides(argv[i + 1], options.wanted)) {
            ++i;
        } else {
            usage();
        }
    }
    return options;
}

// The n-th key: nine digits.
void make_key(uint32_t n, char key[KEY_LENGTH]) {
    for (int i = KEY_LENGTH - 1; i >= 0; --i) {
        key[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
}

// A record: its key, then bytes made from the key number.
void make_record(uint32_t n, uint8_t* record) {
    make_key(n, reinterpret_cast<char*>(record));
    uint64_t state = n * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
    for (size_t i = KEY_LENGTH; i < RECORD_SIZE; i += 8) {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const size_t length = std::min<size_t>(8, RECORD_SIZE - i);
        std::memcpy(record + i, &z, length);
    }
}

// Keys checked a batch at a time: their records are made before the
// timing starts again.
constexpr size_t CHECK_BATCH = 2048;

// Runs step(key number, record expected) for every key in turn and
// returns the seconds the steps took; the records expected are made
// between the timed batches.
template <typename Step>
double timed_with_expected(const std::vector<uint32_t>& keys, Step step) {
    static std::vector<uint8_t> expected(CHECK_BATCH * RECORD_SIZE);
    double seconds = 0;
    for (size_t at = 0; at < keys.size(); at += CHECK_BATCH) {
        const size_t n = std::min(CHECK_BATCH, keys.size() - at);
        for (size_t i = 0; i < n; ++i) {
            make_record(keys[at + i], &expected[i * RECORD_SIZE]);
        }
        const Clock::time_point start = Clock::now();
        for (size_t i = 0; i < n; ++i) {
            step(keys[at + i], &expected[i * RECORD_SIZE]);
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds;
}

bool same_record(const uint8_t* found, const uint8_t* expected) {
    return std::memcmp(found, expected, RECORD_SIZE) == 0;
}

// 0 .. count - 1 in a random order (the same for a given seed).
std::vector<uint32_t> shuffled(int count, uint32_t seed) {
    std::vector<uint32_t> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        order[static_cast<size_t>(i)] = static_cast<uint32_t>(i);
    }
    // Adding 1 keeps seed 0 from giving a zero state, which the shifts and xors below could never
    // leave.
    uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    // Fisher-Yates from the end: place i swaps with one of the places 0 to i, so the result stays
    // a permutation and each number appears once. count must be at least 1, since size() - 1 wraps
    // around on an empty vector.
    for (size_t i = order.size() - 1; i > 0; --i) {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        const uint64_t r = state * 0x2545F4914F6CDD1Dull;
        std::swap(order[i], order[static_cast<size_t>(r % (i + 1))]);
    }
    return order;
}

// ---------------------------------------------------------------------------
// The engine's side.

struct EngineFiles {
    std::string tdb;
    std::string tdx;
    std::string journal;
    FieldDescriptor field;
};

Database* engine_open(const EngineFiles& files, const char* mode, int lock) {
    Database* db = db_open(files.tdb.c_str(), mode, 1, &files.field);
    if (db == nullptr) {
        engine_die("db_open");
    }
    if (db_lock(db, lock) != 0) {
        engine_die("db_lock");
    }
    return db;
}

// The address space and resident bytes of this process's maps of `paths`.
void print_map_memory(const char* when, const std::vector<std::string>& paths) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool ours = false;
    unsigned long size_kb = 0;
    unsigned long rss_kb = 0;
    while (std::getline(smaps, line)) {
        unsigned long value = 0;
        if (!line.empty() && (line[0] < 'A' || line[0] > 'Z')) {
            // A mapping's first line: its range, permissions, ..., path.
            ours = false;
            for (const std::string& path : paths) {
                if (line.size() >= path.size() &&
                    line.compare(line.size() - path.size(), path.size(), path) == 0) {
                    ours = true;
                }
            }
        } else if (ours && std::sscanf(line.c_str(), "Size: %lu kB", &value) == 1) {
            size_kb += value;
        } else if (ours && std::sscanf(line.c_str(), "Rss: %lu kB", &value) == 1) {
            rss_kb += value;
        }
    }
    std::printf("engine maps after the %s: %.1f MB of address space, %.1f MB resident\n", when,
                static_cast<double>(size_kb) / 1024.0, static_cast<double>(rss_kb) / 1024.0);
}

void engine_close(Database* db) {
    if (db_close(db) != 0) {
        engine_die("db_close");
    }
}

Times engine_run(const std::string& dir, const Work& work) {
    EngineFiles files;
    files.tdb = dir + "/BENCH.TDB";
    files.tdx = dir + "/BENCH.TDX";
    files.journal = dir + "/BENCH.TDJ";
    if (files.tdx.size() >= sizeof files.field.index_name) {
        die("engine", "the directory's path is too long for an index file name");
    }
    files.field = FieldDescriptor{0, KEY_LENGTH, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, {}};
    std::snprintf(files.field.index_name, sizeof files.field.index_name, "%s", files.tdx.c_str());
    Times t{};
    std::vector<uint8_t> record(RECORD_SIZE);
    char key[KEY_LENGTH];

    if (db_create(files.tdb.c_str(), RECORD_SIZE, 1, &files.field) != 0) {
        engine_die("db_create");
    }
    Database* db = engine_open(files, "r+", DB_LOCK_WRITE);
    Clock::time_point start = Clock::now();
    for (uint32_t n : work.insert_order) {
        make_record(n, record.data());
        if (db_insert(db, record.data()) != 0) {
            engine_die("db_insert");
        }
    }
    engine_close(db);
    t.seconds[INSERT] = seconds_since(start);

    db = engine_open(files, "r", DB_LOCK_READ);
    t.seconds[FIND] = timed_with_expected(work.find_order, [&](uint32_t n, const uint8_t* expected) {
        make_key(n, key);
        if (db_find(db, 0, key) != 1 || db_read_record(db, record.data()) != 0) {
            engine_die("db_find");
        }
        if (!same_record(record.data(), expected)) {
            die("engine", "find gave another record");
        }
    });
    print_map_memory("finds", {files.tdb, files.tdx});
    engine_close(db);

    // The walk: the n-th step must stand on key number n, with its record,
    // and the step after the last must be past the end.
    db = engine_open(files, "r", DB_LOCK_READ);
    start = Clock::now();
    if (db_record_count(db) != work.count || db_first(db, 0) != 0) {
        engine_die("db_first");
    }
    t.seconds[WALK] = seconds_since(start);
    uint32_t position = 0;
    t.seconds[WALK] += timed_with_expected(work.in_order, [&](uint32_t, const uint8_t* expected) {
        if (db_get_position(db, &position) != 0 || position == 0) {
            die("engine", "the walk ended before the last record");
        }
        if (db_read_record(db, record.data()) != 0) {
            engine_die("db_read_record");
        }
        if (!same_record(record.data(), expected)) {
            die("engine", "the walk is out of key order or gave a wrong record");
        }
        if (db_next(db, 0) != 0) {
            engine_die("db_next");
        }
    });
    if (db_get_position(db, &position) != 0 || position != 0) {
        die("engine", "the walk gave more records than were stored");
    }
    print_map_memory("walk", {files.tdb, files.tdx});
    engine_close(db);

    db = engine_open(files, "r+", DB_LOCK_WRITE);
    start = Clock::now();
    for (uint32_t n : work.deleted) {
        make_key(n, key);
        if (db_find(db, 0, key) != 1 || db_delete_current(db) != 0) {
            engine_die("db_delete_current");
        }
    }
    engine_close(db);
    t.seconds[DELETE] = seconds_since(start);

    db = engine_open(files, "r", DB_LOCK_READ);
    for (uint32_t n : work.deleted) {
        make_key(n, key);
        if (db_find(db, 0, key) == 1) {
            die("engine", "a deleted key is still found");
        }
    }
    if (db_record_count(db) != work.count - static_cast<int32_t>(work.deleted.size())) {
        die("engine", "the count after the deletes is wrong");
    }
    engine_close(db);

    t.seconds[OPEN_FIND_CLOSE] = timed_with_expected(work.kept, [&](uint32_t n, const uint8_t* expected) {
        make_key(n, key);
        db = engine_open(files, "r", DB_LOCK_READ_WAIT);
        if (db_find(db, 0, key) != 1 || db_read_record(db, record.data()) != 0) {
            engine_die("db_find after open");
        }
        if (!same_record(record.data(), expected)) {
            die("engine", "open-find-close gave another record");
        }
        engine_close(db);
    });

    unlink(files.tdb.c_str());
    unlink(files.tdx.c_str());
    unlink(files.journal.c_str());
    return t;
}

// ---------------------------------------------------------------------------
// SQLite's side: one table whose primary key is the record's key.

void sql_exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "engine_bench: sqlite: %s: %s\n", sql, message ? message : "");
        sqlite3_free(message);
        std::exit(1);
    }
}

// A handle for one workload. `exclusive`: the handle keeps its lock from
// its first statement to its close, as the engine keeps a database locked
// for a whole workload, so SQLite need not re-read its file header and
// drop its page cache between statements.
sqlite3* sql_open(const std::string& path, const Side& side, bool writable, bool exclusive) {
    sqlite3* db = nullptr;
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.c_str(), &db, flags, side.locks ? nullptr : "unix-none") != SQLITE_OK) {
        sqlite_die(db, "open");
    }
    sql_exec(db, "PRAGMA journal_mode=DELETE");
    if (writable) {
        sql_exec(db, "PRAGMA synchronous=OFF");
    }
    if (exclusive) {
        sql_exec(db, "PRAGMA locking_mode=EXCLUSIVE");
    }
    if (side.cache_kib > 0) {
        char pragma[64];
        std::snprintf(pragma, sizeof pragma, "PRAGMA cache_size=-%d", side.cache_kib);
        sql_exec(db, pragma);
    }
    return db;
}

// The caller must finalize the statement before sql_close: sqlite3_close answers SQLITE_BUSY while
// one is left, and the run would end there.
sqlite3_stmt* sql_prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite_die(db, sql);
    }
    return statement;
}

void sql_close(sqlite3* db) {
    if (sqlite3_close(db) != SQLITE_OK) {
        sqlite_die(db, "close");
    }
}

// Finds one key with a prepared statement and copies its record out:
// false when the key is not stored.
bool sql_find_one(sqlite3* db, sqlite3_stmt* find, uint32_t n, uint8_t* record) {
    char key[KEY_LENGTH];
    make_key(n, key);
    sqlite3_bind_text(find, 1, key, KEY_LENGTH, SQLITE_STATIC);
    const int rc = sqlite3_step(find);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(find);
        return false;
    }
    if (rc != SQLITE_ROW || sqlite3_column_bytes(find, 0) != RECORD_SIZE) {
        sqlite_die(db, "find");
    }
    std::memcpy(record, sqlite3_column_blob(find, 0), RECORD_SIZE);
    sqlite3_reset(find);
    return true;
}

int32_t sql_count(sqlite3* db) {
    sqlite3_stmt* count = sql_prepare(db, "SELECT count(*) FROM record");
    if (sqlite3_step(count) != SQLITE_ROW) {
        sqlite_die(db, "count");
    }
    const int32_t n = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    return n;
}

Times sql_run(const std::string& dir, const Side& side, const Work& work) {
    const std::string path = dir + "/bench.sqlite";
    Times t{};
    std::vector<uint8_t> record(RECORD_SIZE);
    char key[KEY_LENGTH];

    sqlite3* db = sql_open(path, side, true, true);
    sql_exec(db, side.clustered ? "CREATE TABLE record(key TEXT PRIMARY KEY, data BLOB NOT NULL) WITHOUT ROWID"
                                : "CREATE TABLE record(key TEXT PRIMARY KEY, data BLOB NOT NULL)");
    sqlite3_stmt* insert = sql_prepare(db, "INSERT INTO record(key, data) VALUES(?1, ?2)");
    Clock::time_point start = Clock::now();
    for (uint32_t n : work.insert_order) {
        make_record(n, record.data());
        sqlite3_bind_text(insert, 1, reinterpret_cast<const char*>(record.data()), KEY_LENGTH, SQLITE_STATIC);
        sqlite3_bind_blob(insert, 2, record.data(), RECORD_SIZE, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            sqlite_die(db, "insert");
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sql_close(db);
    t.seconds[INSERT] = seconds_since(start);

    db = sql_open(path, side, false, true);
    sqlite3_stmt* find = sql_prepare(db, "SELECT data FROM record WHERE key = ?1");
    // Every find inside one read transaction, as the engine's under one lock.
    start = Clock::now();
    sql_exec(db, "BEGIN");
    t.seconds[FIND] = seconds_since(start);
    t.seconds[FIND] += timed_with_expected(work.find_order, [&](uint32_t n, const uint8_t* expected) {
        if (!sql_find_one(db, find, n, record.data()) || !same_record(record.data(), expected)) {
            die(side.name, "find gave another record");
        }
    });
    start = Clock::now();
    sql_exec(db, "COMMIT");
    t.seconds[FIND] += seconds_since(start);

    // The walk: the n-th row must be key number n with its record, and no
    // row may follow the last.
    sqlite3_stmt* walk = sql_prepare(db, "SELECT data FROM record ORDER BY key");
    start = Clock::now();
    sql_exec(db, "BEGIN");
    t.seconds[WALK] = seconds_since(start);
    t.seconds[WALK] += timed_with_expected(work.in_order, [&](uint32_t, const uint8_t* expected) {
        if (sqlite3_step(walk) != SQLITE_ROW) {
            die(side.name, "the walk ended before the last record");
        }
        if (sqlite3_column_bytes(walk, 0) != RECORD_SIZE) {
            sqlite_die(db, "walk");
        }
        std::memcpy(record.data(), sqlite3_column_blob(walk, 0), RECORD_SIZE);
        if (!same_record(record.data(), expected)) {
            die(side.name, "the walk is out of key order or gave a wrong record");
        }
    });
    if (sqlite3_step(walk) != SQLITE_DONE) {
        die(side.name, "the walk gave more records than were stored");
    }
    start = Clock::now();
    sqlite3_reset(walk);
    sql_exec(db, "COMMIT");
    t.seconds[WALK] += seconds_since(start);
    sqlite3_finalize(walk);
    sqlite3_finalize(find);
    sql_close(db);

    db = sql_open(path, side, true, true);
    sqlite3_stmt* remove = sql_prepare(db, "DELETE FROM record WHERE key = ?1");
    start = Clock::now();
    for (uint32_t n : work.deleted) {
        make_key(n, key);
        sqlite3_bind_text(remove, 1, key, KEY_LENGTH, SQLITE_STATIC);
        if (sqlite3_step(remove) != SQLITE_DONE || sqlite3_changes(db) != 1) {
            sqlite_die(db, "delete");
        }
        sqlite3_reset(remove);
    }
    sqlite3_finalize(remove);
    sql_close(db);
    t.seconds[DELETE] = seconds_since(start);

    db = sql_open(path, side, false, true);
    find = sql_prepare(db, "SELECT data FROM record WHERE key = ?1");
    for (uint32_t n : work.deleted) {
        if (sql_find_one(db, find, n, record.data())) {
            die(side.name, "a deleted key is still found");
        }
    }
    sqlite3_finalize(find);
    if (sql_count(db) != work.count - static_cast<int32_t>(work.deleted.size())) {
        die(side.name, "the count after the deletes is wrong");
    }
    sql_close(db);

    t.seconds[OPEN_FIND_CLOSE] = timed_with_expected(work.kept, [&](uint32_t n, const uint8_t* expected) {
        db = sql_open(path, side, false, false);
        // The statement takes and drops SQLite's shared lock itself.
        find = sql_prepare(db, "SELECT data FROM record WHERE key = ?1");
        if (!sql_find_one(db, find, n, record.data()) || !same_record(record.data(), expected)) {
            die(side.name, "open-find-close gave another record");
        }
        sqlite3_finalize(find);
        sql_close(db);
    });

    unlink(path.c_str());
    unlink((path + "-journal").c_str());
    return t;
}

// ---------------------------------------------------------------------------
// LMDB's side: one environment in one file, the main database keyed by
// the record's key.

void lmdb_check(int rc, const char* what) {
    if (rc != MDB_SUCCESS) {
        lmdb_die(rc, what);
    }
}

MDB_env* lmdb_open(const std::string& path, size_t map_size, bool read_only) {
    MDB_env* env = nullptr;
    lmdb_check(mdb_env_create(&env), "mdb_env_create");
    lmdb_check(mdb_env_set_mapsize(env, map_size), "mdb_env_set_mapsize");
    const unsigned flags = MDB_NOSUBDIR | MDB_NOSYNC | (read_only ? MDB_RDONLY : 0u);
    lmdb_check(mdb_env_open(env, path.c_str(), flags, 0644), "mdb_env_open");
    return env;
}

MDB_dbi lmdb_main(MDB_env* env) {
    MDB_txn* txn = nullptr;
    lmdb_check(mdb_txn_begin(env, nullptr, 0, &txn), "mdb_txn_begin");
    MDB_dbi dbi = 0;
    lmdb_check(mdb_dbi_open(txn, nullptr, 0, &dbi), "mdb_dbi_open");
    lmdb_check(mdb_txn_commit(txn), "mdb_txn_commit");
    return dbi;
}

// Finds key number n in a read transaction and copies its record out:
// false when the key is not stored.
bool lmdb_find_one(MDB_txn* txn, MDB_dbi dbi, uint32_t n, uint8_t* record) {
    char key_bytes[KEY_LENGTH];
    make_key(n, key_bytes);
    MDB_val key{KEY_LENGTH, key_bytes};
    MDB_val data{};
    const int rc = mdb_get(txn, dbi, &key, &data);
    if (rc == MDB_NOTFOUND) {
        return false;
    }
    lmdb_check(rc, "mdb_get");
    if (data.mv_size != RECORD_SIZE) {
        die("lmdb", "a record of the wrong size");
    }
    std::memcpy(record, data.mv_data, RECORD_SIZE);
    return true;
}

Times lmdb_run(const std::string& dir, const Work& work) {
    const std::string path = dir + "/bench.lmdb";
    // Room for the records, their keys and the pages' overhead twice over.
    const size_t map_size = (static_cast<size_t>(work.count) * 4096 / 5 + (64u << 20)) * 2;
    Times t{};
    std::vector<uint8_t> record(RECORD_SIZE);
    char key_bytes[KEY_LENGTH];

    MDB_env* env = lmdb_open(path, map_size, false);
    const MDB_dbi dbi = lmdb_main(env);
    Clock::time_point start = Clock::now();
    for (uint32_t n : work.insert_order) {
        make_record(n, record.data());
        MDB_txn* txn = nullptr;
        lmdb_check(mdb_txn_begin(env, nullptr, 0, &txn), "mdb_txn_begin");
        MDB_val key{KEY_LENGTH, record.data()};
        MDB_val data{RECORD_SIZE, record.data()};
        lmdb_check(mdb_put(txn, dbi, &key, &data, MDB_NOOVERWRITE), "mdb_put");
        lmdb_check(mdb_txn_commit(txn), "mdb_txn_commit");
    }
    t.seconds[INSERT] = seconds_since(start);

    start = Clock::now();
    MDB_txn* read = nullptr;
    lmdb_check(mdb_txn_begin(env, nullptr, MDB_RDONLY, &read), "mdb_txn_begin");
    t.seconds[FIND] = seconds_since(start);
    t.seconds[FIND] += timed_with_expected(work.find_order, [&](uint32_t n, const uint8_t* expected) {
        if (!lmdb_find_one(read, dbi, n, record.data()) || !same_record(record.data(), expected)) {
            die("lmdb", "find gave another record");
        }
    });
    start = Clock::now();
    mdb_txn_abort(read);
    t.seconds[FIND] += seconds_since(start);

    // The walk: the n-th step must stand on key number n with its record,
    // and the step after the last must find nothing.
    start = Clock::now();
    lmdb_check(mdb_txn_begin(env, nullptr, MDB_RDONLY, &read), "mdb_txn_begin");
    MDB_cursor* cursor = nullptr;
    lmdb_check(mdb_cursor_open(read, dbi, &cursor), "mdb_cursor_open");
    t.seconds[WALK] = seconds_since(start);
    MDB_cursor_op op = MDB_FIRST;
    MDB_val key{};
    MDB_val data{};
    t.seconds[WALK] += timed_with_expected(work.in_order, [&](uint32_t, const uint8_t* expected) {
        const int rc = mdb_cursor_get(cursor, &key, &data, op);
        op = MDB_NEXT;
        if (rc == MDB_NOTFOUND) {
            die("lmdb", "the walk ended before the last record");
        }
        lmdb_check(rc, "mdb_cursor_get");
        if (data.mv_size != RECORD_SIZE) {
            die("lmdb", "a record of the wrong size");
        }
        std::memcpy(record.data(), data.mv_data, RECORD_SIZE);
        if (!same_record(record.data(), expected)) {
            die("lmdb", "the walk is out of key order or gave a wrong record");
        }
    });
    if (mdb_cursor_get(cursor, &key, &data, MDB_NEXT) != MDB_NOTFOUND) {
        die("lmdb", "the walk gave more records than were stored");
    }
    start = Clock::now();
    mdb_cursor_close(cursor);
    mdb_txn_abort(read);
    t.seconds[WALK] += seconds_since(start);

    start = Clock::now();
    for (uint32_t n : work.deleted) {
        make_key(n, key_bytes);
        MDB_txn* txn = nullptr;
        lmdb_check(mdb_txn_begin(env, nullptr, 0, &txn), "mdb_txn_begin");
        MDB_val k{KEY_LENGTH, key_bytes};
        lmdb_check(mdb_del(txn, dbi, &k, nullptr), "mdb_del");
        lmdb_check(mdb_txn_commit(txn), "mdb_txn_commit");
    }
    t.seconds[DELETE] = seconds_since(start);

    lmdb_check(mdb_txn_begin(env, nullptr, MDB_RDONLY, &read), "mdb_txn_begin");
    for (uint32_t n : work.deleted) {
        if (lmdb_find_one(read, dbi, n, record.data())) {
            die("lmdb", "a deleted key is still found");
        }
    }
    MDB_stat stat{};
    lmdb_check(mdb_stat(read, dbi, &stat), "mdb_stat");
    mdb_txn_abort(read);
    if (stat.ms_entries != static_cast<size_t>(work.count) - work.deleted.size()) {
        die("lmdb", "the count after the deletes is wrong");
    }
    mdb_env_close(env);

    t.seconds[OPEN_FIND_CLOSE] = timed_with_expected(work.kept, [&](uint32_t n, const uint8_t* expected) {
        MDB_env* each = lmdb_open(path, map_size, true);
        MDB_txn* txn = nullptr;
        lmdb_check(mdb_txn_begin(each, nullptr, MDB_RDONLY, &txn), "mdb_txn_begin");
        MDB_dbi main_dbi = 0;
        lmdb_check(mdb_dbi_open(txn, nullptr, 0, &main_dbi), "mdb_dbi_open");
        if (!lmdb_find_one(txn, main_dbi, n, record.data()) || !same_record(record.data(), expected)) {
            die("lmdb", "open-find-close gave another record");
        }
        mdb_txn_abort(txn);
        mdb_env_close(each);
    });

    unlink(path.c_str());
    unlink((path + "-lock").c_str());
    return t;
}

// ---------------------------------------------------------------------------

size_t operations(const Work& work, int workload) {
    switch (workload) {
        case INSERT: return work.insert_order.size();
        case FIND: return work.find_order.size();
        case WALK: return static_cast<size_t>(work.count);
        case DELETE: return work.deleted.size();
        default: return work.kept.size();
    }
}

double rate(size_t count, double seconds) { return static_cast<double>(count) / std::max(seconds, 1e-9); }

}  // namespace

int main(int argc, char** argv) {
    BenchOptions options = parse_options(argc, argv);
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
        std::string pattern = base + "/tavro-bench-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) {
            die("bench", "cannot make a directory for the files");
        }
        options.dir = name.data();
    }

    Work work;
    work.count = options.records;
    work.insert_order = shuffled(work.count, options.seed);
    work.find_order = shuffled(work.count, options.seed + 1);
    // The deleted half and the kept half, each in random order.
    work.deleted.assign(work.find_order.begin(), work.find_order.begin() + work.count / 2);
    work.kept.assign(work.find_order.begin() + work.count / 2, work.find_order.end());
    work.kept.resize(std::min<size_t>(work.kept.size(), OPEN_FIND_CLOSE_KEYS));

    std::printf("# %d records of %u bytes, 9-byte keys in random order, in %s\n", work.count,
                static_cast<unsigned>(RECORD_SIZE), options.dir.c_str());
    work.in_order.resize(static_cast<size_t>(work.count));
    for (int i = 0; i < work.count; ++i) {
        work.in_order[static_cast<size_t>(i)] = static_cast<uint32_t>(i);
    }

    Times times[SIDE_COUNT] = {};
    for (int s = 0; s < SIDE_COUNT; ++s) {
        if (!options.wanted[s]) {
            continue;
        }
        const Side& side = SIDES[s];
        switch (side.kind) {
            case SIDE_ENGINE: times[s] = engine_run(options.dir, work); break;
            case SIDE_SQLITE: times[s] = sql_run(options.dir, side, work); break;
            case SIDE_LMDB: times[s] = lmdb_run(options.dir, work); break;
        }
        std::fflush(stdout);
    }

    for (int w = 0; w < WORKLOADS; ++w) {
        const double engine_rate = rate(operations(work, w), times[0].seconds[w]);
        for (int s = 1; s < SIDE_COUNT; ++s) {
            if (!options.wanted[s]) {
                continue;
            }
            const double side_rate = rate(operations(work, w), times[s].seconds[w]);
            std::printf("%s engine=%.0f/s %s=%.0f/s ratio=%.2f\n", WORKLOAD_NAMES[w], engine_rate, SIDES[s].name,
                        side_rate, engine_rate / side_rate);
        }
    }
    std::printf("\n%-16s", "ratio");
    for (int s = 1; s < SIDE_COUNT; ++s) {
        if (options.wanted[s]) {
            std::printf(" %s", SIDES[s].name);
        }
    }
    std::printf("\n");
    for (int w = 0; w < WORKLOADS; ++w) {
        std::printf("%-16s", WORKLOAD_NAMES[w]);
        for (int s = 1; s < SIDE_COUNT; ++s) {
            if (!options.wanted[s]) {
                continue;
            }
            const double ratio = rate(operations(work, w), times[0].seconds[w]) /
                                 rate(operations(work, w), times[s].seconds[w]);
            std::printf(" %*.2f", static_cast<int>(std::strlen(SIDES[s].name)), ratio);
        }
        std::printf("\n");
    }
    rmdir(options.dir.c_str());
    return 0;
}
