// Record file: create and open, the doubly linked list under insert, delete
// and next, positions and reads, the slot table, locks and access errors,
// the bytes on disk against the layout, the update flag, and damaged files.
#include "record_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine_error.h"
#include "scratch_dir.h"

namespace {

// The create test below refuses 3, so the short records used here sit right at the accepted limit.
constexpr uint16_t SIZE = 4;  // record size of most cases; block size 12

// Pads with zeros or cuts to SIZE bytes. rec("B") is 'B', 0, 0, 0, while rec("AAAA") fills the
// record and has no terminating NUL.
std::vector<uint8_t> rec(const char* text) {
    std::vector<uint8_t> bytes(SIZE, 0);
    std::memcpy(bytes.data(), text, std::min<size_t>(std::strlen(text), SIZE));
    return bytes;
}

// The bytes a record file should hold: header, then one entry per block.
struct Block {
    // Links are block positions counted from 1, and 0 means there is no neighbour on that side.
    uint32_t next;
    uint32_t prev;
    // Must hold at most SIZE bytes, because image copies it into a block of fixed size without
    // checking.
    std::vector<uint8_t> bytes;
};

// Builds the expected file from plain offsets, without the engine, so a change in what the engine
// writes shows up as a mismatch. The header takes 20 bytes: free head at 0, record size at 4,
// flags at 6, first at 8, last at 12 and count at 16.
std::vector<uint8_t> image(uint32_t free_head, uint16_t flags, uint32_t first, uint32_t last,
                           uint32_t count, const std::vector<Block>& blocks) {
    std::vector<uint8_t> out(RECORD_HEADER_SIZE, 0);
    put_le32_at(out, 0, free_head);
    put_le16_at(out, 4, SIZE);
    put_le16_at(out, 6, flags);
    put_le32_at(out, 8, first);
    put_le32_at(out, 12, last);
    put_le32_at(out, 16, count);
    for (const Block& b : blocks) {
        // The next link is at byte 0, the previous link at byte 4 and the record after both. With
        // SIZE 4 that makes 12 bytes a block.
        std::vector<uint8_t> block(SIZE + RECORD_LINK_SIZE, 0);
        put_le32_at(block, 0, b.next);
        put_le32_at(block, 4, b.prev);
        std::copy(b.bytes.begin(), b.bytes.end(), block.begin() + RECORD_LINK_SIZE);
        // Blocks are written in the order given, so the entry at index 0 is position 1. The order
        // of the list itself is found only in the links.
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

// File offset of the block at position n, which must be 1 or more. block_at(1) is 20 and
// block_at(2) is 32; with four blocks, block_at(5) is 68, the file's length. It holds only for
// files with records of SIZE bytes.
size_t block_at(uint32_t n) {
    return RECORD_HEADER_SIZE + (n - 1) * (SIZE + RECORD_LINK_SIZE);
}

// Gives each test its own directory and one path in it, and closes the handles a test leaves open.
// Tests open through keep or open_locked and close through close_kept, so that the list of open
// handles stays right.
class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = make_scratch_dir();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against an
        // empty directory name.
        ASSERT_FALSE(dir.path.empty());
        path = dir.path + "/DATA.TDB";
    }
    void TearDown() override {
        // Handles come from a table with a fixed number of slots. One left open would still take a
        // slot in the next test of the same process, and the tests that fill the table would fail.
        for (RecordFile* file : opened) {
            record_file_close(file);
        }
        remove_scratch_dir(dir);
    }
    // Passes null through without recording it, so a call that opens a file can be wrapped
    // directly and the caller still sees the failure.
    RecordFile* keep(RecordFile* file) {
        if (file != nullptr) {
            opened.push_back(file);
        }
        return file;
    }
    // Returns null if the open fails. A failed lock is only reported, and the handle still comes
    // back, so the callers' check for null does not prove that the lock is held.
    RecordFile* open_locked(const char* mode, int lock) {
        RecordFile* file = keep(record_file_open(path.c_str(), mode));
        EXPECT_NE(file, nullptr) << "open failed with " << engine_error;
        if (file != nullptr) {
            EXPECT_EQ(record_file_lock(file, lock), 0) << engine_error;
        }
        return file;
    }
    // A new file opened "r+" and write-locked.
    RecordFile* fresh(uint16_t size = SIZE) {
        // Creating refuses a path that exists, so a test that wants a second new file must unlink
        // the first one before calling this again.
        EXPECT_EQ(record_file_create(path.c_str(), size), 0) << engine_error;
        return open_locked("r+", DB_LOCK_WRITE);
    }
    // The handle must leave the list once it is closed, or TearDown would close it a second time.
    // The failed assertion returns from this helper only, not from the test that called it.
    void close_kept(RecordFile* file) {
        ASSERT_EQ(record_file_close(file), 0) << engine_error;
        std::erase(opened, file);
    }
    // A closed file holding the given records in list order, made through
    // the engine (positions 1, 2, ...).
    void make_file(const std::vector<const char*>& texts) {
        RecordFile* file = fresh();
        ASSERT_NE(file, nullptr);
        // Each inserted record becomes the current one and the next goes after it. So {"A", "B",
        // "C"} gives the list A B C at positions 1, 2, 3.
        for (const char* text : texts) {
            ASSERT_EQ(record_insert(file, rec(text).data()), 0) << engine_error;
        }
        close_kept(file);
    }
    uint32_t position(RecordFile* file) {
        // Starts from a value that no test expects, so a call that reports success without storing
        // a position is not taken for 0, which means no current record.
        uint32_t pos = 0xDEAD;
        EXPECT_EQ(record_get_position(file, &pos), 0);
        return pos;
    }
    std::string current_text(RecordFile* file) {
        std::vector<uint8_t> bytes(SIZE);
        if (record_read_whole(file, bytes.data()) != 0) {
            return "<none>";
        }
        // Going through c_str() drops the zero padding, so 'A', 0, 0, 0 compares equal to "A".
        return std::string(bytes.begin(), bytes.end()).c_str();
    }
    // Every record from the first, in list order.
    std::vector<std::string> walk(RecordFile* file) {
        std::vector<std::string> seen;
        // With the current record cleared, the first record_next goes to the head of the list. A
        // complete walk ends with no current record, so a test that needs one must set the
        // position again.
        EXPECT_EQ(record_set_position(file, nullptr), 0);
        // The bound stops a list that loops from hanging the test. It also means that a list of
        // more than 100 records would come back cut short.
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(record_next(file), 0) << engine_error;
            if (position(file) == 0) {
                break;
            }
            seen.push_back(current_text(file));
        }
        return seen;
    }

    ScratchDir dir;
    std::string path;
    // Handles that are still open and that TearDown has to close.
    std::vector<RecordFile*> opened;
};

