// B+-tree index file: fixed-size keys in the leaves, copies of keys as
// separators in the inner nodes, every level linked left and right.
//
// Header (header size 30):
//
//   Offset  Size  Field
//   0       4     free-block list head (kept by the block file)
//   4       2     order m: the most children of a node; at most m - 1 keys
//   6       2     key size in bytes
//   8       2     flags: bit 0 = update flag (an insert or delete is under way)
//   10      4     block number of the root (0 = empty tree)
//   14      4     block number of the first leaf (0 = empty tree)
//   18      4     block number of the last leaf (0 = empty tree)
//   22      4     number of keys
//   26      4     height: number of levels (0 empty, 1 = the root is a leaf)
//
// Node, one per block (block size = 4m + (m - 1) * key size + 10):
//
//   Offset                    Size                Field
//   0                         4                   left neighbour on the same level (0 = none)
//   4                         4                   right neighbour on the same level (0 = none)
//   8                         2                   n, number of keys in use
//   10                        (m - 1) * key size  key slots 1 .. m - 1; slots past n are zero
//   10 + (m - 1) * key size   m * 4               children c0 .. c(m-1); all 0 in a leaf
//
// A node is a leaf exactly when c0 is 0. In an inner node c0 is the subtree
// left of key 1 and ci the subtree right of key i: every key of ci is
// >= key i and < key i + 1.
#pragma once

#include <cstdint>

#include "block_file.h"
#include "key_compare.h"

constexpr int INDEX_FILE_SLOTS = 20;
constexpr uint16_t INDEX_HEADER_SIZE = 30;
constexpr uint16_t INDEX_BUFFER_COUNT = 12;
constexpr uint16_t INDEX_ORDER = 11;
// No sound tree of 32-bit key counts is this tall; a taller header is damage.
constexpr uint32_t INDEX_MAX_HEIGHT = 40;

constexpr uint16_t KEY_PART_ASCENDING = 1;
constexpr uint16_t KEY_PART_DESCENDING = 2;

struct KeyPart {
    uint16_t offset;
    uint16_t length;
    CompareFunction compare;
    uint16_t flags;  // KEY_PART_DESCENDING reverses the order; values above 3 are refused
};

struct IndexFileHeader {
    uint32_t free_head;
    uint16_t order;
    uint16_t key_size;
    uint16_t flags;
    uint32_t root;
    uint32_t first_leaf;
    uint32_t last_leaf;
    uint32_t key_count;
    uint32_t height;
};

// A node in memory: room for m keys and m + 1 children, one more than on
// disk, so an overfull node can be held before it is shifted or split.
struct IndexNode {
    uint32_t left;
    uint32_t right;
    uint16_t count;
    uint8_t* keys;       // m * key size bytes; key i (1-based) at (i - 1) * key size
    uint32_t* children;  // m + 1 entries
    uint32_t block;      // the block the node was read from or is written to
};

struct SearchPathEntry {
    uint32_t block;
    uint16_t position;
};

struct IndexFile {
    IndexFileHeader header;
    BlockFile* block_file;
    uint16_t access;           // ACCESS_* of record_file.h
    uint16_t part_count;
    KeyPart* parts;
    uint32_t cursor_block;     // 0 = no cursor
    uint16_t cursor_index;     // 1-based
    IndexNode cursor_node;     // the cursor's leaf
    uint32_t walk_steps;       // leaves stepped onto since the walk began (finds a loop)
    SearchPathEntry* path;     // height + 1 entries, entry 0 the leaf level
    uint32_t path_capacity;
    // Work memory taken at open, so that no call allocates.
    uint16_t block_size;       // 4m + (m - 1) * key size + 10
    uint8_t* raw;              // one node block as it stands in the file
    uint8_t* item_key;         // the separator that travels up during an insert
    IndexNode work[4];         // node, parent, neighbour, split-off / other neighbour
    uint8_t* key_memory;       // keys of cursor_node and work[]
    uint32_t* child_memory;    // children of cursor_node and work[]
    // Set between index_begin_change and index_end_change: the update flag
    // stays set in the file across several inserts and deletes, whose
    // blocks stay in the cache until the end.
    bool change_held;
};

struct IndexCursor {
    uint32_t block;
    uint16_t index;
};

int index_create(const char* path, uint16_t order, uint16_t key_size, uint16_t part_count,
                 const KeyPart* parts);
IndexFile* index_open(const char* path, const char* mode, uint16_t part_count,
                      const KeyPart* parts);
int index_close(IndexFile* file);
int index_lock(IndexFile* file, int lock_type);
int index_find(IndexFile* file, const void* key);  // 1 equal, 0 not, -1 error
int index_first(IndexFile* file);
int index_next(IndexFile* file);  // 0 (on a key, or past the end: no cursor), -1 error
int index_read_key(IndexFile* file, void* dest);
int index_set_cursor(IndexFile* file, const IndexCursor* cursor);
int index_insert(IndexFile* file, const void* key);
int index_delete(IndexFile* file, const void* key);

// A change of a database that spans several inserts and deletes of this
// index: index_begin_change sets the update flag and writes it to the file;
// index_insert and index_delete then leave it set and write nothing;
// index_end_change clears it and writes every block, the header last.
// Both need a write lock.
int index_begin_change(IndexFile* file);
int index_end_change(IndexFile* file);
