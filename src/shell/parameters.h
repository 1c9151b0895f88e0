// The organizer parameters record: record "2" of TAVPARAM.TDB in the
// current directory. The suite's other programs (or tavro-init) create the
// file; these programs read it at start and write it back when a setting
// changes, and never create it.
//
// ParameterRecord, 18 bytes; numbers 16-bit little-endian:
//   offset  size  field
//   0       2     key: "2" and NUL
//   2       2     Tapbox row switch (9 = the row is off) -> key_icon_switch
//   4       2     text video mode to go back to at a fatal exit (kept as read)
//   6       4     local area code: 3 digit characters and NUL
//   10      2     fiscal start quarter 1..4 (January, April, July, October)
//   12      2     printer flag
//   14      3     mileage rate: 2 digit characters (cents a mile) and NUL
//   17      1     spare
// Field table: every field of key type 24; field 0 indexed and unique
// (index file TAVPARAM.TDX), the other six not indexed.
#pragma once

#include <cstdint>

#include "database.h"
#include "module_state.h"

constexpr const char* PARAMETERS_FILE = "TAVPARAM.TDB";
constexpr const char* PARAMETERS_INDEX_FILE = "TAVPARAM.TDX";
constexpr uint16_t PARAMETER_RECORD_SIZE = 18;
constexpr int PARAMETER_FIELD_COUNT = 7;
constexpr uint16_t PARAMETER_KEY_TYPE = 24;
constexpr const char PARAMETER_KEY[2] = {'2', '\0'};

extern const FieldDescriptor PARAMETER_FIELDS[PARAMETER_FIELD_COUNT];

// The 16-bit little-endian numbers of the record.
inline int parameter_word(const uint8_t bytes[2]) { return bytes[0] | (bytes[1] << 8); }
inline void set_parameter_word(uint8_t bytes[2], int value) {
    bytes[0] = static_cast<uint8_t>(value & 0xFF);
    bytes[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// One db_lock with that type; its result and error code are passed on.
int lock_with_retry(Database* db, int lock_type);

// Reads record "2" into the module state. A missing (or unopenable)
// TAVPARAM.TDB sets mode_word to 9999 and changes nothing else, silently.
void load_parameters();

// Writes the module state back into record "2". Any non-zero request asks
// for the clean-up that turns every non-digit of the area code and the
// rate into NUL. A missing TAVPARAM.TDB is silent: nothing is written.
void save_parameters(int request1, int request2, int request3, int request4);

// Switches the display back to the text mode of the record.
void restore_video_mode();

// The mileage rate box at (x, y), 27 x 15; style 9 highlights it.
void draw_rate_box(int style, int x, int y);
