// The expense report record and its storage, run in this process over the
// report image as the form uses it: the layout, the day keys, a report
// read, saved, replaced and deleted (checked byte for byte with tdbtool
// dump), the other day of a shared day number left alone, the marked days
// and the count. A failed database call hands back, so that path runs in a
// forked child with the argument recorder standing in for the main menu.
#include <fcntl.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../shell/dialog_test_support.h"
#include "database.h"
#include "date_menu.h"
#include "date_helpers.h"
#include "date_texts.h"
#include "day_number.h"
#include "expense_record.h"
#include "expense_state.h"
#include "expense_storage.h"
#include "message_boxes.h"
#include "module_program.h"
#include "question_dialogs.h"
#include "utility_state.h"
#include "expense_reports.h"
#include "record_text.h"
#include "damaged_files.h"

const ModuleProgram module_program = {"TAVRO8.EXE", nullptr, 1, 8, 8, MODULE_EXPENSE, 0};

namespace {

using Bytes = std::string;

// The copy takes in the bytes behind each text's terminator as well, so two reports with equal
// texts still compare unequal when leftover bytes differ. A comparison with a dumped record
// therefore covers the whole record.
Bytes bytes_of(const ExpenseReportRecord& r) { return Bytes(reinterpret_cast<const char*>(&r), sizeof r); }

// The report image and module_state carry the data between steps: a test fills the image, sets the
// mode word and perhaps the last key, calls load or save, and then looks at both, at the dialog
// trace and at a dump of the file.
class ExpenseStorageTest : public DialogTest {
protected:
    // The module values are set after both resets. The rate text ".25" is what the tests meet
    // again as "25" in a report's rate field, and a stored rate of "30" comes back here as ".30".
    void SetUp() override {
        DialogTest::SetUp();
        reset_expense_state();
        reset_utility_state();
        module_state.module_id = MODULE_EXPENSE;
        module_state.key_icon_switch = KEY_ICONS_OFF;
        module_state.pointer_style = POINTER_STYLE_ARROW;
        std::strcpy(module_state.mileage_rate_text, ".25");
    }

    ExpenseReportRecord& image() { return expense_state.expense_report_image; }

    // The form's preparation of a report for a day: date, key, zero
    // amounts, no miles; then the load.
    void open_day(int month, int day, int year_index, int mode) {
        // Rate and miles go in empty. The load has to supply the rate, either from the stored
        // report or from mileage_rate_text, and the tests tell the two sources apart by their
        // values.
        image() = make_expense_report(month, day, year_index, "", "", {}, "0.00");
        module_state.mode_word = mode;
        load_expense_report();
    }

    // Saving takes its orders from module_state, so mode and key must be in place before the call.
    // The key can override the mode: with 62, a save in MODE_NEW turns into an export and stores
    // nothing.
    void save(const ExpenseReportRecord& r, int mode, int key = 0) {
        image() = r;
        module_state.mode_word = mode;
        module_state.last_key = key;
        save_expense_report();
    }

    // Every stored record, in key order, padded to the record size.
    std::vector<Bytes> stored() {
        // A missing file gives an empty list, just as a file without records would. Tests that
        // care whether the file exists call access themselves.
        if (access(EXPENSE_FILE, F_OK) != 0) return {};
        const ChildRun dump = run_child(TDBTOOL_PATH, {TDBTOOL_PATH, "dump", EXPENSE_FILE}, scratch.dir, {});
        EXPECT_EQ(dump.status, 0);
        return dumped_records(dump.output, EXPENSE_RECORD_SIZE);
    }

