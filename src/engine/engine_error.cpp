// The engine's error word and the names of its codes.
//
// The system codes (2, 12, 13, 17, 22, ...) are the operating system's own
// numbers, passed on from open and the file calls; the negative codes
// belong to the engine's layers (block file -1..-8, record file -21..-29,
// index file -41..-49, database -61..-69).
#include "engine_error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine_internal.h"

// Holds the process-wide error state that the engine's layers share and turns it into text. A
// failing check passes through damaged_at, which fills engine_damage and hands the code back; the
// caller's fail() then puts that code into engine_error. The two are set separately, so a success
// that clears the error word leaves the damage record standing. Both are plain globals holding one
// value each, so a report must read them before a later failure overwrites them.
int engine_error = 0;
EngineDamage engine_damage = {0, "", "", 0, 0};

namespace {

struct ErrorName {
    int code;
    const char* name;
};

// Searched from the top, so order matters only if a code were listed twice: the first entry would
// win.
constexpr ErrorName error_names[] = {
    {ENGINE_OK, "no error"},
    {ENGINE_E_MISSING, "file missing"},
    {ENGINE_E_NO_MEMORY, "out of memory"},
    {ENGINE_E_ACCESS, "access denied"},
    {ENGINE_E_EXISTS, "file exists"},
    {ENGINE_E_BAD_ARG, "bad argument"},
    {BLOCK_E_NO_SLOT, "BLOCK_E_NO_SLOT"},
    {BLOCK_E_NOT_OPEN, "BLOCK_E_NOT_OPEN"},
    {BLOCK_E_RANGE, "BLOCK_E_RANGE"},
    {BLOCK_E_PAST_END, "BLOCK_E_PAST_END"},
    {BLOCK_E_NO_FREE_LIST, "BLOCK_E_NO_FREE_LIST"},
    {BLOCK_E_INTERNAL, "BLOCK_E_INTERNAL"},
    {RECORD_E_NO_SLOT, "RECORD_E_NO_SLOT"},
    {RECORD_E_CORRUPT, "RECORD_E_CORRUPT"},
    {RECORD_E_NOT_OPEN, "RECORD_E_NOT_OPEN"},
    {RECORD_E_NOT_LOCKED, "RECORD_E_NOT_LOCKED"},
    {RECORD_E_NO_CURRENT, "RECORD_E_NO_CURRENT"},
    {RECORD_E_RANGE, "RECORD_E_RANGE"},
    {RECORD_E_DAMAGED, "RECORD_E_DAMAGED"},
    {INDEX_E_NO_SLOT, "INDEX_E_NO_SLOT"},
    {INDEX_E_CORRUPT, "INDEX_E_CORRUPT"},
    {INDEX_E_NOT_OPEN, "INDEX_E_NOT_OPEN"},
    {INDEX_E_DAMAGED, "INDEX_E_DAMAGED"},
    {INDEX_E_NOT_LOCKED, "INDEX_E_NOT_LOCKED"},
    {INDEX_E_NO_KEY, "INDEX_E_NO_KEY"},
    {INDEX_E_DUPLICATE, "INDEX_E_DUPLICATE"},
    {INDEX_E_NO_HEADER, "INDEX_E_NO_HEADER"},
    {INDEX_E_INTERNAL, "INDEX_E_INTERNAL"},
    {DB_E_NO_SLOT, "DB_E_NO_SLOT"},
    {DB_E_CORRUPT, "DB_E_CORRUPT"},
    {DB_E_NOT_OPEN, "DB_E_NOT_OPEN"},
    {DB_E_NOT_LOCKED, "DB_E_NOT_LOCKED"},
    {DB_E_NO_CURRENT, "DB_E_NO_CURRENT"},
    {DB_E_NOT_INDEXED, "DB_E_NOT_INDEXED"},
    {DB_E_DUPLICATE, "DB_E_DUPLICATE"},
    {DB_E_KEY_SIZE, "DB_E_KEY_SIZE"},
    // Further system codes the file calls can pass on.
    {1, "operation not permitted"},
    {4, "interrupted"},
    {5, "input/output error"},
    {9, "bad file descriptor"},
    {20, "not a directory"},
    {21, "is a directory"},
    {23, "too many open files in system"},
    {24, "too many open files"},
    {26, "text file busy"},
    {27, "file too large"},
    {28, "no space left on device"},
    {30, "read-only file system"},
    {36, "file name too long"},
    {40, "too many levels of symbolic links"},
    {75, "value too large"},
    {122, "disk quota exceeded"},
};

}  // namespace

const char* engine_error_name(int code) {
    for (const ErrorName& entry : error_names) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    // Reached for codes without an entry: 11 gives "system error", -3 gives "unknown engine
    // error". Zero has its own entry and never gets here.
    return code > 0 ? "system error" : "unknown engine error";
}

void engine_damage_clear() {
    // Code 0 alone marks the record as empty; the strings become "" and not null so that they can
    // still be printed.
    engine_damage.code = 0;
    engine_damage.reason = "";
    engine_damage.file = "";
    engine_damage.line = 0;
}

const char* engine_damage_text(char* out, unsigned long size) {
    // With no room even for the terminating NUL, `out` is left untouched.
    if (size == 0) {
        return out;
    }
    if (engine_damage.code == 0) {
        out[0] = '\0';
        return out;
    }
    // Cuts a text that is too long to size - 1 characters and still terminates it.
    std::snprintf(out, size, "%s (%s:%u)", engine_damage.reason, engine_damage.file,
                  engine_damage.line);
    return out;
}

namespace engine_internal {

int damaged_at(int code, const char* reason, const char* file, unsigned line) {
    const char* slash = std::strrchr(file, '/');
    engine_damage.code = code;
    engine_damage.reason = reason;
    // Keeps the bare file name: "src/engine/x.cpp" is stored as "x.cpp". Like `reason`, it is a
    // pointer and not a copy, so both strings must outlive the record, as literals and __FILE__
    // do.
    engine_damage.file = slash != nullptr ? slash + 1 : file;
    engine_damage.line = line;
    engine_damage.count += 1;
    return code;
}

void assertion_failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "engine invariant broken: %s (%s:%d)\n", condition, file, line);
    // Ends the process without returning, as the [[noreturn]] declaration demands.
    std::abort();
}

}  // namespace engine_internal
