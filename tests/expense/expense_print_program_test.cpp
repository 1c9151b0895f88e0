// The personal information screen and the weekly printout end to end:
// TAVRO8.EXE run headless with the virtual clock and a set date in a fresh
// data directory from tavro-init, the argument recorder standing in for
// the main menu program, a key script through the range choice and the
// screen; then EXPENINF.TDB read back with tdbtool dump, EXPENSE.PRN (or
// the copy the printer command made) and the drawn texts of the trace.

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "edition_features.h"
#include "engine_records.h"
#include "print_system.h"
#include "expense_program_fixture.h"
#include "database.h"
#include "expense_record.h"
#include "personal_info.h"
#include "text_files.h"

namespace {

// Action 4 (print), mode 10, mouse help on, the printer flag, pointer 2.
Row print_row(const std::string& printer) { return {"TAVRO8.EXE", "4", "10", "1", printer, "2"}; }

// The date menu: 2001 is on the second page of years (F, then C), March
// C, day 1 and 5: the range starts on 15 March 2001.
// The range of one day: 15 March 2001 as its start and, on the same page
// of years, as its end.
// The answer to the copies prompt that follows the printer check where the
// edition asks for copies: one copy.
const std::string COPIES = copies_answer(EDITION < 200);

const std::string PICK_MARCH_15 = "key F\nkey C\nkey C\nkey 1\nkey 5\nkey C\nkey C\nkey 1\nkey 5\n";

// EXPENSE.PRN of the one day 15 March 2001 with its stored report
// (Air/Train 40.00, Hotel 85.50, advance 100.00) under a head.
std::string one_day_print(const std::string& name, const std::string& number, const std::string& department,
                          const std::string& office) {
    // Two cells of eight characters: the single day's column and the totals column.
    const std::string zeros = "    0.00    0.00\n";
    // Expenses are 40.00 + 85.50 = 125.50, and less the advance of 100.00 the company owes 25.50.
    // The personal car line stays 0.00 although 10 miles at rate 25 are stored: the printout takes
    // the stored amount and does not multiply again.
    return crlf("                                 EXPENSE REPORT\n\n"
                "March 15, 2001 - March 15, 2001\n\n"
                "Expense Report for:      " + name + "\n"
                "Employee #:              " + number + "\n"
                "Department or Cost #:    " + department + "\n"
                "Office:                  " + office + "\n"
                "\n                Thur"
                "\nDate:           3/15  Totals\n"
                "\nAir/Train:     40.00   40.00\n"
                "\nLuggage:    " + zeros +
                "\nTaxi:       " + zeros +
                "\nPersonal:   " + zeros +
                "Car\n"
                "(Mileage)         10      10\n"
                "\nHotel:         85.50   85.50\n"
                "\nRental Car: " + zeros +
                "\nGas:        " + zeros +
                "\nParking:    " + zeros +
                "\nRoad Tolls: " + zeros +
                "\nBreakfast:  " + zeros +
                "\nLunch:      " + zeros +
                "\nDinner:     " + zeros +
                "\nEntertain:  " + zeros +
                "\nOther1:     " + zeros +
                "\nOther2:     " + zeros +
                "\nOther3:     " + zeros +
                "\nExpense:      125.50  125.50"
                "\nSubtotal\n"
                "\nAdvance:      100.00  100.00"
                "\n\n"
                "\nTotal Expense Amount:        $        125.50\n\n"
                "Total Advance Amount:        $        100.00\n\n"
                "Amount Company Owes You:     $         25.50"
                "\n\f\n");
}

using PrintRun = ProgramResult;

class ExpensePrintRun : public ExpenseProgramFixture {
protected:
    void SetUp() override {
        ProgramHarness::SetUp();
        printed = root + "/printed";
        ASSERT_EQ(mkdir(printed.c_str(), 0755), 0);
        store_report();
    }

    // Printer flag 1 with a ready printer whose command copies the file
    // into printed/.
    PrintRun run(const std::string& script, const std::string& printer = "1",
                 const std::vector<std::string>& settings = {}) {
        return run_expense_on(print_row(printer), script, "2001-03-15",
                              settings.empty()
                                  ? std::vector<std::string>{"TAVRO_LPT1_STATUS=0x90", "TAVRO_LPT1=cp -t " + printed}
                                  : settings);
    }

