// B+-tree index file: one node per block of a block file, keys in the
// leaves, copies of keys as separators in the inner nodes, every level
// linked left and right, and a cursor that walks the leaves in key order.
//
// Every node is read whole into the handle's raw block buffer and decoded
// into a node buffer that has room for one key and one child more than a
// node on disk, so an overfull node can be held before it is shifted into
// a neighbour or split. All numbers are little-endian and are read and
// written byte by byte.
//
// Every number taken from the file is checked before it is used: a key
// count above m - 1, a child, link, root or leaf number at or past the end
// of the file, a node of the wrong kind for its level, or a parent that
// does not hold the node it should, is refused with INDEX_E_DAMAGED. A
// descent goes down exactly height levels, so a loop of children cannot
// make it hang.
#include "index_file.h"

#include <cstdlib>
#include <cstring>

#include "engine_error.h"
#include "engine_internal.h"
#include "record_file.h"

using namespace engine_internal;

namespace {

constexpr uint16_t UPDATE_FLAG = 1;
constexpr uint16_t NODE_KEYS = 10;             // offset of key slot 1 in a node block
constexpr uint16_t HEADER_TAIL_OFFSET = 4;     // the part of the header this layer writes
constexpr uint16_t HEADER_TAIL_SIZE = INDEX_HEADER_SIZE - HEADER_TAIL_OFFSET;
constexpr int NODE_BUFFERS = 5;                // cursor_node and work[0..3]

struct IndexModule {
    IndexFile slots[INDEX_FILE_SLOTS];
};

IndexModule index_module;

// Node block size for an order and key size; above 65535 it cannot be a
// block size of the block file. Worked out in 64 bits: two 16-bit numbers
// from a damaged header would overflow 32 bits and wrap to a small size.
uint64_t node_block_size(uint64_t order, uint64_t key_size) {
    return 4 * order + (order - 1) * key_size + 10;
}

// 0 when the handle names an open slot; otherwise the error code.
int check_handle(const IndexFile* file) {
    for (const IndexFile& slot : index_module.slots) {
        if (&slot == file) {
            return (slot.access & (ACCESS_READ | ACCESS_WRITE)) != 0 ? 0 : INDEX_E_NOT_OPEN;
        }
    }
    return ENGINE_E_BAD_ARG;
}

// 0 when the handle is open, locked (write-locked when asked) and not left
// half-changed by a failed insert or delete; otherwise the error code.
int check_locked(const IndexFile* file, bool write) {
    const int code = check_handle(file);
    if (code != 0) {
        return code;
    }
    const uint16_t needed = write ? ACCESS_WRITE_LOCKED : ACCESS_LOCKED;
    if ((file->access & needed) == 0) {
        return INDEX_E_NOT_LOCKED;
    }
    // The flag stays set in memory after a change failed half-way: the tree
    // in memory and in the file may disagree, so nothing more is done with it
    // until it is locked again (which finds the flag in the file).
    if ((file->header.flags & UPDATE_FLAG) != 0 && !file->change_held) {
        return INDEX_E_CORRUPT;
    }
    return 0;
}

int check_parts(uint16_t key_size, uint16_t part_count, const KeyPart* parts) {
    if (part_count == 0 || parts == nullptr) {
        return ENGINE_E_BAD_ARG;
    }
    uint32_t next_free = 0;
    for (uint16_t i = 0; i < part_count; ++i) {
        const KeyPart& part = parts[i];
        if (part.length == 0 || part.compare == nullptr || part.flags > 3 ||
            part.offset < next_free ||
            static_cast<uint32_t>(part.offset) + part.length > key_size) {
            return ENGINE_E_BAD_ARG;
        }
        next_free = static_cast<uint32_t>(part.offset) + part.length;
    }
    return 0;
}

void decode_header(const uint8_t* raw, IndexFileHeader* header) {
    header->free_head = get_le32(raw + 0);
    header->order = get_le16(raw + 4);
    header->key_size = get_le16(raw + 6);
    header->flags = get_le16(raw + 8);
    header->root = get_le32(raw + 10);
    header->first_leaf = get_le32(raw + 14);
    header->last_leaf = get_le32(raw + 18);
    header->key_count = get_le32(raw + 22);
    header->height = get_le32(raw + 26);
}

// Writes the whole 30-byte header layout; bytes 0..3 hold free_head.
void encode_header(const IndexFileHeader& header, uint8_t* raw) {
    put_le32(raw + 0, header.free_head);
    put_le16(raw + 4, header.order);
    put_le16(raw + 6, header.key_size);
    put_le16(raw + 8, header.flags);
    put_le32(raw + 10, header.root);
    put_le32(raw + 14, header.first_leaf);
    put_le32(raw + 18, header.last_leaf);
    put_le32(raw + 22, header.key_count);
    put_le32(raw + 26, header.height);
}

// The header fields that do not depend on the file's length.
int check_header_shape(const IndexFileHeader& header) {
    if (header.order < 3 || header.key_size == 0 ||
        node_block_size(header.order, header.key_size) > 0xFFFF) {
        return DAMAGED(INDEX_E_DAMAGED, "index header: order, key size or node size impossible");
    }
    if (header.height > INDEX_MAX_HEIGHT) {
        return DAMAGED(INDEX_E_DAMAGED, "index header: height above the limit");
    }
    const bool empty = header.root == 0;
    if ((header.height == 0) != empty || (header.first_leaf == 0) != empty ||
        (header.last_leaf == 0) != empty) {
        return DAMAGED(INDEX_E_DAMAGED, "index header: root, leaves and height disagree on an empty tree");
    }
    return 0;
}

int check_header_blocks(const IndexFileHeader& header, uint32_t end) {
    if (header.root >= end || header.first_leaf >= end || header.last_leaf >= end) {
        return DAMAGED(INDEX_E_DAMAGED, "index header: root or leaf past the end of the file");
    }
    return 0;
}

// Makes the search path hold at least `entries` entries.
int ensure_path(IndexFile* file, uint32_t entries) {
    if (entries <= file->path_capacity) {
        return 0;
    }
    void* grown = std::realloc(file->path, entries * sizeof(SearchPathEntry));
    if (grown == nullptr) {
        return ENGINE_E_NO_MEMORY;
    }
    file->path = static_cast<SearchPathEntry*>(grown);
    for (uint32_t i = file->path_capacity; i < entries; ++i) {
        file->path[i] = SearchPathEntry{0, 0};
    }
    file->path_capacity = entries;
    return 0;
}

// Room for the current height's path plus the entry a new root adds, the
// last entry zero.
int size_path(IndexFile* file) {
    const int code = ensure_path(file, file->header.height + 2);
    if (code != 0) {
        return code;
    }
    file->path[file->header.height] = SearchPathEntry{0, 0};
    return 0;
}

// The header bytes this layer owns (4..29); bytes 0..3 are the block
// file's free-list head and are never written from the copy held here.
int write_header_tail(IndexFile* file) {
    uint8_t raw[INDEX_HEADER_SIZE];
    encode_header(file->header, raw);
    return block_write_header(file->block_file, HEADER_TAIL_OFFSET, raw + HEADER_TAIL_OFFSET,
                              HEADER_TAIL_SIZE);
}

// Inside a held change the flag stays set and the blocks stay in the
// cache until index_end_change.
int set_update_flag(IndexFile* file, bool on) {
    if (file->change_held) {
        return write_header_tail(file);
    }
    if (on) {
        file->header.flags = static_cast<uint16_t>(file->header.flags | UPDATE_FLAG);
    } else {
        file->header.flags = static_cast<uint16_t>(file->header.flags & ~UPDATE_FLAG);
    }
    if (write_header_tail(file) != 0) {
        return -1;
    }
    return block_flush(file->block_file);
}

int compare_keys(const IndexFile* file, const uint8_t* node_key, const uint8_t* key) {
    for (uint16_t i = 0; i < file->part_count; ++i) {
        const KeyPart& part = file->parts[i];
        const int result = part.compare(node_key + part.offset, key + part.offset, part.length);
        if (result != 0) {
            if ((part.flags & KEY_PART_DESCENDING) != 0) {
                return result < 0 ? 1 : -1;
            }
            return result;
        }
    }
    return 0;
}

// Position (1-based) of the first of `count` keys that is not less than
// `key`, count + 1 past them all; *equal tells whether it equals `key`.
// Bisects, which gives the same position as a scan over sorted keys.
uint16_t search_keys(const IndexFile* file, const uint8_t* keys, uint16_t count,
                     const uint8_t* key, bool* equal) {
    const uint16_t key_size = file->header.key_size;
    uint16_t low = 0;
    uint16_t high = count;
    while (low < high) {
        const uint16_t middle = static_cast<uint16_t>((low + high) / 2);
        if (compare_keys(file, keys + static_cast<size_t>(middle) * key_size, key) < 0) {
            low = static_cast<uint16_t>(middle + 1);
        } else {
            high = middle;
        }
    }
    *equal = low < count &&
             compare_keys(file, keys + static_cast<size_t>(low) * key_size, key) == 0;
    return static_cast<uint16_t>(low + 1);
}

size_t child_table_offset(const IndexFile* file) {
    return NODE_KEYS + static_cast<size_t>(file->header.order - 1) * file->header.key_size;
}

bool is_leaf(const IndexNode* node) {
    return node->children[0] == 0;
}

// Reads block `block` whole into the raw buffer and checks its key count.
int read_raw(IndexFile* file, uint32_t block) {
    if (block == 0) {
        return fail(INDEX_E_INTERNAL);
    }
    if (block >= block_end(file->block_file)) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index node: block past the end of the file");
    }
    if (block_read_whole(file->block_file, block, file->raw) != 0) {
        return -1;
    }
    const uint8_t* raw = file->raw;
    const uint16_t count = get_le16(raw + 8);
    if (count > file->header.order - 1) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index node: key count above the order");
    }
    // Keys strictly in order: a node's keys are unique (each ends in its
    // record's position) and sorted, and the bisecting search relies on it.
    const uint16_t key_size = file->header.key_size;
    const uint8_t* key = raw + NODE_KEYS;
    for (uint16_t i = 1; i < count; ++i, key += key_size) {
        if (compare_keys(file, key, key + key_size) >= 0) {
            return FAIL_DAMAGED(INDEX_E_DAMAGED, "index node: keys out of order");
        }
    }
    // An inner node (child 0 set) has every child c0..cn inside the file.
    const uint8_t* children = raw + child_table_offset(file);
    if (get_le32(children) != 0) {
        const uint32_t end = block_end(file->block_file);
        for (uint32_t i = 0; i <= count; ++i) {
            const uint32_t child = get_le32(children + 4 * i);
            if (child == 0 || child >= end) {
                return FAIL_DAMAGED(INDEX_E_DAMAGED, "index node: child missing or past the end");
            }
        }
    }
    return 0;
}

