// The checker reads both files' bytes itself, little-endian throughout:
//
// Record file (.TDB): header 20 bytes, then blocks of record size + 8,
// block n at 20 + (n - 1) * (record size + 8).
//
//   Header offset  Size  Field
//   0              4     free-block list head (0 = none)
//   4              2     record size
//   6              2     flags, bit 0 = update flag
//   8              4     first record      12  4  last record
//   16             4     record count
//
//   Block offset   Size         Field
//   0              4            next record (0 = last); in a free block: next free block
//   4              4            previous record (0 = first)
//   8              record size  the record; field 0 is the key's field bytes
//
// Index file (.TDX): header 30 bytes, then nodes of 4m + (m - 1) * key size
// + 10 bytes, node b at 30 + (b - 1) * node size.
//
//   Header offset  Size  Field
//   0              4     free-block list head
//   4              2     order m           6   2  key size (field bytes + 4)
//   8              2     flags, bit 0 = update flag
//   10             4     root              14  4  first leaf
//   18             4     last leaf         22  4  key count
//   26             4     height (0 = empty, 1 = the root is a leaf)
//
//   Node offset               Size                Field
//   0                         4                   left neighbour     4  4  right neighbour
//   8                         2                   n, keys in use
//   10                        (m - 1) * key size  keys: field bytes, then the record position
//   10 + (m - 1) * key size   m * 4               children c0 .. c(m-1), all 0 in a leaf
#include "checker.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "escape.h"

namespace {

constexpr size_t RECORD_HEADER = 20;
constexpr size_t INDEX_HEADER = 30;
// The next and previous links stand in front of the record, so a block is this much longer than
// the record size in the header.
constexpr size_t LINK_BYTES = 8;
// Limits the whole block, links included: the largest record size that passes is 65527, since
// 65527 + 8 = 65535.
constexpr size_t MAX_BLOCK_SIZE = 65535;

// Owns the full contents of one file. Index keys and separator bounds are kept as pointers into
// these bytes, so the vector must not grow, move or die while a scan result is still in use.
struct FileImage {
    std::vector<uint8_t> bytes;
};

// Everything the record-file check learned that the cross-check needs.
struct RecordScan {
    // Cleared by a link past the end or a loop, and by a header that cannot be used. A wrong back
    // link, last record or record count is reported but leaves it true, because the forward walk
    // still reached every record.
    bool list_sound;             // the list could be walked to its end
    // Stays 0 when the record header is rejected, provided the caller zeroed the struct;
    // check_index_file takes 0 as "unknown" and skips its comparison with the key length.
    size_t record_size;
    size_t block_size;
    // One past the last whole block. It is also the length of on_list, whose entry 0 is unused
    // because block numbers start at 1.
    uint32_t end_block;
    std::vector<uint8_t> on_list;    // by block number
    std::vector<uint32_t> list;      // positions in list order
};

// Filled by check_index_file and handed to check_keys_against_records, which may rely on it only
// when tree_walked is true; otherwise leaf_keys can hold just part of the keys.
struct IndexScan {
    bool tree_walked;            // every node could be read (keys collected)
    size_t key_length;           // field bytes of a key (key size - 4)
    std::vector<const uint8_t*> leaf_keys;  // in tree order, pointing into the image
};

// Stores texts up to the limit and merely counts the rest, so a badly damaged file cannot make the
// report grow without bound. The total number found is problems.size() plus dropped.
void add_problem(CheckReport* report, const std::string& text)
{
    if (report->problems.size() < CHECK_PROBLEM_LIMIT) {
        report->problems.push_back(text);
    } else {
        report->dropped += 1;
    }
}

// Takes numbers only, at most three, all widened to unsigned long long, so a pattern must use %llu
// or %llx whatever the argument's own type. Arguments the pattern does not name are ignored. Text
// such as an escaped key is joined on outside, because the buffer cuts the result at 255
// characters.
std::string format(const char* pattern, unsigned long long a = 0, unsigned long long b = 0,
                   unsigned long long c = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// Puts the value together byte by byte, so neither the host's byte order nor the alignment of p
// matters: bytes 34 12 (hex) give 0x1234.
uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t le32(const uint8_t* p)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more shifted by
    // 24 would run into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Reads a whole file; false with errno in *error when it cannot.
bool load_file(const char* path, FileImage* image, int* error)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    uint8_t chunk[65536];
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0) {
            // A signal interrupted the read before any data came; nothing is lost, so the read is
            // repeated.
            if (errno == EINTR) continue;
            *error = errno;
            // errno is saved before this call because close may overwrite it.
            close(fd);
            return false;
        }
        // Zero bytes means end of file. An empty file therefore loads successfully with an empty
        // image, and the header length checks report it later.
        if (got == 0) break;
        image->bytes.insert(image->bytes.end(), chunk, chunk + got);
    }
    close(fd);
    return true;
}

