// The printer check, the toggle, the boxes and the sending of print files,
// with the printer's statuses set in advance and a command standing in for
// the printer (cp into a folder, or false for a printer that refuses).
#include "printer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "clock.h"
#include "dialog_frames.h"
#include "dialog_test_support.h"
#include "question_dialogs.h"

namespace {

// Runs the printer code from the status check to the sent or removed print file, and judges it by
// what it leaves: the return value, printer_flag, the files on disk and the trace. A test queues
// statuses in printer_state and keys in a script, and the code under test uses them up in order as
// it shows its boxes. Sending runs the command in TAVRO_LPT1, so a sent file turns up in the
// folder named by printed. Loops that show boxes first move trace_start to the end of the trace,
// so that a round sees only its own boxes.
class PrinterTest : public DialogTest {
protected:
    std::string printed;  // where the stand-in printer copies what it is sent

    void SetUp() override {
        // The base set-up goes first, because the printed folder is made inside its scratch
        // folder.
        DialogTest::SetUp();
        printer_state = PrinterState{};
        unsetenv("TAVRO_LPT1_STATUS");
        unsetenv("TAVRO_LPT1_DEVICE_DIR");
        printed = scratch.dir + "/printed";
        // cp -t needs a folder that already exists; without it every send would fail.
        ASSERT_EQ(mkdir(printed.c_str(), 0755), 0);
        use_printer("cp -t " + printed);
    }
    void TearDown() override {
        unsetenv("TAVRO_LPT1");
        printer_state = PrinterState{};
        DialogTest::TearDown();
    }
    // Overwrites the earlier command, so a test can replace the one from SetUp, as the
    // failing-send test does.
    static void use_printer(const std::string& command) { setenv("TAVRO_LPT1", command.c_str(), 1); }
    // Queues the statuses that the next printer checks will read, first one first, and starts
    // again at the front. The list must fit the set_statuses array. status_reads is left alone, so
    // a test that counts reads in rounds has to reset printer_state itself.
    static void set_statuses(std::initializer_list<int> statuses) {
        int n = 0;
        for (int s : statuses) printer_state.set_statuses[n++] = s;
        printer_state.set_status_count = n;
        printer_state.set_status_next = 0;
    }
    static void write_report(const char* name) { ASSERT_TRUE(write_file(name, "one day\n")); }
    // The match is exact and covers the colour, the quotes and any blank inside them: the red "Not
    // " is found only as 4 "Not " with its trailing blank.
    bool contains_text(const std::string& t) const {
        for (const std::string& s : texts_drawn())
            if (s == t) return true;
        return false;
    }
};

constexpr int OUT_OF_PAPER = 0x10 | 0x20;
constexpr int READY = 0x90;
constexpr int ABSENT = 0x01;

TEST_F(PrinterTest, StatusTest) {
    struct StatusCase {
        int status;
        bool ready;
    };
    // Ready needs 0x80 and 0x10 together: 0x90 passes, while 0x80 or 0x10 alone does not. An added
    // 0x40 does no harm (0xD0), but 0x01, 0x08 or 0x20 on top of 0x90 (0x91, 0x98, 0xB0) each make
    // it not ready.
    const StatusCase cases[] = {
        {0x90, true},  {0xD0, true},  {0x10, false}, {0x80, false}, {0x91, false},
        {0x98, false}, {0xB0, false}, {0x01, false}, {0x00, false},
    };
    for (const StatusCase& c : cases) EXPECT_EQ(printer_ready(c.status), c.ready) << std::hex << c.status;
}

TEST_F(PrinterTest, PrintFileNames) {
    const char* names[] = {"CUSTOMER.PRN", "PHONE.PRN", "", "PRODUCT.PRN", "FORECAST.PRN",
                           "SCALLREP.PRN", "EXPENSE.PRN", "CALENDAR.PRN", "TICKLER.PRN", "SALESPLN.PRN"};
    for (int k = 0; k < 10; ++k) EXPECT_STREQ(prn_file_name(k), names[k]) << k;
    // Numbers just outside 0..9 give an empty name, not a read beyond the table.
    EXPECT_STREQ(prn_file_name(-1), "");
    EXPECT_STREQ(prn_file_name(10), "");
    // This one name is not fixed: order_quote_kind chooses it at the time of the call, 1 for the
    // order file and 2 for the quote file.
    printer_state.order_quote_kind = 1;
    EXPECT_STREQ(prn_file_name(PRN_FILE_ORDER_QUOTE), "ORDER.PRN");
    printer_state.order_quote_kind = 2;
    EXPECT_STREQ(prn_file_name(PRN_FILE_ORDER_QUOTE), "QUOTE.PRN");
}

TEST_F(PrinterTest, FlagTwoGoesToTheFileOnceWithoutReadingTheStatus) {
    module_state.printer_flag = PRINTER_FLAG_FILE_ONCE;
    // This status would bring up the not-available box if it were read. The count of 0 reads below
    // shows that the flag alone decided.
    set_statuses({ABSENT});
    write_report("CALENDAR.PRN");
    EXPECT_EQ(print_report_copies(MODULE_CALENDAR, PRN_FILE_CALENDAR, 1), REPORT_PRINTED);
    // The flag is good for one print and then falls back to plain file printing, where the status
    // is read again.
    EXPECT_EQ(module_state.printer_flag, PRINTER_FLAG_FILE);
    EXPECT_EQ(printer_state.status_reads, 0);
    EXPECT_TRUE(path_exists("CALENDAR.PRN"));
    EXPECT_TRUE(lines_starting("print ").empty());
    const std::vector<std::string> want = {"5 \"Action Window\"", "5 \"Printing to File\"", "4 \"CALENDAR.PRN\"",
                                           "5 \"Please Wait\""};
    EXPECT_EQ(texts_drawn(), want);
}

TEST_F(PrinterTest, PrintingToFileNoticeNamesEachKind) {
    struct NoticeCase {
        int kind;
        const char* name;
    };
    // These kinds are not the numbers prn_file_name takes: CUSTOMER.PRN is 1 here and 0 there,
    // PRODUCT.PRN is 10 here and 3 there. Mixing up the two numberings would name the wrong file
    // in the notice.
    const NoticeCase cases[] = {{1, "CUSTOMER.PRN"}, {2, "PHONE.PRN"},    {4, "FORECAST.PRN"}, {5, "SCALLREP.PRN"},
                                {6, "EXPENSE.PRN"},  {7, "CALENDAR.PRN"}, {8, "TICKLER.PRN"},  {9, "SALESPLN.PRN"},
                                {10, "PRODUCT.PRN"}};
    for (const NoticeCase& c : cases) {
        trace_start = read_file(dialog_trace_path()).size();
        // Set anew in each round, because one print uses this flag up.
        module_state.printer_flag = PRINTER_FLAG_FILE_ONCE;
        EXPECT_EQ(check_printer_ready(c.kind), PRINT_GO_ON);
        EXPECT_TRUE(contains_text(std::string("4 \"") + c.name + "\"")) << c.kind;
    }
}

TEST_F(PrinterTest, OutOfPaperThenLoadedGoesToThePrinter) {
    module_state.printer_flag = PRINTER_FLAG_PRINTER;
    // The first check reads 0x30 and shows the box; the key closes it, and the second check reads
    // 0x90 and lets the print go on.
    set_statuses({OUT_OF_PAPER, READY});
    write_report("CALENDAR.PRN");
    script("key Space\n");
    EXPECT_EQ(print_report_copies(MODULE_CALENDAR, PRN_FILE_CALENDAR, 1), REPORT_PRINTED);
    EXPECT_EQ(module_state.printer_flag, PRINTER_FLAG_PRINTER);
    EXPECT_TRUE(contains_text("4 \"Out of Paper\""));
    EXPECT_EQ(lines_starting("print "),
              std::vector<std::string>{"print CALENDAR.PRN -> cp -t " + printed + " status 0"});
    EXPECT_EQ(read_file(printed + "/CALENDAR.PRN"), "one day\n");
    // A file that was sent is removed afterwards; the copy in the printed folder is what remains.
    EXPECT_FALSE(path_exists("CALENDAR.PRN"));
}

TEST_F(PrinterTest, OutOfPaperTwiceGivesUpAndRemovesTheFile) {
    module_state.printer_flag = PRINTER_FLAG_PRINTER;
    // The second status is 0x38, still not ready, so there is no third try. Giving up removes the
    // print file and turns the flag to file printing.
    set_statuses({OUT_OF_PAPER, OUT_OF_PAPER | 0x08});
    write_report("TICKLER.PRN");
    script("key Enter\n");
    EXPECT_EQ(print_report_copies(MODULE_ACTIVITY_TICKLER, PRN_FILE_TICKLER, 1), REPORT_GAVE_UP);
    EXPECT_EQ(module_state.printer_flag, PRINTER_FLAG_FILE);
    EXPECT_FALSE(path_exists("TICKLER.PRN"));
    EXPECT_TRUE(lines_starting("print ").empty());
}

TEST_F(PrinterTest, SwitchedOffAndNoKeepsThePrintFile) {
    // Both flags must end alike: plain file printing also reads the status and asks, unlike the
    // once-only flag.
    for (int flag : {PRINTER_FLAG_PRINTER, PRINTER_FLAG_FILE}) {
        SCOPED_TRACE(flag);
        trace_start = read_file(dialog_trace_path()).size();
        module_state.printer_flag = flag;
        set_statuses({ABSENT});
        write_report("CALENDAR.PRN");
        // Box 100 closes without a key, so both keys are there for the question, and the outcome
        // must be that of the n.
        script("key Del\nkey n\n");
        // Answering No counts as printed, because the report stays behind as a file. That is why
        // the file must still exist here, while after giving up it must be gone.
        EXPECT_EQ(print_report_copies(MODULE_CALENDAR, PRN_FILE_CALENDAR, 1), REPORT_PRINTED);
        EXPECT_EQ(module_state.printer_flag, PRINTER_FLAG_FILE);
        EXPECT_TRUE(path_exists("CALENDAR.PRN"));
        EXPECT_TRUE(lines_starting("print ").empty());
        // Not available, the make-available question, then the file notice.
        const std::vector<std::string> texts = texts_drawn();
        const std::vector<std::string> want_start = {"5 \"Status Window\"", "5 \"Printer\"", "15 \"Printer\"",
                                                     "4 \"Not \"", "5 \"Available\"", "15 \"Available\"",
                                                     "5 \"Action Window\"", "5 \"Make\"", "5 \"Printer \"",
                                                     "4 \"Available\"", "5 \" ?\""};
        // Stops the test if too few texts were drawn, since the range taken next would run past
        // the end.
        ASSERT_GE(texts.size(), want_start.size());
        EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + want_start.size()), want_start);
        EXPECT_TRUE(contains_text("4 \"CALENDAR.PRN\""));
        EXPECT_EQ(beeps(), 4);  // box 100 and the notice; the question rings none
        // Keys left over from this round would otherwise answer the boxes of the next.
        input_script_clear();
    }
}

