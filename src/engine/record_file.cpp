// Record file: fixed-length records in a doubly linked list, one record per
// block of a block file, with a one-record cursor.
//
// Header (20 bytes, all numbers little-endian):
//
//   Offset  Size  Field
//   0       4     free-block list head (owned by the block file; never
//                 written here)
//   4       2     record size
//   6       2     flags: bit 0 = update flag
//   8       4     position of the first record (0 = empty)
//   12      4     position of the last record (0 = empty)
//   16      4     record count
//
// Record block n, block size = record size + 8, at 20 + (n - 1) * (record size + 8):
//
//   Offset  Size         Field
//   0       4            next record's position (0 = last)
//   4       4            previous record's position (0 = first)
//   8       record size  the record's bytes
//
// An insert or delete sets the update flag and writes it to the file before
// it changes any block, and clears it in the last write of the change: the
// block file's flush writes block buffers before the header buffer. A file
// found with the flag set is refused as corrupt.
//
// Every number read from the file is checked before it is followed: a
// record size that leaves no room for the block layout, a file length that
// is not a whole number of blocks, list ends, links or a count that cannot
// belong to the file, a link that does not lead back, are refused with
// RECORD_E_DAMAGED. A step from record p to record q needs q's previous link
// to be p, so a walk of the list can never go round a loop.
#include "record_file.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "engine_error.h"
#include "engine_internal.h"

using namespace engine_internal;

