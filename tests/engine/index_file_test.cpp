// B+-tree index file: the tree read back from the file's bytes after every
// change (order, fill, links, free list, header), the cursor, the find and
// walk semantics at the ends, splits, shifts, borrows and merges, errors
// and damaged files.
#include "index_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine_error.h"
#include "scratch_dir.h"

namespace {

constexpr uint16_t KEY_SIZE = 4;  // one unsigned 32-bit part
constexpr uint32_t HEADER = INDEX_HEADER_SIZE;

// Header offsets.
constexpr size_t H_FREE = 0;
// The 16-bit fields sit at 4, 6 and 8 and the 32-bit ones follow from 10 with no padding, so they
// are not aligned. The tests therefore go through le16_at and le32_at with these offsets and do
// not lay a struct over the bytes.
constexpr size_t H_ORDER = 4;
constexpr size_t H_KEY_SIZE = 6;
constexpr size_t H_FLAGS = 8;
constexpr size_t H_ROOT = 10;
constexpr size_t H_FIRST = 14;
constexpr size_t H_LAST = 18;
constexpr size_t H_COUNT = 22;
constexpr size_t H_HEIGHT = 26;

// The members are the part's offset in the key, its length, the function that compares it and its
// flags. This single part covers the whole 4-byte key, and the same array has to be given to
// index_create and to index_open.
const KeyPart UNSIGNED_PART[1] = {{0, 4, compare_functions[14], KEY_PART_ASCENDING}};

// An order m node has room for m child numbers of 4 bytes and m - 1 keys, plus 10 bytes for the
// left link (4), the right link (4) and the key count (2). Order 11 with 4-byte keys gives 44 + 40
// + 10 = 94 bytes.
uint32_t node_block_size(uint32_t order, uint32_t key_size) {
    return 4 * order + (order - 1) * key_size + 10;
}

// Lowest byte first: 0x30201000 becomes 00 10 20 30. key_value is the inverse, so a value written
// through one and read through the other comes back unchanged.
std::vector<uint8_t> key_bytes(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
}

// Each byte is widened to uint32_t before the shift. Without the cast it would be promoted to a
// signed int, and a top byte of 0x80 or more shifted by 24 would not fit.
uint32_t key_value(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// ---------------------------------------------------------------------------
// The tree as it stands in the file.

struct Node {
    uint32_t block;
    // The links join neighbours on the same level, inner levels included. 0 means there is no
    // neighbour on that side, which works because block numbers start at 1.
    uint32_t left;
    uint32_t right;
    std::vector<uint32_t> keys;
    std::vector<uint32_t> children;  // c0 .. cn (empty for a leaf)
};

// A decoded snapshot of the file. The tests compare its fields directly, and classify sets two
// snapshots side by side to see what one change did.
struct Tree {
    uint32_t height = 0;
    uint32_t root = 0;
    // One more than the highest block number, so a valid block b satisfies 1 <= b < end. A file
    // that is only a header has end 1 and so no valid block at all.
    uint32_t end = 0;
    uint32_t free_blocks = 0;
    std::vector<uint32_t> keys;            // leaf keys in order
    std::vector<std::vector<Node>> levels;  // levels[0] the leaves, left to right
    std::string error;                      // empty for a sound tree
};

// Decodes the file without calling the index code, so a mistake there cannot hide itself from the
// check. The bytes are loaded once in the constructor, so a reader shows the file as it was at
// that moment and a later state needs a new reader. The order must be the one the file was created
// with, since the node size and the place of the children follow from it.
class TreeReader {
public:
    TreeReader(const std::string& path, uint16_t order)
        : bytes_(file_bytes(path)), order_(order), block_size_(node_block_size(order, KEY_SIZE)) {}

    Tree read() {
        Tree tree;
        if (bytes_.size() < HEADER) {
            tree.error = "file shorter than its header";
            return tree;
        }
        // Blocks follow the header back to back and are numbered from 1. With 94-byte blocks, 282
        // bytes after the header are three blocks, 1 to 3, and end is 4.
        tree.end = static_cast<uint32_t>((bytes_.size() - HEADER) / block_size_ + 1);
        tree.height = le32_at(bytes_, H_HEIGHT);
        tree.root = le32_at(bytes_, H_ROOT);
        // check() records its result through tree_, so this has to be set before the first check
        // below.
        tree_ = &tree;
        check(le16_at(bytes_, H_ORDER) == order_, "order in the header");
        check(le16_at(bytes_, H_KEY_SIZE) == KEY_SIZE, "key size in the header");
        check(le16_at(bytes_, H_FLAGS) == 0, "update flag left set");
        tree.levels.resize(tree.height);
        // One mark per block number, with index 0 left unused. visit() marks the tree's blocks and
        // check_free_list() then marks the free ones in the same array, which is how a block used
        // in both places or in neither shows up.
        seen_.assign(tree.end, false);
        if (tree.height == 0) {
            check(tree.root == 0 && le32_at(bytes_, H_FIRST) == 0 && le32_at(bytes_, H_LAST) == 0,
                  "empty tree with a root or leaf");
        } else {
            // The root is at level height - 1 and the leaves are at level 0. The two null bounds
            // mean that the root's keys are not limited on either side.
            visit(tree.root, tree.height - 1, nullptr, nullptr);
            check_links();
        }
        check(le32_at(bytes_, H_COUNT) == tree.keys.size(), "key count in the header");
        check_free_list();
        return tree;
    }

private:
    // Keeps the first failure and ignores later ones, since damage in one node tends to set off
    // further checks. It does not stop the caller, so code that would go on to use a bad value has
    // to look at the error itself and return.
    void check(bool ok, const std::string& what) {
        if (!ok && tree_->error.empty()) {
            tree_->error = what;
        }
    }

    // Byte offset of a block, which must not be 0. With 94-byte blocks, block 3 starts at HEADER +
    // 188.
    size_t at(uint32_t block) const { return HEADER + static_cast<size_t>(block - 1) * block_size_; }

    // Checks one node and then its subtrees, going left to right, so the leaf keys are appended in
    // order and each level's nodes are listed in order. low is inclusive and high exclusive,
    // because a separator may also stand as the first key of the leaf to its right. Null means no
    // bound on that side.
    void visit(uint32_t block, uint32_t level, const uint32_t* low, const uint32_t* high) {
        check(block != 0 && block < tree_->end, "node past the end");
        if (!tree_->error.empty()) {
            return;
        }
        check(!seen_[block], "node reached twice");
        seen_[block] = true;
        const size_t base = at(block);
        Node node{block, le32_at(bytes_, base), le32_at(bytes_, base + 4), {}, {}};
        const uint16_t n = le16_at(bytes_, base + 8);
        const bool is_root = block == tree_->root;
        // The fewest keys a node other than the root may hold, ceil(m / 2) - 1: 5 for order 11, 2
        // for order 5, and 1 for orders 3 and 4. The root is allowed to go down to a single key.
        const uint16_t least = static_cast<uint16_t>((order_ + 1) / 2 - 1);
        check(n <= order_ - 1, "more than m - 1 keys");
        check(is_root ? n >= 1 : n >= least, "node under half full");
        // n bounds the loops and offsets below, and a block reached twice could send the descent
        // round in a circle, so the visit ends here on any error so far.
        if (!tree_->error.empty()) {
            return;
        }
        for (uint16_t i = 0; i < n; ++i) {
            node.keys.push_back(le32_at(bytes_, base + 10 + i * KEY_SIZE));
        }
        // Slots that are not in use must read as zero. A shift, split or merge that moves keys
        // away but leaves the old bytes behind is caught here, even though the keys that count are
        // all right.
        for (size_t i = base + 10 + n * KEY_SIZE; i < base + 10 + (order_ - 1u) * KEY_SIZE; ++i) {
            check(bytes_[i] == 0, "key slot past n not zero");
        }
        for (uint16_t i = 0; i < n; ++i) {
            check(i == 0 || node.keys[i - 1] < node.keys[i], "keys out of order in a node");
            check(low == nullptr || node.keys[i] >= *low, "key below its subtree's bound");
            check(high == nullptr || node.keys[i] < *high, "key above its subtree's bound");
        }
        // The children start after all m - 1 key slots, not after the n keys in use, so their
        // place does not depend on how full the node is. For order 11 and 4-byte keys that is 50
        // bytes into the node.
        const size_t child_base = base + 10 + (order_ - 1u) * KEY_SIZE;
        std::vector<uint32_t> children;
        for (uint16_t i = 0; i < order_; ++i) {
            children.push_back(le32_at(bytes_, child_base + 4 * i));
        }
        if (level == 0) {
            for (uint32_t child : children) {
                check(child == 0, "leaf with a child");
            }
            tree_->keys.insert(tree_->keys.end(), node.keys.begin(), node.keys.end());
        } else {
            // An inner node with n keys has n + 1 children, so slots 0 to n must be set and the
            // rest zero. With one key, slots 0 and 1 are set and slots 2 to 10 are zero in an
            // order 11 node.
            for (uint16_t i = 0; i < order_; ++i) {
                check(i <= n ? children[i] != 0 : children[i] == 0, "inner node's children");
            }
            node.children.assign(children.begin(), children.begin() + n + 1);
        }
        tree_->levels[level].push_back(node);
        if (level == 0 || !tree_->error.empty()) {
            return;
        }
        // The bounds passed down are pointers into this local vector, so it has to stay alive and
        // unchanged until the calls below have returned.
        const std::vector<uint32_t> keys = node.keys;
        const std::vector<uint32_t> subtrees = node.children;
        for (uint16_t i = 0; i <= n; ++i) {
            // Child i lies between keys i - 1 and i, and the two outer children inherit the bounds
            // of this node. With the single key 60, child 0 gets everything below 60 and child 1
            // gets 60 and up.
            visit(subtrees[i], level - 1, i == 0 ? low : &keys[i - 1], i == n ? high : &keys[i]);
        }
    }

    // visit() found the nodes through the child numbers. This compares the sibling links with that
    // order on each level, so a split or merge that fixed the parent but forgot a neighbour's link
    // is noticed.
    void check_links() {
        for (const std::vector<Node>& level : tree_->levels) {
            for (size_t j = 0; j < level.size(); ++j) {
                check(level[j].left == (j == 0 ? 0 : level[j - 1].block), "left link");
                check(level[j].right == (j + 1 == level.size() ? 0 : level[j + 1].block),
                      "right link");
            }
        }
        // After an error the leaf level may be empty, and front() and back() need at least one
        // leaf.
        if (tree_->error.empty()) {
            check(le32_at(bytes_, H_FIRST) == tree_->levels[0].front().block, "first leaf");
            check(le32_at(bytes_, H_LAST) == tree_->levels[0].back().block, "last leaf");
        }
    }

    // Every block is in the tree or on the free list, never both.
    void check_free_list() {
        // The header names the first free block and the first 4 bytes of a free block name the
        // next, with 0 at the end. The marks left by visit() must already be there, so this runs
        // last.
        uint32_t block = le32_at(bytes_, H_FREE);
        while (block != 0 && tree_->error.empty()) {
            check(block < tree_->end && !seen_[block], "free block past the end or in use");
            if (!tree_->error.empty()) {
                return;
            }
            // Marking the block also ends a list that runs in a circle: the second arrival finds
            // the mark and fails the check above.
            seen_[block] = true;
            ++tree_->free_blocks;
            // Everything after the 4-byte link must be zero, which is 90 bytes of a 94-byte block.
            for (size_t i = at(block) + 4; i < at(block) + block_size_; ++i) {
                check(bytes_[i] == 0, "free block not zeroed");
            }
            block = le32_at(bytes_, at(block));
        }
        // A block that is still unmarked has leaked: nothing reaches it, so it could not be used
        // again.
        for (uint32_t b = 1; b < tree_->end; ++b) {
            check(seen_[b], "block neither in the tree nor free");
        }
    }

    std::vector<uint8_t> bytes_;
    uint16_t order_;
    uint32_t block_size_;
    Tree* tree_ = nullptr;
    std::vector<bool> seen_;
};

// ---------------------------------------------------------------------------
// Fixture.

class IndexFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = make_scratch_dir();
        ASSERT_FALSE(dir.path.empty());
        path = dir.path + "/KEYS.TDX";
    }
    // Also runs when an ASSERT has ended the test early, so whatever is still in opened is closed
    // here, before its directory is removed.
    void TearDown() override {
        for (IndexFile* file : opened) {
            index_close(file);
        }
        remove_scratch_dir(dir);
    }