    // The whole line has to match, so a search for "message 5" is not satisfied by a line "message
    // 55". text_drawn is looser and accepts a part of a text.
    bool traced(const std::string& line) const {
        const std::vector<std::string> lines = new_lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool text_drawn(const std::string& piece) const {
        for (const std::string& t : texts_drawn())
            if (t.find(piece) != std::string::npos) return true;
        return false;
    }
};

// 15 March 2001 (key 2631) with miles, amounts and a total.
ExpenseReportRecord march_15() {
    // The amounts agree with each other: 120 miles at .30 give the 36.00 of amount 4, and 210.00 +
    // 36.00 + 12.50 less the 100.00 of amount 17 give 158.50. The rate differs from the current
    // .25, so a mix-up of the two shows.
    return make_expense_report(3, 15, 8, "30", "120", {{1, "210.00"}, {4, "36.00"}, {11, "12.50"}, {17, "100.00"}},
                       "158.50");
}

TEST(ExpenseRecordLayout, FieldTableMatchesTheRecord) {
    struct Field {
        uint16_t offset, length, flags;
        const char* index;
    };
    const Field expected[EXPENSE_FIELD_COUNT] = {
        {0, 6, FIELD_INDEXED | FIELD_UNIQUE, "EXPENSE.TDX"}, {6, 9, 0, ""},   {15, 3, 0, ""},
        {18, 6, 0, ""},                                      {24, 272, 0, ""}, {296, 21, 0, ""},
    };
    // 6 + 9 + 3 + 6 + 272 + 21 make 317, and 272 is room for 17 amounts of 16 bytes. The tests
    // below cut records at these offsets, so a changed layout has to be followed there too.
    EXPECT_EQ(EXPENSE_RECORD_SIZE, 317);
    for (int i = 0; i < EXPENSE_FIELD_COUNT; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EXPENSE_FIELDS[i].offset, expected[i].offset);
        EXPECT_EQ(EXPENSE_FIELDS[i].length, expected[i].length);
        EXPECT_EQ(EXPENSE_FIELDS[i].key_type, 24);
        EXPECT_EQ(EXPENSE_FIELDS[i].flags, expected[i].flags);
        EXPECT_STREQ(EXPENSE_FIELDS[i].index_name, expected[i].index);
    }
    // The fields follow each other to the end of the record.
    EXPECT_EQ(EXPENSE_FIELDS[5].offset + EXPENSE_FIELDS[5].length, EXPENSE_RECORD_SIZE);
}

TEST(ExpenseRecordLayout, AmountsAreSixteenBytesApartFromByte24) {
    ExpenseReportRecord r{};
    const char* base = reinterpret_cast<const char*>(&r);
    // Amounts are numbered from 1: number 1 lies at 24, number 17 at 24 + 16 * 16 = 280, and its
    // 16 bytes end at 296, where the total begins.
    for (int i = 1; i <= EXPENSE_AMOUNT_COUNT; i++) EXPECT_EQ(expense_amount(&r, i) - base, 24 + 16 * (i - 1)) << i;
    // Numbers outside 1 to 17 give a null pointer, so a caller with an unchecked number must test
    // the result before using it.
    EXPECT_EQ(expense_amount(&r, 0), nullptr);
    EXPECT_EQ(expense_amount(&r, 18), nullptr);
    EXPECT_EQ(expense_amount(static_cast<const ExpenseReportRecord*>(&r), 17) - base, 280);
}

TEST_F(ExpenseStorageTest, DayKeysOfDates) {
    struct Case {
        int month, day, year_index;
        const char* key;
    };
    // For 10 April of year index 1 the days are 31 + 28 + 31 + 10 = 100. For 18 May of index 4,
    // the three years before it have 365 + 365 + 366 = 1096 days, and 138 more give 1234. Two
    // cases share "1097", so a key alone does not tell which day a record belongs to.
    const Case cases[] = {
        {1, 1, 1, "0001"},  {1, 7, 1, "0007"},    {4, 10, 1, "0100"},  {5, 18, 4, "1234"},
        {12, 31, 3, "1097"}, {1, 1, 4, "1097"},   {12, 31, 16, "5845"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        module_state.current_month = c.month;
        module_state.current_day = c.day;
        module_state.year_index = c.year_index;
        // The fill of x shows whether the two bytes behind the four digits are really cleared.
        // They belong to the indexed field, so leftovers there would become part of the key.
        std::memset(image().key, 'x', sizeof image().key);
        report_day_key();
        EXPECT_EQ(std::string(image().key, sizeof image().key), std::string(c.key) + std::string(2, '\0'));
        std::memset(module_state.edit_buffer, 'x', sizeof module_state.edit_buffer);
        day_key_text();
        EXPECT_STREQ(module_state.edit_buffer, c.key);
    }
}

TEST_F(ExpenseStorageTest, NewReportIsCreatedAndStoredByteForByte) {
    const ExpenseReportRecord report = march_15();
    save(report, MODE_NEW);
    EXPECT_TRUE(traced("message 35")) << "the Creating notice";
    EXPECT_FALSE(traced("message 655"));
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], bytes_of(report));
    // The length is given because the literal holds a zero byte; without it the string would end
    // after the four digits and the terminator would go unchecked.
    EXPECT_EQ(records[0].substr(0, 5), std::string("2631\0", 5));
    EXPECT_EQ(records[0].substr(6, 8), "03-15-01");
    EXPECT_EQ(records[0].substr(24 + 16 * 16, 7), std::string("100.00\0", 7)) << "Travel Advance";
    EXPECT_EQ(module_state.last_key, 0);
    EXPECT_EQ(module_state.entry_mode, 0);
}

