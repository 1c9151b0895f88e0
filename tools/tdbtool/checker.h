// Consistency check of a database (record file plus its one unique index on
// field 0, key type 24) read straight from the bytes of both files, from
// their documented layouts alone. Every walk is bounded by the block count
// and every read by the file length, so a damaged file can neither hang the
// check nor make it read out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Problems beyond this many are counted, not kept.
constexpr size_t CHECK_PROBLEM_LIMIT = 200;

struct CheckReport {
    std::vector<std::string> problems;  // one line each, without a line end
    size_t dropped;                     // problems past CHECK_PROBLEM_LIMIT
    int open_error;                     // errno of a file that could not be read, else 0
    std::string open_path;              // that file
};

void check_database(const char* record_path, const char* index_path, CheckReport* report);

// The record file alone, for a repair: every problem of its list, free list
// and blocks except a set update flag. `positions` gets the records in list
// order and `record_size` the record size when the list could be walked.
void check_record_chain(const char* record_path, CheckReport* report,
                        std::vector<uint32_t>* positions, uint16_t* record_size);
