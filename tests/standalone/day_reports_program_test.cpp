// The calendar and tickler printouts and exports, byte for byte, and the
// "Select Date Menu" of stored days, run through TAVRO9.EXE and
// TAVRO10.EXE headless. The printer is a command that copies the print
// file it is given into a folder of the test.
#include <sys/stat.h>

#include "day_program_fixture.h"
#include "edition_features.h"

namespace {

constexpr const char* CRLF = "\r\n";

// Lines joined with CR LF, each ended by it.
std::string dos_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + CRLF;
    return out;
}

std::string blanks(size_t n) { return std::string(n, ' '); }

// A calendar day of 03-15-01 with lines 1, 8 (12:00) and 9 (1:00 PM).
const std::vector<std::string> CALENDAR_LINES = {"Sales meeting", "", "", "", "", "", "", "Noon call",
                                                 "One o'clock",   "", "", "", "", "", "", ""};
// A tickler day of 03-16-01 with activities 1 and 8.
const std::vector<std::string> TICKLER_LINES = {"Call the bank", "", "", "", "", "", "", "Send the quotes"};

std::string calendar_print_golden() {
    std::vector<std::string> lines = {"", "", blanks(31) + "CALENDAR INFORMATION", "", "", "",
                                      blanks(5) + "Calendar for Thursday - March 15, 2001", "", "", ""};
    const char* hours[16] = {"5:00  AM", "6:00  AM", "7:00  AM", "8:00  AM", "9:00  AM", "10:00 AM",
                             "11:00 AM", "12:00 PM", "1:00  PM", "2:00  PM", "3:00  PM", "4:00  PM",
                             "5:00  PM", "6:00  PM", "7:00  PM", "8:00  PM"};
    for (int k = 0; k < 16; k++) {
        if (k > 0) {
            lines.push_back("");
            lines.push_back("");
        }
        lines.push_back(blanks(5) + hours[k] + blanks(5) + CALENDAR_LINES[k]);
    }
    lines.push_back("");
    return dos_lines(lines) + "\f";
}

std::string tickler_print_golden() {
    std::vector<std::string> lines = {"", "", blanks(32) + "ACTIVITY REPORT", "", "", "",
                                      "  Activity Tickler for Friday - March 16, 2001", "", "", "", ""};
    for (int k = 0; k < 8; k++) {
        if (k > 0) {
            lines.push_back("");
            lines.push_back("");
        }
        lines.push_back("  Activity " + std::to_string(k + 1) + ":" + blanks(3) + TICKLER_LINES[k]);
    }
    lines.push_back("");
    return dos_lines(lines) + "\f";
}

std::string calendar_export_golden() {
    std::string out = std::string("03-15-01") + CRLF + "Thursday - March 15, 2001";
    const char* hours[16] = {" 5", " 6", " 7", " 8", " 9", "10", "11", "12",
                             "13", "14", "15", "16", "17", "18", "19", "20"};
    for (int k = 0; k < 16; k++) out += std::string(CRLF) + hours[k] + ":00 \t" + CALENDAR_LINES[k];
    return out + CRLF + CRLF + CRLF;
}

std::string tickler_export_golden() {
    std::string out = std::string("03-16-01") + CRLF + "Friday - March 16, 2001";
    for (int k = 0; k < 8; k++) out += std::string(CRLF) + std::to_string(k + 1) + "\t" + TICKLER_LINES[k];
    return out + CRLF + CRLF + CRLF;
}

struct ProgramKind {
    const char* name;
    const char* path;
    const char* own_name;
    const char* list_action;
    const char* layout_key;  // the multi-day editions' layout question: its answer, or ""  // slot 2 of the dates-list launches
    const char* day_action;   // slot 2 of today's day
    const char* today_sub_mode;
    const DayShape* shape;
    const char* date;  // TAVRO_DATE of the stored day
    const char* key;
    const char* field_date;
    const std::vector<std::string>* lines;
    const char* prn;
    const char* txt;
    std::string (*print_golden)();
    std::string (*export_golden)();
};

