// Block file: a fixed-size header followed by fixed-size blocks numbered
// from 1, read and written through a small least-recently-used cache, with a
// free-block list threaded through freed blocks.
//
// File layout (all numbers little-endian):
//
//   Offset                               Size          Content
//   0                                    header size   header; bytes 0..3 are the
//                                                      free-block list head (block
//                                                      number, 0 = empty list), the
//                                                      rest belongs to the layer above
//   header size + (n - 1) * block size   block size    block n, n = 1, 2, ...
//
// A free block holds the next free block's number in its first 4 bytes
// (0 at the end of the list); the rest of a freed block is zero.
//
// End block number: 0 when the file is shorter than its header, otherwise
// (file length - header size) / block size + 1; a trailing partial block is
// not counted. Blocks 1 .. end - 1 exist.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int BLOCK_FILE_SLOTS = 20;

constexpr uint16_t BLOCK_ACCESS_READ = 1;
constexpr uint16_t BLOCK_ACCESS_WRITE = 2;

constexpr uint16_t BUFFER_VALID = 1;
constexpr uint16_t BUFFER_MODIFIED = 2;
constexpr uint16_t BUFFER_LISTED = 4;  // on the file's list of buffers to write back

// One entry of the buffer list. Entry 0 is the header's buffer and takes no
// part in the recency chain.
struct BufferEntry {
    uint32_t block_number; // 0 for the header's entry or an unused buffer
    uint16_t state;        // BUFFER_VALID, BUFFER_VALID | BUFFER_MODIFIED
    uint16_t newer;        // index of the next more recently used buffer, 0 = newest
    uint16_t older;        // index of the next less recently used buffer, 0 = oldest
    uint16_t hash_next;    // next buffer of the same hash bucket, 0 = none
};

struct Journal;

struct BlockFile {
    int file_handle;          // the operating system's descriptor
    uint16_t access;          // BLOCK_ACCESS_*; the slot is free when 0
    uint16_t header_size;
    uint16_t block_size;
    uint16_t buffer_count;    // 0 = unbuffered
    uint32_t end_block;       // end block number
    uint16_t newest;          // 1..N, 0 while no buffer is in use
    uint16_t oldest;          // 1..N, 0 while no buffer is in use
    uint16_t buffers_taken;   // buffers 1..buffers_taken are in the recency chain
    BufferEntry* buffers;     // N + 1 entries
    uint8_t* buffer_memory;   // header size + N * block size bytes
    // Buffers by block number: bucket (block * 2654435761 >> 16) & mask
    // holds the first buffer of a chain through hash_next (0 = empty).
    uint16_t* hash_heads;
    uint32_t hash_mask;
    // The block buffers modified since the last flush (each listed once),
    // so that a flush need not look at every buffer.
    uint16_t* dirty;
    uint16_t dirty_count;
    // The one allocation that holds the buffer list, the hash, the dirty
    // list and the buffer memory.
    uint8_t* cache_memory;
    size_t cache_bytes;
    // The journal of the database change under way that this file takes
    // part in (null outside a change), and the file's number in it. Every
    // block and the header are noted there before they first change, and
    // the journal is written before anything is written to this file.
    Journal* journal;
    uint16_t journal_slot;
    // The file's length as the system holds it: taken whenever the end
    // block number is worked out, raised by every write past it.
    uint64_t file_length;
    // A read-only shared map of the file (null when there is none), of
    // `map_size` bytes, through which a buffer miss is copied instead of
    // read by a system call. Only bytes below `map_checked` are touched:
    // the length that the last look at the file (open, lock, discard)
    // found, so that a file shortened since cannot fault a read. Writes
    // go through the descriptor; the system shows them in the map at once.
    // The map is made only after `system_reads` reads through system calls
    // since the open: a handle opened for one find does not pay for it.
    const uint8_t* map;
    size_t map_size;
    uint64_t map_checked;
    uint64_t looked_length;  // the length the last look found
    uint32_t system_reads;
};

// Fault injection for tests. `writes` counts every write the engine makes
// to any file (block files, journals, recovery). When `kill_at_write` is
// non-zero, the write that would be number `kill_at_write` is not made:
// the process is ended at once with SIGKILL, as the system ends a program.
struct BlockFault {
    long writes;
    long kill_at_write;
};
extern BlockFault block_fault;

// Open modes: "r" read only, "r+" read and write, "c" create (fails when the
// file exists), "w+" create or truncate.
BlockFile* block_open(const char* path, const char* mode, uint16_t header_size,
                      uint16_t block_size, uint16_t buffer_count);
int block_close(BlockFile* file);
int block_set_buffers(BlockFile* file, uint16_t block_size, uint16_t buffer_count);
int block_read(BlockFile* file, uint32_t block, uint16_t offset, void* dest, uint16_t length);
int block_write(BlockFile* file, uint32_t block, uint16_t offset, const void* src, uint16_t length);
int block_read_whole(BlockFile* file, uint32_t block, void* dest);
int block_write_whole(BlockFile* file, uint32_t block, const void* src);
int block_read_header(BlockFile* file, uint16_t offset, void* dest, uint16_t length);
int block_write_header(BlockFile* file, uint16_t offset, const void* src, uint16_t length);
int block_read_whole_header(BlockFile* file, void* dest);
int block_write_whole_header(BlockFile* file, const void* src);
int block_alloc(BlockFile* file, uint32_t* block);
int block_free(BlockFile* file, uint32_t block);
int block_flush(BlockFile* file);
int block_sync(BlockFile* file);
int block_lock(BlockFile* file, int lock_type);

// The end block number as the handle holds it (0 for a bad handle).
uint32_t block_end(const BlockFile* file);

// Forgets every buffer without writing anything back and works the end
// block number out anew: after a change was put back from its journal.
int block_discard(BlockFile* file);

// Closes the file and frees the slot without writing anything back: for
// clean-up after a failure, where a flush that fails would otherwise keep
// the slot taken.
int block_abandon(BlockFile* file);