    // Puts a handle on the list that TearDown closes and hands it back, so it can wrap index_open
    // in place. A null from a failed open passes through and is not listed.
    IndexFile* keep(IndexFile* file) {
        if (file != nullptr) {
            opened.push_back(file);
        }
        return file;
    }
    // Closes within a test and expects that to work. The handle leaves the list as well, otherwise
    // TearDown would close it a second time.
    void close(IndexFile* file) {
        EXPECT_EQ(index_close(file), 0);
        opened.erase(std::remove(opened.begin(), opened.end(), file), opened.end());
    }

    // A new index of 4-byte unsigned keys, open "r+" and write-locked.
    IndexFile* create_locked(uint16_t order = INDEX_ORDER) {
        // Remembered for tree(), which needs the order to find the nodes' bytes. A test that
        // creates its index without this helper has to set order_ itself before it calls tree(),
        // unless the order is INDEX_ORDER.
        order_ = order;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(index_create(path.c_str(), order, KEY_SIZE, 1, UNSIGNED_PART), 0);
        IndexFile* file = keep(index_open(path.c_str(), "r+", 1, UNSIGNED_PART));
        EXPECT_NE(file, nullptr);
        EXPECT_EQ(index_lock(file, DB_LOCK_WRITE), 0);
        return file;
    }

    int insert(IndexFile* file, uint32_t value) {
        const std::vector<uint8_t> key = key_bytes(value);
        return index_insert(file, key.data());
    }
    int remove(IndexFile* file, uint32_t value) {
        const std::vector<uint8_t> key = key_bytes(value);
        return index_delete(file, key.data());
    }
    int find(IndexFile* file, uint32_t value) {
        const std::vector<uint8_t> key = key_bytes(value);
        return index_find(file, key.data());
    }
    // The key under the cursor, or -1 with no cursor.
    int64_t cursor_key(IndexFile* file) {
        uint8_t key[KEY_SIZE];
        // The result is 64 bits wide so that -1 cannot be mistaken for the key 0xFFFFFFFF. Any
        // failure other than a missing cursor, such as a missing lock, makes the test fail here.
        if (index_read_key(file, key) != 0) {
            EXPECT_EQ(engine_error, INDEX_E_NO_KEY);
            return -1;
        }
        return key_value(key);
    }
    // Every key in walk order, through index_first and index_next.
    std::vector<uint32_t> walk(IndexFile* file) {
        std::vector<uint32_t> keys;
        if (index_first(file) != 0) {
            EXPECT_EQ(engine_error, INDEX_E_NO_KEY);
            return keys;
        }
        // Stepping past the last key succeeds and clears the cursor, so the end shows as -1 from
        // cursor_key and not as an error from index_next. The loop must stop at that point, since
        // one more index_next would start again at the first key.
        for (int64_t key = cursor_key(file); key >= 0; key = cursor_key(file)) {
            keys.push_back(static_cast<uint32_t>(key));
            EXPECT_EQ(index_next(file), 0);
            // A leaf chain that runs in a circle would never clear the cursor. The limit is far
            // above the number of keys any test here inserts.
            if (keys.size() > 100000) {
                ADD_FAILURE() << "walk does not end";
                break;
            }
        }
        return keys;
    }
    // Reads the file afresh on each call while the handle may still be open, so the tests rely on
    // a change having reached the file by the time the index call returns.
    Tree tree() { return TreeReader(path, order_).read(); }

    ScratchDir dir;
    std::string path;
    std::vector<IndexFile*> opened;
    uint16_t order_ = INDEX_ORDER;
};

// Keys per leaf from left to right, the short form in which the tests state a tree's shape. at(0)
// throws on an empty tree, which has no levels.
std::vector<uint32_t> leaf_counts(const Tree& tree) {
    std::vector<uint32_t> counts;
    for (const Node& leaf : tree.levels.at(0)) {
        counts.push_back(static_cast<uint32_t>(leaf.keys.size()));
    }
    return counts;
}

// ---------------------------------------------------------------------------
// Layout of the bytes.

TEST_F(IndexFileTest, CreatedFileIsOnlyTheHeader) {
    // A new index has no root block: the first node is written by the first insert. Order and key
    // size are the only header fields that are not zero.
    ASSERT_EQ(index_create(path.c_str(), INDEX_ORDER, 9, 1,
                           std::vector<KeyPart>{{0, 9, compare_functions[24], 1}}.data()),
              0);
    const std::vector<uint8_t> bytes = file_bytes(path);
    std::vector<uint8_t> expected(HEADER, 0);
    put_le16_at(expected, H_ORDER, INDEX_ORDER);
    put_le16_at(expected, H_KEY_SIZE, 9);
    EXPECT_EQ(bytes, expected);
    // "c": an existing file is not overwritten.
    EXPECT_EQ(index_create(path.c_str(), INDEX_ORDER, 9, 1,
                           std::vector<KeyPart>{{0, 9, compare_functions[24], 1}}.data()),
              -1);
    EXPECT_EQ(engine_error, ENGINE_E_EXISTS);
}

