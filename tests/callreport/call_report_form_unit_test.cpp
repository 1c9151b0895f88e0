// The call report form run in this process: where each row of the two
// pages keeps its text and where its box lies, the cut of a text that is
// wider than its box, what the keys that end a field do to the report and
// the form (F1 answered No, F2, F3 on a new and an edited report, F4, the
// printer icon, F6, Esc), and the print mode that prints at once and
// removes the selection's work files.
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "call_report_unit_fixture.h"
#include "call_report_calls.h"
#include "call_report_form.h"
#include "call_report_record.h"
#include "call_report_select_calls.h"
#include "call_report_state.h"
#include "call_report_storage.h"
#include "database.h"
#include "edition.h"
#include "field_mouse.h"
#include "graphics.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_program.h"
#include "parameters.h"
#include "printer.h"
#include "text.h"

// Calls the form's functions directly on shared global state, with no program launched. A test
// fills the report image and the mode word, hands one scan code to call_report_form_key through
// the fixture's key(), and then looks at the returned code, the module and form state, the report
// file reopened from disk and the trace. The fixture resets the report and form state before each
// test. Inside a test that state carries over from one key to the next, so several checks depend
// on the order of the keys before them.
const ModuleProgram module_program = {"TAVRO7.EXE", "TAVRO7.EXE", 1, 7, 7, MODULE_SALES_CALL_REPORT, 0};

namespace {

// Below edition 200 a printout asks for its copies and print mode prints
// the marked reports.
constexpr bool MULTI_REPORT = EDITION < 200;

class CallReportFormUnitTest : public CallReportUnitTest {
protected:
    void SetUp() override {
        CallReportUnitTest::SetUp();
        reset_call_report_form_state();
    }

    // A report of ACME in the image, as the selection leaves it.
    void report_in_image(int launch_kind, const char* name) {
        // The two memcpy calls below bring no NUL of their own; the zeroes set here follow the
        // digits and also leave each unfilled text empty.
        std::memset(&image(), 0, sizeof image());
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(make_call_report_key("ACME", "2631", 1, image().key));
        std::memcpy(image().day_number, "2631", 4);
        std::memcpy(image().call_date, "03-15-01", 8);
        std::strcpy(image().participant_names[0], name);
        call_report_state.launch_kind = launch_kind;
        // A print launch gets MODE_EDIT here as well, so a test of print mode has to set the mode
        // word after this call.
        module_state.mode_word = launch_kind == LAUNCH_KIND_NEW ? MODE_NEW : MODE_EDIT;
    }

    // The stored reports' first participant names, in key order.
    std::vector<std::string> stored_names() {
        std::vector<std::string> names;
        Database* db = db_open(CALL_REPORT_FILE, "r", CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS);
        // A file that cannot be opened gives the same empty list as a file without records, so a
        // test that must tell the two apart checks the file with access().
        if (db == nullptr) return names;
        // ASSERT macros need a void function; here a failed lock is recorded and the reading goes
        // on.
        EXPECT_EQ(lock_with_retry(db, DB_LOCK_READ_WAIT), 0);
        const int32_t records = db_record_count(db);
        // The count bounds the walk along the key index, and an empty file gets no further than
        // this test.
        if (records > 0 && db_first(db, CALL_KEY_FIELD) == 0 && db_align(db, CALL_KEY_FIELD) == 0) {
            for (int32_t i = 0; i < records; i++) {
                SalesCallReportRecord r{};
                if (db_read_record(db, &r) != 0) break;
                // Ends a name that fills its whole field before it is read as a C string.
                r.participant_names[0][CALL_ENTRY_SIZE - 1] = '\0';
                names.push_back(r.participant_names[0]);
                if (db_next(db, CALL_KEY_FIELD) != 0) break;
            }
        }
        db_close(db);
        return names;
    }

    int key(int page, int scan) {
        // The key travels through module_state, not as an argument. The mode word is left alone,
        // so it is what the test or the key before made it.
        module_state.last_key = scan;
        return call_report_form_key(page);
    }