int read_node(IndexFile* file, uint32_t block, IndexNode* node) {
    if (read_raw(file, block) != 0) {
        return -1;
    }
    const uint32_t end = block_end(file->block_file);
    const uint8_t* raw = file->raw;
    node->block = block;
    node->left = get_le32(raw + 0);
    node->right = get_le32(raw + 4);
    node->count = get_le16(raw + 8);
    if (node->left >= end || node->right >= end) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index node: left or right link past the end of the file");
    }
    const uint16_t key_size = file->header.key_size;
    std::memcpy(node->keys, raw + NODE_KEYS, static_cast<size_t>(node->count) * key_size);
    const uint8_t* children = raw + child_table_offset(file);
    const uint32_t order = file->header.order;
    for (uint32_t i = 0; i <= order; ++i) {
        node->children[i] = 0;
    }
    if (get_le32(children) != 0) {
        // read_raw has checked every child.
        for (uint32_t i = 0; i <= node->count; ++i) {
            node->children[i] = get_le32(children + 4 * i);
        }
    }
    return 0;
}

// Writes a node of at most m - 1 keys to its block: key slots and children
// past its count are zero, and a leaf has no children.
int write_node(IndexFile* file, const IndexNode* node) {
    const uint16_t order = file->header.order;
    const uint16_t key_size = file->header.key_size;
    if (node->count > order - 1 || node->block == 0) {
        return fail(INDEX_E_INTERNAL);
    }
    uint8_t* raw = file->raw;
    std::memset(raw, 0, file->block_size);
    put_le32(raw + 0, node->left);
    put_le32(raw + 4, node->right);
    put_le16(raw + 8, node->count);
    std::memcpy(raw + NODE_KEYS, node->keys, static_cast<size_t>(node->count) * key_size);
    if (!is_leaf(node)) {
        uint8_t* children = raw + child_table_offset(file);
        for (uint32_t i = 0; i <= node->count; ++i) {
            put_le32(children + 4 * i, node->children[i]);
        }
    }
    return block_write_whole(file->block_file, node->block, raw);
}

