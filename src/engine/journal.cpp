// Rollback journal of a database change. Layout of the journal file:
//
//   Offset  Size  Field
//   0       8     magic "TDBJRNL1"
//   8       4     writer's process id
//   12      4     change number, 0 = no change under way
//   16      2     file count F
//   18      2     0
//   20      4     header length H
//   24      ...   F times: old length (8), name length L (2), name (L)
//   H - 4   4     checksum of bytes 16 .. H - 5
//   H       ...   entries: file number (2), 0 (2), change number (4),
//                 offset (8), length n (4), bytes (n), checksum of
//                 the entry's first 20 + n bytes (4)
//
// The whole change is kept in memory as well (`image`), so that a change
// that fails in this process is put back without reading the journal.
#include "journal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "block_file.h"
#include "engine_error.h"
#include "engine_internal.h"

using namespace engine_internal;

namespace {

constexpr char JOURNAL_MAGIC[8] = {'T', 'D', 'B', 'J', 'R', 'N', 'L', '1'};
constexpr size_t HEADER_FIXED = 24;
constexpr size_t FILE_ENTRY_FIXED = 10;
constexpr size_t ENTRY_FIXED = 20;
constexpr size_t CHECKSUM_SIZE = 4;
constexpr off_t CHANGE_NUMBER_OFFSET = 12;

struct JournalModule {
    uint32_t last_change_number;
};

JournalModule journal_module;

// A Fletcher sum over little-endian 32-bit words (the last 1..3 bytes as
// one word padded with zeros), folded to 32 bits.
uint32_t checksum(const uint8_t* bytes, size_t length) {
    uint64_t a = 1;
    uint64_t b = length;
    size_t i = 0;
    // Four words a step: b gains the four running values of a, that is
    // 4a + 4w0 + 3w1 + 2w2 + w3, the same sum one word at a time gives.
    for (; i + 16 <= length; i += 16) {
        const uint64_t w0 = get_le32(bytes + i);
        const uint64_t w1 = get_le32(bytes + i + 4);
        const uint64_t w2 = get_le32(bytes + i + 8);
        const uint64_t w3 = get_le32(bytes + i + 12);
        b += 4 * a + 4 * w0 + 3 * w1 + 2 * w2 + w3;
        a += w0 + w1 + w2 + w3;
    }
    for (; i + 4 <= length; i += 4) {
        a += get_le32(bytes + i);
        b += a;
    }
    uint32_t last = 0;
    for (size_t shift = 0; i < length; ++i, shift += 8) {
        last |= static_cast<uint32_t>(bytes[i]) << shift;
    }
    a += last;
    b += a;
    return static_cast<uint32_t>(a ^ (a >> 32)) ^ static_cast<uint32_t>((b ^ (b >> 32)) * 2654435761u);
}

void put_le64(uint8_t* p, uint64_t v) {
    put_le32(p, static_cast<uint32_t>(v));
    put_le32(p + 4, static_cast<uint32_t>(v >> 32));
}

uint64_t get_le64(const uint8_t* p) {
    return static_cast<uint64_t>(get_le32(p)) | (static_cast<uint64_t>(get_le32(p + 4)) << 32);
}

uint32_t next_change_number() {
    uint32_t n = journal_module.last_change_number;
    if (n == 0) {
        n = static_cast<uint32_t>(std::time(nullptr)) * 2654435761u ^
            static_cast<uint32_t>(getpid()) * 40503u;
    }
    n = n * 1103515245u + 12345u;
    if (n == 0) {
        n = 1;
    }
    journal_module.last_change_number = n;
    return n;
}

// Makes room for `more` bytes at the end of the image.
int grow_image(Journal* journal, size_t more) {
    const size_t needed = journal->image_size + more;
    if (needed <= journal->image_capacity) {
        return 0;
    }
    size_t capacity = journal->image_capacity > 0 ? journal->image_capacity : 4096;
    while (capacity < needed) {
        capacity *= 2;
    }
    uint8_t* grown = static_cast<uint8_t*>(std::realloc(journal->image, capacity));
    if (grown == nullptr) {
        return fail(ENGINE_E_NO_MEMORY);
    }
    journal->image = grown;
    journal->image_capacity = capacity;
    return 0;
}

// The directory part of a path ("" for a bare name), without the slash.
size_t directory_length(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash == nullptr ? 0 : static_cast<size_t>(slash - path);
}

// The name a file is kept under in the journal: bare when it lies in the
// journal's own directory, else its absolute path.
bool journal_name_for(const char* journal_path, const char* path, char* out) {
    const size_t journal_dir = directory_length(journal_path);
    const size_t file_dir = directory_length(path);
    if (journal_dir == file_dir && std::strncmp(journal_path, path, file_dir) == 0) {
        const char* bare = file_dir == 0 ? path : path + file_dir + 1;
        if (std::strlen(bare) >= JOURNAL_NAME_MAX) {
            return false;
        }
        std::strcpy(out, bare);
        return true;
    }
    char* absolute = realpath(path, nullptr);
    if (absolute == nullptr) {
        return false;
    }
    const bool fits = std::strlen(absolute) < JOURNAL_NAME_MAX;
    if (fits) {
        std::strcpy(out, absolute);
    }
    std::free(absolute);
    return fits;
}

// The path a journal name stands for, seen from the current directory.
bool resolve_name(const char* journal_path, const char* name, size_t name_length, char* out) {
    if (name_length == 0 || std::memchr(name, '\0', name_length) != nullptr) {
        return false;
    }
    const size_t dir = directory_length(journal_path);
    const bool bare = std::memchr(name, '/', name_length) == nullptr;
    const size_t prefix = bare && dir > 0 ? dir + 1 : 0;
    if (prefix + name_length >= JOURNAL_NAME_MAX) {
        return false;
    }
    std::memcpy(out, journal_path, prefix);
    std::memcpy(out + prefix, name, name_length);
    out[prefix + name_length] = '\0';
    return true;
}

// The writer's hold on its journal: a lock of the open file description
// over the whole file, taken as soon as the journal is opened and kept
// until it is closed. The kernel lets it go when the writer ends, however
// it ends, and no later process can come to hold it by chance (as it can
// come to hold a dead writer's process id). Being a lock of the open file
// description, it also shows to another handle of the same process.
struct flock whole_file_write_lock() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

bool hold_journal(int fd) {
    struct flock lock = whole_file_write_lock();
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether some open journal handle (another process's, or another handle
// of this one) holds the journal open at `fd`: its writer still runs.
bool writer_holds(int fd) {
    struct flock lock = whole_file_write_lock();
    if (fcntl(fd, F_OFD_GETLK, &lock) != 0) {
        return true;  // cannot tell: leave the journal to its writer
    }
    return lock.l_type != F_UNLCK;
}

JournalFile* journal_file_of(BlockFile* file) {
    Journal* journal = file->journal;
    if (journal == nullptr || file->journal_slot >= journal->file_count) {
        return nullptr;
    }
    return &journal->files[file->journal_slot];
}

void let_files_go(Journal* journal) {
    for (uint16_t i = 0; i < journal->file_count; ++i) {
        JournalFile& entry = journal->files[i];
        if (entry.file != nullptr && entry.file->journal == journal) {
            entry.file->journal = nullptr;
        }
        entry.header_noted = false;
        entry.noted_count = 0;
    }
    journal->change_number = 0;
    journal->image_size = 0;
    journal->written = 0;
}

// A change handed over to one that then wrote nothing ends here: its
// change number becomes 0 in the file.
void end_handed_over(Journal* journal) {
    if (!journal->end_pending || journal->fd < 0) {
        return;
    }
    const uint8_t zero[4] = {0, 0, 0, 0};
    if (engine_write(journal->fd, zero, sizeof zero, CHANGE_NUMBER_OFFSET) == 0) {
        journal->end_pending = false;
    }
}

// Before a change marked to end by its files' flags is put back, the mark
// goes: putting back clears flags (the old headers) before every old block
// is back, so a put back that is killed must run again in full.
int unmark(int fd, uint8_t* header, uint32_t header_length) {
    put_le16(header + 18, 0);
    put_le32(header + header_length - CHECKSUM_SIZE,
             checksum(header + 16, header_length - CHECKSUM_SIZE - 16));
    return engine_write(fd, header, header_length, 0);
}

// Where each file keeps its update flag (record_file.h, index_file.h).
constexpr off_t RECORD_FLAGS_OFFSET = 6;
constexpr off_t INDEX_FLAGS_OFFSET = 8;

// A journal whose header is whole, names a change marked to end by its
// files' flags, and whose files all read with their flags clear: the
// change's files are untouched or complete. Anything unreadable is not.
bool change_over_by_flags(const char* path, const uint8_t* bytes, size_t size) {
    if (size < HEADER_FIXED + CHECKSUM_SIZE ||
        std::memcmp(bytes, JOURNAL_MAGIC, sizeof JOURNAL_MAGIC) != 0 || get_le16(bytes + 18) != 1) {
        return false;
    }
    const uint16_t file_count = get_le16(bytes + 16);
    const uint32_t header_length = get_le32(bytes + 20);
    if (header_length < HEADER_FIXED + CHECKSUM_SIZE || header_length > size || file_count == 0 ||
        get_le32(bytes + header_length - CHECKSUM_SIZE) !=
            checksum(bytes + 16, header_length - CHECKSUM_SIZE - 16)) {
        return false;
    }
    size_t at = HEADER_FIXED;
    for (uint16_t i = 0; i < file_count; ++i) {
        if (at + FILE_ENTRY_FIXED > header_length - CHECKSUM_SIZE) {
            return false;
        }
        const uint16_t name_length = get_le16(bytes + at + 8);
        char file_path[JOURNAL_NAME_MAX];
        if (at + FILE_ENTRY_FIXED + name_length > header_length - CHECKSUM_SIZE ||
            !resolve_name(path, reinterpret_cast<const char*>(bytes + at + FILE_ENTRY_FIXED),
                          name_length, file_path)) {
            return false;
        }
        at += FILE_ENTRY_FIXED + name_length;
        const int fd = open(file_path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        uint8_t flags[2] = {1, 1};
        const ssize_t got =
            pread(fd, flags, sizeof flags, i == 0 ? RECORD_FLAGS_OFFSET : INDEX_FLAGS_OFFSET);
        close(fd);
        if (got != static_cast<ssize_t>(sizeof flags) || flags[0] != 0 || flags[1] != 0) {
            return false;
        }
    }
    return true;
}

int read_all(int fd, uint8_t* dest, size_t length, off_t offset) {
    size_t done = 0;
    while (done < length) {
        const ssize_t got = pread(fd, dest + done, length - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        if (got == 0) {
            return fail(BLOCK_E_PAST_END);
        }
        done += static_cast<size_t>(got);
    }
    return 0;
}

}  // namespace

bool journal_path_for(const char* record_path, char* out, size_t size) {
    const size_t length = std::strlen(record_path);
    const size_t dir = directory_length(record_path);
    const size_t base = dir == 0 && record_path[0] != '/' ? 0 : dir + 1;
    const char* dot = std::strrchr(record_path + base, '.');
    size_t stem = length;
    bool lower = false;
    if (dot != nullptr && dot > record_path + base) {
        stem = static_cast<size_t>(dot - record_path);
        lower = dot[1] >= 'a' && dot[1] <= 'z';
    }
    if (stem + 5 > size) {
        return false;
    }
    std::memcpy(out, record_path, stem);
    std::memcpy(out + stem, lower ? ".tdj" : ".TDJ", 5);
    return true;
}

int journal_init(Journal* journal, const char* record_path, BlockFile* const* files,
                 const char* const* paths, uint16_t count) {
    *journal = Journal{};
    journal->fd = -1;
    if (!journal_path_for(record_path, journal->path, sizeof journal->path)) {
        return fail(ENGINE_E_BAD_ARG);
    }
    journal->files = static_cast<JournalFile*>(std::calloc(count, sizeof(JournalFile)));
    if (journal->files == nullptr) {
        return fail(ENGINE_E_NO_MEMORY);
    }
    journal->file_count = count;
    journal->pid = static_cast<uint32_t>(getpid());
    for (uint16_t i = 0; i < count; ++i) {
        journal->files[i].file = files[i];
        if (!journal_name_for(journal->path, paths[i], journal->files[i].name)) {
            journal_release(journal, false);
            return fail(ENGINE_E_BAD_ARG);
        }
    }
    return 0;
}

void journal_release(Journal* journal, bool remove) {
    const bool keep = journal->keep_file || journal->change_number != 0;
    if (journal->files != nullptr) {
        let_files_go(journal);
        for (uint16_t i = 0; i < journal->file_count; ++i) {
            std::free(journal->files[i].noted);
        }
    }
    if (journal->fd >= 0) {
        if (!remove || keep) {
            end_handed_over(journal);
        }
        close(journal->fd);
        if (remove && !keep) {
            unlink(journal->path);
        }
    }
    std::free(journal->files);
    std::free(journal->image);
    *journal = Journal{};
    journal->fd = -1;
}

void journal_end_session(Journal* journal) {
    if (journal->fd < 0) {
        return;
    }
    close(journal->fd);
    journal->fd = -1;
    if (!journal->keep_file && journal->change_number == 0) {
        unlink(journal->path);
    }
    journal->keep_file = false;
}

int journal_begin(Journal* journal, bool ends_by_flags) {
    if (journal->change_number != 0) {
        return fail(ENGINE_E_BAD_ARG);
    }
    size_t header_length = HEADER_FIXED + CHECKSUM_SIZE;
    for (uint16_t i = 0; i < journal->file_count; ++i) {
        JournalFile& entry = journal->files[i];
        BlockFile* file = entry.file;
        entry.old_length = file->file_length;
        const uint64_t blocks =
            entry.old_length <= file->header_size
                ? 0
                : (entry.old_length - file->header_size + file->block_size - 1) / file->block_size;
        entry.old_end = static_cast<uint32_t>(blocks > UINT32_MAX - 1 ? UINT32_MAX - 1 : blocks) + 1;
        entry.noted_count = 0;
        entry.header_noted = false;
        header_length += FILE_ENTRY_FIXED + std::strlen(entry.name);
    }
    if (journal->fd < 0) {
        journal->fd = open(journal->path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (journal->fd < 0) {
            return fail(errno);
        }
        if (!hold_journal(journal->fd)) {
            // Another writer holds this journal: the database is in its
            // change, not this one's.
            close(journal->fd);
            journal->fd = -1;
            return FAIL_DAMAGED(DB_E_CORRUPT, "journal held by another writer");
        }
    }
    journal->image_size = 0;
    journal->written = 0;
    if (grow_image(journal, header_length) != 0) {
        const int code = engine_error;
        end_handed_over(journal);
        return fail(code);
    }
    journal->change_number = next_change_number();
    uint8_t* header = journal->image;
    std::memcpy(header, JOURNAL_MAGIC, sizeof JOURNAL_MAGIC);
    put_le32(header + 8, journal->pid);
    put_le32(header + 12, journal->change_number);
    put_le16(header + 16, journal->file_count);
    put_le16(header + 18, ends_by_flags ? 1 : 0);
    journal->ends_by_flags = ends_by_flags;
    put_le32(header + 20, static_cast<uint32_t>(header_length));
    size_t at = HEADER_FIXED;
    for (uint16_t i = 0; i < journal->file_count; ++i) {
        const JournalFile& entry = journal->files[i];
        const size_t name_length = std::strlen(entry.name);
        put_le64(header + at, entry.old_length);
        put_le16(header + at + 8, static_cast<uint16_t>(name_length));
        std::memcpy(header + at + FILE_ENTRY_FIXED, entry.name, name_length);
        at += FILE_ENTRY_FIXED + name_length;
    }
    put_le32(header + at, checksum(header + 16, at - 16));
    journal->image_size = header_length;
    for (uint16_t i = 0; i < journal->file_count; ++i) {
        journal->files[i].file->journal = journal;
        journal->files[i].file->journal_slot = i;
    }
    return 0;
}

int journal_commit(Journal* journal) {
    if (journal->change_number == 0) {
        return 0;
    }
    // Nothing reached the journal file: no block was written either.
    if (journal->written > 0 && journal->ends_by_flags) {
        // Every flag is clear in the files: the change is over as it stands.
        journal->end_pending = true;
    } else if (journal->written > 0 || journal->end_pending) {
        const uint8_t zero[4] = {0, 0, 0, 0};
        if (engine_write(journal->fd, zero, sizeof zero, CHANGE_NUMBER_OFFSET) != 0) {
            return -1;
        }
        journal->end_pending = false;
    }
    let_files_go(journal);
    return 0;
}

void journal_hand_over(Journal* journal) {
    if (journal->change_number == 0) {
        return;
    }
    if (journal->written > 0) {
        journal->end_pending = true;
    }
    let_files_go(journal);
}

namespace {

int put_back(Journal* journal) {
    const uint32_t header_length = get_le32(journal->image + 20);
    if (journal->ends_by_flags && journal->written > 0) {
        if (unmark(journal->fd, journal->image, header_length) != 0) {
            return -1;
        }
        journal->ends_by_flags = false;
    }
    size_t at = header_length;
    // Only what reached the journal can have reached the files.
    while (at + ENTRY_FIXED <= journal->written) {
        const uint8_t* entry = journal->image + at;
        const uint16_t slot = get_le16(entry);
        const uint64_t offset = get_le64(entry + 8);
        const uint32_t length = get_le32(entry + 16);
        if (slot < journal->file_count &&
            engine_write(journal->files[slot].file->file_handle, entry + ENTRY_FIXED, length,
                         static_cast<off_t>(offset)) != 0) {
            return -1;
        }
        at += ENTRY_FIXED + length + CHECKSUM_SIZE;
    }
    for (uint16_t i = 0; i < journal->file_count; ++i) {
        const JournalFile& entry = journal->files[i];
        struct stat info {};
        if (fstat(entry.file->file_handle, &info) == 0 &&
            static_cast<uint64_t>(info.st_size) > entry.old_length &&
            ftruncate(entry.file->file_handle, static_cast<off_t>(entry.old_length)) != 0) {
            return fail(errno);
        }
        block_note_cut(entry.file, entry.old_length);
    }
    return journal_commit(journal);
}

}  // namespace

int journal_roll_back(Journal* journal) {
    if (journal->change_number == 0) {
        return 0;
    }
    if (put_back(journal) == 0) {
        return 0;
    }
    const int code = engine_error;
    journal->keep_file = true;
    let_files_go(journal);
    return fail(code);
}

int journal_note(BlockFile* file, uint32_t block, const uint8_t* current) {
    JournalFile* entry = journal_file_of(file);
    if (entry == nullptr) {
        return 0;
    }
    Journal* journal = file->journal;
    // Files are tied to a journal only while one of its changes is under
    // way, and what is written of it never passes what it holds.
    ENGINE_ASSERT(journal->change_number != 0 && journal->written <= journal->image_size);
    uint64_t offset = 0;
    uint64_t length = file->header_size;
    if (block == 0) {
        if (entry->header_noted) {
            return 0;
        }
    } else {
        if (block >= entry->old_end) {
            return 0;
        }
        for (uint32_t i = 0; i < entry->noted_count; ++i) {
            if (entry->noted[i] == block) {
                return 0;
            }
        }
        if (entry->noted_count == entry->noted_capacity) {
            const uint32_t capacity = entry->noted_capacity > 0 ? entry->noted_capacity * 2 : 16;
            uint32_t* grown =
                static_cast<uint32_t*>(std::realloc(entry->noted, capacity * sizeof(uint32_t)));
            if (grown == nullptr) {
                return fail(ENGINE_E_NO_MEMORY);
            }
            entry->noted = grown;
            entry->noted_capacity = capacity;
        }
        offset = file->header_size + static_cast<uint64_t>(block - 1) * file->block_size;
        length = file->block_size;
    }
    if (offset >= entry->old_length) {
        return 0;
    }
    if (offset + length > entry->old_length) {
        // A trailing part block: its bytes as far as the file went.
        length = entry->old_length - offset;
        current = nullptr;
    }
    if (grow_image(journal, ENTRY_FIXED + length + CHECKSUM_SIZE) != 0) {
        return -1;
    }
    uint8_t* out = journal->image + journal->image_size;
    put_le16(out, file->journal_slot);
    put_le16(out + 2, 0);
    put_le32(out + 4, journal->change_number);
    put_le64(out + 8, offset);
    put_le32(out + 16, static_cast<uint32_t>(length));
    if (current != nullptr) {
        std::memcpy(out + ENTRY_FIXED, current, length);
    } else if (!block_copy_mapped(file, offset, out + ENTRY_FIXED, length) &&
               read_all(file->file_handle, out + ENTRY_FIXED, length, static_cast<off_t>(offset)) !=
               0) {
        return -1;
    }
    put_le32(out + ENTRY_FIXED + length, checksum(out, ENTRY_FIXED + length));
    journal->image_size += ENTRY_FIXED + length + CHECKSUM_SIZE;
    if (block == 0) {
        entry->header_noted = true;
    } else {
        entry->noted[entry->noted_count++] = block;
    }
    return 0;
}

int journal_write_ahead(BlockFile* file) {
    Journal* journal = file->journal;
    if (journal == nullptr || journal->written == journal->image_size) {
        return 0;
    }
    if (engine_write(journal->fd, journal->image + journal->written,
                     journal->image_size - journal->written,
                     static_cast<off_t>(journal->written)) != 0) {
        return -1;
    }
    journal->written = journal->image_size;
    journal->end_pending = false;  // the new header replaced the old change's number
    return 0;
}

int journal_recover(const char* record_path) {
    char path[JOURNAL_NAME_MAX];
    if (!journal_path_for(record_path, path, sizeof path)) {
        return fail(ENGINE_E_BAD_ARG);
    }
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return 0;
        }
        return fail(errno);
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int code = errno;
        close(fd);
        return fail(code);
    }
    const size_t size = static_cast<size_t>(info.st_size);
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    if (bytes == nullptr) {
        close(fd);
        return fail(ENGINE_E_NO_MEMORY);
    }
    const int read_result = size > 0 ? read_all(fd, bytes, size, 0) : 0;
    const int read_error = engine_error;
    // The writer holds its journal locked for as long as it runs; the
    // process id in the header only names it.
    const bool writer_runs = read_result == 0 && writer_holds(fd);
    close(fd);
    if (read_result != 0) {
        std::free(bytes);
        return fail(read_error);
    }
    const bool over_by_flags = change_over_by_flags(path, bytes, size);

    // A journal without its whole header was being made when its writer
    // ended: no file of the change has been written yet.
    bool header_whole = size >= HEADER_FIXED + CHECKSUM_SIZE &&
                        std::memcmp(bytes, JOURNAL_MAGIC, sizeof JOURNAL_MAGIC) == 0;
    const uint32_t change_number = header_whole ? get_le32(bytes + 12) : 0;
    if (writer_runs) {
        std::free(bytes);
        if (!header_whole || change_number == 0 || over_by_flags) {
            return 0;  // its writer holds the database, between changes
        }
        return FAIL_DAMAGED(DB_E_CORRUPT, "journal: its writer is in a change");
    }
    const uint16_t file_count = header_whole ? get_le16(bytes + 16) : 0;
    const uint32_t header_length = header_whole ? get_le32(bytes + 20) : 0;
    if (header_whole && (header_length < HEADER_FIXED + CHECKSUM_SIZE || header_length > size ||
                         file_count == 0 ||
                         get_le32(bytes + header_length - CHECKSUM_SIZE) !=
                             checksum(bytes + 16, header_length - CHECKSUM_SIZE - 16))) {
        header_whole = false;
    }
    if (!header_whole || change_number == 0 || over_by_flags) {
        std::free(bytes);
        if (unlink(path) != 0 && errno != ENOENT) {
            return fail(errno);
        }
        return 1;
    }

    // The files of the change, opened for writing.
    int* fds = static_cast<int*>(std::malloc(sizeof(int) * file_count));
    uint64_t* lengths = static_cast<uint64_t*>(std::malloc(sizeof(uint64_t) * file_count));
    int code = (fds == nullptr || lengths == nullptr) ? ENGINE_E_NO_MEMORY : 0;
    uint16_t opened = 0;
    size_t at = HEADER_FIXED;
    for (; code == 0 && opened < file_count; ++opened) {
        if (at + FILE_ENTRY_FIXED > header_length - CHECKSUM_SIZE) {
            code = DAMAGED(DB_E_CORRUPT, "journal: file entry past the header");
            break;
        }
        lengths[opened] = get_le64(bytes + at);
        const uint16_t name_length = get_le16(bytes + at + 8);
        char file_path[JOURNAL_NAME_MAX];
        if (at + FILE_ENTRY_FIXED + name_length > header_length - CHECKSUM_SIZE ||
            !resolve_name(path, reinterpret_cast<const char*>(bytes + at + FILE_ENTRY_FIXED),
                          name_length, file_path)) {
            code = DAMAGED(DB_E_CORRUPT, "journal: file entry name unreadable");
            break;
        }
        at += FILE_ENTRY_FIXED + name_length;
        fds[opened] = open(file_path, O_RDWR | O_CLOEXEC);
        if (fds[opened] < 0) {
            code = errno == ENOENT ? DAMAGED(DB_E_CORRUPT, "journal: a file of the change is missing") : errno;
            break;
        }
    }

    if (code == 0 && get_le16(bytes + 18) != 0) {
        const int journal_fd = open(path, O_WRONLY | O_CLOEXEC);
        if (journal_fd < 0) {
            code = errno;
        } else {
            if (unmark(journal_fd, bytes, header_length) != 0) {
                code = engine_error;
            }
            close(journal_fd);
        }
    }

    // Every whole entry of this change, in order.
    at = header_length;
    while (code == 0 && at + ENTRY_FIXED + CHECKSUM_SIZE <= size) {
        const uint8_t* entry = bytes + at;
        const uint16_t slot = get_le16(entry);
        const uint32_t length = get_le32(entry + 16);
        if (get_le32(entry + 4) != change_number || slot >= file_count ||
            length > size - at - ENTRY_FIXED - CHECKSUM_SIZE ||
            get_le32(entry + ENTRY_FIXED + length) != checksum(entry, ENTRY_FIXED + length)) {
            break;
        }
        const uint64_t offset = get_le64(entry + 8);
        if (offset + length > lengths[slot]) {
            code = DAMAGED(DB_E_CORRUPT, "journal: entry past a file's old length");
            break;
        }
        if (engine_write(fds[slot], entry + ENTRY_FIXED, length, static_cast<off_t>(offset)) != 0) {
            code = engine_error;
            break;
        }
        at += ENTRY_FIXED + length + CHECKSUM_SIZE;
    }
    for (uint16_t i = 0; code == 0 && i < file_count; ++i) {
        struct stat file_info {};
        if (fstat(fds[i], &file_info) != 0) {
            code = errno;
        } else if (static_cast<uint64_t>(file_info.st_size) > lengths[i] &&
                   ftruncate(fds[i], static_cast<off_t>(lengths[i])) != 0) {
            code = errno;
        }
    }
    for (uint16_t i = 0; i < opened; ++i) {
        close(fds[i]);
    }
    std::free(fds);
    std::free(lengths);
    std::free(bytes);
    if (code != 0) {
        return fail(code);
    }
    if (unlink(path) != 0 && errno != ENOENT) {
        return fail(errno);
    }
    return 1;
}
