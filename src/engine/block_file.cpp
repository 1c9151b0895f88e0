// Block file: a header followed by fixed-size blocks numbered from 1, read
// and written through a small least-recently-used buffer cache.
//
//   Offset                               Size          Content
//   0                                    header size   header; bytes 0..3 hold the
//                                                      free-block list head (LE32)
//   header size + (n - 1) * block size   block size    block n
//
// A freed block holds the next free block's number (LE32) in its first 4
// bytes and zeros after it. The end block number is 0 without a header,
// else (file length - header size) / block size + 1.
//
// Buffer memory: the header buffer (header size bytes), then block buffer i
// (1..N) at header size + (i - 1) * block size. Buffer list entry 0 is the
// header's; entries 1..N form the recency chain from `oldest` to `newest`.
// After a reset the chain is empty: a miss takes the next buffer not yet
// used (1, 2, ...) while there is one, and only then the oldest.
// Modified buffers reach the file only when they are evicted, flushed,
// synced or the file is closed; a flush writes the block buffers first and
// the header last, which the layers above rely on for their update flags.
// A flush writes modified buffers in block order, each run of consecutive
// blocks in one write call.
// Reads of the file's bytes (a buffer miss, the header) are copied from a
// read-only shared map of the file where it covers them within the length
// the last look at the file found (open, lock, discard); only bytes past
// that length are read by a system call. The map is made again, larger,
// when a look finds the file longer than the map.
#include "block_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <csignal>

#include "engine_error.h"
#include "engine_internal.h"
#include "journal.h"

using namespace engine_internal;

BlockFault block_fault;