// The block count of a file: the end block number, blocks 1 .. end - 1 exist.
uint32_t end_block_of(size_t file_length, size_t header_size, size_t block_size)
{
    if (file_length < header_size) return 0;
    // The division drops a partial block at the end, which callers report themselves. With blocks
    // of 100 bytes and a 20-byte header, 330 bytes hold 3 whole blocks and the result is 4; a file
    // that is only a header gives 1, meaning no blocks.
    size_t blocks = (file_length - header_size) / block_size;
    // Keeps the + 1 below within 32 bits; the largest result is 0xFFFFFFFF.
    if (blocks >= 0xFFFFFFFFu) blocks = 0xFFFFFFFEu;
    return static_cast<uint32_t>(blocks + 1);
}

// Does no range check: callers must have made sure that 1 <= block < end block. The number is
// widened before the multiplication so that large files do not overflow 32 bits. Block 3 of size
// 100 after a 20-byte header lies at 20 + 2 * 100 = 220.
const uint8_t* block_at(const FileImage& image, size_t header_size, size_t block_size,
                        uint32_t block)
{
    return image.bytes.data() + header_size + (static_cast<size_t>(block) - 1) * block_size;
}

std::string escaped(const uint8_t* bytes, size_t length)
{
    std::string text;
    // The NUL padding that fills a field to its fixed length is left out of the message; other
    // bytes go through the escaping.
    escape_bytes(bytes, length_without_trailing_nuls(bytes, length), text);
    return text;
}

// The key type 24 compare: bounded string of unsigned bytes that ends at the
// first NUL.
int compare_field(const uint8_t* a, const uint8_t* b, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        // Both bytes are equal here, so one zero ends both strings and whatever follows it is
        // ignored: "AB", NUL, "X" compares equal to "AB", NUL, "Y".
        if (a[i] == 0) return 0;
    }
    return 0;
}

// Whole index key: the field part, then the 4-byte record position.
int compare_key(const uint8_t* a, const uint8_t* b, size_t key_length)
{
    // The record position decides only between equal fields, so "A" at record 3 sorts before "A"
    // at record 7. Two entries with the same field are thus in valid order here, and duplicates
    // have to be looked for with compare_field.
    int field = compare_field(a, b, key_length);
    if (field != 0) return field;
    uint32_t pa = le32(a + key_length);
    uint32_t pb = le32(b + key_length);
    if (pa != pb) return pa < pb ? -1 : 1;
    return 0;
}

