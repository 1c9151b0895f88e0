// Key types and their compare functions.
//
// Each compare function takes (first value, second value, length in bytes)
// and returns < 0, 0 or > 0. Values are read byte-exact in little-endian
// order, as they stand in a record and in an index key.
//
//   Key type   Compares
//   0 / 1      signed 8-bit / array
//   2 / 3      unsigned 8-bit / array
//   4 / 5      signed 16-bit / array
//   6 / 7      unsigned 16-bit / array
//   8 / 9      int (signed 16-bit) / array
//   10 / 11    unsigned int (unsigned 16-bit) / array
//   12 / 13    signed 32-bit / array
//   14 / 15    unsigned 32-bit / array
//   16 / 17    IEEE single / array
//   18 / 19    IEEE double / array
//   20 / 21    80-bit extended (10 bytes) / array
//   22 / 23    segmented address, low 16-bit word unsigned / array of 4-byte addresses
//   24         string, bounded, unsigned bytes, ends at the first string's NUL
//   25         string ignoring case (a..z folded to A..Z)
//   26         raw bytes
#pragma once

#include <cstdint>

using CompareFunction = int (*)(const void* a, const void* b, uint16_t length);

constexpr int KEY_TYPE_COUNT = 27;
constexpr int KEY_STRING = 24;

extern const CompareFunction compare_functions[KEY_TYPE_COUNT];

// Orders the 4-byte record position part of every index key: unsigned 32-bit.
int compare_record_position(const void* a, const void* b, uint16_t length);