int engine_internal::engine_write(int fd, const void* src, size_t length, off_t offset) {
    ++block_fault.writes;
    if (block_fault.kill_at_write != 0 && block_fault.writes >= block_fault.kill_at_write) {
        kill(getpid(), SIGKILL);
        pause();
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(src);
    ssize_t put;
    do {
        put = pwrite(fd, bytes, length, offset);
    } while (put < 0 && errno == EINTR);
    if (put < 0) {
        return fail(errno);
    }
    if (static_cast<size_t>(put) == length) {
        return 0;
    }
    ssize_t retry;
    do {
        retry = pwrite(fd, bytes + put, 1, offset + put);
    } while (retry < 0 && errno == EINTR);
    if (retry < 0) {
        return fail(errno);
    }
    return fail(BLOCK_E_INTERNAL);
}

int engine_internal::engine_write_parts(int fd, const WritePart* parts, int count, off_t offset) {
    if (count == 1) {
        return engine_write(fd, parts[0].bytes, parts[0].length, offset);
    }
    ++block_fault.writes;
    if (block_fault.kill_at_write != 0 && block_fault.writes >= block_fault.kill_at_write) {
        kill(getpid(), SIGKILL);
        pause();
    }
    iovec vectors[WRITE_PARTS_MAX];
    size_t total = 0;
    for (int i = 0; i < count; ++i) {
        vectors[i].iov_base = const_cast<uint8_t*>(parts[i].bytes);
        vectors[i].iov_len = parts[i].length;
        total += parts[i].length;
    }
    ssize_t put;
    do {
        put = pwritev(fd, vectors, count, offset);
    } while (put < 0 && errno == EINTR);
    if (put < 0) {
        return fail(errno);
    }
    // A short write: the rest part by part, each as engine_write finishes
    // a short one.
    size_t done = static_cast<size_t>(put);
    size_t at = 0;
    for (int i = 0; i < count && done < total; ++i) {
        const size_t end = at + parts[i].length;
        if (done < end) {
            const size_t skip = done - at;
            const uint8_t* rest = parts[i].bytes + skip;
            size_t left = parts[i].length - skip;
            while (left > 0) {
                ssize_t more;
                do {
                    more = pwrite(fd, rest, left, offset + static_cast<off_t>(done));
                } while (more < 0 && errno == EINTR);
                if (more < 0) {
                    return fail(errno);
                }
                if (more == 0) {
                    return fail(BLOCK_E_INTERNAL);
                }
                rest += more;
                left -= static_cast<size_t>(more);
                done += static_cast<size_t>(more);
            }
        }
        at = end;
    }
    return 0;
}

namespace {

// A slot keeps the largest cache memory it had after its file closed, for
// the next file opened in it: a program that opens and closes a database
// for every read does not ask the system for the memory every time.
struct SpareCache {
    uint8_t* memory;
    size_t bytes;
};

struct BlockFileState {
    BlockFile slots[BLOCK_FILE_SLOTS];
    SpareCache spares[BLOCK_FILE_SLOTS];
};

// Static storage starts zeroed, so at the program's start each slot has access 0 and counts as
// free.
BlockFileState block_state;

// 0 when the handle names an open slot; otherwise the error code.
int check_handle(const BlockFile* file) {
    // The pointer is compared with the slot addresses before anything is read through it, so null
    // or a foreign pointer gives ENGINE_E_BAD_ARG without being followed. A slot that was closed
    // gives BLOCK_E_NOT_OPEN.
    for (const BlockFile& slot : block_state.slots) {
        if (&slot == file) {
            return slot.access != 0 ? 0 : BLOCK_E_NOT_OPEN;
        }
    }
    return ENGINE_E_BAD_ARG;
}

// Blocks count from 1, so block must not be 0 here: block - 1 would wrap in 32 bits. With a header
// of 16 bytes and blocks of 512, block 3 starts at 16 + 2 * 512 = 1040. The factors are widened
// first so that the product can pass 32 bits.
off_t block_offset(const BlockFile* file, uint32_t block) {
    return static_cast<off_t>(file->header_size) +
           static_cast<off_t>(block - 1) * static_cast<off_t>(file->block_size);
}

uint8_t* header_memory(BlockFile* file) {
    return file->buffer_memory;
}

// Index counts from 1 as the block buffers do; index 0 is the header's entry, whose bytes come
// from header_memory.
uint8_t* buffer_data(BlockFile* file, uint16_t index) {
    return file->buffer_memory + file->header_size +
           static_cast<size_t>(index - 1) * file->block_size;
}

// The end block number from the file length last read or written.
void end_from_length(BlockFile* file) {
    const uint64_t length = file->file_length;
    if (length < file->header_size) {
        file->end_block = 0;
    } else {
        uint64_t end = (length - file->header_size) / file->block_size + 1;
        if (end > UINT32_MAX) {
            end = UINT32_MAX;
        }
        file->end_block = static_cast<uint32_t>(end);
    }
}

void unmap(BlockFile* file) {
    if (file->map != nullptr) {
        munmap(const_cast<uint8_t*>(file->map), file->map_size);
    }
    file->map = nullptr;
    file->map_size = 0;
    file->map_checked = 0;
}

// Maps are made in steps of 1 MB past the length, so that a file growing
// by a block at a time is not mapped again at every lock. The address
// space past the file's end is never touched.
constexpr uint64_t MAP_STEP = 1u << 20;

// A handle maps its file once it has read this many times through system
// calls since its open; the map's own calls and faults cost more than the
// few reads of a handle opened for one find.
constexpr uint32_t MAP_AFTER_READS = 16;

// The length the last look found is what the map may serve from now on.
// A file longer than the map is mapped again; a map that cannot be made
// leaves the reads to system calls.
void check_map(BlockFile* file) {
    const uint64_t length = file->looked_length;
    if (file->map == nullptr && file->system_reads < MAP_AFTER_READS) {
        return;
    }
    if (length > file->map_size) {
        unmap(file);
        const uint64_t size = (length / MAP_STEP + 1) * MAP_STEP;
        if (size > SIZE_MAX) {
            return;
        }
        void* map = mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED,
                         file->file_handle, 0);
        if (map == MAP_FAILED) {
            return;
        }
        file->map = static_cast<const uint8_t*>(map);
        file->map_size = static_cast<size_t>(size);
    }
    file->map_checked = file->map != nullptr ? length : 0;
}

// Reads the file length and works the end block number out from it; -1
// with the system's code when the length cannot be read.
int compute_end(BlockFile* file) {
    struct stat info {};
    if (fstat(file->file_handle, &info) != 0) {
        file->map_checked = 0;
        return fail(errno);
    }
    file->file_length = static_cast<uint64_t>(info.st_size);
    file->looked_length = file->file_length;
    end_from_length(file);
    check_map(file);
    return 0;
}

// Reads exactly `length` bytes at `offset`; a short read is a block past
// the end.
int read_exact(BlockFile* file, off_t offset, uint8_t* dest, size_t length) {
    if (block_copy_mapped(file, static_cast<uint64_t>(offset), dest, length)) {
        return 0;
    }
    if (file->map == nullptr && ++file->system_reads == MAP_AFTER_READS) {
        check_map(file);
        if (block_copy_mapped(file, static_cast<uint64_t>(offset), dest, length)) {
            return 0;
        }
    }
    // A writer's own writes made the file longer than its lock found it:
    // those bytes are there (no other program shortens a file that a
    // writer holds), so the map may serve them too, made again if needed.
    if (file->map != nullptr && (file->access & BLOCK_ACCESS_WRITE) != 0 &&
        file->file_length > file->looked_length &&
        static_cast<uint64_t>(offset) + length <= file->file_length) {
        file->looked_length = file->file_length;
        check_map(file);
        if (block_copy_mapped(file, static_cast<uint64_t>(offset), dest, length)) {
            return 0;
        }
    }
    size_t done = 0;
    while (done < length) {
        const ssize_t got = pread(file->file_handle, dest + done, length - done,
                                  offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        if (got == 0) {
            return FAIL_DAMAGED(BLOCK_E_PAST_END, "block file: shorter than a block read needs");
        }
        done += static_cast<size_t>(got);
    }
    return 0;
}

int write_back(BlockFile* file, uint16_t index);

// Writes exactly `length` bytes at `offset` of the file (see engine_write).
// A file that takes part in a change writes the journal first, and its
// header (which holds the update flag of the change) before any block.
int write_parts(BlockFile* file, off_t offset, const WritePart* parts, int count) {
    WritePart joined[WRITE_PARTS_MAX + 1];
    bool header_joined = false;
    if (file->journal != nullptr) {
        if (journal_write_ahead(file) != 0) {
            return -1;
        }
        if (offset >= static_cast<off_t>(file->header_size) && file->buffers != nullptr &&
            (file->buffers[0].state & BUFFER_MODIFIED) != 0) {
            if (offset == static_cast<off_t>(file->header_size) && count < WRITE_PARTS_MAX) {
                // Block 1 follows the header: both go in one write call,
                // the header still ahead of the block.
                joined[0] = WritePart{header_memory(file), file->header_size};
                std::copy(parts, parts + count, joined + 1);
                parts = joined;
                count += 1;
                offset = 0;
                header_joined = true;
            } else if (write_back(file, 0) != 0) {
                return -1;
            }
        }
    }
    if (engine_write_parts(file->file_handle, parts, count, offset) != 0) {
        return -1;
    }
    if (header_joined) {
        file->buffers[0].state = BUFFER_VALID;
    }
    uint64_t end = static_cast<uint64_t>(offset);
    for (int i = 0; i < count; ++i) {
        end += parts[i].length;
    }
    if (end > file->file_length) {
        file->file_length = end;
    }
    return 0;
}

int write_exact(BlockFile* file, off_t offset, const uint8_t* src, size_t length) {
    const WritePart part{src, length};
    return write_parts(file, offset, &part, 1);
}

uint32_t bucket_of(const BlockFile* file, uint32_t block) {
    return ((block * 2654435761u) >> 16) & file->hash_mask;
}

void unhash(BlockFile* file, uint16_t index) {
    const uint32_t block = file->buffers[index].block_number;
    if (block == 0) {
        return;
    }
    uint16_t* link = &file->hash_heads[bucket_of(file, block)];
    while (*link != 0 && *link != index) {
        link = &file->buffers[*link].hash_next;
    }
    if (*link == index) {
        *link = file->buffers[index].hash_next;
    }
    file->buffers[index].hash_next = 0;
}

void rehash(BlockFile* file, uint16_t index, uint32_t block) {
    unhash(file, index);
    file->buffers[index].block_number = block;
    uint16_t& head = file->hash_heads[bucket_of(file, block)];
    file->buffers[index].hash_next = head;
    head = index;
}

// Forgets every buffer. Only the buffers taken since the last reset are
// looked at (their hash buckets are the only ones that can be non-empty),
// so a large cache costs nothing at an open or an unlock.
void reset_buffers(BlockFile* file) {
    for (uint16_t i = 1; i <= file->buffers_taken; ++i) {
        const uint32_t block = file->buffers[i].block_number;
        if (block != 0) {
            file->hash_heads[bucket_of(file, block)] = 0;
        }
        file->buffers[i] = BufferEntry{};
    }
    file->buffers[0] = BufferEntry{};
    file->buffers_taken = 0;
    file->dirty_count = 0;
    file->oldest = 0;
    file->newest = 0;
    // The buffer memory is not cleared: a buffer is read only after it was
    // filled from the file or written whole.
}

SpareCache& spare_of(const BlockFile* file) {
    return block_state.spares[file - block_state.slots];
}

size_t round_up(size_t bytes) {
    return (bytes + 7) & ~static_cast<size_t>(7);
}

void free_buffers(BlockFile* file) {
    SpareCache& spare = spare_of(file);
    if (file->cache_memory != nullptr && file->cache_bytes > spare.bytes) {
        std::free(spare.memory);
        spare.memory = file->cache_memory;
        spare.bytes = file->cache_bytes;
    } else {
        std::free(file->cache_memory);
    }
    file->cache_memory = nullptr;
    file->cache_bytes = 0;
    file->dirty = nullptr;
    file->dirty_count = 0;
    file->buffers = nullptr;
    file->buffer_memory = nullptr;
    file->hash_heads = nullptr;
    file->hash_mask = 0;
}

// The header buffer always exists (entry 0); block buffers only when the
// count is non-zero. The hash has at least twice as many buckets as
// buffers. Entries, hash, dirty list and buffer memory share one
// allocation, taken from the slot's spare when it is large enough.
int allocate_buffers(BlockFile* file) {
    const size_t count = file->buffer_count;
    uint32_t buckets = 1;
    while (buckets < 2 * count) {
        buckets *= 2;
    }
    const size_t entries_bytes = round_up((count + 1) * sizeof(BufferEntry));
    const size_t hash_bytes = round_up(buckets * sizeof(uint16_t));
    const size_t dirty_bytes = round_up((count > 0 ? count : 1) * sizeof(uint16_t));
    const size_t buffer_bytes = round_up(file->header_size + count * file->block_size);
    const size_t total = entries_bytes + hash_bytes + dirty_bytes + buffer_bytes;
    SpareCache& spare = spare_of(file);
    uint8_t* memory = nullptr;
    size_t bytes = total;
    if (spare.memory != nullptr && spare.bytes >= total) {
        memory = spare.memory;
        bytes = spare.bytes;
        spare = SpareCache{};
    } else {
        memory = static_cast<uint8_t*>(std::malloc(total));
    }
    if (memory == nullptr) {
        return fail(ENGINE_E_NO_MEMORY);
    }
    file->cache_memory = memory;
    file->cache_bytes = bytes;
    file->hash_mask = buckets - 1;
    file->buffers = reinterpret_cast<BufferEntry*>(memory);
    file->hash_heads = reinterpret_cast<uint16_t*>(memory + entries_bytes);
    file->dirty = reinterpret_cast<uint16_t*>(memory + entries_bytes + hash_bytes);
    file->buffer_memory = memory + entries_bytes + hash_bytes + dirty_bytes;
    std::memset(file->hash_heads, 0, buckets * sizeof(uint16_t));
    std::memset(static_cast<void*>(file->buffers), 0, (count + 1) * sizeof(BufferEntry));
    file->buffers_taken = 0;
    reset_buffers(file);
    return 0;
}

int write_back(BlockFile* file, uint16_t index) {
    BufferEntry& entry = file->buffers[index];
    if ((entry.state & BUFFER_MODIFIED) == 0) {
        return 0;
    }
    int result;
    if (index == 0) {
        result = write_exact(file, 0, header_memory(file), file->header_size);
    } else {
        result = write_exact(file, block_offset(file, entry.block_number),
                             buffer_data(file, index), file->block_size);
    }
    if (result != 0) {
        return -1;
    }
    entry.state = static_cast<uint16_t>(BUFFER_VALID | (entry.state & BUFFER_LISTED));
    return 0;
}

int flush_file(BlockFile* file) {
    if ((file->access & BLOCK_ACCESS_WRITE) == 0) {
        return 0;
    }
    // In block order, so that modified blocks that follow each other in
    // the file go out in one write.
    BufferEntry* entries = file->buffers;
    std::sort(file->dirty, file->dirty + file->dirty_count, [entries](uint16_t a, uint16_t b) {
        return entries[a].block_number < entries[b].block_number;
    });
    uint16_t i = 0;
    while (i < file->dirty_count) {
        if ((entries[file->dirty[i]].state & BUFFER_MODIFIED) == 0) {
            entries[file->dirty[i]].state &= static_cast<uint16_t>(~BUFFER_LISTED);
            ++i;
            continue;
        }
        // A run of modified buffers of consecutive blocks.
        WritePart parts[WRITE_PARTS_MAX];
        int count = 0;
        const uint32_t first = entries[file->dirty[i]].block_number;
        uint16_t end = i;
        while (end < file->dirty_count && count < WRITE_PARTS_MAX) {
            const BufferEntry& entry = entries[file->dirty[end]];
            if ((entry.state & BUFFER_MODIFIED) == 0 ||
                entry.block_number != first + static_cast<uint32_t>(count)) {
                break;
            }
            parts[count++] = WritePart{buffer_data(file, file->dirty[end]), file->block_size};
            ++end;
        }
        if (write_parts(file, block_offset(file, first), parts, count) != 0) {
            // The ones written are taken off; the rest stay listed.
            std::memmove(file->dirty, file->dirty + i, (file->dirty_count - i) * sizeof(uint16_t));
            file->dirty_count = static_cast<uint16_t>(file->dirty_count - i);
            return -1;
        }
        for (; i < end; ++i) {
            entries[file->dirty[i]].state = BUFFER_VALID;
        }
    }
    file->dirty_count = 0;
    return write_back(file, 0);
}

// A block buffer becomes modified.
void mark_modified(BlockFile* file, uint16_t index) {
    BufferEntry& entry = file->buffers[index];
    if ((entry.state & BUFFER_LISTED) == 0) {
        // Each buffer is listed once, so the list never outgrows the buffers.
        ENGINE_ASSERT(file->dirty_count < file->buffer_count);
        file->dirty[file->dirty_count++] = index;
    }
    entry.state = BUFFER_VALID | BUFFER_MODIFIED | BUFFER_LISTED;
}

bool link_ok(const BlockFile* file, uint16_t link) {
    return link <= file->buffer_count;
}

// Moves buffer `index` to the newest end of the recency chain.
int make_newest(BlockFile* file, uint16_t index) {
    if (file->newest == index) {
        return 0;
    }
    BufferEntry& entry = file->buffers[index];
    // A buffer that is not the newest must have a newer neighbour. A 0 there, or a link above the
    // buffer count, means the chain is broken, and nothing is changed.
    if (!link_ok(file, entry.newer) || !link_ok(file, entry.older) ||
        !link_ok(file, file->newest) || entry.newer == 0) {
        return fail(BLOCK_E_INTERNAL);
    }
    // First the neighbours are joined, then the entry's own links are overwritten, since the join
    // still reads them. In the chain 1, 2, 3, moving 1 makes 2 the oldest, links 3 to 1 and leaves
    // the order 2, 3, 1.
    if (entry.older != 0) {
        file->buffers[entry.older].newer = entry.newer;
    } else {
        file->oldest = entry.newer;
    }
    file->buffers[entry.newer].older = entry.older;
    entry.older = file->newest;
    entry.newer = 0;
    file->buffers[file->newest].newer = index;
    file->newest = index;
    return 0;
}

// Whether a buffer holds `block` (its index in `*index`).
bool cached(const BlockFile* file, uint32_t block, uint16_t* index) {
    for (uint16_t i = file->hash_heads[bucket_of(file, block)]; i != 0;
         i = file->buffers[i].hash_next) {
        if (!link_ok(file, i)) {
            return false;
        }
        const BufferEntry& entry = file->buffers[i];
        if (entry.block_number == block && (entry.state & BUFFER_VALID) != 0) {
            *index = i;
            return true;
        }
    }
    return false;
}

// Finds the buffer of `block`, or takes the oldest one for it. `*hit` tells
// whether the buffer already holds the block's bytes.
int find_buffer(BlockFile* file, uint32_t block, uint16_t* index, bool* hit) {
    for (uint16_t i = file->hash_heads[bucket_of(file, block)]; i != 0;
         i = file->buffers[i].hash_next) {
        if (!link_ok(file, i)) {
            return fail(BLOCK_E_INTERNAL);
        }
        const BufferEntry& entry = file->buffers[i];
        if (entry.block_number == block && (entry.state & BUFFER_VALID) != 0) {
            *index = i;
            *hit = true;
            return 0;
        }
    }
    if (file->buffers_taken < file->buffer_count) {
        // A buffer not used since the last reset becomes the newest.
        const uint16_t taken = ++file->buffers_taken;
        file->buffers[taken] = BufferEntry{0, 0, 0, file->newest, 0};
        if (file->newest != 0) {
            file->buffers[file->newest].newer = taken;
        } else {
            file->oldest = taken;
        }
        file->newest = taken;
        rehash(file, taken, block);
        *index = taken;
        *hit = false;
        return 0;
    }
    const uint16_t oldest = file->oldest;
    if (oldest == 0 || !link_ok(file, oldest)) {
        return fail(BLOCK_E_INTERNAL);
    }
    if (write_back(file, oldest) != 0) {
        return -1;
    }
    rehash(file, oldest, block);
    // A buffer stays on the dirty list until the next flush takes it off.
    file->buffers[oldest].state &= BUFFER_LISTED;
    *index = oldest;
    *hit = false;
    return 0;
}

int fill_buffer(BlockFile* file, uint16_t index) {
    BufferEntry& entry = file->buffers[index];
    if (read_exact(file, block_offset(file, entry.block_number), buffer_data(file, index),
                   file->block_size) != 0) {
        return -1;
    }
    entry.state = static_cast<uint16_t>(BUFFER_VALID | (entry.state & BUFFER_LISTED));
    return 0;
}

// A header already in memory is kept, so changes to it that are not yet written are not replaced
// by the file's older bytes.
int fill_header(BlockFile* file) {
    if ((file->buffers[0].state & BUFFER_VALID) != 0) {
        return 0;
    }
    if (read_exact(file, 0, header_memory(file), file->header_size) != 0) {
        return -1;
    }
    file->buffers[0].state = BUFFER_VALID;
    return 0;
}

// Returns the error code itself and leaves engine_error to the caller. The sum is compared in 32
// bits: offset 65000 with length 1000 is 66000, beyond what any 16-bit block size allows.
int check_part(const BlockFile* file, uint16_t offset, uint16_t length) {
    if (static_cast<uint32_t>(offset) + length > file->block_size) {
        return BLOCK_E_RANGE;
    }
    return 0;
}

// "r" and "r+" need an existing file, "c" fails when the file exists, and "w+" empties or creates
// it. An unknown mode gives -1, which callers test as negative because O_RDONLY is itself 0 on
// Linux.
int open_flags(const char* mode, uint16_t* access) {
    *access = BLOCK_ACCESS_READ | BLOCK_ACCESS_WRITE;
    if (std::strcmp(mode, "r") == 0) {
        *access = BLOCK_ACCESS_READ;
        return O_RDONLY;
    }
    if (std::strcmp(mode, "r+") == 0) {
        return O_RDWR;
    }
    if (std::strcmp(mode, "c") == 0) {
        return O_RDWR | O_CREAT | O_EXCL;
    }
    if (std::strcmp(mode, "w+") == 0) {
        return O_RDWR | O_CREAT | O_TRUNC;
    }
    return -1;
}

}  // namespace

BlockFile* block_open(const char* path, const char* mode, uint16_t header_size,
                      uint16_t block_size, uint16_t buffer_count) {
    if (path == nullptr || mode == nullptr || block_size == 0) {
        engine_error = ENGINE_E_BAD_ARG;
        return nullptr;
    }
    // The slot is taken first, then the mode decides the access.
    BlockFile* file = nullptr;
    for (BlockFile& slot : block_state.slots) {
        if (slot.access == 0) {
            file = &slot;
            break;
        }
    }
    if (file == nullptr) {
        engine_error = BLOCK_E_NO_SLOT;
        return nullptr;
    }
    uint16_t access = 0;
    const int flags = open_flags(mode, &access);
    if (flags < 0) {
        engine_error = ENGINE_E_BAD_ARG;
        return nullptr;
    }
    const int handle = open(path, flags | O_CLOEXEC, 0644);
    if (handle < 0) {
        engine_error = errno;
        return nullptr;
    }
    *file = BlockFile{};
    file->file_handle = handle;
    file->header_size = header_size;
    file->block_size = block_size;
    file->buffer_count = buffer_count;
    if (compute_end(file) != 0 || allocate_buffers(file) != 0) {
        const int code = engine_error;
        unmap(file);
        close(handle);
        *file = BlockFile{};
        engine_error = code;
        return nullptr;
    }
    file->access = access;
    engine_error = 0;
    return file;
}

int block_close(BlockFile* file) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (flush_file(file) != 0) {
        return -1;
    }
    unmap(file);
    const int result = close(file->file_handle);
    const int close_error = errno;
    free_buffers(file);
    *file = BlockFile{};
    if (result != 0) {
        return fail(close_error);
    }
    return succeed();
}

