/*
 * Carries out the create, insert, delete, dump and check commands of a database that is one record
 * file plus one unique index on field 0. A command derives the index name from the record file's
 * name and describes the key in a DatabaseLayout; for an existing database the sizes come from two
 * header words read before the engine opens it. Insert, delete and dump then get a locked handle
 * from open_database and leave through close_database, so a failed close still reaches the exit
 * status. Check first has the raw files examined, then walks the same records through the engine
 * and adds what that walk finds. Error messages go to standard error, while records and findings
 * go to the descriptor the caller passes.
 */
#include "commands.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "checker.h"
#include "database.h"
#include "engine_error.h"
#include "escape.h"
#include "journal.h"

namespace {

constexpr uint16_t TOOL_KEY_TYPE = KEY_STRING;
// Counts the terminating NUL, so the longest name that fits is one character shorter.
constexpr size_t INDEX_NAME_SIZE = sizeof(FieldDescriptor{}.index_name);
constexpr unsigned long TOOL_INDEX_ORDER = INDEX_ORDER;

// What the tool knows of a database: its one field, the key on field 0.
struct DatabaseLayout {
    // After open_database this is the engine's value when a record file is attached, and it sizes
    // the record buffers of insert and dump.
    uint16_t record_size;
    // Length of the key alone; an index header stores 4 bytes more than this.
    uint16_t key_length;
    FieldDescriptor field;
};

// The check of the engine that found damage, when one did: ": REASON
// (FILE:LINE)", else an empty text.
std::string damage_found()
{
    char text[256];
    engine_damage_text(text, sizeof text);
    return text[0] != '\0' ? std::string(": ") + text : std::string();
}

void report_engine_error(const char* path, const char* operation)
{
    // Copied first, so that the calls that build the rest of the message cannot change the number
    // reported.
    const int code = engine_error;
    std::fprintf(stderr, "tdbtool: %s: %s failed: engine error %d (%s)%s\n", path, operation,
                 code, engine_error_name(code), damage_found().c_str());
}

// Decimal digits only, 0 .. 65535.
bool parse_number(const char* text, unsigned long* value)
{
    // Without this test an empty argument would pass the loop untouched and count as 0.
    if (text[0] == '\0') return false;
    unsigned long v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + static_cast<unsigned long>(*p - '0');
        // Tested after each digit, so v never grows past 655359 and a long run of digits cannot
        // wrap round to a small value. "65535" passes; "65536" fails at its fifth digit. On
        // failure *value is left as it was.
        if (v > 65535) return false;
    }
    *value = v;
    return true;
}

// The index file's name: the record file's name with its extension ".TDB"
// (in any case) replaced by ".TDX" in the same case. False when the name
// does not end in that extension, is too long for a descriptor, or still
// holds a folder (main works from inside the folder of the name it is given).
bool index_path_for(const char* path, char* out)
{
    size_t length = std::strlen(path);
    // Equal length is refused too, because the copy below needs one more byte for the NUL.
    if (length < 4 || length >= INDEX_NAME_SIZE) return false;
    if (std::strchr(path, '/') != nullptr) return false;
    const char* ext = path + length - 4;
    if (ext[0] != '.' || (ext[1] != 't' && ext[1] != 'T') || (ext[2] != 'd' && ext[2] != 'D') ||
        (ext[3] != 'b' && ext[3] != 'B')) {
        return false;
    }
    if (length == 4) return false;  // no name before the dot
    std::memcpy(out, path, length + 1);
    // Only the last letter changes, and its own case decides: "stock.tdb" gives "stock.tdx",
    // "STOCK.TDB" gives "STOCK.TDX".
    out[length - 1] = ext[3] == 'b' ? 'x' : 'X';
    return true;
}

// True means refused, with the message already printed; on false index_path holds the index name.
// The buffer must have room for INDEX_NAME_SIZE bytes.
bool refuse_path(const char* path, char* index_path)
{
    if (index_path_for(path, index_path)) return false;
    std::fprintf(stderr, "tdbtool: %s: the name must "
                         "end in .TDB and be shorter than %zu characters\n", path,
                 INDEX_NAME_SIZE);
    return true;
}

