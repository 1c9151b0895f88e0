// A person is interrupted while typing and goes on: a table of the day
// screens' interruptions (F4, F1 answered No, the printer icon, F10 and
// its Icon Help page, a pop-up left with Esc, the date title backed out,
// the transfer button flipped twice, a mouse-help balloon), each run
// through the built calendar and tickler programs headless: type, snap,
// interrupt, snap, go on typing, Enter, F2. The stored day holds all the
// typing, the program hands back once (after the save), the screen after
// the interruption is the screen before it, and the field's text is drawn
// in its own font and colour to its end. Then the prompts and pages that
// the dialer and the help viewer put over a field: the area-code prompt
// keeps the field words of the screen under it and opens no pop-up, Icon
// Help answers clicks in its whole window, and the sales call report's
// field takes letters after a print from the printer icon.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "../callreport/call_report_program_fixture.h"
#include "../standalone/day_program_fixture.h"
#include "edition_features.h"

namespace {

// One of the two day programs, opened on a stored day of 03-15-95 (day
// number 439) through its dates list, in edit mode.
struct DayKind {
    const char* name;
    const char* path;
    const char* own_name;
    const char* list_action;  // slot 2 of the dates-list launch
    const DayShape* shape;
    const char* module;     // the hand-back's module number
    const char* popup_key;  // the other day's pop-up
    const char* popup_mark; // the trace line of its saved screen
    const char* popup_day_mark;  // the pop-up day's returning notice
    const char* layout_key;      // the answer to the printout's paper question, where it is asked
};

const DayKind CALENDAR = {"Calendar", CALENDAR_PATH, CALENDAR_NAME, "0", &CALENDAR_SHAPE, "7", "F12",
                          "screen slot 0 saved", "message 22\n",
                          MULTI_DAY_EDITION ? "key R\n" : ""};
const DayKind TICKLER = {"Tickler", TICKLER_PATH, TICKLER_NAME, "2", &TICKLER_SHAPE, "8", "F11",
                         "screen slot 1 saved", "message 21\n", ""};

constexpr const char* STORED_LINE = "Gym at five";
constexpr const char* TYPED_LINE = "Gym at five and more";

// One interruption: its keys and clicks (POPUP stands for the day's pop-up
// key), and a trace line that shows it ran. A re-dating one changes the
// title (the screen is not the one before) and is saved under the new
// date over a day stored there, whose replace question F2 asks.
struct Interruption {
    const char* name;
    const char* script;
    const char* mark;
    bool redates = false;
};

const Interruption INTERRUPTIONS[] = {
    {"export", "key F4\n", "Exporting"},
    {"delete answered No", "key F1\nkey N\n", "key 78 N"},
    // The calendar's printout asks for the paper in the multi-day editions.
    {"printer icon", "click 505 60\nLAYOUT", "Printing to File"},
    {"help", "key F10\nkey Esc\n", "help open"},
    // Two help pages, then Icon Help; a key ends each.
    {"icon help", "key F10\nkey Space\nkey Space\nkey Space\n", "icon help kind 6"},
    {"pop-up left with Esc", "key POPUP\nkey Esc\n", "POPUP_MARK"},
    // Today's day of the pop-up typed into and left: its field's words
    // are not the host's.
    {"pop-up day typed and left", "key POPUP\nkey 1\ntext x\nkey Esc\nkey Esc\n", "POPUP_DAY_MARK"},
    // No phone list in the data directory: the dialer's notice, then back.
    {"dialer", "key F5\nkey Esc\n", "message 399"},
    {"date title backed out", "click 320 90\nkey Esc\n", "date popup kept"},
    {"transfer button flipped twice", "rclick 40 55\nsnap flipped\nrclick 40 55\nmove 620 300\n", "mouse press right 40 55"},
    {"mouse-help balloon", "move 170 60\nsnap balloon\nmove 620 300\n", "4 \"Phone Dialer\""},
    // The title used for 03-16-95 (year B, month C, day 16), then F2 and
    // the replace question answered No.
    {"date title used, replace answered No", "click 320 90\nkey B\nkey C\nkey 1\nkey 6\nkey F2\nkey N\n",
     "date popup picked 03-16-1995", true},
};

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::vector<std::string> trace_lines(const std::string& trace) {
    std::vector<std::string> out;
    for (std::string line : split_after(trace, '\n')) {
        if (!line.empty() && line.back() == '\n') line.pop_back();
        out.push_back(line);
    }
    return out;
}

class InterruptionTableTest : public DayProgramFixture, public ::testing::WithParamInterface<const DayKind*> {
protected:
    const DayKind& kind() { return *GetParam(); }

