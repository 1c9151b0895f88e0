// The database import utility (event_import.h).
#include "event_import.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "calendar_day.h"
#include "clock.h"
#include "colours.h"
#include "date_helpers.h"
#include "date_texts.h"
#include "day_number.h"
#include "day_records.h"
#include "day_reports.h"
#include "dialog_frames.h"
#include "field_editor.h"
#include "files.h"
#include "graphics.h"
#include "message_boxes.h"
#include "open_for_writing.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "progress.h"
#include "question_dialogs.h"
#include "status_boxes.h"
#include "text.h"
#include "tickler_day.h"
#include "trace.h"
#include "utility_state.h"

// Asks for a file name, reads that file character by character into an ImportLine, and stores each
// line with a valid date as one fixed-size day record. ImportTarget holds what differs between the
// calendar and the tickler, so one reader serves both. Duplicates and bad dates are counted and
// logged while reading goes on. The counts stay in event_import_state and module_state, where the
// result box picks them up once the file has been read. The record buffers belong to
// utility_state, so an import overwrites whatever day was in them.
EventImportState event_import_state;

namespace {

constexpr int WINDOW_X = 160, WINDOW_Y = 120;
constexpr int DATE_CHARS = 8;
// Sizes ImportLine for both targets. A target's slots must not exceed this, and its slot_width
// must stay within the 64 bytes of a row, because add_char checks against the target's numbers and
// not against the array.
constexpr int MAX_SLOTS = 16;
constexpr int DBSTAT_INSERT_FAILED = 55;
constexpr int INSERT_PAUSE_TICKS = 6;
// The pause after a stored day is taken for the first days of a file
// only: 6 days of 6 ticks, about 2 seconds in all, so that a short import
// shows its count moving and a long one runs at the engine's speed (the
// count is still drawn for every day).
constexpr int32_t PAUSED_DAYS = 6;
constexpr int RESULT_PAUSE_TICKS = 18;
constexpr int PROGRESS_STEPS = 6;
constexpr int CTRL_Z = 0x1A;

// What differs between the two targets.
struct ImportTarget {
    const char* file;
    const FieldDescriptor* fields;
    uint16_t record_size;
    int db_number;
    // slot_width is the number of characters copied, slot_stride the distance between two slots in
    // the record. The bytes between them stay zero and end the text.
    int slots, slot_width, slot_stride;
    // Points into utility_state and is not owned here; insert_line refills it for each day.
    char* record;
};

// The pause after the day just stored (records_loaded counts it).
void pause_after_insert() {
    // The sixth stored day still pauses, the seventh does not.
    if (module_state.records_loaded <= PAUSED_DAYS) clock_wait_ticks(INSERT_PAUSE_TICKS);
}

ImportTarget calendar_target() {
    return {CALENDAR_FILE, CALENDAR_FIELDS, CALENDAR_RECORD_SIZE, CALENDAR_DB_NUMBER, CALENDAR_LINES,
            CALENDAR_LINE_CHARS, CALENDAR_LINE_SIZE, reinterpret_cast<char*>(&utility_state.calendar_record)};
}

ImportTarget tickler_target() {
    return {TICKLER_FILE, TICKLER_FIELDS, TICKLER_RECORD_SIZE, TICKLER_DB_NUMBER, TICKLER_ACTIVITIES,
            TICKLER_ACTIVITY_CHARS, TICKLER_ACTIVITY_SIZE, reinterpret_cast<char*>(&utility_state.tickler_record)};
}

const char* target_name(int target) {
    // The last digit names the program, so the window variants made by adding 10 or 20 keep their
    // title: 7, 17 and 27 all give "Calendar".
    switch (target % 10) {
        case 7: return "Calendar";
        case 8: return "Activity Tickler";
        case 2: return "Phone List";
        case 3: return "Product Manager";
        default: return "Customer List";
    }
}

void use_font(int font, int colour) {
    text_set_font(&module_state.fonts[font]);
    text_set_face(32);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

// A text drawn twice one pixel apart, centred on x.
void shadowed_centred(int font, int x, int y, const char* text, int colour) {
    use_font(font, colour);
    // Measured after use_font, since the width depends on the font now set.
    const int w = text_width(text);
    text_draw(x - w / 2, y, text);
    text_draw(x - w / 2 + 1, y, text);
}

// One line being read: the date and the slots, each with its length.
struct ImportLine {
    char date[DATE_CHARS + 1];
    char slots[MAX_SLOTS][64];
    int field;   // the field being read: 0 the date, 1.. the slots
    int length;  // characters of that field so far
    bool any;    // a character (or a separator) was read
};

// Zeroes the texts as well as the counters. The rest of the code relies on it: unread characters
// are NUL, which pads short entries and ends the texts for the log.
void clear_line(ImportLine& line) { line = ImportLine{}; }

// For "01-05-98|Call|Lunch" field 0 takes the date, the first separator moves on to slots[0] for
// "Call", and the second to slots[1] for "Lunch".
void add_char(ImportLine& line, const ImportTarget& t, char c) {
    // Set for a separator too, so a line holding just "|" is not taken for an empty line; it goes
    // on to the date check and is logged as bad.
    line.any = true;
    if (c == '|') {
        line.field++;
        line.length = 0;
        return;
    }
    if (line.field == 0) {
        // Characters past the eighth are dropped, not treated as an error here. A date typed as
        // 01-05-1998 is kept as 01-05-19 and then refused by its year.
        if (line.length < DATE_CHARS) line.date[line.length++] = c;
    } else if (line.field <= t.slots) {
        // Text too long for its slot is cut at slot_width, and fields after the target's last slot
        // match neither branch and are ignored.
        if (line.length < t.slot_width) line.slots[line.field - 1][line.length++] = c;
    }
}

// One entry of a log: the printable characters of the date and each slot.
void log_line(const char* log_name, const ImportLine& line, const ImportTarget& t) {
    // Opened and closed for each entry, in append mode after start_log has created the file. If it
    // can't be opened the entry is left out and the import goes on.
    std::FILE* f = std::fopen(log_name, "ab");
    if (f == nullptr) return;
    std::fputs("   ", f);
    auto printable = [f](const char* text, int width) {
        for (int i = 0; i < width && text[i] != '\0'; i++)
            if (std::isprint(static_cast<unsigned char>(text[i]))) std::fputc(text[i], f);
    };
    printable(line.date, DATE_CHARS);
    std::fputc('|', f);
    // An empty slot still gets its separator, so a calendar entry has 17 of them, one after the
    // date and 16 after the slots.
    for (int s = 0; s < t.slots; s++) {
        printable(line.slots[s], t.slot_width);
        std::fputc('|', f);
    }
    write_dos_text(f, "\n\n");
    std::fclose(f);
}

void start_log(const char* name, int blanks, const char* title) {
    // Truncates the log of the previous import. Binary mode leaves the line ends to
    // write_dos_text.
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr) return;
    write_dos_text(f, "\n\n");
    for (int i = 0; i < blanks; i++) std::fputc(' ', f);
    std::fputs(title, f);
    write_dos_text(f, "\n\n\n\n");
    std::fclose(f);
}

// True when the name is a regular file that can be opened for reading:
// a FIFO, a device or a directory is no file to import.
bool readable_regular_file(const char* name) {
    // Opened just to test it; read_import_file opens the file again and handles a failure there
    // itself.
    std::FILE* f = open_regular_file(name);
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

// A failed database call: its status box, the file closed; the utility ends.
int stop_import(Database* db, std::FILE* input, int status) {
    if (input != nullptr) std::fclose(input);
    if (db != nullptr) db_close(db);
    show_db_status(status);
    return IMPORT_STOPPED;
}

enum InsertResult { INSERTED, DUPLICATE, FAILED };

// Expects a date that import_date_is_valid has accepted. It also moves the current date in
// module_state to the imported day, because the day number is worked out from there.
InsertResult insert_line(Database* db, const ImportLine& line, const ImportTarget& t) {
    ModuleState& s = module_state;
    // The copies below leave gaps between the slots, and this is what makes those gaps zero
    // instead of remains of another day.
    std::memset(t.record, 0, t.record_size);
    std::memcpy(t.record + DAY_KEY_SIZE, line.date, DATE_CHARS);
    // These steps depend on their order: the parsed date feeds the day of the year and the day
    // number, and the key at the start of the record is made from that number.
    parse_date_field(line.date, &s.current_month, &s.current_day, &s.year_index);
    compute_day_of_year();
    compute_day_number();
    day_number_key(s.day_number, t.record);
    // The slots follow the key and the date field, one stride apart. With a stride of 41, the
    // third slot starts 82 bytes after the first.
    for (int i = 0; i < t.slots; i++)
        std::memcpy(t.record + DAY_KEY_SIZE + DATE_FIELD_SIZE + i * t.slot_stride, line.slots[i],
                    static_cast<size_t>(t.slot_width));
    if (db_insert(db, t.record) == 0) return INSERTED;
    // engine_error is read straight after the failed insert, before another database call can
    // change it. A duplicate lets the import go on; anything else ends it.
    return engine_error == DB_E_DUPLICATE ? DUPLICATE : FAILED;
}

int read_import_file(const ImportTarget& t) {
    ModuleState& s = module_state;
    EventImportState& m = event_import_state;
    m.duplicate_count = 0;
    m.bad_record_count = 0;

    int status = 0;
    Database* db =
        open_for_writing(WritableDatabase{t.file, t.record_size, DAY_RECORD_FIELD_COUNT, t.fields, t.db_number, 0}, &status);
    if (db == nullptr) return stop_import(nullptr, nullptr, status);
    // The write lock is taken before the first insert. The status shown on failure is a base code
    // for the step plus the database's number.
    if (lock_with_retry(db, DB_LOCK_WRITE_WAIT) != 0) return stop_import(db, nullptr, DBSTAT_LOCKING + t.db_number);

    std::FILE* input = open_regular_file(m.file_to_import);
    if (input == nullptr) return stop_import(db, nullptr, DBSTAT_OPENING + t.db_number);
    // The logs are started after the database and the input are both open, so an import that fails
    // earlier leaves the previous logs as they were.
    start_log("DUPREC.LOG", 32, "Duplicate Record Log");
    start_log("BADREC.LOG", 35, "Bad Record Log");

    // Reset before the first insert, since pause_after_insert and the result box both read this
    // count.
    s.records_loaded = 0;
    int step = 0;
    ImportLine line{};
    // Lets an empty first line through to the date check, where it counts as a bad record; a later
    // empty line ends the import.
    bool first_line = true;
    bool stopped = false;
    for (;;) {
        // Kept as an int so that EOF stays distinct from every character value.
        int c = std::fgetc(input);
        // A Ctrl-Z ends the text; nothing after it is read.
        if (c == CTRL_Z) c = EOF;
        // A CR ends a line, alone or with the LF that follows it.
        if (c == '\r') {
            const int next = std::fgetc(input);
            // A character after a lone CR belongs to the next line and is put back. EOF is not put
            // back; the next read meets it again.
            if (next != '\n' && next != EOF) std::ungetc(next, input);
            c = '\n';
        }
        const bool end_of_file = c == EOF;
        if (!end_of_file && c != '\n') {
            add_char(line, t, static_cast<char>(c));
            continue;
        }
        // The end of a line (or of the file after a last line).
        if (end_of_file && !line.any) break;
        if (!end_of_file && !line.any && !first_line) break;  // an empty line ends the import
        first_line = false;
        // insert_line does not check the date itself, so this test has to come first.
        if (import_date_is_valid(line.date)) {
            const InsertResult r = insert_line(db, line, t);
            if (r == INSERTED) {
                advance_progress(step);
                // Runs 0 to 5 and starts over at 0, counting stored days but not refused ones.
                step = (step + 1) % PROGRESS_STEPS;
                pause_after_insert();
            } else if (r == DUPLICATE) {
                m.duplicate_count++;
                log_line("DUPREC.LOG", line, t);
            } else {
                // Any other failure stops the import; what was inserted stays.
                show_db_status(DBSTAT_INSERT_FAILED);
                stopped = true;
            }
        } else {
            m.bad_record_count++;
            log_line("BADREC.LOG", line, t);
        }
        clear_line(line);
        // Leaves no imported text behind in the shared buffer once the line has been dealt with.
        std::memset(t.record, 0, t.record_size);
        if (end_of_file || stopped) break;
    }
    std::fclose(input);
    trace_event("import loaded %d duplicates %d bad %d", static_cast<int>(s.records_loaded),
                static_cast<int>(m.duplicate_count), static_cast<int>(m.bad_record_count));
    // A close that fails is reported and ends the utility, even though the lines were read; the
    // result box is then not shown.
    if (db_close(db) != 0) {
        show_db_status(DBSTAT_CLOSING + t.db_number);
        return IMPORT_STOPPED;
    }
    return 0;
}

// The typed name's box, wiped white.
void wipe_name_box(int x, int y) {
    hide_pointer();
    // The same rectangle as the white fill in ask_import_file_name; the two have to be changed
    // together.
    gfx_fill_rect(x + 76, y + 89, x + 239, y + 103, WHITE);
    show_pointer();
}

void draw_count_line(int x, int y, int32_t count, const char* text, bool red_tail) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(count));
    // The line is drawn twice, the second time one pixel to the right in another colour. With
    // red_tail the words from " Not Loaded" on are red in the first pass.
    for (int pass = 0; pass < 2; pass++) {
        use_font(FONT_HLV13, pass == 0 ? LINE_COLOUR : 13);
        const int px = x + 30 + (pass == 0 ? 0 : 1);
        text_draw(px, y, number);
        // Placed by the measured width of the number, so the words keep their 8 pixel gap whether
        // the count has one digit or five.
        const int tx = px + text_width(number) + 8;
        const char* tail = red_tail ? std::strstr(text, " Not Loaded") : nullptr;
        if (tail == nullptr) {
            text_draw(tx, y, text);
            continue;
        }
        char head[64];
        // tail points into text, so the difference is the length of the part before it: for "Bad
        // Records Not Loaded" it is 11, giving "Bad Records".
        std::snprintf(head, sizeof head, "%.*s", static_cast<int>(tail - text), text);
        text_draw(tx, y, head);
        if (pass == 0) text_set_colour(RED, TEXT_NO_BACKGROUND);
        text_draw(tx + text_width(head), y, tail);
    }
}

