// The calendar day run in this process as the calendar pop-up runs it
// (utility_active set, so a database failure returns instead of handing
// back): the date title and key, and the failure paths, which must close
// the database they opened.
#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "../shell/dialog_test_support.h"
#include "calendar_day.h"
#include "database.h"
#include "date_helpers.h"
#include "day_number.h"
#include "day_records.h"
#include "event_import.h"
#include "module_program.h"
#include "utility_state.h"
#include "damaged_files.h"
#include "clock.h"

const ModuleProgram module_program = {"TAVRO9.EXE", "PTAVRO3.EXE", 1, 9, 3, MODULE_CALENDAR, 9};

namespace {

class CalendarDayTest : public DialogTest {
protected:
    // The globals outlive a single test, so they are reset first. The calendar's own settings
    // follow, where no reset can undo them.
    void SetUp() override {
        DialogTest::SetUp();
        reset_utility_state();
        reset_calendar_day_state();
        module_state.module_id = MODULE_CALENDAR;
        module_state.utility_active[CALENDAR_WORD] = 1;
        module_state.key_icon_switch = KEY_ICONS_OFF;
        module_state.pointer_style = POINTER_STYLE_ARROW;
        for (int i = 0; i < DAY_RECORD_FIELD_COUNT; i++) slot_fields[i] = CALENDAR_FIELDS[i];
        // The copied fields get an index name of their own. SLOTS.TDB therefore stays usable after
        // a test has damaged the calendar's index.
        std::strcpy(slot_fields[0].index_name, "SLOTS.TDX");
        ASSERT_EQ(db_create("SLOTS.TDB", CALENDAR_RECORD_SIZE, DAY_RECORD_FIELD_COUNT, slot_fields), 0);
    }

    // year_index 1 is 1994, so 8 is 2001. For March 15, 2001 the key becomes 2631: January 1 of
    // that year is 2558, and 73 days follow.
    void set_date(int month, int day, int year_index) {
        module_state.current_month = month;
        module_state.current_day = day;
        module_state.year_index = year_index;
        compute_day_of_year();
        compute_day_number();
    }

    // A stored day under its own key.
    static bool store_day(const char* key, const char* date, const char* line1) {
        // Creates the file only when it is missing, so a later call adds a day to those already
        // stored.
        if (access(CALENDAR_FILE, F_OK) != 0 &&
            db_create(CALENDAR_FILE, CALENDAR_RECORD_SIZE, DAY_RECORD_FIELD_COUNT, CALENDAR_FIELDS) != 0)
            return false;
        Database* db = db_open(CALENDAR_FILE, "r+", DAY_RECORD_FIELD_COUNT, CALENDAR_FIELDS);
        if (db == nullptr) return false;
        // The zeroed record supplies the terminators that the two memcpy calls leave out, and it
        // empties the lines not set here.
        CalendarDayRecord r{};
        std::memcpy(r.key, key, 4);
        std::memcpy(r.date, date, 8);
        std::strcpy(r.lines[0], line1);
        const bool ok = db_lock(db, DB_LOCK_WRITE) == 0 && db_insert(db, &r) == 0;
        // db_close stands first in the condition, so the database is closed even when the lock or
        // the insert failed.
        return db_close(db) == 0 && ok;
    }

    // Every database slot is free again: ten databases open at once.
    bool all_slots_free() {
        Database* open_ones[10] = {};
        bool ok = true;
        for (Database*& db : open_ones) {
            // Each handle stays open until all ten have been tried. A database left open by the
            // code under test takes up a slot, and one of these opens then returns null.
            db = db_open("SLOTS.TDB", "r", DAY_RECORD_FIELD_COUNT, slot_fields);
            ok = ok && db != nullptr;
        }
        // Whatever did open is closed even when the check fails, so the check itself holds no
        // slots afterwards.
        for (Database* db : open_ones)
            if (db != nullptr) db_close(db);
        return ok;
    }

