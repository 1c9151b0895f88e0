/*
 * Brings a directory up to a working state in steps, and skips a step whose files are already
 * there. The fonts and the help pair are copied first through copy_file, with paths built from the
 * two arguments. Only then does prepare_data_directory enter the directory, because
 * make_parameters and make_month_table name their databases without a path. The process stays
 * there afterwards, so the caller's relative paths change meaning too. The first failure prints a
 * message and ends with 1; files finished before it stay.
 */
#include "data_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/database.h"
#include "engine/engine_error.h"
#include "shell/parameters.h"
#include "utilities/date_texts.h"
#include "utilities/month_table.h"

namespace {

const char* const FONT_NAMES[] = {"HLV13.GFT", "HLV16.GFT", "HLV20.GFT",
                                  "SSM15.GFT", "BIT5X8.GFT", "BIT5X7.GFT"};

constexpr uint16_t TEXT_VIDEO_MODE = 3;  // 80 x 25 colour text

// Any failure of stat counts as missing, a denied path included. So does a dangling link, on which
// copy_file then fails because of O_EXCL.
bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Returns 0 or -1. O_EXCL makes the open fail when the target exists, and that path returns before
// the unlink below, so a file that was there is neither overwritten nor removed.
int copy_file(const std::string& from, const std::string& to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return -1;
    }
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        close(in);
        return -1;
    }
    char buffer[8192];
    int result = 0;
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result = -1;
            break;
        }
        // write may take less than it was given, so the loop goes on at done: with got 8192 and a
        // first put of 5000, the second call writes 3192 bytes from offset 5000.
        ssize_t done = 0;
        while (done < got) {
            const ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                result = -1;
                break;
            }
            done += put;
        }
        if (result != 0) {
            break;
        }
    }
    close(in);
    // Some file systems report a write error only at close, so a failing close makes the copy a
    // failed one.
    if (close(out) != 0) {
        result = -1;
    }
    // A partial target must not stay: the next run would find it with exists and take it for a
    // finished copy.
    if (result != 0) {
        unlink(to.c_str());
    }
    return result;
}

int engine_failure(const char* what) {
    std::fprintf(stderr, "tavro-init: %s: engine error %d (%s)\n", what, engine_error,
                 engine_error_name(engine_error));
    return 1;
}

// Makes TAVPARAM.TDB in the current directory with record "2" holding the
// first settings: key icon row on, area code "000", fiscal year from
// January, printer flag 0 (print to file), mileage rate "00".
int make_parameters() {
    const uint16_t count = PARAMETER_FIELD_COUNT;
    if (db_create("TAVPARAM.TDB", PARAMETER_RECORD_SIZE, count, PARAMETER_FIELDS) != 0) {
        return engine_failure("creating TAVPARAM.TDB");
    }
    Database* db = db_open("TAVPARAM.TDB", "r+", count, PARAMETER_FIELDS);
    if (db == nullptr) {
        return engine_failure("opening TAVPARAM.TDB");
    }
    // The zeroed start matters: record[1] after the key and record[9] after the area code are not
    // written below and stay NUL.
    uint8_t record[PARAMETER_RECORD_SIZE] = {};
    record[0] = '2';
    set_parameter_word(record + 2, 0);
    set_parameter_word(record + 4, TEXT_VIDEO_MODE);
    std::memcpy(record + 6, "000", 3);
    set_parameter_word(record + 10, 1);
    set_parameter_word(record + 12, 0);
    std::memcpy(record + 14, "00", 2);
    if (db_lock(db, DB_LOCK_WRITE) != 0 || db_insert(db, record) != 0) {
        // The message is printed before db_close so that it shows the engine_error of the lock or
        // insert that failed.
        const int result = engine_failure("writing TAVPARAM.TDB");
        db_close(db);
        return result;
    }
    if (db_close(db) != 0) {
        return engine_failure("closing TAVPARAM.TDB");
    }
    return 0;
}