void draw_results(int x, int y) {
    const ModuleState& s = module_state;
    const EventImportState& m = event_import_state;
    // Adding 20 keeps draw_import_window from painting a frame over the box that is already there;
    // it draws just the two title lines.
    draw_import_window(m.target + 20, x, y);
    gfx_fill_rect(x + 20, y + 56, x + 300, y + 118, GREY);
    // No total is kept while reading; it is the sum of the three outcomes shown below it.
    const int32_t total = s.records_loaded + m.duplicate_count + m.bad_record_count;
    char text[64];
    std::snprintf(text, sizeof text, "Records from '%s' Found", m.file_to_import);
    draw_count_line(x, y + 60, total, text, false);
    std::snprintf(text, sizeof text, "Record%s Successfully Loaded", s.records_loaded == 1 ? "" : "s");
    draw_count_line(x, y + 74, s.records_loaded, text, false);
    std::snprintf(text, sizeof text, "Duplicate Record%s Not Loaded", m.duplicate_count == 1 ? "" : "s");
    draw_count_line(x, y + 88, m.duplicate_count, text, true);
    std::snprintf(text, sizeof text, "Bad Record%s Not Loaded", m.bad_record_count == 1 ? "" : "s");
    draw_count_line(x, y + 102, m.bad_record_count, text, true);
    beep_twice();
}