// Sets the left link of block `block` without touching the rest of it.
int write_left_link(IndexFile* file, uint32_t block, uint32_t left) {
    uint8_t link[4];
    put_le32(link, left);
    return block_write(file->block_file, block, 0, link, 4);
}

void copy_node(const IndexFile* file, IndexNode* dest, const IndexNode* src) {
    dest->block = src->block;
    dest->left = src->left;
    dest->right = src->right;
    dest->count = src->count;
    std::memcpy(dest->keys, src->keys, static_cast<size_t>(src->count) * file->header.key_size);
    std::memcpy(dest->children, src->children, (file->header.order + 1u) * sizeof(uint32_t));
}

uint8_t* key_at(const IndexFile* file, IndexNode* node, uint32_t position) {
    return node->keys + static_cast<size_t>(position - 1) * file->header.key_size;
}

// Puts (key, child) in at position p: keys p..n and children p..n move one
// place right, key p = key, child cp = child.
void insert_item(const IndexFile* file, IndexNode* node, uint16_t p, const uint8_t* key,
                 uint32_t child) {
    const uint16_t key_size = file->header.key_size;
    const uint16_t n = node->count;
    // A node buffer holds one key more than a node on disk, no further.
    ENGINE_ASSERT(n <= file->header.order - 1 && p >= 1 && p <= n + 1);
    std::memmove(node->keys + static_cast<size_t>(p) * key_size,
                 node->keys + static_cast<size_t>(p - 1) * key_size,
                 static_cast<size_t>(n - p + 1) * key_size);
    std::memcpy(node->keys + static_cast<size_t>(p - 1) * key_size, key, key_size);
    std::memmove(node->children + p + 1, node->children + p, (n - p + 1u) * sizeof(uint32_t));
    node->children[p] = child;
    node->count = static_cast<uint16_t>(n + 1);
}

// Takes key p and child cp out: the keys and children right of them move
// one place left.
void remove_item(const IndexFile* file, IndexNode* node, uint16_t p) {
    const uint16_t key_size = file->header.key_size;
    const uint16_t n = node->count;
    ENGINE_ASSERT(p >= 1 && p <= n);
    std::memmove(node->keys + static_cast<size_t>(p - 1) * key_size,
                 node->keys + static_cast<size_t>(p) * key_size,
                 static_cast<size_t>(n - p) * key_size);
    std::memmove(node->children + p, node->children + p + 1, (n - p) * sizeof(uint32_t));
    node->children[n] = 0;
    node->count = static_cast<uint16_t>(n - 1);
}

// Walks from the root down to a leaf along `key`, recording every node's
// block and position in the search path (entry 0 the leaf). An equal
// separator sends the search right. The leaf is decoded into `leaf`; path
// entry 0 holds the equal key's position or the first greater one's.
int descend(IndexFile* file, const uint8_t* key, IndexNode* leaf, bool* equal) {
    const uint32_t height = file->header.height;
    const size_t children = child_table_offset(file);
    uint32_t block = file->header.root;
    for (uint32_t level = height - 1; level >= 1; --level) {
        if (read_raw(file, block) != 0) {
            return -1;
        }
        const uint8_t* raw = file->raw;
        const uint16_t count = get_le16(raw + 8);
        bool found = false;
        uint16_t position = search_keys(file, raw + NODE_KEYS, count, key, &found);
        if (found) {
            ++position;
        }
        const uint32_t child = get_le32(raw + children + 4 * (position - 1));
        file->path[level] = SearchPathEntry{block, position};
        if (child == 0) {
            return fail(INDEX_E_INTERNAL);
        }
        if (get_le32(raw + children) == 0) {
            return FAIL_DAMAGED(INDEX_E_DAMAGED, "index node: a leaf above the leaf level");  // a leaf above the leaf level
        }
        block = child;
    }
    if (read_node(file, block, leaf) != 0) {
        return -1;
    }
    if (!is_leaf(leaf)) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index node: an inner node at the leaf level");  // an inner node at the leaf level
    }
    const uint16_t position = search_keys(file, leaf->keys, leaf->count, key, equal);
    file->path[0] = SearchPathEntry{block, position};
    file->path[height] = SearchPathEntry{0, 0};
    return 0;
}

void clear_cursor(IndexFile* file) {
    file->cursor_block = 0;
    file->cursor_index = 0;
    file->walk_steps = 0;
}

// Reads a leaf that a walk steps onto into the cursor's node buffer: it
// must be a leaf with at least one key.
int read_cursor_leaf(IndexFile* file, uint32_t block) {
    if (block == 0) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index leaves: chain ends before the last leaf");  // a leaf chain that stops before the last leaf
    }
    if (read_node(file, block, &file->cursor_node) != 0) {
        return -1;
    }
    if (!is_leaf(&file->cursor_node) || file->cursor_node.count == 0) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index leaves: an empty node or an inner node in the leaf chain");
    }
    return 0;
}

// From past the cursor leaf's last key on to the next leaf's first key, or
// to no cursor at the last leaf. A read failure clears the cursor.
//
// The right neighbour must name the leaf it is reached from as its left
// neighbour, and a walk can step onto fewer leaves than the file has
// blocks: a chain that breaks either rule loops or crosses itself, and is
// refused instead of being walked for ever.
int step_to_next_leaf(IndexFile* file) {
    if (file->cursor_block == file->header.last_leaf) {
        clear_cursor(file);
        return 0;
    }
    const uint32_t from = file->cursor_block;
    const uint32_t right = file->cursor_node.right;
    const uint32_t steps = file->walk_steps + 1;
    clear_cursor(file);
    if (steps >= block_end(file->block_file)) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index leaves: more steps than the file has blocks");
    }
    if (read_cursor_leaf(file, right) != 0) {
        return -1;
    }
    if (file->cursor_node.left != from) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index leaves: right neighbour does not link back");
    }
    file->cursor_block = right;
    file->cursor_index = 1;
    file->walk_steps = steps;
    return 0;
}