    std::vector<PersonalInfoRecord> personal_records() {
        std::vector<PersonalInfoRecord> out;
        if (access((data + "/" + PERSONAL_INFO_FILE).c_str(), F_OK) != 0) return out;
        const ProgramRun d = run_program({TDBTOOL_PATH, "dump", data + "/" + PERSONAL_INFO_FILE}, {});
        EXPECT_EQ(d.status, 0) << d.output;
        for (const std::string& bytes : dumped_records(d.output, sizeof(PersonalInfoRecord))) {
            PersonalInfoRecord r;
            std::memcpy(&r, bytes.data(), sizeof r);
            out.push_back(r);
        }
        return out;
    }

    // In the data directory: EXPENSE.TDB with the report of 15 March 2001
    // (day number 2631), and EXPENINF.TDB with records when given.
    void store_report() { store_one_report("2631", "03-15-01", {{1, "40.00"}, {5, "85.50"}, {17, "100.00"}}, "25.50"); }

    void store_personal(const std::vector<PersonalInfoRecord>& records) {
        std::vector<std::string> bytes;
        for (const PersonalInfoRecord& r : records) bytes.push_back(record_of(r));
        insert_with_engine(data, PERSONAL_INFO_FILE, PERSONAL_INFO_RECORD_SIZE, PERSONAL_INFO_FIELD_COUNT,
                           PERSONAL_INFO_FIELDS, bytes);
    }

    // The texts are copied without a length check, so each must fit its field together with its
    // terminator.
    static PersonalInfoRecord person(const char* name, const char* number, const char* department,
                                     const char* office) {
        PersonalInfoRecord r{};
        std::strcpy(r.name, name);
        std::strcpy(r.employee_number, number);
        std::strcpy(r.department, department);
        std::strcpy(r.office, office);
        return r;
    }

    // Looks for the copy made by the printer command, which shows that the file was really sent;
    // print_file_left looks for the original in the data directory.
    bool printed_file_exists() const { return access((printed + "/EXPENSE.PRN").c_str(), F_OK) == 0; }
    bool print_file_left() const { return access((data + "/EXPENSE.PRN").c_str(), F_OK) == 0; }

    std::string printed;
};

TEST_F(ExpensePrintRun, FirstPrintoutCreatesThePersonalInformationAndPrints) {
    // No EXPENINF.TDB: four empty fields typed, Enter after the office
    // asks Save / Print, S saves and prints.
    const PrintRun r = run(PICK_MARCH_15 + "text Pat Doe\nkey Enter\ntext E-17\nkey Enter\ntext 400\nkey Enter\n"
                                      "text North\nkey Enter\nkey S\n" + COPIES);
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "\" Print Expense Report Personal Information \"")) << r.trace;
    EXPECT_TRUE(has(r.trace, "text HLV13 114 115 5 \"Your Name:\"\ntext HLV13 115 115 15 \"Your Name:\""));
    EXPECT_TRUE(has(r.trace, "message 5\n"));
    EXPECT_TRUE(has(r.trace, "message 35\n")) << "the creating notice";
    const std::vector<PersonalInfoRecord> stored = personal_records();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_STREQ(stored[0].name, "Pat Doe");
    EXPECT_STREQ(stored[0].employee_number, "E-17");
    EXPECT_STREQ(stored[0].department, "400");
    EXPECT_STREQ(stored[0].office, "North");
    ASSERT_TRUE(printed_file_exists()) << r.trace;
    EXPECT_EQ(read_file(printed + "/EXPENSE.PRN"), one_day_print("Pat Doe", "E-17", "400", "North"));
    EXPECT_FALSE(print_file_left()) << "sent and removed";
}