int block_set_buffers(BlockFile* file, uint16_t block_size, uint16_t buffer_count) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (block_size == 0) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (flush_file(file) != 0) {
        return -1;
    }
    free_buffers(file);
    file->block_size = block_size;
    file->buffer_count = buffer_count;
    file->end_block = 0;
    file->newest = 0;
    file->oldest = 0;
    // The length is the one the open read (or the writes since made): a
    // new block size needs no new look at the file.
    end_from_length(file);
    if (allocate_buffers(file) != 0) {
        // Leave a usable handle behind: an unbuffered one with a header buffer.
        const int failed = engine_error;
        if (file->buffers == nullptr) {
            file->buffer_count = 0;
            allocate_buffers(file);
        }
        return fail(failed);
    }
    return succeed();
}

int block_read(BlockFile* file, uint32_t block, uint16_t offset, void* dest, uint16_t length) {
    int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (dest == nullptr || length == 0 || block == 0) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if ((file->access & BLOCK_ACCESS_READ) == 0) {
        return fail(BLOCK_E_NOT_OPEN);
    }
    if ((code = check_part(file, offset, length)) != 0) {
        return fail(code);
    }
    if (block >= file->end_block) {
        return FAIL_DAMAGED(BLOCK_E_PAST_END, "block file: block read past the end");
    }
    if (file->buffer_count == 0) {
        if (read_exact(file, block_offset(file, block) + offset, static_cast<uint8_t*>(dest),
                       length) != 0) {
            return -1;
        }
        return succeed();
    }
    uint16_t index = 0;
    bool hit = false;
    if (file->map != nullptr && !cached(file, block, &index) &&
        block_copy_mapped(file, static_cast<uint64_t>(block_offset(file, block)) + offset, dest,
                          length)) {
        // A miss the map covers is copied straight from it: no buffer is
        // taken, so none is evicted for a block read once.
        return succeed();
    }
    if (find_buffer(file, block, &index, &hit) != 0) {
        return -1;
    }
    if (!hit && fill_buffer(file, index) != 0) {
        return -1;
    }
    std::memcpy(dest, buffer_data(file, index) + offset, length);
    if (make_newest(file, index) != 0) {
        return -1;
    }
    return succeed();
}

