/*
 * Turns record bytes into printable text and back, so that what escape_bytes writes, unescape_text
 * reads as the same bytes. Decoding stops at the first fault and reports its kind and column; the
 * bytes decoded before it stay in the destination.
 */
#include "escape.h"

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// Gives -1 for a character that is not a hex digit, which unescape_text uses as its test for a
// valid escape.
int hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void escape_bytes(const uint8_t* bytes, size_t length, std::string& out)
{
    for (size_t i = 0; i < length; ++i) {
        uint8_t b = bytes[i];
        if (b == '\\') {
            out += "\\\\";
        } else if (b >= 0x20 && b <= 0x7E) {
            out += static_cast<char>(b);
        } else {
            out += "\\x";
            // High half first, and two digits even for small values: a line feed becomes \x0A.
            out += HEX_DIGITS[b >> 4];
            out += HEX_DIGITS[b & 0x0F];
        }
    }
}

size_t length_without_trailing_nuls(const uint8_t* bytes, size_t length)
{
    while (length > 0 && bytes[length - 1] == 0) --length;
    return length;
}

UnescapeResult unescape_text(const char* text, size_t text_length, uint8_t* dest,
                             size_t capacity)
{
    UnescapeResult result{UNESCAPE_OK, 0, 0};
    size_t i = 0;
    while (i < text_length) {
        // Taken before i moves on, so a bad escape is reported at its backslash.
        size_t column = i + 1;
        // A full destination makes any further byte too long, whatever it
        // is, so a line cut short in the middle of an escape reads as long.
        if (result.length >= capacity) {
            result.status = UNESCAPE_TOO_LONG;
            result.column = column;
            return result;
        }
        uint8_t c = static_cast<uint8_t>(text[i]);
        uint8_t value = 0;
        if (c == '\\') {
            // The length is tested before the characters are looked at, so an escape cut off by
            // the end of the text is a bad escape and not a read past it.
            if (i + 1 < text_length && text[i + 1] == '\\') {
                value = '\\';
                i += 2;
            } else if (i + 3 < text_length && text[i + 1] == 'x' &&
                       hex_value(text[i + 2]) >= 0 && hex_value(text[i + 3]) >= 0) {
                // For \x4F this is 4 * 16 + 15 = 79.
                value = static_cast<uint8_t>(hex_value(text[i + 2]) * 16 +
                                             hex_value(text[i + 3]));
                i += 4;
            } else {
                result.status = UNESCAPE_BAD_ESCAPE;
                result.column = column;
                return result;
            }
        } else if (c >= 0x20 && c <= 0x7E) {
            value = c;
            i += 1;
        } else {
            result.status = UNESCAPE_RAW_BYTE;
            result.column = column;
            return result;
        }
        // In range because the capacity was tested at the top of this turn.
        dest[result.length++] = value;
    }
    return result;
}

const char* unescape_status_text(int status)
{
    switch (status) {
    case UNESCAPE_OK: return "ok";
    case UNESCAPE_BAD_ESCAPE: return "bad escape";
    case UNESCAPE_RAW_BYTE: return "byte that must be escaped";
    case UNESCAPE_TOO_LONG: return "longer than the record";
    default: return "bad text";
    }
}