// Reads a 16-bit value stored low byte first, without the engine: bytes 0x40 0x01 give 64 + 256 =
// 320. An open failure or a short read gives 0, which a caller cannot tell from a stored 0, so
// callers must cope with 0.
uint16_t read_header_word(const char* path, off_t offset)
{
    uint8_t bytes[2] = {0, 0};
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    ssize_t got = pread(fd, bytes, 2, offset);
    close(fd);
    if (got != 2) return 0;
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Describes the key as the first key_length bytes of the record. The same description serves to
// create a database and to open one, so a change here affects both.
void make_layout(const char* index_path, uint16_t record_size, uint16_t key_length,
                 DatabaseLayout* layout)
{
    *layout = DatabaseLayout{};
    layout->record_size = record_size;
    layout->key_length = key_length;
    layout->field.offset = 0;
    layout->field.length = key_length;
    layout->field.key_type = TOOL_KEY_TYPE;
    layout->field.flags = FIELD_INDEXED | FIELD_UNIQUE;
    // index_path_for has checked that the name fits with its NUL.
    size_t name_length = std::strlen(index_path);
    if (name_length >= INDEX_NAME_SIZE) name_length = INDEX_NAME_SIZE - 1;
    std::memcpy(layout->field.index_name, index_path, name_length);
    layout->field.index_name[name_length] = '\0';
}

// Opens and locks a database whose layout is read from its two headers.
// When a header cannot be read the open goes ahead anyway, so that the
// engine itself reports what is wrong with the files.
Database* open_database(const char* path, const char* mode, int lock_type,
                        DatabaseLayout* layout)
{
    char index_path[INDEX_NAME_SIZE];
    if (refuse_path(path, index_path)) return nullptr;
    uint16_t record_size = read_header_word(path, 4);
    uint16_t key_size = read_header_word(index_path, 6);
    // The stored size includes 4 bytes beyond the key, so 24 means a key of 20. A header that is
    // unreadable or holds 4 or less gives 1, since the subtraction would otherwise wrap: 0 - 4
    // would become 65532.
    uint16_t key_length = key_size > 4 ? static_cast<uint16_t>(key_size - 4) : 1;
    make_layout(index_path, record_size, key_length, layout);
    Database* db = db_open(path, mode, 1, &layout->field);
    if (!db) {
        report_engine_error(path, "db_open");
        return nullptr;
    }
    // The engine's own idea of the record size wins over the raw read.
    layout->record_size = db->record_file ? db->record_file->header.record_size : record_size;
    if (db_lock(db, lock_type) != 0) {
        // Reported before the close, which could replace the engine error. The close has to happen
        // here because the caller gets only a null pointer.
        report_engine_error(path, "db_lock");
        db_close(db);
        return nullptr;
    }
    return db;
}

// Passes the command's status through unless the close itself fails, which turns even a success
// into EXIT_FAILED. The handle must not be used afterwards.
int close_database(Database* db, const char* path, int status)
{
    if (db_close(db) != 0) {
        report_engine_error(path, "db_close");
        return EXIT_FAILED;
    }
    return status;
}

// A write may take only part of the text, as on a pipe, so the loop goes on from the first byte
// not yet taken. An interrupted call is repeated; on any other error errno is still that of the
// write when the caller prints it.
bool write_all(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

// Inserts one input line; false (after the message) when the run must stop.
bool insert_line(Database* db, const char* path, const DatabaseLayout& layout,
                 unsigned long line_number, const char* text, size_t length,
                 std::vector<uint8_t>& record)
{
    // Lets input with CR LF line ends give the same records as input with LF alone; only one CR is
    // dropped.
    if (length > 0 && text[length - 1] == '\r') --length;
    // The buffer is shared by all lines, so without this a short line would keep the tail of the
    // one before. It also pads the record with NULs, the padding command_delete relies on for its
    // key.
    std::fill(record.begin(), record.end(), 0);
    UnescapeResult decoded = unescape_text(text, length, record.data(), record.size());
    if (decoded.status == UNESCAPE_TOO_LONG) {
        std::fprintf(stderr, "tdbtool: %s: line %lu: longer than the record size of %u bytes\n",
                     path, line_number, static_cast<unsigned>(layout.record_size));
        return false;
    }
    if (decoded.status != UNESCAPE_OK) {
        std::fprintf(stderr, "tdbtool: %s: line %lu: %s at column %zu\n", path, line_number,
                     unescape_status_text(decoded.status), decoded.column);
        return false;
    }
    if (db_insert(db, record.data()) != 0) {
        if (engine_error == DB_E_DUPLICATE) {
            std::fprintf(stderr, "tdbtool: %s: line %lu: duplicate key (engine error %d (%s))\n",
                         path, line_number, engine_error, engine_error_name(engine_error));
        } else {
            std::fprintf(stderr, "tdbtool: %s: line %lu: db_insert failed: engine error %d "
                                 "(%s)\n", path, line_number, engine_error,
                         engine_error_name(engine_error));
        }
        return false;
    }
    return true;
}

}  // namespace

// Turns the answer of refuse_path round: true means that index_path has been filled.
bool index_path_of(const char* path, char* index_path)
{
    return !refuse_path(path, index_path);
}

void print_usage()
{
    std::fputs("usage: tdbtool create NAME.TDB RECORD_SIZE KEY_LENGTH\n"
               "       tdbtool insert NAME.TDB < LINES\n"
               "       tdbtool delete NAME.TDB KEY\n"
               "       tdbtool dump NAME.TDB\n"
               "       tdbtool check NAME.TDB\n"
               "       tdbtool recover NAME.TDB\n"
               "       tdbtool repair NAME.TDB [KEY_LENGTH]\n",
               stderr);
}

int command_create(const char* path, const char* record_size_text, const char* key_length_text)
{
    unsigned long record_size = 0;
    unsigned long key_length = 0;
    if (!parse_number(record_size_text, &record_size) ||
        !parse_number(key_length_text, &key_length)) {
        print_usage();
        return EXIT_USAGE;
    }
    char index_path[INDEX_NAME_SIZE];
    if (refuse_path(path, index_path)) return EXIT_USAGE;
    // Block sizes are 16-bit: a record block is the record plus 8 link
    // bytes, an index node holds order - 1 keys of key length + 4 bytes.
    unsigned long node_size = 4 * TOOL_INDEX_ORDER + (TOOL_INDEX_ORDER - 1) * (key_length + 4) + 10;
    // With 8 link bytes the largest record is 65527 bytes. The sums are made in unsigned long, so
    // they are compared before anything is narrowed to 16 bits.
    if (record_size + RECORD_LINK_SIZE > 65535 || node_size > 65535) {
        std::fprintf(stderr, "tdbtool: record size %lu or key length %lu is too large for the "
                             "file formats\n", record_size, key_length);
        return EXIT_USAGE;
    }
    DatabaseLayout layout;
    make_layout(index_path, static_cast<uint16_t>(record_size),
                static_cast<uint16_t>(key_length), &layout);
    if (db_create(path, layout.record_size, 1, &layout.field) != 0) {
        report_engine_error(path, "db_create");
        return EXIT_FAILED;
    }
    return EXIT_OK;
}

int command_insert(const char* path, int input_fd)
{
    DatabaseLayout layout;
    Database* db = open_database(path, "r+", DB_LOCK_WRITE, &layout);
    if (!db) return EXIT_FAILED;
    std::vector<uint8_t> record(layout.record_size);
    // A line that decodes to at most the record size is at most four text
    // bytes per record byte plus a CR; anything longer is refused unread.
    const size_t longest_line = static_cast<size_t>(layout.record_size) * 4 + 1;
    // Holds the bytes after the last line end seen, so a line split between two reads is put
    // together here.
    std::string pending;
    unsigned long line_number = 0;
    char chunk[65536];
    bool at_end = false;
    while (!at_end) {
        ssize_t got = read(input_fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "tdbtool: reading standard input: %s\n", std::strerror(errno));
            return close_database(db, path, EXIT_FAILED);
        }
        if (got == 0) {
            at_end = true;
        } else {
            pending.append(chunk, static_cast<size_t>(got));
        }
        size_t start = 0;
        for (;;) {
            size_t newline = pending.find('\n', start);
            if (newline == std::string::npos) break;
            // An empty line is not skipped: it is counted and goes to insert_line with length 0.
            ++line_number;
            if (!insert_line(db, path, layout, line_number, pending.data() + start,
                             newline - start, record)) {
                return close_database(db, path, EXIT_FAILED);
            }
            start = newline + 1;
        }
        // The lines handled are removed together after the loop, because start counts from the
        // beginning of the unchanged buffer.
        pending.erase(0, start);
        // The length test also bounds memory: pending never holds more than longest_line plus one
        // chunk, even when the input has no line end at all.
        if (pending.size() > longest_line || (at_end && !pending.empty())) {
            // The last line without a line end, or a line already too long.
            ++line_number;
            if (!insert_line(db, path, layout, line_number, pending.data(), pending.size(),
                             record)) {
                return close_database(db, path, EXIT_FAILED);
            }
            pending.clear();
        }
    }
    return close_database(db, path, EXIT_OK);
}