int block_write(BlockFile* file, uint32_t block, uint16_t offset, const void* src,
                uint16_t length) {
    int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (src == nullptr || length == 0 || block == 0) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if ((file->access & BLOCK_ACCESS_WRITE) == 0) {
        return fail(BLOCK_E_NOT_OPEN);
    }
    if ((code = check_part(file, offset, length)) != 0) {
        return fail(code);
    }
    const bool whole = offset == 0 && length == file->block_size;
    // A whole block may append the end block; a part needs an existing
    // block. The last block number is kept free so the end never wraps.
    if (block > file->end_block || (!whole && block == file->end_block) ||
        block == UINT32_MAX) {
        return fail(BLOCK_E_PAST_END);
    }
    if (file->buffer_count == 0) {
        if (journal_note(file, block, nullptr) != 0) {
            return -1;
        }
        if (write_exact(file, block_offset(file, block) + offset,
                        static_cast<const uint8_t*>(src), length) != 0) {
            return -1;
        }
    } else {
        uint16_t index = 0;
        bool hit = false;
        if (find_buffer(file, block, &index, &hit) != 0) {
            return -1;
        }
        if (!hit && !whole && fill_buffer(file, index) != 0) {
            return -1;
        }
        // Bytes that are already there change nothing: the block is neither
        // noted nor written again.
        if ((hit || !whole) && std::memcmp(buffer_data(file, index) + offset, src, length) == 0) {
            if (make_newest(file, index) != 0) {
                return -1;
            }
            return succeed();
        }
        if (file->journal != nullptr &&
            journal_note(file, block, hit || !whole ? buffer_data(file, index) : nullptr) != 0) {
            return -1;
        }
        std::memcpy(buffer_data(file, index) + offset, src, length);
        mark_modified(file, index);
        if (make_newest(file, index) != 0) {
            return -1;
        }
    }
    if (block >= file->end_block) {
        file->end_block = block + 1;
    }
    return succeed();
}

