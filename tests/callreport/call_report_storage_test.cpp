// The sales call report record and its storage, run in this process over
// the report image as the selection and the form use it: the layout, the
// report key and the call day, the first free sequence number, a report
// saved, replaced and deleted (checked byte for byte with tdbtool dump), the
// count of a customer's reports. A failed insert hands back, so that path
// runs in a forked child with the argument recorder standing in for the
// main menu.
#include <fcntl.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "call_report_unit_fixture.h"
#include "call_report_record.h"
#include "call_report_state.h"
#include "call_report_storage.h"
#include "database.h"
#include "edition_features.h"
#include "keyboard.h"
#include "date_texts.h"
#include "message_boxes.h"
#include "module_program.h"
#include "record_text.h"

const ModuleProgram module_program = {"TAVRO7.EXE", "TAVRO7.EXE", 1, 7, 7, MODULE_SALES_CALL_REPORT, 0};

namespace {

using Bytes = std::string;
// The separator between the parts of a key, held as a string so that it can be joined with others.
const std::string DEL(1, '\x7f');

// The whole record as raw bytes, NULs included, so that comparisons also catch leftovers behind
// the end of a text.
Bytes bytes_of(const SalesCallReportRecord& r) { return Bytes(reinterpret_cast<const char*>(&r), sizeof r); }

// Takes day and sequence as finished digits, so the expected keys do not depend on the number
// formatting of the code under test.
std::string key_text(const std::string& customer, const char* day, const char* sequence) {
    return customer + DEL + day + DEL + sequence;
}

class CallReportStorageTest : public CallReportUnitTest {
protected:
    // The selection's new-report path for a customer in list slot 3 on a
    // date: the call date, its day number, the pattern and the new key.
    int new_report(const char* customer, int month, int day, int year_index) {
        ModuleState& s = module_state;
        s.slot_index = 3;
        // strncpy below leaves the last byte of the slot alone, so the memset is what guarantees
        // the terminating NUL.
        std::memset(s.list_slot_table[3].key_text, 0, LIST_KEY_SIZE);
        std::strncpy(s.list_slot_table[3].key_text, customer, LIST_KEY_SIZE - 1);
        s.current_month = month;
        s.current_day = day;
        s.year_index = year_index;
        make_date_field(image().call_date, month, day, year_index);
        // The order matters: the day number is made from the month, day and year index set above,
        // and the key is made last, once customer and day number are in place. The result is 0
        // with a key in the image, or -1 when the day has no free number.
        make_call_day_number();
        std::strncpy(call_report_state.customer_pattern, customer, CALL_KEY_SIZE - 1);
        return make_new_report_key();
    }

    // A new report with some text in every kind of field, saved.
    SalesCallReportRecord save_new(const char* customer, int month, int day, int year_index, const char* potential) {
        EXPECT_EQ(new_report(customer, month, day, year_index), 0);
        // The image keeps its contents from one report to the next, and strcpy would leave the
        // tail of a longer earlier text behind the new one. The names and the potential vary
        // between the tests, so they are cleared first.
        std::memset(image().participant_names, 0, sizeof image().participant_names);
        std::strcpy(image().participant_names[0], "Pat Lee");
        std::strcpy(image().participant_titles[0], "Buyer");
        std::strcpy(image().products[3], "Widget 9");
        std::memset(image().business_potential, 0, sizeof image().business_potential);
        std::strcpy(image().business_potential, potential);
        std::strcpy(image().action_items[2], "Send quote");
        std::strcpy(image().meeting_summary[5], "Good meeting");
        save(MODE_NEW);
        // A copy taken after the save, so it holds the key and texts as they were stored and stays
        // valid when the image is reused.
        return image();
    }

    // save_call_report takes no arguments; it reads what to do from the mode and from the key that
    // ended the form. Key 0 stands for a plain save without a function key.
    void save(int mode, int key = 0) {
        module_state.mode_word = mode;
        module_state.last_key = key;
        save_call_report();
    }

