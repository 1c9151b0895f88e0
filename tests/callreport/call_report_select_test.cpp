// The report selection's page arithmetic and its walks over SCALLREP.TDB,
// run in this process: which of the customer's reports a page lists, and
// which report an entry of a page loads, with other customers' reports
// around them in key order.
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "../shell/dialog_test_support.h"
#include "call_report_calls.h"
#include "call_report_record.h"
#include "call_report_select.h"
#include "list_page.h"
#include "list_scroll_bars.h"
#include "call_report_state.h"
#include "database.h"
#include "module_program.h"

const ModuleProgram module_program = {"TAVRO7.EXE", "TAVRO7.EXE", 1, 7, 7, MODULE_SALES_CALL_REPORT, 0};

namespace {

// The page shown is block_counter * 111 + fine_thumb - 110, since the thumb at rest stands at 111
// and means page 1. Block 3 with thumb 115 gives 333 + 5 = 338. The track from 111 to 221 covers
// 111 pages, so a coarse step continues exactly where the fine bar ends.
TEST(CallReportSelectPages, ThumbsNameThePageShown) {
    struct Case {
        int block_counter, fine_thumb;
        int shown;
    };
    const Case cases[] = {
        {0, 111, 1},    // bars at rest
        {0, 112, 2},
        {0, 221, 111},  // thumb at the bottom of the track
        {1, 111, 112},  // the coarse bar moves the list by 111 pages
        {2, 111, 223},
        {3, 115, 338},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.block_counter) + " " + std::to_string(c.fine_thumb));
        // Reset first, so that a case inherits no scroll state from the one before it.
        reset_list_scroll();
        list_scroll_state.block_counter = c.block_counter;
        list_scroll_state.fine_thumb = c.fine_thumb;
        EXPECT_EQ(list_page_number(), c.shown);
    }
    // Pages and ordinals count from 1 but entries from 0, so the ordinal is (page - 1) * 16 +
    // entry + 1. Page 3, entry 2 is 32 + 2 + 1 = 35.
    EXPECT_EQ(report_ordinal(1, 0), 1);
    EXPECT_EQ(report_ordinal(1, 15), 16);
    EXPECT_EQ(report_ordinal(2, 0), 17);
    EXPECT_EQ(report_ordinal(3, 2), 35);
}

// The day of month wraps: day 216 gives 03-31-01 and day 217 gives 03-01-01. Days 31 apart share a
// date, so a test that tells reports apart by date has to keep its days closer together than that.
std::string date_of(int day) {
    const int d = day % 31 + 1;
    return std::string("03-") + static_cast<char>('0' + d / 10) + static_cast<char>('0' + d % 10) + "-01";
}

class CallReportSelectTest : public DialogTest {
protected:
    // Each test starts with a file that exists but is empty; a test about a missing file has to
    // remove it itself.
    void SetUp() override {
        DialogTest::SetUp();
        reset_call_report_state();
        module_state.module_id = MODULE_SALES_CALL_REPORT;
        ASSERT_EQ(db_create(CALL_REPORT_FILE, CALL_REPORT_RECORD_SIZE, CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS),
                  0);
    }

    // A report of a customer on a day (the date's day of month is made
    // from the day so each report's date tells it apart).
    void store(const std::string& customer, int day, int sequence, const char* potential = "") {
        SalesCallReportRecord r{};
        // Zero-padded to four digits, so day 200 becomes "0200" and the order of the keys follows
        // the order of the days.
        char day_text[5] = {static_cast<char>('0' + day / 1000 % 10), static_cast<char>('0' + day / 100 % 10),
                            static_cast<char>('0' + day / 10 % 10), static_cast<char>('0' + day % 10), '\0'};
        ASSERT_TRUE(make_call_report_key(customer.c_str(), day_text, sequence, r.key));
        // The terminating NUL of the day number, and that of the date below, come from the zeroed
        // record, as the copies take the characters alone.
        std::memcpy(r.day_number, day_text, 4);
        std::memcpy(r.call_date, date_of(day).c_str(), 8);
        std::strncpy(r.business_potential, potential, sizeof r.business_potential - 1);
        // The file is opened and closed within each call, so no handle of the test is open when
        // the selection reads it.
        Database* db = db_open(CALL_REPORT_FILE, "r+", CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS);
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
        ASSERT_EQ(db_insert(db, &r), 0);
        ASSERT_EQ(db_close(db), 0);
    }

    void choose_customer(const char* customer) {
        // strncpy pads the first CALL_KEY_SIZE - 1 bytes with NULs but never touches the last one;
        // the memset makes sure that byte ends the text.
        std::memset(call_report_state.customer_pattern, 0, CALL_KEY_SIZE);
        std::strncpy(call_report_state.customer_pattern, customer, CALL_KEY_SIZE - 1);
    }

    // Entries without a report are kept as empty strings, so the result always has the length of
    // the list and comparisons also see what should be blank.
    std::vector<std::string> page_dates() const {
        std::vector<std::string> dates;
        for (const auto& date : report_select_state.report_date_list) dates.push_back(date);
        return dates;
    }

    std::string chosen_key() const { return call_report_state.call_report_image.key; }
};


// Builds the expected key without make_call_report_key, so that a mistake there cannot hide in
// both sides of a comparison.
std::string key_of(const std::string& customer, int day, int sequence) {
    char tail[16];
    std::snprintf(tail, sizeof tail, "\x7f%04d\x7f%02d", day, sequence);
    return customer + tail;
}