int command_delete(const char* path, const char* key_text)
{
    char index_path[INDEX_NAME_SIZE];
    // open_database makes this test too, but its null result would end as EXIT_FAILED; testing
    // here first gives a bad name EXIT_USAGE.
    if (refuse_path(path, index_path)) return EXIT_USAGE;
    DatabaseLayout layout;
    Database* db = open_database(path, "r+", DB_LOCK_WRITE, &layout);
    if (!db) return EXIT_FAILED;
    // Full key length, filled with NULs, to match how insert_line pads a record: with a key length
    // of 4, "AB" is looked up as A, B, 0, 0.
    std::vector<uint8_t> key(layout.key_length, 0);
    UnescapeResult decoded = unescape_text(key_text, std::strlen(key_text), key.data(),
                                           key.size());
    if (decoded.status != UNESCAPE_OK) {
        if (decoded.status == UNESCAPE_TOO_LONG) {
            std::fprintf(stderr, "tdbtool: key is longer than the key length of %u bytes\n",
                         static_cast<unsigned>(layout.key_length));
        } else {
            std::fprintf(stderr, "tdbtool: key: %s at column %zu\n",
                         unescape_status_text(decoded.status), decoded.column);
        }
        close_database(db, path, EXIT_USAGE);
        // The status stays a usage error even when the close fails; close_database has then
        // printed its own message.
        return EXIT_USAGE;
    }
    // Negative is a failure, 0 means no such key. Only a positive result may go on to
    // db_delete_current, which takes no key and works on the record found here.
    int found = db_find(db, 0, key.data());
    if (found < 0) {
        report_engine_error(path, "db_find");
        return close_database(db, path, EXIT_FAILED);
    }
    if (found == 0) {
        std::fprintf(stderr, "tdbtool: %s: no record with key '%s'\n", path, key_text);
        return close_database(db, path, EXIT_FAILED);
    }
    if (db_delete_current(db) != 0) {
        report_engine_error(path, "db_delete_current");
        return close_database(db, path, EXIT_FAILED);
    }
    return close_database(db, path, EXIT_OK);
}