TEST_F(IndexFileTest, HeaderAndNodeBytesOfATinyTree) {
    IndexFile* file = create_locked();
    // The keys arrive out of order on purpose. 0xFFFFFFFF sorts last only if keys are compared as
    // unsigned, and 0x30201000 has four different bytes, so a mix-up in byte order changes the
    // expected bytes.
    for (uint32_t value : {0x30201000u, 7u, 0xFFFFFFFFu}) {
        ASSERT_EQ(insert(file, value), 0);
    }
    const std::vector<uint8_t> bytes = file_bytes(path);
    const uint32_t block_size = node_block_size(INDEX_ORDER, KEY_SIZE);
    ASSERT_EQ(block_size, 10u * KEY_SIZE + 54u);
    ASSERT_EQ(bytes.size(), HEADER + block_size);

    std::vector<uint8_t> header(HEADER, 0);
    put_le16_at(header, H_ORDER, INDEX_ORDER);
    put_le16_at(header, H_KEY_SIZE, KEY_SIZE);
    put_le32_at(header, H_ROOT, 1);
    put_le32_at(header, H_FIRST, 1);
    put_le32_at(header, H_LAST, 1);
    put_le32_at(header, H_COUNT, 3);
    put_le32_at(header, H_HEIGHT, 1);
    // The whole header is compared, so this also shows that the update flag is back to 0 and that
    // the free list is empty once an insert has returned.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + HEADER), header);

    std::vector<uint8_t> node(block_size, 0);
    // The links at 0 and 4 stay zero because a single leaf has no neighbours, and so do the seven
    // unused key slots and all the child slots. The keys stand in sorted order, not in the order
    // of insertion.
    put_le16_at(node, 8, 3);
    put_le32_at(node, 10, 7);
    put_le32_at(node, 14, 0x30201000u);
    put_le32_at(node, 18, 0xFFFFFFFFu);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + HEADER, bytes.end()), node);
}

// Eleven ascending keys: the root leaf splits into 5 and 6 under a new root
// whose one key is a copy of the 6th key. The bytes of the inner node are
// checked where the layout puts its children.
TEST_F(IndexFileTest, EleventhKeySplitsTheRootLeaf) {
    IndexFile* file = create_locked();
    for (uint32_t v = 1; v <= 10; ++v) {
        ASSERT_EQ(insert(file, v * 10), 0);
    }
    EXPECT_EQ(tree().height, 1u);
    ASSERT_EQ(insert(file, 110), 0);
    const Tree t = tree();
    ASSERT_EQ(t.error, "");
    EXPECT_EQ(t.height, 2u);
    EXPECT_EQ(leaf_counts(t), (std::vector<uint32_t>{5, 6}));
    EXPECT_EQ(t.levels.at(1).at(0).keys, std::vector<uint32_t>{60});
    EXPECT_EQ(t.levels.at(0).at(1).keys.front(), 60u);
    // 110 was moved into the new right leaf by the split, and the cursor had to move along with
    // it.
    EXPECT_EQ(cursor_key(file), 110);

    const std::vector<uint8_t> bytes = file_bytes(path);
    const uint32_t block_size = node_block_size(INDEX_ORDER, KEY_SIZE);
    EXPECT_EQ(le32_at(bytes, H_ROOT), 3u);  // the old root leaf 1, the new leaf 2
    // Block 3 starts two blocks after the header. Its children begin 50 bytes in, after room for
    // ten keys of which one is used.
    const size_t root = HEADER + 2 * block_size;
    EXPECT_EQ(le16_at(bytes, root + 8), 1u);
    EXPECT_EQ(le32_at(bytes, root + 10), 60u);
    const size_t children = root + 10 + (INDEX_ORDER - 1) * KEY_SIZE;
    EXPECT_EQ(le32_at(bytes, children), 1u);
    EXPECT_EQ(le32_at(bytes, children + 4), 2u);
    EXPECT_EQ(le32_at(bytes, children + 8), 0u);
    // Leaf 1 links right to leaf 2 and back.
    EXPECT_EQ(le32_at(bytes, HEADER + 4), 2u);
    EXPECT_EQ(le32_at(bytes, HEADER + block_size), 1u);
}

// ---------------------------------------------------------------------------
// Shifts into a neighbour before a split.

// Leaves of 10 and 9 under one parent: inserting into the left one moves one
// key to the right leaf; the separator becomes the right leaf's first key,
// and the file does not grow.
TEST_F(IndexFileTest, OverfullLeafShiftsIntoItsRightNeighbour) {
    IndexFile* file = create_locked();
    for (uint32_t v = 1; v <= 11; ++v) {
        ASSERT_EQ(insert(file, v * 10), 0);  // leaves 10..50 and 60..110
    }
    // 11 to 15 are below the separator 60 and bring the left leaf from 5 keys to 10, its limit.
    // 111 to 113 bring the right one from 6 to 9, which leaves exactly one free place.
    for (uint32_t v : {11, 12, 13, 14, 15, 111, 112, 113}) {
        ASSERT_EQ(insert(file, v), 0);
    }
    ASSERT_EQ(leaf_counts(tree()), (std::vector<uint32_t>{10, 9}));
    const size_t length = file_bytes(path).size();
    // The left leaf would hold 11 keys and the right one has 9, so the 20 are shared as 10 and 10.
    // The left leaf's largest key, 50, moves over and takes the place of 60 as the separator.
    ASSERT_EQ(insert(file, 16), 0);
    const Tree t = tree();
    ASSERT_EQ(t.error, "");
    EXPECT_EQ(leaf_counts(t), (std::vector<uint32_t>{10, 10}));
    EXPECT_EQ(t.levels.at(0).at(1).keys.front(), 50u);
    EXPECT_EQ(t.levels.at(1).at(0).keys, std::vector<uint32_t>{50});
    EXPECT_EQ(file_bytes(path).size(), length);
    EXPECT_EQ(cursor_key(file), 16);
}

// The last leaf has no right neighbour: its keys go to the left one.
TEST_F(IndexFileTest, OverfullLastLeafShiftsIntoItsLeftNeighbour) {
    IndexFile* file = create_locked();
    for (uint32_t v = 1; v <= 11; ++v) {
        ASSERT_EQ(insert(file, v * 10), 0);  // leaves 10..50 and 60..110
    }
    // Four keys on each side bring the left leaf from 5 to 9 and the right one from 6 to 10, the
    // mirror image of the test above.
    for (uint32_t v : {11, 12, 13, 14, 111, 112, 113, 114}) {
        ASSERT_EQ(insert(file, v), 0);
    }
    ASSERT_EQ(leaf_counts(tree()), (std::vector<uint32_t>{9, 10}));
    const size_t length = file_bytes(path).size();
    // 61 lands at position 2 of the right leaf and stays there: the first
    // key, 60, moves left.
    ASSERT_EQ(insert(file, 61), 0);
    const Tree t = tree();
    ASSERT_EQ(t.error, "");
    EXPECT_EQ(leaf_counts(t), (std::vector<uint32_t>{10, 10}));
    EXPECT_EQ(t.levels.at(0).at(0).keys.back(), 60u);
    EXPECT_EQ(t.levels.at(1).at(0).keys, std::vector<uint32_t>{61});
    EXPECT_EQ(file_bytes(path).size(), length);
    EXPECT_EQ(cursor_key(file), 61);
    // 60 went to the left leaf and 61 is now the first key of the right one, so this step stays
    // within the right leaf.
    ASSERT_EQ(index_next(file), 0);
    EXPECT_EQ(cursor_key(file), 70);
    // A key that moves left with the shift: the cursor follows it there.
    // With 61 gone the separator 61 stays; 65 goes right of it, at the
    // right leaf's first place, and is the key that moves.
    ASSERT_EQ(remove(file, 61), 0);
    // Removing 61 left 10 and 9 keys. 115 fills the right leaf again and dropping 11 makes one
    // place in the left, which restores the 9 and 10 needed for another shift to the left.
    ASSERT_EQ(insert(file, 115), 0);
    ASSERT_EQ(remove(file, 11), 0);
    ASSERT_EQ(leaf_counts(tree()), (std::vector<uint32_t>{9, 10}));
    ASSERT_EQ(insert(file, 65), 0);
    const Tree moved = tree();
    ASSERT_EQ(moved.error, "");
    EXPECT_EQ(leaf_counts(moved), (std::vector<uint32_t>{10, 10}));
    EXPECT_EQ(moved.levels.at(0).at(0).keys.back(), 65u);
    EXPECT_EQ(cursor_key(file), 65);
    // 65 is now the last key of the left leaf, so this step has to cross the right link to reach
    // 70.
    ASSERT_EQ(index_next(file), 0);
    EXPECT_EQ(cursor_key(file), 70);
}

// ---------------------------------------------------------------------------
// Borrowing and merging on delete.