int block_read_whole(BlockFile* file, uint32_t block, void* dest) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    // The handle is checked before this call because its block size is read here, ahead of
    // block_read's own check.
    return block_read(file, block, 0, dest, file->block_size);
}

int block_write_whole(BlockFile* file, uint32_t block, const void* src) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    return block_write(file, block, 0, src, file->block_size);
}

int block_read_header(BlockFile* file, uint16_t offset, void* dest, uint16_t length) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (dest == nullptr || length == 0) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if ((file->access & BLOCK_ACCESS_READ) == 0) {
        return fail(BLOCK_E_NOT_OPEN);
    }
    if (static_cast<uint32_t>(offset) + length > file->header_size) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (file->end_block == 0) {
        return FAIL_DAMAGED(BLOCK_E_PAST_END, "block file: header read of a file shorter than its header");
    }
    if (fill_header(file) != 0) {
        return -1;
    }
    std::memcpy(dest, header_memory(file) + offset, length);
    return succeed();
}

int block_write_header(BlockFile* file, uint16_t offset, const void* src, uint16_t length) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (src == nullptr || length == 0) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if ((file->access & BLOCK_ACCESS_WRITE) == 0) {
        return fail(BLOCK_E_NOT_OPEN);
    }
    if (static_cast<uint32_t>(offset) + length > file->header_size) {
        return fail(BLOCK_E_RANGE);
    }
    const bool whole = offset == 0 && length == file->header_size;
    if (file->end_block == 0 && !whole) {
        return fail(BLOCK_E_PAST_END);
    }
    if (!whole && fill_header(file) != 0) {
        return -1;
    }
    if ((file->buffers[0].state & BUFFER_VALID) != 0 &&
        std::memcmp(header_memory(file) + offset, src, length) == 0) {
        return succeed();  // nothing changes
    }
    if (file->journal != nullptr &&
        journal_note(file, 0,
                     (file->buffers[0].state & BUFFER_VALID) != 0 ? header_memory(file) : nullptr) !=
            0) {
        return -1;
    }
    std::memcpy(header_memory(file) + offset, src, length);
    file->buffers[0].state = BUFFER_VALID | BUFFER_MODIFIED;
    if (file->end_block == 0) {
        file->end_block = 1;
    }
    return succeed();
}