TEST_F(PrinterTest, YesButStillNotReadyGivesUp) {
    module_state.printer_flag = PRINTER_FLAG_PRINTER;
    set_statuses({ABSENT, ABSENT});
    write_report("EXPENSE.PRN");
    // The y answers the make-available question. The second status is still ABSENT, so the
    // connection reminder comes up and takes the Space.
    script("key y\nkey Space\n");
    EXPECT_EQ(print_report_copies(MODULE_EXPENSE, PRN_FILE_EXPENSE, 1), REPORT_GAVE_UP);
    EXPECT_EQ(module_state.printer_flag, PRINTER_FLAG_FILE);
    EXPECT_FALSE(path_exists("EXPENSE.PRN"));
    EXPECT_TRUE(contains_text("4 \"Properly Connected\""));
    EXPECT_TRUE(contains_text("4 \"On-line\""));
    EXPECT_TRUE(script_used_up());
}

TEST_F(PrinterTest, YesAndNowReadyPrints) {
    module_state.printer_flag = PRINTER_FLAG_FILE;
    set_statuses({ABSENT, READY});
    write_report("FORECAST.PRN");
    // The capital letter is accepted too. The second status is ready, so the flag moves from file
    // to printer and the report is sent.
    script("key Y\n");
    EXPECT_EQ(print_report_copies(MODULE_SALES_FORECASTER, PRN_FILE_FORECAST, 1), REPORT_PRINTED);
    EXPECT_EQ(module_state.printer_flag, PRINTER_FLAG_PRINTER);
    EXPECT_EQ(lines_starting("print ").size(), 1u);
    EXPECT_FALSE(path_exists("FORECAST.PRN"));
}

