// The help database TAVHELP.TDB: one record per help screen number.
//
//   offset  length  field
//   0       4       key: the help screen number's three digits and NUL
//                   (field 0, indexed, unique, TAVHELP.TDX)
//   4       120     30 line codes of 4 characters, one per text line
//   124     2430    30 text lines of 81 characters (up to 80 and a NUL)
// All three fields are strings (key type 24). The first character of a
// line code is its type ("0" text, "1" heading, "2" key line, "3" key
// picture, "4" pick demonstration, "5" scroll-bar demonstration, "8" page
// break, "9" end of the record, "Z" / "z" tab-stop text), the second its
// style, the third its key; the fourth is not used.
#pragma once

#include <cstdint>

#include "database.h"

constexpr int HELP_LINES = 30;
constexpr int HELP_CODE_SIZE = 4;
constexpr int HELP_TEXT_SIZE = 81;
constexpr int HELP_TEXT_MAX = 80;
constexpr int HELP_RECORD_SIZE = 4 + HELP_LINES * HELP_CODE_SIZE + HELP_LINES * HELP_TEXT_SIZE;
constexpr const char* HELP_DATABASE_FILE = "TAVHELP.TDB";
constexpr const char* HELP_INDEX_FILE = "TAVHELP.TDX";

struct HelpRecord {
    char key[4];
    char codes[HELP_LINES][HELP_CODE_SIZE];
    char text[HELP_LINES][HELP_TEXT_SIZE];
};
static_assert(sizeof(HelpRecord) == 2554, "HelpRecord is 2554 bytes");

constexpr uint16_t HELP_FIELD_COUNT = 3;
inline constexpr FieldDescriptor HELP_FIELDS[HELP_FIELD_COUNT] = {
    {0, 4, 24, FIELD_INDEXED | FIELD_UNIQUE, "TAVHELP.TDX"},
    {4, HELP_LINES * HELP_CODE_SIZE, 24, 0, ""},
    {4 + HELP_LINES * HELP_CODE_SIZE, HELP_LINES * HELP_TEXT_SIZE, 24, 0, ""},
};

// The help viewer's own state: the record read last (zero at start; it
// stays between two F10 presses) and the tab stop of the lines.
struct HelpViewerState {
    HelpRecord record;
};
extern HelpViewerState help_viewer_state;

// Reads the record whose key stands in help_viewer_state.record.key. A
// missing database shows the "Help" missing-database box, a lock or close
// failure the database status box 61 / 63; each sets mode_word 99. A key
// that is not found leaves the buffer as it was.
void load_help_record();