TEST_F(IndexFileTest, UnderfullLeafBorrowsFromItsRightNeighbour) {
    IndexFile* file = create_locked();
    for (uint32_t v = 1; v <= 11; ++v) {
        ASSERT_EQ(insert(file, v * 10), 0);  // 5 and 6
    }
    // The left leaf would keep 4 keys, one under the minimum of 5, while the right one has 6. The
    // ten left are shared as 5 and 5: 60 moves over and the right leaf's new first key, 70,
    // becomes the separator.
    ASSERT_EQ(remove(file, 30), 0);
    const Tree t = tree();
    ASSERT_EQ(t.error, "");
    EXPECT_EQ(leaf_counts(t), (std::vector<uint32_t>{5, 5}));
    EXPECT_EQ(t.levels.at(1).at(0).keys, std::vector<uint32_t>{70});
    EXPECT_EQ(cursor_key(file), -1);  // a delete leaves no cursor
}

TEST_F(IndexFileTest, UnderfullLeafBorrowsFromItsLeftNeighbour) {
    IndexFile* file = create_locked();
    for (uint32_t v = 1; v <= 11; ++v) {
        ASSERT_EQ(insert(file, v * 10), 0);  // 10..50 and 60..110
    }
    // The left leaf needs a key to spare. With only 5 there, the last delete below would end in a
    // merge and not in a borrow.
    ASSERT_EQ(insert(file, 45), 0);   // 6 and 6
    ASSERT_EQ(remove(file, 100), 0);  // 6 and 5
    // The right leaf is the last one, so the left leaf is its only neighbour. It gives up its
    // largest key, 50, which becomes both the right leaf's first key and the separator.
    ASSERT_EQ(remove(file, 90), 0);   // the right leaf would keep 4
    const Tree t = tree();
    ASSERT_EQ(t.error, "");
    EXPECT_EQ(leaf_counts(t), (std::vector<uint32_t>{5, 5}));
    EXPECT_EQ(t.levels.at(0).at(1).keys, (std::vector<uint32_t>{50, 60, 70, 80, 110}));
    EXPECT_EQ(t.levels.at(1).at(0).keys, std::vector<uint32_t>{50});
}

// Two leaves of 5: a delete merges them into one leaf of 9, the parent loses
// its separator, and the root that is left without keys shrinks away; both
// freed blocks are on the free list.
TEST_F(IndexFileTest, LeavesOfFiveMergeAndTheRootShrinks) {
    IndexFile* file = create_locked();
    for (uint32_t v = 1; v <= 11; ++v) {
        ASSERT_EQ(insert(file, v * 10), 0);
    }
    ASSERT_EQ(remove(file, 110), 0);  // 5 and 5
    // 4 and 5 keys are 9 in all, too few for two leaves of at least 5. They go into block 1, and
    // block 2 and the old root, block 3, become free.
    ASSERT_EQ(remove(file, 20), 0);
    const Tree t = tree();
    ASSERT_EQ(t.error, "");
    EXPECT_EQ(t.height, 1u);
    EXPECT_EQ(t.root, 1u);
    EXPECT_EQ(leaf_counts(t), std::vector<uint32_t>{9});
    EXPECT_EQ(t.free_blocks, 2u);
    EXPECT_EQ(walk(file), (std::vector<uint32_t>{10, 30, 40, 50, 60, 70, 80, 90, 100}));
    // Freed blocks are used again before the file grows.
    const size_t length = file_bytes(path).size();
    ASSERT_EQ(insert(file, 110), 0);
    // The leaf had 10 keys, so this is the eleventh. The split needs a new leaf and a new root,
    // which uses up both free blocks and leaves the file's length as it was.
    ASSERT_EQ(insert(file, 120), 0);  // splits: one block from the free list
    EXPECT_EQ(file_bytes(path).size(), length);
    EXPECT_EQ(tree().error, "");
}

TEST_F(IndexFileTest, DeletingTheLastKeyEmptiesTheTree) {
    IndexFile* file = create_locked();
    ASSERT_EQ(insert(file, 5), 0);
    ASSERT_EQ(remove(file, 5), 0);
    const std::vector<uint8_t> bytes = file_bytes(path);
    EXPECT_EQ(le32_at(bytes, H_ROOT), 0u);
    EXPECT_EQ(le32_at(bytes, H_FIRST), 0u);
    EXPECT_EQ(le32_at(bytes, H_LAST), 0u);
    EXPECT_EQ(le32_at(bytes, H_HEIGHT), 0u);
    EXPECT_EQ(le32_at(bytes, H_COUNT), 0u);
    // The root leaf may shrink below the usual minimum, but at zero keys its block is given up.
    // Block 1 becomes the head of the free list, and the file keeps its length.
    EXPECT_EQ(le32_at(bytes, H_FREE), 1u);
    EXPECT_EQ(tree().error, "");
    EXPECT_EQ(index_first(file), -1);
    EXPECT_EQ(engine_error, INDEX_E_NO_KEY);
    // On an empty tree a find is an ordinary miss that returns 0, unlike index_first, which fails
    // with INDEX_E_NO_KEY.
    EXPECT_EQ(find(file, 5), 0);
    EXPECT_EQ(cursor_key(file), -1);
    // The tree grows again in the freed block.
    ASSERT_EQ(insert(file, 6), 0);
    EXPECT_EQ(tree().root, 1u);
    EXPECT_EQ(walk(file), std::vector<uint32_t>{6});
}

// ---------------------------------------------------------------------------
// Sequences against a shadow set, the tree checked after every step.

enum Event {
    // These values index both the counters filled by classify and EVENT_NAMES, so a new event goes
    // before EVENT_COUNT and its name at the same place in the array.
    LEAF_SPLIT,
    INNER_SPLIT,
    ROOT_GROWS,
    LEAF_SHIFT,
    INNER_SHIFT,
    LEAF_BORROW,
    INNER_BORROW,
    LEAF_MERGE,
    INNER_MERGE,
    ROOT_SHRINKS,
    EVENT_COUNT
};

const char* const EVENT_NAMES[EVENT_COUNT] = {
    "leaf split", "inner split", "root grows",   "leaf shift",  "inner shift",
    "leaf borrow", "inner borrow", "leaf merge", "inner merge", "root shrinks"};

// What a step did to the tree, seen from the nodes of each level: a level
// with more nodes split, with fewer merged; a level whose node count stayed
// but where two or more nodes changed their keys moved keys between
// neighbours (one plain insert or delete, or one separator changed by the
// level below, changes a single node).
//
// A move between neighbours must change exactly two neighbours and leave
// them with the counts the shift gives. With T the keys of both after the
// move: leaves end with the node that had more keys holding (T + 1) / 2 and
// the other T / 2; inner nodes, whose separator rotates through the parent,
// always leave the left node (T + 1) / 2. Returns what is wrong, or "".
std::string classify(const Tree& before, const Tree& after, bool inserting, uint16_t order,
                     int* events) {
    // The first insert into an empty tree counts as growth too, from height 0 to 1, and the last
    // delete as shrinking. In both cases there is no level common to the two trees, so the loop
    // below does nothing.
    if (after.height > before.height) {
        ++events[ROOT_GROWS];
    }
    if (after.height < before.height) {
        ++events[ROOT_SHRINKS];
    }
    const uint32_t least = (order + 1u) / 2u - 1u;
    // Levels are counted from the leaves, so a new or vanished root leaves the numbers of the
    // levels below it unchanged. Only levels that exist in both trees can be compared.
    const size_t levels = std::min(before.levels.size(), after.levels.size());
    for (size_t level = 0; level < levels; ++level) {
        const std::vector<Node>& old_nodes = before.levels[level];
        const std::vector<Node>& new_nodes = after.levels[level];
        const bool leaf = level == 0;
        if (new_nodes.size() > old_nodes.size()) {
            ++events[leaf ? LEAF_SPLIT : INNER_SPLIT];
            continue;
        }
        if (new_nodes.size() < old_nodes.size()) {
            ++events[leaf ? LEAF_MERGE : INNER_MERGE];
            continue;
        }
        // The node counts are equal here, so node j of the old level can be compared with node j
        // of the new one by position.
        std::vector<size_t> changed;
        for (size_t j = 0; j < old_nodes.size(); ++j) {
            if (old_nodes[j].keys != new_nodes[j].keys) {
                changed.push_back(j);
            }
        }
        if (changed.size() < 2) {
            continue;
        }
        ++events[inserting ? (leaf ? LEAF_SHIFT : INNER_SHIFT) : (leaf ? LEAF_BORROW : INNER_BORROW)];
        // If keys travelled through a third node, or between nodes that are not side by side, the
        // change was not one exchange between siblings.
        if (changed.size() != 2 || changed[1] != changed[0] + 1) {
            return "a move touched nodes that are not one pair of neighbours";
        }
        const size_t l = changed[0];
        const uint32_t old_left = static_cast<uint32_t>(old_nodes[l].keys.size());
        const uint32_t new_left = static_cast<uint32_t>(new_nodes[l].keys.size());
        const uint32_t new_right = static_cast<uint32_t>(new_nodes[l + 1].keys.size());
        const uint32_t total = new_left + new_right;
        // The odd key goes to the left node unless the leaf rule below says otherwise: 11 keys are
        // shared as 6 and 5.
        uint32_t expected_left = (total + 1) / 2;
        if (leaf) {
            // The node that overflowed had m - 1 keys before the insert; the
            // one that ran short had `least` before the delete.
            const bool left_was_trigger = inserting ? old_left == order - 1u : old_left == least;
            // The node that overflowed had more keys on an insert, and the neighbour had more on a
            // delete. The old left count tells which one it was: two full leaves would have split,
            // and two at the minimum would have merged. For order 11, a right leaf that overflows
            // to 11 beside a left one of 8 makes 19 keys, so the left ends with 9 and the right
            // with 10.
            const bool left_had_more = inserting ? left_was_trigger : !left_was_trigger;
            expected_left = left_had_more ? (total + 1) / 2 : total / 2;
        }
        if (new_left != expected_left) {
            return "a move left " + std::to_string(new_left) + " and " +
                   std::to_string(new_right) + " keys at level " + std::to_string(level);
        }
    }
    return "";
}