// Puts the cursor where index_find leaves it, from a leaf decoded in
// `leaf` and the position in path entry 0; *equal tells whether the key
// under the cursor equals `key`.
int place_cursor(IndexFile* file, const IndexNode* leaf, bool found, const uint8_t* key,
                 bool* equal) {
    if (leaf != &file->cursor_node) {
        copy_node(file, &file->cursor_node, leaf);
    }
    file->cursor_block = leaf->block;
    file->cursor_index = file->path[0].position;
    if (!found && file->cursor_index > file->cursor_node.count) {
        if (step_to_next_leaf(file) != 0) {
            return -1;
        }
    }
    *equal = false;
    if (file->cursor_block != 0) {
        *equal = compare_keys(file, key_at(file, &file->cursor_node, file->cursor_index), key) == 0;
    }
    return 0;
}

// Moves keys between the neighbours `left` and `right` under `parent`,
// whose separator between them is key `a`, so that their counts differ by
// at most one; the direction is from the node with more keys to the one
// with fewer. Leaves move |nL - nR| / 2 keys and take a copy of the right
// node's first key as the new separator. Inner nodes rotate through the
// parent: the separator comes down between the two nodes' keys and the key
// that ends up between them goes up. The nodes are only changed in memory.
void shift_keys(const IndexFile* file, IndexNode* left, IndexNode* right, IndexNode* parent,
                uint16_t a) {
    const size_t key_size = file->header.key_size;
    const uint32_t n_left = left->count;
    const uint32_t n_right = right->count;
    const uint32_t total = n_left + n_right;
    uint8_t* separator = key_at(file, parent, a);
    if (is_leaf(left)) {
        const uint32_t keep = n_right < n_left ? (total + 1) / 2 : total / 2;
        if (keep < n_left) {
            const uint32_t moved = n_left - keep;
            std::memmove(right->keys + moved * key_size, right->keys, n_right * key_size);
            std::memcpy(right->keys, left->keys + keep * key_size, moved * key_size);
        } else if (keep > n_left) {
            const uint32_t moved = keep - n_left;
            std::memcpy(left->keys + n_left * key_size, right->keys, moved * key_size);
            std::memmove(right->keys, right->keys + moved * key_size,
                         (n_right - moved) * key_size);
        }
        left->count = static_cast<uint16_t>(keep);
        right->count = static_cast<uint16_t>(total - keep);
        std::memcpy(separator, right->keys, key_size);
        return;
    }
    // Inner nodes: the keys in order are left's, the separator, right's;
    // the left node keeps the first `keep` of them, the next goes up.
    const uint32_t keep = (total + 1) / 2;
    if (keep < n_left) {
        const uint32_t moved = n_left - keep;  // keys that leave `left`, one of them goes up
        std::memmove(right->keys + moved * key_size, right->keys, n_right * key_size);
        std::memmove(right->children + moved, right->children, (n_right + 1) * sizeof(uint32_t));
        std::memcpy(right->keys, left->keys + (keep + 1) * key_size, (moved - 1) * key_size);
        std::memcpy(right->keys + (moved - 1) * key_size, separator, key_size);
        std::memcpy(right->children, left->children + keep + 1, moved * sizeof(uint32_t));
        std::memcpy(separator, left->keys + keep * key_size, key_size);
        for (uint32_t i = keep + 1; i <= n_left; ++i) {
            left->children[i] = 0;
        }
    } else if (keep > n_left) {
        const uint32_t moved = keep - n_left;  // keys that leave `right`, one of them goes up
        std::memcpy(left->keys + n_left * key_size, separator, key_size);
        std::memcpy(left->keys + (n_left + 1) * key_size, right->keys, (moved - 1) * key_size);
        std::memcpy(left->children + n_left + 1, right->children, moved * sizeof(uint32_t));
        std::memcpy(separator, right->keys + (moved - 1) * key_size, key_size);
        std::memmove(right->keys, right->keys + moved * key_size, (n_right - moved) * key_size);
        std::memmove(right->children, right->children + moved,
                     (n_right - moved + 1) * sizeof(uint32_t));
        for (uint32_t i = n_right - moved + 1; i <= n_right; ++i) {
            right->children[i] = 0;
        }
    }
    left->count = static_cast<uint16_t>(keep);
    right->count = static_cast<uint16_t>(total - keep);
}

int write_three(IndexFile* file, const IndexNode* a, const IndexNode* b, const IndexNode* c) {
    if (write_node(file, a) != 0 || write_node(file, b) != 0 || write_node(file, c) != 0) {
        return -1;
    }
    return 0;
}

// Takes a block for a new node. A block taken from the free list must look
// like a freed block (zero past its free-list link): a live node there
// means the list loops back into the tree, and writing over it would lose
// keys, so it is refused before anything is changed.
int take_block(IndexFile* file, uint32_t* block) {
    uint8_t link[4];
    if (block_read_header(file->block_file, 0, link, 4) != 0) {
        return -1;
    }
    const uint32_t head = get_le32(link);
    if (head != 0) {
        if (head >= block_end(file->block_file)) {
            return FAIL_DAMAGED(INDEX_E_DAMAGED, "index free list: head past the end of the file");
        }
        if (block_read_whole(file->block_file, head, file->raw) != 0) {
            return -1;
        }
        for (uint32_t i = 4; i < file->block_size; ++i) {
            if (file->raw[i] != 0) {
                return FAIL_DAMAGED(INDEX_E_DAMAGED, "index free list: block not zero past its link");
            }
        }
    }
    return block_alloc(file->block_file, block);
}

