// A writer process killed at random points: after every SIGKILL the next
// open puts back whatever change was under way, and the database passes
// tdbtool check and holds exactly the changes the writer reported as done,
// or those plus the one it had begun. A delete's change stays open until
// the writer's next step (an insert right after it joins it), so a delete
// reported done may still be put back when it was the last step.
//
// The writer reports each change on a pipe before it starts it ("I key gen"
// or "D key") and again when the engine has returned ("E").
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "database.h"
#include "engine_error.h"
#include "key_compare.h"
#include "scratch_dir.h"

namespace {

// Tests that a database survives its writer being killed. Each round forks a writer that starts
// from the parent's model and streams its changes through a pipe, then kills it after a random
// delay and replays the stream into the same model. The database is then opened for reading: a
// refusal rolls files and model back to the last good copy, while a successful open must match the
// model, with or without the pending change. The model and the two files have to move together,
// because the next writer picks its inserts and deletes from the model alone.
constexpr uint16_t RECORD_SIZE = 32;
constexpr uint16_t KEY_LENGTH = 8;
constexpr int KILLS = 300;
// Must stay above the 400 records at which the writer stops inserting, or its search for an unused
// key could go round for ever.
constexpr unsigned KEY_SPACE = 1000;

// key number -> the generation of the change that stored it
using Model = std::map<unsigned, unsigned>;

// The zero padding makes byte order equal number order, which the walk in read_back relies on: 42
// gives "K000042" and sorts before "K000100". Six digits are enough for any key below KEY_SPACE; a
// seventh would push out the closing NUL.
std::string key_bytes(unsigned key) {
    char text[KEY_LENGTH + 1];
    std::snprintf(text, sizeof text, "K%06u", key);
    return std::string(text, KEY_LENGTH);  // 7 characters and a NUL
}

// Builds the whole record from key and generation alone, so read_back can rebuild it and compare
// every byte. Key 42 at generation 7 gives "K000042", a NUL, "gen 7 of 42" and zeros up to byte
// 32.
std::vector<uint8_t> record_bytes(unsigned key, unsigned generation) {
    std::vector<uint8_t> record(RECORD_SIZE, 0);
    const std::string k = key_bytes(key);
    std::memcpy(record.data(), k.data(), KEY_LENGTH);
    char rest[RECORD_SIZE - KEY_LENGTH];
    const int n = std::snprintf(rest, sizeof rest, "gen %u of %u", generation, key);
    // Copies the text without its NUL; the zero-filled record supplies the end. The longest text,
    // a ten-digit generation with a three-digit key, is 21 characters and fits the 24 bytes left.
    std::memcpy(record.data() + KEY_LENGTH, rest, static_cast<size_t>(n));
    return record;
}

// Sends the line in one write. Lines come from a 64-byte buffer, far below PIPE_BUF, so a pipe
// takes each one whole or not at all, and a kill cannot leave half a line for the parent to parse.
void send_line(int fd, const char* text) {
    const size_t length = std::strlen(text);
    if (write(fd, text, length) != static_cast<ssize_t>(length)) {
        _exit(5);
    }
}

// The writer: batches of random inserts and deletes, each batch inside one
// open / write lock / close, until it is killed.
[[noreturn]] void run_writer(const char* path, const FieldDescriptor* fields, Model model,
                             unsigned generation, uint32_t seed, int report_fd) {
    // Has the kernel kill the writer if the test process dies first, so it does not go on changing
    // the files alone.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::mt19937 random(seed);
    char line[64];
    for (int batch = 0; batch < 100000; ++batch) {
        Database* db = db_open(path, "r+", 1, fields);
        if (db == nullptr || db_lock(db, DB_LOCK_WRITE_WAIT) != 0) {
            std::snprintf(line, sizeof line, "F open %d\n", engine_error);
            send_line(report_fd, line);
            _exit(3);
        }
        const unsigned ops = 1 + random() % 16;
        for (unsigned op = 0; op < ops; ++op) {
            // Keeps the size between bounds: below 150 records it inserts, from 150 to 399 it
            // tosses a coin, at 400 it deletes. Deletes therefore never meet an empty model, and
            // the modulo by its size below is never by zero.
            const bool insert = model.size() < 150 || (model.size() < 400 && random() % 2 == 0);
            if (insert) {
                unsigned key = random() % KEY_SPACE;
                // Steps to the next unused number, wrapping from 999 to 0, so the insert never
                // offers a duplicate to the unique index.
                while (model.count(key) != 0) {
                    key = (key + 1) % KEY_SPACE;
                }
                ++generation;
                std::snprintf(line, sizeof line, "I %u %u\n", key, generation);
                // The report must go out before the engine call. Sent afterwards, a kill inside
                // the call could leave a change in the files that the parent has never heard of.
                send_line(report_fd, line);
                if (db_insert(db, record_bytes(key, generation).data()) != 0) {
                    std::snprintf(line, sizeof line, "F insert %d\n", engine_error);
                    send_line(report_fd, line);
                    _exit(4);
                }
                model[key] = generation;
            } else {
                auto it = model.begin();
                std::advance(it, static_cast<long>(random() % model.size()));
                const unsigned key = it->first;
                std::snprintf(line, sizeof line, "D %u\n", key);
                send_line(report_fd, line);
                const std::string k = key_bytes(key);
                // The find makes the record current and the delete acts on that one. The key is in
                // the model, so any answer but 1 is an error.
                if (db_find(db, 0, k.data()) != 1 || db_delete_current(db) != 0) {
                    std::snprintf(line, sizeof line, "F delete %d\n", engine_error);
                    send_line(report_fd, line);
                    _exit(4);
                }
                model.erase(it);
            }
            // From here on the change counts as done and must be in any database that opens, even
            // if the kill comes before db_close.
            send_line(report_fd, "E\n");
        }
        if (db_close(db) != 0) {
            std::snprintf(line, sizeof line, "F close %d\n", engine_error);
            send_line(report_fd, line);
            _exit(3);
        }
    }
    _exit(0);
}

struct Change {
    char kind;  // 'I', 'D', or 0 for none
    unsigned key;
    unsigned generation;
};

// Kind 0 changes nothing, so a change that was never begun can be passed in as well.
void apply_change(Model& model, const Change& change) {
    if (change.kind == 'I') {
        model[change.key] = change.generation;
    } else if (change.kind == 'D') {
        model.erase(change.key);
    }
}

std::string describe(const Model& model) {
    std::string text;
    for (const auto& [key, generation] : model) {
        text += std::to_string(key) + ":" + std::to_string(generation) + " ";
    }
    return text;
}

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = make_scratch_dir();
        ASSERT_FALSE(dir.path.empty());
        record_path = dir.path + "/CRASH.TDB";
        const std::string index_path = dir.path + "/CRASH.TDX";
        // Strictly less, so that the closing NUL copied below still fits in index_name.
        ASSERT_LT(index_path.size(), sizeof fields[0].index_name);
        fields[0] = FieldDescriptor{0, KEY_LENGTH, KEY_STRING,
                                    FIELD_INDEXED | FIELD_UNIQUE, {}};
        std::memcpy(fields[0].index_name, index_path.c_str(), index_path.size() + 1);
        ASSERT_EQ(db_create(record_path.c_str(), RECORD_SIZE, 1, fields), 0) << engine_error;
    }
    void TearDown() override { remove_scratch_dir(dir); }

    // Reads every record in key order; false (with a failure) when the
    // database cannot be read although it opened.
    bool read_back(Database* db, Model* found) {
        if (db_lock(db, DB_LOCK_READ) != 0) {
            ADD_FAILURE() << "lock: " << engine_error_name(engine_error);
            return false;
        }
        const int32_t count = db_record_count(db);
        std::vector<uint8_t> record(RECORD_SIZE);
        std::string previous;
        for (int32_t i = 0; i < count; ++i) {
            if ((i == 0 ? db_first(db, 0) : db_next(db, 0)) != 0 ||
                db_read_record(db, record.data()) != 0) {
                ADD_FAILURE() << "walk at " << i << ": " << engine_error_name(engine_error);
                return false;
            }
            const std::string key(reinterpret_cast<const char*>(record.data()), KEY_LENGTH);
            unsigned number = 0;
            unsigned generation = 0;
            unsigned again = 0;
            // The rebuilt record is the real check: the second number in the text is parsed but
            // only compared that way. Requiring each key to be greater than the one before rejects
            // duplicates as well as disorder.
            if (std::sscanf(key.c_str(), "K%u", &number) != 1 ||
                std::sscanf(reinterpret_cast<const char*>(record.data()) + KEY_LENGTH,
                            "gen %u of %u", &generation, &again) != 2 ||
                record != record_bytes(number, generation) || key <= previous) {
                ADD_FAILURE() << "record " << i << " is not one the writer wrote, or out of order";
                return false;
            }
            previous = key;
            (*found)[number] = generation;
        }
        if (count == 0) {
            return true;
        }
        // One step past the last counted record must succeed and leave no current record, which
        // shows as position 0.
        if (db_next(db, 0) != 0) {
            ADD_FAILURE() << "walk past the end: " << engine_error_name(engine_error);
            return false;
        }
        // Starts at 1 so that a call which leaves the variable untouched cannot pass for the end
        // of the walk.
        uint32_t position = 1;
        if (db_get_position(db, &position) != 0 || position != 0) {
            ADD_FAILURE() << "the index holds more keys than the record count " << count;
            return false;
        }
        return true;
    }

    // Reads the flags straight from the files, since the engine has just refused to open them. The
    // flag is bit 0 of a 16-bit number, at byte 6 of the record file and byte 8 of the index; a
    // file too short to hold it counts as not set.
    bool update_flag_set() {
        const std::vector<uint8_t> records = file_bytes(record_path);
        const std::vector<uint8_t> index = file_bytes(dir.path + "/CRASH.TDX");
        return (records.size() >= 8 && (le16_at(records, 6) & 1) != 0) ||
               (index.size() >= 10 && (le16_at(index, 8) & 1) != 0);
    }

    ScratchDir dir;
    std::string record_path;
    FieldDescriptor fields[1];
};

