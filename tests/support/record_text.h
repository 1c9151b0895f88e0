// Records as tdbtool writes and reads them, one text line each, through
// tdbtool's own escaping (tools/tdbtool/escape.h): bytes 0x20..0x7E as
// they are except the backslash, every other byte \xHH.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "escape.h"

// A record from its text line (a line end is dropped), and back.
inline std::string record_bytes(const std::string& line) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::vector<uint8_t> bytes(text.size());
    UnescapeResult r = unescape_text(text.data(), text.size(), bytes.data(), bytes.size());
    EXPECT_EQ(r.status, UNESCAPE_OK) << text;
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(r.length));
}

inline std::string record_line(const std::string& bytes) {
    std::string line;
    escape_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), line);
    return line;
}

// The records of a `tdbtool dump` output, one a line, each padded with
// NULs to size bytes.
inline std::vector<std::string> dumped_records(const std::string& output, size_t size) {
    std::vector<std::string> records;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string record = record_bytes(output.substr(start, end - start));
        record.resize(size, '\0');
        records.push_back(record);
        start = end + 1;
    }
    return records;
}