TEST_F(PrinterTest, EachCopyCheckedAndSentThenTheFileRemoved) {
    module_state.printer_flag = PRINTER_FLAG_PRINTER;
    write_report("SCALLREP.PRN");
    EXPECT_EQ(print_report_copies(MODULE_SALES_CALL_REPORT, PRN_FILE_SCALLREP, 3), REPORT_PRINTED);
    EXPECT_EQ(lines_starting("print ").size(), 3u);
    // One status read for each of the three copies. The file has to last until the third send, so
    // it can be removed only after the loop over the copies.
    EXPECT_EQ(printer_state.status_reads, 3);
    EXPECT_FALSE(path_exists("SCALLREP.PRN"));
}

TEST_F(PrinterTest, FailingSendKeepsTheFileAndEndsTheJob) {
    use_printer("false");
    module_state.printer_flag = PRINTER_FLAG_PRINTER;
    // Set to available beforehand, so that the change made by the failed send shows.
    module_state.printer_icon_style = PRINTER_ICON_AVAILABLE;
    write_report("CALENDAR.PRN");
    EXPECT_EQ(print_report_copies(MODULE_CALENDAR, PRN_FILE_CALENDAR, 2), REPORT_SEND_FAILED);
    EXPECT_TRUE(path_exists("CALENDAR.PRN"));
    EXPECT_EQ(read_file("CALENDAR.PRN"), "one day\n");
    EXPECT_EQ(module_state.printer_flag, PRINTER_FLAG_FILE);
    EXPECT_EQ(module_state.printer_icon_style, PRINTER_ICON_NOT_AVAILABLE);
    // Two copies were asked for but only one send is traced: the first failure ends the job. The
    // file is kept, so the report is not lost.
    EXPECT_EQ(lines_starting("print "), std::vector<std::string>{"print CALENDAR.PRN -> false status 1"});
    EXPECT_TRUE(contains_text("4 \"Not \""));
}

