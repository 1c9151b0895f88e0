// The printout and export text of a report, its CR LF file, and the marks
// of a printout in SCALLTMP.TDB, run in this process.
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "../shell/dialog_test_support.h"
#include "call_report_marks.h"
#include "call_report_print.h"
#include "call_report_record.h"
#include "call_report_select_calls.h"
#include "call_report_state.h"
#include "call_report_storage.h"
#include "database.h"
#include "module_program.h"

// Checks call_report_text against literal strings, its last argument picking the printout (true)
// or the export (false), and write_crlf_text against the bytes of a file. The mark tests store
// reports in a database and drive selected_reports, which takes no report argument: it works on
// the one in the shared call_report_state image and loads into that same image. So a report has to
// be put there before it is added, removed or tested, and a load replaces what the image held. The
// number of marks also comes back through this state.
const ModuleProgram module_program = {"TAVRO7.EXE", "TAVRO7.EXE", 1, 7, 7, MODULE_SALES_CALL_REPORT, 0};

namespace {

// Clearing the whole field first keeps the tail of a longer old value out of the record, as when
// "N1" replaces "Pat Lee". At most size - 1 bytes are copied, so the last byte stays NUL and
// longer text is cut. The size must be at least 1, since size - 1 would wrap at 0.
void set(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::memcpy(field, text, strnlen(text, size - 1));
}

SalesCallReportRecord report_of(const char* customer, int sequence) {
    SalesCallReportRecord r{};
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failed key the record is still returned.
    EXPECT_TRUE(make_call_report_key(customer, "2631", sequence, r.key));
    set(r.day_number, sizeof r.day_number, "2631");
    set(r.call_date, sizeof r.call_date, "03-15-01");
    return r;
}

std::string spaces(size_t n) { return std::string(n, ' '); }

TEST(CallReportTextTest, ExportHoldsOnlyTheFilledValues) {
    SalesCallReportRecord r = report_of("ACME", 1);
    set(r.participant_names[0], CALL_ENTRY_SIZE, "Pat Lee");
    set(r.meeting_summary[0], CALL_LINE_SIZE, "Wants a quote");
    // The date line is the text passed in, not the record's own call_date of 03-15-01. Empty
    // fields leave no blank lines between the values, and two empty lines follow the last one.
    EXPECT_EQ(call_report_text(r, "Thursday, March 15, 2001", false),
              "ACME\nThursday, March 15, 2001\nPat Lee\nWants a quote\n\n\n");

    // Every field filled: the values in the order of the printed lines.
    for (int i = 0; i < CALL_ENTRY_COUNT; i++) {
        set(r.participant_names[i], CALL_ENTRY_SIZE, ("N" + std::to_string(i + 1)).c_str());
        set(r.participant_titles[i], CALL_ENTRY_SIZE, ("T" + std::to_string(i + 1)).c_str());
        set(r.products[i], CALL_ENTRY_SIZE, ("P" + std::to_string(i + 1)).c_str());
    }
    set(r.business_potential, CALL_LINE_SIZE, "B");
    for (int i = 0; i < CALL_ACTION_LINES; i++) set(r.action_items[i], CALL_LINE_SIZE, ("A" + std::to_string(i + 1)).c_str());
    for (int i = 0; i < CALL_SUMMARY_LINES; i++)
        set(r.meeting_summary[i], CALL_LINE_SIZE, ("S" + std::to_string(i + 1)).c_str());
    // Each name is followed by its own title, not all names and then all titles. Customer and
    // date, 8 names and titles, 4 products, the potential, 3 actions and 6 summary lines make 24
    // values.
    EXPECT_EQ(call_report_text(r, "C", false),
              "ACME\nC\nN1\nT1\nN2\nT2\nN3\nT3\nN4\nT4\nP1\nP2\nP3\nP4\nB\nA1\nA2\nA3\nS1\nS2\nS3\nS4\nS5\nS6\n\n\n");
}

TEST(CallReportTextTest, PrintoutLinesUpEveryValueInColumn19) {
    SalesCallReportRecord r = report_of("ACME", 1);
    set(r.participant_names[0], CALL_ENTRY_SIZE, "Pat Lee");
    set(r.participant_titles[3], CALL_ENTRY_SIZE, "Buyer");
    set(r.products[1], CALL_ENTRY_SIZE, "Widgets");
    set(r.business_potential, CALL_LINE_SIZE, "High");
    set(r.action_items[2], CALL_LINE_SIZE, "Call back");
    set(r.meeting_summary[0], CALL_LINE_SIZE, "First");
    set(r.meeting_summary[1], CALL_LINE_SIZE, "Second");
    set(r.meeting_summary[5], CALL_LINE_SIZE, "Last");
    // Each label is padded to 18 characters, so "  Title:" takes 10 blanks. Unlike the export,
    // empty fields keep their label and line. The two-line labels carry their first value on the
    // upper line: the potential stands beside "Business", which leaves "Potential:" without a
    // value, and the summary starts beside "Meeting". A form feed ends the page.
    const std::string expected =
        "\n\n" + spaces(32) + "SALES CALL REPORT\n\n\n\n"
        "  Customer Name:  ACME\n"
        "\n  Call Date:      03-15-01"
        "\n\n\n  Participant 1:  Pat Lee"
        "\n  Title:          "
        "\n\n  Participant 2:  "
        "\n  Title:          "
        "\n\n  Participant 3:  "
        "\n  Title:          "
        "\n\n  Participant 4:  "
        "\n  Title:          Buyer"
        "\n\n\n  Product 1:      "
        "\n  Product 2:      Widgets"
        "\n  Product 3:      "
        "\n  Product 4:      "
        "\n\n\n  Business        High"
        "\n  Potential:     "
        "\n\n\n  Action Item 1:  "
        "\n\n  Action Item 2:  "
        "\n\n  Action Item 3:  Call back"
        "\n\n\n  Meeting         First"
        "\n  Summary:        Second"
        "\n" + spaces(18) + "\n" + spaces(18) + "\n" + spaces(18) + "\n" + spaces(18) + "Last"
        "\n\f";
    EXPECT_EQ(call_report_text(r, "03-15-01", true), expected);
}

TEST(CallReportTextTest, LongCustomerNameIsBrokenAfter60CharactersInAPrintoutOnly) {
    // 65 characters, the most that a report key leaves for the name.
    const std::string name = std::string(60, 'A') + "BCDEF";
    const SalesCallReportRecord r = report_of(name.c_str(), 1);
    const std::string printed = call_report_text(r, "", true);
    // The rest of the name is indented by 20 blanks, two more than the value column, so it reads
    // as a continuation.
    EXPECT_NE(printed.find("  Customer Name:  " + std::string(60, 'A') + "\n" + spaces(20) + "BCDEF\n"),
              std::string::npos);
    // 66 is the 65 characters of the name and its line end, so the export has the name unbroken.
    EXPECT_EQ(call_report_text(r, "", false).substr(0, 66), name + "\n");
    // Exactly 60 characters: no break.
    const SalesCallReportRecord sixty = report_of(std::string(60, 'A').c_str(), 1);
    // The break comes only with a 61st character; here the one blank line before the call date
    // follows at once.
    EXPECT_NE(call_report_text(sixty, "", true).find(std::string(60, 'A') + "\n\n  Call Date:"), std::string::npos);
}

class CallReportMarksTest : public DialogTest {
protected:
    // The report state is global and outlives a test, so an image or mark count left by the
    // previous test has to be cleared.
    void SetUp() override {
        DialogTest::SetUp();
        reset_call_report_state();
    }
    SalesCallReportRecord& image() { return call_report_state.call_report_image; }

