// An independent reader of the engine's files, written from their byte
// layouts alone: it takes the .TDB and .TDX files apart byte by byte and
// checks a database built through the engine's calls against a model of
// what those calls must leave in the files. Nothing of the engine's own
// layout code is used here; the engine is reached only through database.h.
//
// Block file:  header, then block n at header size + (n - 1) * block size;
//              header bytes 0..3 = free-list head; a free block holds the
//              next free block in its first 4 bytes, zeros after them.
// Record file: header 20 bytes (0 free head, 4 record size, 6 flags,
//              8 first, 12 last, 16 count); block = 4 next, 4 previous,
//              record bytes.
// Index file:  header 30 bytes (0 free head, 4 order, 6 key size, 8 flags,
//              10 root, 14 first leaf, 18 last leaf, 22 key count,
//              26 height); node = 4 left, 4 right, 2 n, (m - 1) key slots,
//              m children (32-bit); a leaf has c0 = 0.
#include "database.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine_error.h"
#include "scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---------------------------------------------------------------------------
// Little-endian numbers, read with bounds checks so a wrong file fails the
// test instead of reading out of bounds.

uint16_t rd16(const Bytes& b, size_t at) {
    if (at + 2 > b.size()) {
        ADD_FAILURE() << "16-bit read at " << at << " past " << b.size();
        return 0;
    }
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t rd32(const Bytes& b, size_t at) {
    if (at + 4 > b.size()) {
        ADD_FAILURE() << "32-bit read at " << at << " past " << b.size();
        return 0;
    }
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// ---------------------------------------------------------------------------
// Compare functions of the key types used here, from their definitions.

int cmp_string(const uint8_t* a, const uint8_t* b, size_t n) {  // type 24
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
        if (a[i] == 0) {
            return 0;
        }
    }
    return 0;
}

int cmp_folded(const uint8_t* a, const uint8_t* b, size_t n) {  // type 25
    auto up = [](uint8_t c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; };
    for (size_t i = 0; i < n; ++i) {
        const int d = up(a[i]) - up(b[i]);
        if (d != 0) {
            return d;
        }
        if (a[i] == 0) {
            return 0;
        }
    }
    return 0;
}

int cmp_s16(const uint8_t* a, const uint8_t* b, size_t) {  // type 4
    const int16_t x = static_cast<int16_t>(a[0] | (a[1] << 8));
    const int16_t y = static_cast<int16_t>(b[0] | (b[1] << 8));
    return x < y ? -1 : (x > y ? 1 : 0);
}

int cmp_double(const uint8_t* a, const uint8_t* b, size_t) {  // type 18
    uint64_t x = 0;
    uint64_t y = 0;
    for (int i = 7; i >= 0; --i) {
        x = (x << 8) | a[i];
        y = (y << 8) | b[i];
    }
    const double dx = std::bit_cast<double>(x);
    const double dy = std::bit_cast<double>(y);
    return dx < dy ? -1 : (dx > dy ? 1 : 0);
}

int cmp_u32(const uint8_t* a, const uint8_t* b, size_t) {  // a record position
    const uint32_t x = a[0] | (a[1] << 8) | (a[2] << 16) | (static_cast<uint32_t>(a[3]) << 24);
    const uint32_t y = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return x < y ? -1 : (x > y ? 1 : 0);
}

using ReaderCompare = int (*)(const uint8_t*, const uint8_t*, size_t);

ReaderCompare reader_compare(uint16_t key_type) {
    switch (key_type) {
    case 4: return cmp_s16;
    case 18: return cmp_double;
    case 24: return cmp_string;
    case 25: return cmp_folded;
    default: return nullptr;
    }
}

// An index key: the field's bytes and then the position; the field part
// decides first, the position breaks ties.
int compare_key(ReaderCompare field_compare, size_t field_length, const uint8_t* a,
                const uint8_t* b) {
    const int r = field_compare(a, b, field_length);
    if (r != 0) {
        return r;
    }
    return cmp_u32(a + field_length, b + field_length, 4);
}

// ---------------------------------------------------------------------------
// Block file.

struct BlockImage {
    Bytes bytes;
    uint32_t header_size = 0;
    uint32_t block_size = 0;

    uint32_t end_block() const {
        if (bytes.size() < header_size) {
            return 0;
        }
        return static_cast<uint32_t>((bytes.size() - header_size) / block_size + 1);
    }
    size_t block_at(uint32_t n) const {
        return header_size + static_cast<size_t>(n - 1) * block_size;
    }
};

// The free list from the header's head: every block on it exists, appears
// once, and is zero past its 4-byte link.
std::vector<uint32_t> read_free_list(const BlockImage& image) {
    std::vector<uint32_t> list;
    std::set<uint32_t> seen;
    uint32_t at = rd32(image.bytes, 0);
    while (at != 0) {
        if (at >= image.end_block() || !seen.insert(at).second) {
            ADD_FAILURE() << "free list leads to block " << at;
            break;
        }
        list.push_back(at);
        const size_t base = image.block_at(at);
        for (uint32_t i = 4; i < image.block_size; ++i) {
            if (image.bytes[base + i] != 0) {
                ADD_FAILURE() << "free block " << at << " not zero at byte " << i;
                break;
            }
        }
        at = rd32(image.bytes, base);
    }
    return list;
}

// ---------------------------------------------------------------------------
// Record file.

struct RecordImage {
    BlockImage file;
    uint16_t record_size = 0;
    uint16_t flags = 0;
    uint32_t first = 0;
    uint32_t last = 0;
    uint32_t count = 0;
    std::vector<uint32_t> order;           // positions in list order
    std::map<uint32_t, Bytes> records;     // position -> record bytes
    std::vector<uint32_t> free_blocks;
};

RecordImage read_record_file(const std::string& path) {
    RecordImage r;
    r.file.bytes = file_bytes(path);
    r.file.header_size = 20;
    if (r.file.bytes.size() < 20) {
        ADD_FAILURE() << path << " shorter than its header";
        return r;
    }
    r.record_size = rd16(r.file.bytes, 4);
    r.flags = rd16(r.file.bytes, 6);
    r.first = rd32(r.file.bytes, 8);
    r.last = rd32(r.file.bytes, 12);
    r.count = rd32(r.file.bytes, 16);
    r.file.block_size = r.record_size + 8u;
    EXPECT_EQ((r.file.bytes.size() - 20) % r.file.block_size, 0u) << "partial block";
    // Forward along the next links, each block naming the one before it.
    uint32_t previous = 0;
    uint32_t at = r.first;
    while (at != 0) {
        if (at >= r.file.end_block() || r.records.count(at) != 0) {
            ADD_FAILURE() << "record list leads to block " << at;
            break;
        }
        const size_t base = r.file.block_at(at);
        EXPECT_EQ(rd32(r.file.bytes, base + 4), previous) << "previous link of " << at;
        r.order.push_back(at);
        r.records[at] = Bytes(r.file.bytes.begin() + static_cast<long>(base) + 8,
                              r.file.bytes.begin() + static_cast<long>(base) + 8 + r.record_size);
        previous = at;
        at = rd32(r.file.bytes, base);
    }
    EXPECT_EQ(r.last, previous) << "last record";
    EXPECT_EQ(r.count, r.order.size()) << "record count";
    r.free_blocks = read_free_list(r.file);
    // Every block is either a record or free.
    EXPECT_EQ(r.order.size() + r.free_blocks.size(), r.file.end_block() - 1u) << path;
    for (uint32_t block : r.free_blocks) {
        EXPECT_EQ(r.records.count(block), 0u) << "block " << block << " both free and a record";
    }
    return r;
}

// ---------------------------------------------------------------------------
// Index file.

struct IndexImage {
    BlockImage file;
    uint16_t order = 0;
    uint16_t key_size = 0;
    uint16_t flags = 0;
    uint32_t root = 0;
    uint32_t first_leaf = 0;
    uint32_t last_leaf = 0;
    uint32_t key_count = 0;
    uint32_t height = 0;
    std::vector<Bytes> leaf_keys;              // every key, along the leaf chain
    std::vector<std::vector<uint32_t>> levels; // node blocks per level, root level first
    std::vector<uint32_t> free_blocks;
};

struct Node {
    uint32_t left = 0;
    uint32_t right = 0;
    uint16_t n = 0;
    std::vector<Bytes> keys;
    std::vector<uint32_t> children;  // all m of them
};

Node read_node(const IndexImage& x, uint32_t block) {
    Node node;
    const size_t base = x.file.block_at(block);
    node.left = rd32(x.file.bytes, base);
    node.right = rd32(x.file.bytes, base + 4);
    node.n = rd16(x.file.bytes, base + 8);
    const size_t children = base + 10 + static_cast<size_t>(x.order - 1) * x.key_size;
    for (uint32_t i = 0; i < x.order - 1u; ++i) {
        const size_t at = base + 10 + static_cast<size_t>(i) * x.key_size;
        Bytes key(x.file.bytes.begin() + static_cast<long>(at),
                  x.file.bytes.begin() + static_cast<long>(at + x.key_size));
        if (i < node.n) {
            node.keys.push_back(key);
        } else {
            EXPECT_EQ(key, Bytes(x.key_size, 0)) << "key slot " << i + 1 << " past n in " << block;
        }
    }
    for (uint32_t i = 0; i < x.order; ++i) {
        node.children.push_back(rd32(x.file.bytes, children + 4 * i));
    }
    return node;
}

struct TreeWalk {
    const IndexImage* image;
    ReaderCompare compare;
    size_t field_length;
    std::set<uint32_t> seen;
};

// Checks the subtree at `block` on `depth` (0 = root): fill, order, bounds
// [low, high) given by the separators above, kind by level.
void check_subtree(TreeWalk& walk, IndexImage& x, uint32_t block, uint32_t depth,
                   const Bytes* low, const Bytes* high) {
    if (block == 0 || block >= x.file.end_block() || !walk.seen.insert(block).second) {
        ADD_FAILURE() << "tree leads to block " << block;
        return;
    }
    const Node node = read_node(x, block);
    x.levels[depth].push_back(block);
    const uint32_t least = (x.order + 1u) / 2u - 1u;
    EXPECT_LE(node.n, x.order - 1u) << "node " << block;
    if (depth > 0) {
        EXPECT_GE(node.n, least) << "node " << block << " underfull";
    } else {
        EXPECT_GE(node.n, 1u) << "root " << block << " empty";
    }
    auto cmp = [&](const Bytes& a, const Bytes& b) {
        return compare_key(walk.compare, walk.field_length, a.data(), b.data());
    };
    for (size_t i = 0; i < node.keys.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(cmp(node.keys[i - 1], node.keys[i]), 0) << "keys out of order in " << block;
        }
        if (low != nullptr) {
            EXPECT_GE(cmp(node.keys[i], *low), 0) << "key below its bound in " << block;
        }
        if (high != nullptr) {
            EXPECT_LT(cmp(node.keys[i], *high), 0) << "key above its bound in " << block;
        }
    }
    const bool leaf = depth + 1 == x.height;
    EXPECT_EQ(node.children[0] == 0, leaf) << "node " << block << " kind at depth " << depth;
    if (leaf) {
        for (uint32_t child : node.children) {
            EXPECT_EQ(child, 0u) << "child in leaf " << block;
        }
        return;
    }
    for (uint32_t i = node.n + 1u; i < x.order; ++i) {
        EXPECT_EQ(node.children[i], 0u) << "child past n in " << block;
    }
    for (uint32_t i = 0; i <= node.n; ++i) {
        // Subtree ci: keys >= key i and < key i + 1.
        const Bytes* child_low = i == 0 ? low : &node.keys[i - 1];
        const Bytes* child_high = i == node.n ? high : &node.keys[i];
        check_subtree(walk, x, node.children[i], depth + 1, child_low, child_high);
    }
}