const ProgramKind CALENDAR = {"Calendar",        CALENDAR_PATH,  CALENDAR_NAME, "0", "key R\n", "0", "1", &CALENDAR_SHAPE,
                              "2001-03-15",      "2631",         "03-15-01",   &CALENDAR_LINES, "CALENDAR.PRN",
                              "CALENDAR.TXT",    calendar_print_golden,        calendar_export_golden};
const ProgramKind TICKLER = {"Tickler",         TICKLER_PATH,   TICKLER_NAME, "2", "", "1", "0", &TICKLER_SHAPE,
                             "2001-03-16",      "2632",         "03-16-01",    &TICKLER_LINES, "TICKLER.PRN",
                             "TICKLER.TXT",     tickler_print_golden,          tickler_export_golden};

class DayReportTest : public DayProgramFixture, public ::testing::WithParamInterface<const ProgramKind*> {
protected:
    const ProgramKind& kind() { return *GetParam(); }
    void store_the_day() {
        store_days(*kind().shape, {day_bytes(*kind().shape, kind().key, kind().field_date, *kind().lines)});
    }
    Row list_row(const char* printer_flag) {
        return {kind().own_name, kind().list_action, "10", "0", "1", printer_flag, "0", "2"};
    }
    DayRun run(const std::string& script, const Row& row, const std::vector<std::string>& extra = {}) {
        // The printer is ready unless the case sets its status.
        std::vector<std::string> env = extra;
        if (extra.empty()) env.push_back("TAVRO_LPT1_STATUS=0x90");
        env.push_back("TAVRO_LPT1=cp -t " + root + "/printed");
        mkdir((root + "/printed").c_str(), 0755);
        return run_day_program(kind().path, kind().date, script, row, env);
    }
    bool in_data(const char* name) { return access((data + "/" + name).c_str(), F_OK) == 0; }
    // The keys that print the list's first date: its letter; in the
    // multi-day editions the letter marks it, F2 prints the marked dates
    // and the calendar asks for the layout (regular).
    std::string print_first_date() {
        return MULTI_DAY_EDITION ? std::string("key a\nkey F2\n") + kind().layout_key : "key a\n";
    }
    // The answer to the copies prompt of the multi-day editions: one copy.
    std::string copies() { return copies_answer(MULTI_DAY_EDITION); }
};

TEST_P(DayReportTest, PrintWithPrinterFlagZeroKeepsThePrintFile) {
    store_the_day();
    const DayRun result = run(print_first_date() + copies(), list_row("0"));
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(read_file(data + "/" + kind().prn), kind().print_golden());
    EXPECT_FALSE(access((root + "/printed/" + kind().prn).c_str(), F_OK) == 0) << "nothing sent";
}

TEST_P(DayReportTest, PrintWithPrinterFlagOneSendsTheFileAndRemovesIt) {
    store_the_day();
    const DayRun result = run(print_first_date() + copies(), list_row("1"));
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(read_file(root + "/printed/" + kind().prn), kind().print_golden());
    EXPECT_FALSE(in_data(kind().prn)) << "removed after the copy was sent";
}

TEST_P(DayReportTest, PrinterGivenUpRemovesThePrintFileAndHandsBack) {
    store_the_day();
    // Out of paper at every read: the check gives up.
    const DayRun result =
        run(print_first_date() + "key Enter\nkey Enter\nkey Enter\n", list_row("1"), {"TAVRO_LPT1_STATUS=0x20"});
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_FALSE(in_data(kind().prn));
    EXPECT_FALSE(access((root + "/printed/" + kind().prn).c_str(), F_OK) == 0);
}