TEST_F(ExpenseStorageTest, NegativeTotalIsStoredWithItsSign) {
    save(make_expense_report(6, 2, 2, "25", "", {{5, "50.00"}, {17, "100.00"}}, "-50.00"), MODE_NEW);
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(std::string(records[0].c_str() + 296), "-50.00");
}

TEST_F(ExpenseStorageTest, MissingFileLoadsABlankReportWithTheCurrentRateAndCreatesNothing) {
    open_day(3, 15, 8, MODE_NEW);
    EXPECT_EQ(module_state.mode_word, MODE_NEW);
    EXPECT_STREQ(image().rate, "25");
    EXPECT_STREQ(image().key, "2631");
    EXPECT_STREQ(expense_amount(&image(), 4), "0.00");
    EXPECT_NE(access(EXPENSE_FILE, F_OK), 0);
    EXPECT_TRUE(lines_starting("db status").empty());
}

TEST_F(ExpenseStorageTest, StoredDayOpenedForEditIsReadWithItsRate) {
    const ExpenseReportRecord report = march_15();
    save(report, MODE_NEW);
    // Clearing the image first means that the report compared below has come from the file and is
    // not left over from the save.
    reset_expense_state();
    script("key E\n");
    open_day(3, 15, 8, MODE_NEW);
    EXPECT_EQ(module_state.mode_word, MODE_EDIT);
    EXPECT_EQ(module_state.answer_word, ANSWER_EDIT_EXISTING);
    EXPECT_EQ(bytes_of(image()), bytes_of(report));
    EXPECT_STREQ(module_state.mileage_rate_text, ".30") << "the report's rate is the current rate";
    EXPECT_TRUE(script_used_up());
}

TEST_F(ExpenseStorageTest, StoredDayNotEditedGivesANewReportOfZeros) {
    save(march_15(), MODE_NEW);
    reset_expense_state();
    // Here x turns the edit offer down. The stored report has rate 30 and 120 miles, so a load
    // that kept parts of it would fail the checks of those two fields.
    script("key x\n");
    open_day(3, 15, 8, MODE_NEW);
    EXPECT_EQ(module_state.mode_word, MODE_NEW);
    EXPECT_EQ(module_state.answer_word, 0);
    for (int i = 1; i <= EXPENSE_AMOUNT_COUNT; i++) EXPECT_STREQ(expense_amount(&image(), i), "0.00") << i;
    EXPECT_STREQ(image().total, "0.00");
    EXPECT_STREQ(image().rate, "25") << "the current rate, not the stored one";
    EXPECT_STREQ(image().miles, "");
    EXPECT_STREQ(module_state.mileage_rate_text, ".25");
}

