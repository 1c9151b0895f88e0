// Database files damaged on purpose, for the failure paths of the units
// that read them.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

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

// Kinds of damage a database of a data directory can come to hold, each
// made to the files NAME.TDB / NAME.TDX in `dir` at their documented
// offsets: a record file of a 20-byte header and blocks of next link,
// previous link and record; an index file of a 30-byte header and nodes
// of left link, right link, key count and keys.
namespace damage {

inline std::string bytes_of(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string out;
    if (fd < 0) return out;
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<size_t>(got));
    close(fd);
    return out;
}

inline bool put_bytes(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return close(fd) == 0 && ok;
}

inline uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

inline void put32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// The offset of record block `position` of a record file's bytes.
inline size_t record_block(const std::string& b, uint32_t position) {
    const size_t size = static_cast<uint8_t>(b[4]) | static_cast<uint8_t>(b[5]) << 8;
    return 20 + (position - 1) * (size + 8);
}

// One kind: its name, what it does to NAME in dir (false when it could
// not be made, e.g. the file is too short for it), and whether the engine
// names the check that refuses it (not so for a file that the system
// cannot open as a file at all).
struct Kind {
    const char* name;
    bool (*make)(const std::string& dir, const std::string& name);
    bool named = true;
};

inline bool patch_file(const std::string& path, void (*patch)(std::string&), size_t least) {
    std::string b = bytes_of(path);
    if (b.size() < least) return false;
    patch(b);
    return put_bytes(path, b);
}

inline const Kind KINDS[] = {
    // Index: zeros over the keys of the first node, keys made control
    // bytes, a key count one too many, the file cut to its header, another
    // database's index in its place, and none at all.
    {"index node zeroed",
     [](const std::string& d, const std::string& n) {
         return patch_file(d + "/" + n + ".TDX", [](std::string& b) { b.replace(40, 64, 64, '\0'); }, 104);
     }},
    {"index key bytes",
     [](const std::string& d, const std::string& n) {
         return patch_file(d + "/" + n + ".TDX", [](std::string& b) { b.replace(40, 6, 6, '\x01'); }, 46);
     }},
    {"index key count",
     [](const std::string& d, const std::string& n) {
         return patch_file(d + "/" + n + ".TDX", [](std::string& b) { put32(b, 22, le32(b, 22) + 1); }, 30);
     }},
    {"index cut to its header",
     [](const std::string& d, const std::string& n) {
         return patch_file(d + "/" + n + ".TDX", [](std::string& b) { b.resize(30); }, 31);
     }},
    {"index of another database",
     [](const std::string& d, const std::string& n) {
         const std::string other = n == "TICKLER" ? "CALENDAR" : "TICKLER";
         return put_bytes(d + "/" + n + ".TDX", bytes_of(d + "/" + other + ".TDX"));
     }},
    {"index missing", [](const std::string& d, const std::string& n) { return unlink((d + "/" + n + ".TDX").c_str()) == 0; }},
    // Record file: the first record's bytes zeroed, random bytes over the
    // second record's links, the second record's previous link naming
    // itself, the update flag, a count one too many, an empty file and a
    // directory in the file's place.
    {"record zeroed",
     [](const std::string& d, const std::string& n) {
         return patch_file(d + "/" + n + ".TDB", [](std::string& b) {
             const size_t at = record_block(b, le32(b, 8)) + 8;
             b.replace(at, std::min<size_t>(64, b.size() - at), std::min<size_t>(64, b.size() - at), '\0');
         }, 40);
     }},
    {"record links random",
     [](const std::string& d, const std::string& n) {
         std::string b = bytes_of(d + "/" + n + ".TDB");
         if (b.size() < 40) return false;
         const uint32_t second = le32(b, record_block(b, le32(b, 8)));
         if (second == 0) return false;
         const char noise[8] = {'\x5a', '\xc3', '\x17', '\x9e', '\x44', '\x0b', '\xf1', '\x28'};
         b.replace(record_block(b, second), 8, noise, 8);
         return put_bytes(d + "/" + n + ".TDB", b);
     }},
    {"record link to itself",
     [](const std::string& d, const std::string& n) {
         std::string b = bytes_of(d + "/" + n + ".TDB");
         if (b.size() < 40) return false;
         const uint32_t second = le32(b, record_block(b, le32(b, 8)));
         if (second == 0) return false;
         put32(b, record_block(b, second) + 4, second);
         return put_bytes(d + "/" + n + ".TDB", b);
     }},
    {"record update flag",
     [](const std::string& d, const std::string& n) {
         return patch_file(d + "/" + n + ".TDB", [](std::string& b) { b[6] = static_cast<char>(b[6] | 1); }, 20);
     }},
    {"record count",
     [](const std::string& d, const std::string& n) {
         return patch_file(d + "/" + n + ".TDB", [](std::string& b) { put32(b, 16, le32(b, 16) + 1); }, 20);
     }},
    {"record file empty", [](const std::string& d, const std::string& n) { return put_bytes(d + "/" + n + ".TDB", ""); }},
    {"record file a directory",
     [](const std::string& d, const std::string& n) {
         const std::string path = d + "/" + n + ".TDB";
         return unlink(path.c_str()) == 0 && mkdir(path.c_str(), 0755) == 0;
     },
     false},
};

}  // namespace damage