int block_read_whole_header(BlockFile* file, void* dest) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    return block_read_header(file, 0, dest, file->header_size);
}

int block_write_whole_header(BlockFile* file, const void* src) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    return block_write_header(file, 0, src, file->header_size);
}

namespace {

// The checks shared by block_alloc and block_free, answered as a code without setting
// engine_error. The list needs 4 bytes in the header for its head and 4 in each block for the
// link.
int check_free_list(BlockFile* file) {
    const int code = check_handle(file);
    if (code != 0) {
        return code;
    }
    if ((file->access & BLOCK_ACCESS_WRITE) == 0) {
        return BLOCK_E_NOT_OPEN;
    }
    if (file->header_size < 4 || file->block_size < 4) {
        return BLOCK_E_NO_FREE_LIST;
    }
    return 0;
}

}  // namespace

int block_alloc(BlockFile* file, uint32_t* block) {
    const int code = check_free_list(file);
    if (code != 0) {
        return fail(code);
    }
    if (block == nullptr) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (file->end_block == 0) {
        return fail(BLOCK_E_PAST_END);
    }
    uint8_t link[4];
    if (block_read_header(file, 0, link, 4) != 0) {
        return -1;
    }
    const uint32_t head = get_le32(link);
    if (head >= file->end_block) {
        return FAIL_DAMAGED(BLOCK_E_PAST_END, "block free list: head past the end");
    }
    if (head == 0) {
        if (file->end_block == UINT32_MAX) {
            return fail(BLOCK_E_PAST_END);
        }
        *block = file->end_block;
        return succeed();
    }
    if (block_read(file, head, 0, link, 4) != 0) {
        return -1;
    }
    if (block_write_header(file, 0, link, 4) != 0) {
        return -1;
    }
    *block = head;
    return succeed();
}