    // Every stored record, in key order, padded to the record size.
    std::vector<Bytes> stored() {
        // A missing file counts as no records, so tests can ask for the contents without first
        // checking that a file was made.
        if (access(CALL_REPORT_FILE, F_OK) != 0) return {};
        // The dump runs in a process of its own and reads the file from disk, so it cannot see
        // state that exists in this process alone.
        const ChildRun dump = run_child(TDBTOOL_PATH, {TDBTOOL_PATH, "dump", CALL_REPORT_FILE}, scratch.dir, {});
        EXPECT_EQ(dump.status, 0);
        return dumped_records(dump.output, CALL_REPORT_RECORD_SIZE);
    }
    std::vector<std::string> stored_keys() {
        std::vector<std::string> keys;
        // The key is the first field and ends with a NUL, so reading the record as a C string
        // yields just the key.
        for (const Bytes& r : stored()) keys.push_back(std::string(r.c_str()));
        return keys;
    }

    // Matches a whole trace line, unlike lines_starting, which matches a beginning.
    bool traced(const std::string& line) const {
        const std::vector<std::string> lines = new_lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST(CallReportRecordLayout, FieldTableMatchesTheRecord) {
    struct Field {
        uint16_t offset, length, flags;
        const char* index;
    };
    // The list fields are whole multiples of their entries: 124 bytes are four entries of 31, 183
    // are three of 61 and 366 are six of 61. The last field ends at 704 + 366 = 1070, the record
    // size.
    const Field expected[CALL_REPORT_FIELD_COUNT] = {
        {0, 74, FIELD_INDEXED | FIELD_UNIQUE, "SCALLREP.TDX"},
        {74, 5, 0, ""},
        {79, 9, 0, ""},
        {88, 124, 0, ""},
        {212, 124, 0, ""},
        {336, 124, 0, ""},
        {460, 61, 0, ""},
        {521, 183, 0, ""},
        {704, 366, 0, ""},
    };
    EXPECT_EQ(CALL_REPORT_RECORD_SIZE, 1070);
    for (int i = 0; i < CALL_REPORT_FIELD_COUNT; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CALL_REPORT_FIELDS[i].offset, expected[i].offset);
        EXPECT_EQ(CALL_REPORT_FIELDS[i].length, expected[i].length);
        EXPECT_EQ(CALL_REPORT_FIELDS[i].key_type, 24);
        EXPECT_EQ(CALL_REPORT_FIELDS[i].flags, expected[i].flags);
        EXPECT_STREQ(CALL_REPORT_FIELDS[i].index_name, expected[i].index);
        // The fields follow each other to the end of the record.
        const int end = i + 1 < CALL_REPORT_FIELD_COUNT ? CALL_REPORT_FIELDS[i + 1].offset : CALL_REPORT_RECORD_SIZE;
        // Checks that there is neither a gap nor an overlap, for example 74 + 5 = 79. The last
        // field is measured against the record size instead of a next field.
        EXPECT_EQ(CALL_REPORT_FIELDS[i].offset + CALL_REPORT_FIELDS[i].length, end);
    }
    // The entries of the list fields are 31 and 61 bytes apart.
    SalesCallReportRecord r{};
    const char* base = reinterpret_cast<const char*>(&r);
    // The table above describes the file and these lines the C++ struct; the two must agree,
    // because records are stored as the bytes of the struct. Title 3 starts at 212 + 3 * 31 = 305.
    EXPECT_EQ(r.participant_titles[3] - base, 212 + 93);
    EXPECT_EQ(r.products[1] - base, 336 + 31);
    EXPECT_EQ(r.action_items[2] - base, 521 + 122);
    EXPECT_EQ(r.meeting_summary[5] - base, 704 + 305);
}

TEST(CallReportKey, KeysOfNamesDaysAndSequences) {
    // The longest name that fits: 65 + 1 + 4 + 1 + 2 = 73 characters, which with the NUL fill the
    // 74 bytes of the key field.
    const std::string name65(65, 'N');
    struct Case {
        std::string customer;
        const char* day;
        int sequence;
        std::string key;  // "" when refused
    };
    // A key is refused for an empty name, for a name that holds the separator, for a day that is
    // not exactly four digits, and for a sequence outside 1 to 99. A separator inside a name would
    // make it unclear where the name ends.
    const Case cases[] = {
        {"ACME", "2631", 1, key_text("ACME", "2631", "01")},
        {"ACME SUPPLY", "0001", 7, key_text("ACME SUPPLY", "0001", "07")},
        {"ACME", "5845", 99, key_text("ACME", "5845", "99")},
        {name65, "1097", 42, key_text(name65, "1097", "42")},  // 73 characters: the key's longest
        {name65 + "X", "1097", 1, ""},                         // would not leave room for its NUL
        {"", "2631", 1, ""},
        {"AC" + DEL + "ME", "2631", 1, ""},
        {"ACME", "263", 1, ""},
        {"ACME", "26a1", 1, ""},
        {"ACME", "2631", 0, ""},
        {"ACME", "2631", 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer + " " + c.day + " " + std::to_string(c.sequence));
        char key[CALL_KEY_SIZE];
        // Filled with rubbish so that the comparison below proves the full buffer is written.
        // After a refusal it must hold nothing but NULs, and after a success the bytes behind the
        // key must be NULs too.
        std::memset(key, 'x', sizeof key);
        EXPECT_EQ(make_call_report_key(c.customer.c_str(), c.day, c.sequence, key), !c.key.empty());
        EXPECT_EQ(std::string(key, sizeof key), c.key + std::string(CALL_KEY_SIZE - c.key.size(), '\0'));
    }
}

TEST(CallReportKey, ReportsBelongToTheWholeCustomerName) {
    struct Case {
        std::string key;
        const char* customer;
        bool belongs;
    };
    // The name must match from the start of the key right up to the separator. Neither a longer
    // name that begins with it nor one that ends with it counts, and an empty customer owns
    // nothing.
    const Case cases[] = {
        {key_text("ACME", "2631", "01"), "ACME", true},
        {key_text("ACME SUPPLY", "2631", "01"), "ACME", false},
        {key_text("NEW ACME", "2631", "01"), "ACME", false},
        {key_text("ACME", "2631", "01"), "ACME SUPPLY", false},
        {key_text("ACME SUPPLY", "2631", "01"), "ACME SUPPLY", true},
        {key_text("ACME", "2631", "01"), "", false},
        {"ACME", "ACME", false},  // no separator: not a report key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " / " + c.customer);
        EXPECT_EQ(key_of_customer(c.key.c_str(), c.customer), c.belongs);
    }
    char name[LIST_KEY_SIZE];
    customer_of_key(key_text("ACME SUPPLY", "2631", "01").c_str(), name, sizeof name);
    EXPECT_STREQ(name, "ACME SUPPLY");
    // Without a separator the whole text is taken as the name. A size of 4 leaves room for three
    // characters and the NUL, which gives "NO " with its blank.
    customer_of_key("NO SEPARATOR", name, 4);
    EXPECT_STREQ(name, "NO ");
}

TEST_F(CallReportStorageTest, CallDayNumberOfDates) {
    struct Case {
        int month, day, year_index;
        const char* day_number;
    };
    // Day 1 is 1 January of year index 1. Index 8 is 2001: the 2557 days of the seven years before
    // it, plus 31 + 28 + 15, give 2631. Index 3 and index 4 meet at 1097, so a day number does not
    // always name a single date.
    const Case cases[] = {
        {1, 1, 1, "0001"}, {3, 15, 8, "2631"}, {12, 31, 3, "1097"}, {1, 1, 4, "1097"}, {12, 31, 16, "5845"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day_number);
        module_state.current_month = c.month;
        module_state.current_day = c.day;
        module_state.year_index = c.year_index;
        // All five bytes are spoiled first, so the leading zeros and the final NUL must both be
        // written by the call.
        std::memset(image().day_number, 'x', sizeof image().day_number);
        make_call_day_number();
        EXPECT_EQ(std::string(image().day_number, sizeof image().day_number), std::string(c.day_number) + '\0');
    }
}

TEST_F(CallReportStorageTest, FirstReportEverIsNumberOneAndTheSaveCreatesTheFile) {
    // A value set beforehand, so that the check below can tell a sub_mode left alone from one that
    // was set.
    module_state.sub_mode = 2;
    EXPECT_EQ(new_report("ACME SUPPLY", 3, 15, 8), 0);
    EXPECT_EQ(std::string(image().key), key_text("ACME SUPPLY", "2631", "01"));
    EXPECT_EQ(module_state.sub_mode, 2) << "no file searched: sub_mode is left";
    EXPECT_NE(access(CALL_REPORT_FILE, F_OK), 0) << "the key rule creates nothing";

    // save_new makes the key again, and it is still "01": asking for a key reserves nothing, and a
    // number is taken only when a report is stored.
    const SalesCallReportRecord report = save_new("ACME SUPPLY", 3, 15, 8, "Large order in May");
    EXPECT_TRUE(traced("message 34")) << "the Creating notice";
    EXPECT_TRUE(lines_starting("db status").empty());
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], bytes_of(report));
    // The offsets are those of the field table, and the lengths include the NUL, which has to be
    // in the file as well.
    EXPECT_EQ(records[0].substr(74, 5), std::string("2631\0", 5));
    EXPECT_EQ(records[0].substr(79, 9), std::string("03-15-01\0", 9));
    EXPECT_EQ(records[0].substr(460, 19), std::string("Large order in May\0", 19));
    EXPECT_EQ(records[0].substr(704 + 305, 13), std::string("Good meeting\0", 13));
    // A plain save clears the key and the entry mode; leaving with F3 keeps both, as a later test
    // shows.
    EXPECT_EQ(module_state.last_key, 0);
    EXPECT_EQ(module_state.entry_mode, 0);