TEST_P(DayReportTest, ExportOfTheEditedDayWritesTheTextFile) {
    store_the_day();
    const Row today = {kind().own_name, kind().day_action, "15", kind().today_sub_mode, "1", "0", "0", "2"};
    // E edits the stored day, F4 exports it, Esc leaves.
    const DayRun result = run("key E\nkey F4\nkey Esc\n", today);
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(read_file(data + "/" + kind().txt), kind().export_golden());
    // A second export overwrites the file; the multi-day editions append it.
    run("key E\nkey F4\nkey Esc\n", today);
    EXPECT_EQ(read_file(data + "/" + kind().txt),
              MULTI_DAY_EDITION ? kind().export_golden() + kind().export_golden() : kind().export_golden());
}

TEST_P(DayReportTest, DatesListShowsSixteenAPageAndOpensTheChosenDay) {
    // 17 stored days: 03-01-01 .. 03-17-01 (day numbers 2617 .. 2633).
    std::vector<std::string> records;
    for (int d = 1; d <= 17; d++) {
        char date[9];
        std::snprintf(date, sizeof date, "03-%02d-01", d);
        records.push_back(day_bytes(*kind().shape, std::to_string(2616 + d), date, {std::string("Day ") + date}));
    }
    store_days(*kind().shape, records);
    const Row edit_list = {kind().own_name, kind().list_action, "5", "0", "1", "0", "0", "2"};
    // Page 2 holds one entry; F4 goes back to page 1; F6 again and a.
    const DayRun result = run("key F6\nkey F4\nkey F6\nkey a\nkey Esc\n", edit_list);
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "Select Date Menu \"")) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "dates list entry p 03-16-01"));
    EXPECT_TRUE(trace_has(result.trace, "dates list entry a 03-17-01"));
    EXPECT_TRUE(trace_has(result.trace, "\"March 17, 2001\""));
    EXPECT_FALSE(trace_has(result.trace, "dates list entry b 03-17-01"));
    // The day opened is 03-17-01, in edit mode.
    EXPECT_TRUE(trace_has(result.trace, "\"Saturday - March 17, 2001\""));
    EXPECT_TRUE(trace_has(result.trace, "Edit ")) << result.trace;
}

TEST_P(DayReportTest, DatesListAnswersClicksOnItsEntriesAndKeys) {
    std::vector<std::string> records;
    for (int d = 1; d <= 17; d++) {
        char date[9];
        std::snprintf(date, sizeof date, "03-%02d-01", d);
        records.push_back(day_bytes(*kind().shape, std::to_string(2616 + d), date, {std::string("Day ") + date}));
    }
    store_days(*kind().shape, records);
    const Row edit_list = {kind().own_name, kind().list_action, "5", "0", "1", "0", "0", "2"};
    // The F6 key of the Tapbox row (x 364..408) shows page 2, its F4 key
    // (x 232..276) page 1 again; a click on entry d (the right column of
    // the second row) opens 03-04-01. A snapshot after each click waits
    // until the list has answered it.
    const DayRun result = run("click 380 315\nsnap one\nclick 250 315\nsnap two\nclick 400 132\nkey Esc\n", edit_list,
                              {"TAVRO_LPT1_STATUS=0x90", "TAVRO_SNAP_DIR=" + root});
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    const size_t second_page = result.trace.find("dates list entry a 03-17-01");
    ASSERT_NE(second_page, std::string::npos) << result.trace;
    EXPECT_NE(result.trace.find("dates list entry a 03-01-01", second_page), std::string::npos);
    EXPECT_TRUE(trace_has(result.trace, "\"Sunday - March 4, 2001\"")) << result.trace;
}

TEST_P(DayReportTest, DatesListEntryWithoutADateIsRefused) {
    store_the_day();
    const Row edit_list = {kind().own_name, kind().list_action, "5", "0", "1", "0", "0", "2"};
    const DayRun result = run("key c\nkey Enter\nkey Esc\n", edit_list);
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    EXPECT_TRUE(trace_has(result.trace, "message 310")) << result.trace;
}

INSTANTIATE_TEST_SUITE_P(BothDays, DayReportTest, ::testing::Values(&CALENDAR, &TICKLER),
                         [](const ::testing::TestParamInfo<const ProgramKind*>& info) {
                             return std::string(info.param->name);
                         });

}  // namespace
