// Database files damaged on purpose, for the failure paths of the units
// that read them.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include "database.h"

// While it lives, db_open reads no database whole at its open: only
// the checks made where blocks are read stand, as for a database too large
// to be read whole, so that a damaged block is met by the call that reads
// it (a search, a walk, a change) rather than by the open.
struct WholeCheckOff {
    uint64_t kept = database_settings.whole_check_bytes;
    WholeCheckOff() { database_settings.whole_check_bytes = 0; }
    ~WholeCheckOff() { database_settings.whole_check_bytes = kept; }
    WholeCheckOff(const WholeCheckOff&) = delete;
    WholeCheckOff& operator=(const WholeCheckOff&) = delete;
};

// Gives the root node of an index file (its path) an impossible key count:
// the header passes, the first search through the tree fails.
inline bool damage_index_root(const char* index_path) {
    const int fd = open(index_path, O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t header[30];
    bool ok = pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
    const uint32_t root = header[10] | header[11] << 8 | header[12] << 16 | static_cast<uint32_t>(header[13]) << 24;
    const uint16_t order = static_cast<uint16_t>(header[4] | header[5] << 8);
    const uint16_t key_size = static_cast<uint16_t>(header[6] | header[7] << 8);
    const long block = 4L * order + (order - 1L) * key_size + 10;
    const uint8_t count[2] = {0xFF, 0x00};
    ok = ok && root != 0 && pwrite(fd, count, 2, 30 + (root - 1) * block + 8) == 2;
    return close(fd) == 0 && ok;
}