// Puts a block at the front of the free list, so the block freed last is the first one reused.
int block_free(BlockFile* file, uint32_t block) {
    const int code = check_free_list(file);
    if (code != 0) {
        return fail(code);
    }
    if (block == 0) {
        return fail(ENGINE_E_BAD_ARG);
    }
    if (file->end_block == 0 || block > file->end_block) {
        return fail(BLOCK_E_PAST_END);
    }
    // The end block was handed out by block_alloc but never written, so there is nothing to link
    // in.
    if (block == file->end_block) {
        return succeed();
    }
    uint8_t link[4];
    if (block_read_header(file, 0, link, 4) != 0) {
        return -1;
    }
    uint8_t* work = static_cast<uint8_t*>(std::calloc(file->block_size, 1));
    if (work == nullptr) {
        return fail(ENGINE_E_NO_MEMORY);
    }
    // The freed block points to the former head and the header then points to the block: freeing 7
    // with head 3 gives the list 7, 3. The block is written first, so a failure there leaves the
    // old list as it was.
    std::memcpy(work, link, 4);
    const int written = block_write(file, block, 0, work, file->block_size);
    std::free(work);
    if (written != 0) {
        return -1;
    }
    put_le32(link, block);
    if (block_write_header(file, 0, link, 4) != 0) {
        return -1;
    }
    return succeed();
}

