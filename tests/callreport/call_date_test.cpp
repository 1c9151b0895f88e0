// The call date of the report image, in this process: the captions of the
// form, the printout and the list from a call date made the current date,
// and the days of the date menu's month marked by the stored reports of
// every customer.
#include <cstring>
#include <string>

#include "../shell/dialog_test_support.h"
#include "call_date.h"
#include "call_report_record.h"
#include "call_report_state.h"
#include "database.h"
#include "module_program.h"
#include "utility_state.h"

// The program identity the linked module code runs under in this process; it stands outside the
// unnamed namespace below.
const ModuleProgram module_program = {"TAVRO7.EXE", "TAVRO7.EXE", 1, 7, 7, MODULE_SALES_CALL_REPORT, 0};

namespace {

// The tests pass data to the code through globals: the report image, module_state and
// utility_state go in, and the same globals and the dialog trace are read back.
class CallDateTest : public DialogTest {
protected:
    // The base set-up runs first; the report state is then emptied so that no image carries over
    // from an earlier test, and the module id is set last.
    void SetUp() override {
        DialogTest::SetUp();
        reset_call_report_state();
        module_state.module_id = MODULE_SALES_CALL_REPORT;
    }
    SalesCallReportRecord& image() { return call_report_state.call_report_image; }
    // Copies a fixed CALL_DATE_SIZE bytes whatever the text's length, so the argument must be a
    // full MM-DD-YY literal.
    void date(const char* text) { std::memcpy(image().call_date, text, CALL_DATE_SIZE); }
    // Only the trace lines written from here on are read.
    void mark_trace() { trace_start = read_file(dialog_trace_path()).size(); }
};

TEST_F(CallDateTest, CaptionsOfACallDateMadeTheCurrentDate) {
    struct Case {
        const char* date;
        // Counts years from 1993: 96 gives 3, 00 gives 7 and 09 gives 16, so two-digit years after
        // the century's turn must keep rising.
        int year_index;
        const char* day_number;
        const char* caption;  // with the weekday (types 0 and 3)
        const char* plain;    // type 2
    };
    const Case cases[] = {
        {"03-07-96", 3, "0798", "Thursday - March 7, 1996", "March 7, 1996"},
        {"03-15-00", 7, "2267", "Wednesday - March 15, 2000", "March 15, 2000"},
        {"10-12-01", 8, "2842", "Friday - October 12, 2001", "October 12, 2001"},
        {"01-05-96", 3, "0735", "Friday - January 5, 1996", "January 5, 1996"},
        {"12-10-09", 16, "5824", "Thursday - December 10, 2009", "December 10, 2009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        date(c.date);
        // Must come before the captions: it turns the image's call date into the current date they
        // are made from.
        set_date_from_call_date();
        EXPECT_EQ(module_state.year_index, c.year_index);
        EXPECT_EQ(std::string(utility_state.loaded_date), c.date);
        // The text-only type draws nothing and returns 0. Its results are the caption in
        // edit_buffer and the day number in the image, so both are read before the drawing calls
        // below.
        EXPECT_EQ(call_date_title(CALL_TITLE_TEXT_ONLY, 0, 0), 0);
        EXPECT_EQ(std::string(module_state.edit_buffer), c.caption);
        EXPECT_EQ(std::string(image().day_number), c.day_number) << "the caption makes the day number";

        mark_trace();
        EXPECT_GT(call_date_title(CALL_TITLE_BOXED, 172, 104), 0);
        EXPECT_EQ(texts_drawn(), std::vector<std::string>{"5 \"" + std::string(c.caption) + "\""});
        // The full line also pins font, position and colour, which texts_drawn() leaves out except
        // for the colour.
        EXPECT_EQ(lines_starting("text ")[0], "text HLV13 172 104 5 \"" + std::string(c.caption) + "\"");
        mark_trace();
        EXPECT_GT(call_date_title(CALL_TITLE_PLAIN, 85, 110), 0);
        EXPECT_EQ(texts_drawn(), std::vector<std::string>{"5 \"" + std::string(c.plain) + "\""});
    }
}

TEST_F(CallDateTest, TheListsCaptionLeavesTheDayNumberOfTheImage) {
    date("03-07-96");
    // Five bytes are the four digits and their NUL. 2631 belongs to 15 March 2001, not to the date
    // set above (0798), so a recomputed number would show.
    std::memcpy(image().day_number, "2631", 5);
    call_date_title(CALL_TITLE_PLAIN, 85, 110);
    EXPECT_EQ(std::string(image().day_number), "2631");
}

TEST_F(CallDateTest, DrawnCaptionsLeaveTheFieldsTextInEditBuffer) {
    // The caption is redrawn while a field of the form runs (the date
    // pop-up): the field's text must stay.
    date("03-16-01");
    set_date_from_call_date();
    for (const int type : {CALL_TITLE_BOXED, CALL_TITLE_PLAIN}) {
        SCOPED_TRACE(type);
        // Set anew for each type, so that one type's result cannot hide the other's.
        std::strcpy(module_state.edit_buffer, "Pat");
        call_date_title(type, 172, 104);
        EXPECT_EQ(std::string(module_state.edit_buffer), "Pat");
    }
}

// A stored report of a customer on a date, nothing else filled.
void store(Database* db, const char* customer, const char* day, int sequence, const char* call_date) {
    // Zeroed first because the copies below bring no NUL: the four digits and eight date
    // characters end at the zero bytes behind them. A failed ASSERT here leaves only this helper,
    // not the calling test.
    SalesCallReportRecord r{};
    ASSERT_TRUE(make_call_report_key(customer, day, sequence, r.key));
    std::memcpy(r.day_number, day, 4);
    std::memcpy(r.call_date, call_date, 8);
    ASSERT_EQ(db_insert(db, &r), 0);
}

TEST_F(CallDateTest, DaysOfTheMonthWithAReportOfAnyCustomerAreMarked) {
    ASSERT_EQ(db_create(CALL_REPORT_FILE, CALL_REPORT_RECORD_SIZE, CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS), 0);
    Database* db = db_open(CALL_REPORT_FILE, "r+", CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    store(db, "ACME", "2621", 1, "03-05-01");
    store(db, "ZED", "2647", 1, "03-31-01");   // another customer's report counts
    store(db, "ACME", "2654", 1, "04-07-01");  // another month
    store(db, "ACME", "2260", 1, "03-09-00");  // another year
    // Same customer and day as the first report; sequence 2 gives it a key of its own, and day 5
    // must still come out as a single mark.
    store(db, "ACME", "2621", 2, "03-05-01");
    // Closed before the marking, which is handed no database and has to reach the stored reports
    // itself.
    ASSERT_EQ(db_close(db), 0);

    // A recognisable key in the image, so that reading stored records into it would fail the
    // comparison below.
    std::strcpy(image().key, "the report being edited");
    const SalesCallReportRecord before = image();
    // All flags start as '1', so a day without a report passes only if the marking clears it.
    std::memset(utility_state.day_flags, '1', sizeof utility_state.day_flags);
    module_state.current_month = 3;
    // Index 8 is 2001, so with month 3 only the reports of 5 and 31 March 2001 count.
    module_state.year_index = 8;
    mark_call_report_days();
    std::string expected(31, '0');
    expected[5 - 1] = '1';
    expected[31 - 1] = '1';
    // day_flags is indexed by the day itself, with entry 0 outside the check, while the expected
    // string starts at day 1, hence the + 1 here and the - 1 above.
    EXPECT_EQ(std::string(utility_state.day_flags + 1, 31), expected);
    EXPECT_EQ(std::memcmp(&image(), &before, sizeof before), 0) << "the image is left as it was";
    EXPECT_TRUE(lines_starting("db status").empty());

    // February has no report, so the marks just set for March must go, over all 31 entries and not
    // only the month's 28 days.
    module_state.current_month = 2;
    mark_call_report_days();
    EXPECT_EQ(std::string(utility_state.day_flags + 1, 31), std::string(31, '0'));
}

TEST_F(CallDateTest, WithoutTheReportFileNoDayIsMarked) {
    std::memset(utility_state.day_flags, '1', sizeof utility_state.day_flags);
    module_state.current_month = 3;
    module_state.year_index = 8;
    // No database was created in this test: the old flags must still be cleared, and the absent
    // file must leave no status line in the trace.
    mark_call_report_days();
    EXPECT_EQ(std::string(utility_state.day_flags + 1, 31), std::string(31, '0'));
    EXPECT_TRUE(lines_starting("db status").empty());
}

}  // namespace
