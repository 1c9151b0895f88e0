// The vocabulary of one program's boxes: the numbered messages that its
// message set holds beyond the common ones, the database names of the
// status, missing-database and start-error boxes, and the special status
// codes it knows.
//
// Every program links exactly one message set, chosen at link time: the
// static libraries tavro_messages_forecaster (TAVRO5, TAVRO6),
// tavro_messages_callreport (TAVRO7) and tavro_messages_full (TAVRO8,
// TAVRO9, TAVRO10) each define the one constant `message_set`. Nothing
// looks at the program's name to choose.
//
// A table row applies when its number matches and its conditions hold; the
// first row that applies wins, the set's own rows before the common rows.
#pragma once

#include "dialog_frames.h"
#include "edition.h"
#include "module_state.h"

// Layouts of a message box: for each of its three lines a font, the y
// offset from the box top, and whether it is a heading (drawn twice).
constexpr int LAYOUT_EMPTY = 0;          // no lines
constexpr int LAYOUT_THREE = 1;          // HLV16 at 16, 32, 48
constexpr int LAYOUT_TWO = 2;            // HLV16 at 22, 44
constexpr int LAYOUT_ERROR = 3;          // "Error" HLV20 heading at 13, HLV16 at 33, 50
constexpr int LAYOUT_ILLEGAL = 4;        // HLV20 heading at 31
constexpr int LAYOUT_ILLEGAL_DATE = 5;   // HLV20 heading at 14, HLV13 at 33, 50
constexpr int LAYOUT_QUESTION_TWO = 6;   // HLV13 at 22, 44
constexpr int LAYOUT_QUESTION_THREE = 7; // HLV13 at 16, 32, 48
constexpr int LAYOUT_COUNT = 8;

// How a box ends.
constexpr int END_NOTICE = 0;         // any key, then the area comes back
constexpr int END_YES_NO = 1;         // the questions: answer_word 97 / 99
constexpr int END_SAVE_EXIT = 2;
constexpr int END_SAVE_PRINT = 3;
constexpr int END_PROGRESS = 4;       // "Please Wait" and the hourglass; stays up

// Lines drawn by a routine instead of the row's own lines.
constexpr int HOOK_NONE = 0;
constexpr int HOOK_RANGE = 1;            // message_text_hook (420..425)
constexpr int HOOK_ERROR_314 = 2;        // error_314_text_hook
constexpr int HOOK_ERROR_315 = 3;        // error_315_text_hook
constexpr int HOOK_NOT_PARTICIPANT = 4;  // not_participant_text (the sales call set's 315)
constexpr int HOOK_NO_ENTRIES = 5;       // draw_no_entries_text (398, 399, 500)

constexpr int LINE_PIECES = 4;
constexpr int MESSAGE_LINES = 3;

// One line: up to four pieces, the first with a null text ends it.
struct MessageLine {
    TextPiece pieces[LINE_PIECES];
};

struct MessageRow {
    int number;
    int answer;         // 0: any answer_word; else only with that answer_word
    int module;         // 0: any module; else only while module_id is it
    int edition_from;   // 0: any; else only from this edition on
    int edition_below;  // 0: any; else only below this edition
    int layout;         // LAYOUT_
    int ending;         // END_
    int extra_beeps;    // 1: two more BELs while the box is drawn
    int hook;           // HOOK_
    MessageLine lines[MESSAGE_LINES];
};

// A name by number (a database, a program), with edition conditions.
struct NameRow {
    int number;
    int edition_from;
    int edition_below;
    MessageLine line;
};

// A special status code: up to four lines, each with its font and y.
struct StatusLine {
    int font;  // FONT_HLV13 .. FONT_BIT5X7 (module_state.h)
    int y;     // 0: no line
    MessageLine line;
};
constexpr int STATUS_LINES = 4;
struct StatusRow {
    int code;
    StatusLine lines[STATUS_LINES];
};

