// The month table: its contents against an independent calendar, the day
// grid's cells, and its read from MONTHS.TDB as tavro-init makes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "database.h"
#include "date_texts.h"
#include "module_state.h"
#include "month_table.h"
#include "utility_state.h"
#include "utility_test_support.h"

namespace {

// Index 1 stands for 1994 and 16 for 2009, hence 1993 + index throughout. Weekdays count from 0
// for Sunday to 6 for Saturday.
TEST(MonthTable, FirstWeekdayOfEveryMonthMatchesTheCalendar) {
    for (int index = 1; index <= 16; index++)
        for (int month = 1; month <= 12; month++)
            EXPECT_EQ(month_first_weekday(index, month), zeller_weekday(1993 + index, month, 1))
                << month << "/" << 1993 + index;
    EXPECT_EQ(month_first_weekday(1, 1), 6);  // January 1994 begins on a Saturday
    // An index outside 1 to 16 or a month past 12 yields -1, which no real weekday can equal.
    EXPECT_EQ(month_first_weekday(0, 1), -1);
    EXPECT_EQ(month_first_weekday(17, 1), -1);
    EXPECT_EQ(month_first_weekday(1, 13), -1);
}

TEST(MonthTable, RecordHoldsTheKeyWordAndTwelveWeekdayWords) {
    MonthTableRecord record;
    make_month_table_record(&record, 3);
    // Read as raw bytes to pin the stored layout: 16-bit words, low byte first. The key fills
    // bytes 0 and 1, so month m starts at byte 2 * m; December is bytes 24 and 25.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], 0);
    for (int month = 1; month <= 12; month++) {
        EXPECT_EQ(bytes[2 * month], zeller_weekday(1996, month, 1)) << month;
        EXPECT_EQ(bytes[2 * month + 1], 0);
    }
}

TEST(MonthTable, DayCellsOfJanuary1994) {
    reset_module_state();
    // The cell check is passed only column, row and first weekday, so month and year go into
    // module_state beforehand.
    module_state.current_month = 1;
    module_state.year_index = 1;
    for (int column = 0; column < 6; column++) EXPECT_EQ(check_day_cell(column, 0, 6), DAY_CELL_EMPTY) << column;
    EXPECT_EQ(check_day_cell(6, 0, 6), 0);  // day 1
    EXPECT_EQ(check_day_cell(0, 5, 6), 0);  // day 30
    EXPECT_EQ(check_day_cell(1, 5, 6), 0);  // day 31
    // With first weekday 6, row 5 column 2 would be day 35 + 2 - 6 + 1 = 32, past the end of
    // January.
    EXPECT_EQ(check_day_cell(2, 5, 6), DAY_CELL_EMPTY);
}

TEST(MonthTable, EveryMonthsGridHoldsExactlyItsDaysInTheirColumns) {
    for (int index = 1; index <= 16; index++) {
        for (int month = 1; month <= 12; month++) {
            reset_module_state();
            module_state.current_month = month;
            module_state.year_index = index;
            const int year = 1993 + index;
            const int first = month_first_weekday(index, month);
            int days = 0;
            // Six rows are needed: a 31-day month beginning on Saturday reaches cell 6 + 31 = 37,
            // beyond the 35 cells of five rows.
            for (int row = 0; row <= 5; row++) {
                for (int column = 0; column < 7; column++) {
                    if (check_day_cell(column, row, first) != 0) continue;
                    days++;
                    const int day = 7 * row + column - first + 1;
                    EXPECT_EQ(zeller_weekday(year, month, day), column) << month << "/" << day << "/" << year;
                }
            }
            // The column check alone would pass if a day were left out; the count catches missing
            // and extra cells.
            EXPECT_EQ(days, real_month_length(year, month)) << month << "/" << year;
        }
    }
}

// A data directory made by tavro-init, entered for the test.
struct MonthTableRead : testing::Test {
    ScratchDir scratch;
    void SetUp() override {
        reset_module_state();
        reset_utility_state();
        const ProgramRun run = run_program(TAVRO_INIT_PATH, {"tavro-init", "data"});
        // A fatal failure here keeps the test body from running without its data.
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(chdir("data"), 0);
    }
};

TEST_F(MonthTableRead, EachYearsRecordIsReadByItsKeyWord) {
    for (int index = 1; index <= 16; index++) {
        // Clearing first means last year's weekdays cannot pass for a fresh read. The key is set
        // afterwards because the same buffer carries it into the load.
        std::memset(&utility_state.month_table_record, 0, sizeof utility_state.month_table_record);
        set_month_table_word(utility_state.month_table_record.key, index);
        load_month_table();
        EXPECT_EQ(module_state.back_out_flag, 0);
        EXPECT_EQ(module_state.mode_word, 0);
        EXPECT_EQ(month_table_word(utility_state.month_table_record.key), index);
        for (int month = 1; month <= 12; month++)
            EXPECT_EQ(month_table_word(utility_state.month_table_record.first_weekday[month - 1]),
                      zeller_weekday(1993 + index, month, 1))
                << month << "/" << 1993 + index;
    }
    // Every read gave its handle back: the engine's tables still take a
    // full set of databases.
    Database* open[10];
    // All ten handles are held open together before any is closed. The checks are non-fatal so
    // that the closing loop still runs, skipping nulls.
    for (Database*& db : open) {
        db = db_open(MONTH_TABLE_FILE, "r", MONTH_TABLE_FIELD_COUNT, MONTH_TABLE_FIELDS);
        EXPECT_NE(db, nullptr);
    }
    for (Database* db : open)
        if (db != nullptr) db_close(db);
}

TEST_F(MonthTableRead, KeyNotStoredLeavesTheBufferAsItWas) {
    MonthTableRecord before;
    // A nonzero pattern makes any partial write or clearing show up in the comparison. Key 17 is
    // one past the last year stored.
    std::memset(&before, 0x5A, sizeof before);
    set_month_table_word(before.key, 17);
    utility_state.month_table_record = before;
    load_month_table();
    EXPECT_EQ(std::memcmp(&utility_state.month_table_record, &before, sizeof before), 0);
    // An absent key is no failure: unlike a missing file, it sets neither the back-out flag nor
    // the leave mode.
    EXPECT_EQ(module_state.back_out_flag, 0);
    EXPECT_EQ(module_state.mode_word, 0);
}

TEST(MonthTableMissing, BoxThenBackOutAndLeave) {
    ScratchDir scratch;
    ASSERT_TRUE(write_file("keys.txt", "key Enter\n"));
    const std::string trace = scratch.dir + "/trace.txt";
    // The load runs in a child process, so its environment and state changes stay out of the other
    // tests. Results come back as the exit status: 10 for the wrong back-out flag, 11 for the
    // wrong mode.
    const int status = run_forked([&]() {
        setenv("TAVRO_INPUT", "keys.txt", 1);
        setenv("TAVRO_TRACE", trace.c_str(), 1);
        setenv("TAVRO_CLOCK", "virtual", 1);
        reset_module_state();
        reset_utility_state();
        set_month_table_word(utility_state.month_table_record.key, 1);
        load_month_table();
        if (module_state.back_out_flag != 99) return 10;
        if (module_state.mode_word != MODE_LEAVE) return 11;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_NE(read_file(trace).find("db missing 11"), std::string::npos) << read_file(trace);
    EXPECT_FALSE(path_exists("MONTHS.TDB"));  // a read never creates the file
}

}  // namespace