// A length of 0 gives true, which is what a node without unused key slots needs.
bool all_zero(const uint8_t* bytes, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

// Walks a free-block list. Marks the free blocks in *is_free; returns false
// when the walk had to stop early (a link past the end or a loop).
bool check_free_list(const FileImage& image, size_t header_size, size_t block_size,
                     uint32_t end_block, const char* what, const std::vector<uint8_t>& in_use,
                     std::vector<uint8_t>* is_free, CheckReport* report)
{
    // Both file types keep the list head in the first 4 header bytes, which lets one function
    // serve both. The caller must have checked the header length, and in_use and *is_free must
    // have end_block entries.
    uint32_t block = le32(image.bytes.data());
    uint32_t previous = 0;
    while (block != 0) {
        // Must come before the vectors are indexed with the block number. A previous of 0 means
        // that the bad number came from the header and not from another free block.
        if (block >= end_block) {
            if (previous == 0) {
                add_problem(report, std::string(what) +
                                        format(": free-list head %llu is past the last block %llu",
                                               block, end_block - 1ull));
            } else {
                add_problem(report, std::string(what) +
                                        format(": free block %llu links to block %llu, past the "
                                               "last block %llu",
                                               previous, block, end_block - 1ull));
            }
            return false;
        }
        // Also what makes the walk end: a block is marked at most once, so a circular list stops
        // at the first block it meets again.
        if ((*is_free)[block]) {
            add_problem(report, std::string(what) +
                                    format(": the free list loops back to block %llu", block));
            return false;
        }
        (*is_free)[block] = 1;
        // Reported without stopping, since the link can still be followed and later blocks may
        // show more problems.
        if (in_use[block]) {
            add_problem(report, std::string(what) +
                                    format(": block %llu is both free and in use", block));
        }
        const uint8_t* bytes = block_at(image, header_size, block_size, block);
        // The first 4 bytes are the link to the next free block; the remainder of the block has to
        // be zero.
        if (!all_zero(bytes + 4, block_size - 4)) {
            add_problem(report, std::string(what) +
                                    format(": free block %llu is not zero apart from its link",
                                           block));
        }
        previous = block;
        block = le32(bytes);
    }
    return true;
}

// Makes sense only after both the list or tree and the free list were walked to the end. After a
// walk cut short, every block not reached would be reported here as a mere consequence. Callers
// check this first.
void check_unaccounted(uint32_t end_block, const char* what, const std::vector<uint8_t>& in_use,
                       const std::vector<uint8_t>& is_free, CheckReport* report)
{
    for (uint32_t block = 1; block < end_block; ++block) {
        if (!in_use[block] && !is_free[block]) {
            add_problem(report, std::string(what) +
                                    format(": block %llu is neither in use nor free", block));
        }
    }
}

void check_record_file(const FileImage& image, RecordScan* scan, CheckReport* report)
{
    // Set first so that each early return below leaves the list marked as unusable.
    scan->list_sound = false;
    const size_t length = image.bytes.size();
    if (length < RECORD_HEADER) {
        add_problem(report, format("record file: %llu bytes, shorter than its 20-byte header",
                                   length));
        return;
    }
    const uint8_t* header = image.bytes.data();
    uint16_t record_size = le16(header + 4);
    uint16_t flags = le16(header + 6);
    uint32_t first = le32(header + 8);
    uint32_t last = le32(header + 12);
    uint32_t count = le32(header + 16);
    if (flags & 1) add_problem(report, "record file: the update flag is set");
    if (flags & ~1u) add_problem(report, format("record file: unknown flag bits 0x%04llx",
                                                flags & ~1u));
    if (record_size < 4) {
        add_problem(report, format("record file: record size %llu is below 4", record_size));
        return;
    }
    const size_t block_size = record_size + LINK_BYTES;
    if (block_size > MAX_BLOCK_SIZE) {
        add_problem(report, format("record file: record size %llu makes a block of more than "
                                   "65535 bytes", record_size));
        return;
    }
    const uint32_t end = end_block_of(length, RECORD_HEADER, block_size);
    // Leftover bytes are reported but do not stop the check; the whole blocks before them are
    // still examined.
    if ((length - RECORD_HEADER) % block_size != 0) {
        add_problem(report, format("record file: %llu bytes after the last whole block",
                                   (length - RECORD_HEADER) % block_size));
    }
    scan->record_size = record_size;
    scan->block_size = block_size;
    scan->end_block = end;
    scan->on_list.assign(end, 0);
    scan->list.clear();

    // The list, forwards, checking each back link on the way.
    bool complete = true;
    // Serves two purposes: it is the back link expected in the next record, and 0 for the first
    // one, and it names the linking record in messages.
    uint32_t previous = 0;
    uint32_t position = first;
    while (position != 0) {
        // Checked before on_list is indexed and the block is read.
        if (position >= end) {
            if (previous == 0) {
                add_problem(report, format("record file: first record %llu is past the last "
                                           "block %llu", position, end - 1ull));
            } else {
                add_problem(report, format("record file: record %llu links to %llu, past the "
                                           "last block %llu", previous, position, end - 1ull));
            }
            complete = false;
            break;
        }
        // Stops a circular list; without it the walk would not end and scan->list would keep
        // growing.
        if (scan->on_list[position]) {
            add_problem(report, format("record file: the list loops back to record %llu after "
                                       "record %llu", position, previous));
            complete = false;
            break;
        }
        scan->on_list[position] = 1;
        scan->list.push_back(position);
        const uint8_t* block = block_at(image, RECORD_HEADER, block_size, position);
        uint32_t back = le32(block + 4);
        // The walk depends on the forward links alone, so it can go on after a wrong back link.
        if (back != previous) {
            add_problem(report, format("record file: record %llu has back link %llu, expected "
                                       "%llu", position, back, previous));
        }
        previous = position;
        position = le32(block);
    }
    // After a walk cut short, the last record and the count would differ for that reason alone, so
    // they are compared only for a complete list. An empty list leaves previous at 0, hence the
    // header must then hold last record 0 and count 0.
    if (complete) {
        if (last != previous) {
            add_problem(report, format("record file: the header's last record is %llu, the "
                                       "list ends at %llu", last, previous));
        }
        if (count != scan->list.size()) {
            add_problem(report, format("record file: record count %llu, the list holds %llu",
                                       count, scan->list.size()));
        }
    }
    // The free list is checked even if the record list broke off; on_list then marks just the
    // records reached so far.
    std::vector<uint8_t> is_free(end, 0);
    bool free_complete = check_free_list(image, RECORD_HEADER, block_size, end, "record file",
                                         scan->on_list, &is_free, report);
    if (complete && free_complete) {
        check_unaccounted(end, "record file", scan->on_list, is_free, report);
    }
    scan->list_sound = complete;
}

// One node waiting to be visited: its block, its level (0 = root) and the
// bounds its keys must keep (null = unbounded): low <= key < high.
struct PendingNode {
    uint32_t block;
    // Used for messages only; 0 marks the root, which has no parent node.
    uint32_t parent;
    size_t level;
    // Both bounds point at separator keys in nodes further up, inside the file image, so nothing
    // is copied and the image must outlive the walk.
    const uint8_t* low;
    const uint8_t* high;
};

// Walks the tree depth first with a stack of its own, so the depth found in the file does not use
// up the call stack. Damage to one node ends that branch while the others are still visited, and
// walked then turns off the comparisons that need the whole tree. A record_size of 0 means it is
// not known.
void check_index_file(const FileImage& image, size_t record_size, IndexScan* scan,
                      CheckReport* report)
{
    scan->tree_walked = false;
    scan->leaf_keys.clear();
    const size_t length = image.bytes.size();
    if (length < INDEX_HEADER) {
        add_problem(report, format("index file: %llu bytes, shorter than its 30-byte header",
                                   length));
        return;
    }
    const uint8_t* header = image.bytes.data();
    const size_t order = le16(header + 4);
    const size_t key_size = le16(header + 6);
    uint16_t flags = le16(header + 8);
    uint32_t root = le32(header + 10);
    uint32_t first_leaf = le32(header + 14);
    uint32_t last_leaf = le32(header + 18);
    uint32_t key_count = le32(header + 22);
    uint32_t height = le32(header + 26);
    if (flags & 1) add_problem(report, "index file: the update flag is set");
    if (flags & ~1u) add_problem(report, format("index file: unknown flag bits 0x%04llx",
                                                flags & ~1u));
    // From here on order - 1 is at least 2, so the size computations below cannot wrap around.
    if (order < 3) {
        add_problem(report, format("index file: order %llu is below 3", order));
        return;
    }
    // Four bytes of every key are the record position, so at least one more is needed for the
    // field.
    if (key_size < 5) {
        add_problem(report, format("index file: key size %llu leaves no field bytes", key_size));
        return;
    }
    const size_t key_length = key_size - 4;
    scan->key_length = key_length;
    if (record_size != 0 && key_length > record_size) {
        add_problem(report, format("index file: key length %llu is longer than the record "
                                   "size %llu", key_length, record_size));
    }
    // Children, key slots and the 10 bytes of links and key count: order 5 with key size 14 gives
    // 20 + 56 + 10 = 86.
    const size_t block_size = 4 * order + (order - 1) * key_size + 10;
    if (block_size > MAX_BLOCK_SIZE) {
        add_problem(report, format("index file: order %llu and key size %llu make a node of "
                                   "more than 65535 bytes", order, key_size));
        return;
    }
    const uint32_t end = end_block_of(length, INDEX_HEADER, block_size);
    if ((length - INDEX_HEADER) % block_size != 0) {
        add_problem(report, format("index file: %llu bytes after the last whole block",
                                   (length - INDEX_HEADER) % block_size));
    }
    const size_t keys_offset = 10;
    const size_t children_offset = 10 + (order - 1) * key_size;
    // A node other than the root needs at least half of its children, rounded up, and one key
    // fewer than that: order 5 gives 3 children and 2 keys, order 4 gives 2 children and 1 key.
    const size_t min_keys = (order + 1) / 2 - 1;

    std::vector<uint8_t> in_tree(end, 0);
    std::vector<std::vector<uint32_t>> levels;  // nodes of each level, left to right
    std::vector<uint32_t> leaves;
    bool walked = true;
    size_t deepest = 0;

    // An empty tree still counts as walked. The free list is checked as usual, and the later
    // cross-check can report each record on the list as having no key.
    if (root == 0) {
        if (first_leaf != 0 || last_leaf != 0 || key_count != 0 || height != 0) {
            add_problem(report, format("index file: empty tree (root 0) with first leaf %llu, "
                                       "last leaf %llu, height %llu",
                                       first_leaf, last_leaf, height));
            // Gets its own message because format takes no more than three numbers.
            if (key_count != 0) {
                add_problem(report, format("index file: empty tree with key count %llu",
                                           key_count));
            }
        }
    } else {
        if (height == 0) add_problem(report, "index file: a root but height 0");
        std::vector<PendingNode> stack;
        stack.push_back({root, 0, 0, nullptr, nullptr});
        // Carried over from leaf to leaf, so that the first key of a leaf is also compared with
        // the last key of the leaf before it.
        const uint8_t* previous_key = nullptr;
        while (!stack.empty()) {
            PendingNode pending = stack.back();
            stack.pop_back();
            const uint32_t b = pending.block;
            // Checked before in_tree is indexed. Skipping only this node lets the nodes still on
            // the stack be checked.
            if (b >= end) {
                if (pending.parent == 0) {
                    add_problem(report, format("index file: root %llu is past the last block "
                                               "%llu", b, end - 1ull));
                } else {
                    add_problem(report, format("index file: node %llu has child %llu, past the "
                                               "last block %llu", pending.parent, b, end - 1ull));
                }
                walked = false;
                continue;
            }
            // Catches both a child shared by two parents and a link back up the tree; the latter
            // would otherwise keep the walk going forever.
            if (in_tree[b]) {
                add_problem(report, format("index file: node %llu is reached twice (from node "
                                           "%llu)", b, pending.parent));
                walked = false;
                continue;
            }
            in_tree[b] = 1;
            const uint8_t* node = block_at(image, INDEX_HEADER, block_size, b);
            const size_t n = le16(node + 8);
            // A larger n would make the key loop run into the children and beyond the node, and
            // order - 1 - n below would wrap around.
            if (n > order - 1) {
                add_problem(report, format("index file: node %llu holds %llu keys, more than "
                                           "%llu", b, n, order - 1));
                walked = false;
                continue;
            }
            // The root is exempt from the minimum and just has to hold one key.
            if (pending.level == 0) {
                if (n == 0) add_problem(report, format("index file: root %llu holds no keys", b));
            } else if (n < min_keys) {
                add_problem(report, format("index file: node %llu holds %llu keys, fewer than "
                                           "%llu", b, n, min_keys));
            }
            if (!all_zero(node + keys_offset + n * key_size, (order - 1 - n) * key_size)) {
                add_problem(report, format("index file: node %llu has bytes in its unused key "
                                           "slots", b));
            }
            // Since the leftmost child is visited first, nodes of a level arrive from left to
            // right, and each row can later be compared with the neighbour links.
            if (levels.size() <= pending.level) levels.resize(pending.level + 1);
            levels[pending.level].push_back(b);
            if (pending.level > deepest) deepest = pending.level;

            const uint8_t* keys = node + keys_offset;
            // Keys in order inside the node and within the bounds from above.
            for (size_t i = 0; i < n; ++i) {
                const uint8_t* key = keys + i * key_size;
                // Messages number keys from 1: key i + 1 is the current one and key i the one
                // before it.
                if (i > 0 && compare_key(keys + (i - 1) * key_size, key, key_length) >= 0) {
                    add_problem(report, format("index file: node %llu: key %llu is not above "
                                               "key %llu", b, i + 1, i));
                }
                // The lower bound is inclusive and the upper one is not. Between separators "D"
                // and "M" (positions included in the comparison) a key equal to the first belongs
                // here, while a key equal to the second belongs to the next child.
                if (pending.low && compare_key(key, pending.low, key_length) < 0) {
                    add_problem(report, format("index file: node %llu: key %llu is below its "
                                               "separator in node %llu", b, i + 1,
                                               pending.parent));
                }
                if (pending.high && compare_key(key, pending.high, key_length) >= 0) {
                    add_problem(report, format("index file: node %llu: key %llu is not below the "
                                               "next separator in node %llu", b, i + 1,
                                               pending.parent));
                }
            }
            const uint8_t* children = node + children_offset;
            // The first child alone decides whether this is a leaf; the other child slots are
            // examined afterwards.
            const bool leaf = le32(children) == 0;
            if (leaf) {
                // Levels count from 0 and the height from 1, so a lone root that is a leaf has
                // level 0 and height 1.
                if (pending.level + 1 != height) {
                    add_problem(report, format("index file: leaf %llu is on level %llu, the "
                                               "height is %llu", b, pending.level + 1, height));
                }
                if (!all_zero(children, order * 4)) {
                    add_problem(report, format("index file: leaf %llu has a non-zero child", b));
                }
                leaves.push_back(b);
                for (size_t i = 0; i < n; ++i) {
                    const uint8_t* key = keys + i * key_size;
                    if (previous_key) {
                        if (compare_key(previous_key, key, key_length) >= 0) {
                            add_problem(report, format("index file: leaf %llu: key %llu is out "
                                                       "of order with the key before it", b,
                                                       i + 1));
                        } else if (compare_field(previous_key, key, key_length) == 0) {
                            // Reached when the whole keys are in order but their fields are equal,
                            // so they differ in record position only.
                            add_problem(report, "index file: duplicate key '" +
                                                    escaped(key, key_length) +
                                                    format("' in leaf %llu", b));
                        }
                    }
                    previous_key = key;
                    // A key out of order or duplicated is collected all the same, so that the key
                    // count and the cross-check cover what the leaves really hold.
                    scan->leaf_keys.push_back(key);
                }
            } else {
                // An inner node needs at least one level below it, so its level counted from 1
                // must be less than the height.
                if (pending.level + 1 >= height) {
                    add_problem(report, format("index file: inner node %llu is on level %llu, "
                                               "the height is %llu", b, pending.level + 1,
                                               height));
                }
                // Children right to left, so that the leftmost is visited first.
                for (size_t i = n + 1; i-- > 0;) {
                    uint32_t child = le32(children + 4 * i);
                    // n keys need n + 1 children. Child 0 is known to be non-zero here, as the
                    // node would have been taken for a leaf otherwise, so this finds gaps further
                    // right.
                    if (child == 0) {
                        add_problem(report, format("index file: inner node %llu has no child "
                                                   "%llu", b, i));
                        walked = false;
                        continue;
                    }
                    // The outermost children inherit the node's own bounds. With 2 keys, child 0
                    // lies between pending.low and key 0, child 1 between key 0 and key 1, child 2
                    // between key 1 and pending.high.
                    const uint8_t* low = i == 0 ? pending.low : keys + (i - 1) * key_size;
                    const uint8_t* high = i == n ? pending.high : keys + i * key_size;
                    stack.push_back({child, b, pending.level + 1, low, high});
                }
            }
        }
        if (deepest + 1 != height && walked) {
            add_problem(report, format("index file: the tree has %llu levels, the height is %llu",
                                       deepest + 1, height));
        }
        // The neighbour links of every level against the tree's own order; a
        // level with a node that could not be read has unknown neighbours.
        for (size_t level = 0; walked && level < levels.size(); ++level) {
            const std::vector<uint32_t>& row = levels[level];
            for (size_t j = 0; j < row.size(); ++j) {
                const uint8_t* node = block_at(image, INDEX_HEADER, block_size, row[j]);
                uint32_t left = le32(node);
                uint32_t right = le32(node + 4);
                // The ends of a row expect 0. In a row of nodes 4, 7, 2, node 7 must have left
                // link 4 and right link 2.
                uint32_t want_left = j == 0 ? 0 : row[j - 1];
                uint32_t want_right = j + 1 == row.size() ? 0 : row[j + 1];
                if (left != want_left) {
                    add_problem(report, format("index file: node %llu has left link %llu, "
                                               "expected %llu", row[j], left, want_left));
                }
                if (right != want_right) {
                    add_problem(report, format("index file: node %llu has right link %llu, "
                                               "expected %llu", row[j], right, want_right));
                }
            }
        }
        if (walked && !leaves.empty()) {
            if (first_leaf != leaves.front()) {
                add_problem(report, format("index file: first leaf is %llu, the leftmost leaf is "
                                           "%llu", first_leaf, leaves.front()));
            }
            if (last_leaf != leaves.back()) {
                add_problem(report, format("index file: last leaf is %llu, the rightmost leaf is "
                                           "%llu", last_leaf, leaves.back()));
            }
        }
        // Compared only after a full walk, since the keys of a skipped branch are not in
        // leaf_keys.
        if (walked && key_count != scan->leaf_keys.size()) {
            add_problem(report, format("index file: key count %llu, the leaves hold %llu",
                                       key_count, scan->leaf_keys.size()));
        }
    }
    std::vector<uint8_t> is_free(end, 0);
    bool free_complete = check_free_list(image, INDEX_HEADER, block_size, end, "index file",
                                         in_tree, &is_free, report);
    if (walked && free_complete) check_unaccounted(end, "index file", in_tree, is_free, report);
    scan->tree_walked = walked;
}

// Every key names a record on the list whose field 0 holds the key's field
// bytes, and every record has exactly one key.
void check_keys_against_records(const FileImage& records, const RecordScan& record_scan,
                                const IndexScan& index_scan, CheckReport* report)
{
    const size_t key_length = index_scan.key_length;
    // Comparing such a key with field 0 would read past the end of the record. check_index_file
    // has already reported the mismatch.
    if (key_length > record_scan.record_size) return;
    std::vector<uint8_t> has_key(record_scan.end_block, 0);
    for (const uint8_t* key : index_scan.leaf_keys) {
        uint32_t position = le32(key + key_length);
        std::string name = escaped(key, key_length);
        // The order of the tests matters: the position must be within range before on_list is
        // indexed with it.
        if (position == 0 || position >= record_scan.end_block ||
            !record_scan.on_list[position]) {
            add_problem(report, "key '" + name +
                                    format("' names block %llu, which holds no record",
                                           position));
            continue;
        }
        // The first key that names a record claims it; a further one is reported here and its
        // bytes are not compared.
        if (has_key[position]) {
            add_problem(report, "key '" + name +
                                    format("' names record %llu, which has another key",
                                           position));
            continue;
        }
        // Set before the bytes are compared, so a record whose key does not match is reported for
        // that and not also as having no key.
        has_key[position] = 1;
        const uint8_t* record = block_at(records, RECORD_HEADER, record_scan.block_size,
                                         position) + LINK_BYTES;
        // Compares every field byte, including those after the first NUL, and is thus stricter
        // than compare_field: keys that sort as equal may still be reported here. The break keeps
        // it to one message per key.
        for (size_t i = 0; i < key_length; ++i) {
            if (record[i] != key[i]) {
                add_problem(report, "key '" + name +
                                        format("' does not match record %llu", position) +
                                        ", whose field 0 is '" + escaped(record, key_length) +
                                        "'");
                break;
            }
        }
    }
    // Goes through the list and not the block numbers, so missing keys are reported in list order.
    for (uint32_t position : record_scan.list) {
        if (!has_key[position]) {
            const uint8_t* record = block_at(records, RECORD_HEADER, record_scan.block_size,
                                             position) + LINK_BYTES;
            add_problem(report, format("record %llu ('", position) +
                                    escaped(record, key_length) + "') has no key in the index");
        }
    }
}

}  // namespace

