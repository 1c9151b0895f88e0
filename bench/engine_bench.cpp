// engine_bench: the record database engine against SQLite on the same work
// in the same run, one line per workload:
//
//   WORKLOAD engine=N/s sqlite=N/s ratio=R      (ratio = engine / sqlite)
//
// Records of 670 bytes whose first 9 bytes are a unique text key (nine
// digits, no NUL), 100,000 of them by default, keys in random order.
//
//   insert           one open database, each insert on its own: the engine
//                    with its rollback journal, each insert one change;
//                    SQLite with its rollback journal (journal_mode=DELETE),
//                    synchronous=OFF and one transaction per insert
//   find             every key once in random order, reading the record
//   walk             all records in key order
//   delete           half the keys, in random order, each on its own
//   open-find-close  open, read lock, find, read, close, for 10,000 keys
//                    (of the half that is left)
//
// SQLite gets its best setup for the same protection: every handle that
// serves a whole workload keeps its lock from its first statement to its
// close (locking_mode=EXCLUSIVE), as the engine keeps a database locked
// for a workload, so it keeps its page cache and need not re-read its
// header; the finds and the walk run inside one read transaction;
// statements are prepared once and reused (open-find-close prepares one
// per open, as it must).
//
// Options: --records N (default 100000), --seed S for another key order.
// The files go into a fresh directory under $TMPDIR or /tmp, removed at
// the end.

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database.h"
#include "engine_error.h"

namespace {

constexpr uint16_t RECORD_SIZE = 670;
constexpr uint16_t KEY_LENGTH = 9;
constexpr int OPEN_FIND_CLOSE_KEYS = 10000;

struct BenchOptions {
    int records;
    uint32_t seed;
    std::string dir;
};

struct BenchFiles {
    std::string tdb;
    std::string tdx;
    std::string sqlite;
    std::string journal;
    FieldDescriptor field;
};

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] void die(const char* what) {
    std::fprintf(stderr, "engine_bench: %s\n", what);
    std::exit(1);
}

[[noreturn]] void engine_die(const char* what) {
    std::fprintf(stderr, "engine_bench: %s failed: %d %s\n", what, engine_error,
                 engine_error_name(engine_error));
    std::exit(1);
}

[[noreturn]] void sqlite_die(sqlite3* db, const char* what) {
    std::fprintf(stderr, "engine_bench: sqlite %s failed: %s\n", what,
                 db != nullptr ? sqlite3_errmsg(db) : "no handle");
    std::exit(1);
}

bool parse_count(const char* text, long low, long high, long* value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    *value = parsed;
    return true;
}

BenchOptions parse_options(int argc, char** argv) {
    BenchOptions options{100000, 20261226u, ""};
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
        } else {
            std::fprintf(stderr, "usage: engine_bench [--records N] [--seed S]\n");
            std::exit(2);
        }
    }
    return options;
}

// The n-th key: nine digits.
void make_key(uint32_t n, char key[KEY_LENGTH]) {
    char text[16];
    std::snprintf(text, sizeof text, "%09u", static_cast<unsigned>(n));
    std::memcpy(key, text, KEY_LENGTH);
}

// A record: its key, then bytes made from the key number.
void make_record(uint32_t n, uint8_t* record) {
    make_key(n, reinterpret_cast<char*>(record));
    uint32_t state = n * 2654435761u + 1;
    for (size_t i = KEY_LENGTH; i < RECORD_SIZE; ++i) {
        state = state * 1103515245u + 12345u;
        record[i] = static_cast<uint8_t>(state >> 16);
    }
}

// 0 .. count - 1 in a random order (the same for a given seed).
std::vector<uint32_t> shuffled(int count, uint32_t seed) {
    std::vector<uint32_t> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        order[static_cast<size_t>(i)] = static_cast<uint32_t>(i);
    }
    uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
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