// Splits the overfull node `node` (m keys): the upper part moves to a new
// node `split` to its right. Leaves keep c - 1 keys (c = m / 2 + 1) and the
// separator is a copy of the new node's first key; inner nodes keep c - 1
// keys and key c goes up. The separator is left in the handle's item key.
int split_node(IndexFile* file, IndexNode* node, IndexNode* split) {
    uint32_t block = 0;
    if (take_block(file, &block) != 0) {
        return -1;
    }
    const uint32_t order = file->header.order;
    const size_t key_size = file->header.key_size;
    const uint32_t c = order / 2 + 1;
    const bool leaf = is_leaf(node);
    split->block = block;
    split->left = node->block;
    split->right = node->right;
    for (uint32_t i = 0; i <= order; ++i) {
        split->children[i] = 0;
    }
    if (leaf) {
        split->count = static_cast<uint16_t>(order - c + 1);
        std::memcpy(split->keys, node->keys + (c - 1) * key_size, split->count * key_size);
        std::memcpy(file->item_key, split->keys, key_size);
    } else {
        split->count = static_cast<uint16_t>(order - c);
        std::memcpy(split->keys, node->keys + c * key_size, split->count * key_size);
        std::memcpy(split->children, node->children + c, (order - c + 1) * sizeof(uint32_t));
        std::memcpy(file->item_key, node->keys + (c - 1) * key_size, key_size);
        for (uint32_t i = c; i <= order; ++i) {
            node->children[i] = 0;
        }
    }
    node->count = static_cast<uint16_t>(c - 1);
    const uint32_t old_right = node->right;
    node->right = block;
    if (write_node(file, split) != 0 || write_node(file, node) != 0) {
        const int code = engine_error;
        block_free(file->block_file, block);
        return fail(code);
    }
    if (old_right != 0) {
        if (write_left_link(file, old_right, block) != 0) {
            return -1;
        }
    } else if (leaf) {
        file->header.last_leaf = block;
    }
    return 0;
}

// Puts a new root above the old one with the item (item key, child) as its
// one key; an empty tree gets a leaf root holding only the key.
int grow_root(IndexFile* file, IndexNode* root, const uint8_t* key, uint32_t child) {
    uint32_t block = 0;
    if (take_block(file, &block) != 0) {
        return -1;
    }
    root->block = block;
    root->left = 0;
    root->right = 0;
    root->count = 1;
    std::memcpy(root->keys, key, file->header.key_size);
    for (uint32_t i = 0; i <= file->header.order; ++i) {
        root->children[i] = 0;
    }
    root->children[0] = file->header.root;
    root->children[1] = child;
    if (write_node(file, root) != 0) {
        const int code = engine_error;
        block_free(file->block_file, block);
        return fail(code);
    }
    if (file->header.root == 0) {
        file->header.first_leaf = block;
        file->header.last_leaf = block;
    }
    file->header.root = block;
    file->header.height += 1;
    file->path[file->header.height - 1] = SearchPathEntry{block, 1};
    file->path[file->header.height] = SearchPathEntry{0, 0};
    return 0;
}

// Reads the parent of the node at `level` and checks that it holds the node
// where the search path says.
int read_parent(IndexFile* file, uint32_t level, const IndexNode* node, IndexNode* parent,
                uint16_t* position) {
    const SearchPathEntry entry = file->path[level + 1];
    if (read_node(file, entry.block, parent) != 0) {
        return -1;
    }
    if (is_leaf(parent) || entry.position < 1 || entry.position > parent->count + 1u ||
        parent->children[entry.position - 1] != node->block) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index node: parent does not hold the node");
    }
    *position = entry.position;
    return 0;
}

// Reads child `index` of `parent`, the neighbour of `node` on the side
// `is_right`, and checks that the two are linked and of the same kind.
int read_neighbour(IndexFile* file, const IndexNode* parent, uint32_t index,
                   const IndexNode* node, bool is_right, IndexNode* neighbour) {
    if (read_node(file, parent->children[index], neighbour) != 0) {
        return -1;
    }
    const bool linked = is_right
                            ? node->right == neighbour->block && neighbour->left == node->block
                            : node->left == neighbour->block && neighbour->right == node->block;
    if (!linked || is_leaf(neighbour) != is_leaf(node)) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index node: neighbours not linked both ways or of different kinds");
    }
    return 0;
}

// Merges `right` into `left` under `parent` with the separator at `a`: the
// right node's block is given back and the separator leaves the parent.
// The parent is only changed in memory.
int merge_nodes(IndexFile* file, IndexNode* left, IndexNode* right, IndexNode* parent,
                uint16_t a) {
    const size_t key_size = file->header.key_size;
    const bool leaf = is_leaf(left);
    uint32_t n = left->count;
    if (n + right->count + (leaf ? 0u : 1u) > file->header.order - 1u) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index node: merged nodes would not fit");
    }
    if (!leaf) {
        std::memcpy(left->keys + n * key_size, key_at(file, parent, a), key_size);
        left->children[n + 1] = right->children[0];
        ++n;
        std::memcpy(left->children + n + 1, right->children + 1, right->count * sizeof(uint32_t));
    }
    std::memcpy(left->keys + n * key_size, right->keys, right->count * key_size);
    left->count = static_cast<uint16_t>(n + right->count);
    left->right = right->right;
    if (write_node(file, left) != 0) {
        return -1;
    }
    if (right->right != 0) {
        if (write_left_link(file, right->right, left->block) != 0) {
            return -1;
        }
    } else if (leaf) {
        file->header.last_leaf = left->block;
    }
    if (block_free(file->block_file, right->block) != 0) {
        return -1;
    }
    remove_item(file, parent, a);
    return 0;
}