using Texts = std::vector<std::string>;

TEST_F(RecordFileTest, CreateWritesJustTheHeader) {
    ASSERT_EQ(record_file_create(path.c_str(), 300), 0);
    EXPECT_EQ(engine_error, 0);
    const std::vector<uint8_t> bytes = file_bytes(path);
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(le16_at(bytes, 4), 300);
    // Apart from the record size at offset 4, the header of a new file is zero. The flags at 6 are
    // two bytes wide; the fields at the other offsets are four.
    for (size_t i : {0u, 6u, 8u, 12u, 16u}) {
        EXPECT_EQ(i == 6 ? le16_at(bytes, i) : le32_at(bytes, i), 0u) << "offset " << i;
    }
    RecordFile* file = open_locked("r", DB_LOCK_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->header.record_size, 300);
    EXPECT_EQ(file->header.count, 0u);
    EXPECT_EQ(position(file), 0u);
}

TEST_F(RecordFileTest, CreateAndOpenRefuseBadArguments) {
    ASSERT_EQ(record_file_create(path.c_str(), SIZE), 0);
    const std::string other = dir.path + "/OTHER.TDB";
    struct Case {
        const char* name;
        const char* path;
        uint16_t size;
        int code;
    };
    // A block is the record plus 8 bytes of links and must fit in 16 bits: 65530 + 8 is 65538 and
    // is refused, while 65527 + 8 is 65535 and is accepted at the end of this part.
    const Case cases[] = {
        {"size 3", other.c_str(), 3, ENGINE_E_BAD_ARG},
        {"size 0", other.c_str(), 0, ENGINE_E_BAD_ARG},
        {"block size past 16 bits", other.c_str(), 65530, ENGINE_E_BAD_ARG},
        {"null path", nullptr, SIZE, ENGINE_E_BAD_ARG},
        {"existing file", path.c_str(), SIZE, ENGINE_E_EXISTS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(record_file_create(c.path, c.size), -1) << c.name;
        EXPECT_EQ(engine_error, c.code) << c.name;
    }
    // A refused create must not leave an empty or partial file behind, or the successful create on
    // the same path below would find it there.
    EXPECT_FALSE(file_exists(other));
    EXPECT_EQ(file_bytes(path).size(), 20u) << "an existing file is left alone";
    // The largest size whose block size still fits.
    EXPECT_EQ(record_file_create(other.c_str(), 65527), 0);

    // The modes look like those of fopen, but the ones that create or truncate are refused, and so
    // is "rb". The tests open files with "r" and "r+".
    for (const char* mode : {"w", "w+", "c", "", "rb"}) {
        EXPECT_EQ(record_file_open(path.c_str(), mode), nullptr) << mode;
        EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG) << mode;
    }
    EXPECT_EQ(record_file_open(nullptr, "r"), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    EXPECT_EQ(record_file_open(path.c_str(), nullptr), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
}

TEST_F(RecordFileTest, MissingFileFailsWithCodeTwoAndHoldsNoSlot) {
    const std::string missing = dir.path + "/MISSING.TDB";
    // Runs two more times than there are slots. If a failed open kept its slot, the last rounds
    // would report RECORD_E_NO_SLOT instead of ENGINE_E_MISSING.
    for (int i = 0; i < RECORD_FILE_SLOTS + 2; ++i) {
        ASSERT_EQ(record_file_open(missing.c_str(), "r"), nullptr);
        ASSERT_EQ(engine_error, ENGINE_E_MISSING);
    }
    EXPECT_FALSE(file_exists(missing)) << "a read never creates the file";
    ASSERT_EQ(record_file_create(path.c_str(), SIZE), 0);
    EXPECT_NE(keep(record_file_open(path.c_str(), "r")), nullptr);
}

TEST_F(RecordFileTest, FirstInsertIsFirstAndLastWithNoLinks) {
    RecordFile* file = fresh();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(record_insert(file, rec("AAAA").data()), 0);
    EXPECT_EQ(position(file), 1u);
    EXPECT_EQ(current_text(file), "AAAA");
    EXPECT_EQ(file->header.first, 1u);
    EXPECT_EQ(file->header.last, 1u);
    EXPECT_EQ(file->header.count, 1u);
    // The handle carries the links of the current record, and 0 on both sides means that the
    // record stands alone in the list.
    EXPECT_EQ(file->next_link, 0u);
    EXPECT_EQ(file->prev_link, 0u);
    close_kept(file);
    EXPECT_EQ(file_bytes(path), image(0, 0, 1, 1, 1, {{0, 0, rec("AAAA")}}));
}

TEST_F(RecordFileTest, InsertGoesAfterTheCurrentRecordOrInFrontOfTheFirst) {
    RecordFile* file = fresh();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(record_insert(file, rec("B").data()), 0);  // 1
    ASSERT_EQ(record_insert(file, rec("D").data()), 0);  // 2, after B
    // Clearing the current record is what sends the next insert to the front; otherwise A would go
    // after D, the record inserted last.
    ASSERT_EQ(record_set_position(file, nullptr), 0);
    ASSERT_EQ(record_insert(file, rec("A").data()), 0);  // 3, in front of B
    EXPECT_EQ(position(file), 3u);
    const uint32_t b = 1;
    ASSERT_EQ(record_set_position(file, &b), 0);
    ASSERT_EQ(record_insert(file, rec("C").data()), 0);  // 4, between B and D
    EXPECT_EQ(current_text(file), "C");
    // Positions tell where a block lies, not where the record stands: the list A B C D runs
    // through positions 3, 1, 4, 2. This is why first is 3 and last is 2 after the reopen.
    EXPECT_EQ(walk(file), (Texts{"A", "B", "C", "D"}));
    EXPECT_EQ(file->header.count, 4u);

    // The same list after the file is reopened.
    close_kept(file);
    file = open_locked("r", DB_LOCK_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(walk(file), (Texts{"A", "B", "C", "D"}));
    EXPECT_EQ(file->header.first, 3u);
    EXPECT_EQ(file->header.last, 2u);
}

TEST_F(RecordFileTest, DeleteMakesTheSuccessorCurrent) {
    struct Case {
        const char* name;
        uint32_t doomed;  // position, of records A B C at 1 2 3
        Texts left;
        // Text of the record that must be current after the delete, which is the one that followed
        // the deleted record. The last record has no successor, so its row expects none.
        std::string current;  // "" = none
        uint32_t first;
        uint32_t last;
    };
    const Case cases[] = {
        {"first", 1, {"B", "C"}, "B", 2, 3},
        {"middle", 2, {"A", "C"}, "C", 1, 3},
        {"last", 3, {"A", "B"}, "", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_file({"A", "B", "C"});
        RecordFile* file = open_locked("r+", DB_LOCK_WRITE);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(record_set_position(file, &c.doomed), 0);
        ASSERT_EQ(record_delete(file), 0) << engine_error;
        if (c.current.empty()) {
            EXPECT_EQ(position(file), 0u);
            EXPECT_EQ(current_text(file), "<none>");
            // Relies on the failed read inside current_text just above. Another engine call
            // between the two lines could replace the code.
            EXPECT_EQ(engine_error, RECORD_E_NO_CURRENT);
        } else {
            EXPECT_EQ(current_text(file), c.current);
        }
        EXPECT_EQ(file->header.count, 2u);
        EXPECT_EQ(file->header.first, c.first);
        EXPECT_EQ(file->header.last, c.last);
        // Has to come after the checks on the current record, because walk clears it.
        EXPECT_EQ(walk(file), c.left);
        close_kept(file);
        // The next round calls make_file, which creates the same path and would be refused if the
        // file were still there.
        unlink(path.c_str());
    }
}

TEST_F(RecordFileTest, DeletingTheOnlyRecordEmptiesTheList) {
    make_file({"ONLY"});
    RecordFile* file = open_locked("r+", DB_LOCK_WRITE);
    ASSERT_NE(file, nullptr);
    // A new lock starts with no current record, so this step is needed before the delete has
    // something to act on.
    ASSERT_EQ(record_next(file), 0);
    ASSERT_EQ(record_delete(file), 0);
    EXPECT_EQ(position(file), 0u);
    EXPECT_EQ(file->header.first, 0u);
    EXPECT_EQ(file->header.last, 0u);
    EXPECT_EQ(file->header.count, 0u);
    EXPECT_EQ(record_delete(file), -1);
    EXPECT_EQ(engine_error, RECORD_E_NO_CURRENT);
    close_kept(file);
    // The freed block stays in the file, zero apart from its free link.
    EXPECT_EQ(file_bytes(path), image(1, 0, 0, 0, 0, {{0, 0, rec("")}}));
    // And a new record takes it again.
    file = open_locked("r+", DB_LOCK_WRITE);
    // The insert takes position 1 from the free list instead of adding block 2, and the free head
    // goes back to 0.
    ASSERT_EQ(record_insert(file, rec("NEW").data()), 0);
    EXPECT_EQ(position(file), 1u);
    close_kept(file);
    EXPECT_EQ(file_bytes(path), image(0, 0, 1, 1, 1, {{0, 0, rec("NEW")}}));
}

TEST_F(RecordFileTest, NextPastTheLastLeavesNoneThenStartsAgain) {
    make_file({"A", "B"});
    RecordFile* file = open_locked("r", DB_LOCK_READ);
    ASSERT_NE(file, nullptr);
    // Stepping past the last record succeeds and leaves no current record, and from that state the
    // next step begins at the first record. So a caller sees the end by the position being 0, not
    // by an error.
    const char* expected[] = {"A", "B", "<none>", "A", "B", "<none>"};
    for (const char* text : expected) {
        ASSERT_EQ(record_next(file), 0) << engine_error;
        EXPECT_EQ(current_text(file), text);
    }
    // An empty file: next finds nothing and succeeds.
    close_kept(file);
    unlink(path.c_str());
    file = fresh();
    ASSERT_EQ(record_next(file), 0);
    EXPECT_EQ(position(file), 0u);
}

TEST_F(RecordFileTest, FileBytesFollowTheLayoutThroughInsertsAndDeletes) {
    RecordFile* file = fresh();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(record_insert(file, rec("AAAA").data()), 0);  // 1
    ASSERT_EQ(record_insert(file, rec("BBBB").data()), 0);  // 2 after 1
    ASSERT_EQ(record_set_position(file, nullptr), 0);
    ASSERT_EQ(record_insert(file, rec("CCCC").data()), 0);  // 3 in front: C A B
    const uint32_t a = 1;
    ASSERT_EQ(record_set_position(file, &a), 0);
    // A stands between C and B. Removing it must join C and B to each other, make B current and
    // put block 1 on the free list.
    ASSERT_EQ(record_delete(file), 0);  // C B; block 1 on the free list
    EXPECT_EQ(position(file), 2u);
    ASSERT_EQ(record_file_lock(file, DB_LOCK_NONE), 0);  // writes everything back
    // The list is C (3), then B (2). Block 2 has no next and points back to 3, block 3 points on
    // to 2, and the freed block 1 is all zero because no other free block follows it.
    EXPECT_EQ(file_bytes(path), image(1, 0, 3, 2, 2,
                                      {{0, 0, rec("")},
                                       {0, 3, rec("BBBB")},
                                       {2, 0, rec("CCCC")}}));

    ASSERT_EQ(record_file_lock(file, DB_LOCK_WRITE), 0);
    const uint32_t b = 2;
    ASSERT_EQ(record_set_position(file, &b), 0);
    // B was the last record, so D becomes the last one although it lies in block 1. The header
    // then reads first 3, last 1, count 3.
    ASSERT_EQ(record_insert(file, rec("DDDD").data()), 0);  // reuses 1: C B D
    EXPECT_EQ(position(file), 1u);
    EXPECT_EQ(file->header.free_head, 0u);
    close_kept(file);
    EXPECT_EQ(file_bytes(path), image(0, 0, 3, 1, 3,
                                      {{0, 2, rec("DDDD")},
                                       {1, 3, rec("BBBB")},
                                       {2, 0, rec("CCCC")}}));
}

TEST_F(RecordFileTest, PositionsAndReads) {
    make_file({"ABCD", "EFGH"});
    RecordFile* file = open_locked("r", DB_LOCK_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(position(file), 0u);
    const uint32_t second = 2;
    ASSERT_EQ(record_set_position(file, &second), 0);
    EXPECT_EQ(position(file), 2u);

    struct Case {
        uint16_t offset;
        uint16_t length;
        int result;
        int code;
        const char* bytes;
    };
    // All of offset + length must lie within the 4 bytes of the record. For 65535 and 2 the sum is
    // 65537, which would wrap to 1 in 16 bits and look valid, so it must not be computed that
    // narrowly. Length 0 is a bad argument, not a range error.
    const Case cases[] = {
        {0, 4, 0, 0, "EFGH"},
        {1, 2, 0, 0, "FG"},
        {3, 1, 0, 0, "H"},
        {3, 2, -1, RECORD_E_RANGE, nullptr},
        {4, 1, -1, RECORD_E_RANGE, nullptr},
        {65535, 2, -1, RECORD_E_RANGE, nullptr},
        {0, 0, -1, ENGINE_E_BAD_ARG, nullptr},
    };
    for (const Case& c : cases) {
        // Twice the record size and zeroed, so whatever is read is followed by a NUL and can be
        // compared as a string.
        char out[8] = {};
        EXPECT_EQ(record_read(file, c.offset, out, c.length), c.result) << c.offset << "+" << c.length;
        // The rows that succeed expect 0 here, so a successful read must also clear the code left
        // by an earlier failure.
        EXPECT_EQ(engine_error, c.code) << c.offset << "+" << c.length;
        if (c.bytes != nullptr) {
            EXPECT_STREQ(out, c.bytes);
        }
    }
    EXPECT_EQ(record_read(file, 0, nullptr, 1), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);

    // Position 0 and null both clear the current record.
    const uint32_t zero = 0;
    ASSERT_EQ(record_set_position(file, &zero), 0);
    EXPECT_EQ(position(file), 0u);
    char out[4];
    EXPECT_EQ(record_read(file, 0, out, 1), -1);
    EXPECT_EQ(engine_error, RECORD_E_NO_CURRENT);
    ASSERT_EQ(record_set_position(file, &second), 0);
    ASSERT_EQ(record_set_position(file, nullptr), 0);
    EXPECT_EQ(position(file), 0u);

    // A block past the end is refused and the current record stays.
    const uint32_t first = 1;
    ASSERT_EQ(record_set_position(file, &first), 0);
    // The file has two blocks, so 3 is the first position outside it. The largest value checks
    // that the bound also holds where turning a position into an offset could overflow.
    for (uint32_t past : {3u, 1000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(record_set_position(file, &past), -1) << past;
        EXPECT_EQ(engine_error, BLOCK_E_PAST_END) << past;
        EXPECT_EQ(current_text(file), "ABCD");
    }
    EXPECT_EQ(record_get_position(file, nullptr), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
}

TEST_F(RecordFileTest, LocksAndAccess) {
    make_file({"A"});
    // Two handles on one file, one opened read-only and one writable, so that the limits of the
    // open mode and those of the lock can be told apart.
    RecordFile* reader = keep(record_file_open(path.c_str(), "r"));
    RecordFile* writer = keep(record_file_open(path.c_str(), "r+"));
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(writer, nullptr);
    const uint32_t one = 1;
    char out[4];

    // Nothing but locking works before a lock.
    for (RecordFile* file : {reader, writer}) {
        EXPECT_EQ(record_next(file), -1);
        EXPECT_EQ(engine_error, RECORD_E_NOT_LOCKED);
        uint32_t pos = 0;
        EXPECT_EQ(record_get_position(file, &pos), -1);
        EXPECT_EQ(engine_error, RECORD_E_NOT_LOCKED);
        EXPECT_EQ(record_set_position(file, &one), -1);
        EXPECT_EQ(engine_error, RECORD_E_NOT_LOCKED);
        EXPECT_EQ(record_read(file, 0, out, 1), -1);
        EXPECT_EQ(engine_error, RECORD_E_NOT_LOCKED);
        // Even on the read-only handle the missing lock is what gets reported, the same as for the
        // calls that only read.
        EXPECT_EQ(record_insert(file, rec("X").data()), -1);
        EXPECT_EQ(engine_error, RECORD_E_NOT_LOCKED);
        EXPECT_EQ(record_delete(file), -1);
        EXPECT_EQ(engine_error, RECORD_E_NOT_LOCKED);
    }

    // Lock types against the access of the open.
    struct Case {
        RecordFile* file;
        int type;
        int result;
        int code;
    };
    // The rows run in order and build on each other. They end with the reader holding a read lock
    // and the writer a write lock, which the checks after the loop rely on. A write lock on a
    // read-only open gives RECORD_E_NOT_OPEN, and an unknown type gives ENGINE_E_BAD_ARG.
    const Case cases[] = {
        {reader, DB_LOCK_WRITE, -1, RECORD_E_NOT_OPEN},
        {reader, DB_LOCK_WRITE_WAIT, -1, RECORD_E_NOT_OPEN},
        {reader, 5, -1, ENGINE_E_BAD_ARG},
        {reader, -1, -1, ENGINE_E_BAD_ARG},
        {reader, DB_LOCK_READ, 0, 0},
        {reader, DB_LOCK_READ_WAIT, 0, 0},
        {writer, DB_LOCK_READ_WAIT, 0, 0},
        {writer, DB_LOCK_WRITE_WAIT, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(record_file_lock(c.file, c.type), c.result) << c.type;
        EXPECT_EQ(engine_error, c.code) << c.type;
    }

    // A read lock allows reads but no change, on either handle.
    EXPECT_EQ(record_insert(reader, rec("X").data()), -1);
    EXPECT_EQ(engine_error, RECORD_E_NOT_LOCKED);
    // Goes from the write lock down to a read lock without unlocking in between. The handle was
    // opened for writing, yet the delete is refused, so it is the lock held now that counts.
    ASSERT_EQ(record_file_lock(writer, DB_LOCK_READ), 0);
    ASSERT_EQ(record_set_position(writer, &one), 0);
    EXPECT_EQ(record_delete(writer), -1);
    EXPECT_EQ(engine_error, RECORD_E_NOT_LOCKED);
    EXPECT_EQ(record_read(writer, 0, out, 1), 0);
    ASSERT_EQ(record_file_lock(writer, DB_LOCK_WRITE), 0);
    EXPECT_EQ(position(writer), 1u) << "a change of lock keeps the current record";
    // With the write lock held, the null record is the only thing left to refuse, so the code is
    // that of a bad argument.
    EXPECT_EQ(record_insert(writer, nullptr), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);

    // Unlocking forgets the current record.
    ASSERT_EQ(record_file_lock(writer, DB_LOCK_NONE), 0);
    ASSERT_EQ(record_file_lock(writer, DB_LOCK_READ), 0);
    EXPECT_EQ(position(writer), 0u);
}

TEST_F(RecordFileTest, LockReadsTheHeaderOnlyWhenUnlocked) {
    make_file({"A"});
    RecordFile* first = open_locked("r+", DB_LOCK_READ);
    // Taken while the other handle holds its read lock. The test depends on two handles of the
    // same process not blocking each other.
    RecordFile* second = open_locked("r+", DB_LOCK_WRITE);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(record_insert(second, rec("B").data()), 0);
    // The insert changed the other handle's header and the file, but this handle still works from
    // the copy it read when it was locked.
    EXPECT_EQ(first->header.count, 1u);
    ASSERT_EQ(record_file_lock(first, DB_LOCK_WRITE), 0);
    EXPECT_EQ(first->header.count, 1u) << "already locked: the header is not read again";
    ASSERT_EQ(record_file_lock(second, DB_LOCK_NONE), 0);
    // This handle has held a write lock with the old count of 1. Unlocking must not write that
    // header back, or the count read by the next lock would be 1 instead of 2.
    ASSERT_EQ(record_file_lock(first, DB_LOCK_NONE), 0);
    ASSERT_EQ(record_file_lock(first, DB_LOCK_READ), 0);
    EXPECT_EQ(first->header.count, 2u);
    // The second handle had no current record when it inserted, so B went in front of A.
    EXPECT_EQ(walk(first), (Texts{"B", "A"}));
}

TEST_F(RecordFileTest, TwentySlots) {
    ASSERT_EQ(record_file_create(path.c_str(), SIZE), 0);
    std::vector<RecordFile*> files;
    for (int i = 0; i < RECORD_FILE_SLOTS; ++i) {
        // Read-only and writable opens share the same slots, so the two modes alternate here.
        RecordFile* file = keep(record_file_open(path.c_str(), i % 2 == 0 ? "r" : "r+"));
        ASSERT_NE(file, nullptr) << i << ": " << engine_error;
        files.push_back(file);
    }
    EXPECT_EQ(record_file_open(path.c_str(), "r"), nullptr);
    EXPECT_EQ(engine_error, RECORD_E_NO_SLOT);
    // The slot is taken before the mode is looked at.
    EXPECT_EQ(record_file_open(path.c_str(), "w"), nullptr);
    EXPECT_EQ(engine_error, RECORD_E_NO_SLOT);
    const std::string other = dir.path + "/OTHER.TDB";
    // Creating a file needs a free slot too, and it must fail before anything appears on disk.
    EXPECT_EQ(record_file_create(other.c_str(), SIZE), -1);
    EXPECT_EQ(engine_error, RECORD_E_NO_SLOT);
    EXPECT_FALSE(file_exists(other));

    // A closed slot is no longer a handle, and it can be taken again.
    RecordFile* closed = files[7];
    close_kept(closed);
    // The pointer still names a slot of the table, but one that is not open, hence
    // RECORD_E_NOT_OPEN. A pointer from outside the table gives ENGINE_E_BAD_ARG instead.
    EXPECT_EQ(record_file_lock(closed, DB_LOCK_READ), -1);
    EXPECT_EQ(engine_error, RECORD_E_NOT_OPEN);
    EXPECT_EQ(record_file_close(closed), -1);
    EXPECT_EQ(engine_error, RECORD_E_NOT_OPEN);
    // The other slots are all taken, so the open has to hand back the very slot just closed. A
    // stale copy of that pointer would from here on refer to the new open.
    EXPECT_EQ(keep(record_file_open(path.c_str(), "r")), closed);
}

TEST_F(RecordFileTest, HandlesNotFromTheTableAreRefused) {
    make_file({"A"});
    RecordFile* real = open_locked("r+", DB_LOCK_WRITE);
    ASSERT_NE(real, nullptr);
    RecordFile fake = *real;  // a copy looks right but is no slot of the table
    const uint32_t one = 1;
    char out[4];
    uint32_t pos = 0;
    // The initialisers run from top to bottom. Each result is checked in the loop, but
    // engine_error after the array belongs only to the last call, the close of null, which is why
    // record_next on the copy is repeated below for its code.
    const int results[] = {
        record_file_lock(&fake, DB_LOCK_READ),
        record_insert(&fake, rec("X").data()),
        record_delete(&fake),
        record_next(&fake),
        record_get_position(&fake, &pos),
        record_set_position(&fake, &one),
        record_read(&fake, 0, out, 1),
        record_read_whole(&fake, out),
        record_begin_change(&fake),
        record_end_change(&fake),
        record_file_close(&fake),
        record_file_close(nullptr),
    };
    for (size_t i = 0; i < std::size(results); ++i) {
        EXPECT_EQ(results[i], -1) << "call " << i;
    }
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    EXPECT_EQ(record_next(&fake), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    // The copy holds the same contents as the open slot. Had one of the calls accepted it, a close
    // or a delete could have reached the file behind the real handle.
    EXPECT_EQ(walk(real), (Texts{"A"})) << "the real handle is untouched";
}

// The update flag on disk, read by a second handle while the first one is
// in the middle of a change: what a process killed at that moment leaves.
TEST_F(RecordFileTest, UpdateFlagIsOnDiskForTheWholeOfAHeldChange) {
    make_file({"A"});
    RecordFile* file = open_locked("r+", DB_LOCK_WRITE);
    ASSERT_NE(file, nullptr);
    // Reads the whole file again on each call and takes the two bytes at offset 6, so it shows
    // what has reached the file and not what the handle remembers.
    auto flag_on_disk = [&] { return le16_at(file_bytes(path), 6); };

    ASSERT_EQ(record_begin_change(file), 0);
    EXPECT_EQ(flag_on_disk(), 1);
    // The flag alone makes a second open fail, although the list in the file is still intact at
    // this point.
    EXPECT_EQ(record_file_open(path.c_str(), "r"), nullptr);
    EXPECT_EQ(engine_error, RECORD_E_CORRUPT);
    EXPECT_EQ(record_begin_change(file), -1) << "a change is already held";

    ASSERT_EQ(record_next(file), 0);
    ASSERT_EQ(record_insert(file, rec("B").data()), 0);
    // An insert on its own clears the flag when it finishes. Inside a held change it must leave
    // the flag set until record_end_change.
    EXPECT_EQ(flag_on_disk(), 1);
    EXPECT_EQ(record_file_open(path.c_str(), "r"), nullptr);
    EXPECT_EQ(engine_error, RECORD_E_CORRUPT);
    ASSERT_EQ(record_delete(file), 0);
    // Deleting B, the last record, already leaves none current. Clearing it here makes plain that
    // C goes in front of A, which the final walk checks.
    ASSERT_EQ(record_set_position(file, nullptr), 0);
    ASSERT_EQ(record_insert(file, rec("C").data()), 0);
    EXPECT_EQ(flag_on_disk(), 1);

    ASSERT_EQ(record_end_change(file), 0);
    EXPECT_EQ(flag_on_disk(), 0);
    EXPECT_EQ(record_end_change(file), -1) << "no change is held";
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    RecordFile* reader = open_locked("r", DB_LOCK_READ);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(walk(reader), (Texts{"C", "A"}));
    EXPECT_EQ(reader->header.count, 2u);
}

TEST_F(RecordFileTest, PlainChangesClearTheFlagAndNeedNoHeldChange) {
    RecordFile* file = fresh();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(record_insert(file, rec("A").data()), 0);
    ASSERT_EQ(record_insert(file, rec("B").data()), 0);
    // B is current after its insert, so it is the one removed. Block 2 goes on the free list and A
    // is left as the only record.
    ASSERT_EQ(record_delete(file), 0);
    // Without an unlock or close, the file already holds the finished change.
    EXPECT_EQ(file_bytes(path), image(2, 0, 1, 1, 1, {{0, 0, rec("A")}, {0, 0, rec("")}}));
    EXPECT_EQ(record_begin_change(file), 0);
    // Changing to a read lock is allowed while a change is held, but the change can then no longer
    // be ended: the missing write lock is reported although there is a change to end.
    EXPECT_EQ(record_file_lock(file, DB_LOCK_READ), 0);
    EXPECT_EQ(record_end_change(file), -1) << "ending a change needs the write lock";
    EXPECT_EQ(engine_error, RECORD_E_NOT_LOCKED);
}

TEST_F(RecordFileTest, AHeldChangeThatNeverEndsLeavesTheFileRefused) {
    make_file({"A"});
    RecordFile* file = open_locked("r+", DB_LOCK_WRITE);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(record_begin_change(file), 0);
    ASSERT_EQ(record_insert(file, rec("B").data()), 0);
    // Unlocking succeeds but does not finish the change, so the flag stays in the file.
    ASSERT_EQ(record_file_lock(file, DB_LOCK_NONE), 0);
    // Locking from the unlocked state reads the header again, so even the handle that started the
    // change is refused. It can still be closed.
    EXPECT_EQ(record_file_lock(file, DB_LOCK_WRITE), -1);
    EXPECT_EQ(engine_error, RECORD_E_CORRUPT);
    close_kept(file);
    for (const char* mode : {"r", "r+"}) {
        EXPECT_EQ(record_file_open(path.c_str(), mode), nullptr) << mode;
        EXPECT_EQ(engine_error, RECORD_E_CORRUPT) << mode;
    }
}

TEST_F(RecordFileTest, UpdateFlagRefusesOpenAndFirstLock) {
    make_file({"A"});
    std::vector<uint8_t> good = file_bytes(path);
    // All three values have bit 0 set; 3 and 0xFFFF check that further bits beside it do not hide
    // the flag.
    for (uint16_t flags : {uint16_t{1}, uint16_t{3}, uint16_t{0xFFFF}}) {
        std::vector<uint8_t> bad = good;
        put_le16_at(bad, 6, flags);
        ASSERT_TRUE(write_file_bytes(path, bad));
        for (const char* mode : {"r", "r+"}) {
            EXPECT_EQ(record_file_open(path.c_str(), mode), nullptr) << flags << mode;
            EXPECT_EQ(engine_error, RECORD_E_CORRUPT) << flags << mode;
        }
    }
    // Set after the open: the first lock reads the header and refuses it,
    // for a read-only handle as for a writable one.
    ASSERT_TRUE(write_file_bytes(path, good));
    // Both handles must be opened while the file is good, because the flag written below would
    // already stop the open.
    RecordFile* reader = keep(record_file_open(path.c_str(), "r"));
    RecordFile* writer = keep(record_file_open(path.c_str(), "r+"));
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(writer, nullptr);
    std::vector<uint8_t> bad = good;
    put_le16_at(bad, 6, 1);
    ASSERT_TRUE(write_file_bytes(path, bad));
    EXPECT_EQ(record_file_lock(reader, DB_LOCK_READ), -1);
    EXPECT_EQ(engine_error, RECORD_E_CORRUPT);
    EXPECT_EQ(record_file_lock(writer, DB_LOCK_WRITE), -1);
    EXPECT_EQ(engine_error, RECORD_E_CORRUPT);
    EXPECT_EQ(record_next(reader), -1) << "the failed lock leaves the file unlocked";
    EXPECT_EQ(engine_error, RECORD_E_NOT_LOCKED);
}

// Headers that cannot belong to their file, on a good file of records
// A B C at positions 1 2 3 and a freed block 4.
TEST_F(RecordFileTest, DamagedHeadersAreRefusedAtOpen) {
    make_file({"A", "B", "C", "D"});
    {
        // Deleting the record at position 4 gives a header in which each field but the flags is
        // nonzero, with a free head of 4, so every kind of damage below has something to change.
        RecordFile* file = open_locked("r+", DB_LOCK_WRITE);
        const uint32_t last = 4;
        ASSERT_EQ(record_set_position(file, &last), 0);
        ASSERT_EQ(record_delete(file), 0);
        close_kept(file);
    }
    const std::vector<uint8_t> good = file_bytes(path);
    ASSERT_EQ(good.size(), block_at(5));
    ASSERT_EQ(le32_at(good, 0), 4u);

    struct Case {
        const char* name;
        size_t offset;  // header field, or SIZE_MAX to cut the file
        // New value of the field or, when offset is SIZE_MAX, the length the file is cut to.
        uint32_t value;
        int width;
        int code;
    };
    // Each row breaks one rule between the header and a file of four 12-byte blocks. A cut at 49
    // leaves 29 bytes after the header, which is no whole number of blocks; record size 5 would
    // need 13-byte blocks, and 48 bytes do not divide by 13. First and last must both be zero or
    // both be set, and count cannot exceed 4.
    const Case cases[] = {
        {"empty file", SIZE_MAX, 0, 0, BLOCK_E_PAST_END},
        {"shorter than the header", SIZE_MAX, 12, 0, BLOCK_E_PAST_END},
        {"cut inside a block", SIZE_MAX, static_cast<uint32_t>(block_at(3) + 5), 0, RECORD_E_DAMAGED},
        {"record size 0", 4, 0, 2, RECORD_E_DAMAGED},
        {"record size 3", 4, 3, 2, RECORD_E_DAMAGED},
        {"record size past the block size", 4, 65535, 2, RECORD_E_DAMAGED},
        {"record size not the blocks'", 4, 5, 2, RECORD_E_DAMAGED},
        {"first past the end", 8, 5, 4, RECORD_E_DAMAGED},
        {"first huge", 8, 0xFFFFFFFF, 4, RECORD_E_DAMAGED},
        {"last past the end", 12, 9, 4, RECORD_E_DAMAGED},
        {"first empty, last not", 8, 0, 4, RECORD_E_DAMAGED},
        {"last empty, first not", 12, 0, 4, RECORD_E_DAMAGED},
        {"count 0 with records", 16, 0, 4, RECORD_E_DAMAGED},
        {"count above the blocks", 16, 5, 4, RECORD_E_DAMAGED},
        {"count huge", 16, 0xFFFFFFFF, 4, RECORD_E_DAMAGED},
        {"free head past the end", 0, 5, 4, RECORD_E_DAMAGED},
    };
    for (const Case& c : cases) {
        // Starts from the good bytes in each round, so that only one thing is wrong at a time.
        std::vector<uint8_t> bad = good;
        if (c.offset == SIZE_MAX) {
            bad.resize(c.value);
        } else if (c.width == 2) {
            put_le16_at(bad, c.offset, static_cast<uint16_t>(c.value));
        } else {
            put_le32_at(bad, c.offset, c.value);
        }
        ASSERT_TRUE(write_file_bytes(path, bad));
        for (const char* mode : {"r", "r+"}) {
            EXPECT_EQ(record_file_open(path.c_str(), mode), nullptr) << c.name << " " << mode;
            EXPECT_EQ(engine_error, c.code) << c.name << " " << mode;
        }
        // The "r+" open counts here too: it must not repair, flag or extend a file that it
        // refuses.
        EXPECT_EQ(file_bytes(path), bad) << c.name << ": a refused file is not touched";
    }
    // No slot is held by any of the refused opens.
    ASSERT_TRUE(write_file_bytes(path, good));
    // Filling the complete table works only if each failed open above gave its slot back.
    for (int i = 0; i < RECORD_FILE_SLOTS; ++i) {
        ASSERT_NE(keep(record_file_open(path.c_str(), "r")), nullptr) << i;
    }
}

TEST_F(RecordFileTest, DamageSeenAtTheFirstLockIsRefused) {
    make_file({"A", "B"});
    RecordFile* file = keep(record_file_open(path.c_str(), "r"));
    ASSERT_NE(file, nullptr);
    std::vector<uint8_t> bad = file_bytes(path);
    put_le32_at(bad, 12, 7);  // last past the end
    ASSERT_TRUE(write_file_bytes(path, bad));
    EXPECT_EQ(record_file_lock(file, DB_LOCK_READ), -1);
    EXPECT_EQ(engine_error, RECORD_E_DAMAGED);
    // Puts last back to 2, so that the record size is the only damage left. Writing the low two
    // bytes is enough, since the upper two are already zero.
    put_le16_at(bad, 12, 2);
    put_le16_at(bad, 4, 8);  // another record size than the one opened
    ASSERT_TRUE(write_file_bytes(path, bad));
    // The lock before this one failed and left the handle unlocked, so this call reads the header
    // afresh and sees the second kind of damage.
    EXPECT_EQ(record_file_lock(file, DB_LOCK_READ), -1);
    EXPECT_EQ(engine_error, RECORD_E_DAMAGED);
    // The refused header must not replace the one the handle holds, or its record size would no
    // longer match the blocks it was opened with.
    EXPECT_EQ(file->header.record_size, SIZE);
}

// Links that cannot be followed: the walk stops with RECORD_E_DAMAGED
// within the number of blocks, never loops and never reads past the end.
TEST_F(RecordFileTest, DamagedLinksStopTheWalk) {
    make_file({"A", "B", "C", "D"});
    const std::vector<uint8_t> good = file_bytes(path);
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
        int code;
    };
    // In the good file the links run 1, 2, 3, 4 and back. The next link is at the start of a block
    // and the previous link 4 bytes further on. In "next skips a record", block 1 leads to 3, but
    // 3 names 2 as its previous, so the two sides disagree. In the last row the links are good and
    // the count of 3 is wrong.
    const Case cases[] = {
        {"next past the end", block_at(2), 9, RECORD_E_DAMAGED},
        {"next huge", block_at(2), 0xFFFFFFFF, RECORD_E_DAMAGED},
        {"previous past the end", block_at(3) + 4, 5, RECORD_E_DAMAGED},
        {"loop back to the first", block_at(3), 1, RECORD_E_DAMAGED},
        {"link to itself", block_at(2), 2, RECORD_E_DAMAGED},
        {"previous does not lead back", block_at(3) + 4, 1, RECORD_E_DAMAGED},
        {"next skips a record", block_at(1), 3, RECORD_E_DAMAGED},
        {"last record has a next", block_at(4), 2, RECORD_E_DAMAGED},
        {"first record has a previous", block_at(1) + 4, 3, RECORD_E_DAMAGED},
        {"count one short", 16, 3, RECORD_E_DAMAGED},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        put_le32_at(bad, c.offset, c.value);
        ASSERT_TRUE(write_file_bytes(path, bad));
        // Both the open and the lock must succeed, because each header is still possible for a
        // file of four blocks. The damage can only show while the links are followed.
        RecordFile* file = open_locked("r", DB_LOCK_READ);
        ASSERT_NE(file, nullptr) << c.name;
        int failures = 0;
        int steps = 0;
        // The bound keeps the test finite even if a loop goes unnoticed. In that case no failure
        // is counted, and the check after the loop reports it.
        for (; steps < 10; ++steps) {
            if (record_next(file) != 0) {
                ++failures;
                EXPECT_EQ(engine_error, c.code) << c.name;
                break;
            }
            if (position(file) == 0) {
                break;
            }
        }
        EXPECT_EQ(failures, 1) << c.name << " walked " << steps << " steps";
        // Counts the steps that succeeded before the failure, which can be no more than the four
        // records.
        EXPECT_LE(steps, 4) << c.name;
        close_kept(file);
    }
}

TEST_F(RecordFileTest, CountAboveTheListIsSeenAtTheEndOfTheWalk) {
    make_file({"A", "B", "C"});
    {
        RecordFile* file = open_locked("r+", DB_LOCK_WRITE);
        ASSERT_EQ(record_next(file), 0);
        ASSERT_EQ(record_delete(file), 0);  // B C, block 1 free
        close_kept(file);
    }
    std::vector<uint8_t> bad = file_bytes(path);
    // The file has three blocks, one of them free, so a count of 3 passes the checks at open. Only
    // the walk can tell that the list holds two records.
    put_le32_at(bad, 16, 3);
    ASSERT_TRUE(write_file_bytes(path, bad));
    RecordFile* file = open_locked("r", DB_LOCK_READ);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(record_next(file), 0);
    ASSERT_EQ(record_next(file), 0);
    EXPECT_EQ(current_text(file), "C");
    // C is the last record, and at this point two have been seen against a count of 3. A good file
    // would succeed here with position 0.
    EXPECT_EQ(record_next(file), -1);
    EXPECT_EQ(engine_error, RECORD_E_DAMAGED);
    EXPECT_EQ(position(file), 0u);
}

// Changes check the neighbours they rely on before anything is written, so
// a damaged list is refused and left as it was.
TEST_F(RecordFileTest, ChangesOnADamagedListAreRefusedBeforeWriting) {
    make_file({"A", "B", "C"});
    std::vector<uint8_t> bad = file_bytes(path);
    // Should be 2. B still points on to C, so the two no longer agree about being neighbours.
    put_le32_at(bad, block_at(3) + 4, 1);  // C says A comes before it
    ASSERT_TRUE(write_file_bytes(path, bad));
    RecordFile* file = open_locked("r+", DB_LOCK_WRITE);
    ASSERT_NE(file, nullptr);
    const uint32_t b = 2;
    // Going to B succeeds. The damage matters only to a change next to it: deleting B, or
    // inserting after it, must rewrite the previous link of C and so checks it first.
    ASSERT_EQ(record_set_position(file, &b), 0);
    EXPECT_EQ(record_delete(file), -1);
    EXPECT_EQ(engine_error, RECORD_E_DAMAGED);
    EXPECT_EQ(record_insert(file, rec("X").data()), -1);
    EXPECT_EQ(engine_error, RECORD_E_DAMAGED);
    ASSERT_EQ(record_file_lock(file, DB_LOCK_NONE), 0);
    // The flags are part of this comparison, so the refusals must come before the update flag is
    // written. A refused change would otherwise lock the file out for later opens.
    EXPECT_EQ(file_bytes(path), bad);
}

// A free list that hands out a live record: the insert is refused instead
// of overwriting it, and the file is left flagged.
TEST_F(RecordFileTest, FreeListPointingAtALiveRecordIsRefused) {
    make_file({"A", "B", "C"});
    std::vector<uint8_t> bad = file_bytes(path);
    // Names block 2, which holds B, as the first free block. The number lies within the file, so
    // the open accepts it.
    put_le32_at(bad, 0, 2);
    ASSERT_TRUE(write_file_bytes(path, bad));
    RecordFile* file = open_locked("r+", DB_LOCK_WRITE);
    ASSERT_NE(file, nullptr);
    // The damage is found only when the insert takes its block, by which time the flag is already
    // on disk. That is why this failure leaves a mark and the one on a damaged neighbour does not.
    EXPECT_EQ(record_insert(file, rec("X").data()), -1);
    EXPECT_EQ(engine_error, RECORD_E_DAMAGED);
    EXPECT_EQ(record_insert(file, rec("Y").data()), -1) << "no change after one broke off";
    EXPECT_EQ(engine_error, RECORD_E_CORRUPT);
    close_kept(file);
    const std::vector<uint8_t> after = file_bytes(path);
    EXPECT_EQ(le16_at(after, 6), 1) << "the update flag stays";
    // Compares from offset 8, leaving out the free head, record size and flags. First, last, count
    // and all the blocks must be unchanged.
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 8, after.end()),
              std::vector<uint8_t>(bad.begin() + 8, bad.end()))
        << "no record was overwritten";
    EXPECT_EQ(record_file_open(path.c_str(), "r"), nullptr);
    EXPECT_EQ(engine_error, RECORD_E_CORRUPT);
}

// A file that cannot grow: the insert fails at its last flush and says so,
// the flag written at its start stays in the file, and the handle takes no
// further change. Once the writes get through, the change is whole.
TEST_F(RecordFileTest, InsertThatCannotBeWrittenLeavesTheFileFlagged) {
    make_file({"A"});
    RecordFile* file = open_locked("r+", DB_LOCK_WRITE);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(record_next(file), 0);
    // The limit applies to the whole process, so the old value is kept to be put back afterwards.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction ignore {};
    struct sigaction previous {};
    // By default SIGXFSZ ends the process. With it ignored, a write past the limit fails with
    // EFBIG and the engine can report it.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit limited = saved;
    // block_at(2) is 32, so bytes 0 to 31 can still be rewritten, among them the update flag at 6,
    // but block 2 at 32 to 43 cannot be added.
    limited.rlim_cur = block_at(2);  // the header and block 1, no more
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int inserted = record_insert(file, rec("B").data());
    // Copied at once, since the second insert below sets engine_error again.
    const int code = engine_error;
    const int again = record_insert(file, rec("C").data());
    const int again_code = engine_error;
    // The limit and the signal action are restored before any check runs. Nothing between setting
    // the limit and this line can return early, so a failure cannot leave later tests or the test
    // output under the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(inserted, -1);
    // A failed write passes the system's own errno value through engine_error instead of one of
    // the engine's codes.
    EXPECT_EQ(code, EFBIG);
    EXPECT_EQ(again, -1);
    EXPECT_EQ(again_code, RECORD_E_CORRUPT);
    EXPECT_EQ(record_begin_change(file), -1);
    EXPECT_EQ(engine_error, RECORD_E_CORRUPT);
    EXPECT_EQ(le16_at(file_bytes(path), 6), 1);
    EXPECT_EQ(record_file_open(path.c_str(), "r"), nullptr);
    EXPECT_EQ(engine_error, RECORD_E_CORRUPT);

    // The limit is gone, so the close can write what the failed insert left pending and clear the
    // flag. Only then can the file be opened again with B in it.
    close_kept(file);
    RecordFile* reader = open_locked("r", DB_LOCK_READ);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(walk(reader), (Texts{"A", "B"}));
}

TEST_F(RecordFileTest, ManyRecordsThroughTheCacheReadBackAfterReopen) {
    RecordFile* file = fresh(32);
    ASSERT_NE(file, nullptr);
    std::vector<uint8_t> record(32, 0);
    for (int i = 0; i < 200; ++i) {
        // "rec 000" takes 7 characters and a NUL, and the rest of the 32 bytes stays zero.
        std::snprintf(reinterpret_cast<char*>(record.data()), record.size(), "rec %03d", i);
        ASSERT_EQ(record_insert(file, record.data()), 0) << i;
    }
    // Delete every third record by walking the list.
    ASSERT_EQ(record_set_position(file, nullptr), 0);
    ASSERT_EQ(record_next(file), 0);
    // At the start of round i, record i is current. A delete already moves on to the successor, so
    // only the other branch steps forward; doing both would skip a record.
    for (int i = 0; i < 200; ++i) {
        if (i % 3 == 0) {
            ASSERT_EQ(record_delete(file), 0) << i;
        } else {
            ASSERT_EQ(record_next(file), 0) << i;
        }
    }
    // Record 199 is not deleted, since 199 % 3 is 1, so the last round steps past the end of the
    // list.
    EXPECT_EQ(position(file), 0u);
    close_kept(file);

    file = open_locked("r", DB_LOCK_READ);
    ASSERT_NE(file, nullptr);
    // Of the numbers 0 to 199, 67 divide by three (0 to 198), which leaves 133 records.
    EXPECT_EQ(file->header.count, 133u);
    int expected = 0;
    // The walk helper does not suit this file: it stops after 100 records, and current_text reads
    // into a buffer of SIZE bytes while these records have 32.
    for (;;) {
        ASSERT_EQ(record_next(file), 0) << engine_error;
        if (position(file) == 0) {
            break;
        }
        // Skips the numbers that were deleted: after "rec 002" expected is 3, and it moves on to 4
        // before the compare.
        while (expected % 3 == 0) {
            ++expected;
        }
        char want[32];
        std::snprintf(want, sizeof want, "rec %03d", expected++);
        ASSERT_EQ(record_read_whole(file, record.data()), 0);
        EXPECT_STREQ(reinterpret_cast<char*>(record.data()), want);
    }
    // The last record read is 199 and the increment leaves 200, so the walk did not stop early.
    EXPECT_EQ(expected, 200);
}

}  // namespace