    // With the file there the rule searches it and sets sub_mode.
    EXPECT_EQ(new_report("ACME SUPPLY", 3, 15, 8), 0);
    // "01" is now stored, so the next report of the same customer and day gets "02".
    EXPECT_EQ(std::string(image().key), key_text("ACME SUPPLY", "2631", "02"));
    EXPECT_EQ(module_state.sub_mode, SUB_MODE_NEW_KEY);
}

TEST_F(CallReportStorageTest, NewReportsTakeTheFirstFreeNumberOfTheirCustomerAndDay) {
    save_new("ACME", 3, 15, 8, "one");
    save_new("ACME", 3, 15, 8, "two");
    save_new("ACME", 3, 15, 8, "three");
    save_new("ACME", 3, 16, 8, "next day");
    save_new("ACME SUPPLY", 3, 15, 8, "other customer");
    EXPECT_EQ(lines_starting("message 34").size(), 1u) << "created once";
    // Key order: a blank sorts before DEL, so ACME SUPPLY comes first.
    EXPECT_EQ(stored_keys(), (std::vector<std::string>{
                                 key_text("ACME SUPPLY", "2631", "01"), key_text("ACME", "2631", "01"),
                                 key_text("ACME", "2631", "02"), key_text("ACME", "2631", "03"),
                                 key_text("ACME", "2632", "01")}));

    // "02" deleted: the next new report of that day takes "02" again.
    image() = SalesCallReportRecord{};
    // The key is the one field filled in, so the delete must find its record by key and not by
    // other contents.
    std::strcpy(image().key, key_text("ACME", "2631", "02").c_str());
    // Answers the question that a delete asks before it removes the report.
    script("key Y\n");
    save(MODE_DELETE);
    EXPECT_EQ(new_report("ACME", 3, 15, 8), 0);
    // The search takes the first gap and not the highest number plus one, which would be "04"
    // here.
    EXPECT_EQ(std::string(image().key), key_text("ACME", "2631", "02"));
}

