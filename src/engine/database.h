// Database: one record file (.TDB) plus one B+-tree index file (.TDX) per
// indexed field, described by a constant table of field descriptors.
//
// Index key of a field: the field's bytes followed by the record's position,
// 4 bytes little-endian; key size = field length + 4; order 11. Its parts:
// (0, field length, the key type's compare, 1) and (field length, 4, the
// record-position compare, 1). Keys of different records never compare
// equal; equal field values are ordered by position.
#pragma once

#include <cstdint>

#include "engine_error.h"
#include "index_file.h"
#include "journal.h"
#include "record_file.h"

constexpr int DATABASE_SLOTS = 20;
constexpr uint16_t FIELD_INDEXED = 1;
constexpr uint16_t FIELD_UNIQUE = 2;

struct FieldDescriptor {
    uint16_t offset;
    uint16_t length;
    uint16_t key_type;     // 0..26
    uint16_t flags;        // FIELD_INDEXED, FIELD_UNIQUE (counts only with indexed)
    char index_name[64];   // NUL-terminated path of the field's index file
};

struct Database {
    RecordFile* record_file;
    uint16_t access;           // ACCESS_* of record_file.h
    uint16_t field_count;
    FieldDescriptor* fields;   // private copy
    IndexFile** indexes;       // one per field, null for fields not indexed
    // Key buffers (the longest indexed field + 4), taken at open so that no
    // key operation allocates: the key built for a call, and the key read
    // back from an index.
    uint8_t* key;
    uint8_t* found_key;
    // An insert or delete broke off with the record file's update flag set
    // and could not be undone: no further change until the next unlock,
    // after which the flagged file is refused at its next lock.
    bool change_broken;
    // The rollback journal of a handle opened for writing.
    bool journal_ready;
    Journal journal;
    // A change is under way: the journal holds its old bytes. A delete
    // leaves its change open (its files whole, their flags clear) so that
    // an insert that follows joins it (a replace is one change); the next
    // delete, an unlock, a read lock or the close ends it.
    bool change_open;
    // The record made current again when a change is put back.
    uint32_t restore_position;
    // A call on this handle found damage in one of its files: the handle
    // takes no change from then on (DB_E_CORRUPT), so that nothing is
    // written into a damaged database. Reads go on being checked.
    bool damage_seen;
    // The indexed field as a record holds it (key buffer size), for the
    // check that an index key names a record holding that key.
    uint8_t* stored_key;
};

// The largest database, in bytes of all its files, that db_open reads
// whole at every open (see database.cpp). Tests set it to
// 0 to reach the checks made where blocks are read, as in a large database.
struct DatabaseSettings {
    uint64_t whole_check_bytes;
};
extern DatabaseSettings database_settings;

int db_create(const char* path, uint16_t record_size, uint16_t field_count,
              const FieldDescriptor* fields);
Database* db_open(const char* path, const char* mode, uint16_t field_count,
                  const FieldDescriptor* fields);
int db_close(Database* db);
int db_lock(Database* db, int lock_type);
int32_t db_record_count(Database* db);
int db_find(Database* db, uint16_t field, const void* value);  // 1 found, 0 not, -1 error
int db_first(Database* db, uint16_t field);
int db_next(Database* db, uint16_t field);  // 0 (on a record, or past the end: none current)
int db_align(Database* db, uint16_t field);
int db_read_record(Database* db, void* dest);
int db_read_field(Database* db, uint16_t field, void* dest);
int db_insert(Database* db, const void* record);
int db_delete_current(Database* db);
int db_get_position(Database* db, uint32_t* position);
int db_set_position(Database* db, const uint32_t* position);

// Puts back a change that a killed writer left beside the record file at
// `path` (what db_open does first): 0 nothing to do, 1 done, -1 with the
// error word (DB_E_CORRUPT while the writer still runs).
int db_recover(const char* path);
