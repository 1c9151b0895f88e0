// The engine's error word and every code it can hold.
//
// Every engine call returns 0 (or a handle, or a find result) on success and
// -1 (or a null handle) on failure, and leaves one of these codes in
// `engine_error`. A successful call clears it to 0.
#pragma once

extern int engine_error;

// Codes shared with the operating system's own numbering.
constexpr int ENGINE_OK = 0;
constexpr int ENGINE_E_MISSING = 2;    // file missing
constexpr int ENGINE_E_NO_MEMORY = 12; // allocation failed
constexpr int ENGINE_E_ACCESS = 13;    // access denied
constexpr int ENGINE_E_EXISTS = 17;    // "c" open of an existing file
constexpr int ENGINE_E_BAD_ARG = 22;   // bad argument

// Block file layer.
constexpr int BLOCK_E_NO_SLOT = -1;
constexpr int BLOCK_E_NOT_OPEN = -2;
constexpr int BLOCK_E_RANGE = -5;
constexpr int BLOCK_E_PAST_END = -6;
constexpr int BLOCK_E_NO_FREE_LIST = -7;
constexpr int BLOCK_E_INTERNAL = -8;

// Record file layer.
constexpr int RECORD_E_NO_SLOT = -21;
constexpr int RECORD_E_CORRUPT = -22;
constexpr int RECORD_E_NOT_OPEN = -23;
constexpr int RECORD_E_NOT_LOCKED = -25;
constexpr int RECORD_E_NO_CURRENT = -26;
constexpr int RECORD_E_RANGE = -27;
// A record file whose structure is damaged (bad record size for its block
// layout, a link past the end, a loop in the list): refused, never read out
// of bounds.
constexpr int RECORD_E_DAMAGED = -29;

// Index file layer.
constexpr int INDEX_E_NO_SLOT = -41;
constexpr int INDEX_E_CORRUPT = -42;
constexpr int INDEX_E_NOT_OPEN = -43;
constexpr int INDEX_E_NOT_LOCKED = -45;
constexpr int INDEX_E_NO_KEY = -46;
constexpr int INDEX_E_DUPLICATE = -47;
constexpr int INDEX_E_NO_HEADER = -48;
constexpr int INDEX_E_INTERNAL = -49;
// An index node that cannot be part of a sound tree (key count above
// m - 1, a child or link past the end, a loop): refused, never followed.
constexpr int INDEX_E_DAMAGED = -44;

// Database layer.
constexpr int DB_E_NO_SLOT = -61;
constexpr int DB_E_CORRUPT = -62;
constexpr int DB_E_NOT_OPEN = -63;
constexpr int DB_E_NOT_LOCKED = -64;
constexpr int DB_E_NO_CURRENT = -65;
constexpr int DB_E_NOT_INDEXED = -66;
constexpr int DB_E_DUPLICATE = -67;
constexpr int DB_E_KEY_SIZE = -69;

// The name of a code, for messages ("BLOCK_E_PAST_END", "file missing", ...).
const char* engine_error_name(int code);

// The check that found the last damage: every refusal of a damaged or
// flagged file (RECORD_E_DAMAGED, INDEX_E_DAMAGED, BLOCK_E_PAST_END,
// DB_E_CORRUPT, ...) names its check here as well as in the error word, so
// that a report can say which rule the file broke and where in the engine
// it was found. It stays until the next damage is found or a caller clears
// it; `count` counts every damage found since the process began.
struct EngineDamage {
    int code;            // the code the check reported, 0 = none recorded
    const char* reason;  // what the check found, "" when none
    const char* file;    // the engine source file of the check
    unsigned line;       // its line
    unsigned long count;
};
extern EngineDamage engine_damage;

// Forgets the recorded check (the count stays).
void engine_damage_clear();

// The recorded check as one text, "REASON (FILE:LINE)", into `out`; an
// empty text when none is recorded. Returns `out`.
const char* engine_damage_text(char* out, unsigned long size);

// Lock types, the same numbers at every layer.
constexpr int DB_LOCK_NONE = 0;
constexpr int DB_LOCK_READ = 1;
constexpr int DB_LOCK_WRITE = 2;
constexpr int DB_LOCK_READ_WAIT = 3;
constexpr int DB_LOCK_WRITE_WAIT = 4;