    bool traced(const std::string& line) const {
        for (const std::string& l : new_lines())
            if (l == line) return true;
        return false;
    }
    // How often a string was drawn (COLOUR "TEXT" ending in this).
    int texts_drawn_count(const std::string& quoted) const {
        int n = 0;
        for (const std::string& t : texts_drawn())
            if (t.size() >= quoted.size() && t.compare(t.size() - quoted.size(), quoted.size(), quoted) == 0) n++;
        return n;
    }
};

TEST_F(CallReportFormUnitTest, EveryRowHasItsEntryAndBox) {
    struct Row {
        int page, row;
        size_t offset;
        int length, x_left, x_right, y;
    };
    // On page 1 names and titles alternate in the rows but lie in separate runs in the record,
    // each 31 bytes apart: row 3 is the second name at 88 + 31 = 119, row 4 the second title at
    // 212 + 31 = 243. Page 2 is regular, 61 bytes and 21 pixels a row: row 9 is at 521 + 8 * 61 =
    // 1009 and y 104 + 8 * 21 = 272.
    const Row rows[] = {
        {1, 1, 88, 30, 172, 375, 129},   {1, 2, 212, 30, 387, 590, 129},  {1, 3, 119, 30, 172, 375, 151},
        {1, 4, 243, 30, 387, 590, 151},  {1, 5, 150, 30, 172, 375, 173},  {1, 6, 274, 30, 387, 590, 173},
        {1, 7, 181, 30, 172, 375, 195},  {1, 8, 305, 30, 387, 590, 195},  {1, 9, 336, 30, 172, 375, 217},
        {1, 10, 367, 30, 387, 590, 217}, {1, 11, 398, 30, 172, 375, 239}, {1, 12, 429, 30, 387, 590, 239},
        {1, 13, 460, 60, 172, 590, 261}, {2, 1, 521, 60, 172, 590, 104},  {2, 2, 582, 60, 172, 590, 125},
        {2, 3, 643, 60, 172, 590, 146},  {2, 4, 704, 60, 172, 590, 167},  {2, 5, 765, 60, 172, 590, 188},
        {2, 9, 1009, 60, 172, 590, 272},
    };
    SalesCallReportRecord r{};
    const char* base = reinterpret_cast<const char*>(&r);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.page) + "." + std::to_string(row.row));
        FormRowPlace place{};
        ASSERT_TRUE(form_row_place(row.page, row.row, &place));
        EXPECT_EQ(place.length, row.length);
        EXPECT_EQ(place.x_left, row.x_left);
        EXPECT_EQ(place.x_right, row.x_right);
        EXPECT_EQ(place.y, row.y);
        EXPECT_EQ(form_row_text(&r, row.page, row.row) - base, static_cast<ptrdiff_t>(row.offset));
        // The size counts the closing NUL, the length does not: 31 against 30, or 61 against 60.
        EXPECT_EQ(form_row_size(row.page, row.row), row.length + 1);
    }
    // Just below and just above the rows of each page (1..13 and 1..9), then two page numbers that
    // do not exist. The three functions answer these with false, null and 0.
    const int outside[][2] = {{1, 0}, {1, 14}, {2, 0}, {2, 10}, {3, 1}, {0, 1}};
    for (const auto& o : outside) {
        FormRowPlace place{};
        EXPECT_FALSE(form_row_place(o[0], o[1], &place));
        EXPECT_EQ(form_row_text(&r, o[0], o[1]), nullptr);
        EXPECT_EQ(form_row_size(o[0], o[1]), 0);
    }
}

TEST_F(CallReportFormUnitTest, TextIsCutAfterTheLastCharacterThatFits) {
    // Font, face and spacing come first because the widths measured below depend on them.
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    // One pixel is counted on top of each character's own width, so w and i are what a character
    // takes from the box. Integer division then gives the number of whole characters that fit.
    const int w = text_width("W") + 1;
    const int i = text_width("i") + 1;
    const std::string wide(60, 'W');
    EXPECT_EQ(shown_length(wide.c_str(), LONG_TEXT_PIXELS), LONG_TEXT_PIXELS / w);
    EXPECT_EQ(shown_length(wide.c_str(), SHORT_TEXT_PIXELS), SHORT_TEXT_PIXELS / w);
    // Exactly as wide as the box: shown whole; one pixel less: one
    // character fewer.
    const std::string narrow(10, 'i');
    EXPECT_EQ(shown_length(narrow.c_str(), 10 * i), 10);
    EXPECT_EQ(shown_length(narrow.c_str(), 10 * i - 1), 9);
    EXPECT_EQ(shown_length("", LONG_TEXT_PIXELS), 0);
}

