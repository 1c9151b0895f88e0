// The work under a pop-up goes on after it, end to end through the built
// programs: one table of cases (the program under the pop-up, the tickler
// or calendar pop-up opened over one of its fields, what is done there),
// each typing into the program's field, opening the pop-up, going on
// typing after it, leaving the field and saving. Each case checks the
// records stored through tdbtool, in the pop-up's database and in the
// program's own, that the program handed back once, after the last key of
// the script, and that the program's screen after the pop-up is the
// screen before it, pixel for pixel.
#include <unistd.h>

#include <string>
#include <vector>

#include "edition_features.h"
#include "program_harness.h"

namespace {

// Record layouts of the files the cases check (offsets in bytes).
constexpr size_t DAY_TEXTS = 14;            // calendar and tickler: key 5, date 9
constexpr size_t CALENDAR_LINE = 41;        // 16 lines, 5:00 AM first
constexpr size_t TICKLER_ACTIVITY = 61;     // 8 activities
constexpr size_t EXPENSE_AMOUNT_1 = 24;     // Air/Train
constexpr size_t FORECAST_MONTH_1 = 130;
constexpr size_t CALL_NAME = 88;   // participant 1; its title at 212, the next name at 119
constexpr size_t CALL_TITLE = 212;
constexpr size_t CALL_ENTRY = 31;
constexpr size_t PERSONAL_EMPLOYEE_NUMBER = 31;  // the name (the key) at 0

size_t calendar_line(int line) { return DAY_TEXTS + CALENDAR_LINE * static_cast<size_t>(line); }
size_t tickler_activity(int n) { return DAY_TEXTS + TICKLER_ACTIVITY * static_cast<size_t>(n - 1); }

// The sample days (tavro-init --sample) the pop-ups open, around
// Thursday 12-31-2009 (day 5845).
const char* const TICKLER_1231_FIRST = "Follow up with Tom Reed on the fleet order";
const char* const TICKLER_1231_SECOND = "Order samples of the GL-12 gloves";
const char* const TICKLER_1231_THIRD = "Renew the Greenfield Bakery service contract";
const char* const TICKLER_1229_FIRST = "Send the LT-450 quote to Acme Tool Works";
const char* const TICKLER_1229_SECOND = "Confirm delivery for Bayside Shipping";
const char* const CALENDAR_1231_REVIEW = "Year-end forecast review";  // line 3 (8:00 AM)
const char* const CALENDAR_1231_CALL = "Call Dana Price, Summit Medical";  // line 6
const char* const CALENDAR_1228_MEETING = "Sales meeting, conference room B";  // line 4
const char* const CALENDAR_1228_LUNCH = "Lunch with Ann Lynch, Acme";  // line 7

// One text a stored record must hold: the record of the file whose bytes
// begin with key, the text at offset ending there (NUL or the record's end).
struct Stored {
    const char* file;
    std::string key;
    size_t offset;
    std::string text;
};

struct PopupCase {
    const char* what;
    std::string path;
    Row row;
    std::string date;
    std::string reach;  // to the program's field, and the typing before the pop-up
    std::string popup;  // the hot key and everything done in the pop-up until it ends
    std::string after;  // the typing after it, leaving the field, the save
    std::vector<Stored> stored;
    std::string trace_has;  // a line the pop-up must draw ("" none)
};

const Row CALENDAR_TODAY = {CALENDAR_NAME, CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"};
const Row TICKLER_TODAY = {TICKLER_NAME, TICKLER_NAME, "1", "15", "0", "1", "0", "0", "2"};
const Row FORECAST_GRID = {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme Tools", "1", "2"};
const Row EXPENSE_TODAY = {"TAVRO8.EXE", "TAVRO8.EXE", "0", "20", "1", "0", "2"};
const Row EXPENSE_PRINT = {"TAVRO8.EXE", "TAVRO8.EXE", "4", "10", "1", "1", "2"};
const std::string CALL_REPORT_KEY = "ACME SUPPLY\x7f" "5845\x7f" "01";
const Row CALL_REPORT_NEW = {"TAVRO7.EXE", "TAVRO7.EXE", "0", "15", "1", "0", "ACME\x1fSUPPLY", "1", "2"};

// The date-selection menu's keys for December 2009 (the third page of
// years, 2009, December) and a day.
std::string december_2009(const std::string& day) {
    std::string keys = "key F\nkey F\nkey F\nkey L\n";
    for (char c : day) keys += std::string("key ") + c + "\n";
    return keys;
}

// In the tickler pop-up: the stored day of 12-31 for editing, its first
// activity marked for a transfer (F6, the notice taken away, a click),
// F9, the target date 12-28 and its second activity, F2.
const std::string TICKLER_TRANSFER = "key F12\nkey 3\nkey b\nkey F6\nkey Space\nclick 300 112\nkey F9\n" +
                                     december_2009("28") + "key Space\nclick 300 134\nkey F2\n";

// F2 on the personal information: saved, then the printout, whose copies
// prompt the editions below 200 ask.
const std::string SAVE_AND_PRINT = "key F2\n" + copies_answer(MULTI_PRINT_EDITION);

// The expense printout's range, 12-31-2009 to 12-31-2009 (the end date
// starts on the start's page of years), then the
// personal information screen on its first field (the name; the cases
// type into the second, the employee number).
const std::string TO_PERSONAL_INFORMATION = december_2009("31") + "key F\nkey L\nkey 3\nkey 1\n";

std::vector<PopupCase> popup_cases() {
    return {
        // A stored tickler day edited in the pop-up over the expense form:
        // leaving its lines keeps them; the form's amount goes on.
        {"tickler day edited over the expense form",
         EXPENSE_PATH, EXPENSE_TODAY, "2009-12-27", "text 12\n",
         "key F12\nkey 3\nkey b\nkey Tab\nkey Tab\nkey F2\n", "text 34\nkey Enter\nkey F2\n",
         {{"TICKLER.TDB", "5845", tickler_activity(1), TICKLER_1231_FIRST},
          {"TICKLER.TDB", "5845", tickler_activity(2), TICKLER_1231_SECOND},
          {"TICKLER.TDB", "5845", tickler_activity(3), TICKLER_1231_THIRD},
          {"EXPENSE.TDB", "5841", EXPENSE_AMOUNT_1, "1234.00"}},
         ""},
        {"calendar day edited over the expense form",
         EXPENSE_PATH, EXPENSE_TODAY, "2009-12-27", "text 12\n",
         "key F11\nkey 3\nkey c\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey F2\nkey Esc\n", "text 34\nkey Enter\nkey F2\n",
         {{"CALENDAR.TDB", "5845", calendar_line(3), CALENDAR_1231_REVIEW},
          {"CALENDAR.TDB", "5845", calendar_line(6), CALENDAR_1231_CALL},
          {"EXPENSE.TDB", "5841", EXPENSE_AMOUNT_1, "1234.00"}},
         ""},
        // Today's stored report taken up for editing; a tickler day saved
        // in one pop-up, an amount typed, today's calendar looked at in a
        // second pop-up: the form goes on and F2 stores it.
        {"expense form after two pop-ups",
         EXPENSE_PATH, EXPENSE_TODAY, "2009-12-31", "key E\nkey F12\nkey 1\nkey E\nkey F2\ntext 12\n",
         "key F11\nkey 1\nkey E\nkey Esc\nkey Esc\n", "text 34\nkey Enter\nkey F2\n",
         {{"TICKLER.TDB", "5845", tickler_activity(1), TICKLER_1231_FIRST},
          {"CALENDAR.TDB", "5845", calendar_line(3), CALENDAR_1231_REVIEW},
          {"EXPENSE.TDB", "5845", EXPENSE_AMOUNT_1, "1234.00"}},
         ""},
        // An event transfer begun in the tickler pop-up asks for its target
        // date and places the event there, over a calendar day and over the
        // expense form.
        {"tickler transfer over the calendar day",
         CALENDAR_PATH, CALENDAR_TODAY, "2009-12-31", "key E\ntext Gym\n", TICKLER_TRANSFER,
         "text  at five\nkey F2\n",
         {{"TICKLER.TDB", "5842", tickler_activity(2), TICKLER_1231_FIRST},
          {"TICKLER.TDB", "5845", tickler_activity(1), TICKLER_1231_FIRST},
          {"CALENDAR.TDB", "5845", calendar_line(0), "Gym at five"},
          {"CALENDAR.TDB", "5845", calendar_line(3), CALENDAR_1231_REVIEW}},
         "date menu  Activity Tickler Event Transfer Date Menu \n"},
        {"tickler transfer over the expense form",
         EXPENSE_PATH, EXPENSE_TODAY, "2009-12-27", "text 12\n", TICKLER_TRANSFER, "text 34\nkey Enter\nkey F2\n",
         {{"TICKLER.TDB", "5842", tickler_activity(2), TICKLER_1231_FIRST},
          {"EXPENSE.TDB", "5841", EXPENSE_AMOUNT_1, "1234.00"}},
         "date menu  Activity Tickler Event Transfer Date Menu \n"},
        // Esc in the transfer's target date menu drops the transfer and goes
        // back to the pop-up's menu; the source day stays as stored.
        {"tickler transfer backed out over the calendar day",
         CALENDAR_PATH, CALENDAR_TODAY, "2009-12-31", "key E\ntext Gym\n",
         "key F12\nkey 3\nkey b\nkey F6\nkey Space\nclick 300 112\nkey F9\nkey Esc\nkey Esc\n",
         "text  at five\nkey F2\n",
         {{"TICKLER.TDB", "5845", tickler_activity(1), TICKLER_1231_FIRST},
          {"TICKLER.TDB", "5845", tickler_activity(2), TICKLER_1231_SECOND},
          {"CALENDAR.TDB", "5845", calendar_line(0), "Gym at five"}},
         "date menu  Activity Tickler Event Transfer Date Menu \n"},
        // The day under the pop-up was taken up with "Edit Existing"; the
        // pop-up's dates list opens the day picked there, not today.
        {"tickler dates list over a day taken up for editing",
         CALENDAR_PATH, CALENDAR_TODAY, "2009-12-31", "key E\ntext Gym\n",
         "key F12\nkey 3\nkey a\nkey End\ntext !\nkey F2\n", "text  at five\nkey F2\n",
         {{"TICKLER.TDB", "5843", tickler_activity(1), std::string(TICKLER_1229_FIRST) + "!"},
          {"TICKLER.TDB", "5843", tickler_activity(2), TICKLER_1229_SECOND},
          {"TICKLER.TDB", "5845", tickler_activity(1), TICKLER_1231_FIRST},
          {"CALENDAR.TDB", "5845", calendar_line(0), "Gym at five"}},
         "\"Tuesday - December 29, 2009\"\n"},
        {"calendar dates list over a day taken up for editing",
         TICKLER_PATH, TICKLER_TODAY, "2009-12-31", "key E\nkey End\ntext  soon\n",
         "key F11\nkey 3\nkey a\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey End\ntext !\nkey F2\nkey Esc\n",
         "text !\nkey F2\n",
         {{"CALENDAR.TDB", "5842", calendar_line(4), std::string(CALENDAR_1228_MEETING) + "!"},
          {"CALENDAR.TDB", "5842", calendar_line(7), CALENDAR_1228_LUNCH},
          {"TICKLER.TDB", "5845", tickler_activity(1), std::string(TICKLER_1231_FIRST) + " soon!"}},
         "\"Monday - December 28, 2009\"\n"},
        // A pop-up day saved with F2 leaves no field status or entry mode
        // behind: the forecast grid, the call report page (its next field
        // after Enter, not its first) and the personal information go on
        // as they were.
        {"tickler day saved over the forecast grid",
         FORECASTER_PATH, FORECAST_GRID, "2009-12-31", "text 12\n",
         "key F12\nkey 3\nkey a\nkey Tab\nkey Tab\nkey Tab\nkey F2\n", "text 34\nkey Enter\nkey F2\n",
         {{"TICKLER.TDB", "5843", tickler_activity(1), TICKLER_1229_FIRST},
          {"FORECAST.TDB", "Acme Tools\x7f", FORECAST_MONTH_1, "1234.00"}},
         ""},
        {"tickler day saved over the call report page",
         CALL_REPORT_PATH, CALL_REPORT_NEW, "2009-12-31", "text FFFL31\ntext Ann\nkey Tab\ntext Buyer\n",
         "key F12\nkey 3\nkey a\nkey Tab\nkey Tab\nkey Tab\nkey F2\n", "text  Lead\nkey Enter\ntext Raj\nkey F2\n",
         {{"TICKLER.TDB", "5843", tickler_activity(2), TICKLER_1229_SECOND},
          {"SCALLREP.TDB", CALL_REPORT_KEY, CALL_NAME, "Ann"},
          {"SCALLREP.TDB", CALL_REPORT_KEY, CALL_TITLE, "Buyer Lead"},
          {"SCALLREP.TDB", CALL_REPORT_KEY, CALL_NAME + CALL_ENTRY, "Raj"}},
         ""},
        {"calendar day saved over the personal information",
         EXPENSE_PATH, EXPENSE_PRINT, "2009-12-31", TO_PERSONAL_INFORMATION + "key Enter\nkey End\ntext 9\n",
         "key F11\nkey 3\nkey c\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey F2\nkey Esc\n", "key Enter\n" + SAVE_AND_PRINT,
         {{"CALENDAR.TDB", "5845", calendar_line(3), CALENDAR_1231_REVIEW},
          {"EXPENINF.TDB", "Chris Walker", PERSONAL_EMPLOYEE_NUMBER, "E-10479"}},
         ""},
        {"calendar looked at over the personal information",
         EXPENSE_PATH, EXPENSE_PRINT, "2009-12-31", TO_PERSONAL_INFORMATION + "key Enter\nkey End\ntext 9\n",
         "key F11\nkey 1\nkey x\nkey Esc\nkey Esc\n", "key Enter\n" + SAVE_AND_PRINT,
         {{"CALENDAR.TDB", "5845", calendar_line(3), CALENDAR_1231_REVIEW},
          {"EXPENINF.TDB", "Chris Walker", PERSONAL_EMPLOYEE_NUMBER, "E-10479"}},
         ""},
        // The pop-up day over the forecaster's display-only summary view
        // (opened by a click on the tickler icon: the view takes no F12)
        // takes its typing and F2.
        {"tickler day typed over the summary view",
         FORECASTER_PATH, FORECAST_GRID, "2009-12-31", "key F8\n",
         "click 45 58\nkey 1\nkey E\nkey End\ntext  today\nkey F2\n", "key F8\nkey F2\n",
         {{"TICKLER.TDB", "5845", tickler_activity(1), std::string(TICKLER_1231_FIRST) + " today"},
          {"FORECAST.TDB", "Acme Tools\x7f", FORECAST_MONTH_1, "0.00"}},
         ""},
    };
}

// The keys a script sends: one per key line, one per character of a text
// line.
int script_keys(const std::string& script) {
    int n = 0;
    for (const std::string& line : split_after(script, '\n')) {
        if (line.rfind("key ", 0) == 0) ++n;
        if (line.rfind("text ", 0) == 0) n += static_cast<int>(line.size()) - 5 - (line.back() == '\n' ? 1 : 0);
    }
    return n;
}

int trace_keys(const std::string& trace) {
    int n = 0;
    for (const std::string& line : split_after(trace, '\n'))
        if (line.rfind("key ", 0) == 0) ++n;
    return n;
}

class PopupContextProgramTest : public ProgramHarness {
protected:
    std::string snapshot(const std::string& name) { return read_file(root + "/" + name + ".png"); }

    // The record of the file whose bytes begin with key; "" when none.
    std::string record_with(const char* file, const std::string& key) {
        for (const std::string& r : records(file))
            if (r.compare(0, key.size(), key) == 0) return r;
        return "";
    }
};

TEST_F(PopupContextProgramTest, TheWorkUnderAPopupGoesOnAfterIt) {
    for (const PopupCase& c : popup_cases()) {
        SCOPED_TRACE(c.what);
        // A fresh data directory with the sample records.
        remove_tree(data);
        EXPECT_EQ(run_program({INIT_PATH, "--sample", data}, {}).status, 0);
        unlink((root + "/before.png").c_str());
        unlink((root + "/after.png").c_str());
        date = c.date;
        const std::string script = c.reach + "snap before\n" + c.popup + "snap after\n" + c.after;
        const ProgramResult r =
            run_in_data(c.path, c.row, script, {"TAVRO_LPT1_STATUS=0x90", "TAVRO_LPT1=cp -t " + root});
        EXPECT_EQ(r.run.status, 0) << r.run.output;
        // One hand-back, after every key of the script was taken.
        EXPECT_EQ(r.started.size(), 1u) << r.trace;
        EXPECT_EQ(trace_keys(r.trace), script_keys(script)) << r.trace;
        const size_t last_key = r.trace.rfind("\nkey ");
        const size_t hand_back = r.trace.find("\nstart ");
        EXPECT_TRUE(hand_back != std::string::npos && last_key != std::string::npos && last_key < hand_back)
            << r.trace;
        // The program's screen as it was before the pop-up.
        const std::string before = snapshot("before");
        EXPECT_FALSE(before.empty());
        EXPECT_TRUE(before == snapshot("after")) << "the screen after the pop-up";
        if (!c.trace_has.empty()) {
            EXPECT_TRUE(has(r.trace, c.trace_has)) << r.trace;
        }
        for (const Stored& s : c.stored) {
            SCOPED_TRACE(std::string(s.file) + " " + s.key);
            const std::string record = record_with(s.file, s.key);
            EXPECT_FALSE(record.empty()) << "no record";
            std::string text = record.size() > s.offset ? std::string(record.c_str() + s.offset) : "";
            EXPECT_EQ(text, s.text);
        }
    }
}

}  // namespace