// The printer as a person has it: no printer setting, so the report goes
// to the print system's default queue through lp. Run by CI once it has a
// PDF queue as the default (TAVRO_PDF_DIR); skipped otherwise.
TEST_F(ExpensePrintRun, PrintsThroughThePrintSystemsDefaultQueue) {
    const std::string pdf_dir = print_system_pdf_dir();
    if (pdf_dir.empty()) GTEST_SKIP() << "TAVRO_PDF_DIR names no PDF queue's folder";
    const std::set<std::string> before = pdf_files(pdf_dir);
    const std::string completed = completed_jobs();
    const PrintRun r = run(PICK_MARCH_15 + "text Pat Doe\nkey Enter\ntext E-17\nkey Enter\ntext 400\nkey Enter\n"
                                           "text North\nkey Enter\nkey S\n" + COPIES,
                           "1", {"TAVRO_LPT1", "TAVRO_LPT1_STATUS"});
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "print EXPENSE.PRN -> lp status 0\n")) << r.trace;
    EXPECT_FALSE(print_file_left()) << "sent and removed";
    const PrintSystemResult printed = wait_for_print_system(pdf_dir, before, completed, 1);
    EXPECT_TRUE(printed.queue_empty) << "the queue finished the job";
    EXPECT_EQ(line_count(printed.completed_after), line_count(completed) + 1) << printed.completed_after;
    ASSERT_EQ(printed.new_pdfs.size(), 1u);
    EXPECT_NE(printed.new_pdfs.begin()->find("EXPENSE"), std::string::npos) << *printed.new_pdfs.begin();
    EXPECT_GT(read_file(pdf_dir + "/" + *printed.new_pdfs.begin()).size(), 1000u);
}

TEST_F(ExpensePrintRun, StoredInformationIsShownAndPrintPrintsWithoutSaving) {
    // The record whose name sorts first is shown; a name changed on the
    // screen goes into this printout only when Print is answered.
    store_personal({person("Zed Roe", "9", "9", "South"), person("Ann Lee", "E-1", "200", "West")});
    const std::string before = read_file(data + "/EXPENINF.TDB");
    const PrintRun r = run(PICK_MARCH_15 + "key End\ntext  B\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey P\n" + COPIES, "0");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "text HLV13 247 115 5 \"Ann Lee\"")) << r.trace;
    EXPECT_TRUE(has(r.trace, "text HLV13 247 250 5 \"West\""));
    EXPECT_EQ(read_file(data + "/EXPENINF.TDB"), before) << "Print saves nothing";
    // Printer flag 0: the print file stays in the data directory.
    ASSERT_TRUE(print_file_left()) << r.trace;
    EXPECT_FALSE(printed_file_exists());
    EXPECT_EQ(read_file(data + "/EXPENSE.PRN"), one_day_print("Ann Lee B", "E-1", "200", "West"));
}

TEST_F(ExpensePrintRun, F9PrintsWithoutSavingFromTheKeyboardAsFromItsCap) {
    // F9 in the middle of the name, typed or clicked on its Tapbox cap
    // (layout 22, x 365..409): the text typed so far goes into this
    // printout, the stored record stays as it was.
    struct Case {
        const char* how;
        const char* press;
    };
    const Case cases[] = {{"keyboard", "key F9\n"}, {"Tapbox cap", "click 387 317\n"}};
    store_personal({person("Ann Lee", "E-1", "200", "West")});
    const std::string before = read_file(data + "/EXPENINF.TDB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        unlink((root + "/started").c_str());
        unlink((printed + "/EXPENSE.PRN").c_str());
        const PrintRun r = run(PICK_MARCH_15 + "key End\ntext  B\n" + c.press + COPIES);
        expect_handed_back(r);
        EXPECT_TRUE(has(r.trace, "text HLV13 377 308 5 \"F9\"")) << "the row offers F9\n" << r.trace;
        EXPECT_TRUE(has(r.trace, "text HLV13 374 311 15 \"F9\"")) << "the cap shown pressed";
        EXPECT_EQ(read_file(data + "/EXPENINF.TDB"), before) << "F9 saves nothing";
        ASSERT_TRUE(printed_file_exists()) << r.trace;
        EXPECT_EQ(read_file(printed + "/EXPENSE.PRN"), one_day_print("Ann Lee B", "E-1", "200", "West"));
        EXPECT_FALSE(has(r.trace, "message 5\n")) << "no Save / Print question";
    }
    // Without a stored record F9 creates no file.
    unlink((root + "/started").c_str());
    unlink((data + "/EXPENINF.TDB").c_str());
    unlink((data + "/EXPENINF.TDX").c_str());
    const PrintRun r = run(PICK_MARCH_15 + "text Pat\nkey Enter\ntext 7\nkey F9\n" + COPIES);
    expect_handed_back(r);
    EXPECT_TRUE(personal_records().empty());
    EXPECT_NE(access((data + "/EXPENINF.TDB").c_str(), F_OK), 0);
    EXPECT_EQ(read_file(printed + "/EXPENSE.PRN"), one_day_print("Pat", "7", "", ""));
}

