// The stand-alone calendar and tickler programs run headless as the main
// menu program starts them, with the virtual clock and a set date, in a
// fresh data directory from tavro-init, with the argument recorder
// standing in for the main menu program. Stored days are read back with
// tdbtool; the print command is a recorder that copies what it is given.
#pragma once

#include <string>
#include <vector>

#include "program_harness.h"

// One stored day, padded to its size.
struct StoredDay {
    std::string key, date;
    std::vector<std::string> lines;
    std::string bytes;
};

// The shape of a day record: calendar 670 bytes of 16 lines of 41, tickler
// 502 bytes of 8 activities of 61.
struct DayShape {
    const char* file;
    size_t record_size, line_count, line_size;
};
constexpr DayShape CALENDAR_SHAPE = {"CALENDAR.TDB", 670, 16, 41};
constexpr DayShape TICKLER_SHAPE = {"TICKLER.TDB", 502, 8, 61};

inline StoredDay parse_stored_day(const std::string& bytes, const DayShape& shape) {
    StoredDay day;
    day.bytes = bytes;
    day.bytes.resize(shape.record_size, '\0');
    day.key = std::string(day.bytes.c_str());
    day.date = std::string(day.bytes.c_str() + 5);
    for (size_t i = 0; i < shape.line_count; i++)
        day.lines.push_back(std::string(day.bytes.c_str() + 14 + i * shape.line_size));
    return day;
}

// The record bytes of a day with these lines (index 0 = line 1).
inline std::string day_bytes(const DayShape& shape, const std::string& key, const std::string& date,
                             const std::vector<std::string>& lines) {
    std::string bytes(shape.record_size, '\0');
    bytes.replace(0, key.size(), key);
    bytes.replace(5, date.size(), date);
    for (size_t i = 0; i < lines.size() && i < shape.line_count; i++)
        bytes.replace(14 + i * shape.line_size, lines[i].size(), lines[i]);
    return bytes;
}

using DayRun = ProgramResult;

inline bool trace_has(const std::string& trace, const std::string& piece) { return has(trace, piece); }

class DayProgramFixture : public ProgramHarness {
protected:
    // One run of a program on a date with a key script; extra settings
    // (NAME=value) are added to the environment.
    DayRun run_day_program(const std::string& program, const std::string& on, const std::string& script,
                           const Row& row, const std::vector<std::string>& extra = {}) {
        Row args = row;
        args.insert(args.begin(), program);
        date = on;
        return run_in_data(program, args, script, extra);
    }

    // Every stored day of a file, in key order.
    std::vector<StoredDay> stored(const DayShape& shape) {
        std::vector<StoredDay> days;
        for (const std::string& bytes : records(shape.file)) days.push_back(parse_stored_day(bytes, shape));
        return days;
    }

    // Stores days (each a record's bytes), creating the file.
    void store_days(const DayShape& shape, const std::vector<std::string>& days) {
        insert_records(shape.file, shape.record_size, 5, days);
    }
};
