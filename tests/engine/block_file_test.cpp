// Block file: layout on disk, end block number, free list, buffer cache and
// its recency chain, locks, slot table and error codes.
#include "block_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine_error.h"
#include "scratch_dir.h"

namespace {

// Drives the block file calls against a real file in a scratch directory and checks three things
// after them: the return value, the code left in engine_error and the bytes on disk. SetUp makes
// the directory, create_and_open lays down a header and reopens the file, keep records each handle
// in opened, and TearDown closes what is still listed there before the directory goes. A handle
// closed early has to leave opened too, as close_kept does, or TearDown closes it a second time.
// The offsets in the tests follow one layout: the header first, then blocks counted from 1, so
// block n starts at header size + (n - 1) * block size.
class BlockFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = make_scratch_dir();
        ASSERT_FALSE(dir.path.empty());
        path = dir.path + "/data.blk";
    }
    void TearDown() override {
        // Runs after a failed ASSERT as well, so a test that stops halfway still gives its handles
        // back. block_open draws on a table of BLOCK_FILE_SLOTS handles, and one left open would
        // be missing for a later test in the same process.
        for (BlockFile* file : opened) {
            block_close(file);
        }
        remove_scratch_dir(dir);
    }
    // Creates a file with an 8-byte header (free head 0) and no blocks,
    // then opens it with the given mode and cache.
    BlockFile* create_and_open(uint16_t block_size, uint16_t buffers, const char* mode = "r+") {
        // Mode "c" refuses a file that exists, so this helper works once per path. The close puts
        // the header on disk, and the reopened handle then starts with end block 1.
        BlockFile* file = block_open(path.c_str(), "c", 8, block_size, 0);
        EXPECT_NE(file, nullptr);
        // The first four bytes are the free list's head, 0 for an empty list. The letters after
        // them let a test see whether a change to the head left the rest of the header alone.
        const uint8_t header[8] = {0, 0, 0, 0, 'H', 'D', 'R', '!'};
        EXPECT_EQ(block_write_whole_header(file, header), 0);
        EXPECT_EQ(block_close(file), 0);
        return keep(block_open(path.c_str(), mode, 8, block_size, buffers));
    }
    // A failed open passes through as null and is not recorded, so the call can wrap block_open
    // directly and the test asserts on the result.
    BlockFile* keep(BlockFile* file) {
        if (file != nullptr) {
            opened.push_back(file);
        }
        return file;
    }
    // The ASSERT leaves only this helper, not the calling test. When the close fails, the handle
    // stays in opened and TearDown tries it again.
    void close_kept(BlockFile* file) {
        ASSERT_EQ(block_close(file), 0);
        std::erase(opened, file);
    }
    // One repeated value per block, so a single byte read back tells which block it came from.
    std::vector<uint8_t> block_of(uint8_t fill, uint16_t size) {
        return std::vector<uint8_t>(size, fill);
    }

    ScratchDir dir;
    std::string path;
    // Handles TearDown still has to close.
    std::vector<BlockFile*> opened;
};

TEST_F(BlockFileTest, CreatedFileIsEmptyUntilTheWholeHeaderIsWritten) {
    BlockFile* file = keep(block_open(path.c_str(), "c", 8, 16, 2));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(block_end(file), 0u);
    uint8_t header[8] = {};
    // Offset and length fit the header, yet the read fails: with end number 0 not even the header
    // exists. Writing the whole header is what raises the end to 1, and a partial header write
    // cannot stand in for it.
    EXPECT_EQ(block_read_header(file, 0, header, 8), -1);
    EXPECT_EQ(engine_error, BLOCK_E_PAST_END);
    EXPECT_EQ(block_write_header(file, 4, header, 4), -1);
    EXPECT_EQ(engine_error, BLOCK_E_PAST_END);

    const uint8_t written[8] = {0, 0, 0, 0, 1, 2, 3, 4};
    EXPECT_EQ(block_write_whole_header(file, written), 0);
    EXPECT_EQ(engine_error, 0);
    EXPECT_EQ(block_end(file), 1u);
    EXPECT_TRUE(file_bytes(path).empty()) << "nothing reaches the file before a flush";
    close_kept(file);
    EXPECT_EQ(file_bytes(path), std::vector<uint8_t>(written, written + 8));
}