TEST_F(CallReportStorageTest, TheTwoDaysOfASharedDayNumberKeepTheirOwnReports) {
    // 31 December 1996 and 1 January 1997 are both day 1097.
    const SalesCallReportRecord december = save_new("ACME", 12, 31, 3, "year end");
    const SalesCallReportRecord january = save_new("ACME", 1, 1, 4, "new year");
    // The key holds the day number and not the date, so both dates draw from the same run of
    // sequence numbers. The call date inside the record is what still tells them apart.
    EXPECT_EQ(std::string(december.key), key_text("ACME", "1097", "01"));
    EXPECT_EQ(std::string(january.key), key_text("ACME", "1097", "02"));
    // Deleting by day number alone would hit both reports; the sequence number in the key picks
    // the January one.
    image() = january;
    script("key Y\n");
    save(MODE_DELETE);
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], bytes_of(december));
}

TEST_F(CallReportStorageTest, EditedReportReplacesTheStoredOneUnderTheSameKey) {
    save_new("ACME", 3, 15, 8, "first");
    const SalesCallReportRecord second = save_new("ACME", 3, 15, 8, "second");
    image() = second;
    std::strcpy(image().business_potential, "second, changed");
    std::strcpy(image().participant_names[3], "Sam Roe");
    // Copied before the save, so the stored record is compared with what was handed over and not
    // with what the save may have left in the image.
    const SalesCallReportRecord edited = image();
    save(MODE_EDIT);
    EXPECT_TRUE(lines_starting("db status").empty());
    const std::vector<Bytes> records = stored();
    // Still two records: the edit replaced its record and did not add a third, and the check below
    // shows that its neighbour kept its text.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(std::string(records[0].c_str() + 460), "first");
    EXPECT_EQ(records[1], bytes_of(edited));
}