TEST_F(ExpenseStorageTest, ReportOpenedForEditThatIsNoLongerStoredIsANewReport) {
    save(make_expense_report(3, 16, 8, "25", "", {{2, "5.00"}}, "5.00"), MODE_NEW);  // key 2632, next to 2631
    // The image starts with miles and an amount that are not stored, so the checks also show that
    // the load clears them. open_day is of no use here, as it would set the amounts to zero
    // beforehand.
    image() = make_expense_report(3, 15, 8, "", "7", {{1, "9.99"}}, "9.99");
    module_state.mode_word = MODE_EDIT;
    load_expense_report();
    EXPECT_EQ(module_state.mode_word, MODE_NEW);
    EXPECT_STREQ(image().date, "03-15-01") << "not the neighbour's report";
    EXPECT_STREQ(expense_amount(&image(), 1), "0.00");
    EXPECT_STREQ(expense_amount(&image(), 2), "0.00");
    EXPECT_STREQ(image().miles, "");
    EXPECT_STREQ(image().rate, "25");
}

struct ReplaceCase {
    const char* answer;
    bool replaced;
};

class ExpenseReplaceTest : public ExpenseStorageTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ExpenseReplaceTest, NewReportOnAStoredDayAsksBeforeReplacing) {
    const ExpenseReportRecord old_report = march_15();
    save(old_report, MODE_NEW);
    save(make_expense_report(3, 14, 8, "25", "", {{3, "8.00"}}, "8.00"), MODE_NEW);
    const ExpenseReportRecord new_report = make_expense_report(3, 15, 8, "25", "", {{2, "20.00"}}, "20.00");
    script(GetParam().answer);
    // The last key goes in as 60, so the 0 checked after a replacement was set by the save itself.
    save(new_report, MODE_NEW, 60);
    EXPECT_TRUE(traced("message 655"));
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].substr(0, 4), "2630") << "the other day is untouched";
    EXPECT_EQ(records[1], bytes_of(GetParam().replaced ? new_report : old_report));
    if (GetParam().replaced) {
        EXPECT_EQ(module_state.last_key, 0);
    } else {
        EXPECT_EQ(module_state.answer_word, ANSWER_SECOND_BUTTON) << "the form goes on editing";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ExpenseReplaceTest,
                         ::testing::Values(ReplaceCase{"key Y\n", true}, ReplaceCase{"key N\n", false}));

TEST_F(ExpenseStorageTest, EditedReportReplacesTheStoredOneWithoutAQuestion) {
    save(march_15(), MODE_NEW);
    const ExpenseReportRecord edited = make_expense_report(3, 15, 8, "30", "100", {{4, "30.00"}}, "30.00");
    save(edited, MODE_EDIT, 60);
    EXPECT_FALSE(traced("message 655"));
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], bytes_of(edited));
}

TEST_F(ExpenseStorageTest, EditedReportWhoseDayWasDeletedIsInsertedAlone) {
    const ExpenseReportRecord other = make_expense_report(3, 16, 8, "25", "", {{2, "5.00"}}, "5.00");
    save(other, MODE_NEW);
    const ExpenseReportRecord edited = march_15();
    // An edit whose record is gone ends as an insert. The neighbour with key 2632 shows that a
    // search which finds no exact match does not overwrite the next record.
    save(edited, MODE_EDIT);
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], bytes_of(edited));
    EXPECT_EQ(records[1], bytes_of(other));
}

TEST_F(ExpenseStorageTest, DeleteAsksAndRemovesOnlyThatDay) {
    const ExpenseReportRecord other = make_expense_report(3, 16, 8, "25", "", {{2, "5.00"}}, "5.00");
    save(march_15(), MODE_NEW);
    save(other, MODE_NEW);
    script("key N\n");
    save(march_15(), MODE_DELETE);
    EXPECT_EQ(module_state.answer_word, ANSWER_SECOND_BUTTON);
    EXPECT_EQ(stored().size(), 2u) << "No keeps the report";
    script("key Y\n");
    save(march_15(), MODE_DELETE);
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], bytes_of(other));
    EXPECT_TRUE(traced("message 5"));
}

TEST_F(ExpenseStorageTest, ReportWithoutADateIsNeverWritten) {
    ExpenseReportRecord report = march_15();
    // The key stays 2631, so the refusal turns on the empty date and not on the key.
    std::memset(report.date, 0, sizeof report.date);
    for (int mode : {MODE_NEW, MODE_EDIT}) save(report, mode);
    EXPECT_NE(access(EXPENSE_FILE, F_OK), 0);
    EXPECT_FALSE(traced("message 35"));
}

