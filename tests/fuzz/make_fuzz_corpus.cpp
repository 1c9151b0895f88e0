// make_fuzz_corpus DIR: writes the seed corpus of the engine fuzzer into
// DIR (which must exist), one file per seed. Every seed is a sound
// database made by the engine itself (empty, one leaf, a first split, two
// and three levels, with freed blocks on both free lists, other record
// sizes), joined with operation bytes as fuzz_input.h lays them out; and
// three inputs with no files, whose operations the fuzzer checks against a
// model of a database made from nothing.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database.h"
#include "engine_error.h"
#include "fuzz_files.h"
#include "fuzz_input.h"

namespace {

struct Seed {
    const char* name;
    uint16_t record_size;
    int records;   // inserted in a fixed shuffled order
    int deleted;   // then every k-th of them deleted, this many
};

const Seed SEEDS[] = {
    {"empty", 16, 0, 0},
    {"one_record", 16, 1, 0},
    {"one_leaf", 16, 10, 0},
    {"first_split", 16, 11, 0},
    {"two_levels", 16, 40, 0},
    {"three_levels", 12, 130, 0},
    {"freed_blocks", 16, 40, 15},
    {"emptied", 16, 12, 12},
    {"smallest_record", 9, 25, 3},
    {"wide_record", 200, 15, 2},
};

// Operation bytes: one set that inserts and deletes corpus-like keys, one
// that moves to positions and reads, one of zeros.
const std::vector<uint8_t> OPS[] = {
    {},
    {0x01, 0x05, 0x00, 0x00, 0x00, 0x01, 0x03, 0x07, 0x00, 0x00, 0x00, 0x02, 0x04, 0x00,
     0x01, 0x03, 0x2A, 0x00, 0x00, 0x00, 0x00, 0x01, 0x09, 0x00, 0x00, 0x00, 0x05},
    {0x03, 0x02, 0x01, 0x07, 0x00, 0x11, 0x10, 0x05, 0x04, 0x02, 0x21, 0x4B, 0x30,
     0x01, 0x01, 0x03, 0x06, 0x02, 0x02, 0x03, 0x10, 0x01, 0x00, 0x0A, 0x00, 0x00},
};

std::string key_text(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "K%05d", n);
    return text;
}

std::vector<int> shuffled(int count) {
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) {
        order[i] = 10 + 2 * i;
    }
    uint32_t state = 2463534242u;
    for (int i = count - 1; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<uint32_t>(i + 1));
        std::swap(order[i], order[j]);
    }
    return order;
}

bool fail(const char* seed, const char* step) {
    std::fprintf(stderr, "make_fuzz_corpus: %s: %s failed: %s\n", seed, step,
                 engine_error_name(engine_error));
    return false;
}

bool build_seed(const FuzzFiles& files, const Seed& seed) {
    unlink(files.tdb.c_str());
    unlink(files.tdx.c_str());
    const FieldDescriptor field = fuzz_field(files);
    if (db_create(files.tdb.c_str(), seed.record_size, 1, &field) != 0) {
        return fail(seed.name, "db_create");
    }
    Database* db = db_open(files.tdb.c_str(), "r+", 1, &field);
    if (db == nullptr) {
        return fail(seed.name, "db_open");
    }
    bool good = db_lock(db, DB_LOCK_WRITE) == 0;
    const std::vector<int> order = shuffled(seed.records);
    std::vector<uint8_t> record(seed.record_size);
    for (size_t i = 0; good && i < order.size(); ++i) {
        std::fill(record.begin(), record.end(), static_cast<uint8_t>(i * 7 + 1));
        const std::string key = key_text(order[i]);
        std::memset(record.data(), 0, FUZZ_KEY_LENGTH);
        std::memcpy(record.data(), key.data(), key.size());
        good = db_insert(db, record.data()) == 0;
    }
    const int step = seed.deleted > 0 ? std::max(1, seed.records / seed.deleted) : 1;
    for (int i = 0, done = 0; good && done < seed.deleted && i < seed.records; i += step, ++done) {
        uint8_t value[FUZZ_KEY_LENGTH] = {};
        const std::string key = key_text(order[static_cast<size_t>(i)]);
        std::memcpy(value, key.data(), key.size());
        good = db_find(db, 0, value) == 1 && db_delete_current(db) == 0;
    }
    if (!good) {
        fail(seed.name, "filling");
    }
    if (db_close(db) != 0) {
        return fail(seed.name, "db_close");
    }
    return good;
}

// Operation bytes for an input with two empty files, which the fuzzer
// checks against a model: each step is an operation byte (0..3 insert,
// 4..6 find and delete, 7 full check) and a key number in two bytes.
std::vector<uint8_t> model_ops(const char* kind) {
    std::vector<uint8_t> ops;
    auto step = [&ops](uint8_t op, uint32_t n) {
        ops.push_back(op);
        ops.push_back(static_cast<uint8_t>(n));
        ops.push_back(static_cast<uint8_t>((n >> 8) & 1));
    };
    if (std::strcmp(kind, "ascending") == 0) {
        for (uint32_t n = 0; n < 160; ++n) {
            step(0, n);
        }
        step(7, 0);
        for (uint32_t n = 0; n < 160; ++n) {
            step(4, n);
        }
    } else if (std::strcmp(kind, "descending") == 0) {
        for (uint32_t n = 160; n > 0; --n) {
            step(0, n);
        }
        step(7, 0);
        for (uint32_t n = 160; n > 0; n -= 2) {
            step(4, n);
        }
    } else {
        uint32_t state = 88172645u;
        for (int i = 0; i < 500; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // More inserts than deletes early on, so the tree grows first.
            const uint8_t op = static_cast<uint8_t>(i < 250 ? (state % 8 < 6 ? 0 : 4) : state % 8);
            step(op, (state >> 8) % 300);
        }
    }
    return ops;
}

uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Offsets in the seed's files: the index of order 11 and key size
// FUZZ_KEY_LENGTH + 4 (nodes of 4m + (m - 1) k + 10 bytes after the 30-byte
// header), the record file of record size 16 (blocks of 24 bytes after the
// 20-byte header).
constexpr size_t NODE_SIZE = 4 * 11 + 10 * (FUZZ_KEY_LENGTH + 4) + 10;
constexpr size_t KEY_SIZE = FUZZ_KEY_LENGTH + 4;
size_t node_at(uint32_t block) { return 30 + (block - 1) * NODE_SIZE; }
size_t record_at(uint32_t position) { return 20 + (position - 1) * 24; }

// One seed file for each set of operation bytes: NAME_0, NAME_1, ...
bool write_with_ops(const std::string& out, const char* name, const std::vector<uint8_t>& tdb,
                    const std::vector<uint8_t>& tdx, int* written) {
    bool good = true;
    for (size_t i = 0; i < sizeof OPS / sizeof OPS[0]; ++i) {
        const std::vector<uint8_t> input = join_fuzz_input(tdb, tdx, OPS[i]);
        const std::string path = out + "/" + name + "_" + std::to_string(i);
        if (!fuzz_write_file(path, input.data(), input.size())) {
            std::fprintf(stderr, "make_fuzz_corpus: cannot write %s\n", path.c_str());
            good = false;
            continue;
        }
        ++*written;
    }
    return good;
}

struct DamagedSeed {
    const char* name;
    void (*damage)(std::vector<uint8_t>& tdb, std::vector<uint8_t>& tdx);
};

const DamagedSeed DAMAGED_SEEDS[] = {
    {"keys_out_of_order",
     [](std::vector<uint8_t>&, std::vector<uint8_t>& tdx) {
         const size_t a = node_at(get32(tdx, 14)) + 10;
         std::swap_ranges(tdx.begin() + static_cast<long>(a), tdx.begin() + static_cast<long>(a + KEY_SIZE),
                          tdx.begin() + static_cast<long>(a + KEY_SIZE));
     }},
    {"key_count_off",
     [](std::vector<uint8_t>&, std::vector<uint8_t>& tdx) { set32(tdx, 22, get32(tdx, 22) + 1); }},
    {"record_key_changed",
     [](std::vector<uint8_t>& tdb, std::vector<uint8_t>&) { tdb[record_at(get32(tdb, 8)) + 8 + 2] ^= 0x20; }},
    {"previous_link_cleared",
     [](std::vector<uint8_t>& tdb, std::vector<uint8_t>&) {
         set32(tdb, record_at(get32(tdb, record_at(get32(tdb, 8)))) + 4, 0);
     }},
    {"key_position_zero",
     [](std::vector<uint8_t>&, std::vector<uint8_t>& tdx) {
         set32(tdx, node_at(get32(tdx, 14)) + 10 + FUZZ_KEY_LENGTH, 0);
     }},
    {"inner_child_zero",
     [](std::vector<uint8_t>&, std::vector<uint8_t>& tdx) {
         set32(tdx, node_at(get32(tdx, 10)) + 10 + 10 * KEY_SIZE + 4, 0);
     }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_corpus DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    char work_name[] = "/tmp/tavro-corpus-XXXXXX";
    if (mkdtemp(work_name) == nullptr) {
        std::perror("make_fuzz_corpus: mkdtemp");
        return 1;
    }
    const FuzzFiles files = fuzz_files_in(work_name);
    int written = 0;
    bool good = true;
    for (const Seed& seed : SEEDS) {
        if (!build_seed(files, seed)) {
            good = false;
            continue;
        }
        std::vector<uint8_t> tdb;
        std::vector<uint8_t> tdx;
        if (!fuzz_read_file(files.tdb, &tdb) || !fuzz_read_file(files.tdx, &tdx)) {
            std::fprintf(stderr, "make_fuzz_corpus: %s: cannot read the files back\n", seed.name);
            good = false;
            continue;
        }
        good = write_with_ops(out, seed.name, tdb, tdx, &written) && good;
    }
    // Damaged copies of a two-level database, one for each check made
    // where a block is read: two keys of a leaf swapped, the index's key
    // count off by one, a record's key bytes changed, a record's previous
    // link cleared, a key naming position 0, an inner node's child 0.
    if (build_seed(files, {"two_levels", 16, 40, 0})) {
        std::vector<uint8_t> tdb;
        std::vector<uint8_t> tdx;
        if (fuzz_read_file(files.tdb, &tdb) && fuzz_read_file(files.tdx, &tdx)) {
            for (const DamagedSeed& damaged : DAMAGED_SEEDS) {
                std::vector<uint8_t> records = tdb;
                std::vector<uint8_t> index = tdx;
                damaged.damage(records, index);
                good = write_with_ops(out, damaged.name, records, index, &written) && good;
            }
        } else {
            good = false;
        }
    } else {
        good = false;
    }
    for (const char* kind : {"ascending", "descending", "random"}) {
        const std::vector<uint8_t> input = join_fuzz_input({}, {}, model_ops(kind));
        const std::string path = out + "/model_" + kind;
        if (!fuzz_write_file(path, input.data(), input.size())) {
            std::fprintf(stderr, "make_fuzz_corpus: cannot write %s\n", path.c_str());
            good = false;
            continue;
        }
        ++written;
    }
    unlink(files.tdb.c_str());
    unlink(files.tdx.c_str());
    rmdir(work_name);
    std::printf("make_fuzz_corpus: %d seeds in %s\n", written, out.c_str());
    return good ? 0 : 1;
}
