// Key compare functions: one table of (type, first bytes, second bytes,
// length, expected sign), plus the exact results the string types promise.
#include "key_compare.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Reduces a compare result to -1, 0 or 1, because the table states only the order. Types 25 and 26
// return a byte difference, so 'a' against 'z' under type 25 comes back as -25.
int sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// The buffer has exactly size bytes, zero-filled, so a compare over that length stays inside it.
// text("AB", 4) gives 'A', 'B', 0, 0, while text("abcx", 4) fills all four bytes and holds no NUL.
Bytes text(const char* s, size_t size) {
    Bytes bytes(size, 0);
    std::memcpy(bytes.data(), s, std::min(size, std::strlen(s)));
    return bytes;
}

// Shifts out the lowest byte first, so the bytes are the same on any host: le(0x80000001, 4) gives
// 01 00 00 80. The size must not exceed 8, since a shift of 64 or more is undefined.
Bytes le(uint64_t value, size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return bytes;
}

// The cast keeps the bit pattern, so -0 and NaN reach the compare function as they are instead of
// being converted as numbers.
Bytes single(float value) {
    return le(std::bit_cast<uint32_t>(value), 4);
}

Bytes dbl(double value) {
    return le(std::bit_cast<uint64_t>(value), 8);
}

// 80-bit extended from sign, exponent and significand.
Bytes extended(bool negative, uint16_t exponent, uint64_t significand) {
    // The significand fills bytes 0 to 7 and the word with sign and exponent follows in bytes 8
    // and 9. A negative value with exponent 0x3FFF has the word 0xBFFF, stored as FF BF.
    Bytes bytes = le(significand, 8);
    const Bytes top = le(static_cast<uint16_t>((negative ? 0x8000 : 0) | exponent), 2);
    bytes.insert(bytes.end(), top.begin(), top.end());
    return bytes;
}

// Takes the first operand by value and appends to that copy. Joining two encoded elements gives
// the packed array that the array types compare.
Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One compare of a against b. The type is the index into compare_functions, and length is what the
// function is told, which may be less than the buffers hold, as in "string ABC == ABD over 2".
struct Case {
    const char* what;
    int type;
    Bytes a;
    Bytes b;
    uint16_t length;
    int expected;
};

