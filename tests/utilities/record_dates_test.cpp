// Dates between the day record buffers, the dates list and the current
// date.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "module_state.h"
#include "record_dates.h"
#include "utility_state.h"

namespace {

// Pairs a record's date field with the two functions that write and read it, so each test below
// runs unchanged on both buffers. take returns the year index; its argument is 0 to use the picked
// list entry and 1 to use the date already in the buffer.
struct Buffer {
    const char* name;
    char* date;
    void (*set)();
    int (*take)(int);
};

// GoogleTest finds this by its name and prints the buffer's name in failure messages instead of
// raw bytes.
void PrintTo(const Buffer& buffer, std::ostream* out) { *out << buffer.name; }

const Buffer BUFFERS[] = {
    {"calendar", utility_state.calendar_record.date, set_calendar_record_date, take_calendar_date},
    {"tickler", utility_state.tickler_record.date, set_tickler_record_date, take_tickler_date},
};

struct RecordDates : testing::TestWithParam<Buffer> {
    void SetUp() override {
        reset_module_state();
        reset_utility_state();
    }
};

TEST_P(RecordDates, CurrentDateIsWrittenAsMonthDayYear) {
    const Buffer& buffer = GetParam();
    struct Case {
        int month, day, year_index;
        const char* text;
    };
    // The year is written as the last two digits of 1993 + year_index: 7 gives 2000 and "00", 16
    // gives 2009 and "09".
    const Case cases[] = {{1, 1, 1, "01-01-94"}, {2, 29, 3, "02-29-96"}, {12, 31, 16, "12-31-09"},
                          {7, 4, 7, "07-04-00"}};
    for (const Case& c : cases) {
        module_state.current_month = c.month;
        module_state.current_day = c.day;
        module_state.year_index = c.year_index;
        buffer.set();
        EXPECT_STREQ(buffer.date, c.text);
    }
}

TEST_P(RecordDates, PickedListEntryBecomesTheCurrentDate) {
    const Buffer& buffer = GetParam();
    std::strcpy(module_state.list_slot_table[5].display_text, "12-31-96");
    module_state.slot_index = 5;
    // The buffer starts with a different date from the slot, so the checks show that the picked
    // entry replaced it.
    std::memcpy(buffer.date, "01-01-94", 9);
    EXPECT_EQ(buffer.take(0), 3);
    EXPECT_STREQ(buffer.date, "12-31-96");
    EXPECT_STREQ(utility_state.loaded_date, "12-31-96");
    EXPECT_EQ(module_state.current_month, 12);
    EXPECT_EQ(module_state.current_day, 31);
    EXPECT_EQ(module_state.day_of_year, 366);
    // 1994 to 1996 hold 365 + 365 + 366 = 1096 days; the expected number is one higher, as is 1887
    // for 1 March 1999 below.
    EXPECT_EQ(module_state.day_number, 1097);
}

TEST_P(RecordDates, FromTheBufferItselfWithoutTheList) {
    const Buffer& buffer = GetParam();
    // A decoy in the list: with argument 1 the buffer's own date must win. Its day of the year is
    // 31 + 28 + 1 = 60.
    std::strcpy(module_state.list_slot_table[0].display_text, "05-05-05");
    std::memcpy(buffer.date, "03-01-99", 9);
    EXPECT_EQ(buffer.take(1), 6);
    EXPECT_STREQ(buffer.date, "03-01-99");
    EXPECT_STREQ(utility_state.loaded_date, "03-01-99");
    EXPECT_EQ(module_state.current_month, 3);
    EXPECT_EQ(module_state.current_day, 1);
    EXPECT_EQ(module_state.day_of_year, 60);
    EXPECT_EQ(module_state.day_number, 1887);
}

TEST_P(RecordDates, DamagedDateIsHeldInsideTheRange) {
    const Buffer& buffer = GetParam();
    struct Case {
        const char* field;
        int month, day, year_index;
    };
    // A year before 1994 turns the whole date into 1 January 1994, losing month and day too.
    // Otherwise each part is held separately, and the day's limit depends on the month and year:
    // 29 February 1995 becomes the 28th.
    const Case cases[] = {
        {"06-15-90", 1, 1, 1},    // a year before the range
        {"13-40-05", 12, 31, 12}, // month and day past their ends
        {"04-31-01", 4, 30, 8},   // a day April does not have
        {"02-29-95", 2, 28, 2},
    };
    for (const Case& c : cases) {
        // Nine bytes are eight characters and the terminating zero.
        std::memcpy(buffer.date, c.field, 9);
        EXPECT_EQ(buffer.take(1), c.year_index) << c.field;
        EXPECT_EQ(module_state.current_month, c.month) << c.field;
        EXPECT_EQ(module_state.current_day, c.day) << c.field;
        EXPECT_STREQ(utility_state.loaded_date, c.field);  // kept as it was read
    }
}

// The buffer names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buffers, RecordDates, testing::ValuesIn(BUFFERS),
                         [](const testing::TestParamInfo<Buffer>& info) { return std::string(info.param.name); });

}  // namespace