TEST_F(ExpensePrintRun, SavingUnderAnotherNameAddsARecordAndTheSameNameReplacesIt) {
    store_personal({person("Ann Lee", "E-1", "200", "West")});
    // The same name with a new office: replaced without a question.
    PrintRun r = run(PICK_MARCH_15 + "key Enter\nkey Enter\nkey Enter\nkey End\ntext  Side\nkey F2\n" + COPIES);
    expect_handed_back(r);
    std::vector<PersonalInfoRecord> stored = personal_records();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_STREQ(stored[0].office, "West Side");
    EXPECT_EQ(read_file(printed + "/EXPENSE.PRN"), one_day_print("Ann Lee", "E-1", "200", "West Side"));
    // Another name: a second record; the first still sorts first.
    unlink((root + "/started").c_str());
    r = run(PICK_MARCH_15 + "key End\ntext  Jr\nkey F2\n" + COPIES);
    expect_handed_back(r);
    stored = personal_records();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_STREQ(stored[0].name, "Ann Lee");
    EXPECT_STREQ(stored[1].name, "Ann Lee Jr");
    EXPECT_STREQ(stored[1].office, "West Side");
}

TEST_F(ExpensePrintRun, EscLeavesWithoutPrinting) {
    const PrintRun r = run(PICK_MARCH_15 + "text Pat\nkey Esc\n");
    expect_handed_back(r);
    // Proves that the screen was reached; without it the missing files could just as well mean
    // that the program left earlier.
    EXPECT_TRUE(has(r.trace, "Personal Information"));
    EXPECT_FALSE(printed_file_exists());
    EXPECT_FALSE(print_file_left());
    EXPECT_TRUE(personal_records().empty()) << "nothing saved";
}

TEST_F(ExpensePrintRun, ALongNameIsShownCutToItsBoxAndKeptWhole) {
    const std::string name(29, 'W');  // 29 wide characters
    ASSERT_EQ(name.size(), 29u);
    store_personal({person(name.c_str(), "1", "2", "3")});
    const PrintRun r = run(PICK_MARCH_15 + "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey P\n" + COPIES);
    expect_handed_back(r);
    // The drawn value is a prefix of the name that is shorter than it.
    const size_t at = r.trace.find("text HLV13 247 115 5 \"");
    ASSERT_NE(at, std::string::npos) << r.trace;
    const size_t from = at + std::strlen("text HLV13 247 115 5 \"");
    const std::string shown = r.trace.substr(from, r.trace.find('"', from) - from);
    EXPECT_LT(shown.size(), name.size());
    EXPECT_GT(shown.size(), 10u);
    EXPECT_EQ(name.compare(0, shown.size(), shown), 0) << shown;
    EXPECT_EQ(personal_records()[0].name, name);
    EXPECT_TRUE(has(read_file(printed + "/EXPENSE.PRN"), "Expense Report for:      " + name + "\r\n"));
}

TEST_F(ExpensePrintRun, ADamagedPersonalInformationFileShowsItsStatusAndHandsBack) {
    // Plain text in place of a database: the program must report the status and still end normally
    // through the main menu, without a printout.
    write_file(data + "/EXPENINF.TDB", "not a record file at all");
    const PrintRun r = run(PICK_MARCH_15 + "key Enter\n");
    expect_handed_back(r);
    EXPECT_TRUE(has(r.trace, "db status 6\n")) << r.trace;
    EXPECT_FALSE(printed_file_exists());
    EXPECT_FALSE(print_file_left());
}

}  // namespace