TEST_F(CallReportSelectTest, PagesCountOnlyTheCustomersReports) {
    // 40 reports of a customer that sorts first, then 20 of ACME, with the
    // names that hold ACME among them.
    for (int i = 0; i < 40; i++) store("AARDVARK", 100 + i, 1);
    for (int i = 0; i < 20; i++) store("ACME", 200 + i, 1);
    // These two would be picked up by a search for the text ACME. The first sorts before ACME's
    // own keys and the second after them, so the walk has to pass over strangers on both sides.
    store("ACME SUPPLY", 205, 1);
    store("NEW ACME", 205, 1);
    choose_customer("ACME");

    EXPECT_EQ(build_report_page(1), 16);
    EXPECT_FALSE(report_select_state.file_missing);
    std::vector<std::string> expected;
    for (int i = 0; i < 16; i++) expected.push_back(date_of(200 + i));
    EXPECT_EQ(page_dates(), expected);

    EXPECT_EQ(build_report_page(2), 4);
    // Page 1 has just filled the sixteen entries, so the twelve blanks expected here show that
    // building a page clears what the previous one left.
    expected.assign(16, "");
    for (int i = 0; i < 4; i++) expected[i] = date_of(216 + i);
    EXPECT_EQ(page_dates(), expected);

    // A page past the end is empty; it does not fall back to the last page that has reports.
    EXPECT_EQ(build_report_page(3), 0);
    EXPECT_EQ(page_dates(), std::vector<std::string>(16, ""));

    // Each entry loads the report whose date it shows.
    const struct {
        // Page 2, entry 0 is ordinal 17, which is day 200 + 16 = 216. Page 2, entry 4 is ordinal
        // 21 of 20 and must load nothing.
        int page, entry;
        int day;  // 0: no report there
    } cases[] = {{1, 0, 200}, {1, 15, 215}, {2, 0, 216}, {2, 3, 219}, {2, 4, 0}, {3, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.entry));
        // Cleared for each case; otherwise the key of the previous report would still be there
        // when an entry without a report is tried.
        std::memset(&call_report_state.call_report_image, 0, sizeof call_report_state.call_report_image);
        EXPECT_EQ(load_report_entry(c.page, c.entry), c.day != 0);
        EXPECT_EQ(chosen_key(), c.day != 0 ? key_of("ACME", c.day, 1) : "");
        if (c.day != 0) {
            EXPECT_EQ(std::string(call_report_state.call_report_image.call_date), date_of(c.day));
        }
    }
}

TEST_F(CallReportSelectTest, TwoReportsOfOneDayAreTwoEntries) {
    // Stored out of order on purpose: the entries must come in key order, where the sequence
    // number decides within a day.
    store("ZED", 2631, 2, "second");
    store("ZED", 2631, 1, "first");
    store("ZED", 2640, 1, "later");
    choose_customer("ZED");
    ASSERT_EQ(build_report_page(1), 3);
    // The dates on the page are the same, so the loop below recognises the reports by their text.
    EXPECT_EQ(page_dates()[0], page_dates()[1]);
    const char* expected[] = {"first", "second", "later"};
    for (int entry = 0; entry < 3; entry++) {
        ASSERT_TRUE(load_report_entry(1, entry));
        EXPECT_STREQ(call_report_state.call_report_image.business_potential, expected[entry]);
    }
    EXPECT_EQ(chosen_key(), key_of("ZED", 2640, 1));
}

TEST_F(CallReportSelectTest, MissingFileIsAnEmptyPage) {
    ASSERT_EQ(unlink(CALL_REPORT_FILE), 0);
    unlink(CALL_REPORT_INDEX_FILE);
    choose_customer("ACME");
    // Filled with rubbish so that the blank entries checked below must come from
    // build_report_page, even though it finds no file.
    std::memset(report_select_state.report_date_list, 'x', sizeof report_select_state.report_date_list);
    EXPECT_EQ(build_report_page(1), 0);
    EXPECT_TRUE(report_select_state.file_missing);
    EXPECT_EQ(page_dates(), std::vector<std::string>(16, ""));
    EXPECT_FALSE(load_report_entry(1, 0));
}

// Choosing a report for editing takes the instruction bar away: every
// pixel of it, frame lines included, is white again afterwards.
TEST_F(CallReportSelectTest, ChosenEntryClearsTheWholeInstructionBar) {
    store("ACME", 2631, 1, "first");
    store("ACME", 2640, 1, "second");
    ModuleState& s = module_state;
    s.mode_word = MODE_EDIT;
    s.pointer_style = POINTER_STYLE_ARROW;
    s.key_icon_switch = KEY_ICONS_OFF;
    s.slot_index = 2;
    // Here the customer comes from the list slot chosen by slot_index, not from choose_customer.
    std::strcpy(s.list_slot_table[2].key_text, "ACME");
    // The key has to be scripted before the call, because the selection waits for it. Letter b
    // picks the second entry, which is day 2640.
    script("key b\n");
    select_call_report();
    ASSERT_EQ(chosen_key(), key_of("ACME", 2640, 1));
    EXPECT_EQ(s.last_key, 'b');
    EXPECT_FALSE(lines_starting("text HLV16 ").empty());
    bool bar_drawn = false;
    // Without proof that the bar was once drawn, the white pixels counted below would also pass if
    // it had never appeared.
    for (const std::string& t : texts_drawn()) bar_drawn = bar_drawn || t.find("\"a Selection\"") != std::string::npos;
    EXPECT_TRUE(bar_drawn) << "the bar was up while the menu waited";
    const std::vector<uint8_t> screen = page_copy(0);
    // Both bounds are inclusive: 32 rows of 441 pixels, with 15 as white.
    int not_white = 0;
    for (int y = 255; y <= 286; y++)
        for (int x = 100; x <= 540; x++) not_white += screen[y * SCREEN_WIDTH + x] != 15;
    EXPECT_EQ(not_white, 0);
}

}  // namespace
