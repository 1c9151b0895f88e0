// Key types and their compare functions (the table is in key_compare.h).
//
// Values are read from their bytes in little-endian order, never through a
// cast of the pointer, so a key compares the same on every host and at any
// alignment. Element sizes: 1 (types 0..3), 2 (4..11), 4 (12..17, 22, 23),
// 8 (18, 19), 10 (20, 21). An array type compares length / size elements in
// order, the first unequal pair deciding; bytes left over are ignored.
//
// A single-value type ignores the length, except that a length shorter than
// its element (a field declared too short for its type) reads only that
// many bytes, zero-extended, so a compare never reads past its field.
// Floating-point values order numerically with -0 equal to +0; a NaN sorts
// after every number and equal to any other NaN, which keeps the order
// total so an index stays searchable.
#include "key_compare.h"

#include <bit>
#include <cstring>

namespace {

// Reads `size` bytes little-endian, or only `length` of them when a
// non-zero length is shorter.
uint64_t load_le(const void* p, uint16_t size, uint16_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(p);
    const uint16_t count = (length != 0 && length < size) ? length : size;
    uint64_t value = 0;
    for (uint16_t i = 0; i < count; ++i) {
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    return value;
}

template <typename T>
int three_way(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compare_s8(const void* a, const void* b, uint16_t length) {
    return three_way(static_cast<int8_t>(load_le(a, 1, length)),
                     static_cast<int8_t>(load_le(b, 1, length)));
}

int compare_u8(const void* a, const void* b, uint16_t length) {
    return three_way(load_le(a, 1, length), load_le(b, 1, length));
}

int compare_s16(const void* a, const void* b, uint16_t length) {
    return three_way(static_cast<int16_t>(load_le(a, 2, length)),
                     static_cast<int16_t>(load_le(b, 2, length)));
}

int compare_u16(const void* a, const void* b, uint16_t length) {
    return three_way(load_le(a, 2, length), load_le(b, 2, length));
}

int compare_s32(const void* a, const void* b, uint16_t length) {
    return three_way(static_cast<int32_t>(load_le(a, 4, length)),
                     static_cast<int32_t>(load_le(b, 4, length)));
}

int compare_u32(const void* a, const void* b, uint16_t length) {
    return three_way(load_le(a, 4, length), load_le(b, 4, length));
}

template <typename T>
int compare_floating(T a, T b) {
    const bool a_nan = a != a;
    const bool b_nan = b != b;
    if (a_nan || b_nan) {
        return a_nan == b_nan ? 0 : (a_nan ? 1 : -1);
    }
    return three_way(a, b);
}

int compare_single(const void* a, const void* b, uint16_t length) {
    return compare_floating(std::bit_cast<float>(static_cast<uint32_t>(load_le(a, 4, length))),
                            std::bit_cast<float>(static_cast<uint32_t>(load_le(b, 4, length))));
}

int compare_double(const void* a, const void* b, uint16_t length) {
    return compare_floating(std::bit_cast<double>(load_le(a, 8, length)),
                            std::bit_cast<double>(load_le(b, 8, length)));
}

// 80-bit extended: bytes 0..7 the 64-bit significand (with its explicit
// integer bit), bytes 8..9 the sign (bit 15) and the 15-bit exponent.
struct Extended {
    bool negative;
    uint16_t exponent;
    uint64_t significand;
};

Extended load_extended(const void* p, uint16_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(p);
    const uint16_t count = (length != 0 && length < 10) ? length : 10;
    uint8_t full[10] = {};
    std::memcpy(full, bytes, count);
    Extended value{};
    value.significand = load_le(full, 8, 8);
    const uint16_t top = static_cast<uint16_t>(load_le(full + 8, 2, 2));
    value.negative = (top & 0x8000) != 0;
    value.exponent = top & 0x7FFF;
    return value;
}

bool extended_is_nan(const Extended& v) {
    return v.exponent == 0x7FFF && (v.significand & 0x7FFFFFFFFFFFFFFFull) != 0;
}

bool extended_is_zero(const Extended& v) {
    return v.exponent == 0 && v.significand == 0;
}

int compare_extended(const void* a, const void* b, uint16_t length) {
    const Extended x = load_extended(a, length);
    const Extended y = load_extended(b, length);
    const bool x_nan = extended_is_nan(x);
    const bool y_nan = extended_is_nan(y);
    if (x_nan || y_nan) {
        return x_nan == y_nan ? 0 : (x_nan ? 1 : -1);
    }
    const bool x_zero = extended_is_zero(x);
    const bool y_zero = extended_is_zero(y);
    if (x_zero && y_zero) {
        return 0;
    }
    const bool x_negative = x.negative && !x_zero;
    const bool y_negative = y.negative && !y_zero;
    if (x_negative != y_negative) {
        return x_negative ? -1 : 1;
    }
    int magnitude = three_way(x.exponent, y.exponent);
    if (magnitude == 0) {
        magnitude = three_way(x.significand, y.significand);
    }
    return x_negative ? -magnitude : magnitude;
}

// A segmented address orders by its offset word only.
int compare_address(const void* a, const void* b, uint16_t length) {
    return three_way(load_le(a, 2, length), load_le(b, 2, length));
}

template <int (*Element)(const void*, const void*, uint16_t), uint16_t Size>
int compare_array(const void* a, const void* b, uint16_t length) {
    const uint8_t* x = static_cast<const uint8_t*>(a);
    const uint8_t* y = static_cast<const uint8_t*>(b);
    const uint16_t count = length / Size;
    for (uint16_t i = 0; i < count; ++i) {
        const int result = Element(x + i * Size, y + i * Size, Size);
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

int compare_string(const void* a, const void* b, uint16_t length) {
    const uint8_t* x = static_cast<const uint8_t*>(a);
    const uint8_t* y = static_cast<const uint8_t*>(b);
    for (uint16_t i = 0; i < length; ++i) {
        if (x[i] != y[i]) {
            return x[i] < y[i] ? -1 : 1;
        }
        if (x[i] == 0) {
            return 0;
        }
    }
    return 0;
}

int fold(uint8_t c) {
    return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
}

int compare_string_folded(const void* a, const void* b, uint16_t length) {
    const uint8_t* x = static_cast<const uint8_t*>(a);
    const uint8_t* y = static_cast<const uint8_t*>(b);
    for (uint16_t i = 0; i < length; ++i) {
        const int difference = fold(x[i]) - fold(y[i]);
        if (difference != 0) {
            return difference;
        }
        if (x[i] == 0) {
            return 0;
        }
    }
    return 0;
}

int compare_raw(const void* a, const void* b, uint16_t length) {
    const uint8_t* x = static_cast<const uint8_t*>(a);
    const uint8_t* y = static_cast<const uint8_t*>(b);
    for (uint16_t i = 0; i < length; ++i) {
        if (x[i] != y[i]) {
            return x[i] - y[i];
        }
    }
    return 0;
}

}  // namespace

const CompareFunction compare_functions[KEY_TYPE_COUNT] = {
    compare_s8,       compare_array<compare_s8, 1>,
    compare_u8,       compare_array<compare_u8, 1>,
    compare_s16,      compare_array<compare_s16, 2>,
    compare_u16,      compare_array<compare_u16, 2>,
    compare_s16,      compare_array<compare_s16, 2>,  // the platform's int
    compare_u16,      compare_array<compare_u16, 2>,  // the platform's unsigned int
    compare_s32,      compare_array<compare_s32, 4>,
    compare_u32,      compare_array<compare_u32, 4>,
    compare_single,   compare_array<compare_single, 4>,
    compare_double,   compare_array<compare_double, 8>,
    compare_extended, compare_array<compare_extended, 10>,
    compare_address,  compare_array<compare_address, 4>,
    compare_string,   compare_string_folded,
    compare_raw,
};

int compare_record_position(const void* a, const void* b, uint16_t /*length*/) {
    return three_way(load_le(a, 4, 0), load_le(b, 4, 0));
}