    // The stored day alone in its file, or with the next day's.
    void store_the_day(bool with_next) {
        unlink((data + "/" + kind().shape->file).c_str());
        std::string index = kind().shape->file;
        index.replace(index.size() - 1, 1, "X");
        unlink((data + "/" + index).c_str());
        std::vector<std::string> days = {day_bytes(*kind().shape, "0439", "03-15-95", {STORED_LINE})};
        if (with_next) days.push_back(day_bytes(*kind().shape, "0440", "03-16-95", {"Other day"}));
        store_days(*kind().shape, days);
    }

    DayRun run(const std::string& script) {
        const Row list = {kind().own_name, kind().list_action, "5", "0", "1", "0", "0", "2"};
        return run_day_program(kind().path, "1995-03-15", script, list, {"TAVRO_LPT1_STATUS=0x90"});
    }

    std::string snapshot(const std::string& name) { return read_file(root + "/" + name + ".png"); }
};

TEST_P(InterruptionTableTest, TypingGoesOnAfterEachInterruption) {
    const Row hand_back = {"0", DAY_MENU_NAME, "10", kind().module, "1", "0", "0", "2"};
    for (const Interruption& i : INTERRUPTIONS) {
        SCOPED_TRACE(i.name);
        store_the_day(i.redates);
        const std::string keys =
            replaced(replaced(i.script, "POPUP", kind().popup_key), "LAYOUT", kind().layout_key);
        const DayRun result = run("key a\nkey End\ntext  and\nsnap before\n" + keys +
                                  "snap after\ntext  more\nkey Enter\nkey F2\n" + (i.redates ? "key Y\n" : ""));
        expect_handed_back(result, hand_back);
        const std::string mark =
            replaced(replaced(i.mark, "POPUP_DAY_MARK", kind().popup_day_mark), "POPUP_MARK", kind().popup_mark);
        EXPECT_TRUE(trace_has(result.trace, mark)) << result.trace;

        const std::vector<StoredDay> days = stored(*kind().shape);
        ASSERT_EQ(days.size(), 1u);
        EXPECT_EQ(days[0].date, i.redates ? "03-16-95" : "03-15-95");
        EXPECT_EQ(days[0].lines[0], TYPED_LINE) << "the typing before and after the interruption";

        const std::string before = snapshot("before");
        EXPECT_FALSE(before.empty());
        if (!i.redates) {
            EXPECT_TRUE(before == snapshot("after")) << "the screen after the interruption is the one before it";
        }

        // The field drew its text in its own style to its end: HLV13,
        // colour 5, whatever the interruption drew in between.
        int drawn = 0;
        for (const std::string& line : trace_lines(result.trace)) {
            if (line.size() < 22 || line.compare(line.size() - 21, 21, "\"Gym at five and mor\"") != 0) continue;
            ++drawn;
            EXPECT_EQ(line.rfind("text HLV13 ", 0), 0u) << line;
            EXPECT_NE(line.find(" 5 \"Gym"), std::string::npos) << line;
        }
        EXPECT_EQ(drawn, 1) << result.trace;
    }
}

INSTANTIATE_TEST_SUITE_P(BothDays, InterruptionTableTest, ::testing::Values(&CALENDAR, &TICKLER),
                         [](const ::testing::TestParamInfo<const DayKind*>& info) {
                             return std::string(info.param->name);
                         });

// The dialer opened over today's calendar day from the sample data: its
// area-code prompt opens at once (no area code stored yet).
class DialerOverFieldTest : public DayProgramFixture {
protected:
    DialerOverFieldTest() { init_options = {"--sample"}; }
    // Each run starts on an empty day: the sample's calendar days go.
    DayRun run(const std::string& script) {
        unlink((data + "/CALENDAR.TDB").c_str());
        unlink((data + "/CALENDAR.TDX").c_str());
        const Row today = {CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"};
        return run_day_program(CALENDAR_PATH, "2001-03-15", script, today);
    }
    std::string snapshot(const std::string& name) { return read_file(root + "/" + name + ".png"); }
    std::string line_one() {
        for (const StoredDay& d : stored(CALENDAR_SHAPE))
            if (d.date == "03-15-01") return d.lines[0];
        return "(no day)";
    }
};

TEST_F(DialerOverFieldTest, AreaCodePromptKeepsTheFieldWordsAndOpensNoPopup) {
    // F12 and F11 in the prompt: nothing opens, nothing is painted.
    DayRun prompt = run("text ab\nkey F5\nkey a\nsnap prompt\nkey F12\nkey F11\nsnap keys\ntext 415\nkey Enter\n"
                        "key Esc\nkey Enter\ntext x\nsnap next\nkey F2\n");
    ASSERT_EQ(prompt.started.size(), 1u) << prompt.trace;
    EXPECT_TRUE(trace_has(prompt.trace, "start error 196")) << "the area-code prompt";
    EXPECT_FALSE(trace_has(prompt.trace, "popup menu"));
    EXPECT_FALSE(trace_has(prompt.trace, "screen slot 0 saved"));
    EXPECT_FALSE(trace_has(prompt.trace, "screen slot 1 saved"));
    EXPECT_TRUE(snapshot("prompt") == snapshot("keys"));
    EXPECT_EQ(line_one(), "ab");
    const std::string after_dialer = snapshot("next");

    // The next field after the prompt has the cursor cell of the day, as
    // in a run without the dialer.
    DayRun plain = run("text ab\nkey Enter\ntext x\nsnap next\nkey F2\n");
    ASSERT_EQ(plain.started.size(), 1u) << plain.trace;
    EXPECT_FALSE(after_dialer.empty());
    EXPECT_TRUE(after_dialer == snapshot("next")) << "the cursor cell is as high as before the prompt";
}

// Icon Help's utility button answers a click wherever its window reaches,
// whatever the help page before it confined the pointer to.
TEST_F(DialerOverFieldTest, IconHelpButtonAnswersClicksAfterEveryHelpPage) {
    struct Case {
        const char* name;
        const char* keys;  // to the Icon Help page
        const char* kind;
        const char* after; // back to the day's field
    };
    const Case cases[] = {
        {"calendar day, two help pages", "key F10\nkey Space\nkey Space\n", "icon help kind 6", ""},
        {"dial window, one help page", "key F5\nkey a\nkey Esc\nkey F10\nkey Space\n", "icon help kind 5", "key Esc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DayRun r = run(std::string("text ab\n") + c.keys + "click 100 60\nsnap tested\nkey Space\n" + c.after +
                             "text c\nkey F2\n");
        ASSERT_EQ(r.started.size(), 1u) << r.trace;
        EXPECT_TRUE(trace_has(r.trace, c.kind)) << r.trace;
        EXPECT_TRUE(trace_has(r.trace, "icon help test 10\n")) << r.trace;
        EXPECT_EQ(line_one(), "abc");
    }
}

// The forms of the other programs, interrupted by what the field editor
// runs for every screen (the help viewer, a mouse-help balloon): the
// typing goes on in the field's own font and colour and is stored.
class OtherFormsTest : public ProgramHarness {
protected:
    OtherFormsTest() { init_options = {"--sample"}; }
    void SetUp() override {
        ProgramHarness::SetUp();
        date = "2001-03-15";
    }
    std::string snapshot(const std::string& name) { return read_file(root + "/" + name + ".png"); }
};

TEST_F(OtherFormsTest, TypingGoesOnAfterHelpAndABalloon) {
    struct Form {
        const char* name;
        const char* path;
        Row row;
        const char* start;   // keys before the typing
        const char* first;   // typed before the interruption
        const char* second;  // typed after it, then the keys that store
        const char* file;
        const char* stored;  // a piece of the stored record
        const char* partial; // the field's text drawn once after the interruption
    };
    const Form forms[] = {
        {"forecast grid", FORECASTER_PATH, {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme Tools", "1", "2"},
         "", "12", "text 34\nkey Enter\nkey F2\n", "FORECAST.TDB", "1234.00", "\"123\""},
        {"expense form", EXPENSE_PATH, {"TAVRO8.EXE", "TAVRO8.EXE", "0", "20", "1", "0", "2"}, "", "12",
         "text 34\nkey Enter\nkey F2\n", "EXPENSE.TDB", "1234.00", "\"123\""},
        {"call report form", PROGRAM_PATH,
         {PROGRAM_PATH, "TAVRO7.EXE", "0", "15", "1", "0", "ACME\x1fSUPPLY", "1", "2"}, "text FCC15\n", "Pat",
         "text  Lee\nkey F2\n", "SCALLREP.TDB", "Pat Lee", "\"Pat L\""},
    };
    const Interruption interruptions[] = {
        {"help", "key F10\nkey Esc\n", "help open"},
        {"mouse-help balloon", "move 95 60\nsnap balloon\nmove 620 300\n", "\"mouse help\""},
    };
    for (const Form& f : forms) {
        for (const Interruption& i : interruptions) {
            SCOPED_TRACE(std::string(f.name) + ", " + i.name);
            unlink((data + "/" + f.file).c_str());
            std::string index = f.file;
            index.replace(index.size() - 1, 1, "X");
            unlink((data + "/" + index).c_str());
            const ProgramResult r =
                run_in_data(f.path, f.row,
                            std::string(f.start) + "text " + f.first + "\nsnap before\n" + i.script + "snap after\n" +
                                f.second);
            EXPECT_EQ(r.run.status, 0) << r.trace;
            EXPECT_EQ(r.started.size(), 1u) << r.trace;
            EXPECT_TRUE(has(r.trace, i.mark)) << r.trace;
            bool stored = false;
            for (const std::string& record : records(f.file)) stored = stored || has(record, f.stored);
            EXPECT_TRUE(stored) << f.stored;
            EXPECT_TRUE(snapshot("before") == snapshot("after"));
            int drawn = 0;
            for (const std::string& line : trace_lines(r.trace)) {
                if (line.size() < std::strlen(f.partial) ||
                    line.compare(line.size() - std::strlen(f.partial), std::string::npos, f.partial) != 0)
                    continue;
                ++drawn;
                EXPECT_EQ(line.rfind("text HLV13 ", 0), 0u) << line;
                EXPECT_NE(line.find(std::string(" 5 ") + f.partial), std::string::npos) << line;
            }
            EXPECT_EQ(drawn, 1) << r.trace;
        }
    }
}

// Keys and clicks that end an amount field and come back to the form (on
// a new expense report F4 and F1 have nothing to export or delete; the
// forecast screen's printer icon prints and goes on): the field goes on
// where it stood, so the amount is typed on, not typed again.
TEST_F(OtherFormsTest, AmountsGoOnAfterKeysThatComeBackToTheForm) {
    struct Case {
        const char* name;
        const char* path;
        Row row;
        const char* keys;
        const char* file;
    };
    const Row expense = {"TAVRO8.EXE", "TAVRO8.EXE", "0", "20", "1", "0", "2"};
    const Case cases[] = {
        {"expense F4", EXPENSE_PATH, expense, "key F4\n", "EXPENSE.TDB"},
        {"expense F1", EXPENSE_PATH, expense, "key F1\n", "EXPENSE.TDB"},
        {"forecast printer icon", FORECASTER_PATH,
         {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme Tools", "1", "2"}, "click 505 60\n", "FORECAST.TDB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlink((data + "/" + std::string(c.file)).c_str());
        std::string index = c.file;
        index.replace(index.size() - 1, 1, "X");
        unlink((data + "/" + index).c_str());
        const ProgramResult r = run_in_data(c.path, c.row,
                                            std::string("text 12\nsnap before\n") + c.keys +
                                                "snap after\ntext 34\nkey Enter\nkey F2\n",
                                            {"TAVRO_LPT1_STATUS=0x90"});
        EXPECT_EQ(r.run.status, 0) << r.trace;
        EXPECT_EQ(r.started.size(), 1u) << r.trace;
        const std::vector<std::string> stored = records(c.file);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_TRUE(has(stored[0], "1234.00")) << stored[0];
        EXPECT_TRUE(snapshot("before") == snapshot("after"));
    }
}

}  // namespace

namespace call_report_test {
namespace {

// The printer icon and F4 on a stored report: below edition 200 the
// printer icon's copies prompt comes first, and opens no pop-up. The field
// the key ended goes on where it stood, and takes letters: none is refused
// as the digits-only prompt's.
TEST_F(CallReportProgramTest, TheFieldGoesOnAfterThePrinterIconAndTheExport) {
    const std::string out = root + "/printed";
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    // F12 and F11 typed in the copies prompt open nothing.
    const std::string copies = MULTI_PRINT_EDITION ? "key F12\nkey F11\n" + copies_answer(true) : "";
    struct Case {
        const char* name;
        std::string keys;
        const char* mark;
    };
    const Case cases[] = {
        {"printer icon", "click 500 60\n" + copies, "call report print mode 10"},
        {"export", "key F4\n", "\"Exporting\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlink((data + "/SCALLREP.TDB").c_str());
        unlink((data + "/SCALLREP.TDX").c_str());
        expect_handed_back(run(launch("15"), PICK_MARCH_15 + "text Pat\nkey F2\n"));
        const ProgramResult result = run(launch("5"), "key a\nkey End\ntext  Lee\n" + c.keys + "text son\nkey F2\n",
                                         "2001-03-15", {"TAVRO_LPT1=cp -t " + out});
        expect_handed_back(result);
        const size_t at = result.trace.find(c.mark);
        ASSERT_NE(at, std::string::npos) << result.trace;
        EXPECT_EQ(result.trace.find("message 1\n", at), std::string::npos) << "no Illegal Input after it";
        EXPECT_FALSE(has(result.trace, "popup menu"));
        EXPECT_FALSE(has(result.trace, "screen slot 0 saved"));
        EXPECT_FALSE(has(result.trace, "screen slot 1 saved"));
        const std::vector<std::string> reports = stored();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(std::string(reports[0].c_str() + 88), "Pat Leeson") << "typed on after the interruption";
    }
}

}  // namespace
}  // namespace call_report_test
