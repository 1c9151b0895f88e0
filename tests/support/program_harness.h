// The harness of the end-to-end tests of the suite's programs: a fresh data
// directory made by tavro-init, the argument recorder standing in for the
// main menu program (TAVRO.EXE and the personal edition's PTAVRO.EXE in the
// folder named by TAVRO_BIN, recording the row it is started with), a
// headless run with the virtual clock, a
// set date, an input script, the trace and snapshots, and the databases
// read back through tdbtool.
//
// The test executable is made by tavro_add_test, which defines INIT_PATH,
// TDBTOOL_PATH and RECORDER_PATH and the paths of the programs it runs.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "record_text.h"
#include "test_processes.h"

using Row = std::vector<std::string>;

inline bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// The lines of a trace (or any text), without their line feeds.
inline std::vector<std::string> trace_lines(const std::string& trace) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < trace.size()) {
        size_t end = trace.find('\n', at);
        if (end == std::string::npos) end = trace.size();
        lines.push_back(trace.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// What one run left: its exit status and output, the rows the stand-in
// main menu program was started with, the trace.
struct ProgramResult {
    ProgramRun run;
    std::vector<Recorded> started;
    std::string trace;
};

class ProgramHarness : public ::testing::Test {
protected:
    void SetUp() override {
        root = make_temp_dir();
        ASSERT_FALSE(root.empty());
        data = root + "/data";
        bin = root + "/bin";
        ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
        std::vector<std::string> init = {INIT_PATH};
        init.insert(init.end(), init_options.begin(), init_options.end());
        init.push_back(data);
        const ProgramRun made = run_program(init, {});
        ASSERT_EQ(made.status, 0) << made.output;
        if (menu_stand_in) {
            ASSERT_EQ(symlink(RECORDER_PATH, (bin + "/TAVRO.EXE").c_str()), 0);
            // The personal edition's main menu program, which the calendar
            // and the tickler start from edition 500 on.
            ASSERT_EQ(symlink(RECORDER_PATH, (bin + "/PTAVRO.EXE").c_str()), 0);
        }
    }
    void TearDown() override { remove_tree(root); }

    // One run of the program at path in the data directory, with this
    // argument vector (argv[0] included), the key and mouse script and more
    // settings ("NAME=VALUE" sets, "NAME" removes), which win over the
    // harness's own.
    ProgramResult run_in_data(const std::string& path, const Row& row, const std::string& script = "",
                              const std::vector<std::string>& settings = {}) {
        write_file(root + "/script", script);
        unlink((root + "/started").c_str());
        unlink((root + "/trace").c_str());
        std::vector<std::string> env = {"TAVRO_VIDEO=headless", "TAVRO_CLOCK=virtual", "TAVRO_DATE=" + date,
                                        "TAVRO_INPUT=" + root + "/script", "TAVRO_TRACE=" + root + "/trace",
                                        "TAVRO_BIN=" + bin, "TAVRO_SNAP_DIR=" + root,
                                        "TAVRO_RECORD_FILE=" + root + "/started", "TAVRO_INPUT_NEXT"};
        for (const std::string& s : settings) {
            const std::string name = s.substr(0, s.find('='));
            std::erase_if(env, [&](const std::string& e) { return e.substr(0, e.find('=')) == name; });
            env.push_back(s);
        }
        ProgramResult result;
        result.run = finish_program(spawn_program(path, row, env, data));
        result.started = read_records(root + "/started");
        result.trace = read_file(root + "/trace");
        return result;
    }

    // The run ended with status 0 in one start of the main menu program
    // with this row.
    void expect_handed_back(const ProgramResult& result, const Row& row) {
        EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
        ASSERT_EQ(result.started.size(), 1u) << result.trace;
        EXPECT_EQ(result.started[0].args, row);
    }

    // Every record of a database of the data directory, in key order, as
    // its bytes (tdbtool leaves out trailing NULs); none when the file is
    // missing.
    std::vector<std::string> records(const std::string& file) {
        std::vector<std::string> out;
        if (access((data + "/" + file).c_str(), F_OK) != 0) return out;
        const ProgramRun dump = run_program({TDBTOOL_PATH, "dump", data + "/" + file}, {});
        EXPECT_EQ(dump.status, 0) << dump.output;
        for (const std::string& line : split_after(dump.output, '\n')) out.push_back(record_bytes(line));
        return out;
    }

    // Puts records into a database of the data directory through tdbtool,
    // creating it with this record size and key length when it is missing.
    void insert_records(const std::string& file, size_t record_size, size_t key_length,
                        const std::vector<std::string>& bytes) {
        const std::string path = data + "/" + file;
        if (access(path.c_str(), F_OK) != 0) {
            const ProgramRun made =
                run_program({TDBTOOL_PATH, "create", path, std::to_string(record_size), std::to_string(key_length)}, {});
            ASSERT_EQ(made.status, 0) << made.output;
        }
        std::string lines;
        for (const std::string& b : bytes) lines += record_line(b) + "\n";
        ASSERT_TRUE(write_file(root + "/records.txt", lines));
        const ProgramRun put =
            finish_program(spawn_program(TDBTOOL_PATH, {TDBTOOL_PATH, "insert", path}, {}, "", root + "/records.txt"));
        ASSERT_EQ(put.status, 0) << put.output;
    }

    // Puts a program in the folder of the suite's programs under its name.
    void install_program(const std::string& path, const std::string& name) {
        ASSERT_EQ(symlink(path.c_str(), (bin + "/" + name).c_str()), 0);
    }

    std::string root, data, bin;
    std::string date = "1995-06-15";
    // Set in a test's constructor: tavro-init's options (e.g. "--sample"),
    // and whether the argument recorder stands in as TAVRO.EXE.
    std::vector<std::string> init_options;
    bool menu_stand_in = true;
};