IndexImage read_index_file(const std::string& path, uint16_t key_type, size_t field_length) {
    IndexImage x;
    x.file.bytes = file_bytes(path);
    x.file.header_size = 30;
    if (x.file.bytes.size() < 30) {
        ADD_FAILURE() << path << " shorter than its header";
        return x;
    }
    x.order = rd16(x.file.bytes, 4);
    x.key_size = rd16(x.file.bytes, 6);
    x.flags = rd16(x.file.bytes, 8);
    x.root = rd32(x.file.bytes, 10);
    x.first_leaf = rd32(x.file.bytes, 14);
    x.last_leaf = rd32(x.file.bytes, 18);
    x.key_count = rd32(x.file.bytes, 22);
    x.height = rd32(x.file.bytes, 26);
    x.file.block_size = 4u * x.order + (x.order - 1u) * x.key_size + 10u;
    EXPECT_EQ(x.order, 11u) << path;
    EXPECT_EQ(x.key_size, field_length + 4) << path;
    EXPECT_EQ(x.file.block_size, 10u * x.key_size + 54u) << path;
    EXPECT_EQ((x.file.bytes.size() - 30) % x.file.block_size, 0u) << "partial node in " << path;
    x.free_blocks = read_free_list(x.file);
    if (x.height == 0) {
        EXPECT_EQ(x.root, 0u);
        EXPECT_EQ(x.first_leaf, 0u);
        EXPECT_EQ(x.last_leaf, 0u);
        EXPECT_EQ(x.key_count, 0u);
        EXPECT_EQ(x.free_blocks.size(), x.file.end_block() - 1u) << "blocks lost in " << path;
        return x;
    }
    if (x.height > 32) {
        ADD_FAILURE() << "height " << x.height;
        return x;
    }
    x.levels.assign(x.height, {});
    TreeWalk walk{&x, reader_compare(key_type), field_length, {}};
    check_subtree(walk, x, x.root, 0, nullptr, nullptr);
    // Each level, left to right as the tree has it, is linked both ways with
    // open ends.
    for (const std::vector<uint32_t>& level : x.levels) {
        for (size_t i = 0; i < level.size(); ++i) {
            const Node node = read_node(x, level[i]);
            EXPECT_EQ(node.left, i == 0 ? 0u : level[i - 1]) << "left link of " << level[i];
            EXPECT_EQ(node.right, i + 1 == level.size() ? 0u : level[i + 1])
                << "right link of " << level[i];
        }
    }
    EXPECT_EQ(x.first_leaf, x.levels.back().front());
    EXPECT_EQ(x.last_leaf, x.levels.back().back());
    // The keys along the leaf chain, from the first leaf by right links.
    std::set<uint32_t> stepped;
    for (uint32_t at = x.first_leaf; at != 0;) {
        if (at >= x.file.end_block() || !stepped.insert(at).second) {
            ADD_FAILURE() << "leaf chain leads to " << at;
            break;
        }
        const Node node = read_node(x, at);
        x.leaf_keys.insert(x.leaf_keys.end(), node.keys.begin(), node.keys.end());
        at = node.right;
    }
    EXPECT_EQ(x.leaf_keys.size(), x.key_count) << "key count of " << path;
    for (uint32_t block : x.free_blocks) {
        EXPECT_EQ(walk.seen.count(block), 0u) << "block " << block << " both free and a node";
    }
    EXPECT_EQ(walk.seen.size() + x.free_blocks.size(), x.file.end_block() - 1u)
        << "blocks lost in " << path;
    return x;
}

