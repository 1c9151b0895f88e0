// Records as text lines: bytes 0x20..0x7E stand as they are except the
// backslash, written "\\"; every other byte is "\xHH" with two hex digits
// (either case accepted on input, upper case written).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int UNESCAPE_OK = 0;
constexpr int UNESCAPE_BAD_ESCAPE = 1;  // a backslash not followed by "\" or "xHH"
constexpr int UNESCAPE_RAW_BYTE = 2;    // a byte outside 0x20..0x7E that is not escaped
constexpr int UNESCAPE_TOO_LONG = 3;    // more bytes than the destination holds

struct UnescapeResult {
    int status;        // UNESCAPE_*
    size_t length;     // bytes written to the destination
    size_t column;     // 1-based column of the fault in the text (0 when none)
};

// Appends the escaped form of length bytes to out.
void escape_bytes(const uint8_t* bytes, size_t length, std::string& out);

// The length of bytes without its trailing NUL bytes.
size_t length_without_trailing_nuls(const uint8_t* bytes, size_t length);

// Decodes text into dest (capacity bytes); the rest of dest is left alone.
UnescapeResult unescape_text(const char* text, size_t text_length, uint8_t* dest,
                             size_t capacity);

// A short description of a fault status, for messages.
const char* unescape_status_text(int status);