// Nine looks 5 ticks apart, the first look first and last.
void flash_again_question() {
    constexpr int LOOKS = 9;
    // Even values of n give the first look, so LOOKS has to stay odd for the question to end in
    // it.
    for (int n = 0; n < LOOKS; n++) {
        const bool first_look = n % 2 == 0;
        use_font(FONT_HLV16, first_look ? RED : 1);
        const int w = text_width("Import Another File ?");
        text_draw(320 - w / 2 + 1, 251, "Import Another File ?");
        text_set_colour(first_look ? LINE_COLOUR : 13, TEXT_NO_BACKGROUND);
        text_draw(320 - w / 2, 250, "Import Another File ?");
        // There is no wait after the last look, which makes 8 waits, 40 ticks in all.
        if (n < LOOKS - 1) clock_wait_ticks(5);
    }
}

void draw_error_title(int x, int y) {
    // Covers the area where the message lines go, at y + 85 and y + 102, so this part has to be
    // drawn before them.
    gfx_fill_rect(x + 15, y + 56, x + 305, y + 122, GREY);
    gfx_rect(x + 15, y + 56, x + 305, y + 122, LINE_COLOUR);
    gfx_rect(x + 17, y + 58, x + 303, y + 120, 13);
    shadowed_centred(FONT_HLV20, x + 159, y + 59, "ERROR", RED);
}

}  // namespace