// Makes MONTHS.TDB in the current directory: one record per year index
// 1..16 with the weekday of the 1st of each month. A table that could not be
// made whole is removed again, so that the next run makes it afresh.
int make_month_table() {
    const uint16_t count = MONTH_TABLE_FIELD_COUNT;
    if (db_create(MONTH_TABLE_FILE, MONTH_TABLE_RECORD_SIZE, count, MONTH_TABLE_FIELDS) != 0) {
        const int result = engine_failure("creating MONTHS.TDB");
        unlink(MONTH_TABLE_FILE);
        unlink(MONTH_TABLE_INDEX_FILE);
        return result;
    }
    Database* db = db_open(MONTH_TABLE_FILE, "r+", count, MONTH_TABLE_FIELDS);
    int result = 0;
    if (db == nullptr) {
        result = engine_failure("opening MONTHS.TDB");
    } else {
        if (db_lock(db, DB_LOCK_WRITE) != 0) {
            result = engine_failure("locking MONTHS.TDB");
        }
        for (int year_index = FIRST_YEAR_INDEX; result == 0 && year_index <= LAST_YEAR_INDEX;
             year_index++) {
            MonthTableRecord record;
            make_month_table_record(&record, year_index);
            if (db_insert(db, &record) != 0) {
                result = engine_failure("writing MONTHS.TDB");
            }
        }
        // The database is closed after a failure as well, but a close error is reported only when
        // nothing failed before it.
        if (db_close(db) != 0 && result == 0) {
            result = engine_failure("closing MONTHS.TDB");
        }
    }
    // The index has to go too: left alone, it would make prepare_data_directory refuse the
    // directory on the next run.
    if (result != 0) {
        unlink(MONTH_TABLE_FILE);
        unlink(MONTH_TABLE_INDEX_FILE);
    }
    return result;
}

}  // namespace

int prepare_data_directory(const char* dir, const char* font_dir) {
    // mkdir makes one level only: for a/b with a missing, this fails.
    if (!exists(dir) && mkdir(dir, 0755) != 0) {
        std::fprintf(stderr, "tavro-init: cannot make %s: %s\n", dir, std::strerror(errno));
        return 1;
    }
    for (const char* name : FONT_NAMES) {
        const std::string to = std::string(dir) + "/" + name;
        if (exists(to)) {
            continue;
        }
        const std::string from = std::string(font_dir) + "/" + name;
        if (copy_file(from, to) != 0) {
            std::fprintf(stderr, "tavro-init: cannot copy %s to %s: %s\n", from.c_str(),
                         to.c_str(), std::strerror(errno));
            return 1;
        }
    }
    // The help database comes whole, record and index file together, and
    // only where neither is there.
    const std::string help_to = std::string(dir) + "/TAVHELP.TDB";
    const std::string help_index_to = std::string(dir) + "/TAVHELP.TDX";
    if (!exists(help_to) && !exists(help_index_to)) {
        for (const char* name : {"TAVHELP.TDB", "TAVHELP.TDX"}) {
            const std::string from = std::string(font_dir) + "/" + name;
            const std::string to = std::string(dir) + "/" + name;
            if (copy_file(from, to) != 0) {
                std::fprintf(stderr, "tavro-init: cannot copy %s to %s: %s\n", from.c_str(),
                             to.c_str(), std::strerror(errno));
                // Neither file was there before the loop, so both belong to this run. If one
                // stayed, the next run would skip the copying and leave half a pair.
                unlink(help_to.c_str());
                unlink(help_index_to.c_str());
                return 1;
            }
        }
    }
    // The copies have to come before this call, since a relative dir or font_dir would no longer
    // lead to the same place.
    if (chdir(dir) != 0) {
        std::fprintf(stderr, "tavro-init: cannot enter %s: %s\n", dir, std::strerror(errno));
        return 1;
    }
    if (!exists("TAVPARAM.TDB")) {
        if (exists("TAVPARAM.TDX")) {
            std::fprintf(stderr,
                         "tavro-init: TAVPARAM.TDX is there without TAVPARAM.TDB; "
                         "left as it is\n");
            return 1;
        }
        if (make_parameters() != 0) {
            return 1;
        }
    }
    if (!exists(MONTH_TABLE_FILE)) {
        if (exists(MONTH_TABLE_INDEX_FILE)) {
            std::fprintf(stderr,
                         "tavro-init: MONTHS.TDX is there without MONTHS.TDB; "
                         "left as it is\n");
            return 1;
        }
        if (make_month_table() != 0) {
            return 1;
        }
    }
    return 0;
}
