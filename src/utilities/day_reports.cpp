// The calendar and tickler printouts and exports, and the marked dates of
// a multi-day printout (day_reports.h).
#include "day_reports.h"

#include <cstddef>
#include <cstring>

#include "calendar_day.h"
#include "clock.h"
#include "day_records.h"
#include "day_store.h"
#include "dialog_frames.h"
#include "edition.h"
#include "files.h"
#include "hand_back.h"
#include "key_compare.h"
#include "module_start.h"
#include "module_state.h"
#include "copies_prompt.h"
#include "printer.h"
#include "progress.h"
#include "question_dialogs.h"
#include "tickler_day.h"
#include "utility_state.h"

// Writes calendar and tickler days to export and print files and keeps the dates marked for a
// joint printout. Two constant tables, DayReport and MarkedDates, hold what differs between the
// kinds, so one path serves both: report_day goes to export_day or print_days by mode_word. The
// writers work from the day record buffer in utility_state, which the caller fills, or which a
// marked printout refills for one date after another. Marks are kept in a small database under
// sequence numbers, reached through marked_dates. day_report_state carries the count of marks and
// the request for a marked printout from the dates list to print_days.
DayReportState day_report_state;

// The key holds up to six digits and a NUL and must be unique, which lets PRINT_DATE_ADD look for
// a free number. Sizes and offsets have to follow PrintDateRecord, since they describe its bytes.
const FieldDescriptor PRINT_DATE_FIELDS[3] = {
    {offsetof(PrintDateRecord, key), 7, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, "CALTMP.TDX"},
    {offsetof(PrintDateRecord, unused), 5, KEY_STRING, 0, ""},
    {offsetof(PrintDateRecord, date), 9, KEY_STRING, 0, ""},
};