bool import_name_is_valid(const char* name) {
    if (std::strchr(name, '/') != nullptr || std::strstr(name, "..") != nullptr) return false;
    const char* dot = std::strchr(name, '.');
    // Counts up to the first dot: "DAYS.TXT" gives 4 and passes, ".TXT" gives 0 and is refused.
    // The extension's length is not checked here.
    const size_t stem = dot == nullptr ? std::strlen(name) : static_cast<size_t>(dot - name);
    return stem >= 1 && stem <= 8;
}

bool import_date_is_valid(const char* date) {
    // Stops at the first wrong character. A short date fails at its NUL, so nothing after it is
    // read, and the sums below work on digits alone.
    for (int i = 0; i < DATE_CHARS; i++) {
        if (i == 2 || i == 5) {
            if (date[i] != '-') return false;
        } else if (!std::isdigit(static_cast<unsigned char>(date[i]))) {
            return false;
        }
    }
    const int month = (date[0] - '0') * 10 + (date[1] - '0');
    const int day = (date[3] - '0') * 10 + (date[4] - '0');
    const int year = (date[6] - '0') * 10 + (date[7] - '0');
    if (month < 1 || month > 12) return false;
    if (year > 9 && year < 94) return false;
    // Maps the two-digit year to an index starting at 1 for 1994: 94 gives 1, 99 gives 6, 00 gives
    // 7 and 09 gives 16.
    const int year_index = year >= 94 ? year - 93 : year + 7;
    // The month's range is checked before it is used to look up the month's length, and the year
    // is passed along for February.
    return day >= 1 && day <= days_in_month(month, year_index);
}

