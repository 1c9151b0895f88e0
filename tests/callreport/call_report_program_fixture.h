// The fixture of the tests that run TAVRO7.EXE headless as the main menu
// program starts it: the virtual clock and a set date, a fresh data
// directory from tavro-init and the argument recorder standing in for the
// main menu program; the stored reports read back with tdbtool.
#pragma once

#include <string>
#include <vector>

#include "edition_features.h"
#include "program_harness.h"

namespace call_report_test {

constexpr size_t RECORD_SIZE = 1070;
inline const std::string UNIT_SEPARATOR(1, '\x1f');

// The launch row of the main menu: name, action, mode, mouse help, printer
// flag, customer, list slot, pointer style.
inline Row launch(const std::string& mode, const std::string& customer = "ACME" + UNIT_SEPARATOR + "SUPPLY",
           const std::string& slot = "1", const std::string& hover = "1", const std::string& pointer = "2") {
    return {"TAVRO7.EXE", "0", mode, hover, "0", customer, slot, pointer};
}
// The call date of a new report picked in the date-selection menu: year
// 2001 (box F turns to the second page of years, C), March (C), day 15.
inline const std::string PICK_MARCH_15 = "text FCC15\n";

// The keys of print mode that print the menu's first report: its letter;
// below edition 200 the letter marks it, F2 prints the marked reports and
// the copies prompt, after the printer check, is answered with one copy.
inline const std::string PRINT_FIRST_REPORT = MULTI_PRINT_EDITION ? "key a\nkey F2\n" : "key a\n";
inline const std::string COPIES = copies_answer(MULTI_PRINT_EDITION);

// What the program hands back (slot 0 included).
inline const Row HAND_BACK = {"0", "TAVRO.EXE", "10", "5", "1", "0", "0", "2"};

inline std::vector<std::string> lines_with(const std::string& trace, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : split_after(trace, '\n'))
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

class CallReportProgramTest : public ProgramHarness {
protected:
    // One run of the program on 15 March 2001 (day 2631) with a key script
    // and any further settings.
    ProgramResult run(const Row& row, const std::string& script, const std::string& on = "2001-03-15",
                      const std::vector<std::string>& settings = {}) {
        Row args = row;
        args.insert(args.begin(), PROGRAM_PATH);
        // A ready printer unless the test sets the status itself.
        std::vector<std::string> environment = {"TAVRO_LPT1_STATUS=0x90"};
        environment.insert(environment.end(), settings.begin(), settings.end());
        date = on;
        return run_in_data(PROGRAM_PATH, args, script, environment);
    }

    void expect_handed_back(const ProgramResult& result, const Row& row = HAND_BACK) {
        ProgramHarness::expect_handed_back(result, row);
        EXPECT_TRUE(has(result.trace, "message 19\n")) << "Returning To the main menu";
    }

    // Every stored report, in key order, padded to the record size.
    std::vector<std::string> stored() {
        std::vector<std::string> out = records("SCALLREP.TDB");
        for (std::string& record : out) record.resize(RECORD_SIZE, '\0');
        return out;
    }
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