namespace {

constexpr uint16_t UPDATE_FLAG = 1;
constexpr uint16_t HEADER_TAIL_OFFSET = 4;  // the part of the header this layer writes
constexpr uint16_t HEADER_TAIL_SIZE = RECORD_HEADER_SIZE - HEADER_TAIL_OFFSET;
constexpr uint16_t NEXT_LINK_OFFSET = 0;
constexpr uint16_t PREV_LINK_OFFSET = 4;
// The block size (record size + 8) must fit its 16-bit field.
constexpr uint16_t RECORD_SIZE_MIN = 4;
constexpr uint16_t RECORD_SIZE_MAX = UINT16_MAX - RECORD_LINK_SIZE;

struct RecordFileState {
    RecordFile slots[RECORD_FILE_SLOTS];
};

RecordFileState record_state;

void decode_header(const uint8_t* raw, RecordFileHeader* header) {
    header->free_head = get_le32(raw + 0);
    header->record_size = get_le16(raw + 4);
    header->flags = get_le16(raw + 6);
    header->first = get_le32(raw + 8);
    header->last = get_le32(raw + 12);
    header->count = get_le32(raw + 16);
}

void encode_header(const RecordFileHeader& header, uint8_t* raw) {
    put_le32(raw + 0, header.free_head);
    put_le16(raw + 4, header.record_size);
    put_le16(raw + 6, header.flags);
    put_le32(raw + 8, header.first);
    put_le32(raw + 12, header.last);
    put_le32(raw + 16, header.count);
}

// 0 when the handle names an open slot of the table; otherwise the code.
int check_handle(const RecordFile* file) {
    for (const RecordFile& slot : record_state.slots) {
        if (&slot == file) {
            return (slot.access & (ACCESS_READ | ACCESS_WRITE)) != 0 ? 0 : RECORD_E_NOT_OPEN;
        }
    }
    return ENGINE_E_BAD_ARG;
}

RecordFile* free_slot() {
    for (RecordFile& slot : record_state.slots) {
        if ((slot.access & (ACCESS_READ | ACCESS_WRITE)) == 0) {
            return &slot;
        }
    }
    return nullptr;
}

uint16_t block_size_of(const RecordFile* file) {
    return static_cast<uint16_t>(file->header.record_size + RECORD_LINK_SIZE);
}

uint8_t* work_block(RecordFile* file) {
    return file->block + block_size_of(file);
}

bool locked(const RecordFile* file) {
    return (file->access & ACCESS_LOCKED) != 0;
}

bool write_locked(const RecordFile* file) {
    return (file->access & ACCESS_WRITE_LOCKED) != 0;
}

void clear_current(RecordFile* file) {
    file->current = 0;
    file->next_link = 0;
    file->prev_link = 0;
    file->walk_index = 0;
    if (file->block != nullptr) {
        std::memset(file->block, 0, block_size_of(file));
    }
}

// Makes the block in the work buffer the current record at `position`.
void take_work_block(RecordFile* file, uint32_t position) {
    // Only a block that exists and was read (and checked) becomes current.
    ENGINE_ASSERT(position != 0 && position < block_end(file->block_file));
    std::memcpy(file->block, work_block(file), block_size_of(file));
    file->current = position;
    file->next_link = get_le32(file->block + NEXT_LINK_OFFSET);
    file->prev_link = get_le32(file->block + PREV_LINK_OFFSET);
}

// The header as read from a file: the update flag first (an interrupted
// change), then a record size that the block layout can hold.
int check_header_fields(const RecordFileHeader& header) {
    if ((header.flags & UPDATE_FLAG) != 0) {
        return DAMAGED(RECORD_E_CORRUPT, "record header: update flag set");
    }
    if (header.record_size < RECORD_SIZE_MIN || header.record_size > RECORD_SIZE_MAX) {
        return DAMAGED(RECORD_E_DAMAGED, "record header: record size out of range");
    }
    return 0;
}

// The header against the file it came from, once the block size is set:
// the file is the header plus whole blocks, and the list ends, the free
// head and the count fit the blocks there are.
int check_layout(RecordFile* file) {
    struct stat info {};
    if (fstat(file->block_file->file_handle, &info) != 0 ||
        static_cast<uint64_t>(info.st_size) < RECORD_HEADER_SIZE) {
        return DAMAGED(RECORD_E_DAMAGED, "record file: shorter than its header");
    }
    const uint64_t body = static_cast<uint64_t>(info.st_size) - RECORD_HEADER_SIZE;
    if (body % block_size_of(file) != 0) {
        return DAMAGED(RECORD_E_DAMAGED, "record file: length not a whole number of blocks");
    }
    const RecordFileHeader& h = file->header;
    const uint32_t end = block_end(file->block_file);
    if (end == 0 || h.first >= end || h.last >= end || h.free_head >= end) {
        return DAMAGED(RECORD_E_DAMAGED, "record header: first, last or free head past the end");
    }
    const bool empty = h.first == 0;
    if ((h.last == 0) != empty || (h.count == 0) != empty || h.count > end - 1) {
        return DAMAGED(RECORD_E_DAMAGED, "record header: first, last and count disagree");
    }
    if ((h.first == h.last) != (h.count <= 1)) {
        return DAMAGED(RECORD_E_DAMAGED, "record header: first and last disagree with the count");
    }
    return 0;
}

// Reads block `position` into the work buffer and checks its links.
int read_work_block(RecordFile* file, uint32_t position) {
    uint8_t* work = work_block(file);
    if (block_read_whole(file->block_file, position, work) != 0) {
        return -1;
    }
    const uint32_t end = block_end(file->block_file);
    const uint32_t next = get_le32(work + NEXT_LINK_OFFSET);
    const uint32_t prev = get_le32(work + PREV_LINK_OFFSET);
    if (next >= end || prev >= end || next == position || prev == position) {
        return FAIL_DAMAGED(RECORD_E_DAMAGED, "record links: next or previous past the end or naming the record itself");
    }
    return 0;
}

int read_link(RecordFile* file, uint32_t position, uint16_t offset, uint32_t* link) {
    uint8_t raw[4];
    if (block_read(file->block_file, position, offset, raw, 4) != 0) {
        return -1;
    }
    *link = get_le32(raw);
    return 0;
}

int write_link(RecordFile* file, uint32_t position, uint16_t offset, uint32_t link) {
    uint8_t raw[4];
    put_le32(raw, link);
    return block_write(file->block_file, position, offset, raw, 4);
}

// The record at `position` with links `next` and `prev` must be where its
// neighbours (or the list ends) say it is before a change relies on them.
int check_on_list(RecordFile* file, uint32_t position, uint32_t next, uint32_t prev) {
    uint32_t link = 0;
    if (prev == 0) {
        if (file->header.first != position) {
            return FAIL_DAMAGED(RECORD_E_DAMAGED, "record links: first record has a previous record");
        }
    } else {
        if (read_link(file, prev, NEXT_LINK_OFFSET, &link) != 0) {
            return -1;
        }
        if (link != position) {
            return FAIL_DAMAGED(RECORD_E_DAMAGED, "record links: previous record does not link forward to it");
        }
    }
    if (next == 0) {
        if (file->header.last != position) {
            return FAIL_DAMAGED(RECORD_E_DAMAGED, "record links: last record has a next record");
        }
    } else {
        if (read_link(file, next, PREV_LINK_OFFSET, &link) != 0) {
            return -1;
        }
        if (link != position) {
            return FAIL_DAMAGED(RECORD_E_DAMAGED, "record links: next record does not link back to it");
        }
    }
    return 0;
}

int write_header_tail(RecordFile* file) {
    uint8_t raw[RECORD_HEADER_SIZE];
    encode_header(file->header, raw);
    return block_write_header(file->block_file, HEADER_TAIL_OFFSET, raw + HEADER_TAIL_OFFSET,
                              HEADER_TAIL_SIZE);
}

// Sets the update flag and writes it to the file before any block changes.
int raise_flag(RecordFile* file) {
    file->header.flags |= UPDATE_FLAG;
    if (write_header_tail(file) != 0 || block_flush(file->block_file) != 0) {
        return -1;
    }
    return 0;
}

// Writes the header after the blocks of a change; the flag is cleared
// unless a caller holds it across a larger change.
int lower_flag(RecordFile* file) {
    if (file->change_held) {
        // The blocks stay in the cache until record_end_change.
        return write_header_tail(file);
    }
    file->header.flags &= static_cast<uint16_t>(~UPDATE_FLAG);
    if (write_header_tail(file) != 0 || block_flush(file->block_file) != 0) {
        file->header.flags |= UPDATE_FLAG;
        return -1;
    }
    return 0;
}

// A change broke off after the flag was set: the file carries the flag, so
// this handle takes no further change (its list ends and count may no
// longer match the file) and a held change can no longer end.
int broken_change(RecordFile* file) {
    const int code = engine_error;
    file->header.flags |= UPDATE_FLAG;
    file->change_held = false;
    return fail(code != 0 ? code : RECORD_E_CORRUPT);
}

// Keeps the handle's copy of the free-list head in step with the block file.
void refresh_free_head(RecordFile* file) {
    uint8_t raw[4];
    if (block_read_header(file->block_file, 0, raw, 4) == 0) {
        file->header.free_head = get_le32(raw);
    }
}

// A change may start only when no earlier change of this handle broke off.
int check_change_allowed(const RecordFile* file) {
    if ((file->header.flags & UPDATE_FLAG) != 0 && !file->change_held) {
        return RECORD_E_CORRUPT;
    }
    return 0;
}

// A block handed out by the free list must look like a freed block: zero
// after its link, and not one of the records the new one is linked to.
int check_free_block(RecordFile* file, uint32_t position, uint32_t next, uint32_t prev) {
    if (position == next || position == prev || position == file->header.first ||
        position == file->header.last) {
        return FAIL_DAMAGED(RECORD_E_DAMAGED, "record free list: block in use on the list");
    }
    if (position == block_end(file->block_file)) {
        return 0;
    }
    uint8_t* work = work_block(file);
    if (block_read_whole(file->block_file, position, work) != 0) {
        return -1;
    }
    for (uint16_t i = PREV_LINK_OFFSET; i < block_size_of(file); ++i) {
        if (work[i] != 0) {
            return FAIL_DAMAGED(RECORD_E_DAMAGED, "record free list: block not zero past its link");
        }
    }
    return 0;
}

}  // namespace

