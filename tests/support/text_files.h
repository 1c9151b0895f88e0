// The text form of the suite's print and export files, for the expected
// contents of a test: each line ends with CR LF.
#pragma once

#include <string>

// The text with every "\n" as CR LF.
inline std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}
