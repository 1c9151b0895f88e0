// The weekly window's week arithmetic and the sales quota lookup in this
// process (the account build's tables): which weeks a month owns, where
// the window stands, the sum a commit leaves, and the quota read from a
// QUOTAS.TDB made in a scratch directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "test_processes.h"
#include "forecaster.h"
#include "forecaster_calls.h"
#include "module_program.h"
#include "module_state.h"
#include "sales_quota.h"
#include "weekly_forecast.h"

// Drives the weekly window's arithmetic and the quota lookup directly through shared globals, with
// no screen or script. A test puts its input into the forecast record or the module state, calls
// the code and compares what is left there. Both halves deliver their result as text in the
// module's edit buffer, so a test must read it before the next call replaces it.
const ModuleProgram module_program = {"TAVRO5.EXE", "TAVRO5.EXE", 0, 5, 5, MODULE_SALES_FORECASTER, 0};

namespace {

// Points into the shared forecast record itself, so writes through it change the record. Weeks
// count from 0.
char* week(int w) { return forecast_field(FORECAST_WEEKS_FIELD) + WEEK_AMOUNT_SIZE * w; }

// The slot is cleared first so that a shorter amount leaves no tail of a longer one. The copy
// brings no terminator; the text must be shorter than the slot for the cleared bytes to end it.
void set_week(int w, const char* text) {
    std::memset(week(w), 0, WEEK_AMOUNT_SIZE);
    std::memcpy(week(w), text, std::strlen(text));
}

TEST(WeeklyForecast, MonthsOwnTheirWeeksInTheFourFourFivePattern) {
    const int first[12] = {0, 4, 8, 13, 17, 21, 26, 30, 34, 39, 43, 47};
    // Running total of the weeks handed out so far: month index 2 starts at 4 + 4 = 8 and owns
    // five, so index 3 must start at 13. Four quarters of 13 weeks end at 52.
    int next = 0;
    for (int n = 0; n < 12; n++) {
        EXPECT_EQ(weekly_first_week(n), first[n]) << n;
        EXPECT_EQ(weekly_first_week(n), next) << "weeks follow on without a gap";
        EXPECT_EQ(weekly_week_count(n), n % 3 == 2 ? 5 : 4) << n;
        next += weekly_week_count(n);
    }
    EXPECT_EQ(next, FORECAST_WEEKS);
}

TEST(WeeklyForecast, WindowStandsOverItsMonthAndOnTheScreen) {
    struct Case {
        int month, x, y;
    };
    // Index 5 breaks the even spacing of the columns, since its window has to stop at the right
    // edge. The second half-year repeats the same x positions 35 pixels lower.
    const Case cases[] = {{0, 21, 110}, {1, 110, 110}, {4, 410, 110}, {5, 469, 110}, {6, 21, 145}, {11, 469, 145}};
    for (const Case& c : cases) {
        EXPECT_EQ(weekly_window_x(c.month), c.x) << c.month;
        EXPECT_EQ(weekly_window_y(c.month), c.y) << c.month;
        // The area reaches from 20 pixels left of x to 170 right of it. For x 469 that ends at
        // 639, the last column allowed.
        EXPECT_GE(weekly_window_x(c.month) - 20, 0);
        EXPECT_LE(weekly_window_x(c.month) + 170, 639);
    }
}

TEST(WeeklyForecast, LoadAndCommitTouchOnlyTheMonthsWeeks) {
    std::memset(forecaster_state.record, 0, sizeof forecaster_state.record);
    for (int w = 0; w < FORECAST_WEEKS; w++) set_week(w, "1.00");
    // Month 9 (the third month of the third quarter): weeks 35..39.
    load_weekly_amounts(8);
    // Changing the record after the load shows that the window works on its own copy: the buffer
    // must still hold 1.00.
    set_week(34, "9.00");
    for (int j = 0; j < 5; j++) EXPECT_STREQ(weekly_forecast_state.weeks[j], "1.00");
    const char* typed[5] = {"100.00", "100.00", "100.00", "100.00", "100.50"};
    for (int j = 0; j < 5; j++) std::strcpy(weekly_forecast_state.weeks[j], typed[j]);
    commit_weekly_amounts(8);
    // Four times 100.00 plus 100.50; the cents must survive the sum.
    EXPECT_STREQ(module_state.edit_buffer, "500.50");
    for (int w = 0; w < FORECAST_WEEKS; w++) {
        const bool owned = w >= 34 && w <= 38;
        EXPECT_STREQ(week(w), owned ? typed[w - 34] : "1.00") << w;
    }
    // A commit also empties the buffer, so these weeks cannot show up under another month.
    EXPECT_EQ(weekly_forecast_state.weeks[0][0], '\0');

    // A four-week month leaves the buffer's fifth entry out; nothing gives "0.00".
    load_weekly_amounts(6);
    for (int j = 0; j < 4; j++) std::strcpy(weekly_forecast_state.weeks[j], "0.00");
    // Month index 6 owns weeks 26 to 29. A fifth entry taken by mistake would spoil the sum and
    // overwrite week 30, which belongs to the next month.
    std::strcpy(weekly_forecast_state.weeks[4], "77.00");
    commit_weekly_amounts(6);
    EXPECT_STREQ(module_state.edit_buffer, "0.00");
    EXPECT_STREQ(week(30), "1.00");
}

class SalesQuotaTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = make_temp_dir();
        ASSERT_FALSE(root.empty());
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(root.c_str()), 0);
        // Filled with junk so that a blank result proves the lookup wrote an empty text, not that
        // the buffer happened to start empty.
        std::memset(module_state.edit_buffer, 'x', sizeof module_state.edit_buffer);
    }
    void TearDown() override {
        // The working directory must be restored before the scratch directory under it is removed.
        ASSERT_EQ(chdir(old_dir), 0);
        remove_tree(root);
    }
    void seed(const char* key, const char* account, const char* both, const char* product, const char* category) {
        QuotaRecord r{};
        std::strcpy(r.key, key);
        std::strcpy(r.quotas[0], account);
        std::strcpy(r.quotas[1], both);
        std::strcpy(r.quotas[2], product);
        std::strcpy(r.quotas[3], category);
        // Created on the first call only, so a test can seed several years into one file.
        if (access(QUOTA_FILE, F_OK) != 0) {
            ASSERT_EQ(db_create(QUOTA_FILE, sizeof(QuotaRecord), QUOTA_FIELD_COUNT, QUOTA_FIELDS), 0);
        }
        Database* db = db_open(QUOTA_FILE, "r+", QUOTA_FIELD_COUNT, QUOTA_FIELDS);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
        EXPECT_EQ(db_insert(db, &r), 0);
        EXPECT_EQ(db_close(db), 0);
    }
    // The type and year go in through the module state, and the answer comes back as a copy of the
    // edit buffer, so results of successive calls can be compared.
    std::string quota(int type, int year_index) {
        module_state.forecast_type = type;
        module_state.year_index = year_index;
        load_sales_quota(5, 0, 0);
        return module_state.edit_buffer;
    }
    std::string root;
    char old_dir[4096];
};