struct Step {
    bool insert;
    uint32_t value;
};

struct Sequence {
    const char* name;
    uint16_t order;
    std::vector<Step> steps;
};

// The values are 2, 4, 6 and so on up to 2 * count. Leaving out the odd numbers gives the test
// values on both sides of a key that are sure to be missing. With insert false the same values are
// deleted in the same order.
std::vector<Step> ascending(uint32_t count, bool insert) {
    std::vector<Step> steps;
    for (uint32_t v = 1; v <= count; ++v) {
        steps.push_back({insert, v * 2});
    }
    return steps;
}

std::vector<Step> descending(uint32_t count, bool insert) {
    std::vector<Step> steps = ascending(count, insert);
    std::reverse(steps.begin(), steps.end());
    return steps;
}

// The fixed seed repeats the same order on each run. How std::shuffle draws from the generator is
// up to the library, so another standard library may give another order.
std::vector<Step> shuffled(uint32_t count, bool insert, uint32_t seed) {
    std::vector<Step> steps = ascending(count, insert);
    std::mt19937 random(seed);
    std::shuffle(steps.begin(), steps.end(), random);
    return steps;
}

// Inserts and deletes of values drawn from a small range, so that both
// duplicates and missing keys come up.
std::vector<Step> mixed(uint32_t count, uint32_t range, uint32_t seed) {
    std::vector<Step> steps;
    std::mt19937 random(seed);
    for (uint32_t i = 0; i < count; ++i) {
        // The first half inserts in about 70 of 100 steps, so the tree grows, and the second half
        // in about 35, so it shrinks again. One run thereby passes through splits and shifts as
        // well as borrows and merges.
        const bool insert = random() % 100 < (i < count / 2 ? 70u : 35u);
        steps.push_back({insert, static_cast<uint32_t>(random() % range) * 2});
    }
    return steps;
}

// first is taken by value, so it can be extended in place without changing the caller's steps.
std::vector<Step> join(std::vector<Step> first, const std::vector<Step>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<Sequence> sequences() {
    // An order 11 tree of height 2 holds at most 11 leaves of 10 keys, or 110, so 300 to 500 keys
    // reach height 3 and make the inner nodes split, shift, borrow and merge. Orders 3, 4 and 5
    // have smaller nodes, so the trees get deeper with fewer keys.
    return {
        {"ascending in, ascending out", INDEX_ORDER, join(ascending(400, true), ascending(400, false))},
        {"descending in, descending out", INDEX_ORDER,
         join(descending(400, true), descending(400, false))},
        {"ascending in, descending out", INDEX_ORDER,
         join(ascending(300, true), descending(300, false))},
        {"random in, random out", INDEX_ORDER, join(shuffled(500, true, 7), shuffled(500, false, 8))},
        {"mixed", INDEX_ORDER, mixed(2500, 400, 11)},
        {"mixed, order 3", 3, mixed(1200, 150, 12)},
        {"mixed, order 4", 4, mixed(1200, 150, 13)},
        {"random, order 5", 5, join(shuffled(300, true, 14), shuffled(300, false, 15))},
    };
}

TEST_F(IndexFileTest, SequencesKeepTheTreeSound) {
    int events[EVENT_COUNT] = {};
    for (const Sequence& sequence : sequences()) {
        SCOPED_TRACE(sequence.name);
        // Each sequence needs a directory without an index file, because index_create fails on an
        // existing one. The first pass throws away the directory that SetUp made.
        remove_scratch_dir(dir);
        dir = make_scratch_dir();
        path = dir.path + "/KEYS.TDX";
        IndexFile* file = create_locked(sequence.order);
        ASSERT_NE(file, nullptr);
        std::set<uint32_t> shadow;
        Tree before = tree();
        for (size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step& step = sequence.steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + (step.insert ? " insert " : " delete ") +
                         std::to_string(step.value));
            const bool present = shadow.count(step.value) != 0;
            if (step.insert) {
                if (present) {
                    ASSERT_EQ(insert(file, step.value), -1);
                    ASSERT_EQ(engine_error, INDEX_E_DUPLICATE);
                    // A refused step is expected to change nothing, so before still describes the
                    // tree and is kept for the next step. The same holds for a delete of a missing
                    // key below.
                    continue;
                }
                ASSERT_EQ(insert(file, step.value), 0) << engine_error_name(engine_error);
                shadow.insert(step.value);
                // The cursor stands on the new key, wherever it ended up.
                ASSERT_EQ(cursor_key(file), step.value);
                // Stepping on from the new key shows that the cursor holds the right position in
                // the right leaf after a split or shift, and not merely the right key.
                ASSERT_EQ(index_next(file), 0);
                const auto next = shadow.upper_bound(step.value);
                ASSERT_EQ(cursor_key(file), next == shadow.end() ? -1 : int64_t{*next});
            } else {
                if (!present) {
                    ASSERT_EQ(remove(file, step.value), -1);
                    ASSERT_EQ(engine_error, INDEX_E_NO_KEY);
                    continue;
                }
                ASSERT_EQ(remove(file, step.value), 0) << engine_error_name(engine_error);
                shadow.erase(step.value);
                ASSERT_EQ(cursor_key(file), -1);
            }
            const Tree after = tree();
            ASSERT_EQ(after.error, "");
            // A std::set iterates in ascending order, so this compares both the contents and the
            // order of the leaves with the shadow.
            ASSERT_EQ(after.keys, std::vector<uint32_t>(shadow.begin(), shadow.end()));
            // The counts in events add up over all the sequences, so together they have to cover
            // the events and no single sequence must.
            ASSERT_EQ(classify(before, after, step.insert, sequence.order, events), "");
            before = after;
            // Finds on each side of the key just changed.
            for (uint32_t probe : {step.value - 1, step.value, step.value + 1}) {
                // A find leaves the cursor on the first key not below the probe, just what
                // lower_bound gives. The mixed runs also use the value 0, for which step.value - 1
                // wraps to 0xFFFFFFFF: no key is that large, so the expected answer is a miss
                // without a cursor.
                const auto at = shadow.lower_bound(probe);
                ASSERT_EQ(find(file, probe), at != shadow.end() && *at == probe ? 1 : 0);
                ASSERT_EQ(cursor_key(file), at == shadow.end() ? -1 : int64_t{*at});
            }
            // A full walk is slow next to the other checks, so it is done on a sample of the steps
            // and once more at the end of the sequence.
            if (i % 25 == 0) {
                ASSERT_EQ(walk(file), std::vector<uint32_t>(shadow.begin(), shadow.end()));
            }
        }
        EXPECT_EQ(walk(file), std::vector<uint32_t>(shadow.begin(), shadow.end()));
        close(file);
    }
    // Every way a node changes was taken somewhere above.
    for (int e = 0; e < EVENT_COUNT; ++e) {
        // Guards the test itself: if the sequences or orders are changed so that, say, no inner
        // node borrows any more, the checks above would still pass, but this one fails and names
        // the event.
        EXPECT_GT(events[e], 0) << EVENT_NAMES[e];
    }
}

// ---------------------------------------------------------------------------
// Cursor, find and walk.