// ---------------------------------------------------------------------------
// The database under test: a unique string name, a signed 16-bit number,
// a double, a case-blind string, and an unindexed payload.

constexpr uint16_t RECORD_SIZE = 44;

struct FieldSpec {
    uint16_t offset;
    uint16_t length;
    uint16_t key_type;
    uint16_t flags;
    const char* index;
};

constexpr FieldSpec FIELD_SPECS[] = {
    {0, 12, 24, FIELD_INDEXED | FIELD_UNIQUE, "FMTNAME.TDX"},
    {12, 2, 4, FIELD_INDEXED, "FMTNUM.TDX"},
    {14, 8, 18, FIELD_INDEXED, "FMTAMT.TDX"},
    {22, 10, 25, FIELD_INDEXED, "FMTCITY.TDX"},
    {32, 12, 26, 0, ""},
};
constexpr uint16_t FIELD_COUNT = sizeof FIELD_SPECS / sizeof FIELD_SPECS[0];

class FormatReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = make_scratch_dir();
        ASSERT_FALSE(dir_.path.empty());
        tdb_ = dir_.path + "/FMT.TDB";
        for (uint16_t i = 0; i < FIELD_COUNT; ++i) {
            FieldDescriptor& f = fields_[i];
            std::memset(&f, 0, sizeof f);
            f.offset = FIELD_SPECS[i].offset;
            f.length = FIELD_SPECS[i].length;
            f.key_type = FIELD_SPECS[i].key_type;
            f.flags = FIELD_SPECS[i].flags;
            if (FIELD_SPECS[i].flags != 0) {
                const std::string name = dir_.path + "/" + FIELD_SPECS[i].index;
                ASSERT_LT(name.size(), sizeof f.index_name);
                std::memcpy(f.index_name, name.c_str(), name.size() + 1);
            }
        }
    }
    void TearDown() override {
        if (db_ != nullptr) {
            db_close(db_);
        }
        remove_scratch_dir(dir_);
    }

    std::string index_path(uint16_t field) const { return fields_[field].index_name; }

    ScratchDir dir_;
    std::string tdb_;
    FieldDescriptor fields_[FIELD_COUNT];
    Database* db_ = nullptr;
};

// What the calls must leave: the list order of the records with their
// bytes, the current record, and the record file's free list.
struct Model {
    std::vector<uint32_t> list;                // positions in list order
    std::map<uint32_t, Bytes> records;
    uint32_t current = 0;
    std::vector<uint32_t> free_list;           // head first
    uint32_t end_block = 1;

    uint32_t insert(const Bytes& record) {
        uint32_t position;
        if (!free_list.empty()) {
            position = free_list.front();
            free_list.erase(free_list.begin());
        } else {
            position = end_block++;
        }
        auto at = list.begin();
        if (current != 0) {
            at = std::find(list.begin(), list.end(), current) + 1;
        }
        list.insert(at, position);
        records[position] = record;
        current = position;
        return position;
    }
    void erase_current() {
        auto at = std::find(list.begin(), list.end(), current);
        const uint32_t position = current;
        at = list.erase(at);
        current = at == list.end() ? 0 : *at;
        records.erase(position);
        free_list.insert(free_list.begin(), position);
    }
};