TEST_F(CallReportFormUnitTest, SaveKeysEndTheFormAndF3AsksForTheNextNewReport) {
    struct Case {
        const char* what;
        int launch_kind, mode, scan;
        int next_report;
        const char* slot0;
    };
    // The second and third cases press the same key in the same mode and differ in the launch kind
    // alone, yet only the new report asks for a next one. The launch kind decides, not the mode
    // word.
    const Case cases[] = {
        {"F3 new", LAUNCH_KIND_NEW, MODE_NEW, SCAN_F3, NEXT_REPORT, "ACME"},
        // A field holding a text runs in mode 5; the report is still new.
        {"F3 new, field with text", LAUNCH_KIND_NEW, MODE_EDIT, SCAN_F3, NEXT_REPORT, "ACME"},
        {"F3 edited", LAUNCH_KIND_EDIT, MODE_EDIT, SCAN_F3, 0, "OLD"},
        {"F2 new", LAUNCH_KIND_NEW, MODE_NEW, SCAN_F2, 0, "OLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case expects exactly one stored report, so the file and index saved by the case
        // before have to go.
        unlink(CALL_REPORT_FILE);
        unlink(CALL_REPORT_INDEX_FILE);
        report_in_image(c.launch_kind, "Pat Lee");
        call_report_state.next_report_flag = 0;
        // A text that shows whether the key wrote the customer into the slot or left it as it was.
        std::strcpy(module_state.list_slot_table[0].key_text, "OLD");
        // Comes after report_in_image, which sets the mode word from the launch kind and would
        // undo the second case.
        module_state.mode_word = c.mode;
        EXPECT_EQ(key(MEETING_PAGE, c.scan), FORM_KEY_ENDS_FORM);
        EXPECT_EQ(call_report_state.next_report_flag, c.next_report);
        EXPECT_STREQ(module_state.list_slot_table[0].key_text, c.slot0);
        EXPECT_EQ(stored_names(), std::vector<std::string>{"Pat Lee"});
    }
}

TEST_F(CallReportFormUnitTest, DeleteAnsweredNoGoesOnInEditMode) {
    report_in_image(LAUNCH_KIND_EDIT, "Pat Lee");
    // Saves the report first; without a stored one, the lists read after No and after Yes would be
    // equal.
    ASSERT_EQ(key(MEETING_PAGE, SCAN_F2), FORM_KEY_ENDS_FORM);
    module_state.mode_word = MODE_EDIT;
    // The answer has to be waiting before the key is handed over, because the question is asked
    // inside that call.
    script("key N\n");
    EXPECT_EQ(key(SUMMARY_PAGE, SCAN_F1), FORM_KEY_GOES_ON);
    EXPECT_EQ(module_state.mode_word, MODE_EDIT);
    EXPECT_EQ(module_state.answer_word, 0);
    EXPECT_EQ(stored_names(), std::vector<std::string>{"Pat Lee"});
    script("key Y\n");
    EXPECT_EQ(key(MEETING_PAGE, SCAN_F1), FORM_KEY_ENDS_FORM);
    EXPECT_EQ(stored_names(), std::vector<std::string>{});
}

TEST_F(CallReportFormUnitTest, ExportAndPrinterIconGoOnWithoutSaving) {
    setenv("TAVRO_LPT1_STATUS", "0x90", 1);
    report_in_image(LAUNCH_KIND_NEW, "Pat Lee");
    EXPECT_EQ(key(MEETING_PAGE, SCAN_F4), FORM_KEY_GOES_ON);
    EXPECT_TRUE(traced("call report print mode 45"));
    EXPECT_EQ(read_file("SCALLREP.TXT"), "ACME\r\nThursday - March 15, 2001\r\nPat Lee\r\n\r\n\r\n");
    EXPECT_EQ(module_state.mode_word, MODE_EDIT);

    // The field editor turns a click on the printer icon into F2 with
    // mode 10: the report is printed as it stands, and a later F2 saves.
    // Below edition 200 the printout asks for the number of copies first
    // (Enter keeps the 1 it offers).
    if (MULTI_REPORT) script("key Enter\nkey Enter\n");
    module_state.mode_word = MODE_PRINT;
    field_mouse_state.print_icon_flag = PRINT_ICON_CLICKED;
    EXPECT_EQ(key(MEETING_PAGE, SCAN_F2), FORM_KEY_GOES_ON);
    EXPECT_TRUE(traced("call report print mode 10"));
    EXPECT_EQ(module_state.mode_word, MODE_EDIT);
    EXPECT_EQ(field_mouse_state.print_icon_flag, 0);
    EXPECT_EQ(access(CALL_REPORT_FILE, F_OK), -1) << "nothing saved";
    EXPECT_NE(read_file("SCALLREP.PRN").find("\r\n  Participant 1:  Pat Lee\r\n"), std::string::npos)
        << "printed from the image";
    // The same without the flag: mode 10 in the field cycle of a new
    // report is the icon's.
    module_state.mode_word = MODE_PRINT;
    EXPECT_EQ(key(SUMMARY_PAGE, SCAN_F2), FORM_KEY_GOES_ON);
    EXPECT_EQ(module_state.mode_word, MODE_EDIT);
    EXPECT_EQ(access(CALL_REPORT_FILE, F_OK), -1);
    EXPECT_EQ(texts_drawn_count("\"Number of Copies to Print\""), MULTI_REPORT ? 2 : 0);
    EXPECT_TRUE(script_used_up());
    module_state.mode_word = MODE_NEW;
    EXPECT_EQ(key(MEETING_PAGE, SCAN_F2), FORM_KEY_ENDS_FORM);
    EXPECT_EQ(stored_names(), std::vector<std::string>{"Pat Lee"});
    unsetenv("TAVRO_LPT1_STATUS");
}

TEST_F(CallReportFormUnitTest, F6TurnsThePageAndEscLeaves) {
    CallReportFormState& f = call_report_form_state;
    report_in_image(LAUNCH_KIND_NEW, "");
    // Each page keeps its own last row when it is left; the different numbers 7 and 4 would show a
    // row kept for the wrong page.
    f.form_row = 7;
    EXPECT_EQ(key(MEETING_PAGE, SCAN_F6), FORM_KEY_OTHER_PAGE);
    EXPECT_EQ(f.meeting_page_row, 7);
    EXPECT_EQ(module_state.mode_word, MODE_NEW);
    f.form_row = 4;
    EXPECT_EQ(key(SUMMARY_PAGE, SCAN_F6), FORM_KEY_OTHER_PAGE);
    EXPECT_EQ(f.summary_page_row, 4);
    // Leaving page 2 adds a fixed amount to the mode word, so page 1 can tell a return from a
    // first showing and new or edit can still be read from it. Leaving page 1 adds nothing.
    EXPECT_EQ(module_state.mode_word, MODE_NEW + MODE_BACK_FROM_SUMMARY);
    // Puts the plain mode back; the amount added by the key before would otherwise still be in it.
    report_in_image(LAUNCH_KIND_EDIT, "");
    EXPECT_EQ(key(SUMMARY_PAGE, SCAN_F6), FORM_KEY_OTHER_PAGE);
    EXPECT_EQ(module_state.mode_word, MODE_EDIT + MODE_BACK_FROM_SUMMARY);

    // Not zero, so that the check below proves Esc cleared it.
    module_state.transfer_state = 8888;
    EXPECT_EQ(key(MEETING_PAGE, KEY_ESC), FORM_KEY_ENDS_FORM);
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
    EXPECT_EQ(module_state.transfer_state, 0);
    // F10 neither ends the form nor turns the page; the answer is a redraw.
    EXPECT_EQ(key(MEETING_PAGE, SCAN_F1 + 9), FORM_KEY_REDRAW);
    EXPECT_EQ(access(CALL_REPORT_FILE, F_OK), -1);
}

TEST_F(CallReportFormUnitTest, PrintModePrintsAtOnceAndRemovesTheWorkFiles) {
    // Below edition 200 print mode prints the reports marked in SCALLTMP.TDB
    // (a file that is no database holds no mark) and asks for the copies.
    if (MULTI_REPORT) script("key Enter\nkey Enter\n");
    ASSERT_TRUE(write_file("SCALLTMP.TDB", "selection"));
    ASSERT_TRUE(write_file("SCALLTMP.TDX", "index"));
    report_in_image(LAUNCH_KIND_PRINT, "Pat Lee");
    module_state.mode_word = MODE_PRINT;
    call_report_form(MEETING_PAGE);
    EXPECT_TRUE(traced("call report print mode 10"));
    EXPECT_EQ(access("SCALLTMP.TDB", F_OK), -1);
    EXPECT_EQ(access("SCALLTMP.TDX", F_OK), -1);
    for (const std::string& text : texts_drawn()) EXPECT_EQ(text.find("Sales Call Report"), std::string::npos);
    const bool printed = read_file("SCALLREP.PRN").find("Pat Lee") != std::string::npos;
    EXPECT_EQ(printed, !MULTI_REPORT) << "one report from the image, or the marked ones";
    // Without the work files the print goes the same way.
    module_state.mode_word = MODE_PRINT;
    call_report_form(MEETING_PAGE);
    EXPECT_EQ(access(CALL_REPORT_FILE, F_OK), -1);
    EXPECT_EQ(access("SCALLTMP.TDB", F_OK), -1);
    EXPECT_TRUE(script_used_up());
}

TEST_F(CallReportFormUnitTest, PrintModeBelowEdition200PrintsTheMarkedReports) {
    if (!MULTI_REPORT) GTEST_SKIP() << "edition " << EDITION << " prints the report of the image";
    script("key Enter\n");
    report_in_image(LAUNCH_KIND_NEW, "Ann Marked");
    save_call_report();
    ASSERT_EQ(stored_names(), std::vector<std::string>{"Ann Marked"});
    ASSERT_EQ(selected_reports(SELECTED_ADD, 0), 0);
    // The image holds another report when the printout starts.
    report_in_image(LAUNCH_KIND_PRINT, "Not Marked");
    module_state.mode_word = MODE_PRINT;
    call_report_form(MEETING_PAGE);
    const std::string printout = read_file("SCALLREP.PRN");
    EXPECT_NE(printout.find("Ann Marked"), std::string::npos) << printout;
    EXPECT_EQ(printout.find("Not Marked"), std::string::npos);
    EXPECT_EQ(access("SCALLTMP.TDB", F_OK), -1);
    EXPECT_EQ(access("SCALLTMP.TDX", F_OK), -1);
    EXPECT_TRUE(script_used_up());
}

TEST_F(CallReportFormUnitTest, PrinterIconOnAStoredReportAndOnPageOneAfterPageTwo) {
    // The printer icon's place as the icons of a new report leave it.
    const auto icon_area = [](int mode) {
        // One colour over the whole screen removes the icons of the call before, so that the
        // pixels differ only by what this mode draws.
        gfx_fill_rect(0, 0, 639, 349, 7);
        module_state.mode_word = mode;
        draw_call_form_icons();
        std::vector<int> pixels;
        // Takes 17 rows of 41 pixels, 697 values in all.
        for (int y = 58; y < 75; y++)
            for (int x = 485; x <= 525; x++) pixels.push_back(gfx_get_pixel(x, y));
        return pixels;
    };
    module_state.printer_flag = 1;
    // The printer flag is already on here, so the baseline shows that the flag alone does not
    // bring the icon up on a new report's first page.
    const std::vector<int> without_icon = icon_area(MODE_NEW);
    for (const int mode : {MODE_EDIT, MODE_EDIT + MODE_BACK_FROM_SUMMARY, MODE_NEW + MODE_BACK_FROM_SUMMARY}) {
        EXPECT_NE(icon_area(mode), without_icon) << "mode " << mode;
        EXPECT_EQ(module_state.printer_icon_style, PRINTER_ICON_AVAILABLE);
    }
    // With the flag at 0 the icon's place is still filled, only in the other style.
    module_state.printer_flag = 0;
    EXPECT_NE(icon_area(MODE_NEW + MODE_BACK_FROM_SUMMARY), without_icon);
    EXPECT_EQ(module_state.printer_icon_style, PRINTER_ICON_NOT_AVAILABLE);
}

}  // namespace
