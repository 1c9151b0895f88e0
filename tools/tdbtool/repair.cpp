// tdbtool recover and repair.
//
// recover puts back a change that a killed writer left in the journal
// beside the database, as the next open would.
//
// repair rebuilds the index file NAME.TDX from a sound record file: for a
// database that a program without a journal left with its update flag set.
// A journal is put back first. The record file's list, free list and
// blocks must pass the checker (the update flag aside) and the keys must be
// unique, else nothing is changed. The new index is built under a name of
// its own and then renamed over NAME.TDX; the record file's update flag is
// cleared last, so a repair that is killed can simply run again.
#include "commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "checker.h"
#include "database.h"
#include "engine_error.h"
#include "index_file.h"
#include "key_compare.h"

namespace {

constexpr off_t RECORD_FLAGS_OFFSET = 6;
constexpr off_t INDEX_KEY_SIZE_OFFSET = 6;
constexpr size_t RECORD_HEADER_BYTES = 20;

bool read_exact(int fd, void* dest, size_t length, off_t offset)
{
    size_t done = 0;
    while (done < length) {
        ssize_t got = pread(fd, static_cast<uint8_t*>(dest) + done, length - done,
                            offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// The key length of the index file's header (key size - 4), 0 when the
// file cannot tell it.
uint16_t stored_key_length(const char* index_path, uint16_t record_size)
{
    int fd = open(index_path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    uint8_t bytes[2];
    bool got = read_exact(fd, bytes, 2, INDEX_KEY_SIZE_OFFSET);
    close(fd);
    if (!got) return 0;
    uint16_t key_size = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    if (key_size <= 4 || key_size - 4 > record_size) return 0;
    return static_cast<uint16_t>(key_size - 4);
}

void print_problems(const char* path, const CheckReport& report)
{
    for (const std::string& problem : report.problems) {
        std::fprintf(stderr, "tdbtool: %s: %s\n", path, problem.c_str());
    }
    if (report.dropped > 0) {
        std::fprintf(stderr, "tdbtool: %s: and %zu more problems\n", path, report.dropped);
    }
}

// The keys (field bytes + position) of every record, in list order.
bool read_keys(const char* path, const std::vector<uint32_t>& positions, uint16_t record_size,
               uint16_t key_length, std::vector<std::vector<uint8_t>>* keys)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    for (uint32_t position : positions) {
        std::vector<uint8_t> key(key_length + 4u);
        off_t at = static_cast<off_t>(RECORD_HEADER_BYTES) +
                   static_cast<off_t>(position - 1) * (record_size + RECORD_LINK_SIZE) +
                   RECORD_LINK_SIZE;
        if (!read_exact(fd, key.data(), key_length, at)) {
            ok = false;
            break;
        }
        for (int i = 0; i < 4; ++i) key[key_length + i] = static_cast<uint8_t>(position >> (8 * i));
        keys->push_back(key);
    }
    close(fd);
    return ok;
}

// The first key value that two records share, or -1.
long shared_key(std::vector<std::vector<uint8_t>> keys, uint16_t key_length)
{
    CompareFunction compare = compare_functions[KEY_STRING];
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        return compare(a.data(), b.data(), key_length) < 0;
    });
    for (size_t i = 1; i < keys.size(); ++i) {
        if (compare(keys[i - 1].data(), keys[i].data(), key_length) == 0) {
            uint32_t position = 0;
            for (int b = 3; b >= 0; --b) position = (position << 8) | keys[i][key_length + b];
            return static_cast<long>(position);
        }
    }
    return -1;
}

// A new index of the keys at `index_path`.
bool build_index(const char* index_path, uint16_t key_length,
                 const std::vector<std::vector<uint8_t>>& keys)
{
    KeyPart parts[2] = {
        KeyPart{0, key_length, compare_functions[KEY_STRING], KEY_PART_ASCENDING},
        KeyPart{key_length, 4, compare_record_position, KEY_PART_ASCENDING},
    };
    uint16_t key_size = static_cast<uint16_t>(key_length + 4);
    if (index_create(index_path, INDEX_ORDER, key_size, 2, parts) != 0) return false;
    IndexFile* index = index_open(index_path, "r+", 2, parts);
    if (index == nullptr) return false;
    bool ok = index_lock(index, DB_LOCK_WRITE) == 0;
    for (size_t i = 0; ok && i < keys.size(); ++i) {
        ok = index_insert(index, keys[i].data()) == 0;
    }
    if (index_close(index) != 0) ok = false;
    return ok;
}

bool clear_update_flag(const char* path)
{
    int fd = open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t flags[2];
    bool ok = read_exact(fd, flags, 2, RECORD_FLAGS_OFFSET);
    flags[0] = static_cast<uint8_t>(flags[0] & ~1u);
    ok = ok && pwrite(fd, flags, 2, RECORD_FLAGS_OFFSET) == 2;
    close(fd);
    return ok;
}

}  // namespace

int command_recover(const char* path)
{
    int result = db_recover(path);
    if (result < 0) {
        std::fprintf(stderr, "tdbtool: %s: recover failed: engine error %d (%s)\n", path,
                     engine_error, engine_error_name(engine_error));
        return EXIT_FAILED;
    }
    std::printf("%s: %s\n", path,
                result == 0 ? "no change to put back" : "the change under way was put back");
    return EXIT_OK;
}

int command_repair(const char* path, const char* index_path, const char* key_length_text)
{
    unsigned long given = 0;
    if (key_length_text != nullptr) {
        char* end = nullptr;
        errno = 0;
        given = std::strtoul(key_length_text, &end, 10);
        if (key_length_text[0] < '0' || key_length_text[0] > '9' || *end != '\0' || errno != 0 ||
            given == 0 || given > 65531) {
            std::fprintf(stderr, "tdbtool: KEY_LENGTH must be a number 1..65531\n");
            return EXIT_USAGE;
        }
    }
    if (db_recover(path) < 0) {
        std::fprintf(stderr, "tdbtool: %s: recover failed: engine error %d (%s)\n", path,
                     engine_error, engine_error_name(engine_error));
        return EXIT_FAILED;
    }
    CheckReport report;
    std::vector<uint32_t> positions;
    uint16_t record_size = 0;
    check_record_chain(path, &report, &positions, &record_size);
    if (report.open_error != 0) {
        std::fprintf(stderr, "tdbtool: %s: cannot be read: %s\n", report.open_path.c_str(),
                     std::strerror(report.open_error));
        return EXIT_FAILED;
    }
    if (!report.problems.empty() || record_size == 0) {
        print_problems(path, report);
        std::fprintf(stderr, "tdbtool: %s: the record file is damaged; nothing repaired\n", path);
        return EXIT_FAILED;
    }
    uint16_t key_length = given != 0 ? static_cast<uint16_t>(given) : stored_key_length(index_path, record_size);
    if (key_length > record_size) {
        std::fprintf(stderr, "tdbtool: %s: a key of %u bytes does not fit the record size %u; "
                             "nothing repaired\n", path, static_cast<unsigned>(key_length),
                     static_cast<unsigned>(record_size));
        return EXIT_FAILED;
    }
    if (key_length == 0) {
        std::fprintf(stderr, "tdbtool: %s: its key length cannot be read (give it: tdbtool repair "
                             "NAME.TDB KEY_LENGTH); nothing repaired\n", index_path);
        return EXIT_FAILED;
    }
    std::vector<std::vector<uint8_t>> keys;
    if (!read_keys(path, positions, record_size, key_length, &keys)) {
        std::fprintf(stderr, "tdbtool: %s: cannot be read; nothing repaired\n", path);
        return EXIT_FAILED;
    }
    long shared = shared_key(keys, key_length);
    if (shared >= 0) {
        std::fprintf(stderr, "tdbtool: %s: record %ld repeats another record's key; nothing "
                             "repaired\n", path, shared);
        return EXIT_FAILED;
    }
    std::string building = std::string(index_path) + "~";
    unlink(building.c_str());
    if (!build_index(building.c_str(), key_length, keys)) {
        std::fprintf(stderr, "tdbtool: %s: building the index failed: engine error %d (%s)\n",
                     index_path, engine_error, engine_error_name(engine_error));
        unlink(building.c_str());
        return EXIT_FAILED;
    }
    if (rename(building.c_str(), index_path) != 0 || !clear_update_flag(path)) {
        std::fprintf(stderr, "tdbtool: %s: %s\n", path, std::strerror(errno));
        return EXIT_FAILED;
    }
    std::printf("%s: index rebuilt from %zu records\n", path, keys.size());
    return EXIT_OK;
}