    // Stores reports of customers A, B, C, D with their names as the first
    // participant.
    void store_reports(const std::vector<std::string>& customers) {
        // A failed ASSERT in this helper returns from the helper only; the calling test goes on.
        ASSERT_EQ(db_create(CALL_REPORT_FILE, CALL_REPORT_RECORD_SIZE, CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS), 0);
        Database* db = db_open(CALL_REPORT_FILE, "r+", CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS);
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
        for (const std::string& c : customers) {
            // The name "of A" exists only in the stored record. The image that in_image builds has
            // no participant, so finding the name there proves that a load read the file.
            SalesCallReportRecord r = report_of(c.c_str(), 1);
            set(r.participant_names[0], CALL_ENTRY_SIZE, ("of " + c).c_str());
            ASSERT_EQ(db_insert(db, &r), 0);
        }
        ASSERT_EQ(db_close(db), 0);
    }
    void in_image(const char* customer) { image() = report_of(customer, 1); }
    // Puts a fresh report with the customer's key into the image, then runs the operation on it.
    // Loads by number call selected_reports directly, as they need no key.
    int op(int operation, const char* customer, int number = 0) {
        in_image(customer);
        return selected_reports(operation, number);
    }
};

TEST_F(CallReportMarksTest, MarksAddRemoveTestAndCountInOrder) {
    store_reports({"A", "B", "C", "D"});
    EXPECT_EQ(op(SELECTED_TEST, "A"), 0) << "an empty file holds no mark";
    EXPECT_EQ(access(MARKS_FILE, F_OK), 0) << "created on first use";
    for (const char* c : {"A", "C", "D"}) EXPECT_EQ(op(SELECTED_ADD, c), 0);
    EXPECT_EQ(call_report_state.print_date_count, 3);
    EXPECT_EQ(op(SELECTED_TEST, "C"), SELECTED_IS_MARKED);
    EXPECT_EQ(op(SELECTED_TEST, "B"), 0);
    EXPECT_EQ(op(SELECTED_REMOVE, "C"), 0);
    EXPECT_EQ(op(SELECTED_TEST, "C"), 0);
    // Removing a report that was never marked gives the same 0 as a real removal that leaves other
    // marks.
    EXPECT_EQ(op(SELECTED_REMOVE, "B"), 0) << "nothing to remove";
    // The return value is only a status; the count itself is read from print_date_count.
    EXPECT_EQ(selected_reports(SELECTED_COUNT, 0), 0);
    EXPECT_EQ(call_report_state.print_date_count, 2);

    // Each mark loads once, its stored report into the image.
    std::vector<std::string> loaded;
    for (int n = 0; n < call_report_state.print_date_count; n++) {
        // Cleared before each load, so a load that changed nothing could not pass with the name of
        // the one before.
        std::memset(&image(), 0, sizeof image());
        ASSERT_EQ(selected_reports(SELECTED_LOAD, n), 0);
        loaded.push_back(image().participant_names[0]);
    }
    EXPECT_EQ(loaded, (std::vector<std::string>{"of A", "of D"}));
    // Load numbers start at 0, so with two marks left 2 is the first one out of range.
    EXPECT_EQ(selected_reports(SELECTED_LOAD, 2), SELECTED_FAILED);

    // The freed counter is taken again by the next mark.
    EXPECT_EQ(op(SELECTED_ADD, "B"), 0);
    std::memset(&image(), 0, sizeof image());
    // B takes the place C gave up, between A and D, and so loads as number 1 although it was
    // marked last.
    ASSERT_EQ(selected_reports(SELECTED_LOAD, 1), 0);
    EXPECT_STREQ(image().participant_names[0], "of B");

    EXPECT_EQ(op(SELECTED_REMOVE, "A"), 0);
    EXPECT_EQ(op(SELECTED_REMOVE, "B"), 0);
    // Only the removal that takes the last mark reports SELECTED_NOW_EMPTY; the two before it
    // return 0.
    EXPECT_EQ(op(SELECTED_REMOVE, "D"), SELECTED_NOW_EMPTY);
}

// Twelve marks take the numbering into two digits, where an order by plain text would put 10
// before 2.
TEST_F(CallReportMarksTest, MoreThanTenMarksLoadInTheOrderTheyWereMade) {
    std::vector<std::string> customers;
    for (int i = 0; i < 12; i++) customers.push_back("C" + std::string(1, static_cast<char>('a' + i)));
    store_reports(customers);
    for (const std::string& c : customers) ASSERT_EQ(op(SELECTED_ADD, c.c_str()), 0);
    std::vector<std::string> loaded;
    for (int n = 0; n < 12; n++) {
        ASSERT_EQ(selected_reports(SELECTED_LOAD, n), 0);
        // Skips the three characters of "of ", leaving the bare customer name to compare.
        loaded.push_back(image().participant_names[0] + 3);
    }
    EXPECT_EQ(loaded, customers);
}

TEST_F(CallReportMarksTest, AMarkWhoseReportIsGoneFailsToLoad) {
    store_reports({"A"});
    // Marking does not check that the report is stored; its absence shows only when the mark is
    // loaded.
    ASSERT_EQ(op(SELECTED_ADD, "GONE"), 0);
    EXPECT_EQ(selected_reports(SELECTED_LOAD, 0), SELECTED_FAILED);
    ASSERT_EQ(unlink(CALL_REPORT_FILE), 0);
    EXPECT_EQ(selected_reports(SELECTED_LOAD, 0), SELECTED_FAILED) << "no report file";
    // A damaged marks file: every operation fails without a box.
    ASSERT_TRUE(write_file(MARKS_FILE, "damaged"));
    EXPECT_EQ(op(SELECTED_ADD, "A"), SELECTED_FAILED);
    EXPECT_EQ(op(SELECTED_TEST, "A"), SELECTED_FAILED);
}

TEST(CallReportTextTest, FileLinesEndCrLf) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/crlfXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/OUT.TXT";
    ASSERT_TRUE(write_crlf_text(path.c_str(), "wb", "a\nb\f"));
    ASSERT_TRUE(write_crlf_text(path.c_str(), "ab", "\n"));
    // Each line feed gains a carriage return, in the appended part too, while the form feed passes
    // through unchanged.
    EXPECT_EQ(read_file(path), "a\r\nb\f\r\n");
    // The directory "none" does not exist, so the file cannot be opened and the call returns
    // false.
    EXPECT_FALSE(write_crlf_text((std::string(dir) + "/none/OUT.TXT").c_str(), "wb", "x"));
    // The file goes first, since rmdir removes only an empty directory.
    unlink(path.c_str());
    rmdir(dir);
}

}  // namespace