    FieldDescriptor slot_fields[DAY_RECORD_FIELD_COUNT];
};

struct TitleCase {
    int month, day, year_index;
    const char* title;
    const char* key;
};

TEST_F(CalendarDayTest, DateTitleTextAndKey) {
    // Keys are padded with zeros to four digits. December 31, 1996 and January 1, 1997 share the
    // key 1097, so a key alone does not identify a date.
    const TitleCase cases[] = {
        {1, 1, 1, "Saturday - January 1, 1994", "0001"},
        {2, 29, 3, "Thursday - February 29, 1996", "0791"},
        {12, 31, 3, "Tuesday - December 31, 1996", "1097"},
        {1, 1, 4, "Wednesday - January 1, 1997", "1097"},
        {12, 31, 16, "Thursday - December 31, 2009", "5845"},
    };
    for (const TitleCase& c : cases) {
        set_date(c.month, c.day, c.year_index);
        EXPECT_EQ(calendar_date_title(TITLE_TEXT_ONLY), 0);
        EXPECT_STREQ(module_state.edit_buffer, c.title);
        EXPECT_STREQ(utility_state.calendar_record.key, c.key);
        // Key and buffer are cleared between the two calls. The second call must then write the
        // key itself, and text left by the first cannot hide a change to the buffer.
        std::memset(utility_state.calendar_record.key, 0, DAY_KEY_SIZE);
        module_state.edit_buffer[0] = '\0';
        EXPECT_EQ(calendar_date_title(TITLE_KEY_ONLY), 0);
        EXPECT_STREQ(utility_state.calendar_record.key, c.key);
        EXPECT_STREQ(module_state.edit_buffer, "") << "the key alone leaves the buffer";
    }
}

TEST_F(CalendarDayTest, FailedSearchWhileLoadingClosesTheDatabase) {
    // The damage is met by the step under test, not by the open.
    const WholeCheckOff large;
    ASSERT_TRUE(store_day("2631", "03-15-01", "Stored"));
    ASSERT_TRUE(damage_index_root(CALENDAR_INDEX_FILE));
    set_date(3, 15, 8);
    module_state.mode_word = MODE_NEW;
    module_state.sub_mode = SUB_MODE_SET_DATE;
    script("key Enter\n");
    calendar_day_screen();
    const std::vector<std::string> lines = new_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "db status 100"), lines.end());
    EXPECT_EQ(module_state.mode_word, MODE_NEW) << "the mode it had";
    EXPECT_TRUE(all_slots_free());
}

TEST_F(CalendarDayTest, FailedInsertWhileSavingClosesTheDatabase) {
    // The damage is met by the step under test, not by the open.
    const WholeCheckOff large;
    set_date(3, 15, 8);
    module_state.mode_word = MODE_NEW;
    module_state.sub_mode = SUB_MODE_SET_DATE;
    calendar_day_screen();  // no file yet: an empty day
    ASSERT_TRUE(store_day("2630", "03-14-01", "Other day"));
    ASSERT_TRUE(damage_index_root(CALENDAR_INDEX_FILE));
    script("text Typed\nkey F2\nkey Enter\n");
    calendar_day_editor();
    const std::vector<std::string> lines = new_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "db status 55"), lines.end());
    EXPECT_TRUE(all_slots_free());
}