void draw_import_window(int target, int x, int y) {
    hide_pointer();
    if (target < 10) {
        draw_box_frame(x, y, 120, 50, BOX_BODY_GREY);
        draw_box_title("Action Window", y + 3);
    } else if (target < 20) {
        draw_box_frame(x, y, 120, 80, BOX_BODY_WHITE);
    }
    shadowed_centred(FONT_HLV20, x + 159, y + 16, target_name(target), LINE_COLOUR);
    shadowed_centred(FONT_HLV16, x + 159, y + 36, "Database Import Utility", LINE_COLOUR);
    show_pointer();
}

bool ask_import_file_name(int x, int y) {
    ModuleState& s = module_state;
    EventImportState& m = event_import_state;
    hide_pointer();
    use_font(FONT_HLV13, LINE_COLOUR);
    text_draw(x + 17, y + 65, "Enter Name of File to Import:");
    text_draw(x + 18, y + 65, "Enter Name of File to Import:");
    use_title_font();
    const TextPiece hint[] = {{"Type ", LINE_COLOUR}, {"\"Enter\"", RED}, {" after File Name - Type ", LINE_COLOUR},
                              {"\"Esc\"", RED}, {" to Abort", LINE_COLOUR}};
    draw_pieces_centred(x + 159, y + 116, hint, 5);
    gfx_fill_rect(x + 73, y + 86, x + 242, y + 106, GREY);
    gfx_rect(x + 73, y + 86, x + 242, y + 106, LINE_COLOUR);
    gfx_fill_rect(x + 76, y + 89, x + 239, y + 103, WHITE);
    show_pointer();
    std::memset(m.file_to_import, 0, sizeof m.file_to_import);
    std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
    for (;;) {
        s.field_code = FIELD_IMPORT_NAME;
        edit_field(IMPORT_FILE_NAME_SIZE - 1, x + 90, y + 89, x + 235);
        // Esc, key code 27, leaves without looking at what was typed.
        if (s.field_exit_status == FIELD_STATUS_KEY && s.last_key == 27) return false;
        std::memset(m.file_to_import, 0, sizeof m.file_to_import);
        // Copies 12 characters into the cleared 13, so the name is always terminated.
        std::memcpy(m.file_to_import, s.edit_buffer, IMPORT_FILE_NAME_SIZE - 1);
        int kind = 0;
        // The order decides the message. A malformed name is refused before the disk is asked, a
        // missing file gets the try-again question, and something that exists but is no readable
        // file counts as a bad name.
        if (!import_name_is_valid(m.file_to_import))
            kind = ASK_BAD_FILE_NAME;
        else if (!file_exists(m.file_to_import))
            kind = ASK_TRY_AGAIN;
        else if (!readable_regular_file(m.file_to_import))
            kind = ASK_BAD_FILE_NAME;
        if (kind == 0) break;
        beep_twice();
        if (ask_choice(kind, 60) != CHOICE_FIRST) return false;
        wipe_name_box(x, y);
        s.mode_word = MODE_EDIT;
        // Puts the refused name back in the field, so that it can be corrected instead of typed
        // again.
        std::snprintf(s.edit_buffer, sizeof s.edit_buffer, "%s", m.file_to_import);
    }
    hide_pointer();
    gfx_fill_rect(x + 10, y + 56, x + 314, y + 124, GREY);
    const TextPiece importing[] = {{"Importing ' ", LINE_COLOUR}, {m.file_to_import, RED}, {" '", LINE_COLOUR}};
    use_line_font();
    draw_pieces_centred(x + 159, y + 60, importing, 3);
    show_pointer();
    return true;
}