Database* engine_open(const BenchFiles& files, const char* mode, int lock) {
    Database* db = db_open(files.tdb.c_str(), mode, 1, &files.field);
    if (db == nullptr) {
        engine_die("db_open");
    }
    if (db_lock(db, lock) != 0) {
        engine_die("db_lock");
    }
    return db;
}

void engine_close(Database* db) {
    if (db_close(db) != 0) {
        engine_die("db_close");
    }
}

double engine_insert(const BenchFiles& files, const std::vector<uint32_t>& order) {
    if (db_create(files.tdb.c_str(), RECORD_SIZE, 1, &files.field) != 0) {
        engine_die("db_create");
    }
    std::vector<uint8_t> record(RECORD_SIZE);
    Database* db = engine_open(files, "r+", DB_LOCK_WRITE);
    const Clock::time_point start = Clock::now();
    for (uint32_t n : order) {
        make_record(n, record.data());
        if (db_insert(db, record.data()) != 0) {
            engine_die("db_insert");
        }
    }
    engine_close(db);
    return seconds_since(start);
}

double engine_find(const BenchFiles& files, const std::vector<uint32_t>& keys) {
    std::vector<uint8_t> record(RECORD_SIZE);
    char key[KEY_LENGTH];
    Database* db = engine_open(files, "r", DB_LOCK_READ);
    const Clock::time_point start = Clock::now();
    for (uint32_t n : keys) {
        make_key(n, key);
        if (db_find(db, 0, key) != 1 || db_read_record(db, record.data()) != 0 ||
            std::memcmp(record.data(), key, KEY_LENGTH) != 0) {
            engine_die("db_find");
        }
    }
    const double elapsed = seconds_since(start);
    engine_close(db);
    return elapsed;
}

double engine_walk(const BenchFiles& files, int expected) {
    std::vector<uint8_t> record(RECORD_SIZE);
    Database* db = engine_open(files, "r", DB_LOCK_READ);
    const Clock::time_point start = Clock::now();
    const int32_t count = db_record_count(db);
    if (count != expected || db_first(db, 0) != 0) {
        engine_die("db_first");
    }
    for (int32_t i = 0; i < count; ++i) {
        if (db_read_record(db, record.data()) != 0 || db_next(db, 0) != 0) {
            engine_die("db_next");
        }
    }
    const double elapsed = seconds_since(start);
    engine_close(db);
    return elapsed;
}

double engine_delete(const BenchFiles& files, const std::vector<uint32_t>& keys) {
    char key[KEY_LENGTH];
    Database* db = engine_open(files, "r+", DB_LOCK_WRITE);
    const Clock::time_point start = Clock::now();
    for (uint32_t n : keys) {
        make_key(n, key);
        if (db_find(db, 0, key) != 1 || db_delete_current(db) != 0) {
            engine_die("db_delete_current");
        }
    }
    engine_close(db);
    return seconds_since(start);
}

double engine_open_find_close(const BenchFiles& files, const std::vector<uint32_t>& keys) {
    std::vector<uint8_t> record(RECORD_SIZE);
    char key[KEY_LENGTH];
    const Clock::time_point start = Clock::now();
    for (uint32_t n : keys) {
        make_key(n, key);
        Database* db = engine_open(files, "r", DB_LOCK_READ_WAIT);
        if (db_find(db, 0, key) != 1 || db_read_record(db, record.data()) != 0) {
            engine_die("db_find after open");
        }
        engine_close(db);
    }
    return seconds_since(start);
}

// ---------------------------------------------------------------------------
// SQLite's side: one table whose primary key is the record's key, so a
// record is found through an index as in the engine.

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
sqlite3* sql_open(const BenchFiles& files, bool writable, bool exclusive) {
    sqlite3* db = nullptr;
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(files.sqlite.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite_die(db, "open");
    }
    sql_exec(db, "PRAGMA journal_mode=DELETE");
    if (writable) {
        sql_exec(db, "PRAGMA synchronous=OFF");
    }
    if (exclusive) {
        sql_exec(db, "PRAGMA locking_mode=EXCLUSIVE");
    }
    return db;
}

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

