// The text filter and the first-word rotation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine_error.h"
#include "text_filter.h"

namespace {

// The '#' fill means that the NUL ending the returned string has to come from filter_text, not
// from a buffer that happened to hold zeros. Sizes passed here must stay within the 128 bytes of
// out.
std::string filtered(const char* source, unsigned options, int size) {
    char out[128];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(filter_text(out, source, options, size), 0) << source;
    EXPECT_EQ(engine_error, 0);
    return out;
}

TEST(FilterText, EachOptionAndTheEntryMix) {
    struct Case {
        const char* source;
        unsigned options;
        int size;
        const char* want;
    };
    // In the last case, dropping the leading blanks gives "ab    cd", the size of 5 keeps "ab  ",
    // and squeezing and the trailing drop leave "ab". Squeezing before the cut would give "ab c".
    // The top-bit case turns 0xC1 into 0x41 (A) and 0xE2 into 0x62 (b). Its literal is split
    // because a hex escape would otherwise take the following c as another digit.
    const Case cases[] = {
        {"  a   b  ", 0x98, 10, "a b"},
        {"\t lunch \t with  Bob\t", FILTER_ENTRY, 41, "lunch with Bob"},
        {"   ", FILTER_ENTRY, 41, ""},
        {"\xC1\xE2" "c", FILTER_STRIP_TOP_BIT, 10, "Abc"},
        {" a\tb c ", FILTER_DROP_BLANKS, 10, "abc"},
        {"a\tb\x01" "c\x7F", FILTER_CONTROLS, 10, "a bc"},
        {"  \t x  ", FILTER_DROP_LEADING, 10, "x  "},
        {"a \t  b", FILTER_SQUEEZE_BLANKS, 10, "a b"},
        {"abc xyz 123", FILTER_UPPER_CASE, 20, "ABC XYZ 123"},
        {"[x]", FILTER_ROUND_BRACKETS, 10, "(x)"},
        {"x \t ", FILTER_DROP_TRAILING, 10, "x"},
        {"say 'a  b' now", FILTER_QUOTES | FILTER_SQUEEZE_BLANKS | FILTER_UPPER_CASE, 30, "SAY 'a  b' NOW"},
        {"\"open  end", FILTER_QUOTES | FILTER_DROP_BLANKS, 30, "\"open  end"},
        {"a b", 0, 10, "a b"},
        // Every step keeps at most size - 1 characters.
        {"abcdefghij", FILTER_UPPER_CASE, 5, "ABCD"},
        {"abcdefghij", 0, 4, "abc"},
        // The leading blanks go before the cut, so the letters survive it.
        {"      abc", FILTER_DROP_LEADING, 4, "abc"},
        // The cut may leave trailing blanks, which the last step drops.
        {"  ab    cd", 0x98, 5, "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(filtered(c.source, c.options, c.size), c.want) << c.source;
}

// Source and destination are the same buffer, so a filter that cleared or terminated the
// destination before reading would lose the text.
TEST(FilterText, FiltersInPlace) {
    char text[41] = "  two   words  ";
    ASSERT_EQ(filter_text(text, text, FILTER_ENTRY, sizeof text), 0);
    EXPECT_STREQ(text, "two words");
}

TEST(FilterText, RefusesBadArgumentsAndLeavesTheDestination) {
    char out[8] = "keep";
    struct Case {
        char* destination;
        const char* source;
        unsigned options;
        int size;
    };
    // 0x298 is the accepted mask 0x98 plus the refused bit 0x200, so one unknown bit is enough to
    // refuse the whole call.
    const Case cases[] = {
        {out, "x", 0x200, 8},
        {out, "x", 0x298, 8},
        {out, "x", 0x98, -1},
        {nullptr, "x", 0x98, 8},
        {out, nullptr, 0x98, 8},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the error code checked below was set by this call and not by
        // the one before.
        engine_error = 0;
        EXPECT_EQ(filter_text(c.destination, c.source, c.options, c.size), -1);
        EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
        EXPECT_STREQ(out, "keep");
    }
}

TEST(FilterText, SizeZeroDoesNothing) {
    char out[4] = "abc";
    EXPECT_EQ(filter_text(out, "xyz", FILTER_ENTRY, 0), 0);
    EXPECT_STREQ(out, "abc");
}

TEST(RotateFirstWord, MovesTheFirstWordToTheEnd) {
    struct Case {
        const char* source;
        int size;
        const char* want;
    };
    // The text after the first blank comes first, then a blank, then the first word. For " lead"
    // that word is empty, which leaves "lead " with the blank at the end. A text without a blank
    // is copied as it is. Size 6 cuts "John Smith" to five characters, "John ".
    const Case cases[] = {
        {"Smith John", 31, "John Smith"},
        {"first second third", 31, "second third first"},
        {"Madonna", 31, "Madonna"},
        {"Madonna", 4, "Mad"},
        {"Smith John", 6, "John "},
        {" lead", 31, "lead "},
        {"trail ", 31, " trail"},
        {"", 31, ""},
    };
    for (const Case& c : cases) {
        char out[64];
        std::memset(out, '#', sizeof out);
        ASSERT_EQ(rotate_first_word(out, c.source, c.size), 0) << c.source;
        EXPECT_STREQ(out, c.want) << c.source;
    }
}

TEST(RotateFirstWord, SmallSizesAndNullPointers) {
    char out[4] = "abc";
    // Size 1 has room for the terminator alone, yet the call succeeds without writing even that.
    EXPECT_EQ(rotate_first_word(out, "x y", 1), 0);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(rotate_first_word(nullptr, "x y", 10), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
    EXPECT_EQ(rotate_first_word(out, nullptr, 10), -1);
    EXPECT_EQ(engine_error, ENGINE_E_BAD_ARG);
}

}  // namespace