TEST_F(CallReportStorageTest, EditedReportWhoseRecordHasGoneIsInsertedAsNew) {
    const SalesCallReportRecord kept = save_new("ACME", 3, 15, 8, "kept");
    image() = kept;
    // Number 05 was never stored, which has the same effect as a record deleted while the form was
    // open.
    std::strcpy(image().key, key_text("ACME", "2631", "05").c_str());
    const SalesCallReportRecord vanished = image();
    save(MODE_EDIT);
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], bytes_of(kept));
    // The report keeps number 05 although 02 is free. Its key already fits its day, so the save
    // has no reason to choose a new one.
    EXPECT_EQ(records[1], bytes_of(vanished));

    // With the whole file gone the edited report makes a new file.
    ASSERT_EQ(unlink(CALL_REPORT_FILE), 0);
    ASSERT_EQ(unlink(CALL_REPORT_INDEX_FILE), 0);
    // The image still holds the same report, so this save differs from the one above in that it
    // finds no file.
    save(MODE_EDIT);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0], bytes_of(vanished));
}

TEST_F(CallReportStorageTest, DeleteAnsweredNoChangesNothingAndYesRemovesTheReport) {
    const SalesCallReportRecord first = save_new("ACME", 3, 15, 8, "first");
    const SalesCallReportRecord second = save_new("ACME", 3, 15, 8, "second");
    image() = first;
    script("key N\n");
    // A nonzero key is passed so that the 0 expected after the Yes answer below has to come from
    // the save itself.
    save(MODE_DELETE, 59);
    EXPECT_TRUE(traced("message 5"));
    EXPECT_EQ(module_state.answer_word, ANSWER_SECOND_BUTTON);
    // A refused delete is seen in the record count and in the answer word; the image still holds
    // the report, so the Yes run needs no new setup.
    ASSERT_EQ(stored().size(), 2u);

    script("key Y\n");
    save(MODE_DELETE, 59);
    EXPECT_EQ(module_state.last_key, 0);
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], bytes_of(second));
}

TEST_F(CallReportStorageTest, DeleteWithoutAFileCreatesNothing) {
    std::strcpy(image().key, key_text("ACME", "2631", "01").c_str());
    script("key Y\n");
    save(MODE_DELETE);
    // Deleting from a file that is not there is quiet: no file appears and no database status box
    // is shown.
    EXPECT_NE(access(CALL_REPORT_FILE, F_OK), 0);
    EXPECT_TRUE(lines_starting("db status").empty());
}

