// Record file: fixed-length records in a doubly linked list, one record per
// block of a block file, with a one-record cursor.
//
// Header (header size 20):
//
//   Offset  Size  Field
//   0       4     free-block list head (kept by the block file)
//   4       2     record size in bytes (at least 4)
//   6       2     flags: bit 0 = update flag (an insert or delete is under way)
//   8       4     record position of the first record (0 = empty)
//   12      4     record position of the last record (0 = empty)
//   16      4     number of records
//
// Record block n (block size = record size + 8), at file offset
// 20 + (n - 1) * (record size + 8):
//
//   Offset  Size         Field
//   0       4            position of the next record (0 = last)
//   4       4            position of the previous record (0 = first)
//   8       record size  the record's bytes
//
// A record position is the number of the block that holds the record.
#pragma once

#include <cstdint>

#include "block_file.h"

constexpr int RECORD_FILE_SLOTS = 20;
constexpr uint16_t RECORD_HEADER_SIZE = 20;
constexpr uint16_t RECORD_LINK_SIZE = 8;
constexpr uint16_t RECORD_BUFFER_COUNT = 10;

// Access flags of a record file, index file or database handle.
constexpr uint16_t ACCESS_READ = 1;
constexpr uint16_t ACCESS_WRITE = 2;
constexpr uint16_t ACCESS_LOCKED = 8;
constexpr uint16_t ACCESS_WRITE_LOCKED = 16;

struct RecordFileHeader {
    uint32_t free_head;
    uint16_t record_size;
    uint16_t flags;
    uint32_t first;
    uint32_t last;
    uint32_t count;
};

struct RecordFile {
    RecordFileHeader header;
    BlockFile* block_file;
    uint16_t access;      // ACCESS_*; the slot is free when read and write are clear
    uint32_t current;     // current record position, 0 = none
    uint32_t next_link;   // the current record's links
    uint32_t prev_link;
    uint8_t* record;      // the current record's bytes (record size)
    // The current record's whole block as it stands in the file: next link,
    // previous link, record bytes (record size + 8); `record` points into it.
    // A work block of the same size follows it in the same allocation.
    uint8_t* block;
    // The current record's place in the list (1 = first) while a walk from
    // the first record knows it, else 0; a walk that runs past the header's
    // record count, or ends short of it, meets a wrong count.
    uint32_t walk_index;
    // Set between record_begin_change and record_end_change: the update flag
    // is held by the caller, and record_insert / record_delete leave it set.
    bool change_held;
};

int record_file_create(const char* path, uint16_t record_size);
RecordFile* record_file_open(const char* path, const char* mode);
int record_file_close(RecordFile* file);
int record_file_lock(RecordFile* file, int lock_type);
int record_insert(RecordFile* file, const void* record);
int record_delete(RecordFile* file);
int record_next(RecordFile* file);
int record_get_position(RecordFile* file, uint32_t* position);
int record_set_position(RecordFile* file, const uint32_t* position);
int record_read(RecordFile* file, uint16_t offset, void* dest, uint16_t length);
int record_read_whole(RecordFile* file, void* dest);

// A change that spans more than this file (a database insert or delete with
// its index keys): record_begin_change sets the update flag and writes it
// to the file; record_insert and record_delete then leave it set, and
// record_end_change clears it and writes the header last, after every
// block. Both need a write lock. A change that fails in between simply
// never ends: the flag stays, and the file is refused at its next open.
int record_begin_change(RecordFile* file);
int record_end_change(RecordFile* file);