int command_dump(const char* path, int output_fd)
{
    DatabaseLayout layout;
    Database* db = open_database(path, "r", DB_LOCK_READ, &layout);
    if (!db) return EXIT_FAILED;
    const int32_t count = db_record_count(db);
    if (count <= 0) return close_database(db, path, EXIT_OK);
    std::vector<uint8_t> record(layout.record_size);
    std::string text;
    if (db_first(db, 0) != 0) {
        report_engine_error(path, "db_first");
        return close_database(db, path, EXIT_FAILED);
    }
    // The walk visits at most the record count of the record file; an index
    // that would lead further (a damaged leaf chain) is reported, not followed.
    for (int32_t emitted = 0;; ++emitted) {
        uint32_t position = 0;
        if (db_get_position(db, &position) != 0) {
            report_engine_error(path, "db_get_position");
            return close_database(db, path, EXIT_FAILED);
        }
        // Position 0 marks the step past the last record. It is tested before the count, so with 3
        // records the fourth pass ends the walk normally, and only a fourth record is reported as
        // one too many.
        if (position == 0) break;
        if (emitted == count) {
            write_all(output_fd, text);
            std::fprintf(stderr, "tdbtool: %s: the index leads past the record count of %ld; "
                                 "run tdbtool check\n", path, static_cast<long>(count));
            return close_database(db, path, EXIT_FAILED);
        }
        if (db_read_record(db, record.data()) != 0) {
            report_engine_error(path, "db_read_record");
            return close_database(db, path, EXIT_FAILED);
        }
        // Dropping the trailing NULs hides the padding, and insert_line puts it back when a dumped
        // line is read in again.
        escape_bytes(record.data(), length_without_trailing_nuls(record.data(), record.size()),
                     text);
        text += '\n';
        // Output is gathered to about 64 KB to save write calls; what remains after the walk is
        // written below the loop.
        if (text.size() >= 65536) {
            if (!write_all(output_fd, text)) {
                std::fprintf(stderr, "tdbtool: writing standard output: %s\n",
                             std::strerror(errno));
                return close_database(db, path, EXIT_FAILED);
            }
            text.clear();
        }
        if (db_next(db, 0) != 0) {
            report_engine_error(path, "db_next");
            return close_database(db, path, EXIT_FAILED);
        }
    }
    if (!write_all(output_fd, text)) {
        std::fprintf(stderr, "tdbtool: writing standard output: %s\n", std::strerror(errno));
        return close_database(db, path, EXIT_FAILED);
    }
    return close_database(db, path, EXIT_OK);
}

