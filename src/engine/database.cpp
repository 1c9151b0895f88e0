// Database: one record file (.TDB) and one B+-tree index file (.TDX) per
// indexed field, reached only through the calls below.
//
// Index key of an indexed field (key size = field length + 4, order 11):
//
//   Offset         Size           Content
//   0              field length   the field's bytes as they stand in the record
//   field length   4              the record's position (block number), LE32
//
// Key parts: (0, field length, compare of the field's key type, ascending)
// and (field length, 4, record-position compare, ascending). Position 0
// sorts before every real position, so a key built from a value and
// position 0 finds the first record holding that value.
//
// A change spans several files and is all or nothing across them: an
// insert, a delete, or a delete and the insert that follows it on the same
// handle (a replace). Before the first block or header of a change is
// written, the rollback journal beside the record file (journal.h: its name
// and layout) holds the old bytes of every block and header the change
// touches; then the update flags are set in the record file and in every
// index file, the change writes its blocks, the flags are cleared, and the
// journal's change number goes to 0. A process killed anywhere in between
// leaves the journal, and the next db_open (read or write) puts the old
// bytes back before it opens the files. The journal file itself stays
// while the handle keeps its write lock and is removed at the unlock.
//
// A change that fails in this process is put back from the journal at
// once: the database is as it was and the failure is reported. When even
// that fails the journal stays for the next open, and the handle takes no
// further change until it is unlocked.
//
// A file whose update flag is set and that has no journal (a program
// without one was ended in a change) is still refused: DB_E_CORRUPT.
#include "database.h"
#include "engine_internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine_internal;

namespace {

constexpr uint16_t KEY_POSITION_SIZE = 4;

// A record file in which this process found damage, by the system's
// identity of the file (so that every name and handle of it is meant) and
// its length and time of change then: a file changed since (repaired, or
// a new file that was given the number of a removed one) is not meant.
struct DamagedFileId {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
};
constexpr int DAMAGED_FILES_KEPT = 32;

// A database of at most this many bytes in all its files is read whole at
// every open: every record by its links, every key of every index in
// order, each key against its record. That finds, before a program shows
// anything, damage in records and nodes that its own finds would never
// read. The suite's databases are far smaller (a few hundred records, read
// in well under a millisecond); a large database is checked only where
// its blocks are read, so that its opens stay cheap. (A list of databases
// found sound cannot stand in for the reading: a file's time of change
// moves in steps of milliseconds, so a file changed again at once would
// look unchanged.)
constexpr uint64_t WHOLE_CHECK_BYTES = 2 * 1024 * 1024;

struct DatabaseModule {
    Database slots[DATABASE_SLOTS];
    // The databases found damaged, newest last; when the list is full the
    // oldest is forgotten. A handle opened on one of them takes no change,
    // so that a program that opens and closes a database around each call
    // does not write, on its next handle, into the file it found damaged.
    DamagedFileId damaged[DAMAGED_FILES_KEPT];
    int damaged_count;
};

DatabaseModule database_module;

}  // namespace

DatabaseSettings database_settings = {WHOLE_CHECK_BYTES};