TEST(KeyCompare, EveryTypeOrdersItsValues) {
    const float nan_f = std::numeric_limits<float>::quiet_NaN();
    const double nan_d = std::numeric_limits<double>::quiet_NaN();
    const uint64_t one = 0x8000000000000000ull;  // extended significand of 1.0
    // Up to 23 an even type is a single value and the odd type after it is the array of the same
    // element; 24 to 26 are string, folded string and raw bytes. An array compares whole elements
    // only: 5 bytes of s16 make two elements, and the fifth byte is ignored.
    const Case cases[] = {
        {"s8 -1 < 1", 0, {0xFF}, {0x01}, 1, -1},
        {"u8 255 > 1", 2, {0xFF}, {0x01}, 1, 1},
        {"s8 array, second element decides", 1, {1, 0x80}, {1, 0x7F}, 2, -1},
        {"u8 array, second element decides", 3, {1, 0x80}, {1, 0x7F}, 2, 1},
        {"s16 FFFF (-1) < 0001", 4, {0xFF, 0xFF}, {0x01, 0x00}, 2, -1},
        {"u16 FFFF > 0001", 6, {0xFF, 0xFF}, {0x01, 0x00}, 2, 1},
        {"s16 ignores the length", 4, {0x00, 0x01}, {0xFF, 0x00}, 0, 1},
        {"s16 is little-endian", 4, {0x00, 0x01}, {0xFF, 0x00}, 2, 1},
        {"s16 array of 5 bytes compares two elements", 5, {1, 0, 2, 0, 9}, {1, 0, 2, 0, 1}, 5, 0},
        {"s16 array, second element decides", 5, {1, 0, 2, 0}, {1, 0, 3, 0}, 4, -1},
        {"u16 array, unsigned elements", 7, {1, 0, 0, 0x80}, {1, 0, 0, 0x7F}, 4, 1},
        {"int is signed 16-bit", 8, {0xFF, 0xFF}, {0x01, 0x00}, 2, -1},
        {"int array", 9, {0, 0, 0xFF, 0xFF}, {0, 0, 0, 0}, 4, -1},
        {"unsigned int is unsigned 16-bit", 10, {0xFF, 0xFF}, {0x01, 0x00}, 2, 1},
        {"unsigned int array", 11, {0, 0, 0xFF, 0xFF}, {0, 0, 0, 0}, 4, 1},
        {"s32 negative < positive", 12, le(0xFFFFFFFF, 4), le(1, 4), 4, -1},
        {"s32 equal", 12, le(123456, 4), le(123456, 4), 4, 0},
        {"s32 array", 13, join(le(5, 4), le(0x80000000, 4)), join(le(5, 4), le(0, 4)), 8, -1},
        {"u32 high bit is large", 14, le(0x80000000, 4), le(1, 4), 4, 1},
        {"u32 array, leftover bytes ignored", 15, join(le(7, 4), {1}), join(le(7, 4), {2}), 5, 0},
        {"single -2.5 < 1.0", 16, single(-2.5f), single(1.0f), 4, -1},
        {"single -0 == +0", 16, single(-0.0f), single(0.0f), 4, 0},
        {"single NaN after infinity", 16, single(nan_f), single(INFINITY), 4, 1},
        {"single NaN == NaN", 16, single(nan_f), single(nan_f), 4, 0},
        {"single array", 17, join(single(1), single(2)), join(single(1), single(3)), 8, -1},
        {"double 1e300 > 1e299", 18, dbl(1e300), dbl(1e299), 8, 1},
        {"double -1 < -0.5", 18, dbl(-1), dbl(-0.5), 8, -1},
        {"double number before NaN", 18, dbl(-INFINITY), dbl(nan_d), 8, -1},
        {"double array", 19, join(dbl(2), dbl(-1)), join(dbl(2), dbl(-2)), 16, 1},
        {"extended 2 > 1", 20, extended(false, 0x4000, one), extended(false, 0x3FFF, one), 10, 1},
        {"extended -2 < -1", 20, extended(true, 0x4000, one), extended(true, 0x3FFF, one), 10, -1},
        {"extended -1 < 1", 20, extended(true, 0x3FFF, one), extended(false, 0x3FFF, one), 10, -1},
        {"extended 1.5 > 1", 20, extended(false, 0x3FFF, one | (one >> 1)),
         extended(false, 0x3FFF, one), 10, 1},
        {"extended -0 == +0", 20, extended(true, 0, 0), extended(false, 0, 0), 10, 0},
        {"extended NaN after infinity", 20, extended(false, 0x7FFF, one | 1),
         extended(false, 0x7FFF, one), 10, 1},
        {"extended array", 21, join(extended(false, 1, one), extended(false, 2, one)),
         join(extended(false, 1, one), extended(false, 1, one)), 20, 1},
        {"address orders by the offset word only", 22, {0x10, 0x00, 0xFF, 0xFF},
         {0x20, 0x00, 0x00, 0x00}, 4, -1},
        {"address with equal offsets is equal", 22, {0x10, 0x00, 0x01, 0x00},
         {0x10, 0x00, 0x02, 0x00}, 4, 0},
        {"address array of 4-byte elements", 23, {1, 0, 9, 9, 5, 0, 0, 0},
         {1, 0, 0, 0, 4, 0, 7, 7}, 8, 1},
        {"string ABC < ABD over 3", 24, text("ABC", 4), text("ABD", 4), 3, -1},
        {"string ABC == ABD over 2", 24, text("ABC", 4), text("ABD", 4), 2, 0},
        {"string ends at the NUL", 24, {'A', 'B', 0, 'x', 'y'}, {'A', 'B', 0, 'q', 'r'}, 5, 0},
        {"string bytes are unsigned", 24, {0xE9, 0}, text("z", 2), 2, 1},
        {"string shorter sorts first", 24, text("AB", 4), text("ABC", 4), 4, -1},
        {"string of length 0 is equal", 24, text("A", 2), text("B", 2), 0, 0},
        {"folded string abc == ABC", 25, text("abcx", 4), text("ABCy", 4), 3, 0},
        {"folded string ends at the NUL", 25, {'a', 0, 1}, {'A', 0, 2}, 3, 0},
        {"folded string of length 0 is equal", 25, text("a", 2), text("b", 2), 0, 0},
        {"folded string orders after folding", 25, text("b", 2), text("A", 2), 2, 1},
        {"raw bytes do not stop at NUL", 26, {0, 0, 1}, {0, 0, 2}, 3, -1},
        {"raw bytes equal", 26, {0, 7, 1}, {0, 7, 1}, 3, 0},
    };
    for (const Case& c : cases) {
        const int result = compare_functions[c.type](c.a.data(), c.b.data(), c.length);
        EXPECT_EQ(sign(result), c.expected) << c.what;
        // Swapping the operands must flip the sign, and equal must stay equal. This catches a
        // function that orders one direction correctly but treats, say, NaN against a number the
        // same way both times.
        const int reverse = compare_functions[c.type](c.b.data(), c.a.data(), c.length);
        EXPECT_EQ(sign(reverse), -c.expected) << c.what << " (reversed)";
    }
}