// The levels of an insert from the leaf in work[0] upwards, the key
// already known to be new. Leaves the inserted key's leaf in the cursor.
int insert_levels(IndexFile* file, const uint8_t* key) {
    IndexNode* node = &file->work[0];
    IndexNode* parent = &file->work[1];
    IndexNode* neighbour = &file->work[2];
    IndexNode* split = &file->work[3];
    const uint16_t order = file->header.order;
    const uint32_t most = 2u * (order - 1u);
    const uint8_t* item_key = key;
    uint32_t item_child = 0;
    for (uint32_t level = 0;; ++level) {
        const uint16_t p = file->path[level].position;
        insert_item(file, node, p, item_key, item_child);
        const IndexNode* holder = node;  // the leaf that ends up with the key
        uint32_t holder_index = p;
        bool done = true;
        if (node->count <= order - 1) {
            if (write_node(file, node) != 0) {
                return -1;
            }
        } else if (level == file->header.height - 1) {
            if (split_node(file, node, split) != 0) {
                return -1;
            }
            if (p > node->count) {
                holder = split;
                holder_index = p - node->count;
            }
            if (grow_root(file, neighbour, file->item_key, split->block) != 0) {
                return -1;
            }
        } else {
            uint16_t q = 0;
            if (read_parent(file, level, node, parent, &q) != 0) {
                return -1;
            }
            bool shifted = false;
            if (q - 1 < parent->count) {
                if (read_neighbour(file, parent, q, node, true, neighbour) != 0) {
                    return -1;
                }
                if (node->count + neighbour->count <= most) {
                    shift_keys(file, node, neighbour, parent, q);
                    if (write_three(file, node, neighbour, parent) != 0) {
                        return -1;
                    }
                    if (p > node->count) {
                        holder = neighbour;
                        holder_index = p - node->count;
                    }
                    shifted = true;
                }
            }
            if (!shifted && q > 1) {
                if (read_neighbour(file, parent, q - 2u, node, false, neighbour) != 0) {
                    return -1;
                }
                if (node->count + neighbour->count <= most) {
                    const uint32_t at = neighbour->count + p;  // in the left node's numbering
                    shift_keys(file, neighbour, node, parent, static_cast<uint16_t>(q - 1));
                    if (write_three(file, neighbour, node, parent) != 0) {
                        return -1;
                    }
                    if (at <= neighbour->count) {
                        holder = neighbour;
                        holder_index = at;
                    } else {
                        holder_index = at - neighbour->count;
                    }
                    shifted = true;
                }
            }
            if (!shifted) {
                if (split_node(file, node, split) != 0) {
                    return -1;
                }
                if (p > node->count) {
                    holder = split;
                    holder_index = p - node->count;
                }
                done = false;
            }
        }
        if (level == 0) {
            copy_node(file, &file->cursor_node, holder);
            file->cursor_index = static_cast<uint16_t>(holder_index);
        }
        if (done) {
            return 0;
        }
        // The separator and the new node go up into the parent.
        item_key = file->item_key;
        item_child = split->block;
        IndexNode* up = parent;
        parent = node;
        node = up;
    }
}

// The levels of a delete from the leaf in work[0] upwards, the key already
// taken out of it.
int delete_levels(IndexFile* file) {
    IndexNode* node = &file->work[0];
    IndexNode* parent = &file->work[1];
    IndexNode* right = &file->work[2];
    IndexNode* left = &file->work[3];
    const uint32_t least = (file->header.order + 1u) / 2u - 1u;
    for (uint32_t level = 0;; ++level) {
        if (node->count >= least) {
            return write_node(file, node);
        }
        if (level == file->header.height - 1) {
            if (node->count > 0) {
                return write_node(file, node);
            }
            // The root is empty: its only child becomes the root, or the
            // tree is empty when the root was a leaf.
            file->header.root = node->children[0];
            file->header.height -= 1;
            if (file->header.root == 0) {
                file->header.first_leaf = 0;
                file->header.last_leaf = 0;
            }
            file->path[file->header.height] = SearchPathEntry{0, 0};
            return block_free(file->block_file, node->block);
        }
        uint16_t q = 0;
        if (read_parent(file, level, node, parent, &q) != 0) {
            return -1;
        }
        const bool has_right = q - 1 < parent->count;
        const bool has_left = q > 1;
        if (has_right) {
            if (read_neighbour(file, parent, q, node, true, right) != 0) {
                return -1;
            }
            if (node->count + right->count >= 2 * least) {
                shift_keys(file, node, right, parent, q);
                return write_three(file, node, right, parent);
            }
        }
        if (has_left) {
            if (read_neighbour(file, parent, q - 2u, node, false, left) != 0) {
                return -1;
            }
            if (left->count + node->count >= 2 * least) {
                shift_keys(file, left, node, parent, static_cast<uint16_t>(q - 1));
                return write_three(file, left, node, parent);
            }
        }
        if (has_right) {
            if (merge_nodes(file, node, right, parent, q) != 0) {
                return -1;
            }
        } else if (has_left) {
            if (merge_nodes(file, left, node, parent, static_cast<uint16_t>(q - 1)) != 0) {
                return -1;
            }
        } else {
            return fail(BLOCK_E_INTERNAL);
        }
        // The parent lost a key; it is the node of the next level.
        IndexNode* up = parent;
        parent = node;
        node = up;
    }
}

// Reads the header again and checks it against what the handle was opened
// with; used at open and at the first lock.
int load_header(IndexFile* file, IndexFileHeader* header) {
    uint8_t raw[INDEX_HEADER_SIZE];
    if (block_read_whole_header(file->block_file, raw) != 0) {
        if (engine_error == BLOCK_E_PAST_END) {
            return fail(INDEX_E_NO_HEADER);
        }
        return -1;
    }
    decode_header(raw, header);
    if ((header->flags & UPDATE_FLAG) != 0) {
        return FAIL_DAMAGED(INDEX_E_CORRUPT, "index header: update flag set");
    }
    const int code = check_header_shape(*header);
    if (code != 0) {
        return fail(code);
    }
    return 0;
}

// Gives back everything a slot holds and frees the slot.
void release_slot(IndexFile* file) {
    std::free(file->parts);
    std::free(file->path);
    std::free(file->key_memory);
    std::free(file->child_memory);
    *file = IndexFile{};
}

// Closes a block file after a failed open, keeping the failure's code.
void close_after_failure(BlockFile* block_file) {
    const int code = engine_error;
    block_close(block_file);
    engine_error = code;
}

int take_memory(IndexFile* file, uint16_t part_count, const KeyPart* parts) {
    const size_t order = file->header.order;
    const size_t key_size = file->header.key_size;
    const size_t node_keys = order * key_size;
    const size_t node_children = order + 1;
    file->parts = static_cast<KeyPart*>(std::malloc(part_count * sizeof(KeyPart)));
    file->key_memory = static_cast<uint8_t*>(
        std::calloc(file->block_size + key_size + NODE_BUFFERS * node_keys, 1));
    file->child_memory =
        static_cast<uint32_t*>(std::calloc(NODE_BUFFERS * node_children, sizeof(uint32_t)));
    if (file->parts == nullptr || file->key_memory == nullptr || file->child_memory == nullptr ||
        size_path(file) != 0) {
        return ENGINE_E_NO_MEMORY;
    }
    std::memcpy(file->parts, parts, part_count * sizeof(KeyPart));
    file->part_count = part_count;
    file->raw = file->key_memory;
    file->item_key = file->raw + file->block_size;
    IndexNode* nodes[NODE_BUFFERS] = {&file->cursor_node, &file->work[0], &file->work[1],
                                      &file->work[2], &file->work[3]};
    for (int i = 0; i < NODE_BUFFERS; ++i) {
        nodes[i]->keys = file->item_key + key_size + i * node_keys;
        nodes[i]->children = file->child_memory + i * node_children;
    }
    return 0;
}

}  // namespace