namespace {

// The layout matches PRINT_DATE_FIELDS, but the index file's name is part of the table, so the
// tickler needs its own to keep its marks apart.
const FieldDescriptor TICKTMP_FIELDS[3] = {
    {offsetof(PrintDateRecord, key), 7, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE, "TICKTMP.TDX"},
    {offsetof(PrintDateRecord, unused), 5, KEY_STRING, 0, ""},
    {offsetof(PrintDateRecord, date), 9, KEY_STRING, 0, ""},
};

constexpr int PAPER_REGULAR = 1;
constexpr int PAPER_DAYTIMER = 2;
constexpr int ICON_PAUSE_TICKS = 18;
constexpr int DAYTIMER_WIDTH = 20;
// Continuation lines may hold one character more than the first line.
constexpr int DAYTIMER_CONTINUATION = 21;
constexpr int CALENDAR_LINE_COUNT = 16;

// What differs between the calendar's and the tickler's marked dates.
struct MarkedDates {
    const char* file;
    const char* index_file;
    const FieldDescriptor* fields;
    const char* day_file;
    const FieldDescriptor* day_fields;
    // Points at the shared buffer in utility_state, so loading a marked day overwrites the day
    // held there.
    char* record;  // the day record buffer (date at 5)
    int record_size;
};

// The record is viewed as bytes so that the same code can clear, load and export either kind; this
// holds because the date follows the key in both layouts.
const MarkedDates CALENDAR_MARKS = {CALTMP_FILE,
                                    CALTMP_INDEX_FILE,
                                    PRINT_DATE_FIELDS,
                                    CALENDAR_FILE,
                                    CALENDAR_FIELDS,
                                    reinterpret_cast<char*>(&utility_state.calendar_record),
                                    sizeof(CalendarDayRecord)};
const MarkedDates TICKLER_MARKS = {TICKTMP_FILE,
                                   TICKTMP_INDEX_FILE,
                                   TICKTMP_FIELDS,
                                   TICKLER_FILE,
                                   TICKLER_FIELDS,
                                   reinterpret_cast<char*>(&utility_state.tickler_record),
                                   sizeof(TicklerDayRecord)};

void write_blanks(std::FILE* file, int count) {
    for (int i = 0; i < count; i++) std::fputc(' ', file);
}

// A text of a record field, at most width characters.
void write_field(std::FILE* file, const char* text, int width) {
    // Stops at the width even without a NUL, so a field filled to its last byte is not read past.
    for (int i = 0; i < width && text[i] != '\0'; i++) std::fputc(text[i], file);
}

// Gives up the printout: the print file removed, and outside the day's
// pop-up the hand-back to the main menu program.
void give_up_printout(const char* prn, int word) {
    if (file_exists(prn)) file_remove(prn);
    // The break traps come off before the hand-back. The other exits of print_days keep the same
    // order.
    if (module_state.utility_active[word] == 0) {
        remove_break_traps();
        return_to_main_menu(0);
    }
}

// The header and lines of one calendar day into the open print file.
void write_calendar_day(std::FILE* f, bool regular) {
    ModuleState& s = module_state;
    CalendarDayRecord& r = utility_state.calendar_record;
    if (regular) {
        write_dos_text(f, "\n\n");
        write_blanks(f, 31);
        write_dos_text(f, "CALENDAR INFORMATION\n\n\n\n");
    }
    write_blanks(f, 5);
    if (regular) write_dos_text(f, "Calendar for ");
    char title[64];
    // The title is built from the date field alone, by the helper both kinds share, so a day
    // without a stored record still gets its heading.
    tickler_title_text(r.date, title, sizeof title);
    write_dos_text(f, title);
    for (int k = 0; k < CALENDAR_LINE_COUNT; k++) {
        write_dos_text(f, "\n");
        if (regular) write_dos_text(f, "\n\n");
        if (k == 0) write_dos_text(f, "\n");
        write_blanks(f, 5);
        const int hour = k <= 7 ? k + 5 : k - 7;
        std::fprintf(f, "%d:00 ", hour);
        // Pads one-digit hours so that the texts line up: 5 blanks, "5:00 " and two blanks make 12
        // columns, as do 5 blanks, "10:00 " and one.
        if (hour < 10) write_blanks(f, 1);
        if (regular) {
            std::fputs(k <= 6 ? "AM" : "PM", f);
            write_blanks(f, 4);
        }
        write_blanks(f, 1);
        // The zeroed buffer puts a NUL after the copied characters, so the text ends even if the
        // stored line has none.
        char text[CALENDAR_LINE_SIZE] = {};
        std::memcpy(text, r.lines[k], CALENDAR_LINE_CHARS);
        if (regular)
            write_dos_text(f, text);
        else
            daytimer_text(f, text);
    }
    write_dos_text(f, "\n");
    if (regular) write_dos_text(f, "\n");
    // The form feed ends the sheet, so days appended to the same print file start on pages of
    // their own.
    std::fputc('\f', f);
    (void)s;
}

// Works like write_calendar_day but has a single layout, as the tickler is never asked for its
// paper.
void write_tickler_day(std::FILE* f) {
    TicklerDayRecord& r = utility_state.tickler_record;
    write_dos_text(f, "\n\n");
    write_blanks(f, 32);
    write_dos_text(f, "ACTIVITY REPORT\n\n\n\n");
    write_blanks(f, 2);
    write_dos_text(f, "Activity Tickler for ");
    char title[64];
    tickler_title_text(r.date, title, sizeof title);
    write_dos_text(f, title);
    for (int k = 0; k < TICKLER_ACTIVITIES; k++) {
        write_dos_text(f, "\n");
        // Two extra line ends set the first activity off from the title: five follow the title,
        // three come between activities.
        if (k == 0) write_dos_text(f, "\n\n");
        write_dos_text(f, "\n\n");
        write_blanks(f, 2);
        std::fprintf(f, "Activity %d:", k + 1);
        write_blanks(f, 3);
        char text[TICKLER_ACTIVITY_SIZE] = {};
        std::memcpy(text, r.activities[k], TICKLER_ACTIVITY_CHARS);
        write_dos_text(f, text);
    }
    write_dos_text(f, "\n\n");
    std::fputc('\f', f);
}

}  // namespace

// What differs between the calendar's and the tickler's reports: the
// export's lines (where they lie in the record and how each is labelled)
// and the printout's files, kinds and marked dates.
struct DayReport {
    const char* export_file;
    int line_count;
    int line_offset;  // of the first line in the record
    int line_size;    // from one line to the next
    int line_chars;   // written of each line
    int label_first;  // the label number of the first line: "%*d<suffix>\t"
    int label_width;
    const char* label_suffix;
    const char* prn;
    int print_kind;  // check_printer_ready
    int file_kind;   // print_prn_file
    int word;        // pop-up word
    const MarkedDates* marks;
    bool calendar;               // the paper question and the calendar's layout
    // Read by report_day, which leaves mode_word alone when this is false or when the printer icon
    // asked.
    bool leaves_after_printout;  // mode_word 99 after a printout not from the icon
};

