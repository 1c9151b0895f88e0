// The text filter applied to typed entries before they are stored, and the
// rotation of a name's first word.
#pragma once

// Option bits of filter_text, applied from the lowest to the highest.
constexpr unsigned FILTER_STRIP_TOP_BIT = 0x01;
constexpr unsigned FILTER_DROP_BLANKS = 0x02;
constexpr unsigned FILTER_CONTROLS = 0x04;        // tab -> blank, other control characters dropped
constexpr unsigned FILTER_DROP_LEADING = 0x08;
constexpr unsigned FILTER_SQUEEZE_BLANKS = 0x10;
constexpr unsigned FILTER_UPPER_CASE = 0x20;
constexpr unsigned FILTER_ROUND_BRACKETS = 0x40;  // [ -> (, ] -> )
constexpr unsigned FILTER_DROP_TRAILING = 0x80;
constexpr unsigned FILTER_QUOTES = 0x100;         // quoted stretches pass 0x01..0x40 unchanged
constexpr unsigned FILTER_ENTRY = 0x98;           // what every typed entry gets

// Filters source into destination (size bytes including the NUL). A size
// of 0 does nothing and returns 0. -1 with engine_error 22 for a null
// pointer, a negative size or an option bit from 0x200 up (destination
// untouched), 12 when memory runs out; 0 and engine_error 0 otherwise.
int filter_text(char* destination, const char* source, unsigned options, int size);

// The text after the first blank, one blank, and the text before it
// ("first second third" -> "second third first"), cut to the source's
// length and to size - 1 characters; a text without a blank is copied cut
// to size - 1. A size of 1 or less does nothing. -1 with engine_error 22
// for null pointers, 12 when memory runs out.
int rotate_first_word(char* destination, const char* source, int size);
