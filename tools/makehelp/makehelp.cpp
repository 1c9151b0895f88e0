// makehelp OUT_DIR FILE...: builds the help database TAVHELP.TDB /
// TAVHELP.TDX in OUT_DIR from help text files, one per help screen number,
// each named NNN.txt (three digits). A file holds one line per help line:
//
//   CODE|TEXT
//
// CODE is the line code (up to 4 characters, blanks allowed, padded with
// blanks), TEXT at most 80 characters. Lines starting with "#" are notes
// and empty lines are skipped. The end line "9" is added after the last
// line, so a file holds at most 29 lines. Any fault stops the build with a
// message naming the file and line.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "database.h"
#include "engine_error.h"
#include "help_record.h"

namespace {

int fail(const std::string& where, const char* what) {
    std::fprintf(stderr, "makehelp: %s: %s\n", where.c_str(), what);
    return 1;
}

std::string base_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int read_source(const std::string& path, HelpRecord* record) {
    const std::string name = base_name(path);
    if (name.size() != 7 || name.substr(3) != ".txt" || name.find_first_not_of("0123456789") != 3)
        return fail(path, "the file name is not NNN.txt");
    std::memset(record, 0, sizeof *record);
    std::memcpy(record->key, name.c_str(), 3);
    std::ifstream in(path);
    if (!in) return fail(path, "cannot be read");
    std::string line;
    int count = 0, number = 0;
    while (std::getline(in, line)) {
        number++;
        const std::string where = path + ":" + std::to_string(number);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t bar = line.find('|');
        if (bar == std::string::npos || bar > 4) return fail(where, "no CODE| at the start");
        const std::string code = line.substr(0, bar);
        const std::string text = line.substr(bar + 1);
        if (code.empty() || code[0] == ' ') return fail(where, "the line code has no type");
        if (code[0] == '9') return fail(where, "the end line is added by makehelp");
        if (text.size() > HELP_TEXT_MAX) return fail(where, "the text is longer than 80 characters");
        if (count == HELP_LINES - 1) return fail(where, "more than 29 lines");
        std::memset(record->codes[count], ' ', HELP_CODE_SIZE);
        std::memcpy(record->codes[count], code.data(), code.size());
        std::memcpy(record->text[count], text.data(), text.size());
        count++;
    }
    std::memcpy(record->codes[count], "9   ", HELP_CODE_SIZE);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: makehelp OUT_DIR FILE...\n");
        return 2;
    }
    std::string sources[1000];
    int count = 0;
    for (int i = 2; i < argc && count < 1000; ++i) sources[count++] = argv[i];
    if (chdir(argv[1]) != 0) return fail(argv[1], "cannot enter the output folder");
    unlink(HELP_DATABASE_FILE);
    unlink(HELP_INDEX_FILE);
    if (db_create(HELP_DATABASE_FILE, HELP_RECORD_SIZE, HELP_FIELD_COUNT, HELP_FIELDS) != 0)
        return fail(HELP_DATABASE_FILE, engine_error_name(engine_error));
    Database* db = db_open(HELP_DATABASE_FILE, "r+", HELP_FIELD_COUNT, HELP_FIELDS);
    int result = db == nullptr || db_lock(db, DB_LOCK_WRITE) != 0;
    for (int i = 0; result == 0 && i < count; ++i) {
        HelpRecord record;
        // Sources given relative to where makehelp started are absolute here.
        if (read_source(sources[i], &record) != 0) {
            result = 1;
        } else if (db_insert(db, &record) != 0) {
            fail(sources[i], engine_error == DB_E_DUPLICATE ? "a second record of this number"
                                                              : engine_error_name(engine_error));
            result = 1;
        }
    }
    if (db != nullptr && db_close(db) != 0) result = 1;
    if (result != 0) {
        unlink(HELP_DATABASE_FILE);
        unlink(HELP_INDEX_FILE);
        std::fprintf(stderr, "makehelp: no help database made\n");
        return 1;
    }
    return 0;
}