// Starting at 5 with width 2, the export labels run from " 5:00" to "20:00", a 24-hour count,
// unlike the AM and PM of the printout.
const DayReport CALENDAR_REPORT = {"CALENDAR.TXT",
                                   CALENDAR_LINE_COUNT,
                                   offsetof(CalendarDayRecord, lines),
                                   CALENDAR_LINE_SIZE,
                                   CALENDAR_LINE_CHARS,
                                   5,
                                   2,
                                   ":00 ",
                                   "CALENDAR.PRN",
                                   MODULE_CALENDAR,
                                   PRN_FILE_CALENDAR,
                                   CALENDAR_WORD,
                                   &CALENDAR_MARKS,
                                   true,
                                   true};
// Width 0 adds no padding, so the labels are plainly "1" to "8".
const DayReport TICKLER_REPORT = {"TICKLER.TXT",
                                  TICKLER_ACTIVITIES,
                                  offsetof(TicklerDayRecord, activities),
                                  TICKLER_ACTIVITY_SIZE,
                                  TICKLER_ACTIVITY_CHARS,
                                  1,
                                  0,
                                  "",
                                  "TICKLER.PRN",
                                  MODULE_ACTIVITY_TICKLER,
                                  PRN_FILE_TICKLER,
                                  TICKLER_WORD,
                                  &TICKLER_MARKS,
                                  false,
                                  false};