TEST_F(CallReportStorageTest, ExportHelpAndPrintLeaveTheDatabaseAlone) {
    save_new("ACME", 3, 15, 8, "stored");
    const std::vector<Bytes> before = stored();
    // The image now differs from the stored record, so a path that wrote it by mistake would
    // change the dump.
    std::strcpy(image().business_potential, "not saved");
    struct Case {
        const char* name;
        int mode, key, mode_after, key_after;
    };
    // F4 switches the mode to export and uses up its key, while F10 leaves both mode and key as
    // they were for the caller to see.
    const Case cases[] = {
        {"F4 exports", MODE_NEW, SCAN_F4, MODE_EXPORT, 0},
        {"F10 returns at once", MODE_EDIT, SCAN_F10, MODE_EDIT, SCAN_F10},
        {"print mode", MODE_PRINT, 0, MODE_PRINT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Below edition 200 a printout asks for the number of copies.
        if (c.mode == MODE_PRINT) script(copies_answer(MULTI_PRINT_EDITION).c_str());
        save(c.mode, c.key);
        EXPECT_EQ(module_state.mode_word, c.mode_after);
        EXPECT_EQ(module_state.last_key, c.key_after);
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(CallReportStorageTest, F3KeepsItsKeyForTheForm) {
    EXPECT_EQ(new_report("ACME", 3, 15, 8), 0);
    // Nonzero beforehand, to show that F3 does not clear it as a plain save would. The report is
    // stored all the same, as the record count below shows.
    module_state.entry_mode = 4;
    save(MODE_NEW, SCAN_F3);
    EXPECT_EQ(module_state.last_key, SCAN_F3);
    EXPECT_EQ(module_state.entry_mode, 4);
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(CallReportStorageTest, NinetyNineReportsOfADayLeaveNoKeyAndNothingIsSaved) {
    // The file filled directly: numbers 01..99 of ACME on day 2631.
    ASSERT_EQ(db_create(CALL_REPORT_FILE, CALL_REPORT_RECORD_SIZE, CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS), 0);
    // Written through the database calls and not through ninety-nine saves; the records need no
    // more than a key, since the search for a free number goes by keys.
    Database* db = db_open(CALL_REPORT_FILE, "r+", CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    for (int n = 1; n <= 99; n++) {
        SalesCallReportRecord r{};
        ASSERT_TRUE(make_call_report_key("ACME", "2631", n, r.key));
        ASSERT_EQ(db_insert(db, &r), 0) << n;
    }
    ASSERT_EQ(db_close(db), 0);

    // Old text in the key, so that the empty key expected below shows that a failed search clears
    // it. Otherwise a following save could store the report under a key that belongs to another.
    std::strcpy(image().key, "left from before");
    EXPECT_EQ(new_report("ACME", 3, 15, 8), -1);
    EXPECT_EQ(image().key[0], '\0');
    // An empty key means that there is nothing to save under, so the save leaves the file alone
    // and shows no database status box.
    save(MODE_NEW);
    EXPECT_EQ(stored().size(), 99u);
    EXPECT_TRUE(lines_starting("db status").empty());
    // Another day of the same customer still has its numbers.
    EXPECT_EQ(new_report("ACME", 3, 16, 8), 0);
    EXPECT_EQ(std::string(image().key), key_text("ACME", "2632", "01"));
}

TEST_F(CallReportStorageTest, CountTakesOnlyTheCustomersOwnReports) {
    std::strcpy(call_report_state.customer_pattern, "ACME");
    // -1 means that there is no file, which differs from the 0 of a customer without reports in an
    // existing one.
    EXPECT_EQ(count_customer_reports(), -1) << "no file";

    save_new("ACME SUPPLY", 3, 15, 8, "a");
    save_new("ACME", 3, 15, 8, "b");
    save_new("NEW ACME", 3, 15, 8, "c");
    save_new("ACME", 4, 2, 8, "d");
    const SalesCallReportRecord last = save_new("ZED", 3, 15, 8, "e");
    struct Case {
        const char* customer;
        int count;
    };
    // ACM is a prefix of a stored name and still counts 0, because the whole name has to match.
    const Case cases[] = {{"ACME", 2}, {"ACME SUPPLY", 1}, {"NEW ACME", 1}, {"ZED", 1}, {"ACM", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        std::memset(call_report_state.customer_pattern, 0, CALL_KEY_SIZE);
        std::strcpy(call_report_state.customer_pattern, c.customer);
        // Cleared so that the record found in the image afterwards must have been read by the
        // count. Counting overwrites the report image, so a caller must not count while the image
        // holds a report it still needs.
        image() = SalesCallReportRecord{};
        EXPECT_EQ(count_customer_reports(), c.count);
        EXPECT_EQ(bytes_of(image()), bytes_of(last)) << "the image holds the file's last record";
    }
}

TEST_F(CallReportStorageTest, DuplicateInsertShowsItsBoxesAndHandsBack) {
    const SalesCallReportRecord stored_report = save_new("ACME", 3, 15, 8, "stored");
    const std::string record_file = scratch.dir + "/started";
    // The recorder stands in the scratch directory under the name of the main menu, so handing
    // back starts it and it writes down its arguments.
    ASSERT_EQ(symlink(RECORDER_PATH, (scratch.dir + "/TAVRO.EXE").c_str()), 0);
    // Moves the start of the trace behind the save above, so that its lines do not mix with those
    // of the failing insert.
    trace_start = read_file(dialog_trace_path()).size();
    script("key Enter\nkey Enter\n");  // closes the two status boxes
    // Handing back replaces the running process, which would end the whole test program; the child
    // takes that on. Its environment and module state are copies, so the changes below do not
    // reach the parent.
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("TAVRO_BIN", scratch.dir.c_str(), 1);
        setenv("TAVRO_RECORD_FILE", record_file.c_str(), 1);
        image() = stored_report;  // a new report under a key already stored
        module_state.hover_help_switch = 1;
        module_state.pointer_style = 2;
        save(MODE_NEW);
        // A status of 42 would fail the check for 0 below, so a save that returns here does not go
        // unnoticed.
        _exit(42);  // not reached: the hand-back replaces the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::vector<std::string> boxes = lines_starting("db status");
    EXPECT_EQ(boxes, (std::vector<std::string>{"db status 51", "db status 53"}));
    EXPECT_TRUE(traced("message 19"));
    const std::string recorded = read_file(record_file);
    // The literal is cut after each NUL because "\0" followed by a digit would be read as one
    // longer octal escape: "\010" is a single character. The length used below leaves out the NUL
    // that the compiler adds at the end.
    static const char ROW[] = "argc=8\0" "0\0" "TAVRO.EXE\0" "10\0" "5\0" "1\0" "0\0" "0\0" "2\0";
    // rfind from position 0 can match only at the start, so this tests that the record begins with
    // the row.
    EXPECT_EQ(recorded.rfind(std::string(ROW, sizeof ROW - 1), 0), 0u) << "the hand-back row";
    ASSERT_EQ(stored().size(), 1u);
    // The refused insert must neither add a second record nor alter the stored one.
    EXPECT_EQ(stored()[0], bytes_of(stored_report));
}

}  // namespace

namespace {

// A report re-dated on the form: the caption has made the new day number
// under the old key.
void redate(SalesCallReportRecord& r, int month, int day, int year_index) {
    module_state.current_month = month;
    module_state.current_day = day;
    module_state.year_index = year_index;
    // The date goes into r but make_call_day_number writes the day number of the image, so r has
    // to be the image itself, as it is in both tests below. The key is left alone; the save is
    // what notices that it no longer fits.
    make_date_field(r.call_date, month, day, year_index);
    make_call_day_number();
}

TEST_F(CallReportStorageTest, RedatedReportTakesTheFirstFreeNumberOfItsNewDayAndTheOldRecordGoes) {
    const SalesCallReportRecord old = save_new("ACME", 3, 15, 8, "moved");
    save_new("ACME", 3, 16, 8, "already there");
    // The save of the second report has overwritten the image, so the first one is put back before
    // it is re-dated.
    image() = old;
    redate(image(), 3, 16, 8);
    save(MODE_EDIT);
    EXPECT_TRUE(lines_starting("db status").empty());
    const std::vector<Bytes> records = stored();
    // Two records and not three: the move stores the report under its new key and removes the one
    // under day 2631. Number 01 of day 2632 is taken, so the report becomes 02.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(std::string(records[0].c_str()), key_text("ACME", "2632", "01"));
    EXPECT_EQ(std::string(records[0].c_str() + 460), "already there");
    SalesCallReportRecord moved = old;
    // Cleared before the copy because the comparison covers the bytes behind the key as well.
    std::memset(moved.key, 0, sizeof moved.key);
    std::strcpy(moved.key, key_text("ACME", "2632", "02").c_str());
    // Five bytes here and nine below, so that the terminating NULs are copied along with the
    // digits.
    std::memcpy(moved.day_number, "2632", 5);
    std::memcpy(moved.call_date, "03-16-01", 9);
    EXPECT_EQ(records[1], bytes_of(moved)) << "every text kept, under the new key";
}

TEST_F(CallReportStorageTest, NewReportRedatedBeforeItsFirstSaveIsStoredOnItsNewDay) {
    save_new("ACME", 3, 20, 8, "on the 20th");
    ASSERT_EQ(new_report("ACME", 3, 15, 8), 0);
    // The key is made for the 15th and nothing is stored under it yet, so there is no old record
    // for the save to remove.
    EXPECT_EQ(std::string(image().key), key_text("ACME", "2631", "01"));
    redate(image(), 3, 20, 8);
    save(MODE_NEW);
    const std::vector<Bytes> records = stored();
    ASSERT_EQ(records.size(), 2u);
    // The 20th is day 2631 + 5 = 2636, and its number 01 is already stored. The save therefore
    // makes a new key from the changed day number and does not use the one prepared for the 15th.
    EXPECT_EQ(std::string(records[1].c_str()), key_text("ACME", "2636", "02"));
    EXPECT_EQ(std::string(records[1].c_str() + 79), "03-20-01");
}

}  // namespace