Bytes make_record(std::mt19937& rng, int serial) {
    Bytes r(RECORD_SIZE, 0);
    // Name: a unique text of varying length, some bytes above 0x7F so the
    // unsigned byte order shows.
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int length = 3 + static_cast<int>(rng() % 6);
    for (int i = 0; i < length; ++i) {
        r[i] = static_cast<uint8_t>(letters[rng() % (sizeof letters - 1)]);
    }
    if (rng() % 5 == 0) {
        r[1] = static_cast<uint8_t>(0xC0 + rng() % 0x30);
    }
    const std::string tag = std::to_string(serial);
    std::memcpy(r.data() + length, tag.data(), std::min<size_t>(tag.size(), 12 - length));
    // Number: few distinct values, negative ones among them, so equal values
    // are ordered by position.
    const int16_t number = static_cast<int16_t>(static_cast<int>(rng() % 41) - 20);
    r[12] = static_cast<uint8_t>(number);
    r[13] = static_cast<uint8_t>(static_cast<uint16_t>(number) >> 8);
    const double amount = (static_cast<double>(rng() % 20001) - 10000.0) / 8.0;
    const uint64_t bits = std::bit_cast<uint64_t>(amount);
    for (int i = 0; i < 8; ++i) {
        r[14 + i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    static const char* cities[] = {"boston", "BOSTON", "Austin", "austin", "Zurich", "zagreb",
                                   "Bonn", "bONN", "Ulm"};
    const char* city = cities[rng() % (sizeof cities / sizeof cities[0])];
    std::memcpy(r.data() + 22, city, std::strlen(city));
    for (int i = 32; i < RECORD_SIZE; ++i) {
        r[i] = static_cast<uint8_t>(rng());
    }
    return r;
}

// The reader's view of the database against the model: list order, record
// bytes, free list, and for every index exactly the keys of the records in
// the order of their compare functions, each naming its record.
void check_files(const std::string& tdb, const FieldDescriptor* fields, const Model& model) {
    const RecordImage records = read_record_file(tdb);
    EXPECT_EQ(records.record_size, RECORD_SIZE);
    EXPECT_EQ(records.flags, 0u) << "update flag left in the record file";
    EXPECT_EQ(records.order, model.list) << "list order";
    EXPECT_EQ(records.free_blocks, model.free_list) << "record file's free list";
    EXPECT_EQ(records.file.end_block(), model.end_block) << "record file length";
    for (const auto& [position, bytes] : model.records) {
        auto found = records.records.find(position);
        ASSERT_NE(found, records.records.end()) << "record " << position << " missing";
        EXPECT_EQ(found->second, bytes) << "bytes of record " << position;
    }
    for (uint16_t f = 0; f < FIELD_COUNT; ++f) {
        if ((fields[f].flags & FIELD_INDEXED) == 0) {
            continue;
        }
        SCOPED_TRACE(fields[f].index_name);
        const size_t length = fields[f].length;
        const IndexImage index = read_index_file(fields[f].index_name, fields[f].key_type, length);
        EXPECT_EQ(index.flags, 0u) << "update flag left in the index";
        std::vector<Bytes> expected;
        for (const auto& [position, bytes] : model.records) {
            Bytes key(bytes.begin() + fields[f].offset, bytes.begin() + fields[f].offset + length);
            for (int i = 0; i < 4; ++i) {
                key.push_back(static_cast<uint8_t>(position >> (8 * i)));
            }
            expected.push_back(key);
        }
        const ReaderCompare compare = reader_compare(fields[f].key_type);
        std::sort(expected.begin(), expected.end(), [&](const Bytes& a, const Bytes& b) {
            return compare_key(compare, length, a.data(), b.data()) < 0;
        });
        EXPECT_EQ(index.leaf_keys, expected) << "keys in order";
    }
}

// A freshly created database: the record file is exactly its 20-byte
// header, each index exactly its 30-byte header.
TEST_F(FormatReaderTest, CreatedFilesAreTheirHeadersAlone) {
    ASSERT_EQ(db_create(tdb_.c_str(), RECORD_SIZE, FIELD_COUNT, fields_), 0) << engine_error;
    const Bytes tdb = file_bytes(tdb_);
    Bytes expected(20, 0);
    expected[4] = RECORD_SIZE;
    EXPECT_EQ(tdb, expected);
    for (uint16_t f = 0; f < FIELD_COUNT; ++f) {
        if (fields_[f].flags == 0) {
            continue;
        }
        const Bytes tdx = file_bytes(index_path(f));
        Bytes header(30, 0);
        header[4] = 11;
        header[6] = static_cast<uint8_t>(fields_[f].length + 4);
        EXPECT_EQ(tdx, header) << index_path(f);
    }
}

// A few hundred inserts and deletes through the engine's calls, with the
// current record moved about between them; after every step the files are
// read back from their bytes and must hold exactly what the model says.
TEST_F(FormatReaderTest, ReaderFindsWhatTheCallsStored) {
    ASSERT_EQ(db_create(tdb_.c_str(), RECORD_SIZE, FIELD_COUNT, fields_), 0) << engine_error;
    db_ = db_open(tdb_.c_str(), "r+", FIELD_COUNT, fields_);
    ASSERT_NE(db_, nullptr) << engine_error;
    ASSERT_EQ(db_lock(db_, DB_LOCK_WRITE), 0);

    std::mt19937 rng(20260101);
    Model model;
    int serial = 0;
    auto insert_one = [&]() {
        const Bytes record = make_record(rng, serial++);
        const uint32_t expected = model.insert(record);
        ASSERT_EQ(db_insert(db_, record.data()), 0) << engine_error;
        uint32_t position = 0;
        ASSERT_EQ(db_get_position(db_, &position), 0);
        ASSERT_EQ(position, expected) << "block taken for the new record";
    };
    auto delete_one = [&]() {
        // Find a stored record by its name and delete it.
        auto it = model.records.begin();
        std::advance(it, static_cast<long>(rng() % model.records.size()));
        const uint32_t victim = it->first;
        ASSERT_EQ(db_find(db_, 0, it->second.data()), 1);
        uint32_t position = 0;
        ASSERT_EQ(db_get_position(db_, &position), 0);
        ASSERT_EQ(position, victim);
        model.current = victim;
        ASSERT_EQ(db_delete_current(db_), 0) << engine_error;
        model.erase_current();
        ASSERT_EQ(db_get_position(db_, &position), 0);
        ASSERT_EQ(position, model.current) << "successor in file order";
    };
    auto move_current = [&]() {
        uint32_t position = 0;
        switch (rng() % 3) {
        case 0:
            ASSERT_EQ(db_set_position(db_, nullptr), 0);
            model.current = 0;
            break;
        case 1:
            if (!model.records.empty()) {
                auto it = model.records.begin();
                std::advance(it, static_cast<long>(rng() % model.records.size()));
                ASSERT_EQ(db_find(db_, 0, it->second.data()), 1);
                model.current = it->first;
            }
            break;
        default:
            break;  // stays after the last insert or delete
        }
        ASSERT_EQ(db_get_position(db_, &position), 0);
        ASSERT_EQ(position, model.current);
    };

    uint32_t tallest = 0;
    for (int step = 0; step < 900; ++step) {
        // Grow first, then mostly shrink, then grow again, so that shifts,
        // splits, borrows and merges all happen and freed blocks are reused.
        const bool grow = step < 400 ? rng() % 5 != 0
                        : step < 700 ? rng() % 4 == 0
                                     : rng() % 3 != 0;
        ASSERT_NO_FATAL_FAILURE(move_current());
        if (grow || model.records.empty()) {
            ASSERT_NO_FATAL_FAILURE(insert_one());
        } else {
            ASSERT_NO_FATAL_FAILURE(delete_one());
        }
        if (step % 20 == 0 || step > 890) {
            SCOPED_TRACE("step " + std::to_string(step));
            ASSERT_NO_FATAL_FAILURE(check_files(tdb_, fields_, model));
            if (HasFailure()) {
                return;
            }
            tallest = std::max(tallest, read_index_file(index_path(0), 24, 12).height);
        }
    }
    // Inner nodes below the root were there to read (and to shift and merge).
    EXPECT_GE(tallest, 3u);

    // The engine's own walk agrees with the reader, field by field.
    for (uint16_t f = 0; f < 4; ++f) {
        const IndexImage index =
            read_index_file(index_path(f), fields_[f].key_type, fields_[f].length);
        ASSERT_EQ(db_first(db_, f), 0);
        for (const Bytes& key : index.leaf_keys) {
            uint32_t position = 0;
            ASSERT_EQ(db_get_position(db_, &position), 0);
            EXPECT_EQ(position, rd32(key, fields_[f].length));
            ASSERT_EQ(db_next(db_, f), 0);
        }
        uint32_t past = 1;
        ASSERT_EQ(db_get_position(db_, &past), 0);
        EXPECT_EQ(past, 0u);
    }

    ASSERT_EQ(db_close(db_), 0);
    db_ = nullptr;
    check_files(tdb_, fields_, model);
}

// Deleting every record leaves a list and trees that are empty, with every
// block on its file's free list.
TEST_F(FormatReaderTest, EmptiedDatabaseHasEveryBlockFree) {
    ASSERT_EQ(db_create(tdb_.c_str(), RECORD_SIZE, FIELD_COUNT, fields_), 0) << engine_error;
    db_ = db_open(tdb_.c_str(), "r+", FIELD_COUNT, fields_);
    ASSERT_NE(db_, nullptr);
    ASSERT_EQ(db_lock(db_, DB_LOCK_WRITE), 0);
    std::mt19937 rng(7);
    Model model;
    for (int i = 0; i < 150; ++i) {
        const Bytes record = make_record(rng, i);
        model.insert(record);
        ASSERT_EQ(db_insert(db_, record.data()), 0) << engine_error;
    }
    // Delete from the front of the list: each delete leaves the successor
    // current.
    ASSERT_EQ(db_set_position(db_, &model.list.front()), 0);
    model.current = model.list.front();
    while (!model.list.empty()) {
        ASSERT_EQ(db_delete_current(db_), 0) << engine_error;
        model.erase_current();
    }
    ASSERT_EQ(db_close(db_), 0);
    db_ = nullptr;
    check_files(tdb_, fields_, model);
    const RecordImage records = read_record_file(tdb_);
    EXPECT_EQ(records.first, 0u);
    EXPECT_EQ(records.last, 0u);
    EXPECT_EQ(records.count, 0u);
    EXPECT_EQ(records.free_blocks.size(), 150u);
    for (uint16_t f = 0; f < 4; ++f) {
        const IndexImage index =
            read_index_file(index_path(f), fields_[f].key_type, fields_[f].length);
        EXPECT_EQ(index.height, 0u);
        EXPECT_GT(index.free_blocks.size(), 0u);
    }
}


// ---------------------------------------------------------------------------
// The tree's exact shape. A model of the index file follows the insert and
// delete rules step by step (descent, shift into a neighbour before a split,
// borrow before a merge, new root, shrinking root, blocks taken from and
// given back to the free list); after every change the reader's decoding of
// the file must equal the model block for block.

struct ModelNode {
    uint32_t left = 0;
    uint32_t right = 0;
    std::vector<Bytes> keys;
    std::vector<uint32_t> children;  // n + 1 entries in an inner node, none in a leaf
};

struct TreeModel {
    static constexpr uint32_t m = 11;
    static constexpr uint32_t least = (m + 1) / 2 - 1;
    size_t field_length = 0;
    std::map<uint32_t, ModelNode> nodes;
    std::vector<uint32_t> free_list;  // head first
    uint32_t end_block = 1;
    uint32_t root = 0;
    uint32_t first_leaf = 0;
    uint32_t last_leaf = 0;
    uint32_t key_count = 0;
    uint32_t height = 0;
    // (block, position) from the leaf (entry 0) up to the root.
    std::vector<std::pair<uint32_t, uint32_t>> path;

    int cmp(const Bytes& a, const Bytes& b) const {
        return compare_key(cmp_string, field_length, a.data(), b.data());
    }
    bool leaf(const ModelNode& node) const { return node.children.empty(); }

    uint32_t alloc() {
        if (!free_list.empty()) {
            const uint32_t block = free_list.front();
            free_list.erase(free_list.begin());
            return block;
        }
        return end_block++;
    }
    void give_back(uint32_t block) {
        nodes.erase(block);
        free_list.insert(free_list.begin(), block);
    }

    // First key >= `key` (1-based), n + 1 past them all.
    uint32_t search(const ModelNode& node, const Bytes& key, bool* equal) const {
        uint32_t i = 0;
        while (i < node.keys.size() && cmp(node.keys[i], key) < 0) {
            ++i;
        }
        *equal = i < node.keys.size() && cmp(node.keys[i], key) == 0;
        return i + 1;
    }

    bool descend(const Bytes& key) {
        path.assign(height, {0, 0});
        uint32_t block = root;
        for (uint32_t level = height - 1; level >= 1; --level) {
            bool equal = false;
            uint32_t position = search(nodes.at(block), key, &equal);
            if (equal) {
                ++position;  // an equal separator sends the search right
            }
            path[level] = {block, position};
            block = nodes.at(block).children[position - 1];
        }
        bool equal = false;
        path[0] = {block, search(nodes.at(block), key, &equal)};
        return equal;
    }

    // Split of an overfull node; returns the separator and the new block.
    std::pair<Bytes, uint32_t> split(uint32_t b) {
        const uint32_t s_block = alloc();
        ModelNode& n = nodes.at(b);
        ModelNode s;
        s.right = n.right;
        s.left = b;
        const uint32_t old_right = n.right;
        n.right = s_block;
        const uint32_t c = m / 2 + 1;
        Bytes separator;
        if (leaf(n)) {
            s.keys.assign(n.keys.begin() + (c - 1), n.keys.end());
            n.keys.resize(c - 1);
            separator = s.keys.front();
        } else {
            separator = n.keys[c - 1];
            s.keys.assign(n.keys.begin() + c, n.keys.end());
            s.children.assign(n.children.begin() + c, n.children.end());
            n.keys.resize(c - 1);
            n.children.resize(c);
        }
        const bool was_leaf = leaf(n);
        nodes[s_block] = s;
        if (old_right != 0) {
            nodes.at(old_right).left = s_block;
        } else if (was_leaf) {
            last_leaf = s_block;
        }
        return {separator, s_block};
    }

    // Shift between neighbours L and R under P with the separator at a,
    // the counts worked out by the rule's own steps.
    void shift(uint32_t l_block, uint32_t r_block, uint32_t p_block, uint32_t a) {
        ModelNode& l = nodes.at(l_block);
        ModelNode& r = nodes.at(r_block);
        ModelNode& p = nodes.at(p_block);
        const int64_t nl = static_cast<int64_t>(l.keys.size());
        const int64_t nr = static_cast<int64_t>(r.keys.size());
        const bool from_left = nr < nl;
        const int64_t k = (nl > nr ? nl - nr : nr - nl) / 2;
        if (leaf(l)) {
            std::vector<Bytes> all = l.keys;
            all.insert(all.end(), r.keys.begin(), r.keys.end());
            const int64_t keep = from_left ? nl - k : nl + k;
            l.keys.assign(all.begin(), all.begin() + keep);
            r.keys.assign(all.begin() + keep, all.end());
            p.keys[a - 1] = r.keys.front();
            return;
        }
        // Inner nodes: rotate through the parent, move k keys, then the key
        // that goes up depends on which side ended with fewer.
        int64_t l_after;
        int64_t r_after;
        if (from_left) {
            l_after = nl - k;
            r_after = nr + 1 + k;
        } else {
            l_after = nl + 1 + k;
            r_after = nr - k;
        }
        const int64_t keep = r_after < l_after ? l_after - 1 : l_after;
        std::vector<Bytes> all = l.keys;
        all.push_back(p.keys[a - 1]);
        all.insert(all.end(), r.keys.begin(), r.keys.end());
        std::vector<uint32_t> kids = l.children;
        kids.insert(kids.end(), r.children.begin(), r.children.end());
        l.keys.assign(all.begin(), all.begin() + keep);
        p.keys[a - 1] = all[keep];
        r.keys.assign(all.begin() + keep + 1, all.end());
        l.children.assign(kids.begin(), kids.begin() + keep + 1);
        r.children.assign(kids.begin() + keep + 1, kids.end());
    }

    void merge(uint32_t l_block, uint32_t r_block, uint32_t p_block, uint32_t a) {
        ModelNode& l = nodes.at(l_block);
        ModelNode r = nodes.at(r_block);
        ModelNode& p = nodes.at(p_block);
        const bool was_leaf = leaf(l);
        if (!was_leaf) {
            l.keys.push_back(p.keys[a - 1]);
        }
        l.keys.insert(l.keys.end(), r.keys.begin(), r.keys.end());
        l.children.insert(l.children.end(), r.children.begin(), r.children.end());
        give_back(r_block);
        l.right = r.right;
        if (r.right != 0) {
            nodes.at(r.right).left = l_block;
        } else if (was_leaf) {
            last_leaf = l_block;
        }
        p.keys.erase(p.keys.begin() + (a - 1));
        p.children.erase(p.children.begin() + a);
    }

    void grow_root(const Bytes& key, uint32_t child) {
        const uint32_t block = alloc();
        ModelNode node;
        node.keys.push_back(key);
        if (root != 0) {
            node.children = {root, child};
        } else {
            first_leaf = last_leaf = block;
        }
        nodes[block] = node;
        root = block;
        ++height;
    }

    void insert(const Bytes& key) {
        if (height == 0) {
            grow_root(key, 0);
            ++key_count;
            return;
        }
        ASSERT_FALSE(descend(key));
        Bytes item = key;
        uint32_t item_child = 0;
        for (uint32_t level = 0;; ++level) {
            const auto [block, p] = path[level];
            ModelNode& node = nodes.at(block);
            node.keys.insert(node.keys.begin() + (p - 1), item);
            if (!leaf(node)) {
                node.children.insert(node.children.begin() + p, item_child);
            }
            if (node.keys.size() <= m - 1) {
                break;
            }
            if (level == height - 1) {
                const auto [separator, s_block] = split(block);
                grow_root(separator, s_block);
                break;
            }
            const auto [p_block, q] = path[level + 1];
            const ModelNode& parent = nodes.at(p_block);
            if (q - 1 < parent.keys.size()) {
                const uint32_t r_block = parent.children[q];
                if (node.keys.size() + nodes.at(r_block).keys.size() <= 2 * (m - 1)) {
                    shift(block, r_block, p_block, q);
                    break;
                }
            }
            if (q > 1) {
                const uint32_t l_block = parent.children[q - 2];
                if (node.keys.size() + nodes.at(l_block).keys.size() <= 2 * (m - 1)) {
                    shift(l_block, block, p_block, q - 1);
                    break;
                }
            }
            std::tie(item, item_child) = split(block);
        }
        ++key_count;
    }

    void erase(const Bytes& key) {
        ASSERT_TRUE(descend(key));
        nodes.at(path[0].first).keys.erase(nodes.at(path[0].first).keys.begin() +
                                           (path[0].second - 1));
        for (uint32_t level = 0;; ++level) {
            const uint32_t block = path[level].first;
            ModelNode& node = nodes.at(block);
            if (node.keys.size() >= least) {
                break;
            }
            if (level == height - 1) {
                if (!node.keys.empty()) {
                    break;
                }
                root = leaf(node) ? 0 : node.children[0];
                --height;
                if (root == 0) {
                    first_leaf = last_leaf = 0;
                }
                give_back(block);
                break;
            }
            const auto [p_block, q] = path[level + 1];
            const ModelNode& parent = nodes.at(p_block);
            const bool has_right = q - 1 < parent.keys.size();
            const bool has_left = q > 1;
            const uint32_t r_block = has_right ? parent.children[q] : 0;
            const uint32_t l_block = has_left ? parent.children[q - 2] : 0;
            if (has_right && node.keys.size() + nodes.at(r_block).keys.size() >= 2 * least) {
                shift(block, r_block, p_block, q);
                break;
            }
            if (has_left && nodes.at(l_block).keys.size() + node.keys.size() >= 2 * least) {
                shift(l_block, block, p_block, q - 1);
                break;
            }
            if (has_right) {
                merge(block, r_block, p_block, q);
            } else {
                ASSERT_TRUE(has_left);
                merge(l_block, block, p_block, q - 1);
            }
        }
        --key_count;
    }
};

// The file, decoded by the reader, against the model: header, free list,
// and every block's links, keys and children.
void check_tree_file(const std::string& path, const TreeModel& model) {
    const IndexImage x = read_index_file(path, 24, model.field_length);
    EXPECT_EQ(x.root, model.root);
    EXPECT_EQ(x.first_leaf, model.first_leaf);
    EXPECT_EQ(x.last_leaf, model.last_leaf);
    EXPECT_EQ(x.key_count, model.key_count);
    EXPECT_EQ(x.height, model.height);
    EXPECT_EQ(x.free_blocks, model.free_list) << "index free list";
    EXPECT_EQ(x.file.end_block(), model.end_block) << "index file length";
    for (const auto& [block, expected] : model.nodes) {
        if (block >= x.file.end_block()) {
            ADD_FAILURE() << "node " << block << " past the end";
            continue;
        }
        const Node node = read_node(x, block);
        EXPECT_EQ(node.left, expected.left) << "left link of " << block;
        EXPECT_EQ(node.right, expected.right) << "right link of " << block;
        EXPECT_EQ(node.keys, expected.keys) << "keys of " << block;
        std::vector<uint32_t> children = expected.children;
        children.resize(TreeModel::m, 0);
        EXPECT_EQ(node.children, children) << "children of " << block;
    }
}

TEST_F(FormatReaderTest, TreeShapeFollowsTheInsertAndDeleteRules) {
    // The suite's shape: one unique 12-byte string field of key type 24.
    FieldDescriptor name{};
    name.offset = 0;
    name.length = 12;
    name.key_type = 24;
    name.flags = FIELD_INDEXED | FIELD_UNIQUE;
    const std::string tdx = dir_.path + "/SHAPE.TDX";
    std::memcpy(name.index_name, tdx.c_str(), tdx.size() + 1);
    const std::string tdb = dir_.path + "/SHAPE.TDB";
    constexpr uint16_t size = 20;
    ASSERT_EQ(db_create(tdb.c_str(), size, 1, &name), 0) << engine_error;
    db_ = db_open(tdb.c_str(), "r+", 1, &name);
    ASSERT_NE(db_, nullptr) << engine_error;
    ASSERT_EQ(db_lock(db_, DB_LOCK_WRITE), 0);

    Model records;
    TreeModel tree;
    tree.field_length = 12;
    std::mt19937 rng(424242);
    auto key_of = [](const Bytes& record, uint32_t position) {
        Bytes key(record.begin(), record.begin() + 12);
        for (int i = 0; i < 4; ++i) {
            key.push_back(static_cast<uint8_t>(position >> (8 * i)));
        }
        return key;
    };
    auto make = [&](int n) {
        Bytes record(size, 0);
        // Keys that arrive in runs (ascending, descending) and at random, so
        // every rule is met from both sides.
        const std::string text = "N" + std::to_string(100000 + n);
        std::memcpy(record.data(), text.data(), text.size());
        record[12] = static_cast<uint8_t>(n);
        return record;
    };
    Bytes last_deleted;
    int serial = 0;
    for (int step = 0; step < 700; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const bool grow = step < 300 ? rng() % 6 != 0 : step < 550 ? rng() % 3 == 0 : true;
        if (grow || records.records.empty()) {
            Bytes record;
            if (!last_deleted.empty() && rng() % 4 == 0) {
                // The record just deleted comes back in its old block, so its
                // key equals a separator left behind by the delete.
                record = last_deleted;
            } else {
                const int n = step < 100 ? step : step < 200 ? 100000 - step
                                                : static_cast<int>(rng() % 90000);
                record = make(n + 7 * serial++ % 3);
                bool taken = false;
                for (const auto& stored : records.records) {
                    taken = taken || std::memcmp(stored.second.data(), record.data(), 12) == 0;
                }
                if (taken) {
                    continue;
                }
            }
            last_deleted.clear();
            ASSERT_EQ(db_set_position(db_, nullptr), 0);
            records.current = 0;
            const uint32_t position = records.insert(record);
            ASSERT_EQ(db_insert(db_, record.data()), 0) << engine_error;
            ASSERT_NO_FATAL_FAILURE(tree.insert(key_of(record, position)));
        } else {
            auto it = records.records.begin();
            std::advance(it, static_cast<long>(rng() % records.records.size()));
            const uint32_t position = it->first;
            const Bytes record = it->second;
            ASSERT_EQ(db_find(db_, 0, record.data()), 1);
            records.current = position;
            ASSERT_EQ(db_delete_current(db_), 0) << engine_error;
            records.erase_current();
            ASSERT_NO_FATAL_FAILURE(tree.erase(key_of(record, position)));
            last_deleted = record;
        }
        ASSERT_NO_FATAL_FAILURE(check_tree_file(tdx, tree));
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GE(tree.height, 3u);
}

}  // namespace

// ---------------------------------------------------------------------------
// Writers killed at every write of a change.

namespace {

// Every file of the database under test, the journal beside them last.
std::vector<std::string> database_files(const std::string& tdb, const FieldDescriptor* fields) {
    std::vector<std::string> files = {tdb};
    for (uint16_t f = 0; f < FIELD_COUNT; ++f) {
        if ((fields[f].flags & FIELD_INDEXED) != 0) {
            files.push_back(fields[f].index_name);
        }
    }
    files.push_back(tdb.substr(0, tdb.size() - 4) + ".TDJ");
    return files;
}

using FileSet = std::vector<Bytes>;

FileSet read_files(const std::vector<std::string>& files) {
    FileSet bytes;
    for (const std::string& path : files) {
        bytes.push_back(file_exists(path) ? file_bytes(path) : Bytes{});
    }
    return bytes;
}

// Puts every file back as `bytes` held them; an empty journal means none.
void restore_files(const std::vector<std::string>& files, const FileSet& bytes) {
    for (size_t i = 0; i < files.size(); ++i) {
        if (i + 1 == files.size() && bytes[i].empty()) {
            unlink(files[i].c_str());
        } else {
            ASSERT_TRUE(write_file_bytes(files[i], bytes[i])) << files[i];
        }
    }
}

// One change as a suite program makes it: open for writing, write lock,
// the calls, close. 0 when every call succeeded.
enum class ChangeKind { insert, remove, replace, two_deletes };

int run_change(const std::string& tdb, const FieldDescriptor* fields, ChangeKind kind,
               const Bytes& stored, const Bytes& fresh) {
    Database* db = db_open(tdb.c_str(), "r+", FIELD_COUNT, fields);
    if (db == nullptr || db_lock(db, DB_LOCK_WRITE_WAIT) != 0) {
        return 1;
    }
    int result = 0;
    if (kind == ChangeKind::insert) {
        result = db_set_position(db, nullptr) == 0 && db_insert(db, fresh.data()) == 0 ? 0 : 2;
    } else {
        result = db_find(db, 0, stored.data()) == 1 && db_delete_current(db) == 0 ? 0 : 3;
        if (result == 0 && kind == ChangeKind::replace && db_insert(db, fresh.data()) != 0) {
            result = 4;
        }
        // Two deletes one after the other: `fresh` is the second's record.
        if (result == 0 && kind == ChangeKind::two_deletes &&
            (db_find(db, 0, fresh.data()) != 1 || db_delete_current(db) != 0)) {
            result = 6;
        }
    }
    if (db_close(db) != 0 && result == 0) {
        result = 5;
    }
    return result;
}

// Runs the change in a child that the engine kills at its write number
// `kill_at`; true when it was killed (false: it finished first).
bool run_killed(const std::string& tdb, const FieldDescriptor* fields, ChangeKind kind,
                const Bytes& stored, const Bytes& fresh, long kill_at) {
    const pid_t child = fork();
    if (child == 0) {
        block_fault = BlockFault{0, kill_at};
        _exit(run_change(tdb, fields, kind, stored, fresh) == 0 ? 0 : 10);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the change failed before its kill";
        return false;
    }
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    return true;
}

// Recovery alone in a child killed at its write number `kill_at`.
bool recover_killed(const std::string& tdb, long kill_at) {
    const pid_t child = fork();
    if (child == 0) {
        block_fault = BlockFault{0, kill_at};
        _exit(db_recover(tdb.c_str()) >= 0 ? 0 : 10);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "recovery failed";
        return false;
    }
    return true;
}

}  // namespace

// For a database of four indexes and for one shaped like the suite's (one
// index, NAME.TDX), an insert, a delete and a replace (delete and insert
// under one lock) are each run once to count their writes and then once
// per write with the writer killed at that write; every survivor is
// opened (which puts the journal back), and must then hold, byte for
// byte, the files from before the change or those from after it, read
// back by the reader above as the model says, with no journal and no
// update flag left; the suite-shaped one passes tdbtool check as well.
// Each recovery is killed in turn at each of its own writes too, before a
// last open finishes it.
TEST_F(FormatReaderTest, AWriterKilledAtAnyWriteLeavesTheBeforeOrTheAfterState) {
    struct Shape {
        const char* name;
        bool suite;  // only field 0 indexed, into FMT.TDX
    };
    for (const Shape shape : {Shape{"four indexes", false}, Shape{"suite", true}}) {
        SCOPED_TRACE(shape.name);
        FieldDescriptor fields[FIELD_COUNT];
        std::memcpy(fields, fields_, sizeof fields);
        if (shape.suite) {
            for (uint16_t f = 1; f < FIELD_COUNT; ++f) {
                fields[f].flags = 0;
            }
            const std::string name = dir_.path + "/FMT.TDX";
            std::memcpy(fields[0].index_name, name.c_str(), name.size() + 1);
        }
        const std::vector<std::string> files = database_files(tdb_, fields);
        for (const std::string& path : files) {
            unlink(path.c_str());
        }
        ASSERT_EQ(db_create(tdb_.c_str(), RECORD_SIZE, FIELD_COUNT, fields), 0) << engine_error;

        // 40 records: a tree of two levels whose next insert or delete may
        // shift, split, borrow or merge.
        std::mt19937 rng(1102);
        Model before;
        Database* db = db_open(tdb_.c_str(), "r+", FIELD_COUNT, fields);
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
        for (int serial = 0; serial < 40; ++serial) {
            const Bytes record = make_record(rng, serial);
            ASSERT_EQ(db_insert(db, record.data()), 0) << engine_error;
            before.insert(record);
        }
        ASSERT_EQ(db_close(db), 0);
        before.current = 0;
        const FileSet before_files = read_files(files);
        ASSERT_TRUE(before_files.back().empty()) << "a journal is left after the close";

        const uint32_t victim = before.list[before.list.size() / 2];
        const uint32_t second_victim = before.list[before.list.size() / 4];
        const Bytes stored = before.records.at(victim);
        for (const ChangeKind kind : {ChangeKind::insert, ChangeKind::remove, ChangeKind::replace,
                                      ChangeKind::two_deletes}) {
            SCOPED_TRACE(kind == ChangeKind::insert    ? "insert"
                         : kind == ChangeKind::remove  ? "delete"
                         : kind == ChangeKind::replace ? "replace"
                                                       : "two deletes");
            Bytes fresh = make_record(rng, 100);
            Model after = before;
            if (kind != ChangeKind::insert) {
                std::memcpy(fresh.data(), stored.data(), 12);  // the stored record's name
                after.current = victim;
                after.erase_current();
            }
            // Two deletes: a kill may also leave the first done and the
            // second not, each being a change of its own.
            FileSet middle_files;
            if (kind == ChangeKind::two_deletes) {
                ASSERT_NO_FATAL_FAILURE(restore_files(files, before_files));
                ASSERT_EQ(run_change(tdb_, fields, ChangeKind::remove, stored, fresh), 0);
                middle_files = read_files(files);
                fresh = before.records.at(second_victim);
                after.current = second_victim;
                after.erase_current();
            } else if (kind != ChangeKind::remove) {
                after.insert(fresh);
            }

            // Once through, counting the writes.
            ASSERT_NO_FATAL_FAILURE(restore_files(files, before_files));
            block_fault = BlockFault{0, 0};
            ASSERT_EQ(run_change(tdb_, fields, kind, stored, fresh), 0) << engine_error;
            const long writes = block_fault.writes;
            const FileSet after_files = read_files(files);
            ASSERT_TRUE(after_files.back().empty()) << "a journal is left after the close";
            ASSERT_NO_FATAL_FAILURE(check_files(tdb_, fields, after));
            ASSERT_GT(writes, 4);

            int put_back = 0;
            int kept = 0;
            for (long kill_at = 1; kill_at <= writes; ++kill_at) {
                SCOPED_TRACE("killed at write " + std::to_string(kill_at) + " of " +
                             std::to_string(writes));
                ASSERT_NO_FATAL_FAILURE(restore_files(files, before_files));
                ASSERT_TRUE(run_killed(tdb_, fields, kind, stored, fresh, kill_at));
                const FileSet crashed = read_files(files);

                // The recovery killed at each of its writes, then finished.
                for (long again = 1; again < 64; ++again) {
                    ASSERT_NO_FATAL_FAILURE(restore_files(files, crashed));
                    if (!recover_killed(tdb_, again)) {
                        break;
                    }
                    // A second recovery from what the killed one left.
                    Database* check = db_open(tdb_.c_str(), "r", FIELD_COUNT, fields);
                    ASSERT_NE(check, nullptr) << engine_error_name(engine_error);
                    ASSERT_EQ(db_close(check), 0);
                    const FileSet now = read_files(files);
                    ASSERT_TRUE(now == before_files || now == after_files ||
                                (!middle_files.empty() && now == middle_files))
                        << "recovery killed at its write " << again;
                }
                ASSERT_NO_FATAL_FAILURE(restore_files(files, crashed));

                Database* check = db_open(tdb_.c_str(), "r", FIELD_COUNT, fields);
                ASSERT_NE(check, nullptr) << engine_error_name(engine_error);
                ASSERT_EQ(db_close(check), 0);
                const FileSet now = read_files(files);
                if (now == before_files) {
                    ++put_back;
                    ASSERT_NO_FATAL_FAILURE(check_files(tdb_, fields, before));
                } else if (!middle_files.empty() && now == middle_files) {
                    ++kept;
                } else {
                    ASSERT_TRUE(now == after_files) << "neither the state before nor after";
                    ++kept;
                    ASSERT_NO_FATAL_FAILURE(check_files(tdb_, fields, after));
                }
                if (shape.suite) {
                    std::string output;
                    ASSERT_EQ(run_tdbtool_check(dir_.path, "FMT.TDB", &output), 0) << output;
                }
            }
            // The last write ends the change in the journal, so a kill at
            // any write, that one too, puts the change back.
            EXPECT_GT(put_back, 0);
            std::printf("[          ] %d writes: %d put back, %d kept\n", static_cast<int>(writes),
                        put_back, kept);
        }
    }
    block_fault = BlockFault{0, 0};
}
