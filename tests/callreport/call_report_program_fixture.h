// The fixture of the tests that run TAVRO7.EXE headless as the main menu
// program starts it: the virtual clock and a set date, a fresh data
// directory from tavro-init and the argument recorder standing in for the
// main menu program; the stored reports read back with tdbtool.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../platform/programs/test_processes.h"

namespace call_report_test {

constexpr size_t RECORD_SIZE = 1070;
inline const std::string UNIT_SEPARATOR(1, '\x1f');

using Row = std::vector<std::string>;

// The launch row of the main menu: name, action, mode, mouse help, printer
// flag, customer, list slot, pointer style.
inline Row launch(const std::string& mode, const std::string& customer = "ACME" + UNIT_SEPARATOR + "SUPPLY",
           const std::string& slot = "1", const std::string& hover = "1", const std::string& pointer = "2") {
    return {"TAVRO7.EXE", "0", mode, hover, "0", customer, slot, pointer};
}
// What the program hands back (slot 0 included).
inline const Row HAND_BACK = {"0", "TAVRO.EXE", "10", "5", "1", "0", "0", "2"};

inline std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            i++;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct ProgramResult {
    ProgramRun run;
    std::vector<Recorded> started;
    std::string trace;
};

inline bool has(const std::string& trace, const std::string& piece) { return trace.find(piece) != std::string::npos; }

inline std::vector<std::string> lines_with(const std::string& trace, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : split_after(trace, '\n'))
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

class CallReportProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = make_temp_dir();
        ASSERT_FALSE(root.empty());
        data = root + "/data";
        bin = root + "/bin";
        ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
        ASSERT_EQ(run_program({INIT_PATH, data}, {}).status, 0);
        ASSERT_EQ(symlink(RECORDER_PATH, (bin + "/TAVRO.EXE").c_str()), 0);
    }
    void TearDown() override { remove_tree(root); }

    // One run of the program on 15 March 2001 (day 2631) with a key script
    // and any further settings.
    ProgramResult run(const Row& row, const std::string& script, const std::string& date = "2001-03-15",
                      const std::vector<std::string>& settings = {}) {
        write_file(root + "/script", script);
        unlink((root + "/started").c_str());
        unlink((root + "/trace").c_str());
        Row args = row;
        args.insert(args.begin(), PROGRAM_PATH);
        char old_dir[4096];
        EXPECT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        EXPECT_EQ(chdir(data.c_str()), 0);
        ProgramResult result;
        std::vector<std::string> environment = {"TAVRO_VIDEO=headless", "TAVRO_CLOCK=virtual", "TAVRO_DATE=" + date,
                                                "TAVRO_INPUT=" + root + "/script", "TAVRO_TRACE=" + root + "/trace",
                                                "TAVRO_BIN=" + bin, "TAVRO_RECORD_FILE=" + root + "/started"};
        // A ready printer unless the test sets the status itself.
        bool status_set = false;
        for (const std::string& setting : settings) status_set = status_set || setting.rfind("TAVRO_LPT1_STATUS=", 0) == 0;
        if (!status_set) environment.push_back("TAVRO_LPT1_STATUS=0x90");
        environment.insert(environment.end(), settings.begin(), settings.end());
        result.run = run_program(args, environment);
        EXPECT_EQ(chdir(old_dir), 0);
        result.started = read_records(root + "/started");
        result.trace = read_file(root + "/trace");
        return result;
    }

    void expect_handed_back(const ProgramResult& result, const Row& row = HAND_BACK) {
        EXPECT_EQ(result.run.status, 0) << result.run.output;
        ASSERT_EQ(result.started.size(), 1u) << result.trace;
        EXPECT_EQ(result.started[0].args, row);
        EXPECT_TRUE(has(result.trace, "message 19\n")) << "Returning To the main menu";
    }

    // Every stored report, in key order, padded to the record size.
    std::vector<std::string> stored() {
        std::vector<std::string> records;
        if (access((data + "/SCALLREP.TDB").c_str(), F_OK) != 0) return records;
        const ProgramRun dump = run_program({TDBTOOL_PATH, "dump", data + "/SCALLREP.TDB"}, {});
        EXPECT_EQ(dump.status, 0);
        for (const std::string& line : split_after(dump.output, '\n')) {
            std::string record = unescape(line);
            record.resize(RECORD_SIZE, '\0');
            records.push_back(record);
        }
        return records;
    }

    std::string root, data, bin;
};

// A report of a customer on 15 March 2001 as stored: key, day number,
// date and the first participant's name, NUL everywhere else.
inline std::string report_bytes(const std::string& customer, const std::string& sequence, const std::string& name) {
    std::string r(RECORD_SIZE, '\0');
    const std::string key = customer + "\x7f" "2631" "\x7f" + sequence;
    r.replace(0, key.size(), key);
    r.replace(74, 4, "2631");
    r.replace(79, 8, "03-15-01");
    r.replace(88, name.size(), name);
    return r;
}

}  // namespace call_report_test