int index_create(const char* path, uint16_t order, uint16_t key_size, uint16_t part_count,
                 const KeyPart* parts) {
    if (path == nullptr || order < 3 || key_size == 0 ||
        node_block_size(order, key_size) > 0xFFFF) {
        return fail(ENGINE_E_BAD_ARG);
    }
    bool slot_free = false;
    for (const IndexFile& slot : index_module.slots) {
        slot_free = slot_free || (slot.access & (ACCESS_READ | ACCESS_WRITE)) == 0;
    }
    if (!slot_free) {
        return fail(INDEX_E_NO_SLOT);
    }
    const int code = check_parts(key_size, part_count, parts);
    if (code != 0) {
        return fail(code);
    }
    BlockFile* block_file = block_open(path, "c", INDEX_HEADER_SIZE, 1, 0);
    if (block_file == nullptr) {
        return -1;
    }
    IndexFileHeader header{};
    header.order = order;
    header.key_size = key_size;
    uint8_t raw[INDEX_HEADER_SIZE];
    encode_header(header, raw);
    if (block_write_whole_header(block_file, raw) != 0) {
        close_after_failure(block_file);
        return -1;
    }
    if (block_close(block_file) != 0) {
        return -1;
    }
    return succeed();
}

IndexFile* index_open(const char* path, const char* mode, uint16_t part_count,
                      const KeyPart* parts) {
    if (path == nullptr || mode == nullptr || parts == nullptr || part_count == 0) {
        fail(ENGINE_E_BAD_ARG);
        return nullptr;
    }
    // The slot is taken first, then the mode decides the access.
    IndexFile* file = nullptr;
    for (IndexFile& slot : index_module.slots) {
        if ((slot.access & (ACCESS_READ | ACCESS_WRITE)) == 0) {
            file = &slot;
            break;
        }
    }
    if (file == nullptr) {
        fail(INDEX_E_NO_SLOT);
        return nullptr;
    }
    uint16_t access = 0;
    if (std::strcmp(mode, "r") == 0) {
        access = ACCESS_READ;
    } else if (std::strcmp(mode, "r+") == 0) {
        access = ACCESS_READ | ACCESS_WRITE;
    } else {
        fail(ENGINE_E_BAD_ARG);
        return nullptr;
    }
    *file = IndexFile{};
    BlockFile* block_file = block_open(path, mode, INDEX_HEADER_SIZE, 1, 0);
    if (block_file == nullptr) {
        return nullptr;
    }
    file->block_file = block_file;
    if (load_header(file, &file->header) != 0) {
        close_after_failure(block_file);
        *file = IndexFile{};
        return nullptr;
    }
    int code = check_parts(file->header.key_size, part_count, parts);
    if (code == 0) {
        file->block_size =
            static_cast<uint16_t>(node_block_size(file->header.order, file->header.key_size));
        code = take_memory(file, part_count, parts);
    }
    if (code != 0) {
        fail(code);
        close_after_failure(block_file);
        release_slot(file);
        return nullptr;
    }
    if (block_set_buffers(block_file, file->block_size, INDEX_BUFFER_COUNT) != 0) {
        close_after_failure(block_file);
        release_slot(file);
        return nullptr;
    }
    code = check_header_blocks(file->header, block_end(block_file));
    if (code != 0) {
        fail(code);
        close_after_failure(block_file);
        release_slot(file);
        return nullptr;
    }
    file->access = access;
    succeed();
    return file;
}

int index_close(IndexFile* file) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    clear_cursor(file);
    if (block_close(file->block_file) != 0) {
        return -1;
    }
    release_slot(file);
    return succeed();
}

int index_lock(IndexFile* file, int lock_type) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (lock_type < DB_LOCK_NONE || lock_type > DB_LOCK_WRITE_WAIT) {
        return fail(ENGINE_E_BAD_ARG);
    }
    const uint16_t lock_bits = ACCESS_LOCKED | ACCESS_WRITE_LOCKED;
    if (lock_type == DB_LOCK_NONE) {
        clear_cursor(file);
        if (block_lock(file->block_file, DB_LOCK_NONE) != 0) {
            return -1;
        }
        file->change_held = false;
        file->access = static_cast<uint16_t>(file->access & ~lock_bits);
        return succeed();
    }
    const bool write = lock_type == DB_LOCK_WRITE || lock_type == DB_LOCK_WRITE_WAIT;
    if ((file->access & (write ? ACCESS_WRITE : ACCESS_READ)) == 0) {
        return fail(INDEX_E_NOT_OPEN);
    }
    if (block_lock(file->block_file, lock_type) != 0) {
        return -1;
    }
    if ((file->access & ACCESS_LOCKED) == 0) {
        IndexFileHeader header{};
        if (load_header(file, &header) != 0) {
            return -1;
        }
        // Order and key size fix the layout of the handle's buffers.
        if (header.order != file->header.order || header.key_size != file->header.key_size) {
            return FAIL_DAMAGED(INDEX_E_DAMAGED, "index header: order or key size changed since the open");
        }
        const int blocks = check_header_blocks(header, block_end(file->block_file));
        if (blocks != 0) {
            return fail(blocks);
        }
        file->header = header;
        if (size_path(file) != 0) {
            return fail(ENGINE_E_NO_MEMORY);
        }
    }
    file->access = static_cast<uint16_t>((file->access & ~lock_bits) | ACCESS_LOCKED |
                                         (write ? ACCESS_WRITE_LOCKED : 0));
    return succeed();
}

int index_find(IndexFile* file, const void* key) {
    const int code = check_locked(file, false);
    if (code != 0) {
        return fail(code);
    }
    if (key == nullptr) {
        return fail(ENGINE_E_BAD_ARG);
    }
    clear_cursor(file);
    if (file->header.height == 0) {
        succeed();
        return 0;
    }
    const uint8_t* search = static_cast<const uint8_t*>(key);
    bool found = false;
    bool equal = false;
    if (descend(file, search, &file->cursor_node, &found) != 0 ||
        place_cursor(file, &file->cursor_node, found, search, &equal) != 0) {
        clear_cursor(file);
        return -1;
    }
    succeed();
    return equal ? 1 : 0;
}