// The record file is checked first because the index check needs its record size and the
// cross-check its list. A file that cannot be read is told through open_error and open_path, with
// problems left empty; damage found in the contents goes to problems.
void check_database(const char* record_path, const char* index_path, CheckReport* report)
{
    report->problems.clear();
    report->dropped = 0;
    report->open_error = 0;
    report->open_path.clear();

    FileImage records;
    FileImage index;
    int error = 0;
    if (!load_file(record_path, &records, &error)) {
        report->open_error = error;
        report->open_path = record_path;
        return;
    }
    if (!load_file(index_path, &index, &error)) {
        report->open_error = error;
        report->open_path = index_path;
        return;
    }
    // Zeroing matters: if the record header is rejected, record_size must be 0 for
    // check_index_file.
    RecordScan record_scan{};
    check_record_file(records, &record_scan, report);
    IndexScan index_scan{};
    check_index_file(index, record_scan.record_size, &index_scan, report);
    // With either walk incomplete, keys and records would seem to be missing that were simply not
    // reached.
    if (record_scan.list_sound && index_scan.tree_walked) {
        check_keys_against_records(records, record_scan, index_scan, report);
    }
}

// Checks the record file without an index and returns its record positions in list order.
// *positions stays empty and *record_size 0 if the file cannot be read or the list cannot be
// followed to its end. Positions may be returned along with problems, such as a wrong back link,
// so callers have to look at both.
void check_record_chain(const char* record_path, CheckReport* report,
                        std::vector<uint32_t>* positions, uint16_t* record_size)
{
    report->problems.clear();
    report->dropped = 0;
    report->open_error = 0;
    report->open_path.clear();
    positions->clear();
    *record_size = 0;
    FileImage records;
    int error = 0;
    if (!load_file(record_path, &records, &error)) {
        report->open_error = error;
        report->open_path = record_path;
        return;
    }
    RecordScan scan{};
    check_record_file(records, &scan, report);
    std::vector<std::string> kept;
    for (const std::string& problem : report->problems) {
        // A set update flag does not count as a problem here. It is recognised by its full text,
        // so this string must stay identical to the one in check_record_file.
        if (problem != "record file: the update flag is set") kept.push_back(problem);
    }
    report->problems = kept;
    // The record size fits in 16 bits, as it was read from a 2-byte header field.
    if (scan.list_sound) {
        *positions = scan.list;
        *record_size = static_cast<uint16_t>(scan.record_size);
    }
}