// The database read the way a program reads it, through the engine: open,
// lock, every record in key order. The first failure is a finding, with
// the engine's check that refused it. Left out while a journal lies beside
// the database: the open would put its change back, and check changes
// nothing.
void check_through_engine(const char* path, const char* index_path, CheckReport* report)
{
    char journal[JOURNAL_NAME_MAX];
    // The engine walk is also left out when no journal name can be formed, since a journal could
    // then not be ruled out.
    if (!journal_path_for(path, journal, sizeof journal) || access(journal, F_OK) == 0) return;
    uint16_t record_size = read_header_word(path, 4);
    uint16_t key_size = read_header_word(index_path, 6);
    uint16_t key_length = key_size > 4 ? static_cast<uint16_t>(key_size - 4) : 1;
    DatabaseLayout layout;
    // The layout is built as in open_database, which is not used here because it prints its
    // failures, while these must become a line of the report.
    make_layout(index_path, record_size, key_length, &layout);
    // Damage text left from earlier would otherwise be added to a failure of this walk.
    engine_damage_clear();
    const char* failed = nullptr;
    Database* db = db_open(path, "r", 1, &layout.field);
    if (db == nullptr) {
        failed = "db_open";
    } else if (db_lock(db, DB_LOCK_READ) != 0) {
        failed = "db_lock";
    } else {
        const int32_t count = db_record_count(db);
        if (count < 0) {
            failed = "db_record_count";
        } else if (count > 0 && db_first(db, 0) != 0) {
            failed = "db_first";
        }
        // db_first already stands on record 1, so count steps lead through the rest and once past
        // the end: with 3 records, two steps reach records 2 and 3 and the third leaves the last
        // one. An empty database takes neither db_first nor a step.
        for (int32_t i = 1; failed == nullptr && i <= count; ++i) {
            if (db_next(db, 0) != 0) failed = "db_next";
        }
    }
    // Both the code and the damage text are taken before db_close, which could change them.
    const int code = engine_error;
    const std::string where = damage_found();
    if (db != nullptr) db_close(db);
    if (failed == nullptr) return;
    std::string line = std::string("engine: ") + failed + " failed: engine error " +
                       std::to_string(code) + " (" + engine_error_name(code) + ")" + where;
    report->problems.push_back(line);
}

int command_check(const char* path, int output_fd)
{
    char index_path[INDEX_NAME_SIZE];
    if (refuse_path(path, index_path)) return EXIT_USAGE;
    CheckReport report;
    check_database(path, index_path, &report);
    // Only when both files could be read; otherwise the open error alone is reported.
    if (report.open_error == 0) check_through_engine(path, index_path, &report);
    if (report.open_error != 0) {
        // A missing file and a denied one are shown with the engine's own codes; 0 stands for any
        // other errno, which is printed as system text.
        int code = report.open_error == ENOENT   ? ENGINE_E_MISSING
                   : report.open_error == EACCES ? ENGINE_E_ACCESS
                                                 : 0;
        if (code != 0) {
            std::fprintf(stderr, "tdbtool: %s: cannot be read: engine error %d (%s)\n",
                         report.open_path.c_str(), code, engine_error_name(code));
        } else {
            std::fprintf(stderr, "tdbtool: %s: cannot be read: %s\n", report.open_path.c_str(),
                         std::strerror(report.open_error));
        }
        return EXIT_FAILED;
    }
    // Without findings nothing is printed, and the exit status alone tells the result.
    if (report.problems.empty()) return EXIT_OK;
    std::string text;
    for (const std::string& problem : report.problems) {
        text += path;
        text += ": ";
        text += problem;
        text += '\n';
    }
    if (report.dropped > 0) {
        text += path;
        text += ": and " + std::to_string(report.dropped) + " more problems\n";
    }
    write_all(output_fd, text);
    return EXIT_FAILED;
}