TEST_F(CrashTest, KilledWriterLeavesTheDatabaseBeforeOrAfterItsChange) {
    std::mt19937 random(1226);
    Model model;
    unsigned generation = 0;
    int delete_put_back = 0;
    int sound = 0;
    long completed = 0;
    int begun_and_kept = 0;  // the change under way at the kill was found done

    for (int kill_number = 0; kill_number < KILLS; ++kill_number) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const uint32_t seed = static_cast<uint32_t>(random());
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(report[0]);
            run_writer(record_path.c_str(), fields, model, generation, seed, report[1]);
        }
        close(report[1]);

        // Wait a random time, reading the reports as they come; a fifth of
        // the kills land within the first 300 microseconds.
        const long delay_us = random() % 5 == 0 ? static_cast<long>(random() % 300)
                                                : 300 + static_cast<long>(random() % 12000);
        timespec start{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        std::string reports;
        bool writer_open = true;
        for (;;) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long elapsed_us =
                (now.tv_sec - start.tv_sec) * 1000000L + (now.tv_nsec - start.tv_nsec) / 1000L;
            if (elapsed_us >= delay_us || !writer_open) {
                break;
            }
            pollfd fd{report[0], POLLIN, 0};
            const int wait_ms = static_cast<int>((delay_us - elapsed_us + 999) / 1000);
            if (poll(&fd, 1, wait_ms) > 0) {
                char chunk[4096];
                const ssize_t got = read(report[0], chunk, sizeof chunk);
                if (got > 0) {
                    reports.append(chunk, static_cast<size_t>(got));
                } else {
                    writer_open = false;
                }
            }
        }
        kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        char chunk[4096];
        ssize_t got;
        while ((got = read(report[0], chunk, sizeof chunk)) > 0) {
            reports.append(chunk, static_cast<size_t>(got));
        }
        close(report[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself:\n" << reports;

        // Replay the reports: completed changes into the model, the last
        // one begun and not ended stays pending. `open_delete` is the last
        // completed step when it was a delete, with the model before it.
        Change pending{0, 0, 0};
        Change open_delete{0, 0, 0};
        Model before_open_delete;
        size_t at = 0;
        while (at < reports.size()) {
            const size_t end = reports.find('\n', at);
            ASSERT_NE(end, std::string::npos) << "a report cut short";
            const std::string line = reports.substr(at, end - at);
            at = end + 1;
            unsigned key = 0;
            unsigned gen = 0;
            if (std::sscanf(line.c_str(), "I %u %u", &key, &gen) == 2) {
                pending = Change{'I', key, gen};
                generation = gen;
            } else if (std::sscanf(line.c_str(), "D %u", &key) == 1) {
                pending = Change{'D', key, 0};
            } else if (line == "E") {
                ASSERT_NE(pending.kind, 0);
                if (pending.kind == 'D') {
                    before_open_delete = model;
                    open_delete = pending;
                } else {
                    open_delete = Change{0, 0, 0};  // the insert ended the delete's change
                }
                apply_change(model, pending);
                pending = Change{0, 0, 0};
                ++completed;
            } else {
                FAIL() << "writer failed: " << line;
            }
        }

        Database* db = db_open(record_path.c_str(), "r", 1, fields);
        ASSERT_NE(db, nullptr) << "kill " << kill_number << ": open failed with "
                               << engine_error_name(engine_error);
        ASSERT_FALSE(update_flag_set()) << "kill " << kill_number << ": a flag is left";
        Model found;
        const bool readable = read_back(db, &found);
        ASSERT_EQ(db_close(db), 0);
        ASSERT_TRUE(readable) << "kill " << kill_number;

        std::string output;
        const int check = run_tdbtool_check(dir.path, "CRASH.TDB", &output);
        ASSERT_EQ(check, 0) << "kill " << kill_number << ": tdbtool check:\n" << output;
        ASSERT_TRUE(output.empty()) << output;

        if (found != model) {
            Model with_pending = model;
            apply_change(with_pending, pending);
            if (pending.kind != 0 && found == with_pending) {
                model = with_pending;
                ++begun_and_kept;
            } else {
                // The last delete's change was still open: put back with
                // whatever insert had joined it.
                ASSERT_TRUE(open_delete.kind == 'D' && found == before_open_delete)
                    << "kill " << kill_number << ": the database holds\n" << describe(found)
                    << "\nthe writer had completed\n" << describe(model)
                    << "\npending " << pending.kind << " " << pending.key;
                model = before_open_delete;
                ++delete_put_back;
            }
        }
        ++sound;
    }
    std::printf("[          ] %d kills: %d sound (%d with the change under way done, %d with "
                "the last delete put back); %ld changes completed\n",
                KILLS, sound, begun_and_kept, delete_put_back, completed);
    EXPECT_GT(sound, 0);
    EXPECT_GT(completed, 0);
}

}  // namespace