TEST_F(BlockFileTest, OpenModesAndSystemCodes) {
    EXPECT_EQ(block_open(path.c_str(), "r", 8, 16, 0), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_MISSING);
    EXPECT_EQ(block_open(path.c_str(), "r+", 8, 16, 0), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_MISSING);
    // "w" alone is no known mode, though "w+" further down is. The file is still missing here, so
    // the bad-argument code for the mode, the zero block size and the null path also shows that
    // arguments are judged before the missing file is reported.
    EXPECT_EQ(block_open(path.c_str(), "w", 8, 16, 0), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    EXPECT_EQ(block_open(path.c_str(), "r", 8, 0, 0), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    EXPECT_EQ(block_open(nullptr, "r", 8, 16, 0), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);

    ASSERT_TRUE(write_file_bytes(path, std::vector<uint8_t>(8 + 16, 7)));
    EXPECT_EQ(block_open(path.c_str(), "c", 8, 16, 0), nullptr);
    EXPECT_EQ(engine_error, ENGINE_E_EXISTS);

    // "w+" empties the 24 bytes written above, header included, so the end is 0 and not 2. Closing
    // without a header write leaves the file at length zero.
    BlockFile* truncated = keep(block_open(path.c_str(), "w+", 8, 16, 0));
    ASSERT_NE(truncated, nullptr);
    EXPECT_EQ(block_end(truncated), 0u);
    close_kept(truncated);
    EXPECT_TRUE(file_bytes(path).empty());

    // umask can only be read by setting it, so it is set to 0 and put back at once. With a mask of
    // 022 the expected permissions are 0644, with 077 they are 0600.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u & ~mask);
}

TEST_F(BlockFileTest, EndBlockNumberFromFileLength) {
    struct Case {
        size_t length;
        uint32_t end;
    };
    // Below the header size the end is 0, otherwise 1 + (length - 8) / 16 rounded down. A trailing
    // part block does not count: 8 + 40 bytes give 1 + 2 = 3, the same as 8 + 32 would.
    const Case cases[] = {{0, 0}, {7, 0}, {8, 1}, {8 + 15, 1}, {8 + 16, 2},
                          {8 + 40, 3} /* 2.5 blocks */, {8 + 48, 4}};
    for (const Case& c : cases) {
        ASSERT_TRUE(write_file_bytes(path, std::vector<uint8_t>(c.length, 0)));
        BlockFile* file = block_open(path.c_str(), "r", 8, 16, 0);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(block_end(file), c.end) << "length " << c.length;
        EXPECT_EQ(block_close(file), 0);
    }
}

TEST_F(BlockFileTest, WholeWriteAppendsAndPartialWriteNeedsAnExistingBlock) {
    // With no buffers and with three the results must be the same. "w+" empties the file again for
    // the second pass.
    for (uint16_t buffers : {0, 3}) {
        SCOPED_TRACE(buffers);
        BlockFile* file = keep(block_open(path.c_str(), "w+", 8, 16, buffers));
        ASSERT_NE(file, nullptr);
        const uint8_t header[8] = {};
        ASSERT_EQ(block_write_whole_header(file, header), 0);
        const std::vector<uint8_t> ones = block_of(1, 16);
        // Block 1 is the end block here and does not exist yet, so a partial write has nothing to
        // patch. A whole write may add exactly the end block; block 2 would leave a gap at block 1
        // and is refused.
        EXPECT_EQ(block_write(file, 1, 2, ones.data(), 4), -1);
        EXPECT_EQ(engine_error, BLOCK_E_PAST_END);
        EXPECT_EQ(block_write_whole(file, 2, ones.data()), -1);
        EXPECT_EQ(engine_error, BLOCK_E_PAST_END);
        EXPECT_EQ(block_write_whole(file, 1, ones.data()), 0);
        EXPECT_EQ(block_end(file), 2u);
        const uint8_t patch[3] = {9, 9, 9};
        // Offset 13 plus 3 bytes is 16, the last range that still fits the block. Byte 12 must
        // keep its old value.
        EXPECT_EQ(block_write(file, 1, 13, patch, 3), 0);
        uint8_t back[16] = {};
        EXPECT_EQ(block_read_whole(file, 1, back), 0);
        EXPECT_EQ(back[12], 1);
        EXPECT_EQ(back[13], 9);
        EXPECT_EQ(back[15], 9);
        EXPECT_EQ(block_read(file, 2, 0, back, 1), -1);
        EXPECT_EQ(engine_error, BLOCK_E_PAST_END);
        close_kept(file);
        const std::vector<uint8_t> bytes = file_bytes(path);
        ASSERT_EQ(bytes.size(), 24u);
        EXPECT_EQ(bytes[8 + 12], 1);
        EXPECT_EQ(bytes[8 + 13], 9);
    }
}

TEST_F(BlockFileTest, ArgumentAndRangeErrors) {
    BlockFile* file = create_and_open(16, 2);
    ASSERT_NE(file, nullptr);
    const std::vector<uint8_t> block = block_of(5, 16);
    ASSERT_EQ(block_write_whole(file, 1, block.data()), 0);
    uint8_t out[32] = {};
    struct Case {
        const char* what;
        std::function<int()> call;
        int code;
    };
    // The range cases go one byte too far: 10 + 7 and 16 + 1 are 17 in a block of 16, and 4 + 5 is
    // 9 in a header of 8. A header read past its end reports a bad argument while a header write
    // reports a range error, so the two codes cannot be merged. With one block written the end is
    // 2, so freeing block 3 is past it, whereas freeing block 2 would be the permitted no-op on
    // the end block.
    const Case cases[] = {
        {"read past block size", [&] { return block_read(file, 1, 10, out, 7); }, BLOCK_E_RANGE},
        {"write past block size", [&] { return block_write(file, 1, 16, out, 1); }, BLOCK_E_RANGE},
        {"read block 0", [&] { return block_read(file, 0, 0, out, 1); }, ENGINE_E_BAD_ARG},
        {"write block 0", [&] { return block_write(file, 0, 0, out, 1); }, ENGINE_E_BAD_ARG},
        {"zero length", [&] { return block_read(file, 1, 0, out, 0); }, ENGINE_E_BAD_ARG},
        {"null destination", [&] { return block_read(file, 1, 0, nullptr, 1); }, ENGINE_E_BAD_ARG},
        {"null source", [&] { return block_write(file, 1, 0, nullptr, 1); }, ENGINE_E_BAD_ARG},
        {"header read past header", [&] { return block_read_header(file, 4, out, 5); },
         ENGINE_E_BAD_ARG},
        {"header write past header", [&] { return block_write_header(file, 4, out, 5); },
         BLOCK_E_RANGE},
        {"lock type 5", [&] { return block_lock(file, 5); }, ENGINE_E_BAD_ARG},
        {"lock type -1", [&] { return block_lock(file, -1); }, ENGINE_E_BAD_ARG},
        {"free block 0", [&] { return block_free(file, 0); }, ENGINE_E_BAD_ARG},
        {"free past end", [&] { return block_free(file, 3); }, BLOCK_E_PAST_END},
        {"alloc without a destination", [&] { return block_alloc(file, nullptr); },
         ENGINE_E_BAD_ARG},
        {"zero block size", [&] { return block_set_buffers(file, 0, 2); }, ENGINE_E_BAD_ARG},
    };
    for (const Case& c : cases) {
        // Neighbouring cases expect the same code, so the word is cleared first; otherwise a call
        // that failed without setting it would pass on the code of the case before.
        engine_error = 0;
        EXPECT_EQ(c.call(), -1) << c.what;
        EXPECT_EQ(engine_error, c.code) << c.what;
    }
    // A successful call clears the word.
    EXPECT_EQ(block_read(file, 1, 0, out, 16), 0);
    EXPECT_EQ(engine_error, 0);
}

TEST_F(BlockFileTest, HandlesOutsideTheTableOrClosedAreRefused) {
    // A handle that never came from block_open. Its access bits are set so that the refusal cannot
    // come from missing access.
    BlockFile stray{};
    stray.access = BLOCK_ACCESS_READ | BLOCK_ACCESS_WRITE;
    uint8_t out[4] = {};
    EXPECT_EQ(block_read(&stray, 1, 0, out, 4), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    EXPECT_EQ(block_close(nullptr), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    // block_end has no error return; a handle it refuses simply reads as 0.
    EXPECT_EQ(block_end(&stray), 0u);

    BlockFile* file = create_and_open(16, 1);
    ASSERT_NE(file, nullptr);
    close_kept(file);
    // The pointer of a closed handle still belongs to the table, so the code is "not open" and not
    // the bad argument of a stray handle. A second close is refused the same way.
    EXPECT_EQ(block_read_header(file, 0, out, 4), -1);
    EXPECT_EQ(engine_error, BLOCK_E_NOT_OPEN);
    EXPECT_EQ(block_close(file), -1);
    EXPECT_EQ(engine_error, BLOCK_E_NOT_OPEN);
}

TEST_F(BlockFileTest, ReadOnlyFileRefusesEveryChange) {
    BlockFile* file = create_and_open(16, 2, "r");
    ASSERT_NE(file, nullptr);
    const std::vector<uint8_t> block = block_of(1, 16);
    uint32_t number = 0;
    EXPECT_EQ(block_write_whole(file, 1, block.data()), -1);
    EXPECT_EQ(engine_error, BLOCK_E_NOT_OPEN);
    EXPECT_EQ(block_write_header(file, 0, block.data(), 4), -1);
    EXPECT_EQ(engine_error, BLOCK_E_NOT_OPEN);
    EXPECT_EQ(block_alloc(file, &number), -1);
    EXPECT_EQ(engine_error, BLOCK_E_NOT_OPEN);
    // On a writable file freeing block 1, the end block here, would succeed and do nothing. The
    // error shows that access is checked before that shortcut.
    EXPECT_EQ(block_free(file, 1), -1);
    EXPECT_EQ(engine_error, BLOCK_E_NOT_OPEN);
    EXPECT_EQ(block_lock(file, DB_LOCK_WRITE), -1);
    EXPECT_EQ(engine_error, BLOCK_E_NOT_OPEN);
    // Only the write lock needs write access; a read lock and reads work on this handle even after
    // the refused calls.
    EXPECT_EQ(block_lock(file, DB_LOCK_READ_WAIT), 0);
    uint8_t header[8] = {};
    EXPECT_EQ(block_read_whole_header(file, header), 0);
    EXPECT_EQ(header[4], 'H');
}

TEST_F(BlockFileTest, FreeListAllocFreeAndFreedBlockBytes) {
    BlockFile* file = create_and_open(16, 2);
    ASSERT_NE(file, nullptr);
    uint32_t first = 0;
    uint32_t again = 0;
    // Taking the end block does not move the end. Only writing the block does, so two calls in a
    // row give the same number and a caller must write the block before asking for another.
    ASSERT_EQ(block_alloc(file, &first), 0);
    ASSERT_EQ(block_alloc(file, &again), 0);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(again, 1u) << "an empty list hands out the end block until it is written";
    EXPECT_EQ(block_free(file, 1), 0) << "freeing the end block does nothing";
    EXPECT_EQ(block_end(file), 1u);

    // fill is both the block's contents and the number expected from alloc, since each write moves
    // the end up by one.
    for (uint8_t fill = 1; fill <= 3; ++fill) {
        uint32_t number = 0;
        ASSERT_EQ(block_alloc(file, &number), 0);
        EXPECT_EQ(number, fill);
        ASSERT_EQ(block_write_whole(file, number, block_of(fill, 16).data()), 0);
    }
    // Each freed block goes to the front of the list, so freeing 2 and then 1 gives the chain
    // header -> 1 -> 2 -> 0. The link takes the block's first four bytes and the rest is zeroed,
    // which is why the byte check starts at 4.
    ASSERT_EQ(block_free(file, 2), 0);
    ASSERT_EQ(block_free(file, 1), 0);
    ASSERT_EQ(block_flush(file), 0);
    std::vector<uint8_t> bytes = file_bytes(path);
    ASSERT_EQ(bytes.size(), 8u + 3 * 16);
    EXPECT_EQ(le32_at(bytes, 0), 1u) << "the last freed block heads the list";
    EXPECT_EQ(bytes[4], 'H') << "the rest of the header is untouched";
    EXPECT_EQ(le32_at(bytes, 8), 2u) << "block 1 links to block 2";
    EXPECT_EQ(le32_at(bytes, 8 + 16), 0u) << "block 2 ends the list";
    for (size_t i = 4; i < 16; ++i) {
        EXPECT_EQ(bytes[8 + i], 0) << "block 1 byte " << i;
        EXPECT_EQ(bytes[8 + 16 + i], 0) << "block 2 byte " << i;
        EXPECT_EQ(bytes[8 + 32 + i], 3) << "block 3 byte " << i;
    }

    // Blocks come back from the head, last freed first: 1, then 2. With the list empty and blocks
    // 1 to 3 in the file, the next number is the end block, 4.
    uint32_t number = 0;
    ASSERT_EQ(block_alloc(file, &number), 0);
    EXPECT_EQ(number, 1u);
    ASSERT_EQ(block_alloc(file, &number), 0);
    EXPECT_EQ(number, 2u) << "the list was unlinked by the first alloc";
    ASSERT_EQ(block_alloc(file, &number), 0);
    EXPECT_EQ(number, 4u) << "the list is empty again: the end block comes next";
}

TEST_F(BlockFileTest, FreeListNeedsRoomAndAHeadInsideTheFile) {
    // A 3-byte header cannot hold the 4-byte list head. The two 8-byte blocks make the end 3, so
    // block 1 exists and the refusal to free it is about the header, not the range.
    ASSERT_TRUE(write_file_bytes(path, std::vector<uint8_t>(3 + 2 * 8, 0)));
    BlockFile* small_header = keep(block_open(path.c_str(), "r+", 3, 8, 0));
    ASSERT_NE(small_header, nullptr);
    uint32_t number = 0;
    EXPECT_EQ(block_alloc(small_header, &number), -1);
    EXPECT_EQ(engine_error, BLOCK_E_NO_FREE_LIST);
    EXPECT_EQ(block_free(small_header, 1), -1);
    EXPECT_EQ(engine_error, BLOCK_E_NO_FREE_LIST);
    close_kept(small_header);

    // Two blocks of 16 make the end 3. A head of 3 names a block that is not in the file, and
    // alloc must report that instead of handing the number out.
    std::vector<uint8_t> bytes(8 + 2 * 16, 0);
    put_le32_at(bytes, 0, 3);  // head names the end block
    ASSERT_TRUE(write_file_bytes(path, bytes));
    BlockFile* file = keep(block_open(path.c_str(), "r+", 8, 16, 2));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(block_alloc(file, &number), -1);
    EXPECT_EQ(engine_error, BLOCK_E_PAST_END);
}

TEST_F(BlockFileTest, RecencyChainEvictsTheOldestAndWritesItBack) {
    BlockFile* file = create_and_open(16, 2);
    ASSERT_NE(file, nullptr);
    // Two blocks fill both buffers. The read of block 1 below changes the order of use, so block 2
    // is the one to go when block 3 needs a buffer.
    ASSERT_EQ(block_write_whole(file, 1, block_of(1, 16).data()), 0);
    ASSERT_EQ(block_write_whole(file, 2, block_of(2, 16).data()), 0);
    EXPECT_EQ(file_bytes(path).size(), 8u) << "both blocks are still only in the cache";
    uint8_t byte = 0;
    ASSERT_EQ(block_read(file, 1, 0, &byte, 1), 0);  // block 1 becomes the newest
    EXPECT_EQ(byte, 1);
    ASSERT_EQ(block_write_whole(file, 3, block_of(3, 16).data()), 0);  // evicts block 2
    std::vector<uint8_t> bytes = file_bytes(path);
    ASSERT_EQ(bytes.size(), 8u + 2 * 16) << "block 2 was written back, block 1 not yet";
    // Block 2 was written at offset 24 while block 1 was still only in memory, so block 1's place
    // in the file reads as zeros until it is evicted in turn.
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ(bytes[8 + 16], 2);
    EXPECT_EQ(file->buffers[file->newest].block_number, 3u);
    EXPECT_EQ(file->buffers[file->oldest].block_number, 1u);

    ASSERT_EQ(block_read(file, 2, 0, &byte, 1), 0);  // evicts block 1 (modified)
    EXPECT_EQ(byte, 2);
    bytes = file_bytes(path);
    EXPECT_EQ(bytes[8], 1);
    ASSERT_EQ(block_close(file), 0);
    std::erase(opened, file);
    // Block 3 was never evicted and reaches the file only with the close, which brings it to 8 +
    // 48 bytes.
    bytes = file_bytes(path);
    ASSERT_EQ(bytes.size(), 8u + 3 * 16);
    EXPECT_EQ(bytes[8 + 32], 3);
}

// A flush writes each run of consecutive modified blocks in one write
// (a run of more than 16 in several), in block order whatever order the
// blocks were changed in, and every byte lands where its block belongs.
TEST_F(BlockFileTest, FlushWritesEachRunOfConsecutiveBlocksInOneWrite) {
    // Forty buffers for thirty blocks: nothing is evicted, so the writes counted below are all the
    // flush's own. The first pass puts zeros on disk, against which the changed blocks stand out.
    BlockFile* file = create_and_open(16, 40);
    ASSERT_NE(file, nullptr);
    for (uint32_t block = 1; block <= 30; ++block) {
        ASSERT_EQ(block_write_whole(file, block, block_of(0, 16).data()), 0);
    }
    ASSERT_EQ(block_flush(file), 0);
    // Changed out of order: blocks 21..1 going down (one run of 21), then 25
    // and 27 (runs of one each); 22..24, 26 and 28..30 stay as they are.
    for (uint32_t block : {27u, 25u}) {
        ASSERT_EQ(block_write_whole(file, block, block_of(static_cast<uint8_t>(block), 16).data()),
                  0);
    }
    for (uint32_t block = 21; block >= 1; --block) {
        ASSERT_EQ(block_write_whole(file, block, block_of(static_cast<uint8_t>(block), 16).data()),
                  0);
    }
    // The counter runs on from earlier writes, so only the difference says anything. The run of 21
    // blocks is split into 16 + 5, and the unchanged block 26 keeps 25 and 27 apart: 2 + 1 + 1 =
    // 4.
    const long before = block_fault.writes;
    ASSERT_EQ(block_flush(file), 0);
    EXPECT_EQ(block_fault.writes - before, 4) << "blocks 1..16, 17..21, 25 and 27";
    const std::vector<uint8_t> bytes = file_bytes(path);
    ASSERT_EQ(bytes.size(), 8u + 30 * 16);
    for (uint32_t block = 1; block <= 30; ++block) {
        const bool changed = block <= 21 || block == 25 || block == 27;
        for (size_t i = 0; i < 16; ++i) {
            ASSERT_EQ(bytes[8 + (block - 1) * 16 + i], changed ? block : 0) << "block " << block;
        }
    }
    const long second = block_fault.writes;
    ASSERT_EQ(block_flush(file), 0);
    EXPECT_EQ(block_fault.writes, second) << "nothing is left to write";
}

// Bytes written over the same bytes change nothing and are not written
// again; any byte that differs, and every block that is new to the file,
// is. The header the same.
TEST_F(BlockFileTest, RewritingTheSameBytesWritesNothing) {
    BlockFile* file = create_and_open(16, 4);
    ASSERT_NE(file, nullptr);
    long before = block_fault.writes;
    // A block new to the file is written even when it holds only zeros, or the file would stay at
    // 8 bytes and the block would be missing after a reopen. The header was not touched, so this
    // is one write.
    ASSERT_EQ(block_write_whole(file, 1, block_of(0, 16).data()), 0);  // new: zeros too
    ASSERT_EQ(block_flush(file), 0);
    EXPECT_EQ(block_fault.writes - before, 1);
    ASSERT_EQ(file_bytes(path).size(), 8u + 16);

    before = block_fault.writes;
    ASSERT_EQ(block_write_whole(file, 1, block_of(0, 16).data()), 0);
    const uint8_t zero = 0;
    ASSERT_EQ(block_write(file, 1, 7, &zero, 1), 0);
    // The same four bytes create_and_open put there, so the header must not count as changed.
    const uint8_t header_tail[4] = {'H', 'D', 'R', '!'};
    ASSERT_EQ(block_write_header(file, 4, header_tail, 4), 0);
    ASSERT_EQ(block_flush(file), 0);
    EXPECT_EQ(block_fault.writes, before) << "nothing changed";

    // The change is in the very last byte of the block and of the header, so a comparison that
    // stopped short of the end would miss it.
    const uint8_t one = 1;
    ASSERT_EQ(block_write(file, 1, 15, &one, 1), 0);
    ASSERT_EQ(block_write_header(file, 7, &one, 1), 0);
    ASSERT_EQ(block_flush(file), 0);
    EXPECT_EQ(block_fault.writes - before, 2) << "the block and the header";
    const std::vector<uint8_t> bytes = file_bytes(path);
    ASSERT_EQ(bytes.size(), 8u + 16);
    EXPECT_EQ(bytes[7], 1);
    EXPECT_EQ(bytes[8 + 15], 1);
}

TEST_F(BlockFileTest, UnlockWritesBackAndForgetsOnlyAWritableFile) {
    BlockFile* file = create_and_open(16, 2);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(block_lock(file, DB_LOCK_WRITE), 0);
    ASSERT_EQ(block_write_whole(file, 1, block_of(4, 16).data()), 0);
    // Releasing the lock writes the modified block out first and only then empties the buffers; in
    // the other order the block would be lost.
    ASSERT_EQ(block_lock(file, DB_LOCK_NONE), 0);
    EXPECT_EQ(file_bytes(path).size(), 8u + 16);
    // The loop includes buffer_count itself: the array has an entry 0 besides the counted buffers,
    // which are 1 to buffer_count.
    for (uint16_t i = 0; i <= file->buffer_count; ++i) {
        EXPECT_EQ(file->buffers[i].state, 0) << "buffer " << i;
        EXPECT_EQ(file->buffers[i].block_number, 0u) << "buffer " << i;
    }
    close_kept(file);

    BlockFile* reader = keep(block_open(path.c_str(), "r", 8, 16, 2));
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(block_lock(reader, DB_LOCK_READ), 0);
    uint8_t byte = 0;
    ASSERT_EQ(block_read(reader, 1, 0, &byte, 1), 0);
    ASSERT_EQ(block_lock(reader, DB_LOCK_NONE), 0);
    // On a read-only handle the block stays cached after the unlock. Which buffer holds it is left
    // open, so all counted ones are searched.
    bool kept = false;
    for (uint16_t i = 1; i <= reader->buffer_count; ++i) {
        kept = kept || (reader->buffers[i].block_number == 1 &&
                        reader->buffers[i].state == BUFFER_VALID);
    }
    EXPECT_TRUE(kept);
}

TEST_F(BlockFileTest, LockReadsTheFileLengthAgain) {
    BlockFile* file = create_and_open(16, 2, "r");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(block_end(file), 1u);
    std::vector<uint8_t> bytes = file_bytes(path);
    // 8 + 2 * 16 bytes make the end 3. The open handle keeps answering 1 until a lock is taken, so
    // a caller that wants to see another program's growth has to lock first.
    bytes.resize(8 + 2 * 16, 0xAB);
    ASSERT_TRUE(write_file_bytes(path, bytes));
    EXPECT_EQ(block_end(file), 1u);
    ASSERT_EQ(block_lock(file, DB_LOCK_READ), 0);
    EXPECT_EQ(block_end(file), 3u);
}

// Reads past a handle's first few come from a map of the file: they show
// what another program wrote since, follow the file as it grows, and after
// it was shortened never touch past the length the lock found (a touch
// there would end the process).
TEST_F(BlockFileTest, MappedReadsFollowTheFileAndStopAtTheLengthTheLockFound) {
    constexpr uint16_t size = 64;
    BlockFile* file = create_and_open(size, 2);
    ASSERT_NE(file, nullptr);
    for (uint32_t n = 1; n <= 40; ++n) {
        ASSERT_EQ(block_write_whole(file, n, block_of(static_cast<uint8_t>(n), size).data()), 0);
    }
    close_kept(file);
    file = keep(block_open(path.c_str(), "r", 8, size, 2));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(block_lock(file, DB_LOCK_READ), 0);
    std::vector<uint8_t> got(size);
    // Forty blocks read in order through two buffers: no block is still cached when its turn comes
    // again, so the second round goes back to the file or its map each time.
    for (int round = 0; round < 2; ++round) {
        for (uint32_t n = 1; n <= 40; ++n) {
            ASSERT_EQ(block_read_whole(file, n, got.data()), 0) << n;
            EXPECT_EQ(got, block_of(static_cast<uint8_t>(n), size)) << n;
        }
    }
    ASSERT_EQ(block_lock(file, DB_LOCK_NONE), 0);

    std::vector<uint8_t> bytes = file_bytes(path);
    // Block 30 starts at 8 + 29 * 64. The last reads were of blocks 39 and 40, so it is in neither
    // buffer and the new bytes have to come from the file.
    std::fill_n(bytes.begin() + 8 + 29 * size, size, 0xEE);  // block 30
    ASSERT_TRUE(write_file_bytes(path, bytes));
    ASSERT_EQ(block_lock(file, DB_LOCK_READ), 0);
    ASSERT_EQ(block_read_whole(file, 30, got.data()), 0);
    EXPECT_EQ(got, block_of(0xEE, size));
    ASSERT_EQ(block_lock(file, DB_LOCK_NONE), 0);

    // Shortened to 10 blocks and a part block.
    ASSERT_EQ(truncate(path.c_str(), 8 + 10 * size + 5), 0);
    // 8 + 640 + 5 bytes: ten whole blocks, so the end is 11 and the part block does not count.
    // Blocks 11 and 30 could be read under the earlier lock and must now be refused by the new
    // length.
    ASSERT_EQ(block_lock(file, DB_LOCK_READ), 0);
    EXPECT_EQ(block_end(file), 11u);
    ASSERT_EQ(block_read_whole(file, 10, got.data()), 0);
    EXPECT_EQ(got, block_of(10, size));
    EXPECT_EQ(block_read_whole(file, 11, got.data()), -1);
    EXPECT_EQ(engine_error, BLOCK_E_PAST_END);
    EXPECT_EQ(block_read_whole(file, 30, got.data()), -1);
    EXPECT_EQ(engine_error, BLOCK_E_PAST_END);
    ASSERT_EQ(block_lock(file, DB_LOCK_NONE), 0);

    // Grown to 20,000 blocks, past the 1 MB the map was made with.
    bytes = file_bytes(path);
    // Drops the five odd bytes so that block 11 starts at its proper offset.
    bytes.resize(8 + 10 * size);
    for (uint32_t n = 11; n <= 20000; ++n) {
        // n * 7 cut to one byte gives neighbouring blocks different contents, so an offset wrong
        // by one block shows. The file ends up at 8 + 20000 * 64 = 1,280,008 bytes.
        bytes.insert(bytes.end(), size, static_cast<uint8_t>(n * 7));
    }
    ASSERT_TRUE(write_file_bytes(path, bytes));
    ASSERT_EQ(block_lock(file, DB_LOCK_READ), 0);
    EXPECT_EQ(block_end(file), 20001u);
    for (uint32_t n : {11u, 30u, 19999u, 20000u}) {
        ASSERT_EQ(block_read_whole(file, n, got.data()), 0) << n;
        EXPECT_EQ(got, block_of(static_cast<uint8_t>(n * 7), size)) << n;
    }
    close_kept(file);

    // A writer reads back blocks its own writes appended past the length
    // its lock found and past its map (two buffers: they were evicted).
    file = keep(block_open(path.c_str(), "r+", 8, size, 2));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(block_lock(file, DB_LOCK_WRITE), 0);
    // Enough reads to get past the handle's first few, so the map is in place before the file
    // grows through this same handle.
    for (uint32_t n = 1; n <= 20; ++n) {
        ASSERT_EQ(block_read_whole(file, n, got.data()), 0) << n;
    }
    for (uint32_t n = 20001; n <= 40000; ++n) {
        ASSERT_EQ(block_write_whole(file, n, block_of(static_cast<uint8_t>(n * 3), size).data()), 0);
    }
    // After the loop blocks 39999 and 40000 are still in the two buffers. Reading 20001 and 30000
    // pushes them out, so 40000 too is read back from the file. Block 20000 was there before and
    // keeps the n * 7 pattern, the appended ones have n * 3.
    for (uint32_t n : {20001u, 30000u, 39998u, 40000u, 20000u}) {
        ASSERT_EQ(block_read_whole(file, n, got.data()), 0) << n;
        EXPECT_EQ(got, block_of(static_cast<uint8_t>(n * (n > 20000 ? 3 : 7)), size)) << n;
    }
}

TEST_F(BlockFileTest, SetBuffersKeepsDataAndChangesTheBlockSize) {
    BlockFile* file = create_and_open(16, 0);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(block_write_whole(file, 1, block_of(6, 16).data()), 0);
    ASSERT_EQ(block_write_whole(file, 2, block_of(7, 16).data()), 0);
    // The header stays at 8 bytes while the blocks double: the 32 bytes after it were two blocks
    // and become one, so the end drops from 3 to 2. Bytes 15 and 16 of the new block are the last
    // byte of old block 1 and the first of old block 2.
    ASSERT_EQ(block_set_buffers(file, 32, 4), 0);
    EXPECT_EQ(block_end(file), 2u);
    EXPECT_EQ(file->buffer_count, 4);
    uint8_t whole[32] = {};
    ASSERT_EQ(block_read_whole(file, 1, whole), 0);
    EXPECT_EQ(whole[15], 6);
    EXPECT_EQ(whole[16], 7);
}

TEST_F(BlockFileTest, TwentySlotsAndFailedOpensHoldNone) {
    ASSERT_TRUE(write_file_bytes(path, std::vector<uint8_t>(8, 0)));
    const std::string missing = dir.path + "/missing.blk";
    // If a failed open held on to its slot, the loop after this one would run out before its
    // twentieth handle.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(block_open(missing.c_str(), "r", 8, 16, 2), nullptr);
        EXPECT_EQ(engine_error, ENGINE_E_MISSING);
    }
    for (int i = 0; i < BLOCK_FILE_SLOTS; ++i) {
        ASSERT_NE(keep(block_open(path.c_str(), "r", 8, 16, 2)), nullptr) << i;
    }
    EXPECT_EQ(block_open(path.c_str(), "r", 8, 16, 2), nullptr);
    EXPECT_EQ(engine_error, BLOCK_E_NO_SLOT);
    // The slot is taken before the mode is looked at.
    EXPECT_EQ(block_open(path.c_str(), "x", 8, 16, 2), nullptr);
    EXPECT_EQ(engine_error, BLOCK_E_NO_SLOT);
    // One close must make room for exactly the kind of open refused just above.
    close_kept(opened.front());
    EXPECT_NE(keep(block_open(path.c_str(), "r", 8, 16, 2)), nullptr);
}

TEST_F(BlockFileTest, ShortWriteReportsTheSystemsReason) {
    BlockFile* file = create_and_open(16, 1);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(block_write_whole(file, 1, block_of(1, 16).data()), 0);
    ASSERT_EQ(block_flush(file), 0);
    // Room for 1.5 more blocks: block 2 goes in whole, block 3 only in part.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the file size limit. Ignored, it
    // lets the write fail with EFBIG instead. The word struct is needed because a function has the
    // same name.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit limited = saved;
    // The limit is 48 bytes. Block 2 takes bytes 24 to 39 and fits; block 3 would take 40 to 55,
    // so only its first 8 bytes do.
    limited.rlim_cur = 8 + 2 * 16 + 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    ASSERT_EQ(block_write_whole(file, 2, block_of(2, 16).data()), 0);
    ASSERT_EQ(block_write_whole(file, 3, block_of(3, 16).data()), 0);  // evicts block 2
    // Result and code are copied before the limit and the signal handling are put back, since
    // later calls may change engine_error and the test's own output may go to a file under the
    // same limit.
    const int flushed = block_flush(file);
    const int code = engine_error;
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_EQ(flushed, -1);
    EXPECT_EQ(code, EFBIG);
    // Entry 1 is the only counted buffer and holds block 3. It must stay marked as modified after
    // the failed flush, or the next flush would skip it and leave half a block on disk.
    EXPECT_EQ(file->buffers[1].state & (BUFFER_VALID | BUFFER_MODIFIED), BUFFER_VALID | BUFFER_MODIFIED)
        << "the block stays to write";
    EXPECT_EQ(block_flush(file), 0) << "once there is room the flush goes through";
    EXPECT_EQ(file_bytes(path).size(), 8u + 3 * 16);
}

}  // namespace
