// The fixture of the forecaster programs' end-to-end tests: TAVRO5.EXE and
// TAVRO6.EXE run headless as the main menu program starts them (their own
// name in argv[0]), with the virtual clock and a set date, in a fresh data
// directory from tavro-init, the argument recorder standing in for the main
// menu program; stored forecasts put in place through the engine and read
// back with tdbtool.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "../platform/programs/test_processes.h"
#include "database.h"
#include "forecast_records.h"
#include "parameters.h"

namespace {

using Row = std::vector<std::string>;

// Runs the real programs as child processes and judges them by what they leave behind: exit
// status, output, trace, stored records and the arguments of the program they start next. SetUp
// builds a private directory tree, in which a link named TAVRO.EXE leads to the recorder. A test
// usually seeds records, calls run5 or run6 with an argument row and a key script, then checks the
// result with expect_handed_back and forecasts. Database files are opened by bare name, so several
// helpers change the working directory of the whole test process and must change it back.
const std::string DEL(1, '\x7f');

// A launch of the account build: action, mode, type, year, mouse help,
// printer, scope, account, slot, pointer.
Row forecast_row(const std::string& action, const std::string& mode, const std::string& type = "1",
                 const std::string& year = "2", const std::string& account = "Acme Tools",
                 const std::string& slot = "1", const std::string& scope = "0") {
    return {"TAVRO5.EXE", action, mode, type, year, "1", "0", scope, account, slot, "2"};
}

// Takes fewer choices than forecast_row: the year is fixed at 2 and the account is empty, as
// forecasts of types 3 and 4 have no account in their key.
Row product_row(const std::string& action, const std::string& mode, const std::string& type = "3") {
    return {"TAVRO6.EXE", action, mode, type, "2", "1", "0", "0", "", "1", "2"};
}

// The arguments expected when control returns to the main menu. The quarter comes last, so a test
// can pop it off for a run that sends none.
Row hand_back_row(const std::string& help = "1", const std::string& pointer = "2", const std::string& quarter = "1") {
    return {"0", "TAVRO.EXE", "10", "4", help, "0", "0", pointer, quarter};
}

// Reverses the escapes in the dump's text: a doubled backslash becomes one, and a backslash with x
// and two hex digits becomes that byte. Any other backslash is copied as it stands.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            i++;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            // Three more characters are skipped here and the loop skips the fourth, so "\x7f" is
            // used up whole and gives the one byte 127.
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A record of the account build with its texts in place, NUL elsewhere.
struct Amounts {
    // The defaults equal what a new forecast stores, so Amounts{} describes an untouched record.
    // Weeks start out empty and then stay NUL in the record.
    std::vector<std::string> months = std::vector<std::string>(12, "0.00");
    std::vector<std::string> quarters = std::vector<std::string>(4, "0.00");
    std::string year = "0.00";
    std::vector<std::string> weeks;
};

// Overwrites bytes in place. The text must end inside its field: a longer one would run into the
// next field, or lengthen the record if it passed the end.
void put(std::string& record, size_t offset, const std::string& text) { record.replace(offset, text.size(), text); }

std::string account_record(const std::string& key, const std::string& first_year, const Amounts& a,
                           const std::string& second_year = "") {
    // Starting from NULs leaves unset fields blank, so whole records can be compared byte for
    // byte.
    std::string r(FORECAST_RECORD_SIZE, '\0');
    put(r, 0, key);
    put(r, 120, first_year);
    put(r, 125, second_year);
    // Months are 12 bytes each from offset 130, so the twelfth starts at 262 and ends at 274,
    // where the quarters begin.
    for (size_t m = 0; m < a.months.size(); m++) put(r, 130 + 12 * m, a.months[m]);
    for (size_t q = 0; q < a.quarters.size(); q++) put(r, 274 + 16 * q, a.quarters[q]);
    put(r, 338, a.year);
    // Weeks are 11 bytes each from 370. The bytes between the year's 16 at 338 and this point are
    // left NUL.
    for (size_t w = 0; w < a.weeks.size(); w++) put(r, 370 + 11 * w, a.weeks[w]);
    return r;
}

struct ForecastRun {
    ProgramRun run;
    std::vector<Recorded> started;
    std::string trace;
};

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

class ForecasterProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = make_temp_dir();
        ASSERT_FALSE(root.empty());
        data = root + "/data";
        bin = root + "/bin";
        ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
        // The data directory is not made above, its path is handed to tavro-init.
        ASSERT_EQ(run_program({INIT_PATH, data}, {}).status, 0);
        ASSERT_EQ(symlink(RECORDER_PATH, (bin + "/TAVRO.EXE").c_str()), 0);
    }
    void TearDown() override { remove_tree(root); }

    // One run of a program (by path) with this argument vector, argv[0] included.
    ForecastRun run_forecaster(const std::string& path, const Row& row, const std::string& script = "") {
        write_file(root + "/script", script);
        // Files of an earlier run in the same test are removed first. Otherwise a run that started
        // nothing would seem to have handed back.
        unlink((root + "/started").c_str());
        unlink((root + "/trace").c_str());
        // The fixed date and virtual clock keep results the same on any day, and the files named
        // here lie under this test's own root.
        const std::vector<std::string> env =
            changed_environment({"TAVRO_VIDEO=headless", "TAVRO_CLOCK=virtual", "TAVRO_DATE=1995-06-15",
                                 "TAVRO_INPUT=" + root + "/script", "TAVRO_TRACE=" + root + "/trace",
                                 "TAVRO_BIN=" + bin, "TAVRO_SNAP_DIR=" + root, "TAVRO_RECORD_FILE=" + root + "/started", "TAVRO_INPUT_NEXT"});
        // posix_spawn takes arrays of non-const char pointers, so the strings are copied into
        // locals that last until after the call.
        std::vector<std::string> args = row;
        std::vector<std::string> env_copy = env;
        std::vector<char*> argv = pointer_row(args);
        std::vector<char*> envp = pointer_row(env_copy);
        int pipe_fds[2];
        EXPECT_EQ(pipe(pipe_fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // Standard output goes into the pipe and input comes from /dev/null, so keys can only come
        // from the script.
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
        char old_dir[4096];
        EXPECT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        // The child inherits this directory and so finds its databases by bare name. A relative
        // program path would be looked up from here as well.
        EXPECT_EQ(chdir(data.c_str()), 0);
        StartedProgram started;
        const int spawned = posix_spawn(&started.pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
        EXPECT_EQ(chdir(old_dir), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end, or a reader of the pipe would never
        // see end of file, even after the child has exited.
        close(pipe_fds[1]);
        EXPECT_EQ(spawned, 0);
        started.output_fd = pipe_fds[0];
        ForecastRun result;
        result.run = finish_program(started);
        result.started = read_records(root + "/started");
        // The trace and the recorded starts are read after finish_program returns, not while the
        // program may still be writing them.
        result.trace = read_file(root + "/trace");
        return result;
    }
    ForecastRun run5(const Row& row, const std::string& script = "") { return run_forecaster(TAVRO5_PATH, row, script); }
    ForecastRun run6(const Row& row, const std::string& script = "") { return run_forecaster(TAVRO6_PATH, row, script); }

    void expect_handed_back(const ForecastRun& result, const Row& row = hand_back_row()) {
        EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
        // Exactly one start is expected. The check is fatal because the next line reads element 0,
        // but it leaves only this helper, and the calling test goes on.
        ASSERT_EQ(result.started.size(), 1u) << result.trace;
        EXPECT_EQ(result.started[0].args, row);
        EXPECT_TRUE(has(result.trace, "message 18")) << "the Returning To notice";
    }

    // Every stored record of a database, in key order, padded to its size.
    std::vector<std::string> stored(const std::string& file, size_t size) {
        std::vector<std::string> records;
        // A missing database is an empty list and not a failure, so tests can ask before anything
        // was saved.
        if (access((data + "/" + file).c_str(), F_OK) != 0) return records;
        const ProgramRun dump = run_program({TDBTOOL_PATH, "dump", data + "/" + file}, {});
        EXPECT_EQ(dump.status, 0);
        for (const std::string& line : split_after(dump.output, '\n')) {
            // The newline is cut off only if there is one, as the last line may lack it.
            std::string record = unescape(line.substr(0, line.size() - (line.back() == '\n' ? 1 : 0)));
            // Brings the record back to full size with NULs, so it compares equal to one built by
            // account_record.
            record.resize(size, '\0');
            records.push_back(record);
        }
        return records;
    }
    std::vector<std::string> forecasts() { return stored("FORECAST.TDB", FORECAST_RECORD_SIZE); }

    // Puts records into a database through the engine, creating it.
    void seed(const char* file, uint16_t size, const FieldDescriptor* fields, const std::vector<std::string>& records) {
        char old_dir[4096];
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(data.c_str()), 0);
        // The file is created only if it is missing, so a second call adds records to those
        // already there.
        if (access(file, F_OK) != 0) {
            EXPECT_EQ(db_create(file, size, FORECAST_FIELD_COUNT, fields), 0);
        }
        Database* db = db_open(file, "r+", FORECAST_FIELD_COUNT, fields);
        EXPECT_NE(db, nullptr);
        if (db != nullptr) {
            // The write lock is taken before the inserts, and closing the database ends the work
            // before a program is run on it.
            EXPECT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
            for (const std::string& r : records) EXPECT_EQ(db_insert(db, r.data()), 0);
            EXPECT_EQ(db_close(db), 0);
        }
        ASSERT_EQ(chdir(old_dir), 0);
    }
    void seed_forecasts(const std::vector<std::string>& records) {
        seed(FORECAST_FILE, FORECAST_RECORD_SIZE, FORECAST_FIELDS, records);
    }

    // The fiscal start quarter of record "2" of TAVPARAM.TDB.
    void set_fiscal_quarter(int quarter) {
        char old_dir[4096];
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(data.c_str()), 0);
        Database* db = db_open("TAVPARAM.TDB", "r+", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
        ParameterRecord record{};
        // A return of 1 means found. The record found becomes the current one, which the read and
        // the delete below act on.
        EXPECT_EQ(db_find(db, 0, "2"), 1);
        EXPECT_EQ(db_read_record(db, &record), 0);
        // The record is replaced by deleting it and inserting the changed copy, so it has to be
        // read first.
        EXPECT_EQ(db_delete_current(db), 0);
        // The quarter is stored as two bytes, low byte first. It is not checked against 1 to 4, so
        // a test can store 7 and see how the program handles it.
        record.fiscal_start_quarter[0] = static_cast<uint8_t>(quarter);
        record.fiscal_start_quarter[1] = 0;
        EXPECT_EQ(db_insert(db, &record), 0);
        EXPECT_EQ(db_close(db), 0);
        ASSERT_EQ(chdir(old_dir), 0);
    }

    bool data_file(const std::string& name) { return access((data + "/" + name).c_str(), F_OK) == 0; }

    std::string root, data, bin;
};

// An edit is stored under exactly this key, while a new forecast adds DEL and the first free
// number, such as "0001".
const std::string K = "Acme Tools" + DEL + "~b" + DEL;  // type 1, fiscal year 1995

}  // namespace