TEST_F(PrinterTest, SendOfAMissingFileFails) {
    module_state.printer_flag = PRINTER_FLAG_PRINTER;
    // TICKLER.PRN was never written. The failure also turns the flag to file printing, just as a
    // refused send does.
    EXPECT_EQ(print_prn_file(PRN_SEND, PRN_FILE_TICKLER), PRINT_SEND_FAILED);
    EXPECT_EQ(module_state.printer_flag, PRINTER_FLAG_FILE);
    // An order or quote file with neither kind set has no name to send.
    printer_state.order_quote_kind = 0;
    EXPECT_EQ(print_prn_file(PRN_SEND, PRN_FILE_ORDER_QUOTE), PRINT_SEND_FAILED);
}

TEST_F(PrinterTest, OrderOrQuoteFileBySetting) {
    // Both files exist, so only order_quote_kind decides which is sent, and the trace must list
    // them in the order of the calls.
    write_report("QUOTE.PRN");
    write_report("ORDER.PRN");
    printer_state.order_quote_kind = 2;
    EXPECT_EQ(print_prn_file(PRN_SEND, PRN_FILE_ORDER_QUOTE), PRINT_GO_ON);
    printer_state.order_quote_kind = 1;
    EXPECT_EQ(print_prn_file(PRN_SEND, PRN_FILE_ORDER_QUOTE), PRINT_GO_ON);
    const std::vector<std::string> want = {"print QUOTE.PRN -> cp -t " + printed + " status 0",
                                           "print ORDER.PRN -> cp -t " + printed + " status 0"};
    EXPECT_EQ(lines_starting("print "), want);
    EXPECT_TRUE(path_exists(printed + "/QUOTE.PRN"));
}

TEST_F(PrinterTest, RemoveTakesTheFileAwayAndAMissingOneIsFine) {
    write_report("PHONE.PRN");
    EXPECT_EQ(print_prn_file(PRN_REMOVE, PRN_FILE_PHONE), PRINT_GO_ON);
    EXPECT_FALSE(path_exists("PHONE.PRN"));
    // The file is already gone by now; removing it again must not count as an error.
    EXPECT_EQ(print_prn_file(PRN_REMOVE, PRN_FILE_PHONE), PRINT_GO_ON);
    EXPECT_TRUE(lines_starting("print ").empty());
}

struct ToggleCase {
    const char* name;
    // Handed to toggle_printer: 10 in the rows worked by key, 0 in those worked by mouse.
    int key;
    int flag_before;
    std::vector<int> statuses;
    const char* script;
    int flag_after;
    // In the rows below, 3 goes with a printer that ends up off and 5 with one that ends up on.
    int icon_style;
    int status_reads;
    const char* shown;  // a text the last boxes must show
};