TEST_F(ExpenseStorageTest, ExportWritesNoDatabase) {
    save(march_15(), MODE_NEW, 62);
    EXPECT_EQ(module_state.mode_word, MODE_EXPORT);
    EXPECT_NE(access(EXPENSE_FILE, F_OK), 0);
    EXPECT_EQ(module_state.last_key, 0);
    EXPECT_TRUE(text_drawn("Exporting"));
}

TEST_F(ExpenseStorageTest, OtherDayOfASharedKeyIsNeverShownReplacedOrDeleted) {
    // 31 December 1996 and 1 January 1997 are both day number 1097.
    const ExpenseReportRecord december = make_expense_report(12, 31, 3, "25", "", {{6, "80.00"}}, "80.00");
    save(december, MODE_NEW);
    // Moving the start past the December save keeps its output out of the checks that follow.
    trace_start = read_file(dialog_trace_path()).size();
    open_day(1, 1, 4, MODE_NEW);
    EXPECT_EQ(module_state.mode_word, MODE_NEW);
    EXPECT_FALSE(text_drawn("Existing")) << "no edit question for the other day";
    EXPECT_STREQ(expense_amount(&image(), 6), "0.00");

    const ExpenseReportRecord january = make_expense_report(1, 1, 4, "25", "", {{6, "90.00"}}, "90.00");
    // Both modes must refuse: the shared key leads to the December record, and its date tells that
    // it is a different day. An overwrite or a second insert would show in the dump at the end.
    for (int mode : {MODE_NEW, MODE_EDIT}) {
        SCOPED_TRACE(mode);
        script("key Enter\n");  // closes the notice
        save(january, mode, 60);
        EXPECT_EQ(module_state.answer_word, ANSWER_SECOND_BUTTON);
        EXPECT_TRUE(text_drawn("Not Saved:"));
        EXPECT_TRUE(script_used_up());
    }
    // The waiting Y would confirm a deletion if one were offered, so the December record can
    // survive only if the day is compared as well as the key.
    script("key Y\n");
    save(january, MODE_DELETE);
    EXPECT_FALSE(traced("message 655"));
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], bytes_of(december));
}

TEST_F(ExpenseStorageTest, MarkedDaysAreTheShownMonthsReports) {
    save(make_expense_report(3, 5, 8, "25", "", {}, "0.00"), MODE_NEW);
    save(make_expense_report(3, 31, 8, "25", "", {}, "0.00"), MODE_NEW);
    save(make_expense_report(4, 1, 8, "25", "", {}, "0.00"), MODE_NEW);
    // Same month, other year: day 10 has to stay unmarked, so the year must be compared too. The
    // count further down takes in this record all the same.
    save(make_expense_report(3, 10, 7, "25", "", {}, "0.00"), MODE_NEW);  // March 2000
    const ExpenseReportRecord kept = march_15();
    image() = kept;
    module_state.current_month = 3;
    module_state.year_index = 8;
    mark_expense_report_days();
    // The flags are indexed by day of the month and entry 0 is left out of the comparison, while
    // the expected string starts at 0. Day 5 is thus expected[4] and day 31 expected[30].
    std::string flags(utility_state.day_flags + 1, 31);
    std::string expected(31, '0');
    expected[4] = '1';
    expected[30] = '1';
    EXPECT_EQ(flags, expected);
    EXPECT_EQ(bytes_of(image()), bytes_of(kept)) << "the report being edited is not touched";
    EXPECT_EQ(count_expense_reports(), 4);
    EXPECT_TRUE(text_drawn("Found"));
}