int index_first(IndexFile* file) {
    const int code = check_locked(file, false);
    if (code != 0) {
        return fail(code);
    }
    clear_cursor(file);
    if (file->header.first_leaf == 0) {
        return fail(INDEX_E_NO_KEY);
    }
    if (read_cursor_leaf(file, file->header.first_leaf) != 0) {
        return -1;
    }
    file->cursor_block = file->header.first_leaf;
    file->cursor_index = 1;
    return succeed();
}

int index_next(IndexFile* file) {
    const int code = check_locked(file, false);
    if (code != 0) {
        return fail(code);
    }
    if (file->cursor_block == 0) {
        // A walk without a cursor, or one that ran past the end, starts at
        // the first key; an empty tree has none and stays past the end.
        if (file->header.first_leaf == 0) {
            return succeed();
        }
        if (read_cursor_leaf(file, file->header.first_leaf) != 0) {
            return -1;
        }
        file->cursor_block = file->header.first_leaf;
        file->cursor_index = 1;
        return succeed();
    }
    if (file->cursor_index < file->cursor_node.count) {
        file->cursor_index = static_cast<uint16_t>(file->cursor_index + 1);
        return succeed();
    }
    if (step_to_next_leaf(file) != 0) {
        return -1;
    }
    return succeed();
}

int index_read_key(IndexFile* file, void* dest) {
    const int code = check_locked(file, false);
    if (code != 0) {
        return fail(code);
    }
    if (dest == nullptr) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (file->cursor_block == 0 || file->cursor_index < 1 ||
        file->cursor_index > file->cursor_node.count) {
        std::memset(dest, 0, file->header.key_size);
        return fail(INDEX_E_NO_KEY);
    }
    std::memcpy(dest, key_at(file, &file->cursor_node, file->cursor_index),
                file->header.key_size);
    return succeed();
}

int index_set_cursor(IndexFile* file, const IndexCursor* cursor) {
    const int code = check_locked(file, false);
    if (code != 0) {
        return fail(code);
    }
    clear_cursor(file);
    if (cursor == nullptr) {
        return succeed();
    }
    if (cursor->block == 0 || cursor->block >= block_end(file->block_file)) {
        return fail(INDEX_E_NO_KEY);
    }
    if (read_node(file, cursor->block, &file->cursor_node) != 0) {
        return -1;
    }
    // Only a key of a leaf can be under the cursor: the walk goes along the
    // leaves.
    if (!is_leaf(&file->cursor_node) || cursor->index < 1 ||
        cursor->index > file->cursor_node.count) {
        return fail(INDEX_E_NO_KEY);
    }
    file->cursor_block = cursor->block;
    file->cursor_index = cursor->index;
    return succeed();
}

int index_insert(IndexFile* file, const void* key) {
    const int code = check_locked(file, true);
    if (code != 0) {
        return fail(code);
    }
    if (key == nullptr) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (file->header.height >= INDEX_MAX_HEIGHT) {
        return FAIL_DAMAGED(INDEX_E_DAMAGED, "index header: height at the limit");
    }
    if (size_path(file) != 0) {
        return fail(ENGINE_E_NO_MEMORY);
    }
    clear_cursor(file);
    const uint8_t* item = static_cast<const uint8_t*>(key);
    if (file->header.height > 0) {
        bool equal = false;
        if (descend(file, item, &file->work[0], &equal) != 0) {
            return -1;
        }
        if (equal) {
            return fail(INDEX_E_DUPLICATE);
        }
    }
    if (set_update_flag(file, true) != 0) {
        return -1;
    }
    if (file->header.height == 0) {
        IndexNode* root = &file->work[0];
        if (grow_root(file, root, item, 0) != 0) {
            return -1;
        }
        copy_node(file, &file->cursor_node, root);
        file->cursor_index = 1;
    } else if (insert_levels(file, item) != 0) {
        file->cursor_index = 0;
        return -1;
    }
    file->header.key_count += 1;
    if (set_update_flag(file, false) != 0) {
        file->cursor_index = 0;
        return -1;
    }
    file->cursor_block = file->cursor_node.block;
    return succeed();
}

int index_delete(IndexFile* file, const void* key) {
    const int code = check_locked(file, true);
    if (code != 0) {
        return fail(code);
    }
    if (key == nullptr) {
        return fail(ENGINE_E_BAD_ARG);
    }
    clear_cursor(file);
    if (file->header.height == 0) {
        return fail(INDEX_E_NO_KEY);
    }
    const uint8_t* search = static_cast<const uint8_t*>(key);
    IndexNode* leaf = &file->work[0];
    bool found = false;
    if (descend(file, search, leaf, &found) != 0) {
        return -1;
    }
    if (!found) {
        // Where index_find would leave the cursor: on the next greater key.
        bool equal = false;
        if (place_cursor(file, leaf, false, search, &equal) != 0) {
            clear_cursor(file);
            return -1;
        }
        return fail(INDEX_E_NO_KEY);
    }
    remove_item(file, leaf, file->path[0].position);
    if (set_update_flag(file, true) != 0) {
        return -1;
    }
    if (delete_levels(file) != 0) {
        return -1;
    }
    if (file->header.key_count > 0) {
        file->header.key_count -= 1;
    }
    if (set_update_flag(file, false) != 0) {
        return -1;
    }
    return succeed();
}

int index_begin_change(IndexFile* file) {
    const int code = check_locked(file, true);
    if (code != 0) {
        return fail(code);
    }
    if (file->change_held) {
        return fail(ENGINE_E_BAD_ARG);
    }
    // With a journal the flag goes only into the header's buffer: the
    // block file writes the header before the first block of the change.
    file->header.flags = static_cast<uint16_t>(file->header.flags | UPDATE_FLAG);
    if (write_header_tail(file) != 0 ||
        (file->block_file->journal == nullptr && block_flush(file->block_file) != 0)) {
        return -1;
    }
    file->change_held = true;
    return succeed();
}

int index_end_change(IndexFile* file) {
    const int code = check_locked(file, true);
    if (code != 0) {
        return fail(code);
    }
    if (!file->change_held) {
        return fail(ENGINE_E_BAD_ARG);
    }
    file->change_held = false;
    if (set_update_flag(file, false) != 0) {
        file->header.flags = static_cast<uint16_t>(file->header.flags | UPDATE_FLAG);
        return -1;
    }
    return succeed();
}
