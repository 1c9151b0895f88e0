// Day flags from CALENDAR.TDB and TICKLER.TDB: by each record's own date,
// with the shared day numbers, a missing or empty file, and the failure
// paths (box, handle given back, pop-up or hand-back).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "edition_features.h"
#include "damaged_files.h"
#include "database.h"
#include "date_helpers.h"
#include "date_texts.h"
#include "day_flags.h"
#include "day_number.h"
#include "day_records.h"
#include "module_state.h"
#include "utility_state.h"
#include "utility_test_support.h"

namespace {

struct Store {
    const char* name;
    const char* file;
    const FieldDescriptor* fields;
    uint16_t record_size;
    void (*mark)();
    char* date;  // the record buffer's date field
    int popup_slot;
};

void PrintTo(const Store& store, std::ostream* out) { *out << store.name; }

const Store STORES[] = {
    {"calendar", CALENDAR_FILE, CALENDAR_FIELDS, CALENDAR_RECORD_SIZE, mark_calendar_days,
     utility_state.calendar_record.date, 1},
    {"tickler", TICKLER_FILE, TICKLER_FIELDS, TICKLER_RECORD_SIZE, mark_tickler_days,
     utility_state.tickler_record.date, 0},
};

// The key text of a date given as MM-DD-YY.
std::string key_of(const char* date) {
    int month = 0, day = 0, year_index = 0;
    parse_date_field(date, &month, &day, &year_index);
    module_state.current_month = month;
    module_state.current_day = day;
    module_state.year_index = year_index;
    compute_day_of_year();
    compute_day_number();
    char key[DAY_KEY_TEXT_SIZE];
    day_number_key(module_state.day_number, key);
    return key;
}

// Makes the store's database with one record per date, each under its own
// date's key (or under `key` when given).
void store_days(const Store& store, const std::vector<std::pair<std::string, std::string>>& days) {
    ASSERT_EQ(db_create(store.file, store.record_size, DAY_RECORD_FIELD_COUNT, store.fields), 0);
    Database* db = db_open(store.file, "r+", DAY_RECORD_FIELD_COUNT, store.fields);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    for (const auto& [date, key] : days) {
        std::vector<char> record(store.record_size, '\0');
        const std::string k = key.empty() ? key_of(date.c_str()) : key;
        std::memcpy(record.data(), k.c_str(), 5);
        std::memcpy(record.data() + 5, date.c_str(), 9);
        std::memcpy(record.data() + 14, "a line", 6);
        ASSERT_EQ(db_insert(db, record.data()), 0) << date;
    }
    ASSERT_EQ(db_close(db), 0);
}

// The flagged days of the month month/year_index after the store's marking.
std::string flagged(const Store& store, int month, int year_index) {
    module_state.current_month = month;
    module_state.current_day = 1;
    module_state.year_index = year_index;
    store.mark();
    std::string days;
    for (int d = 1; d <= 31; d++) {
        if (utility_state.day_flags[d] == '1') days += std::to_string(d) + " ";
        else if (utility_state.day_flags[d] != '0') days += "?" + std::to_string(d) + " ";
    }
    return days;
}

struct DayFlags : testing::TestWithParam<Store> {
    ScratchDir scratch;
    void SetUp() override {
        reset_module_state();
        reset_utility_state();
    }
};

TEST_P(DayFlags, DaysOfTheMonthByTheirOwnDates) {
    const Store& store = GetParam();
    store_days(store, {{"03-05-96", ""}, {"03-31-96", ""}, {"04-01-96", ""}, {"03-07-97", ""},
                       {"02-29-96", ""}, {"03-12-00", ""}});
    std::memcpy(store.date, "11-22-03", 9);
    EXPECT_EQ(flagged(store, 3, 3), "5 31 ");
    EXPECT_EQ(flagged(store, 2, 3), "29 ");
    EXPECT_EQ(flagged(store, 3, 4), "7 ");
    EXPECT_EQ(flagged(store, 3, 7), "12 ");
    // Day 31 of March does not stay flagged in May, which has no record on it.
    EXPECT_EQ(flagged(store, 3, 3), "5 31 ");
    EXPECT_EQ(flagged(store, 5, 3), "");
    // The record buffer's date is the one it held before.
    EXPECT_STREQ(store.date, "11-22-03");
}

TEST_P(DayFlags, SharedDayNumberFlagsOnlyTheDayTheRecordHolds) {
    const Store& store = GetParam();
    ASSERT_EQ(key_of("12-31-96"), "1097");
    ASSERT_EQ(key_of("01-01-97"), "1097");
    store_days(store, {{"12-31-96", ""}, {"12-31-04", ""}});
    EXPECT_EQ(flagged(store, 12, 3), "31 ");
    EXPECT_EQ(flagged(store, 1, 4), "");
    EXPECT_EQ(flagged(store, 12, 11), "31 ");
    EXPECT_EQ(flagged(store, 1, 12), "");
}

TEST_P(DayFlags, DamagedDateOutsideTheMonthFlagsNothing) {
    const Store& store = GetParam();
    store_days(store, {{"03-45-96", "0100"}, {"03-00-96", "0101"}, {"0:-05-96", "0102"}, {"03-06-96", ""}});
    EXPECT_EQ(flagged(store, 3, 3), "6 ");
}

TEST_P(DayFlags, MissingOrEmptyFileFlagsNothing) {
    const Store& store = GetParam();
    std::memset(utility_state.day_flags, '1', DAY_FLAG_COUNT);
    std::memcpy(store.date, "07-04-00", 9);
    EXPECT_EQ(flagged(store, 7, 7), "");
    EXPECT_STREQ(store.date, "07-04-00");
    EXPECT_FALSE(path_exists(store.file));  // a read never creates the file
    store_days(store, {});
    EXPECT_EQ(flagged(store, 7, 7), "");
    EXPECT_STREQ(store.date, "07-04-00");
}

// Makes the one stored record's key disagree with its index: the record's
// own key bytes in the record file are changed.
void damage_key(const Store& store) {
    store_days(store, {{"02-29-96", ""}});
    std::string bytes = read_file(store.file);
    ASSERT_GT(bytes.size(), 32u);
    ASSERT_EQ(bytes.substr(28, 4), "0791");
    bytes[31] = '2';
    ASSERT_TRUE(write_file(store.file, bytes));
}

TEST_P(DayFlags, FailedWalkInsideThePopUpShowsTheBoxAndGivesTheHandleBack) {
    // The damage is met by the step under test, not by the open.
    const WholeCheckOff large;
    const Store& store = GetParam();
    damage_key(store);
    std::string keys;
    for (int i = 0; i < 15; i++) keys += "key Enter\n";
    ASSERT_TRUE(write_file("keys.txt", keys));
    const std::string trace = scratch.dir + "/trace.txt";
    const int status = run_forked([&]() {
        setenv("TAVRO_INPUT", "keys.txt", 1);
        setenv("TAVRO_TRACE", trace.c_str(), 1);
        setenv("TAVRO_CLOCK", "virtual", 1);
        module_state.utility_active[store.popup_slot] = 1;
        std::memcpy(store.date, "09-09-99", 9);
        // More failures than the engine has database slots.
        for (int i = 0; i < 12; i++) {
            if (flagged(store, 2, 3) != "") return 10;
            if (std::strcmp(store.date, "09-09-99") != 0) return 11;
        }
        Database* db = db_open(store.file, "r", DAY_RECORD_FIELD_COUNT, store.fields);
        if (db == nullptr) return 12;
        db_close(db);
        return 0;
    });
    EXPECT_EQ(status, 0);
    const std::string lines = read_file(trace);
    size_t boxes = 0;
    for (size_t at = lines.find("db status 100"); at != std::string::npos; at = lines.find("db status 100", at + 1))
        boxes++;
    EXPECT_EQ(boxes, 12u) << lines;
}

TEST_P(DayFlags, FailedWalkOutsideThePopUpHandsBack) {
    // The damage is met by the step under test, not by the open.
    const WholeCheckOff large;
    const Store& store = GetParam();
    damage_key(store);
    // The fonts, which the failed start's error box loads again.
    for (const char* font : {"HLV13.GFT", "HLV16.GFT", "HLV20.GFT", "SSM15.GFT", "BIT5X8.GFT", "BIT5X7.GFT"})
        ASSERT_TRUE(write_file(font, read_file(std::string(TAVRO_FONT_DIR) + "/" + font)));
    ASSERT_TRUE(write_file("keys.txt", "key Enter\nkey Enter\nkey Enter\n"));
    const std::string trace = scratch.dir + "/trace.txt";
    const int status = run_forked([&]() {
        setenv("TAVRO_INPUT", "keys.txt", 1);
        setenv("TAVRO_TRACE", trace.c_str(), 1);
        setenv("TAVRO_CLOCK", "virtual", 1);
        setenv("TAVRO_BIN", scratch.dir.c_str(), 1);  // no main menu program there
        module_state.module_id = MODULE_CALENDAR;
        flagged(store, 2, 3);
        return 20;  // not reached: the hand-back ends the program
    });
    EXPECT_EQ(status, 1);
    const std::string lines = read_file(trace);
    const size_t box = lines.find("db status 100");
    ASSERT_NE(box, std::string::npos) << lines;
    EXPECT_NE(lines.find(std::string("start failed ") + DAY_MENU_NAME, box + 1), std::string::npos) << lines;
    EXPECT_NE(lines.find("start error 0", box + 1), std::string::npos) << lines;
}

INSTANTIATE_TEST_SUITE_P(Stores, DayFlags, testing::ValuesIn(STORES),
                         [](const testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });

}  // namespace