TEST_F(ExpenseStorageTest, DateMenuHookMarksTheDaysOfStoredReports) {
    save(make_expense_report(2, 29, 3, "25", "", {}, "0.00"), MODE_NEW);
    save(make_expense_report(12, 31, 3, "25", "", {}, "0.00"), MODE_NEW);
    module_state.current_month = 2;
    module_state.year_index = 3;
    mark_record_days_hook();
    std::string expected(31, '0');
    expected[28] = '1';
    EXPECT_EQ(std::string(utility_state.day_flags + 1, 31), expected);
    // 1 January 1997 shares the key of 31 December 1996 but is not marked.
    module_state.current_month = 1;
    module_state.year_index = 4;
    mark_record_days_hook();
    EXPECT_EQ(std::string(utility_state.day_flags + 1, 31), std::string(31, '0'));
}

TEST_F(ExpenseStorageTest, NoReportsMarkNoDayAndShowNoBox) {
    // Filling the flags with '1' shows that old marks are cleared even when there is no file to
    // read. The second round repeats this with a file that exists but holds no records.
    std::memset(utility_state.day_flags, '1', sizeof utility_state.day_flags);
    module_state.current_month = 3;
    module_state.year_index = 8;
    mark_expense_report_days();
    EXPECT_EQ(std::string(utility_state.day_flags + 1, 31), std::string(31, '0'));
    EXPECT_EQ(count_expense_reports(), 0);
    ASSERT_EQ(db_create(EXPENSE_FILE, EXPENSE_RECORD_SIZE, EXPENSE_FIELD_COUNT, EXPENSE_FIELDS), 0);
    std::memset(utility_state.day_flags, '1', sizeof utility_state.day_flags);
    mark_expense_report_days();
    EXPECT_EQ(std::string(utility_state.day_flags + 1, 31), std::string(31, '0'));
    EXPECT_EQ(count_expense_reports(), 0);
    EXPECT_TRUE(lines_starting("db status").empty());
    EXPECT_TRUE(lines_starting("message").empty());
}

TEST_F(ExpenseStorageTest, FailedSearchShowsTheStatusAndHandsBack) {
    // The damage is met by the step under test, not by the open.
    const WholeCheckOff large;
    save(march_15(), MODE_NEW);
    ASSERT_TRUE(damage_index_root(EXPENSE_INDEX_FILE));
    const std::string record_file = scratch.dir + "/started";
    // The hand-back starts TAVRO.EXE from the directory named in TAVRO_BIN. The link makes that
    // name lead to the recorder, which writes down the arguments it was started with.
    ASSERT_EQ(symlink(RECORDER_PATH, (scratch.dir + "/TAVRO.EXE").c_str()), 0);
    struct Case {
        const char* name;
        void (*call)();
    };
    const Case cases[] = {{"load", load_expense_report}, {"mark", mark_expense_report_days}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case's recording would otherwise satisfy the check of the second.
        unlink(record_file.c_str());
        trace_start = read_file(dialog_trace_path()).size();
        script("key Enter\n");  // closes the status box
        // The hand-back replaces the running process and would end the whole test run, so a child
        // makes the call. Its environment and image are its own; the trace start is moved before
        // the fork because the parent reads the trace afterwards.
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("TAVRO_BIN", scratch.dir.c_str(), 1);
            setenv("TAVRO_RECORD_FILE", record_file.c_str(), 1);
            image() = march_15();
            module_state.mode_word = MODE_NEW;
            module_state.current_month = 3;
            module_state.year_index = 8;
            c.call();
            _exit(42);  // not reached: the hand-back replaces the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Status 0 comes from the recorder that took the child's place; 42 would mean that the
        // call returned.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(traced("db status 100"));
        EXPECT_TRUE(traced("message 20"));
        const std::string recorded = read_file(record_file);
        // The literal is split after each \0 because a digit right behind it would be read as part
        // of the octal escape: "\010" is one byte, not a zero byte followed by "10". Taking 1 off
        // sizeof drops the zero byte the language adds and keeps the one that ends the last
        // argument.
        static const char ROW[] = "argc=8\0" "0\0" "TAVRO.EXE\0" "10\0" "6\0" "0\0" "0\0" "0\0" "1\0";
        EXPECT_EQ(recorded.rfind(std::string(ROW, sizeof ROW - 1), 0), 0u) << "the hand-back row";
    }
}

}  // namespace