namespace {

int marked_dates(const MarkedDates& m, int operation, int number);

// The marked dates forgotten: both files removed, nothing counted.
void remove_marks(const MarkedDates& m) {
    // The data and its index go together; one left without the other would not fit the next
    // marking.
    if (file_exists(m.file)) file_remove(m.file);
    if (file_exists(m.index_file)) file_remove(m.index_file);
    day_report_state.print_date_count = 0;
    day_report_state.marked_printout = 0;
}

// The export of the day in the record buffer: its date, its title and
// every line under its label.
void export_day(const DayReport& p) {
    // Works from the buffer alone and reads no database, so the day must be loaded before the
    // call.
    const char* record = p.marks->record;
    const char* date = record + DAY_KEY_SIZE;
    // The multi-day editions append, so that days exported one by one gather in one file; the
    // others replace it. Binary mode matters because write_dos_text writes the carriage returns
    // itself, and text mode on DOS would add a second one.
    std::FILE* f = std::fopen(p.export_file, multi_day_edition() ? "ab" : "wb");
    if (f == nullptr) return;
    write_field(f, date, DATE_FIELD_SIZE - 1);
    write_dos_text(f, "\n");
    char title[64];
    tickler_title_text(date, title, sizeof title);
    write_dos_text(f, title);
    for (int k = 0; k < p.line_count; k++) {
        write_dos_text(f, "\n");
        std::fprintf(f, "%*d%s\t", p.label_width, k + p.label_first, p.label_suffix);
        write_field(f, record + p.line_offset + k * p.line_size, p.line_chars);
    }
    // The blank lines part this day from one appended later.
    write_dos_text(f, "\n\n\n");
    std::fclose(f);
}

// The printout of the day in the buffer, or of every marked date.
void print_days(const DayReport& p) {
    ModuleState& s = module_state;
    DayReportState& d = day_report_state;
    const bool from_icon = d.from_printer_icon != 0;
    // Marked dates are printed only by the printout that their marking's F2
    // asked for; the marks are forgotten on every way out of it.
    const bool multi = multi_day_edition() && !from_icon && d.marked_printout != 0;
    // Cleared at once, so that an early return cannot leave the request standing for the next
    // printout; multi keeps the answer for this one.
    d.marked_printout = 0;
    bool regular = true;
    int copies = 1;
    int count = 1;
    for (int day = 0; day < count; day++) {
        if (day == 0) {
            // The question is put once, in the first pass, and its answer holds for all days.
            // Outside the calendar or the multi-day editions the paper is regular.
            if (p.calendar && multi_day_edition()) regular = ask_choice(ASK_PAPER, 30) != PAPER_DAYTIMER;
            d.paper = regular ? PAPER_REGULAR : PAPER_DAYTIMER;
            if (multi) {
                // Takes the number of marks afresh from the database. If there are none, count
                // stays 1 and the day already in the buffer is printed.
                marked_dates(*p.marks, PRINT_DATE_COUNT, 0);
                count = d.print_date_count > 0 ? d.print_date_count : 1;
            }
        }
        // Replaces the buffer with the marked day; day counts from 0 in the order of the sequence
        // numbers.
        if (multi && d.print_date_count > 0) marked_dates(*p.marks, PRINT_DATE_FETCH, day);
        // The first day starts a new file and later ones are appended: three dates open it once
        // with "wb" and twice with "ab".
        std::FILE* f = std::fopen(p.prn, day == 0 ? "wb" : "ab");
        if (f == nullptr) {
            if (multi) remove_marks(*p.marks);
            return;
        }
        if (p.calendar)
            write_calendar_day(f, regular);
        else
            write_tickler_day(f);
        std::fclose(f);
        // The printer and the copies are settled after the first day and before the others are
        // written. A printout from the icon asks nothing and stays at one copy.
        if (day == 0 && !from_icon) {
            if (check_printer_ready(p.print_kind) == PRINT_GIVE_UP) {
                if (multi) remove_marks(*p.marks);
                give_up_printout(p.prn, p.word);
                return;
            }
            if (multi_day_edition()) {
                copies = ask_copies();
                // Zero copies means the user backed out, so the marks are dropped and the program
                // hands back unless the pop-up runs.
                if (copies == 0) {
                    if (multi) remove_marks(*p.marks);
                    if (s.utility_active[p.word] == 0) {
                        remove_break_traps();
                        return_to_main_menu(0);
                    }
                    return;
                }
            }
            show_busy_box(BUSY_PRINTING);
        }
        if (!from_icon) animate_progress();
        // Clears the buffer before the next fetch, so that a fetch that fails gives an empty day
        // and not the previous one again. The last day is left in place.
        if (multi && day + 1 < count) std::memset(p.marks->record, 0, p.marks->record_size);
    }
    if (multi) remove_marks(*p.marks);
    if (from_icon) {
        clock_wait_ticks(ICON_PAUSE_TICKS);
        draw_calendar_printer_icon();
    } else {
        show_busy_box(BUSY_CLOSE);
    }
    // With any other printer_flag the work ends with the print file written.
    if (s.printer_flag == PRINTER_FLAG_PRINTER &&
        print_report_copies(p.print_kind, p.file_kind, copies) == REPORT_GAVE_UP) {
        if (s.utility_active[p.word] == 0) {
            remove_break_traps();
            return_to_main_menu(0);
        }
    }
}

// The decimal text of a sequence number (below 10000) as a key.
void set_sequence_key(char key[7], int n) {
    // Writes no leading zeros and fills the rest with NUL: 12 becomes "12" and five NULs. As text,
    // "10" sorts before "9", so the index order is not the marking order.
    char text[16];
    // The remainder keeps the number to six digits, so the seventh byte stays NUL.
    std::snprintf(text, sizeof text, "%d", n % 1000000);
    std::memset(key, 0, 7);
    std::memcpy(key, text, std::strlen(text) < 6 ? std::strlen(text) : 6);
}

// The marked dates: the database open read/write (created when missing)
// and locked; null on a failure.
Database* open_marks(const MarkedDates& m) {
    // Every operation of marked_dates comes through here, so even a test or a count creates the
    // files when there are none yet.
    Database* db = db_open(m.file, "r+", 3, m.fields);
    if (db == nullptr) {
        if (db_create(m.file, sizeof(PrintDateRecord), 3, m.fields) != 0) return nullptr;
        db = db_open(m.file, "r+", 3, m.fields);
        if (db == nullptr) return nullptr;
    }
    if (db_lock(db, DB_LOCK_WRITE_WAIT) != 0) {
        db_close(db);
        return nullptr;
    }
    return db;
}

// The date of the list entry of last_key (a..p).
void entry_date(char date[DATE_FIELD_SIZE]) {
    ModuleState& s = module_state;
    // An entry outside the slots leaves the date empty. The zeros also supply the NUL after the
    // eight copied characters.
    std::memset(date, 0, DATE_FIELD_SIZE);
    // The letter has priority, 'a' giving slot 0 and 'p' slot 15; slot_index serves when last_key
    // holds some other key.
    const int entry = s.last_key >= 'a' && s.last_key <= 'p' ? s.last_key - 'a' : s.slot_index;
    if (entry >= 0 && entry < LIST_SLOTS) std::memcpy(date, s.list_slot_table[entry].display_text, DATE_FIELD_SIZE - 1);
}

// Loads the stored day of date into the day buffer (cleared when none).
void load_marked_day(const MarkedDates& m, const char* date) {
    std::memset(m.record, 0, m.record_size);
    // The date goes in before the search, so a day no longer stored prints with its title and
    // empty lines.
    std::memcpy(m.record + DAY_KEY_SIZE, date, DATE_FIELD_SIZE);
    Database* db = db_open(m.day_file, "r", DAY_RECORD_FIELD_COUNT, m.day_fields);
    if (db == nullptr) return;
    if (db_lock(db, DB_LOCK_READ_WAIT) == 0) {
        const int32_t records = db_record_count(db);
        if (records > 0 && db_first(db, 0) == 0) {
            // Searches by the date field and not by the key, because two days can share one day
            // number. The record count bounds the walk, so a damaged index cannot make it endless.
            for (int32_t seen = 0; seen < records; seen++) {
                char stored[DATE_FIELD_SIZE] = {};
                if (db_read_field(db, DAY_RECORD_DATE_FIELD, stored) != 0) break;
                if (same_day_date(stored, date)) {
                    db_read_record(db, m.record);
                    break;
                }
                if (db_next(db, 0) != 0) break;
            }
        }
    }
    db_close(db);
}

// Carries out one operation on the marks, opening and closing the database around it. Test, add
// and remove work on the date of the entry last chosen; number is used by PRINT_DATE_FETCH alone,
// which fills the day buffer.
int marked_dates(const MarkedDates& m, int operation, int number) {
    DayReportState& d = day_report_state;
    char date[DATE_FIELD_SIZE];
    entry_date(date);
    Database* db = open_marks(m);
    if (db == nullptr) return PRINT_DATE_FAILED;
    int result = PRINT_DATE_DONE;
    const int32_t records = db_record_count(db);
    if (operation == PRINT_DATE_ADD) {
        PrintDateRecord r{};
        // Takes the lowest free number: with 0, 1 and 3 in use the new mark gets 2. A date marked
        // after a removal can therefore print ahead of earlier ones.
        for (int n = 0;; n++) {
            set_sequence_key(r.key, n);
            const int found = db_find(db, 0, r.key);
            if (found < 0) {
                result = PRINT_DATE_FAILED;
                break;
            }
            if (found == 0) break;
        }
        if (result == PRINT_DATE_DONE) {
            std::memcpy(r.date, date, DATE_FIELD_SIZE);
            // The count changes only after the insert succeeds, which keeps it in step with the
            // database; the removal below does the same.
            if (db_insert(db, &r) != 0)
                result = PRINT_DATE_FAILED;
            else
                d.print_date_count++;
        }
    } else if (operation == PRINT_DATE_REMOVE || operation == PRINT_DATE_TEST) {
        if (records > 0 && db_first(db, 0) == 0) {
            for (int32_t seen = 0; seen < records; seen++) {
                PrintDateRecord r{};
                if (db_read_record(db, &r) != 0) break;
                if (same_day_date(r.date, date)) {
                    // A test and a removal share the walk and part here, at the first record with
                    // the date. If none matches, the result stays PRINT_DATE_DONE, which the dates
                    // list takes as not marked.
                    if (operation == PRINT_DATE_TEST) {
                        result = PRINT_DATE_MARKED;
                    } else if (db_delete_current(db) == 0) {
                        d.print_date_count--;
                        // Tells the caller that the last mark has gone.
                        if (db_record_count(db) == 0) result = PRINT_DATE_EMPTY;
                    }
                    break;
                }
                if (db_next(db, 0) != 0) break;
            }
        }
    } else if (operation == PRINT_DATE_COUNT) {
        d.print_date_count = static_cast<int>(records);
    } else if (operation == PRINT_DATE_FETCH) {
        // The number-th marked date in the order of the sequence numbers
        // (as numbers, so that "10" comes after "9").
        int seen_count = 0;
        PrintDateRecord wanted{};
        bool found = false;
        // Tries the numbers upwards and skips gaps left by removals: with keys 0, 2 and 5, number
        // 1 finds key 2. It stops once all records have been met.
        for (int n = 0; seen_count <= number && n < 10000 && seen_count < records; n++) {
            PrintDateRecord r{};
            set_sequence_key(r.key, n);
            const int hit = db_find(db, 0, r.key);
            if (hit < 0) break;
            if (hit == 0) continue;
            if (seen_count == number) {
                found = db_read_record(db, &wanted) == 0;
                break;
            }
            seen_count++;
        }
        // The marks are closed before the day file is opened, so two databases are not held at
        // once.
        if (db_close(db) != 0) return PRINT_DATE_FAILED;
        if (found) load_marked_day(m, wanted.date);
        return PRINT_DATE_DONE;
    }
    // A failed close overrides the result, even a mark that was found, since a change may not have
    // reached the file.
    if (db_close(db) != 0) return PRINT_DATE_FAILED;
    return result;
}

}  // namespace