TEST_F(SalesQuotaTest, KeysOfTheFiscalYears) {
    EXPECT_EQ(quota_key_char(1), '1');
    EXPECT_EQ(quota_key_char(9), '9');
    // The key is one character, '0' plus the year index, and simply runs on through ASCII after
    // '9': 10 gives ':' and 16 gives '@'. Indexes outside 1 to 16 give 0.
    EXPECT_EQ(quota_key_char(10), ':');
    EXPECT_EQ(quota_key_char(16), '@');
    EXPECT_EQ(quota_key_char(0), 0);
    EXPECT_EQ(quota_key_char(17), 0);
}

TEST_F(SalesQuotaTest, NoQuotaFileLeavesTheQuotaBlank) {
    EXPECT_EQ(quota(1, 2), "");
    EXPECT_NE(access(QUOTA_FILE, F_OK), 0) << "nothing is created";
}

TEST_F(SalesQuotaTest, EachForecastTypeReadsItsOwnQuotaOfTheYear) {
    seed("2", "1000.00", "2000.00", "3000.00", "4000.00");
    seed(":", "10.00", "20.00", "30.00", "40.00");
    EXPECT_EQ(quota(1, 2), "1000.00");
    EXPECT_EQ(quota(2, 2), "2000.00") << "not the account quota stored beside it";
    EXPECT_EQ(quota(3, 2), "3000.00");
    EXPECT_EQ(quota(4, 2), "4000.00");
    EXPECT_EQ(quota(2, 10), "20.00") << "fiscal 2003 under the key ':'";
    EXPECT_EQ(quota(1, 3), "") << "a year without a record";
    EXPECT_EQ(quota(0, 2), "") << "no forecast type";
    // The year 10 lookup before this used the record ':', so finding '2' here shows that the
    // record is read even when no type selects a quota from it.
    EXPECT_EQ(sales_quota_state.record.key[0], '2');
}

TEST_F(SalesQuotaTest, AnEmptyQuotaOfTheTypeIsBlank) {
    seed("4", "500.00", "", "0", "");
    EXPECT_EQ(quota(2, 4), "");
    EXPECT_EQ(quota(3, 4), "0") << "the text is handed over; the report weighs its value";
}

}  // namespace