double sql_insert(const BenchFiles& files, const std::vector<uint32_t>& order) {
    sqlite3* db = sql_open(files, true, true);
    sql_exec(db, "CREATE TABLE record(key TEXT PRIMARY KEY, data BLOB NOT NULL)");
    sqlite3_stmt* insert = sql_prepare(db, "INSERT INTO record(key, data) VALUES(?1, ?2)");
    std::vector<uint8_t> record(RECORD_SIZE);
    const Clock::time_point start = Clock::now();
    for (uint32_t n : order) {
        make_record(n, record.data());
        sqlite3_bind_text(insert, 1, reinterpret_cast<const char*>(record.data()), KEY_LENGTH,
                          SQLITE_STATIC);
        sqlite3_bind_blob(insert, 2, record.data(), RECORD_SIZE, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            sqlite_die(db, "insert");
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sql_close(db);
    return seconds_since(start);
}

// Finds one key with a prepared statement and copies its record out.
void sql_find_one(sqlite3* db, sqlite3_stmt* find, uint32_t n, uint8_t* record) {
    char key[KEY_LENGTH];
    make_key(n, key);
    sqlite3_bind_text(find, 1, key, KEY_LENGTH, SQLITE_STATIC);
    if (sqlite3_step(find) != SQLITE_ROW || sqlite3_column_bytes(find, 0) != RECORD_SIZE) {
        sqlite_die(db, "find");
    }
    std::memcpy(record, sqlite3_column_blob(find, 0), RECORD_SIZE);
    sqlite3_reset(find);
}

double sql_find(const BenchFiles& files, const std::vector<uint32_t>& keys) {
    sqlite3* db = sql_open(files, false, true);
    sqlite3_stmt* find = sql_prepare(db, "SELECT data FROM record WHERE key = ?1");
    std::vector<uint8_t> record(RECORD_SIZE);
    const Clock::time_point start = Clock::now();
    // Every find inside one read transaction, as the engine's under one lock.
    sql_exec(db, "BEGIN");
    for (uint32_t n : keys) {
        sql_find_one(db, find, n, record.data());
    }
    sql_exec(db, "COMMIT");
    const double elapsed = seconds_since(start);
    sqlite3_finalize(find);
    sql_close(db);
    return elapsed;
}

double sql_walk(const BenchFiles& files, int expected) {
    sqlite3* db = sql_open(files, false, true);
    sqlite3_stmt* walk = sql_prepare(db, "SELECT data FROM record ORDER BY key");
    std::vector<uint8_t> record(RECORD_SIZE);
    const Clock::time_point start = Clock::now();
    sql_exec(db, "BEGIN");
    int seen = 0;
    while (sqlite3_step(walk) == SQLITE_ROW) {
        if (sqlite3_column_bytes(walk, 0) != RECORD_SIZE) {
            sqlite_die(db, "walk");
        }
        std::memcpy(record.data(), sqlite3_column_blob(walk, 0), RECORD_SIZE);
        ++seen;
    }
    sqlite3_reset(walk);
    sql_exec(db, "COMMIT");
    const double elapsed = seconds_since(start);
    if (seen != expected) {
        die("sqlite walk saw the wrong number of records");
    }
    sqlite3_finalize(walk);
    sql_close(db);
    return elapsed;
}

double sql_delete(const BenchFiles& files, const std::vector<uint32_t>& keys) {
    sqlite3* db = sql_open(files, true, true);
    sqlite3_stmt* remove = sql_prepare(db, "DELETE FROM record WHERE key = ?1");
    char key[KEY_LENGTH];
    const Clock::time_point start = Clock::now();
    for (uint32_t n : keys) {
        make_key(n, key);
        sqlite3_bind_text(remove, 1, key, KEY_LENGTH, SQLITE_STATIC);
        if (sqlite3_step(remove) != SQLITE_DONE || sqlite3_changes(db) != 1) {
            sqlite_die(db, "delete");
        }
        sqlite3_reset(remove);
    }
    sqlite3_finalize(remove);
    sql_close(db);
    return seconds_since(start);
}

double sql_open_find_close(const BenchFiles& files, const std::vector<uint32_t>& keys) {
    std::vector<uint8_t> record(RECORD_SIZE);
    const Clock::time_point start = Clock::now();
    for (uint32_t n : keys) {
        sqlite3* db = sql_open(files, false, false);
        // The statement takes and drops SQLite's shared lock itself.
        sqlite3_stmt* find = sql_prepare(db, "SELECT data FROM record WHERE key = ?1");
        sql_find_one(db, find, n, record.data());
        sqlite3_finalize(find);
        sql_close(db);
    }
    return seconds_since(start);
}

// ---------------------------------------------------------------------------

void report(const char* workload, size_t operations, double engine_seconds, double sqlite_seconds) {
    const double engine_rate = static_cast<double>(operations) / std::max(engine_seconds, 1e-9);
    const double sqlite_rate = static_cast<double>(operations) / std::max(sqlite_seconds, 1e-9);
    std::printf("%s engine=%.0f/s sqlite=%.0f/s ratio=%.2f\n", workload, engine_rate, sqlite_rate,
                engine_rate / sqlite_rate);
    std::fflush(stdout);
}

void remove_files(const BenchFiles& files) {
    unlink(files.tdb.c_str());
    unlink(files.tdx.c_str());
    unlink(files.sqlite.c_str());
    unlink(files.journal.c_str());
}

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
            die("cannot make a directory for the files");
        }
        options.dir = name.data();
    }
    BenchFiles files;
    files.tdb = options.dir + "/BENCH.TDB";
    files.tdx = options.dir + "/BENCH.TDX";
    files.sqlite = options.dir + "/bench.sqlite";
    files.journal = files.sqlite + "-journal";
    if (files.tdx.size() >= sizeof files.field.index_name) {
        die("the directory's path is too long for an index file name");
    }
    files.field = FieldDescriptor{0, KEY_LENGTH, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, {}};
    std::snprintf(files.field.index_name, sizeof files.field.index_name, "%s", files.tdx.c_str());
    remove_files(files);

    const int count = options.records;
    const std::vector<uint32_t> insert_order = shuffled(count, options.seed);
    const std::vector<uint32_t> find_order = shuffled(count, options.seed + 1);
    // The deleted half and the kept half, each in random order.
    std::vector<uint32_t> deleted(find_order.begin(), find_order.begin() + count / 2);
    std::vector<uint32_t> kept(find_order.begin() + count / 2, find_order.end());
    kept.resize(std::min<size_t>(kept.size(), OPEN_FIND_CLOSE_KEYS));

    std::printf("# %d records of %u bytes, 9-byte keys in random order, in %s\n", count,
                static_cast<unsigned>(RECORD_SIZE), options.dir.c_str());
    double engine_seconds = engine_insert(files, insert_order);
    double sqlite_seconds = sql_insert(files, insert_order);
    report("insert", insert_order.size(), engine_seconds, sqlite_seconds);

    engine_seconds = engine_find(files, find_order);
    sqlite_seconds = sql_find(files, find_order);
    report("find", find_order.size(), engine_seconds, sqlite_seconds);

    engine_seconds = engine_walk(files, count);
    sqlite_seconds = sql_walk(files, count);
    report("walk", static_cast<size_t>(count), engine_seconds, sqlite_seconds);

    engine_seconds = engine_delete(files, deleted);
    sqlite_seconds = sql_delete(files, deleted);
    report("delete", deleted.size(), engine_seconds, sqlite_seconds);

    engine_seconds = engine_open_find_close(files, kept);
    sqlite_seconds = sql_open_find_close(files, kept);
    report("open-find-close", kept.size(), engine_seconds, sqlite_seconds);

    remove_files(files);
    rmdir(options.dir.c_str());
    return 0;
}