TEST(KeyCompare, ExactResults) {
    // Fixed-width types and the bounded string give exactly -1, 0 or 1.
    const Bytes big = le(0x7F7F7F7F, 4);  // positive at every width
    const Bytes small = le(0, 4);
    // The bytes 7F 7F 7F 7F have a clear top bit whether one, two or four of them are read, so
    // signed and unsigned types must agree on the result.
    for (int type : {0, 2, 4, 6, 8, 10, 12, 14}) {
        EXPECT_EQ(compare_functions[type](big.data(), small.data(), 4), 1) << type;
        EXPECT_EQ(compare_functions[type](small.data(), big.data(), 4), -1) << type;
    }
    const Bytes a = text("a", 2);
    const Bytes z = text("z", 2);
    EXPECT_EQ(compare_functions[24](a.data(), z.data(), 2), -1);
    // The folded string and raw bytes give the difference of the bytes.
    EXPECT_EQ(compare_functions[25](a.data(), z.data(), 2), 'A' - 'Z');
    // Raw bytes are not folded: 122 - 97 gives 25. The folded string above compares 65 with 90 and
    // gives -25.
    EXPECT_EQ(compare_functions[26](z.data(), a.data(), 2), 'z' - 'a');
}

TEST(KeyCompare, ShortFieldsReadNoFurtherThanTheirLength) {
    // A one-byte field of a wider type: only that byte is read; the byte
    // past it (which differs) plays no part.
    const uint8_t a[] = {5, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    // Only the first byte, 5, agrees with the other array. Reading one byte more would compare
    // 0xAA with 0x11 and give a nonzero result.
    const uint8_t b[] = {5, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11};
    // Length 1 cuts these wider types to one byte. Length 0 does not: in the table above, type 4
    // with length 0 still compares both bytes, 0x0100 against 0x00FF, and gives 1.
    for (int type : {4, 6, 12, 14, 16, 18, 20, 22}) {
        EXPECT_EQ(compare_functions[type](a, b, 1), 0) << type;
    }
}

TEST(KeyCompare, RecordPositionIsUnsigned32) {
    const Bytes zero = le(0, 4);
    const Bytes one = le(1, 4);
    // As a signed 32-bit number this would be negative and sort before 1. Its lowest byte equals
    // that of 1, so the result also depends on reading the top byte.
    const Bytes high = le(0x80000001, 4);
    EXPECT_EQ(compare_record_position(zero.data(), one.data(), 4), -1);
    EXPECT_EQ(compare_record_position(high.data(), one.data(), 4), 1);
    EXPECT_EQ(compare_record_position(high.data(), high.data(), 4), 0);
}

}  // namespace