TEST_F(IndexFileTest, FindAndWalkAtTheEnds) {
    IndexFile* file = create_locked();
    std::vector<uint32_t> all;
    for (uint32_t v = 1; v <= 60; ++v) {
        ASSERT_EQ(insert(file, v * 10), 0);
        all.push_back(v * 10);
    }
    // 60 keys need at least 6 leaves, so the walk below has to cross leaf links.
    ASSERT_GE(tree().height, 2u);
    struct Case {
        uint32_t key;
        int result;
        int64_t cursor;
    };
    // A find returns 1 on an exact match and 0 otherwise, with the cursor on the next larger key:
    // 55 stops at 60. Above 600 there is no larger key, so the cursor is empty, shown as -1.
    const Case cases[] = {
        {0, 0, 10},     {10, 1, 10},   {15, 0, 20},   {50, 1, 50},  {55, 0, 60},
        {600, 1, 600},  {601, 0, -1},  {0xFFFFFFFF, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(find(file, c.key), c.result);
        EXPECT_EQ(cursor_key(file), c.cursor);
    }
    // Past the last key the cursor is cleared; the next call starts again.
    ASSERT_EQ(find(file, 600), 1);
    EXPECT_EQ(index_next(file), 0);
    EXPECT_EQ(cursor_key(file), -1);
    EXPECT_EQ(index_next(file), 0);
    EXPECT_EQ(cursor_key(file), 10);
    // A find past every key leaves no cursor either, and next starts over.
    EXPECT_EQ(find(file, 1000), 0);
    EXPECT_EQ(index_next(file), 0);
    EXPECT_EQ(cursor_key(file), 10);
    EXPECT_EQ(walk(file), all);
    // Filled with values other than zero, so the last check can tell a buffer that was cleared by
    // the failed read from one that was left alone.
    uint8_t key[KEY_SIZE] = {1, 2, 3, 4};
    EXPECT_EQ(find(file, 1000), 0);
    EXPECT_EQ(index_read_key(file, key), -1);
    EXPECT_EQ(engine_error, INDEX_E_NO_KEY);
    EXPECT_EQ(std::vector<uint8_t>(key, key + KEY_SIZE), std::vector<uint8_t>(KEY_SIZE, 0));
}

TEST_F(IndexFileTest, SetCursor) {
    IndexFile* file = create_locked();
    for (uint32_t v = 1; v <= 11; ++v) {
        ASSERT_EQ(insert(file, v * 10), 0);  // leaf 1: 10..50, leaf 2: 60..110, root 3
    }
    // A cursor is a block number and a position that counts from 1, so {2, 2} is the second key of
    // leaf 2, which is 70.
    const IndexCursor second{2, 2};
    ASSERT_EQ(index_set_cursor(file, &second), 0);
    EXPECT_EQ(cursor_key(file), 70);
    ASSERT_EQ(index_next(file), 0);
    EXPECT_EQ(cursor_key(file), 80);
    // In turn: a position below 1, one past the leaf's 6 keys, the root, which is not a leaf,
    // block 0, and a block past the three in the file. A refused cursor also drops the old one,
    // which stood on 80 before the first case.
    const IndexCursor bad[] = {{2, 0}, {2, 7}, {3, 1}, {0, 1}, {9, 1}};
    for (const IndexCursor& cursor : bad) {
        SCOPED_TRACE(std::to_string(cursor.block) + "/" + std::to_string(cursor.index));
        EXPECT_EQ(index_set_cursor(file, &cursor), -1);
        EXPECT_EQ(engine_error, INDEX_E_NO_KEY);
        EXPECT_EQ(cursor_key(file), -1);
    }
    ASSERT_EQ(index_set_cursor(file, &second), 0);
    // A null cursor is a valid request that clears the position, unlike the bad ones above, which
    // clear it and fail.
    ASSERT_EQ(index_set_cursor(file, nullptr), 0);
    EXPECT_EQ(cursor_key(file), -1);
}

// A key equal to a separator whose leaf copy was deleted belongs right of
// it: it can be inserted again, and only once.
TEST_F(IndexFileTest, KeyEqualToAStaleSeparator) {
    IndexFile* file = create_locked();
    for (uint32_t v = 1; v <= 11; ++v) {
        ASSERT_EQ(insert(file, v * 10), 0);  // separator 60
    }
    ASSERT_EQ(remove(file, 60), 0);  // the right leaf keeps 5: no borrow
    ASSERT_EQ(tree().levels.at(1).at(0).keys, std::vector<uint32_t>{60});
    EXPECT_EQ(find(file, 60), 0);
    // The descent goes right at a key equal to the separator, finds no 60 there and stops at the
    // next larger key.
    EXPECT_EQ(cursor_key(file), 70);
    ASSERT_EQ(insert(file, 60), 0);
    // The second insert takes the same path as the first and so meets the new 60. Had the first
    // one put it in the left leaf, the copy would be missed here and the tree would break its
    // bounds.
    EXPECT_EQ(insert(file, 60), -1);
    EXPECT_EQ(engine_error, INDEX_E_DUPLICATE);
    EXPECT_EQ(find(file, 60), 1);
    const Tree t = tree();
    EXPECT_EQ(t.error, "");
    EXPECT_EQ(t.levels.at(0).at(1).keys.front(), 60u);
}

TEST_F(IndexFileTest, DuplicateInsertChangesNothing) {
    IndexFile* file = create_locked();
    for (uint32_t v = 1; v <= 30; ++v) {
        ASSERT_EQ(insert(file, v), 0);
    }
    const std::vector<uint8_t> bytes = file_bytes(path);
    for (uint32_t v : {1u, 15u, 30u}) {
        EXPECT_EQ(insert(file, v), -1);
        EXPECT_EQ(engine_error, INDEX_E_DUPLICATE);
    }
    // The comparison covers the whole file, so a duplicate must be found before any node is
    // shifted or split and before the key count or the update flag is left changed.
    EXPECT_EQ(file_bytes(path), bytes);
    // The handle goes on working.
    EXPECT_EQ(insert(file, 31), 0);
}

// Two parts, the first descending: the walk runs high to low on it, and
// keys equal in the first part are ordered by the second.
TEST_F(IndexFileTest, DescendingPartReversesTheOrder) {
    // The key is 6 bytes: a 16-bit value at 0 and a 32-bit position at 2. Each part has its own
    // compare function and direction, and the second part matters only when the first is equal.
    const KeyPart parts[2] = {{0, 2, compare_functions[6], KEY_PART_DESCENDING},
                              {2, 4, compare_record_position, KEY_PART_ASCENDING}};
    ASSERT_EQ(index_create(path.c_str(), INDEX_ORDER, 6, 2, parts), 0);
    IndexFile* file = keep(index_open(path.c_str(), "r+", 2, parts));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(index_lock(file, DB_LOCK_WRITE_WAIT), 0);
    std::vector<std::pair<uint16_t, uint32_t>> expected;
    for (uint16_t high = 0; high < 8; ++high) {
        for (uint32_t position = 1; position <= 5; ++position) {
            // Multiples of 300 need both bytes, so their order is not that of the low byte: 1200
            // is B0 04 and 2100 is 34 08. The 40 keys do not fit in one leaf, so the order has to
            // hold in the inner nodes too.
            const uint8_t key[6] = {static_cast<uint8_t>(high * 300), static_cast<uint8_t>((high * 300) >> 8),
                                    static_cast<uint8_t>(position), 0, 0, 0};
            ASSERT_EQ(index_insert(file, key), 0);
            expected.push_back({static_cast<uint16_t>(high * 300), position});
        }
    }
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<std::pair<uint16_t, uint32_t>> walked;
    ASSERT_EQ(index_first(file), 0);
    uint8_t key[6];
    while (index_read_key(file, key) == 0) {
        walked.push_back({static_cast<uint16_t>(key[0] | (key[1] << 8)), key_value(key + 2)});
        ASSERT_EQ(index_next(file), 0);
        // Stops the loop if the walk goes on past the 40 keys that were inserted.
        ASSERT_LE(walked.size(), expected.size());
    }
    EXPECT_EQ(walked, expected);
}

// ---------------------------------------------------------------------------
// Open, lock, close and their errors.

TEST_F(IndexFileTest, LockReadsTheHeaderAgain) {
    IndexFile* writer = create_locked();
    // The reader is opened between the writer's two locks, while the header still shows an empty
    // tree.
    ASSERT_EQ(index_lock(writer, DB_LOCK_NONE), 0);
    IndexFile* reader = keep(index_open(path.c_str(), "r", 1, UNSIGNED_PART));
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(index_lock(writer, DB_LOCK_WRITE), 0);
    for (uint32_t v = 1; v <= 300; ++v) {
        ASSERT_EQ(insert(writer, v), 0);
    }
    ASSERT_EQ(index_lock(writer, DB_LOCK_NONE), 0);
    // 300 keys are more than the 110 that height 2 can hold, so both the root and the height have
    // changed since the reader's open.
    ASSERT_GE(tree().height, 3u);
    // The reader opened an empty tree; its lock finds the new height.
    ASSERT_EQ(index_lock(reader, DB_LOCK_READ_WAIT), 0);
    EXPECT_EQ(find(reader, 299), 1);
    EXPECT_EQ(walk(reader).size(), 300u);
    EXPECT_EQ(insert(reader, 1000), -1);
    EXPECT_EQ(engine_error, INDEX_E_NOT_LOCKED);
    // A handle opened with "r" cannot take a write lock. The failed request leaves the read lock
    // in place, as the find below still works.
    EXPECT_EQ(index_lock(reader, DB_LOCK_WRITE), -1);
    EXPECT_EQ(engine_error, INDEX_E_NOT_OPEN);
    // Unlocking clears the cursor and needs a lock again for every read.
    ASSERT_EQ(find(reader, 5), 1);
    ASSERT_EQ(index_lock(reader, DB_LOCK_NONE), 0);
    EXPECT_EQ(find(reader, 5), -1);
    EXPECT_EQ(engine_error, INDEX_E_NOT_LOCKED);
    // The cursor that stood on 5 does not come back with the new lock. Another handle may have
    // moved the keys in between, so an old position could mean a different key.
    ASSERT_EQ(index_lock(reader, DB_LOCK_READ), 0);
    EXPECT_EQ(cursor_key(reader), -1);
}

TEST_F(IndexFileTest, CallsNeedTheirLockAndAValidHandle) {
    IndexFile* file = create_locked();
    ASSERT_EQ(insert(file, 1), 0);
    // Goes from a write lock to a read lock without unlocking in between. Finds still work
    // afterwards, but changes are refused.
    ASSERT_EQ(index_lock(file, DB_LOCK_READ), 0);
    EXPECT_EQ(insert(file, 2), -1);
    EXPECT_EQ(engine_error, INDEX_E_NOT_LOCKED);
    EXPECT_EQ(remove(file, 1), -1);
    EXPECT_EQ(engine_error, INDEX_E_NOT_LOCKED);
    EXPECT_EQ(find(file, 1), 1);
    ASSERT_EQ(index_lock(file, DB_LOCK_NONE), 0);
    uint8_t key[KEY_SIZE];
    EXPECT_EQ(index_first(file), -1);
    EXPECT_EQ(engine_error, INDEX_E_NOT_LOCKED);
    EXPECT_EQ(index_next(file), -1);
    EXPECT_EQ(engine_error, INDEX_E_NOT_LOCKED);
    EXPECT_EQ(index_read_key(file, key), -1);
    EXPECT_EQ(engine_error, INDEX_E_NOT_LOCKED);
    EXPECT_EQ(index_lock(file, 5), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    EXPECT_EQ(index_lock(file, -1), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);

    // A handle that index_open did not give out is a bad argument, while one that was given out
    // and closed, as at the end of this test, is reported as not open.
    IndexFile stray{};
    EXPECT_EQ(index_lock(&stray, DB_LOCK_READ), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    EXPECT_EQ(index_close(nullptr), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    close(file);
    EXPECT_EQ(index_lock(file, DB_LOCK_READ), -1);
    EXPECT_EQ(engine_error, INDEX_E_NOT_OPEN);
}

TEST_F(IndexFileTest, BadArgumentsAtCreateAndOpen) {
    // No keys are compared in this test, so it only matters that the function is not null.
    const CompareFunction c = compare_functions[26];
    struct Case {
        const char* name;
        uint16_t order;
        uint16_t key_size;
        std::vector<KeyPart> parts;
    };
    const Case cases[] = {
        {"order 2", 2, 8, {{0, 8, c, 1}}},
        {"no parts", INDEX_ORDER, 8, {}},
        {"part past the key", INDEX_ORDER, 8, {{4, 5, c, 1}}},
        {"parts overlap", INDEX_ORDER, 8, {{0, 4, c, 1}, {3, 4, c, 1}}},
        {"parts out of order", INDEX_ORDER, 8, {{4, 4, c, 1}, {0, 4, c, 1}}},
        {"empty part", INDEX_ORDER, 8, {{0, 0, c, 1}}},
        {"no compare function", INDEX_ORDER, 8, {{0, 8, nullptr, 1}}},
        {"flags above 3", INDEX_ORDER, 8, {{0, 8, c, 4}}},
        {"key size 0", INDEX_ORDER, 0, {{0, 1, c, 1}}},
        {"node larger than a block can be", INDEX_ORDER, 7000, {{0, 8, c, 1}}},
    };
    // The arguments have to be checked before the file is created, so none of these calls may
    // leave a file behind. The part at 4 with length 5 ends at 9 in an 8-byte key, and the
    // 7000-byte key would make a node of 44 + 70000 + 10 = 70054 bytes.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(index_create(path.c_str(), k.order, k.key_size,
                               static_cast<uint16_t>(k.parts.size()),
                               k.parts.empty() ? nullptr : k.parts.data()),
                  -1);
        EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
        EXPECT_FALSE(file_exists(path));
    }
    // Flags of 3 are the largest value accepted, next to the 4 that is refused above.
    const KeyPart good[1] = {{0, 8, c, 3}};
    EXPECT_EQ(index_create(nullptr, INDEX_ORDER, 8, 1, good), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    ASSERT_EQ(index_create(path.c_str(), INDEX_ORDER, 8, 1, good), 0);
    // Parts are checked against the key size stored in the file.
    const KeyPart too_long[1] = {{0, 9, c, 1}};
    EXPECT_EQ(index_open(path.c_str(), "r", 1, too_long), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    EXPECT_EQ(index_open(path.c_str(), "w+", 1, good), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    EXPECT_EQ(index_open((dir.path + "/MISSING.TDX").c_str(), "r", 1, good), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_MISSING);
    // None of the failed opens kept a slot.
    for (int i = 0; i < INDEX_FILE_SLOTS; ++i) {
        // Takes all the slots there are, so a single one lost by the failed opens above would make
        // the last of these fail.
        ASSERT_NE(keep(index_open(path.c_str(), "r", 1, good)), nullptr) << i;
    }
}

TEST_F(IndexFileTest, TwentyOneOpensRunOutOfSlots) {
    // Takes the first slot, which is why the loop starts at 1. The write lock it holds does not
    // keep others from opening the file, since an open takes no lock.
    create_locked();
    for (int i = 1; i < INDEX_FILE_SLOTS; ++i) {
        ASSERT_NE(keep(index_open(path.c_str(), "r", 1, UNSIGNED_PART)), nullptr) << i;
    }
    EXPECT_EQ(index_open(path.c_str(), "r", 1, UNSIGNED_PART), nullptr);
    EXPECT_EQ(engine_error, INDEX_E_NO_SLOT);
    // The slot is taken before the mode is looked at.
    EXPECT_EQ(index_open(path.c_str(), "w", 1, UNSIGNED_PART), nullptr);
    EXPECT_EQ(engine_error, INDEX_E_NO_SLOT);
    // One close is enough to make an open work again, so a closed slot is really given back.
    close(opened.back());
    EXPECT_NE(keep(index_open(path.c_str(), "r", 1, UNSIGNED_PART)), nullptr);
}

// ---------------------------------------------------------------------------
// The update flag and damaged files.

TEST_F(IndexFileTest, UpdateFlagRefusesTheFile) {
    IndexFile* file = create_locked();
    ASSERT_EQ(insert(file, 1), 0);
    // The lock is released first, so that the next index_lock has to read the header again and
    // meets the changed flag.
    ASSERT_EQ(index_lock(file, DB_LOCK_NONE), 0);
    std::vector<uint8_t> bytes = file_bytes(path);
    put_le16_at(bytes, H_FLAGS, 1);
    ASSERT_TRUE(write_file_bytes(path, bytes));
    // Set after the open: the first lock finds it.
    EXPECT_EQ(index_lock(file, DB_LOCK_READ), -1);
    EXPECT_EQ(engine_error, INDEX_E_CORRUPT);
    // The refused lock leaves the handle open but unlocked, so a find fails for want of a lock and
    // does not read the file.
    EXPECT_EQ(find(file, 1), -1);
    EXPECT_EQ(engine_error, INDEX_E_NOT_LOCKED);
    close(file);
    // Closing the handle did not clear the flag, so a new open is refused straight away, before
    // any lock.
    EXPECT_EQ(index_open(path.c_str(), "r+", 1, UNSIGNED_PART), nullptr);
    EXPECT_EQ(engine_error, INDEX_E_CORRUPT);
}

TEST_F(IndexFileTest, ShortFileHasNoHeader) {
    // 20 bytes end before the header's last field, the height at offset 26. This has its own error
    // code, apart from those for a header with bad contents.
    ASSERT_TRUE(write_file_bytes(path, std::vector<uint8_t>(20, 0)));
    EXPECT_EQ(index_open(path.c_str(), "r", 1, UNSIGNED_PART), nullptr);
    EXPECT_EQ(engine_error, INDEX_E_NO_HEADER);
}

// A tree of height 3 (order 11) with one byte pattern damaged at a time.
// Every call either works or fails with the code named; nothing crashes,
// reads out of bounds or hangs.
class DamagedIndexTest : public IndexFileTest {
protected:
    // Inserts the even numbers 2 to 400, which leaves the odd ones free for a test to insert. The
    // handle is closed before the bytes are saved, so the copy is of a file at rest and can be
    // written back, with damage, as often as needed.
    void build() {
        IndexFile* file = create_locked();
        for (uint32_t v = 1; v <= 200; ++v) {
            ASSERT_EQ(insert(file, v * 2), 0);
        }
        close(file);
        good = tree();
        ASSERT_EQ(good.error, "");
        ASSERT_EQ(good.height, 3u);
        bytes = file_bytes(path);
    }
    size_t node_at(uint32_t block) const {
        return HEADER + (block - 1) * node_block_size(INDEX_ORDER, KEY_SIZE);
    }
    // Counts children from 0. The offset is the one TreeReader::visit uses, with the order fixed
    // at INDEX_ORDER.
    size_t child_at(uint32_t block, uint32_t i) const {
        return node_at(block) + 10 + (INDEX_ORDER - 1) * KEY_SIZE + 4 * i;
    }
    // Opens, locks for writing and runs a walk and a few changes; returns
    // the first failure's code (0 when all worked).
    int exercise() {
        IndexFile* file = keep(index_open(path.c_str(), "r+", 1, UNSIGNED_PART));
        if (file == nullptr) {
            return engine_error;
        }
        if (index_lock(file, DB_LOCK_WRITE) != 0) {
            return engine_error;
        }
        if (index_first(file) != 0) {
            return engine_error;
        }
        // The sound tree has 200 keys, so 1000 steps are enough to pass the end or to meet a loop
        // in the leaf chain, and the limit keeps the helper from running on.
        for (int i = 0; i < 1000; ++i) {
            if (index_next(file) != 0) {
                return engine_error;
            }
            // Having no key under the cursor is the normal end of the walk, so it is not returned
            // as a failure.
            if (index_read_key(file, key) != 0) {
                break;
            }
        }
        // 50 odd keys above all the others, which go down the right edge of the tree and make it
        // split, so blocks are asked for from the free list.
        for (uint32_t v = 401; v < 500; v += 2) {
            if (insert(file, v) != 0) {
                return engine_error;
            }
        }
        // Every second original key, 2, 6, 10 and so on to 398. These deletes descend all over the
        // tree and lead to borrows and merges, so nodes that the walk and the inserts did not
        // touch are read too.
        for (uint32_t v = 2; v <= 400; v += 4) {
            if (remove(file, v) != 0) {
                return engine_error;
            }
        }
        return 0;
    }
    Tree good;
    std::vector<uint8_t> bytes;
    uint8_t key[KEY_SIZE];
};

TEST_F(DamagedIndexTest, DamageIsRefused) {
    build();
    // The smallest block number that is not in the file. Using it as the root tests the limit
    // itself and not merely a wildly large number.
    const uint32_t end = good.end;
    const uint32_t leaf1 = good.levels.at(0).at(0).block;
    const uint32_t leaf2 = good.levels.at(0).at(1).block;
    const uint32_t leaf3 = good.levels.at(0).at(2).block;
    const uint32_t inner = good.levels.at(1).at(0).block;
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
        int width;
        // Any of these results will do, as damage may be met at different points. 0 is in none of
        // the lists, so damage that goes unnoticed fails the test.
        std::vector<int> codes;
    };
    // Each case writes one 2-byte or 4-byte field. The counts of 11 are just one more than an
    // order 11 node can hold. A height of 4 makes a descent look for children below the leaves,
    // and a height of 2 makes it take the lowest inner nodes for leaves.
    const Case cases[] = {
        {"order 2", H_ORDER, 2, 2, {INDEX_E_DAMAGED}},
        {"key size 0", H_KEY_SIZE, 0, 2, {INDEX_E_DAMAGED, ENGINE_E_BAD_ARG}},
        {"root past the end", H_ROOT, end, 4, {INDEX_E_DAMAGED}},
        {"first leaf past the end", H_FIRST, end + 5, 4, {INDEX_E_DAMAGED}},
        {"height 0 with a root", H_HEIGHT, 0, 4, {INDEX_E_DAMAGED}},
        {"height above the most", H_HEIGHT, INDEX_MAX_HEIGHT + 1, 4, {INDEX_E_DAMAGED}},
        {"height one more", H_HEIGHT, 4, 4, {INDEX_E_DAMAGED, INDEX_E_INTERNAL}},
        {"height one less", H_HEIGHT, 2, 4, {INDEX_E_DAMAGED}},
        {"leaf count 11", node_at(leaf1) + 8, 11, 2, {INDEX_E_DAMAGED}},
        {"root count 65535", node_at(good.root) + 8, 0xFFFF, 2, {INDEX_E_DAMAGED}},
        {"inner count 11", node_at(inner) + 8, 11, 2, {INDEX_E_DAMAGED}},
        {"child past the end", child_at(good.root, 0), end + 1, 4, {INDEX_E_DAMAGED}},
        {"first child zero", child_at(good.root, 0), 0, 4, {INDEX_E_INTERNAL, INDEX_E_DAMAGED}},
        {"child is the root", child_at(good.root, 0), good.root, 4, {INDEX_E_DAMAGED}},
        {"leaf right link past the end", node_at(leaf1) + 4, 0xFFFFFF00u, 4, {INDEX_E_DAMAGED}},
        {"leaf links to itself", node_at(leaf1) + 4, leaf1, 4, {INDEX_E_DAMAGED}},
        {"leaf chain loops back", node_at(leaf2) + 4, leaf1, 4, {INDEX_E_DAMAGED}},
        {"leaf chain skips a leaf", node_at(leaf1) + 4, leaf3, 4, {INDEX_E_DAMAGED}},
        {"free list head past the end", H_FREE, end + 3, 4, {INDEX_E_DAMAGED, BLOCK_E_PAST_END}},
        {"free list names a live node", H_FREE, leaf2, 4, {INDEX_E_DAMAGED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the sound bytes, so a case sees only its own damage and nothing that
        // the case before it changed in the file.
        std::vector<uint8_t> damaged = bytes;
        if (c.width == 2) {
            put_le16_at(damaged, c.offset, static_cast<uint16_t>(c.value));
        } else {
            put_le32_at(damaged, c.offset, c.value);
        }
        ASSERT_TRUE(write_file_bytes(path, damaged));
        const int code = exercise();
        // exercise() leaves its handle open whether it worked or not. It has to be closed before
        // the next case writes the file again, and a handle kept from each case would use up the
        // slots.
        for (IndexFile* file : opened) {
            index_close(file);
        }
        opened.clear();
        EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), code), c.codes.end())
            << "got " << code << " " << engine_error_name(code);
    }
}

// A free list that leads into the tree is found before the node there is
// written over; the change is left half-done with the update flag set, so
// the file is refused from then on.
TEST_F(DamagedIndexTest, FreeListIntoTheTreeOverwritesNothing) {
    build();
    // The fourth leaf lies away from the first, where the inserts below go, so the only path by
    // which they could overwrite it is the free list.
    const uint32_t leaf = good.levels.at(0).at(3).block;
    std::vector<uint8_t> damaged = bytes;
    put_le32_at(damaged, H_FREE, leaf);
    ASSERT_TRUE(write_file_bytes(path, damaged));
    IndexFile* file = keep(index_open(path.c_str(), "r+", 1, UNSIGNED_PART));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(index_lock(file, DB_LOCK_WRITE), 0);
    // Fill the first leaf until it must split.
    int result = 0;
    // Odd keys from 1 up land among the smallest even ones. Up to 20 of them are tried. At first
    // the leaf can pass keys to its neighbour, and no block is needed until that has no room
    // either.
    for (uint32_t v = 1; v < 40 && result == 0; v += 2) {
        result = insert(file, v);
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(engine_error, INDEX_E_DAMAGED);
    // 1001 would go to the other end of the tree, which is sound, but the handle refuses it: after
    // a change that stopped halfway no further change is accepted. The duplicate insert in an
    // earlier test fails before it changes anything, so it does not have this effect.
    EXPECT_EQ(insert(file, 1001), -1);
    EXPECT_EQ(engine_error, INDEX_E_CORRUPT);
    close(file);
    const std::vector<uint8_t> after = file_bytes(path);
    const size_t at = node_at(leaf);
    const size_t size = node_block_size(INDEX_ORDER, KEY_SIZE);
    // Compared with the bytes from before the damage, so even a cleared link or key count in the
    // leaf would show.
    EXPECT_TRUE(std::equal(after.begin() + at, after.begin() + at + size, bytes.begin() + at));
    // Even opening for reading is refused, since the flag was left set in the file and not just in
    // the closed handle.
    EXPECT_EQ(index_open(path.c_str(), "r", 1, UNSIGNED_PART), nullptr);
    EXPECT_EQ(engine_error, INDEX_E_CORRUPT);
}

}  // namespace