void import_box_text(int part, int x, int y) {
    const EventImportState& m = event_import_state;
    char text[64];
    switch (part) {
        case IMPORT_TEXT_ERROR_TITLE: draw_error_title(x, y); break;
        case IMPORT_TEXT_FILE_NOT_FOUND:
            std::snprintf(text, sizeof text, "File '%s'", m.file_to_import);
            shadowed_centred(FONT_HLV13, x + 159, y + 85, text, LINE_COLOUR);
            shadowed_centred(FONT_HLV13, x + 159, y + 102, "Can't Be Found or Doesn't Exist", LINE_COLOUR);
            break;
        case IMPORT_TEXT_BAD_FILE_NAME:
            std::snprintf(text, sizeof text, "'%s' Isn't A Valid File Name", m.file_to_import);
            shadowed_centred(FONT_HLV13, x + 159, y + 85, text, LINE_COLOUR);
            shadowed_centred(FONT_HLV13, x + 159, y + 102, "File Names Must Be 1 to 8 Characters", LINE_COLOUR);
            break;
        case IMPORT_TEXT_RESULTS: draw_results(x, y); break;
        case IMPORT_TEXT_AGAIN_FLASH: flash_again_question(); break;
        default: break;
    }
}

void show_import_aborted() {
    const int x = WINDOW_X, y = WINDOW_Y;
    draw_import_window(event_import_state.target + 10, x, y);
    hide_pointer();
    use_title_font();
    draw_text_centred(x + 159, y + 3, "Status Window", 8);
    gfx_fill_rect(x + 39, y + 60, x + 281, y + 103, GREY);
    gfx_rect(x + 39, y + 60, x + 281, y + 103, LINE_COLOUR);
    gfx_rect(x + 41, y + 62, x + 279, y + 101, 13);
    shadowed_centred(FONT_HLV20, x + 159, y + 62, "IMPORT", RED);
    shadowed_centred(FONT_HLV20, x + 159, y + 84, "ABORTED", RED);
    show_pointer();
    ask_choice(ASK_ANY_KEY_IMPORT, 70);
}

int read_calendar_import_file(int) { return read_import_file(calendar_target()); }
int read_tickler_import_file(int) { return read_import_file(tickler_target()); }

void run_import_utility(int target) {
    ModuleState& s = module_state;
    EventImportState& m = event_import_state;
    // Kept in the state because the result and abort boxes are drawn without a target parameter.
    m.target = target;
    for (;;) {
        s.field_code = FIELD_CODE_IMPORT_PROMPT;
        beep_twice();
        draw_import_window(target, WINDOW_X, WINDOW_Y);
        m.aborted = ask_import_file_name(WINDOW_X, WINDOW_Y) ? 0 : 1;
        if (m.aborted != 0) {
            show_import_aborted();
            return;
        }
        // Any target other than the calendar is read as a tickler file.
        const int result = target == MODULE_CALENDAR ? read_calendar_import_file(1) : read_tickler_import_file(1);
        // The user has already seen a database status box, so neither the results nor the offer of
        // another file follows.
        if (result == IMPORT_STOPPED) return;
        clock_wait_ticks(RESULT_PAUSE_TICKS);
        const int choice = ask_choice(ASK_IMPORT_MORE, 90);
        hide_pointer();
        // Clears the area of the boxes before the window is drawn again or the utility returns.
        gfx_fill_rect(160, 110, 480, 320, WHITE);
        show_pointer();
        if (choice != CHOICE_FIRST) return;
    }
}