int record_file_create(const char* path, uint16_t record_size) {
    if (path == nullptr || record_size < RECORD_SIZE_MIN || record_size > RECORD_SIZE_MAX) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (free_slot() == nullptr) {
        return fail(RECORD_E_NO_SLOT);
    }
    RecordFileHeader header{};
    header.record_size = record_size;
    uint8_t raw[RECORD_HEADER_SIZE];
    encode_header(header, raw);
    BlockFile* block_file = block_open(path, "c", RECORD_HEADER_SIZE, 1, 0);
    if (block_file == nullptr) {
        return -1;
    }
    if (block_write_whole_header(block_file, raw) != 0) {
        const int code = engine_error;
        block_abandon(block_file);
        return fail(code);
    }
    if (block_close(block_file) != 0) {
        const int code = engine_error;
        block_abandon(block_file);
        return fail(code);
    }
    return succeed();
}

RecordFile* record_file_open(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) {
        engine_error = ENGINE_E_BAD_ARG;
        return nullptr;
    }
    // The slot is taken first, then the mode decides the access.
    RecordFile* file = free_slot();
    if (file == nullptr) {
        engine_error = RECORD_E_NO_SLOT;
        return nullptr;
    }
    uint16_t access = 0;
    if (std::strcmp(mode, "r") == 0) {
        access = ACCESS_READ;
    } else if (std::strcmp(mode, "r+") == 0) {
        access = ACCESS_READ | ACCESS_WRITE;
    } else {
        engine_error = ENGINE_E_BAD_ARG;
        return nullptr;
    }
    BlockFile* block_file = block_open(path, mode, RECORD_HEADER_SIZE, 1, 0);
    if (block_file == nullptr) {
        return nullptr;
    }
    *file = RecordFile{};
    file->block_file = block_file;
    uint8_t raw[RECORD_HEADER_SIZE];
    int code = 0;
    if (block_read_whole_header(block_file, raw) != 0) {
        code = engine_error;
    } else {
        decode_header(raw, &file->header);
        code = check_header_fields(file->header);
    }
    if (code == 0) {
        // The current block and a work block of the same size.
        file->block = static_cast<uint8_t*>(std::calloc(2, block_size_of(file)));
        if (file->block == nullptr) {
            code = ENGINE_E_NO_MEMORY;
        }
    }
    if (code == 0 && block_set_buffers(block_file, block_size_of(file), RECORD_BUFFER_COUNT) != 0) {
        code = engine_error;
    }
    if (code == 0) {
        code = check_layout(file);
    }
    if (code != 0) {
        block_abandon(block_file);
        std::free(file->block);
        *file = RecordFile{};
        engine_error = code;
        return nullptr;
    }
    file->record = file->block + RECORD_LINK_SIZE;
    file->access = access;
    engine_error = 0;
    return file;
}

