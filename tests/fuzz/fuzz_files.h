// What the engine fuzzer and its corpus maker share: where the two files of
// one input are written, the one field of the database they form, and the
// key parts an index of that database is opened with.
//
// The database: a record of at least FUZZ_KEY_LENGTH bytes whose first
// FUZZ_KEY_LENGTH bytes are a unique string key (key type 24), indexed in
// F.TDX beside F.TDB. Index key: the field's bytes, then the record
// position (4 bytes), so key size = FUZZ_KEY_LENGTH + 4.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database.h"

constexpr uint16_t FUZZ_KEY_LENGTH = 9;

struct FuzzFiles {
    std::string dir;
    std::string tdb;
    std::string tdx;
};

inline FuzzFiles fuzz_files_in(const std::string& dir) {
    return FuzzFiles{dir, dir + "/F.TDB", dir + "/F.TDX"};
}

inline FieldDescriptor fuzz_field(const FuzzFiles& files) {
    FieldDescriptor field{0, FUZZ_KEY_LENGTH, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, {}};
    std::snprintf(field.index_name, sizeof field.index_name, "%s", files.tdx.c_str());
    return field;
}

// The two parts of an index whose keys are a string field of
// key_size - 4 bytes followed by a record position. A key size below 5
// leaves no room for the field: the parts then name a 1-byte field, and
// the index refuses them as not fitting its key size.
inline void fuzz_key_parts(uint16_t key_size, KeyPart parts[2]) {
    const uint16_t field = key_size > 4 ? static_cast<uint16_t>(key_size - 4) : 1;
    parts[0] = KeyPart{0, field, compare_functions[KEY_STRING], KEY_PART_ASCENDING};
    parts[1] = KeyPart{field, 4, compare_record_position, KEY_PART_ASCENDING};
}

// Writes bytes as the whole content of a file; false when that failed.
inline bool fuzz_write_file(const std::string& path, const uint8_t* bytes, size_t length) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    size_t done = 0;
    while (done < length) {
        const ssize_t put = write(fd, bytes + done, length - done);
        if (put <= 0) {
            close(fd);
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return close(fd) == 0;
}

// Reads a whole file; false when it cannot be read.
inline bool fuzz_read_file(const std::string& path, std::vector<uint8_t>* bytes) {
    bytes->clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    uint8_t chunk[4096];
    ssize_t got = 0;
    while ((got = read(fd, chunk, sizeof chunk)) > 0) {
        bytes->insert(bytes->end(), chunk, chunk + got);
    }
    close(fd);
    return got == 0;
}