namespace {

bool is_indexed(const FieldDescriptor& field) {
    return (field.flags & FIELD_INDEXED) != 0;
}

bool is_unique(const FieldDescriptor& field) {
    return (field.flags & (FIELD_INDEXED | FIELD_UNIQUE)) == (FIELD_INDEXED | FIELD_UNIQUE);
}

// 0 when the handle names a slot of the table that is in use; otherwise
// the code.
int check_slot(const Database* db) {
    for (const Database& slot : database_module.slots) {
        if (&slot == db) {
            return (slot.access & (ACCESS_READ | ACCESS_WRITE)) != 0 ? 0 : DB_E_NOT_OPEN;
        }
    }
    return ENGINE_E_BAD_ARG;
}

// 0 when the handle names an open database: a slot in use whose record
// file is still open (a close that failed half-way leaves only db_close).
int check_handle(const Database* db) {
    const int code = check_slot(db);
    if (code != 0) {
        return code;
    }
    return db->record_file != nullptr ? 0 : DB_E_NOT_OPEN;
}

// An open handle with a lock (a write lock when `write`).
int check_locked(const Database* db, bool write) {
    const int code = check_handle(db);
    if (code != 0) {
        return code;
    }
    const uint16_t needed = write ? ACCESS_WRITE_LOCKED : ACCESS_LOCKED;
    return (db->access & needed) != 0 ? 0 : DB_E_NOT_LOCKED;
}

int check_field(const Database* db, uint16_t field) {
    return field < db->field_count ? 0 : ENGINE_E_BAD_ARG;
}

// An indexed field whose index holds keys of field length + 4 bytes; the
// key buffers are sized for exactly that, so this runs before any key is
// read out of an index.
int check_key_field(const Database* db, uint16_t field) {
    if (field >= db->field_count) {
        return ENGINE_E_BAD_ARG;
    }
    const FieldDescriptor& descriptor = db->fields[field];
    if (!is_indexed(descriptor) || db->indexes[field] == nullptr) {
        return DB_E_NOT_INDEXED;
    }
    if (db->indexes[field]->header.key_size != descriptor.length + KEY_POSITION_SIZE) {
        return DB_E_KEY_SIZE;
    }
    return 0;
}

// Every indexed field, for the calls that touch all of them.
int check_all_keys(const Database* db) {
    for (uint16_t i = 0; i < db->field_count; ++i) {
        if (is_indexed(db->fields[i])) {
            const int code = check_key_field(db, i);
            if (code != 0) {
                return code;
            }
        }
    }
    return 0;
}

// A descriptor table is valid for a record size when the fields lie in
// ascending order without overlap inside the record, every length is at
// least 1, key types are 0..26, flags 0..3, and every indexed field names
// its index file with a NUL-terminated, non-empty name.
bool descriptors_valid(uint32_t record_size, uint16_t field_count,
                       const FieldDescriptor* fields) {
    if (record_size < 4 || field_count < 1 || fields == nullptr) {
        return false;
    }
    uint32_t previous_end = 0;
    for (uint16_t i = 0; i < field_count; ++i) {
        const FieldDescriptor& field = fields[i];
        const uint32_t end = static_cast<uint32_t>(field.offset) + field.length;
        if (field.length < 1 || field.offset < previous_end || end > record_size ||
            field.key_type >= KEY_TYPE_COUNT || field.flags > (FIELD_INDEXED | FIELD_UNIQUE)) {
            return false;
        }
        if (is_indexed(field)) {
            const void* nul = std::memchr(field.index_name, '\0', sizeof field.index_name);
            if (nul == nullptr || field.index_name[0] == '\0') {
                return false;
            }
            // The key (field + position) must be a key size of the index.
            if (end - field.offset + KEY_POSITION_SIZE > UINT16_MAX) {
                return false;
            }
        }
        previous_end = end;
    }
    return true;
}

void make_parts(const FieldDescriptor& field, KeyPart parts[2]) {
    parts[0] = KeyPart{0, field.length, compare_functions[field.key_type], KEY_PART_ASCENDING};
    parts[1] = KeyPart{field.length, KEY_POSITION_SIZE, compare_record_position,
                       KEY_PART_ASCENDING};
}

uint16_t key_size_of(const FieldDescriptor& field) {
    return static_cast<uint16_t>(field.length + KEY_POSITION_SIZE);
}

uint32_t current_position(const Database* db) {
    return db->record_file->current;
}

// The key of `field` for a record's bytes and position, built in the
// handle's key buffer.
const uint8_t* build_key(Database* db, uint16_t field, const uint8_t* record, uint32_t position) {
    const FieldDescriptor& descriptor = db->fields[field];
    std::memcpy(db->key, record + descriptor.offset, descriptor.length);
    put_le32(db->key + descriptor.length, position);
    return db->key;
}

// The key of `field` for the current record.
int build_current_key(Database* db, uint16_t field) {
    const FieldDescriptor& descriptor = db->fields[field];
    if (record_read(db->record_file, descriptor.offset, db->key, descriptor.length) != 0) {
        return -1;
    }
    put_le32(db->key + descriptor.length, current_position(db));
    return 0;
}

// Makes the record named by the key under the field's index cursor
// current. `*on_key` tells whether there was a key; without one no record
// is current.
int follow_cursor(Database* db, uint16_t field, bool* on_key) {
    IndexFile* index = db->indexes[field];
    *on_key = false;
    if (index_read_key(index, db->found_key) != 0) {
        if (engine_error != INDEX_E_NO_KEY) {
            return -1;
        }
        return record_set_position(db->record_file, nullptr);
    }
    const FieldDescriptor& descriptor = db->fields[field];
    const uint32_t position = get_le32(db->found_key + descriptor.length);
    if (position == 0) {
        record_set_position(db->record_file, nullptr);
        return FAIL_DAMAGED(DB_E_CORRUPT, "index key names record position 0");
    }
    if (record_set_position(db->record_file, &position) != 0) {
        return -1;
    }
    // The record must hold the key that names it: an index of another
    // database, or keys or records overwritten, would otherwise show one
    // record's data under another's key.
    if (record_read(db->record_file, descriptor.offset, db->stored_key, descriptor.length) != 0) {
        return -1;
    }
    if (std::memcmp(db->stored_key, db->found_key, descriptor.length) != 0) {
        record_set_position(db->record_file, nullptr);
        return FAIL_DAMAGED(DB_E_CORRUPT, "index key names a record that does not hold it");
    }
    *on_key = true;
    return 0;
}

// Whether a value of the field is stored, from its index alone (no record
// is read): 1 with the index cursor on its first key, 0, or -1.
int find_in_index(Database* db, uint16_t field, const void* value) {
    const FieldDescriptor& descriptor = db->fields[field];
    std::memcpy(db->key, value, descriptor.length);
    put_le32(db->key + descriptor.length, 0);
    if (index_find(db->indexes[field], db->key) < 0) {
        return -1;
    }
    if (index_read_key(db->indexes[field], db->found_key) != 0) {
        return engine_error == INDEX_E_NO_KEY ? 0 : -1;
    }
    return compare_functions[descriptor.key_type](db->found_key, value, descriptor.length) == 0 ? 1
                                                                                                : 0;
}

// The buffers the database gives its files, by a budget of bytes: the
// record file its own, the index files one budget shared among them (a
// program keeps at most 10 databases open: with their buffer lists and
// hashes some 9.5 MB in all). Random
// finds and changes go down the index for every record, so its nodes get
// the larger part; a buffer that was never used costs nothing at an open.
constexpr size_t RECORD_CACHE_BYTES = 128 * 1024;
constexpr size_t INDEX_CACHE_BYTES = 768 * 1024;
constexpr size_t CACHE_BUFFERS_MAX = 16384;

int give_buffers(BlockFile* file, size_t budget, uint16_t least) {
    size_t count = budget / file->block_size;
    count = std::max<size_t>(count, least);
    count = std::min(count, CACHE_BUFFERS_MAX);
    return block_set_buffers(file, file->block_size, static_cast<uint16_t>(count));
}

// Puts an earlier failure's code back after clean-up calls that clear it.
void keep_error(int code) {
    engine_error = code;
}

// Unlocks the files of a handle, index files last to first, then the
// record file. Every file is unlocked even when one fails; the first
// failure's code is kept.
int unlock_files(Database* db) {
    int first_code = 0;
    for (uint16_t i = db->field_count; i-- > 0;) {
        if (db->indexes[i] != nullptr && index_lock(db->indexes[i], DB_LOCK_NONE) != 0 &&
            first_code == 0) {
            first_code = engine_error;
        }
    }
    if (db->record_file != nullptr && record_file_lock(db->record_file, DB_LOCK_NONE) != 0 &&
        first_code == 0) {
        first_code = engine_error;
    }
    if (first_code != 0) {
        return fail(first_code);
    }
    return 0;
}

// A handle whose last change could not be put back, or that found damage
// in its files, takes no new change.
int check_change(const Database* db) {
    if (db->damage_seen) {
        return DAMAGED(DB_E_CORRUPT, "change refused: damage found earlier through this handle");
    }
    return db->change_broken ? DB_E_CORRUPT : 0;
}

bool same_state(const DamagedFileId& a, const DamagedFileId& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

bool identify(const Database* db, DamagedFileId* id) {
    struct stat info {};
    if (db->record_file == nullptr || fstat(db->record_file->block_file->file_handle, &info) != 0) {
        return false;
    }
    *id = DamagedFileId{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    return true;
}

bool known_damaged(const Database* db) {
    DamagedFileId id{};
    if (database_module.damaged_count == 0 || !identify(db, &id)) {
        return false;
    }
    for (int i = 0; i < database_module.damaged_count; ++i) {
        if (same_state(database_module.damaged[i], id)) {
            return true;
        }
    }
    return false;
}

void mark_damaged(Database* db) {
    db->damage_seen = true;
    DamagedFileId id{};
    if (known_damaged(db) || !identify(db, &id)) {
        return;
    }
    DatabaseModule& m = database_module;
    if (m.damaged_count == DAMAGED_FILES_KEPT) {
        std::memmove(m.damaged, m.damaged + 1, sizeof(DamagedFileId) * (DAMAGED_FILES_KEPT - 1));
        m.damaged_count -= 1;
    }
    m.damaged[m.damaged_count++] = id;
}

// Whether a database is small enough to be read whole at its open.
bool small_enough(const Database* db) {
    uint64_t bytes = db->record_file->block_file->file_length;
    for (uint16_t i = 0; i < db->field_count; ++i) {
        if (db->indexes[i] != nullptr) {
            bytes += db->indexes[i]->block_file->file_length;
        }
    }
    return bytes <= database_settings.whole_check_bytes;
}

// Every record by its links (each next link's record naming the one before
// it, as many as the count), then for each index every key in order, each
// naming a record that holds it, as many keys as records, no two records
// sharing the value of a unique field. The handle is locked for reading.
int read_whole(Database* db) {
    RecordFile* records = db->record_file;
    const uint32_t count = records->header.count;
    if (record_set_position(records, nullptr) != 0) {
        return -1;
    }
    for (uint32_t i = 0; i <= count; ++i) {
        if (record_next(records) != 0) {
            return -1;
        }
    }
    if (records->current != 0) {
        return FAIL_DAMAGED(RECORD_E_DAMAGED, "record list: longer than the count");
    }
    for (uint16_t field = 0; count > 0 && field < db->field_count; ++field) {
        if (db->indexes[field] == nullptr) {
            continue;
        }
        const FieldDescriptor& descriptor = db->fields[field];
        if (db_first(db, field) != 0) {
            return -1;
        }
        for (uint32_t k = 1; k <= count; ++k) {
            if (current_position(db) == 0) {
                return FAIL_DAMAGED(DB_E_CORRUPT, "index holds fewer keys than records");
            }
            std::memcpy(db->key, db->found_key, descriptor.length);
            if (db_next(db, field) != 0) {
                return -1;
            }
            if (is_unique(descriptor) && current_position(db) != 0 &&
                compare_functions[descriptor.key_type](db->key, db->found_key, descriptor.length) == 0) {
                return FAIL_DAMAGED(DB_E_CORRUPT, "two records share the value of a unique field");
            }
        }
        if (current_position(db) != 0) {
            return FAIL_DAMAGED(DB_E_CORRUPT, "index holds more keys than records");
        }
    }
    return 0;
}

// Reads a small database whole at its open (see WHOLE_CHECK_BYTES). 0,
// or -1 with the code of the damage found; the handle is left unlocked,
// with no buffer kept.
int check_whole(Database* db) {
    if (!small_enough(db)) {
        return 0;
    }
    if (db_lock(db, DB_LOCK_READ) != 0) {
        return -1;
    }
    const int result = read_whole(db);
    const int code = engine_error;
    if (db_lock(db, DB_LOCK_NONE) != 0 && result == 0) {
        return -1;
    }
    // A read-only handle keeps its buffers across an unlock; the caller's
    // first lock must read the files afresh, as after any open.
    int discarded = block_discard(db->record_file->block_file);
    for (uint16_t i = 0; i < db->field_count; ++i) {
        if (db->indexes[i] != nullptr && block_discard(db->indexes[i]->block_file) != 0) {
            discarded = -1;
        }
    }
    if (discarded != 0 && result == 0) {
        return -1;
    }
    return result != 0 ? fail(code) : 0;
}

// Marks the handle of a call when the call found damage (the engine's
// damage count moved): see `Database::damage_seen`.
struct DamageWatch {
    Database* db;
    unsigned long count;
    explicit DamageWatch(Database* watched) : db(watched), count(engine_damage.count) {}
    ~DamageWatch() {
        if (engine_damage.count != count && check_slot(db) == 0 && !db->damage_seen) {
            const int code = engine_error;
            mark_damaged(db);
            engine_error = code;
        }
    }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;
};

// The files of a database agree with each other and with its fields: each
// index's keys are the field's length + 4 bytes, and each index holds one
// key per record (every record is entered in every index). Read from the
// headers the lock has just read, so it costs no block read.
int check_files_agree(const Database* db) {
    const uint32_t records = db->record_file->header.count;
    for (uint16_t i = 0; i < db->field_count; ++i) {
        const IndexFile* index = db->indexes[i];
        if (index == nullptr) {
            continue;
        }
        if (index->header.key_count != records) {
            return DAMAGED(DB_E_CORRUPT, "index key count differs from the record count");
        }
    }
    return 0;
}

// Every block file of the handle, the record file's first.
template <typename Visit>
int for_each_block_file(Database* db, Visit visit) {
    if (visit(db->record_file->block_file) != 0) {
        return -1;
    }
    for (uint16_t i = 0; i < db->field_count; ++i) {
        if (db->indexes[i] != nullptr && visit(db->indexes[i]->block_file) != 0) {
            return -1;
        }
    }
    return 0;
}

// A change failed with `code` after it began: its old bytes go back from
// the journal, the cached blocks are forgotten and every file is locked
// afresh, which reads its header again.
int roll_back_change(Database* db, int code) {
    const uint32_t current = db->restore_position;
    db->change_open = false;
    const bool put_back = journal_roll_back(&db->journal) == 0;
    for_each_block_file(db, [](BlockFile* file) {
        block_discard(file);
        return 0;
    });
    const int lock_type = (db->access & ACCESS_WRITE_LOCKED) != 0 ? DB_LOCK_WRITE : DB_LOCK_READ;
    unlock_files(db);
    bool relocked = record_file_lock(db->record_file, lock_type) == 0;
    for (uint16_t i = 0; relocked && i < db->field_count; ++i) {
        if (db->indexes[i] != nullptr && index_lock(db->indexes[i], lock_type) != 0) {
            relocked = false;
        }
    }
    if (!put_back || !relocked) {
        db->change_broken = true;
    } else if (current != 0) {
        record_set_position(db->record_file, &current);
    }
    return fail(code);
}

// Starts a change unless one is open (a delete's, which an insert joins):
// the journal takes the files' lengths and, from here on, the old bytes of
// every block before it changes.
// `ends_by_flags`: an insert's change is over once its files' flags are
// clear, with no journal write of its own; a delete's, which an insert may
// join, ends by a journal write.
int start_change(Database* db, bool ends_by_flags) {
    if (db->change_open) {
        return 0;
    }
    if (!db->journal_ready) {
        return fail(DB_E_NOT_OPEN);
    }
    // Nothing may wait in a cache: the journal takes the files' bytes as
    // they stand.
    if (for_each_block_file(db, [](BlockFile* file) { return block_flush(file); }) != 0) {
        return -1;
    }
    if (journal_begin(&db->journal, ends_by_flags) != 0) {
        return -1;
    }
    db->change_open = true;
    return 0;
}

// Sets the update flag of every file (in its header's buffer; the block
// file writes the header before the first block), before any block of the
// step that follows changes.
int raise_flags(Database* db) {
    if (record_begin_change(db->record_file) != 0) {
        return roll_back_change(db, engine_error);
    }
    for (uint16_t i = 0; i < db->field_count; ++i) {
        if (db->indexes[i] != nullptr && index_begin_change(db->indexes[i]) != 0) {
            return roll_back_change(db, engine_error);
        }
    }
    return 0;
}

// Writes every block of the step, then each file's header with its flag
// cleared: the files are whole again, and the journal still holds the
// bytes from before the change.
int lower_flags(Database* db) {
    // Every file's blocks first (each file's header, flagged, goes before
    // its first block), then the flags cleared, the record file's last: a
    // program without the journal finds a flag set until all is written.
    if (for_each_block_file(db, [](BlockFile* file) { return block_flush(file); }) != 0) {
        return roll_back_change(db, engine_error);
    }
    for (uint16_t i = db->field_count; i-- > 0;) {
        if (db->indexes[i] != nullptr && index_end_change(db->indexes[i]) != 0) {
            return roll_back_change(db, engine_error);
        }
    }
    if (record_end_change(db->record_file) != 0) {
        return roll_back_change(db, engine_error);
    }
    // A completed change leaves one key per record in every index.
    for (uint16_t i = 0; i < db->field_count; ++i) {
        ENGINE_ASSERT(db->indexes[i] == nullptr ||
                      db->indexes[i]->header.key_count == db->record_file->header.count);
    }
    return 0;
}

// Ends the open change: the journal's change number becomes 0.
int commit_change(Database* db) {
    if (!db->change_open) {
        return 0;
    }
    if (journal_commit(&db->journal) != 0) {
        return roll_back_change(db, engine_error);
    }
    db->change_open = false;
    return 0;
}

// The writer lets go: the open change ends and the journal file goes.
int end_session(Database* db) {
    if (commit_change(db) != 0) {
        return -1;
    }
    if (db->journal_ready) {
        journal_end_session(&db->journal);
    }
    return 0;
}

void free_memory(Database* db) {
    if (db->journal_ready) {
        journal_release(&db->journal, true);
    }
    std::free(db->fields);
    std::free(db->indexes);
    std::free(db->key);
    std::free(db->found_key);
    std::free(db->stored_key);
    *db = Database{};
}

// Closes what an open that failed had opened, last to first, and frees the
// slot; the failing step's code stays in the error word.
void abandon_open(Database* db, int code) {
    if (db->indexes != nullptr) {
        for (uint16_t i = db->field_count; i-- > 0;) {
            if (db->indexes[i] != nullptr) {
                index_close(db->indexes[i]);
            }
        }
    }
    if (db->record_file != nullptr) {
        record_file_close(db->record_file);
    }
    free_memory(db);
    keep_error(code);
}

// Removes the index files of the indexed fields before `upto` and the
// record file, after a create that failed.
void remove_created(const char* path, const FieldDescriptor* fields, uint16_t upto) {
    for (uint16_t i = 0; i < upto; ++i) {
        if (is_indexed(fields[i])) {
            ::unlink(fields[i].index_name);
        }
    }
    ::unlink(path);
}

}  // namespace

int db_create(const char* path, uint16_t record_size, uint16_t field_count,
              const FieldDescriptor* fields) {
    if (path == nullptr || !descriptors_valid(record_size, field_count, fields)) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (record_file_create(path, record_size) != 0) {
        return -1;
    }
    for (uint16_t i = 0; i < field_count; ++i) {
        if (!is_indexed(fields[i])) {
            continue;
        }
        KeyPart parts[2];
        make_parts(fields[i], parts);
        if (index_create(fields[i].index_name, INDEX_ORDER, key_size_of(fields[i]), 2, parts) !=
            0) {
            const int code = engine_error;
            remove_created(path, fields, i);
            return fail(code);
        }
    }
    // A journal left beside files that no longer exist belongs to none of
    // the new ones.
    char journal_path[JOURNAL_NAME_MAX];
    if (journal_path_for(path, journal_path, sizeof journal_path)) {
        ::unlink(journal_path);
    }
    return succeed();
}

Database* db_open(const char* path, const char* mode, uint16_t field_count,
                  const FieldDescriptor* fields) {
    if (path == nullptr || mode == nullptr || fields == nullptr || field_count < 1) {
        fail(ENGINE_E_BAD_ARG);
        return nullptr;
    }
    Database* db = nullptr;
    for (Database& slot : database_module.slots) {
        if ((slot.access & (ACCESS_READ | ACCESS_WRITE)) == 0) {
            db = &slot;
            break;
        }
    }
    if (db == nullptr) {
        fail(DB_E_NO_SLOT);
        return nullptr;
    }
    uint16_t access;
    if (std::strcmp(mode, "r") == 0) {
        access = ACCESS_READ;
    } else if (std::strcmp(mode, "r+") == 0) {
        access = ACCESS_READ | ACCESS_WRITE;
    } else {
        fail(ENGINE_E_BAD_ARG);
        return nullptr;
    }
    *db = Database{};
    if (journal_recover(path) < 0) {
        const int code = engine_error;
        *db = Database{};
        fail(code);
        return nullptr;
    }
    db->record_file = record_file_open(path, mode);
    if (db->record_file == nullptr) {
        abandon_open(db, engine_error == RECORD_E_CORRUPT ? DB_E_CORRUPT : engine_error);
        return nullptr;
    }
    if (!descriptors_valid(db->record_file->header.record_size, field_count, fields)) {
        abandon_open(db, ENGINE_E_BAD_ARG);
        return nullptr;
    }
    uint16_t key_capacity = 0;
    for (uint16_t i = 0; i < field_count; ++i) {
        if (is_indexed(fields[i]) && key_size_of(fields[i]) > key_capacity) {
            key_capacity = key_size_of(fields[i]);
        }
    }
    db->field_count = field_count;
    db->fields = static_cast<FieldDescriptor*>(std::malloc(sizeof(FieldDescriptor) * field_count));
    db->indexes = static_cast<IndexFile**>(std::calloc(field_count, sizeof(IndexFile*)));
    db->key = static_cast<uint8_t*>(std::calloc(key_capacity > 0 ? key_capacity : 1, 1));
    db->found_key = static_cast<uint8_t*>(std::calloc(key_capacity > 0 ? key_capacity : 1, 1));
    db->stored_key = static_cast<uint8_t*>(std::calloc(key_capacity > 0 ? key_capacity : 1, 1));
    if (db->fields == nullptr || db->indexes == nullptr || db->key == nullptr ||
        db->found_key == nullptr || db->stored_key == nullptr) {
        abandon_open(db, ENGINE_E_NO_MEMORY);
        return nullptr;
    }
    std::memcpy(db->fields, fields, sizeof(FieldDescriptor) * field_count);
    for (uint16_t i = 0; i < field_count; ++i) {
        if (!is_indexed(fields[i])) {
            continue;
        }
        KeyPart parts[2];
        make_parts(fields[i], parts);
        db->indexes[i] = index_open(fields[i].index_name, mode, 2, parts);
        if (db->indexes[i] == nullptr) {
            // A record file without its index is damage, not a database
            // that does not exist yet: a create would fail on the record
            // file, and a reader would see no records.
            int code = engine_error == INDEX_E_CORRUPT ? DB_E_CORRUPT : engine_error;
            if (code == ENGINE_E_MISSING) {
                code = DAMAGED(DB_E_CORRUPT, "index file missing beside its record file");
            } else if (code == ENGINE_E_BAD_ARG) {
                // The field's key parts (checked above) do not fit the keys
                // the file holds: an index of other keys.
                code = DAMAGED(DB_E_KEY_SIZE, "index key size differs from its field");
            }
            abandon_open(db, code);
            return nullptr;
        }
        if (db->indexes[i]->header.key_size != key_size_of(fields[i])) {
            abandon_open(db, DAMAGED(DB_E_KEY_SIZE, "index key size differs from its field"));
            return nullptr;
        }
    }
    int cache_code = give_buffers(db->record_file->block_file, RECORD_CACHE_BYTES,
                                  RECORD_BUFFER_COUNT) != 0 ? engine_error : 0;
    size_t index_count = 0;
    for (uint16_t i = 0; i < field_count; ++i) {
        index_count += db->indexes[i] != nullptr ? 1 : 0;
    }
    const size_t index_budget = INDEX_CACHE_BYTES / std::max<size_t>(index_count, 1);
    for (uint16_t i = 0; cache_code == 0 && i < field_count; ++i) {
        if (db->indexes[i] != nullptr &&
            give_buffers(db->indexes[i]->block_file, index_budget, INDEX_BUFFER_COUNT) != 0) {
            cache_code = engine_error;
        }
    }
    if (cache_code != 0) {
        abandon_open(db, cache_code);
        return nullptr;
    }
    if ((access & ACCESS_WRITE) != 0) {
        BlockFile** files = static_cast<BlockFile**>(std::calloc(field_count + 1u, sizeof(BlockFile*)));
        const char** paths = static_cast<const char**>(std::calloc(field_count + 1u, sizeof(char*)));
        int code = files == nullptr || paths == nullptr ? ENGINE_E_NO_MEMORY : 0;
        if (code == 0) {
            uint16_t count = 0;
            files[count] = db->record_file->block_file;
            paths[count++] = path;
            for (uint16_t i = 0; i < field_count; ++i) {
                if (db->indexes[i] != nullptr) {
                    files[count] = db->indexes[i]->block_file;
                    paths[count++] = db->fields[i].index_name;
                }
            }
            if (journal_init(&db->journal, path, files, paths, count) != 0) {
                code = engine_error;
            }
        }
        std::free(files);
        std::free(paths);
        if (code != 0) {
            abandon_open(db, code);
            return nullptr;
        }
        db->journal_ready = true;
    }
    db->access = access;
    db->damage_seen = known_damaged(db);
    if (check_whole(db) != 0) {
        const int code = engine_error;
        db_close(db);
        fail(code);
        return nullptr;
    }
    succeed();
    return db;
}

int db_close(Database* db) {
    const int code = check_slot(db);
    if (code != 0) {
        return fail(code);
    }
    if (db->record_file != nullptr && end_session(db) != 0) {
        return -1;
    }
    if (unlock_files(db) != 0) {
        return -1;
    }
    db->access = static_cast<uint16_t>(db->access & ~(ACCESS_LOCKED | ACCESS_WRITE_LOCKED));
    // A file that closed is forgotten at once, so that a close that failed
    // half-way can be called again for the rest.
    if (db->record_file != nullptr) {
        if (record_file_close(db->record_file) != 0) {
            return -1;
        }
        db->record_file = nullptr;
    }
    for (uint16_t i = 0; i < db->field_count; ++i) {
        if (db->indexes[i] != nullptr) {
            if (index_close(db->indexes[i]) != 0) {
                return -1;
            }
            db->indexes[i] = nullptr;
        }
    }
    free_memory(db);
    return succeed();
}

int db_lock(Database* db, int lock_type) {
    const DamageWatch watch(db);
    const int code = check_handle(db);
    if (code != 0) {
        return fail(code);
    }
    if (lock_type < DB_LOCK_NONE || lock_type > DB_LOCK_WRITE_WAIT) {
        return fail(ENGINE_E_BAD_ARG);
    }
    const uint16_t lock_bits = ACCESS_LOCKED | ACCESS_WRITE_LOCKED;
    if (lock_type == DB_LOCK_NONE) {
        if (end_session(db) != 0) {
            return -1;
        }
        if (unlock_files(db) != 0) {
            return -1;
        }
        db->access = static_cast<uint16_t>(db->access & ~lock_bits);
        db->change_broken = false;
        return succeed();
    }
    const bool write = lock_type == DB_LOCK_WRITE || lock_type == DB_LOCK_WRITE_WAIT;
    if ((db->access & (write ? ACCESS_WRITE : ACCESS_READ)) == 0) {
        return fail(DB_E_NOT_OPEN);
    }
    if (!write && commit_change(db) != 0) {
        return -1;
    }
    int failed = 0;
    if (record_file_lock(db->record_file, lock_type) != 0) {
        failed = engine_error == RECORD_E_CORRUPT ? DB_E_CORRUPT : engine_error;
    }
    for (uint16_t i = 0; failed == 0 && i < db->field_count; ++i) {
        if (db->indexes[i] != nullptr && index_lock(db->indexes[i], lock_type) != 0) {
            failed = engine_error;
        }
    }
    if (failed == 0) {
        failed = check_files_agree(db);
    }
    if (failed != 0) {
        // A handle that was not locked stays unlocked in every file too, so
        // that its next lock reads the headers afresh.
        if ((db->access & ACCESS_LOCKED) == 0) {
            unlock_files(db);
        }
        return fail(failed);
    }
    db->access = static_cast<uint16_t>((db->access & ~lock_bits) | ACCESS_LOCKED |
                                       (write ? ACCESS_WRITE_LOCKED : 0));
    return succeed();
}

int32_t db_record_count(Database* db) {
    const int code = check_handle(db);
    if (code != 0) {
        return fail(code);
    }
    const uint32_t count = db->record_file->header.count;
    if (count > static_cast<uint32_t>(INT32_MAX)) {
        return fail(RECORD_E_DAMAGED);
    }
    succeed();
    return static_cast<int32_t>(count);
}

int db_find(Database* db, uint16_t field, const void* value) {
    const DamageWatch watch(db);
    int code = check_locked(db, false);
    if (code == 0) {
        code = check_key_field(db, field);
    }
    if (code == 0 && value == nullptr) {
        code = ENGINE_E_BAD_ARG;
    }
    if (code != 0) {
        return fail(code);
    }
    const FieldDescriptor& descriptor = db->fields[field];
    std::memcpy(db->key, value, descriptor.length);
    put_le32(db->key + descriptor.length, 0);
    if (index_find(db->indexes[field], db->key) < 0) {
        return -1;
    }
    bool on_key = false;
    if (follow_cursor(db, field, &on_key) != 0) {
        return -1;
    }
    succeed();
    if (!on_key) {
        return 0;
    }
    const int order = compare_functions[descriptor.key_type](db->found_key, value,
                                                             descriptor.length);
    return order == 0 ? 1 : 0;
}

int db_first(Database* db, uint16_t field) {
    const DamageWatch watch(db);
    int code = check_locked(db, false);
    if (code == 0) {
        code = check_key_field(db, field);
    }
    if (code != 0) {
        return fail(code);
    }
    if (db->record_file->header.count == 0) {
        record_set_position(db->record_file, nullptr);
        return fail(DB_E_NO_CURRENT);
    }
    if (index_first(db->indexes[field]) != 0) {
        const int failed = engine_error;
        record_set_position(db->record_file, nullptr);
        return fail(failed);
    }
    bool on_key = false;
    if (follow_cursor(db, field, &on_key) != 0) {
        return -1;
    }
    return succeed();
}

int db_next(Database* db, uint16_t field) {
    const DamageWatch watch(db);
    int code = check_locked(db, false);
    if (code == 0) {
        code = check_key_field(db, field);
    }
    if (code != 0) {
        return fail(code);
    }
    if (index_next(db->indexes[field]) != 0) {
        return -1;
    }
    bool on_key = false;
    if (follow_cursor(db, field, &on_key) != 0) {
        return -1;
    }
    return succeed();
}

int db_align(Database* db, uint16_t field) {
    const DamageWatch watch(db);
    int code = check_locked(db, false);
    if (code == 0) {
        code = check_key_field(db, field);
    }
    if (code != 0) {
        return fail(code);
    }
    IndexFile* index = db->indexes[field];
    if (current_position(db) == 0) {
        return index_set_cursor(index, nullptr);
    }
    if (build_current_key(db, field) != 0) {
        return -1;
    }
    const int found = index_find(index, db->key);
    if (found < 0) {
        return -1;
    }
    if (found == 0) {
        // The current record's key is missing from its index.
        return fail(DB_E_CORRUPT);
    }
    return succeed();
}

int db_read_record(Database* db, void* dest) {
    const int code = check_locked(db, false);
    if (code != 0) {
        return fail(code);
    }
    if (dest == nullptr) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (current_position(db) == 0) {
        return fail(DB_E_NO_CURRENT);
    }
    return record_read_whole(db->record_file, dest);
}

int db_read_field(Database* db, uint16_t field, void* dest) {
    int code = check_locked(db, false);
    if (code == 0) {
        code = check_field(db, field);
    }
    if (code == 0 && dest == nullptr) {
        code = ENGINE_E_BAD_ARG;
    }
    if (code != 0) {
        return fail(code);
    }
    if (current_position(db) == 0) {
        return fail(DB_E_NO_CURRENT);
    }
    const FieldDescriptor& descriptor = db->fields[field];
    return record_read(db->record_file, descriptor.offset, dest, descriptor.length);
}

int db_insert(Database* db, const void* record) {
    const DamageWatch watch(db);
    int code = check_locked(db, true);
    if (code == 0 && record == nullptr) {
        code = ENGINE_E_BAD_ARG;
    }
    if (code == 0) {
        code = check_all_keys(db);
    }
    if (code == 0) {
        code = check_change(db);
    }
    if (code != 0) {
        return fail(code);
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(record);
    const uint32_t noted = current_position(db);

    // A unique field whose value is stored already: the stored record is
    // left current for the caller, who may replace it.
    for (uint16_t i = 0; i < db->field_count; ++i) {
        if (!is_unique(db->fields[i])) {
            continue;
        }
        const int found = find_in_index(db, i, bytes + db->fields[i].offset);
        if (found < 0) {
            return -1;
        }
        if (found == 1) {
            bool on_key = false;
            if (follow_cursor(db, i, &on_key) != 0) {
                return -1;
            }
            return fail(DB_E_DUPLICATE);
        }
    }
    if (record_set_position(db->record_file, noted != 0 ? &noted : nullptr) != 0) {
        return -1;
    }
    db->restore_position = noted;
    if (start_change(db, true) != 0 || raise_flags(db) != 0) {
        return -1;
    }
    if (record_insert(db->record_file, bytes) != 0) {
        return roll_back_change(db, engine_error);
    }
    const uint32_t position = current_position(db);
    for (uint16_t i = 0; i < db->field_count; ++i) {
        if (is_indexed(db->fields[i]) &&
            index_insert(db->indexes[i], build_key(db, i, bytes, position)) != 0) {
            return roll_back_change(db, engine_error);
        }
    }
    if (lower_flags(db) != 0 || commit_change(db) != 0) {
        return -1;
    }
    return succeed();
}

int db_delete_current(Database* db) {
    const DamageWatch watch(db);
    int code = check_locked(db, true);
    if (code == 0) {
        code = check_all_keys(db);
    }
    if (code == 0) {
        code = check_change(db);
    }
    if (code != 0) {
        return fail(code);
    }
    if (current_position(db) == 0) {
        return fail(DB_E_NO_CURRENT);
    }
    // An earlier delete's change ends here: each delete is a change of its
    // own unless an insert follows it. The delete is complete in the files
    // when this returns, but its change stays open in the journal for that
    // insert, so that a process killed in between puts the delete back.
    const uint32_t position = current_position(db);
    db->restore_position = position;
    // The earlier delete's change ends with this one's journal header.
    if (db->change_open) {
        journal_hand_over(&db->journal);
        db->change_open = false;
    }
    if (start_change(db, false) != 0 || raise_flags(db) != 0) {
        return -1;
    }
    for (uint16_t i = 0; i < db->field_count; ++i) {
        if (is_indexed(db->fields[i]) &&
            (build_current_key(db, i) != 0 || index_delete(db->indexes[i], db->key) != 0)) {
            return roll_back_change(db, engine_error);
        }
    }
    if (current_position(db) != position || record_delete(db->record_file) != 0) {
        return roll_back_change(db, engine_error != 0 ? engine_error : DB_E_NO_CURRENT);
    }
    if (lower_flags(db) != 0) {
        return -1;
    }
    return succeed();
}

int db_get_position(Database* db, uint32_t* position) {
    const int code = check_locked(db, false);
    if (code != 0) {
        return fail(code);
    }
    if (position == nullptr) {
        return fail(ENGINE_E_BAD_ARG);
    }
    return record_get_position(db->record_file, position);
}

int db_set_position(Database* db, const uint32_t* position) {
    const DamageWatch watch(db);
    const int code = check_locked(db, false);
    if (code != 0) {
        return fail(code);
    }
    return record_set_position(db->record_file, position);
}

int db_recover(const char* path) {
    if (path == nullptr) {
        return fail(ENGINE_E_BAD_ARG);
    }
    const int result = journal_recover(path);
    if (result < 0) {
        return -1;
    }
    succeed();
    return result;
}