struct MessageSet {
    const char* name;  // "forecaster", "callreport", "full"
    const MessageRow* messages;
    int message_count;
    const NameRow* database_names;  // status and start-error names, 1..9, 60, 70, 80
    int database_name_count;
    const NameRow* missing_names;   // the missing-database box, 1..11
    int missing_name_count;
    const StatusRow* status_rows;   // special status codes beyond the common ones
    int status_row_count;
    int mileage_prompts;  // 1: the prompts 197..199 show their second line and unit
};

// The one set of this program (defined by the linked set library).
extern const MessageSet message_set;

// The rows every set holds (message_boxes.cpp, status_boxes.cpp).
extern const MessageRow COMMON_MESSAGES[];
extern const int COMMON_MESSAGE_COUNT;
extern const NameRow COMMON_DATABASE_NAMES[];
extern const int COMMON_DATABASE_NAME_COUNT;
extern const NameRow COMMON_MISSING_NAMES[];
extern const int COMMON_MISSING_NAME_COUNT;
extern const StatusRow COMMON_STATUS_ROWS[];
extern const int COMMON_STATUS_ROW_COUNT;

// Builders for the tables.

constexpr TextPiece normal(const char* text) { return TextPiece{text, BOX_LINE_COLOUR}; }
constexpr TextPiece red(const char* text) { return TextPiece{text, BOX_RED}; }

constexpr MessageLine line(TextPiece a = TextPiece{nullptr, 0}, TextPiece b = TextPiece{nullptr, 0},
                           TextPiece c = TextPiece{nullptr, 0}, TextPiece d = TextPiece{nullptr, 0}) {
    return MessageLine{{a, b, c, d}};
}

constexpr MessageRow row(int number, int layout, int ending, MessageLine a = line(), MessageLine b = line(),
                         MessageLine c = line()) {
    return MessageRow{number, 0, 0, 0, 0, layout, ending, 0, HOOK_NONE, {a, b, c}};
}

constexpr MessageRow with_answer(MessageRow r, int answer) {
    r.answer = answer;
    return r;
}
constexpr MessageRow with_module(MessageRow r, int module) {
    r.module = module;
    return r;
}
constexpr MessageRow from_edition(MessageRow r, int edition) {
    r.edition_from = edition;
    return r;
}
constexpr MessageRow below_edition(MessageRow r, int edition) {
    r.edition_below = edition;
    return r;
}
constexpr MessageRow with_beeps(MessageRow r) {
    r.extra_beeps = 1;
    return r;
}
constexpr MessageRow with_hook(MessageRow r, int hook) {
    r.hook = hook;
    return r;
}

// The families.

constexpr MessageLine ERROR_HEADING = line(red("Error"));

