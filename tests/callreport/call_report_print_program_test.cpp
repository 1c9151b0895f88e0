// The printout and the export of TAVRO7.EXE end to end: a report saved
// through the form, then printed in print mode (to the print file, or sent
// through a stand-in print command) or exported with F4; the files are
// compared byte for byte.
#include "call_report_program_fixture.h"
#include "print_system.h"
#include "text_files.h"

namespace call_report_test {
namespace {

// Runs the program at least twice on the same data directory: save_report() stores a report
// through the form, then a second launch picks it as entry a and prints or exports it. The printer
// flag travels in element 4 of the launch row; at 0 the print file stays in the data directory, at
// 1 it is sent through the print command and removed. Expected texts are written with plain
// newlines and passed through crlf(), so the comparisons cover the line ends too.
Row launch_with_printer(const std::string& mode, const std::string& printer_flag) {
    Row row = launch(mode);
    row[4] = printer_flag;
    return row;
}

// The printout of the report saved by save_report().
std::string printed_report() {
    return crlf("\n\n" + std::string(32, ' ') + "SALES CALL REPORT\n\n\n\n"
                "  Customer Name:  ACME SUPPLY\n"
                "\n  Call Date:      Thursday - March 15, 2001"
                "\n\n\n  Participant 1:  Pat Lee"
                "\n  Title:          Buyer"
                "\n\n  Participant 2:  \n  Title:          "
                "\n\n  Participant 3:  \n  Title:          "
                "\n\n  Participant 4:  \n  Title:          "
                "\n\n\n  Product 1:      \n  Product 2:      \n  Product 3:      \n  Product 4:      "
                "\n\n\n  Business        \n  Potential:     "
                "\n\n\n  Action Item 1:  \n\n  Action Item 2:  \n\n  Action Item 3:  "
                "\n\n\n  Meeting         \n  Summary:        "
                "\n                  \n                  \n                  \n                  "
                "\n\f");
}

class CallReportPrintProgramTest : public CallReportProgramTest {
protected:
    // A new report of ACME SUPPLY: participant 1 and its title.
    void save_report() {
        expect_handed_back(run(launch("15"), PICK_MARCH_15 + "text Pat Lee\nkey Enter\ntext Buyer\nkey F2\n"));
        const std::vector<std::string> reports = stored();
        ASSERT_EQ(reports.size(), 1u);
        ASSERT_EQ(reports[0].substr(88, 8), std::string("Pat Lee\0", 8));
        ASSERT_EQ(reports[0].substr(212, 6), std::string("Buyer\0", 6));
    }
};

TEST_F(CallReportPrintProgramTest, PrinterFlagZeroLeavesThePrintFile) {
    save_report();
    const ProgramResult result = run(launch_with_printer("10", "0"), PRINT_FIRST_REPORT + COPIES);
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "call report print mode 10\n"));
    EXPECT_TRUE(has(result.trace, "\"Printing\"")) << result.trace;
    EXPECT_EQ(read_file(data + "/SCALLREP.PRN"), printed_report());
    EXPECT_NE(access((data + "/SCALLREP.PRN").c_str(), F_OK), -1);
    EXPECT_EQ(access((data + "/SCALLREP.TXT").c_str(), F_OK), -1);
}

TEST_F(CallReportPrintProgramTest, PrinterFlagOneSendsThePrintFileAndRemovesIt) {
    save_report();
    const std::string out = root + "/printed";
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    const ProgramResult result = run(launch_with_printer("10", "1"), PRINT_FIRST_REPORT + COPIES, "2001-03-15", {"TAVRO_LPT1=cp -t " + out});
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(read_file(out + "/SCALLREP.PRN"), printed_report());
    EXPECT_EQ(access((data + "/SCALLREP.PRN").c_str(), F_OK), -1);
}

// The printer as a person has it: no printer setting, so the report goes
// to the print system's default queue through lp. Run by CI once it has a
// PDF queue as the default (TAVRO_PDF_DIR); skipped otherwise.
TEST_F(CallReportPrintProgramTest, PrintsThroughThePrintSystemsDefaultQueue) {
    const std::string pdf_dir = print_system_pdf_dir();
    if (pdf_dir.empty()) GTEST_SKIP() << "TAVRO_PDF_DIR names no PDF queue's folder";
    save_report();
    const std::set<std::string> before = pdf_files(pdf_dir);
    const std::string completed = completed_jobs();
    const ProgramResult result =
        run(launch_with_printer("10", "1"), PRINT_FIRST_REPORT + COPIES, "2001-03-15", {"TAVRO_LPT1", "TAVRO_LPT1_STATUS"});
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "print SCALLREP.PRN -> lp status 0\n")) << result.trace;
    EXPECT_EQ(access((data + "/SCALLREP.PRN").c_str(), F_OK), -1) << "sent and removed";
    const PrintSystemResult printed = wait_for_print_system(pdf_dir, before, completed, 1);
    EXPECT_TRUE(printed.queue_empty) << "the queue finished the job";
    EXPECT_EQ(line_count(printed.completed_after), line_count(completed) + 1) << printed.completed_after;
    ASSERT_EQ(printed.new_pdfs.size(), 1u);
    EXPECT_NE(printed.new_pdfs.begin()->find("SCALLREP"), std::string::npos) << *printed.new_pdfs.begin();
    EXPECT_GT(read_file(pdf_dir + "/" + *printed.new_pdfs.begin()).size(), 1000u);
}

TEST_F(CallReportPrintProgramTest, ExportWritesTheFilledValuesAndReplacesTheLastExport) {
    save_report();
    const std::string expected = crlf("ACME SUPPLY\nThursday - March 15, 2001\nPat Lee\nBuyer\n\n\n");
    const ProgramResult once = run(launch("5"), "key a\nkey F4\nkey Esc\n");
    expect_handed_back(once);
    EXPECT_EQ(read_file(data + "/SCALLREP.TXT"), expected);
    EXPECT_EQ(access((data + "/SCALLREP.PRN").c_str(), F_OK), -1) << "an export prints nothing";
    // From edition 200 on a further export replaces the last one; below
    // 200 each export is appended.
    expect_handed_back(run(launch("5"), "key a\nkey F4\nkey F4\nkey Esc\n"));
    EXPECT_EQ(read_file(data + "/SCALLREP.TXT"), MULTI_PRINT_EDITION ? expected + expected + expected : expected);
}

}  // namespace
}  // namespace call_report_test

namespace call_report_test {
namespace {

TEST_F(CallReportPrintProgramTest, PrinterOutOfPaperHandsBackWithoutPrinting) {
    save_report();
    const ProgramResult result = run(launch_with_printer("10", "1"), PRINT_FIRST_REPORT + "key Enter\n", "2001-03-15",
                                     {"TAVRO_LPT1_STATUS=0x20", "TAVRO_LPT1=cp -t " + root});
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "\"Out of Paper\"")) << result.trace;
    EXPECT_FALSE(has(result.trace, "\"Printing\"")) << "no copy goes on after the check gave up";
    EXPECT_EQ(access((root + "/SCALLREP.PRN").c_str(), F_OK), -1) << "nothing sent";
}

}  // namespace
}  // namespace call_report_test