TEST_F(CalendarDayTest, HourLabelsAreDrawnTwiceOnePixelApart) {
    // Rows are 22 pixels apart from the given y: 9:00 is the fifth row, at 115 + 4 * 22 = 203.
    // Labels with two-digit hours start 7 pixels further left, at 32 instead of 39.
    draw_calendar_hours(115);
    // Each label at its place and once more one pixel to the right: the
    // left column 5:00 .. 12:00, the right one 1:00 .. 8:00 PM.
    const struct {
        const char* label;
        int x, y;
    } hours[] = {{"5:00", 39, 115},  {"9:00", 39, 203},  {"10:00", 32, 225}, {"12:00", 32, 269},
                 {"1:00", 329, 115}, {"5:00", 329, 203}, {"8:00", 329, 269}};
    std::vector<std::string> places;
    for (const std::string& l : lines_starting("text ")) {
        char font[16], label[16];
        int x = 0, y = 0, colour = 0;
        // Only lines that yield all five values count. The widths of 15 leave room for the
        // terminator in the 16-byte arrays.
        if (std::sscanf(l.c_str(), "text %15s %d %d %d \"%15[^\"]\"", font, &x, &y, &colour, label) == 5)
            places.push_back(std::string(label) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    for (const auto& h : hours) {
        for (int dx = 0; dx <= 1; dx++) {
            const std::string place = std::string(h.label) + " " + std::to_string(h.x + dx) + " " + std::to_string(h.y);
            // The count must be exactly one, so a label drawn too often fails as well as a missing
            // one. The x in the text keeps the two 5:00 labels apart.
            EXPECT_EQ(std::count(places.begin(), places.end(), place), 1) << place;
        }
    }
    // "AM" and "PM" too, right-aligned at 194 and 484 on y 101.
    for (const char* label : {"AM", "PM"}) {
        std::vector<int> xs;
        for (const std::string& p : places)
            if (p.rfind(std::string(label) + " ", 0) == 0) xs.push_back(std::stoi(p.substr(3)));
        // The places keep the order of drawing, so xs[0] is the first drawing and xs[1] the one
        // shifted right.
        ASSERT_EQ(xs.size(), 2u) << label;
        EXPECT_EQ(xs[1], xs[0] + 1) << label;
    }
}

TEST_F(CalendarDayTest, PrinterIconShowsThePrinterFlag) {
    // The icon's body: white while the printer is there, colour 9 while
    // printing goes to the print file.
    const struct {
        int flag, style, body;
    } cases[] = {{0, 3, 9}, {1, 5, 15}, {2, 5, 15}};
    for (const auto& c : cases) {
        module_state.printer_flag = c.flag;
        // Reset for each case, since flags 1 and 2 both expect style 5 and a value left from the
        // case before would pass.
        module_state.printer_icon_style = 0;
        draw_calendar_icons();
        EXPECT_EQ(module_state.printer_icon_style, c.style) << c.flag;
        EXPECT_EQ(gfx_get_pixel(485 + 20, 58 + 8), c.body) << c.flag;
    }
}

TEST_F(CalendarDayTest, PrintOfADayWithoutACalendarFileIsEmptyAndKeepsTheFieldCode) {
    // A print from the dates list: the date of the picked entry, no file.
    std::memcpy(module_state.list_slot_table[0].display_text, "03-15-01", 8);
    module_state.slot_index = 0;
    module_state.mode_word = MODE_PRINT;
    module_state.sub_mode = 0;
    module_state.field_code = 921;
    // Text is left in the first and the last line, so the check at the end fails unless the whole
    // record is cleared when no file exists.
    std::strcpy(utility_state.calendar_record.lines[0], "Left from another day");
    std::strcpy(utility_state.calendar_record.lines[15], "And another");
    calendar_day_screen();
    EXPECT_EQ(module_state.sub_mode, SUB_MODE_PRINT);
    EXPECT_EQ(module_state.field_code, 921);
    EXPECT_STREQ(utility_state.calendar_record.date, "03-15-01");
    // No test code sets the current date here, so the key has to be worked out from the picked
    // entry's text.
    EXPECT_STREQ(utility_state.calendar_record.key, "2631");
    for (int line = 0; line < CALENDAR_LINES; line++) EXPECT_STREQ(utility_state.calendar_record.lines[line], "") << line;
}

// A file of 60 good days: every day is stored and its count drawn, and
// the pauses after the stored days end after the first six (6 ticks each,
// about 2 seconds in all), so a long import runs at the engine's speed.
TEST_F(CalendarDayTest, ImportPausesOnlyAfterItsFirstDays) {
    ASSERT_TRUE(store_day("0001", "01-01-94", "Kept"));
    std::string lines;
    for (int d = 1; d <= 60; d++) {
        char line[32];
        std::snprintf(line, sizeof line, "%02d-%02d-95|Day %d\n", d / 28 + 1, d % 28 + 1, d);
        lines += line;
    }
    FILE* f = std::fopen("DAYS.TXT", "w");
    ASSERT_NE(f, nullptr);
    std::fputs(lines.c_str(), f);
    std::fclose(f);
    std::strcpy(event_import_state.file_to_import, "DAYS.TXT");
    const uint32_t before = clock_ticks();
    EXPECT_EQ(read_calendar_import_file(1), 0);
    const uint32_t waited = clock_ticks() - before;
    EXPECT_EQ(module_state.records_loaded, 60);
    EXPECT_GE(waited, 36u) << "the first six days still pause";
    EXPECT_LT(waited, 48u) << "no pause after the sixth day";
    // The count is drawn for each day, the last one too.
    size_t counts = 0;
    for (const std::string& line : lines_starting("text "))
        if (line.find("\"60\"") != std::string::npos) counts++;
    EXPECT_GE(counts, 1u);
}

}  // namespace