// Yes switches over and No leaves things as they are, but turning on also needs a ready status:
// flag 0, Yes and ABSENT end at 0 after one read. Turning off reads no status. The mouse rows have
// a second key, Space, for the reminder.
const ToggleCase TOGGLE_CASES[] = {
    // By key with the flag 0, No: no status test, box 100.
    {"key, off, No", 10, 0, {READY}, "key n\n", 0, 3, 0, "4 \"Not \""},
    {"key, off, Yes, ready", 10, 0, {READY}, "key y\n", 1, 5, 1, "15 \"Available\""},
    {"key, off, Yes, absent", 10, 0, {ABSENT}, "key y\n", 0, 3, 1, "4 \"Not \""},
    {"key, on, No", 10, 1, {READY}, "key n\n", 1, 5, 1, "15 \"Available\""},
    // By the mouse, box 100 is followed by the connection reminder.
    {"mouse, off, Yes, absent", 0, 0, {ABSENT}, "key y\nkey Space\n", 0, 3, 1, "4 \"On-line\""},
    // Turned off by the user: stays off even though the printer is ready.
    {"mouse, on, Yes", 0, 1, {READY}, "key y\nkey Space\n", 0, 3, 0, "4 \"On-line\""},
    {"mouse, off, No", 0, 0, {READY}, "key n\nkey Space\n", 0, 3, 0, "4 \"On-line\""},
    // A flag other than 0 or 1: no question, the status decides.
    {"key, flag 2, ready", 10, 2, {READY}, "", 1, 5, 1, "15 \"Available\""},
};

TEST_F(PrinterTest, ToggleTable) {
    for (const ToggleCase& c : TOGGLE_CASES) {
        SCOPED_TRACE(c.name);
        trace_start = read_file(dialog_trace_path()).size();
        // A fresh state puts status_reads and the queue position back to 0, so the counts in the
        // table hold for each row by itself.
        printer_state = PrinterState{};
        int n = 0;
        for (int s : c.statuses) printer_state.set_statuses[n++] = s;
        printer_state.set_status_count = n;
        module_state.printer_flag = c.flag_before;
        if (c.script[0] != '\0') script(c.script);
        mouse_show();
        toggle_printer(c.key);
        // The pointer was shown just before the call, so 0 means that the toggle and its boxes
        // showed it again as often as they hid it.
        EXPECT_EQ(mouse_view().hide_counter, 0);
        EXPECT_EQ(module_state.printer_flag, c.flag_after);
        EXPECT_EQ(module_state.printer_icon_style, c.icon_style);
        EXPECT_EQ(printer_state.status_reads, c.status_reads);
        EXPECT_TRUE(contains_text(c.shown));
        // A key left over would mean that a question or reminder in the row's script did not come
        // up.
        EXPECT_TRUE(script_used_up());
        input_script_clear();
        key_flush();
    }
}

TEST_F(PrinterTest, BoxesTitlesBeepsAndRestore) {
    struct BoxCase {
        int kind;
        const char* script;
        int field_code;
        const char* title;
        int beeps;
        int result;
    };
    // Question 3 answers the other way round: y gives 0 and n gives 1, while questions 1 and 2
    // give 1 for y. Field code 11 silences box 10, which otherwise beeps twice. Boxes 31 and 32
    // wait for a key, and the rest of the boxes without a script must close by themselves.
    const BoxCase cases[] = {
        {1, "key y\n", 0, "Action Window", 0, 1},
        {1, "key n\n", 11, "Action Window", 2, 0},
        {2, "key y\n", 0, "Action Window", 0, 1},
        {2, "key n\n", 0, "Action Window", 0, 0},
        {3, "key y\n", 0, "Action Window", 0, 0},
        {3, "key n\n", 0, "Action Window", 0, 1},
        {10, "", 0, "Status Window", 2, 0},
        {10, "", 11, "Status Window", 0, 0},
        {100, "", 0, "Status Window", 2, 0},
        {26, "", 0, "Action Window", 2, 0},
        {31, "key x\n", 0, "Status Window", 2, 0},
        {32, "key Esc\n", 0, "Status Window", 2, 0},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.kind);
        trace_start = read_file(dialog_trace_path()).size();
        module_state.field_code = c.field_code;
        const std::vector<uint8_t> before = patterned_page();
        if (c.script[0] != '\0') script(c.script);
        mouse_show();
        EXPECT_EQ(printer_box(c.kind), c.result);
        EXPECT_EQ(mouse_view().hide_counter, 0);
        // Compared with the pattern painted before the box, so a single pixel not put back fails
        // the row.
        EXPECT_EQ(pixels_differing(before, page_copy(0)), 0);
        EXPECT_EQ(beeps(), c.beeps);
        const std::vector<std::string> texts = texts_drawn();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], std::string("5 \"") + c.title + "\"");
        EXPECT_TRUE(script_used_up());
        input_script_clear();
    }
}