int record_file_close(RecordFile* file) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (block_close(file->block_file) != 0) {
        return -1;
    }
    std::free(file->block);
    *file = RecordFile{};
    return succeed();
}

int record_file_lock(RecordFile* file, int lock_type) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    uint16_t state = 0;
    switch (lock_type) {
    case DB_LOCK_NONE:
        if (block_lock(file->block_file, DB_LOCK_NONE) != 0) {
            return -1;
        }
        clear_current(file);
        file->change_held = false;
        file->access &= static_cast<uint16_t>(~(ACCESS_LOCKED | ACCESS_WRITE_LOCKED));
        return succeed();
    case DB_LOCK_READ:
    case DB_LOCK_READ_WAIT:
        if ((file->access & ACCESS_READ) == 0) {
            return fail(RECORD_E_NOT_OPEN);
        }
        state = ACCESS_LOCKED;
        break;
    case DB_LOCK_WRITE:
    case DB_LOCK_WRITE_WAIT:
        if ((file->access & ACCESS_WRITE) == 0) {
            return fail(RECORD_E_NOT_OPEN);
        }
        state = ACCESS_LOCKED | ACCESS_WRITE_LOCKED;
        break;
    default:
        return fail(ENGINE_E_BAD_ARG);
    }
    if (block_lock(file->block_file, lock_type) != 0) {
        return -1;
    }
    if (!locked(file)) {
        // The first lock reads the header afresh: another program may have
        // changed the file since it was opened or last unlocked.
        uint8_t raw[RECORD_HEADER_SIZE];
        if (block_read_whole_header(file->block_file, raw) != 0) {
            return -1;
        }
        RecordFileHeader header{};
        decode_header(raw, &header);
        int bad = check_header_fields(header);
        if (bad == 0 && header.record_size != file->header.record_size) {
            bad = DAMAGED(RECORD_E_DAMAGED, "record header: record size changed since the open");
        }
        if (bad != 0) {
            return fail(bad);
        }
        const RecordFileHeader kept = file->header;
        file->header = header;
        if ((bad = check_layout(file)) != 0) {
            file->header = kept;
            return fail(bad);
        }
    }
    file->access = static_cast<uint16_t>(
        (file->access & ~(ACCESS_LOCKED | ACCESS_WRITE_LOCKED)) | state);
    return succeed();
}

