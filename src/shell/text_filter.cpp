// The text filter and the first-word rotation.
#include "text_filter.h"

#include <cstring>
#include <new>
#include <string>

#include "engine_error.h"

namespace {

// Rewrites a C string into a buffer of fixed size, through a chain of optional passes or by moving
// the first word to the end. filter_text hands the text from one apply pass to the next, so a
// later pass works on what an earlier one left. Both entry points build the result in a
// std::string and copy it out last, so source and destination may be the same buffer.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// One pass of a character-by-character operation; with quote mode a quoted
// stretch (up to and including its matching quote, or the end) is copied
// unchanged.
template <typename Step>
std::string each_character(const std::string& in, bool quotes, Step step) {
    std::string out;
    // An apostrophe opens a quoted stretch too: in quote mode, dropping blanks from Al's a b
    // changes nothing, because no second apostrophe closes it.
    char quote = 0;
    for (char c : in) {
        if (quote != 0) {
            out += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (quotes && (c == '"' || c == '\'')) {
            quote = c;
            out += c;
            continue;
        }
        step(c, out);
    }
    return out;
}

std::string apply(unsigned bit, const std::string& in, bool quotes) {
    switch (bit) {
    case FILTER_STRIP_TOP_BIT:
        return each_character(in, quotes, [](char c, std::string& out) {
            // 0xC1 becomes 0x41, an A. This pass runs first, so a byte such as 0xA2 turns into a
            // quote mark that later passes honour in quote mode.
            out += static_cast<char>(static_cast<unsigned char>(c) & 0x7F);
        });
    case FILTER_DROP_BLANKS:
        return each_character(in, quotes, [](char c, std::string& out) {
            if (!is_blank(c)) out += c;
        });
    case FILTER_CONTROLS:
        return each_character(in, quotes, [](char c, std::string& out) {
            // Compared as unsigned: where char is signed, bytes from 0x80 up would be negative and
            // be dropped as control characters.
            unsigned char u = static_cast<unsigned char>(c);
            if (c == '\t') out += ' ';
            else if (u >= 0x20 && u != 0x7F) out += c;
        });
    case FILTER_DROP_LEADING: {
        size_t start = 0;
        while (start < in.size() && is_blank(in[start])) start++;
        return in.substr(start);
    }
    case FILTER_SQUEEZE_BLANKS: {
        // A quoted stretch ends a run of blanks like any other character.
        std::string out;
        bool in_run = false;
        char quote = 0;
        for (char c : in) {
            if (quote != 0) {
                out += c;
                if (c == quote) quote = 0;
            } else if (quotes && (c == '"' || c == '\'')) {
                quote = c;
                out += c;
                in_run = false;
            } else if (is_blank(c)) {
                // Only the first blank of a run is written, and as a space even if it was a tab.
                if (!in_run) out += ' ';
                in_run = true;
            } else {
                out += c;
                in_run = false;
            }
        }
        return out;
    }
    case FILTER_UPPER_CASE:
        return each_character(in, quotes, [](char c, std::string& out) {
            out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        });
    case FILTER_ROUND_BRACKETS:
        return each_character(in, quotes, [](char c, std::string& out) {
            out += c == '[' ? '(' : c == ']' ? ')' : c;
        });
    case FILTER_DROP_TRAILING: {
        size_t end = in.size();
        while (end > 0 && is_blank(in[end - 1])) end--;
        return in.substr(0, end);
    }
    default:
        return in;
    }
}

}  // namespace

int filter_text(char* destination, const char* source, unsigned options, int size) {
    if (destination == nullptr || source == nullptr || size < 0 || options >= 0x200) {
        engine_error = ENGINE_E_BAD_ARG;
        return -1;
    }
    if (size == 0) {
        engine_error = ENGINE_OK;
        return 0;
    }
    try {
        const size_t limit = static_cast<size_t>(size) - 1;  // characters before the NUL
        std::string work = source;
        const bool quotes = (options & FILTER_QUOTES) != 0;
        // The loop stops at 0x80, so FILTER_QUOTES modifies the passes and is none itself.
        // FILTER_ENTRY (0x98) runs three: leading blanks go, inner runs shrink to one blank, then
        // the trailing blank goes.
        for (unsigned bit = 0x01; bit <= FILTER_DROP_TRAILING; bit <<= 1) {
            if ((options & bit) == 0) continue;
            work = apply(bit, work, quotes);
            // The cut comes before the next pass: with size 5 and FILTER_ENTRY, ab, three blanks
            // and cd is cut to ab and two blanks, and ends as ab.
            if (work.size() > limit) work.resize(limit);
        }
        if (work.size() > limit) work.resize(limit);
        std::memcpy(destination, work.c_str(), work.size() + 1);
    } catch (const std::bad_alloc&) {
        engine_error = ENGINE_E_NO_MEMORY;
        return -1;
    }
    engine_error = ENGINE_OK;
    return 0;
}

int rotate_first_word(char* destination, const char* source, int size) {
    if (destination == nullptr || source == nullptr) {
        engine_error = ENGINE_E_BAD_ARG;
        return -1;
    }
    if (size <= 1) {
        engine_error = ENGINE_OK;
        return 0;
    }
    try {
        const std::string text = source;
        const size_t limit = static_cast<size_t>(size) - 1;
        std::string result;
        const size_t blank = text.find(' ');
        if (blank == std::string::npos) {
            result = text;
        } else {
            // The parts and the blank add up to the source's length: Smith John gives John Smith,
            // 4 + 1 + 5 = 10 characters.
            result = text.substr(blank + 1) + " " + text.substr(0, blank);
            if (result.size() > text.size()) result.resize(text.size());
        }
        if (result.size() > limit) result.resize(limit);
        std::memcpy(destination, result.c_str(), result.size() + 1);
    } catch (const std::bad_alloc&) {
        engine_error = ENGINE_E_NO_MEMORY;
        return -1;
    }
    engine_error = ENGINE_OK;
    return 0;
}