// Writes the changes out and keeps the buffers filled, so later reads can still be served from
// memory.
int block_flush(BlockFile* file) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if (flush_file(file) != 0) {
        return -1;
    }
    return succeed();
}

int block_sync(BlockFile* file) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    if ((file->access & BLOCK_ACCESS_WRITE) == 0) {
        return succeed();
    }
    // The buffers may be emptied only after a successful flush, since reset_buffers would drop
    // unwritten changes. Afterwards blocks and header are read from the file again.
    if (flush_file(file) != 0) {
        return -1;
    }
    reset_buffers(file);
    return succeed();
}

int block_lock(BlockFile* file, int lock_type) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    switch (lock_type) {
    case DB_LOCK_NONE:
        return block_sync(file);
    case DB_LOCK_READ:
    case DB_LOCK_READ_WAIT:
        if ((file->access & BLOCK_ACCESS_READ) == 0) {
            return fail(BLOCK_E_NOT_OPEN);
        }
        break;
    case DB_LOCK_WRITE:
    case DB_LOCK_WRITE_WAIT:
        if ((file->access & BLOCK_ACCESS_WRITE) == 0) {
            return fail(BLOCK_E_NOT_OPEN);
        }
        break;
    default:
        return fail(ENGINE_E_BAD_ARG);
    }
    if (compute_end(file) != 0) {
        return -1;
    }
    // Blocks appended in the cache and not yet written stay reachable
    // (every modified block buffer is on the dirty list).
    for (uint16_t i = 0; i < file->dirty_count; ++i) {
        const BufferEntry& entry = file->buffers[file->dirty[i]];
        if ((entry.state & BUFFER_MODIFIED) != 0 && entry.block_number >= file->end_block) {
            file->end_block = entry.block_number + 1;
        }
    }
    if ((file->buffers[0].state & BUFFER_MODIFIED) != 0 && file->end_block == 0) {
        file->end_block = 1;
    }
    return succeed();
}

// One past the last block, so 1 means a header without blocks. A handle that is not open also
// gives 0, and engine_error is left alone.
uint32_t block_end(const BlockFile* file) {
    if (check_handle(file) != 0) {
        return 0;
    }
    return file->end_block;
}

int block_discard(BlockFile* file) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    reset_buffers(file);
    if (compute_end(file) != 0) {
        return -1;
    }
    return succeed();
}

int block_abandon(BlockFile* file) {
    const int code = check_handle(file);
    if (code != 0) {
        return fail(code);
    }
    unmap(file);
    close(file->file_handle);
    free_buffers(file);
    *file = BlockFile{};
    return succeed();
}

bool engine_internal::block_copy_mapped(const BlockFile* file, uint64_t offset, void* dest,
                                        size_t length) {
    if (file->map == nullptr || offset > file->map_checked ||
        length > file->map_checked - offset) {
        return false;
    }
    std::memcpy(dest, file->map + offset, length);
    return true;
}

void engine_internal::block_note_cut(BlockFile* file, uint64_t length) {
    if (file->map_checked > length) {
        file->map_checked = length;
    }
    if (file->looked_length > length) {
        file->looked_length = length;
    }
    if (file->file_length > length) {
        file->file_length = length;
    }
}
