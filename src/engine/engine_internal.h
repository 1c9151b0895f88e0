// What the engine's files share inside the engine: the error-word
// returns and the little-endian numbers of the file formats, read and
// written byte by byte so that no struct layout or host byte order leaks
// into a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

#include "engine_error.h"

struct BlockFile;

namespace engine_internal {

// The engine's one write routine: every byte the engine puts into any of
// its files (block files, journals, recovery) goes through it. Writes all
// `length` bytes at `offset`; -1 with the system's code, or
// BLOCK_E_INTERNAL for a short write that a one-byte retry cannot explain.
// Fault injection (block_fault in block_file.h) acts here.
int engine_write(int fd, const void* src, size_t length, off_t offset);

// One piece of a write that spans several buffers.
struct WritePart {
    const uint8_t* bytes;
    size_t length;
};
constexpr int WRITE_PARTS_MAX = 16;

// Writes `count` (1 .. WRITE_PARTS_MAX) pieces one after the other from
// `offset` in one write call; fault injection counts it as one write.
int engine_write_parts(int fd, const WritePart* parts, int count, off_t offset);

// Copies `length` bytes at `offset` of the block file's file from its map
// when the map covers them within the length last checked; false when it
// does not (the caller reads them through a system call).
bool block_copy_mapped(const BlockFile* file, uint64_t offset, void* dest, size_t length);

// The file was cut back to `length` by the engine itself: nothing at or
// past it is read through the map again.
void block_note_cut(BlockFile* file, uint64_t length);

// Sets the error word and returns -1.
inline int fail(int code) {
    engine_error = code;
    return -1;
}

// Records damage found by the check at FILE:LINE (engine_damage) and
// returns `code`, for the checks that hand a code back.
int damaged_at(int code, const char* reason, const char* file, unsigned line);

// The check's own place, for damaged_at: DAMAGED(code, reason) gives the
// code back, FAIL_DAMAGED(code, reason) also sets the error word and gives
// -1.
#define DAMAGED(code, reason) engine_internal::damaged_at((code), (reason), __FILE__, __LINE__)
#define FAIL_DAMAGED(code, reason) engine_internal::fail(DAMAGED((code), (reason)))

// The engine's invariants: conditions that hold in every state the engine
// itself makes, whatever the files hold (the files' bytes are checked and
// refused, never asserted). Checked in debug builds.
#ifdef NDEBUG
#define ENGINE_ASSERT(condition) ((void)0)
#else
#define ENGINE_ASSERT(condition) \
    ((condition) ? (void)0 : engine_internal::assertion_failed(#condition, __FILE__, __LINE__))
#endif
[[noreturn]] void assertion_failed(const char* condition, const char* file, int line);

// Clears the error word and returns 0.
inline int succeed() {
    engine_error = 0;
    return 0;
}

inline uint16_t get_le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t get_le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline void put_le16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void put_le32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace engine_internal
