// The engine fuzzer's input: the bytes of one record file and one index
// file, then bytes that drive the operations run over them.
//
//   Offset      Size   Content
//   0           4      R, length of the record file's bytes (little-endian)
//   4           4      X, length of the index file's bytes (little-endian)
//   8           R      the record file (.TDB)
//   8 + R       X      the index file (.TDX)
//   8 + R + X   rest   operation bytes; reading past their end gives zeros
//
// R and X are clipped to what the input holds, so every input is valid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t FUZZ_INPUT_HEADER = 8;

struct FuzzInput {
    const uint8_t* record_file;
    size_t record_length;
    const uint8_t* index_file;
    size_t index_length;
    const uint8_t* ops;
    size_t ops_length;
};

inline uint32_t fuzz_le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline FuzzInput split_fuzz_input(const uint8_t* data, size_t size) {
    FuzzInput input{data, 0, data, 0, data, 0};
    if (size < FUZZ_INPUT_HEADER) {
        return input;
    }
    size_t rest = size - FUZZ_INPUT_HEADER;
    const uint8_t* at = data + FUZZ_INPUT_HEADER;
    input.record_length = fuzz_le32(data) < rest ? fuzz_le32(data) : rest;
    input.record_file = at;
    at += input.record_length;
    rest -= input.record_length;
    input.index_length = fuzz_le32(data + 4) < rest ? fuzz_le32(data + 4) : rest;
    input.index_file = at;
    at += input.index_length;
    rest -= input.index_length;
    input.ops = at;
    input.ops_length = rest;
    return input;
}

inline std::vector<uint8_t> join_fuzz_input(const std::vector<uint8_t>& record_file,
                                            const std::vector<uint8_t>& index_file,
                                            const std::vector<uint8_t>& ops) {
    std::vector<uint8_t> out(FUZZ_INPUT_HEADER);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(record_file.size() >> (8 * i));
        out[4 + i] = static_cast<uint8_t>(index_file.size() >> (8 * i));
    }
    out.insert(out.end(), record_file.begin(), record_file.end());
    out.insert(out.end(), index_file.begin(), index_file.end());
    out.insert(out.end(), ops.begin(), ops.end());
    return out;
}