// "Creating" / name / "Database", a progress notice.
constexpr MessageRow creating(int number, MessageLine name) {
    return row(number, LAYOUT_THREE, END_PROGRESS, line(normal("Creating")), name, line(normal("Database")));
}
// "Error" / program name / "Program Not Installed".
constexpr MessageRow not_installed(int number, MessageLine name) {
    return row(number, LAYOUT_ERROR, END_NOTICE, ERROR_HEADING, name, line(normal("Program Not Installed")));
}
// "Error" / "Select an Entry with" / article + object + "Displayed".
constexpr MessageRow select_entry(int number, const char* article, const char* object) {
    return row(number, LAYOUT_ERROR, END_NOTICE, ERROR_HEADING, line(normal("Select an Entry with")),
               line(normal(article), red(object), normal("Displayed")));
}
// "Error" and two lines.
constexpr MessageRow error_box(int number, MessageLine first, MessageLine second) {
    return row(number, LAYOUT_ERROR, END_NOTICE, ERROR_HEADING, first, second);
}
// A two-line notice.
constexpr MessageRow notice(int number, MessageLine first, MessageLine second) {
    return row(number, LAYOUT_TWO, END_NOTICE, first, second);
}
// "No " + object / "on File", with two more BELs.
constexpr MessageRow none_on_file(int number, MessageLine first) {
    return with_beeps(notice(number, first, line(normal("on File"))));
}
// "No Customers on" / "File for " + action (359..363), "No Products on" /
// "File for " + action (367..369).
constexpr MessageRow none_for_action(int number, const char* object, const char* action) {
    return with_beeps(notice(number, line(normal("No "), red(object), normal(" on")),
                             line(red("File "), normal("for "), red(action))));
}
// The form of 361 and 363 in the full and sales call sets: " File" ends the
// first line, the second is "for " + action.
constexpr MessageRow none_for_action_file_first(int number, const char* object, const char* action) {
    return with_beeps(notice(number, line(normal("No "), red(object), normal(" on"), red(" File")),
                             line(normal("for "), red(action))));
}
// "Loading the" / name / "Database", a progress notice.
constexpr MessageRow loading_database(int number, MessageLine name) {
    return row(number, LAYOUT_THREE, END_PROGRESS, line(normal("Loading the")), name, line(normal("Database")));
}
// "Loading " + name / second line / "Selection Menu", a progress notice.
constexpr MessageRow loading_menu(int number, MessageLine first, MessageLine second) {
    return row(number, LAYOUT_THREE, END_PROGRESS, first, second, line(normal("Selection Menu")));
}
// "Returning To" / name / "Main Menu".
constexpr MessageRow returning(int number, MessageLine name) {
    return row(number, LAYOUT_THREE, END_PROGRESS, line(normal("Returning To")), name, line(normal("Main Menu")));
}
// "Loading the" / name / "Main Menu" (23, 24, 26).
constexpr MessageRow loading_main(int number, MessageLine name) {
    return row(number, LAYOUT_THREE, END_PROGRESS, line(normal("Loading the")), name, line(normal("Main Menu")));
}
// "Loading the" / name / "Select Date Menu" (400..405).
constexpr MessageRow loading_date_menu(int number, MessageLine name) {
    return row(number, LAYOUT_THREE, END_PROGRESS, line(normal("Loading the")), name,
               line(normal("Select Date Menu")));
}
// The lines of a set's own routine: the "Error" heading and the routine's.
constexpr MessageRow hooked_error(int number, int hook) {
    return with_hook(row(number, LAYOUT_ERROR, END_NOTICE, ERROR_HEADING), hook);
}

constexpr NameRow named(int number, MessageLine line) { return NameRow{number, 0, 0, line}; }
constexpr NameRow name_from_edition(int number, int edition, MessageLine line) {
    return NameRow{number, edition, 0, line};
}
constexpr NameRow name_below_edition(int number, int edition, MessageLine line) {
    return NameRow{number, 0, edition, line};
}

constexpr StatusLine status_line(int font, int y, MessageLine line) { return StatusLine{font, y, line}; }
constexpr StatusLine NO_STATUS_LINE = StatusLine{0, 0, MessageLine{}};

// Red field name / "Cannot be Blank": the status rows 102 "Customer Name",
// 103 "Date" and 104 "Name" (a set lists the ones it has).
constexpr StatusRow blank_field_row(int code, const char* field) {
    return StatusRow{code,
                     {status_line(FONT_HLV16, 137, line(red(field))),
                      status_line(FONT_HLV16, 159, line(normal("Cannot be Blank"))), NO_STATUS_LINE,
                      NO_STATUS_LINE}};
}
constexpr StatusRow BLANK_CUSTOMER_NAME_ROW = blank_field_row(102, "Customer Name");
constexpr StatusRow BLANK_DATE_ROW = blank_field_row(103, "Date");
constexpr StatusRow BLANK_NAME_ROW = blank_field_row(104, "Name");

// A set from its tables (each a whole array) and its mileage prompts word.
template <int M, int D, int N, int S>
constexpr MessageSet message_set_of(const char* name, const MessageRow (&messages)[M], const NameRow (&database_names)[D],
                                    const NameRow (&missing_names)[N], const StatusRow (&status_rows)[S],
                                    int mileage_prompts) {
    return MessageSet{name, messages, M, database_names, D, missing_names, N, status_rows, S, mileage_prompts};
}