// Box 10 and box 100: "Printer" and "Available" written twice, the white
// copy one pixel right of the first; the red "Not " only once, with
// "Available" after it.
TEST_F(PrinterTest, AvailableBoxesRaiseOnlyPrinterAndAvailable) {
    struct RaisedCase {
        int kind;
        std::vector<std::string> second_line;  // COLOUR TEXT at x offsets from the line's start
    };
    // text_width measures in the font set at the time, so the line font has to be chosen before
    // the expected positions are worked out.
    use_line_font();
    const int w_not = text_width("Not ");
    const int w_available = text_width("Available");
    // Lines are centred on x = 320. If "Not " were 30 wide and "Available" 70, the line would
    // start at 320 - 50 = 270, "Available" at 300 and its white copy at 301.
    const int start_100 = 320 - (w_not + w_available) / 2;
    const int start_10 = 320 - w_available / 2;
    const RaisedCase cases[] = {
        {PRINTER_BOX_AVAILABLE,
         {"5 " + std::to_string(start_10) + " Available", "15 " + std::to_string(start_10 + 1) + " Available"}},
        {PRINTER_BOX_NOT_AVAILABLE,
         {"4 " + std::to_string(start_100) + " Not ", "5 " + std::to_string(start_100 + w_not) + " Available",
          "15 " + std::to_string(start_100 + w_not + 1) + " Available"}},
    };
    for (const RaisedCase& c : cases) {
        SCOPED_TRACE(c.kind);
        trace_start = read_file(dialog_trace_path()).size();
        printer_box(c.kind);
        std::vector<std::string> first_line, second_line;
        // Only texts in the line font are taken, which leaves out pieces drawn in other fonts.
        for (const std::string& l : lines_starting("text HLV16 ")) {
            int x = 0, y = 0, colour = 0;
            char text[64] = "";
            // Reads up to the closing quote, at most 63 characters for the 64-byte buffer, and
            // keeps the trailing blank of "Not ". Fewer than four values means that the line has
            // another form.
            ASSERT_EQ(std::sscanf(l.c_str(), "text HLV16 %d %d %d \"%63[^\"]", &x, &y, &colour, text), 4) << l;
            const std::string drawn = std::to_string(colour) + " " + std::to_string(x) + " " + text;
            if (y == 131) first_line.push_back(drawn);
            else second_line.push_back(drawn);
        }
        // Chosen again, because drawing the box may have left another font set.
        use_line_font();
        const int start_printer = 320 - text_width("Printer") / 2;
        EXPECT_EQ(first_line, (std::vector<std::string>{"5 " + std::to_string(start_printer) + " Printer",
                                                        "15 " + std::to_string(start_printer + 1) + " Printer"}));
        EXPECT_EQ(second_line, c.second_line);
    }
}

// The printing-to-file notice stays up 36 ticks after its hourglass, as
// long as the other notices, on top of the hourglass's own second or two.
TEST_F(PrinterTest, PrintingToFileNoticeHeldAfterTheHourglass) {
    uint32_t start = clock_ticks();
    printer_box(PRINTER_BOX_AVAILABLE);
    EXPECT_GE(clock_ticks() - start, 36u);
    start = clock_ticks();
    // Box 26 is the printing-to-file notice; it must take at least 18 + 36 = 54 ticks, against 36
    // for box 10 above.
    printer_box(26);
    // The hourglass holds at least one second (18 ticks) and the notice 36
    // ticks more.
    EXPECT_GE(clock_ticks() - start, 18u + 36u);
}

TEST_F(PrinterTest, ConnectedQuestionLines) {
    script("key y\n");
    printer_box(PRINTER_BOX_CONNECTED);
    const std::vector<std::string> texts = texts_drawn();
    // Each line is drawn in pieces, one for each colour, so the blank between two words belongs to
    // the piece before it. Texts after these six are allowed and not compared.
    const std::vector<std::string> want = {"5 \"Action Window\"", "5 \"Do You Have A Printer\"",
                                           "4 \"Connected \"",    "5 \"and\"",
                                           "4 \"Turned On \"",    "5 \"?\""};
    ASSERT_GE(texts.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + want.size()), want);
}

}  // namespace