int record_insert(RecordFile* file, const void* record) {
    int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (record == nullptr) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (!write_locked(file)) {
        return fail(RECORD_E_NOT_LOCKED);
    }
    if ((code = check_change_allowed(file)) != 0) {
        return fail(code);
    }
    // The new record goes after the current one, or in front of the first.
    const uint32_t prev = file->current;
    const uint32_t next = prev != 0 ? file->next_link : file->header.first;
    if (prev != 0) {
        if (check_on_list(file, prev, file->next_link, file->prev_link) != 0) {
            return -1;
        }
    } else if (next != 0) {
        uint32_t link = 0;
        if (read_link(file, next, PREV_LINK_OFFSET, &link) != 0) {
            return -1;
        }
        if (link != 0) {
            return FAIL_DAMAGED(RECORD_E_DAMAGED, "record links: first record has a previous record");
        }
    }
    if (file->header.count >= block_end(file->block_file)) {
        return FAIL_DAMAGED(RECORD_E_DAMAGED, "record header: count as large as the file");
    }

    if (!file->change_held && raise_flag(file) != 0) {
        return broken_change(file);
    }
    uint32_t position = 0;
    if (block_alloc(file->block_file, &position) != 0) {
        return broken_change(file);
    }
    if (check_free_block(file, position, next, prev) != 0) {
        return broken_change(file);
    }
    uint8_t* work = work_block(file);
    put_le32(work + NEXT_LINK_OFFSET, next);
    put_le32(work + PREV_LINK_OFFSET, prev);
    std::memcpy(work + RECORD_LINK_SIZE, record, file->header.record_size);

    bool written = block_write_whole(file->block_file, position, work) == 0;
    if (written) {
        file->header.count += 1;
        if (next == 0) {
            file->header.last = position;
        } else {
            written = write_link(file, next, PREV_LINK_OFFSET, position) == 0;
        }
    }
    if (written) {
        if (prev == 0) {
            file->header.first = position;
        } else {
            written = write_link(file, prev, NEXT_LINK_OFFSET, position) == 0;
        }
    }
    if (!written) {
        const int failed = engine_error;
        block_free(file->block_file, position);
        engine_error = failed;
        return broken_change(file);
    }
    if (lower_flag(file) != 0) {
        return broken_change(file);
    }
    const uint32_t walk = file->walk_index;
    take_work_block(file, position);
    file->walk_index = prev == 0 ? 1 : (walk != 0 ? walk + 1 : 0);
    refresh_free_head(file);
    return succeed();
}

int record_delete(RecordFile* file) {
    int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (!write_locked(file)) {
        return fail(RECORD_E_NOT_LOCKED);
    }
    if (file->current == 0) {
        return fail(RECORD_E_NO_CURRENT);
    }
    if ((code = check_change_allowed(file)) != 0) {
        return fail(code);
    }
    const uint32_t position = file->current;
    const uint32_t next = file->next_link;
    const uint32_t prev = file->prev_link;
    if (check_on_list(file, position, next, prev) != 0) {
        return -1;
    }
    if (file->header.count == 0) {
        return FAIL_DAMAGED(RECORD_E_DAMAGED, "record header: count 0 with a record current");
    }

    if (!file->change_held && raise_flag(file) != 0) {
        return broken_change(file);
    }
    if (next == 0) {
        file->header.last = prev;
    } else if (write_link(file, next, PREV_LINK_OFFSET, prev) != 0) {
        return broken_change(file);
    }
    if (prev == 0) {
        file->header.first = next;
    } else if (write_link(file, prev, NEXT_LINK_OFFSET, next) != 0) {
        return broken_change(file);
    }
    file->header.count -= 1;
    if (block_free(file->block_file, position) != 0) {
        return broken_change(file);
    }
    if (lower_flag(file) != 0) {
        return broken_change(file);
    }
    refresh_free_head(file);

    // The successor becomes current, in the deleted record's place.
    const uint32_t walk = file->walk_index;
    if (next == 0) {
        clear_current(file);
        return succeed();
    }
    if (read_work_block(file, next) != 0) {
        clear_current(file);
        return -1;
    }
    if (get_le32(work_block(file) + PREV_LINK_OFFSET) != prev) {
        clear_current(file);
        return FAIL_DAMAGED(RECORD_E_DAMAGED, "record links: successor does not link back");
    }
    take_work_block(file, next);
    file->walk_index = walk;
    return succeed();
}