// True for editions below 200 and from EDITION_PERSONAL up to 599. It decides on marking, the
// paper question, the number of copies and whether exports are appended.
bool multi_day_edition() {
    const int edition = get_edition();
    return edition < 200 || (edition >= EDITION_PERSONAL && edition < 600);
}

// Puts a carriage return before each line feed, so the file has to be open in binary mode and the
// text must not bring carriage returns of its own.
void write_dos_text(std::FILE* file, const char* text) {
    for (const char* c = text; *c != '\0'; c++) {
        if (*c == '\n') std::fputc('\r', file);
        std::fputc(*c, file);
    }
}

// Breaks an hour's text for the narrow paper. A text of up to 20 characters gets a line end of its
// own, so it takes as many lines as one with a single continuation and the hours stay evenly
// spaced.
void daytimer_text(std::FILE* file, const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    if (length <= DAYTIMER_WIDTH) {
        write_dos_text(file, text);
        write_dos_text(file, "\n");
        return;
    }
    int cut = DAYTIMER_WIDTH;
    // Looks back for the last blank among the first 20 characters; the blank stays at the end of
    // the first line.
    for (int i = DAYTIMER_WIDTH - 1; i >= 0; i--)
        if (text[i] == ' ') {
            cut = i + 1;
            break;
        }
    // The break at a blank is kept when at least 21 characters follow it. With the blank at index
    // 14, a text of 40 splits into 15, 21 and 4, while a text of 30 would leave 15 and is cut at
    // 20 instead, giving 20 and 10.
    if (length - cut < DAYTIMER_CONTINUATION) cut = DAYTIMER_WIDTH;
    std::fwrite(text, 1, static_cast<size_t>(cut), file);
    // The rest follows 21 characters a line, so that nothing is dropped;
    // the last continuation has no line end of its own.
    for (int at = cut; at < length; at += DAYTIMER_CONTINUATION) {
        write_dos_text(file, "\n");
        // Twelve blanks bring the continuation under the text column of write_calendar_day.
        write_blanks(file, 12);
        const int n = length - at < DAYTIMER_CONTINUATION ? length - at : DAYTIMER_CONTINUATION;
        std::fwrite(text + at, 1, static_cast<size_t>(n), file);
    }
}

void forget_marked_dates(int kind) {
    // Kind 0 is DATES_LIST_CALENDAR; any other value means the tickler.
    const MarkedDates& m = kind == 0 ? CALENDAR_MARKS : TICKLER_MARKS;
    remove_marks(m);
}

int print_date_list(int operation, int number) { return marked_dates(CALENDAR_MARKS, operation, number); }

int tickler_print_date_list(int operation, int number) { return marked_dates(TICKLER_MARKS, operation, number); }

void report_day(const DayReport& p) {
    ModuleState& s = module_state;
    // An export returns before the change of mode_word below, so the caller still finds
    // MODE_EXPORT.
    if (s.mode_word == MODE_EXPORT) {
        export_day(p);
        return;
    }
    print_days(p);
    // Runs however print_days ended, also after the user gave up. A printout from the icon keeps
    // the mode, so the day's screen can go on.
    if (p.leaves_after_printout && day_report_state.from_printer_icon == 0) s.mode_word = MODE_LEAVE;
}

void calendar_report() { report_day(CALENDAR_REPORT); }

void tickler_report() { report_day(TICKLER_REPORT); }