int record_next(RecordFile* file) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (!locked(file)) {
        return fail(RECORD_E_NOT_LOCKED);
    }
    const uint32_t from = file->current;
    const uint32_t target = from != 0 ? file->next_link : file->header.first;
    if (target == 0) {
        // Past the last record: a walk from the first must have met them all.
        const bool short_walk = from != 0 && file->walk_index != 0 &&
                                file->walk_index != file->header.count;
        clear_current(file);
        return short_walk ? FAIL_DAMAGED(RECORD_E_DAMAGED, "record list: walk ends before the count") : succeed();
    }
    if (read_work_block(file, target) != 0) {
        return -1;
    }
    if (get_le32(work_block(file) + PREV_LINK_OFFSET) != from) {
        clear_current(file);
        return FAIL_DAMAGED(RECORD_E_DAMAGED, "record links: next record does not link back");
    }
    const uint32_t walk = from == 0 ? 1 : (file->walk_index != 0 ? file->walk_index + 1 : 0);
    if (walk > file->header.count) {
        clear_current(file);
        return FAIL_DAMAGED(RECORD_E_DAMAGED, "record list: walk longer than the count");
    }
    take_work_block(file, target);
    file->walk_index = walk;
    return succeed();
}

int record_get_position(RecordFile* file, uint32_t* position) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (position == nullptr) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (!locked(file)) {
        return fail(RECORD_E_NOT_LOCKED);
    }
    *position = file->current;
    return succeed();
}

int record_set_position(RecordFile* file, const uint32_t* position) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (!locked(file)) {
        return fail(RECORD_E_NOT_LOCKED);
    }
    if (position == nullptr || *position == 0) {
        clear_current(file);
        return succeed();
    }
    if (read_work_block(file, *position) != 0) {
        return -1;
    }
    // A record reached by its position must sit where the list's ends say:
    // without a previous record it is the first, without a next the last.
    // (Its neighbours' links are checked when a walk steps to them and
    // before a change relies on them; reading them here would cost two
    // block reads a find.)
    const uint8_t* work = work_block(file);
    const uint32_t next = get_le32(work + NEXT_LINK_OFFSET);
    const uint32_t prev = get_le32(work + PREV_LINK_OFFSET);
    if ((prev == 0) != (file->header.first == *position) ||
        (next == 0) != (file->header.last == *position)) {
        return FAIL_DAMAGED(RECORD_E_DAMAGED, "record links: list ends disagree with the header");
    }
    take_work_block(file, *position);
    file->walk_index = 0;
    return succeed();
}

int record_read(RecordFile* file, uint16_t offset, void* dest, uint16_t length) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (dest == nullptr || length == 0) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (!locked(file)) {
        return fail(RECORD_E_NOT_LOCKED);
    }
    if (file->current == 0) {
        return fail(RECORD_E_NO_CURRENT);
    }
    if (static_cast<uint32_t>(offset) + length > file->header.record_size) {
        return fail(RECORD_E_RANGE);
    }
    std::memcpy(dest, file->record + offset, length);
    return succeed();
}

int record_read_whole(RecordFile* file, void* dest) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    return record_read(file, 0, dest, file->header.record_size);
}

int record_begin_change(RecordFile* file) {
    int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (!write_locked(file)) {
        return fail(RECORD_E_NOT_LOCKED);
    }
    if (file->change_held) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if ((code = check_change_allowed(file)) != 0) {
        return fail(code);
    }
    // With a journal the flag goes only into the header's buffer: the
    // block file writes the header before the first block of the change.
    file->header.flags |= UPDATE_FLAG;
    if (write_header_tail(file) != 0 ||
        (file->block_file->journal == nullptr && block_flush(file->block_file) != 0)) {
        return broken_change(file);
    }
    file->change_held = true;
    return succeed();
}

int record_end_change(RecordFile* file) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (!write_locked(file)) {
        return fail(RECORD_E_NOT_LOCKED);
    }
    if (!file->change_held) {
        return fail(ENGINE_E_BAD_ARG);
    }
    file->change_held = false;
    if (lower_flag(file) != 0) {
        return broken_change(file);
    }
    return succeed();
}
