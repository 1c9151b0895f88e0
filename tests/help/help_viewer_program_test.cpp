// The help viewer end to end: F10 on the expense form (TAVRO8) and the
// calendar day (TAVRO9) in a data directory from tavro-init, the pages
// and the Icon Help page read from the trace and the snapshots, key caps
// pressed and clicked on the page, and help databases that lack the
// record, lack the file, or hold a damaged record.
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "edition_features.h"
#include "database.h"
#include "help_record.h"
#include "program_harness.h"
#include "snapshot_pixels.h"

namespace {

const Row EXPENSE_TODAY = {"TAVRO8.EXE", "0", "20", "1", "0", "2"};
const Row CALENDAR_TODAY = {CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"};

size_t count_of(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) n++;
    return n;
}

// Help records written straight through the engine: each a number and
// its lines as (code, text) pairs, the codes taken as they are.
struct FixtureLine {
    const char* code;
    std::string text;
};

class HelpViewerRun : public ProgramHarness {
protected:
    // The run ended in the hand-back to the main menu program.
    void expect_back(const ProgramResult& r) {
        EXPECT_EQ(r.run.status, 0) << r.run.output << r.trace;
        ASSERT_EQ(r.started.size(), 1u) << r.trace;
        EXPECT_EQ(r.started[0].args[1], "TAVRO.EXE");
    }
    ProgramResult expense(const std::string& script) {
        Row args = EXPENSE_TODAY;
        args.insert(args.begin(), EXPENSE_PATH);
        date = "2001-03-15";
        return run_in_data(EXPENSE_PATH, args, script);
    }
    ProgramResult calendar(const std::string& script) {
        Row args = CALENDAR_TODAY;
        args.insert(args.begin(), CALENDAR_PATH);
        date = "2001-03-15";
        return run_in_data(CALENDAR_PATH, args, script);
    }
    void replace_help(const std::vector<std::pair<std::string, std::vector<FixtureLine>>>& records) {
        unlink((data + "/TAVHELP.TDB").c_str());
        unlink((data + "/TAVHELP.TDX").c_str());
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        ASSERT_EQ(chdir(data.c_str()), 0);
        ASSERT_EQ(db_create(HELP_DATABASE_FILE, HELP_RECORD_SIZE, HELP_FIELD_COUNT, HELP_FIELDS), 0);
        Database* db = db_open(HELP_DATABASE_FILE, "r+", HELP_FIELD_COUNT, HELP_FIELDS);
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
        for (const auto& [number, lines] : records) {
            HelpRecord r{};
            std::memcpy(r.key, number.c_str(), 3);
            for (size_t i = 0; i < lines.size() && i < HELP_LINES; ++i) {
                std::memcpy(r.codes[i], lines[i].code, 4);
                std::memcpy(r.text[i], lines[i].text.data(), std::min<size_t>(lines[i].text.size(), HELP_TEXT_SIZE));
            }
            ASSERT_EQ(db_insert(db, &r), 0);
        }
        ASSERT_EQ(db_close(db), 0);
        ASSERT_EQ(chdir(cwd), 0);
    }
};

using HelpViewerTest = HelpViewerRun;

// tavro-init puts the help database made at build time in the data
// directory, whole, and never over one that is there.
TEST_F(HelpViewerTest, TavroInitInstallsTheHelpDatabaseOnce) {
    EXPECT_EQ(access((data + "/TAVHELP.TDB").c_str(), R_OK), 0);
    EXPECT_EQ(access((data + "/TAVHELP.TDX").c_str(), R_OK), 0);
    EXPECT_GT(records("TAVHELP.TDB").size(), 40u);
    replace_help({{"999", {{"0   ", "Mine"}, {"9   ", ""}}}});
    const ProgramRun again = run_program({INIT_PATH, data}, {});
    ASSERT_EQ(again.status, 0) << again.output;
    const std::vector<std::string> kept = records("TAVHELP.TDB");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].substr(0, 3), "999");
}

// F10 on today's expense report: page 1 of record 150 drawn in its window
// over the form, its F2 cap tested by the key, Esc puts the
// form back pixel for pixel.
TEST_F(HelpViewerTest, ExpenseFormF10ShowsItsPageAndKeyCapsAnswer) {
    const ProgramResult r = expense(
        "snap before\nkey F10\nsnap page\nkey F2\nkey Esc\nsnap back\nkey Esc\n");
    expect_back(r);
    EXPECT_TRUE(has(r.trace, "help open 150")) << r.trace;
    EXPECT_TRUE(has(r.trace, "help window Help Screen 1")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\"Help Screen 1\"")) << r.trace;
    EXPECT_TRUE(has(r.trace, "help test cap F2")) << r.trace;
    // Page 1 of two ends in a text line: the hint of a two-page record.
    EXPECT_TRUE(has(r.trace, "\"Type Esc to Exit\"")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\"Type Any Other Key or Click Right Mouse Button for Tapbox Help\"")) << r.trace;
    const Snapshot before = read_snapshot(root + "/before.png");
    const Snapshot page = read_snapshot(root + "/page.png");
    const Snapshot back = read_snapshot(root + "/back.png");
    ASSERT_TRUE(before.ok() && page.ok() && back.ok());
    EXPECT_GT(pixels_differing_in(before, page, {56, 100, 584, 250}), 1000);
    EXPECT_EQ(pixels_differing_outside(before, page, {{50, 0, 590, 349}}), 0);
    EXPECT_EQ(pixels_differing_in(before, back, {0, 0, 639, 349}), 0);
}

// The calendar day's record has two pages; any other key turns to page 2,
// then to the Icon Help page with the day screen's TRANSFER EVENTS button;
// its icons answer clicks and a right click swaps the dialer for its F5 cap.
TEST_F(HelpViewerTest, CalendarDayTwoPagesThenIconHelp) {
    const ProgramResult r = calendar(
        "key F10\nsnap page1\nkey x\nsnap page2\nkey x\nsnap icons\n"
        "click 80 160\nrclick 80 150\nclick 80 150\nkey x\nkey Esc\n");
    EXPECT_EQ(r.run.status, 0) << r.run.output << r.trace;
    EXPECT_TRUE(has(r.trace, "help open 046")) << r.trace;
    EXPECT_TRUE(has(r.trace, "help page 1")) << r.trace;
    EXPECT_TRUE(has(r.trace, "help page 2")) << r.trace;
    EXPECT_TRUE(has(r.trace, "help window Icon Help 10..340")) << r.trace;
    EXPECT_TRUE(has(r.trace, "icon help kind 6")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\"Enters Calendar Event Transfer Utility.\"")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\"Click on any icon to activate the function described.\"")) << r.trace;
    // Icons from y 80 in steps of 33: the dialer's row is 146..174.
    EXPECT_TRUE(has(r.trace, "icon help test 2")) << r.trace;
    EXPECT_TRUE(has(r.trace, "icon help toggle 2 1")) << r.trace;
    EXPECT_TRUE(has(r.trace, "text BIT5X7") && has(r.trace, "\"F5\"")) << r.trace;
    for (const char* name : {"page1", "page2", "icons"}) EXPECT_TRUE(read_snapshot(root + "/" + name + ".png").ok());
}

// A help number without a record: no message, the (empty) buffer shown as
// an empty page, and the form goes on.
TEST_F(HelpViewerTest, NumberWithoutRecordShowsAnEmptyPage) {
    replace_help({{"999", {{"0   ", "Not this one"}, {"9   ", ""}}}});
    const ProgramResult r = expense("key F10\nkey Esc\nkey Esc\n");
    expect_back(r);
    EXPECT_TRUE(has(r.trace, "help window Help Screen 1 149..201")) << r.trace;
    EXPECT_FALSE(has(r.trace, "Not this one"));
}

// No help database: the "Help" missing-database box, and the screen
// leaves.
TEST_F(HelpViewerTest, MissingDatabaseShowsTheBoxAndLeaves) {
    unlink((data + "/TAVHELP.TDB").c_str());
    unlink((data + "/TAVHELP.TDX").c_str());
    const ProgramResult r = expense("key F10\nkey Enter\nkey Esc\nkey Esc\n");
    EXPECT_FALSE(has(r.trace, "help window")) << r.trace;
    EXPECT_TRUE(has(r.trace, "Help")) << r.trace;
}

// A record without its end line whose lines fill all 81 characters: the
// page shows what fits, each line cut at 80 characters, inside the screen.
TEST_F(HelpViewerTest, OverlongRecordWithoutEndLineShowsWhatFits) {
    std::vector<FixtureLine> lines;
    for (int i = 0; i < HELP_LINES; ++i) lines.push_back({"0   ", std::string(HELP_TEXT_SIZE, 'a' + i % 26)});
    replace_help({{"150", lines}});
    const ProgramResult r = expense("key F10\nsnap long\nkey Esc\nkey Esc\n");
    expect_back(r);
    EXPECT_TRUE(has(r.trace, "help window Help Screen 1 2..348")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\"" + std::string(80, 'a') + "\"")) << r.trace;
    EXPECT_FALSE(has(r.trace, std::string(81, 'a')));
    // Lines stop above the hint band.
    EXPECT_GT(count_of(r.trace, "text HLV13 60 "), 15u);
    EXPECT_LT(count_of(r.trace, "text HLV13 60 "), 30u);
}

// Key tests of a page: tabbed split lines, a key cap that a key of
// another cap does not test, the two-page hint, and the pick
// demonstration with a letter.
TEST_F(HelpViewerTest, LineCodesTabStopsAndPicks) {
    replace_help({{"150",
                   {{"11  ", "Heading"},
                    {"Z12 ", "Name- rest at twelve"},
                    {"z   ", "Other- also at twelve"},
                    {"2 3 ", "F2 - Saves"},
                    {"4   ", "Pick a letter"},
                    {"5 2 ", "Dates"},
                    {"8   ", ""},
                    {"3 1 ", "Enter - Next"},
                    {"9   ", ""}}}});
    // Page 1 is 213 rows high (top 69, bottom 281): the F2 cap's line at
    // y 140, its cap clicked at (70, 146); the pick key at (68, 153).
    const ProgramResult r = expense(
        "key F10\nclick 70 146\nkey F2\nkey c\nclick 75 160\nkey F3\nkey Enter\nkey Esc\nkey Esc\n");
    expect_back(r);
    EXPECT_TRUE(has(r.trace, "help window Help Screen 1 69..281")) << r.trace;
    EXPECT_EQ(count_of(r.trace, "help test cap F2"), 2u) << r.trace;
    EXPECT_TRUE(has(r.trace, "help test pick c")) << r.trace;
    EXPECT_TRUE(has(r.trace, "help test pick a")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\"Date \"")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\" 'c' \"")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\"Date List\"")) << r.trace;
    // The split lines: the red part, then the rest at the tab stop of
    // twelve letter widths.
    EXPECT_TRUE(has(r.trace, "text HLV13 60 110 4 \"Name-\"")) << r.trace;
    EXPECT_TRUE(has(r.trace, "text HLV13 168 110 5 \" rest at twelve\"")) << r.trace;
    EXPECT_TRUE(has(r.trace, "text HLV13 60 123 4 \"Other-\"")) << r.trace;
    EXPECT_TRUE(has(r.trace, "text HLV13 168 123 5 \" also at twelve\"")) << r.trace;
    // Page 1 ends in a demonstration, not a key line: the two-page hint.
    EXPECT_TRUE(has(r.trace, "\"Type Esc to Exit\"")) << r.trace;
    // F3 has no cap here: any other key, which turns to page 2, where
    // Enter tests the Enter picture.
    EXPECT_TRUE(has(r.trace, "help page 2")) << r.trace;
    EXPECT_TRUE(has(r.trace, "help test picture 1")) << r.trace;
    EXPECT_TRUE(has(r.trace, "\"Move to next input line\"")) << r.trace;
    EXPECT_FALSE(has(r.trace, "icon help kind")) << r.trace;
}

// A text line after a key line starts below the key's cap, whose bottom
// edge it would otherwise be drawn over (the last cap of a page stood cut
// off at its bottom), and the page is as much taller; a text line after a
// text line keeps the 13-pixel step.
TEST_F(HelpViewerTest, TextAfterAKeyLineLeavesTheCapWhole) {
    replace_help({{"150",
                   {{"2 3 ", "F2 - Saves"},
                    {"2 1 ", "F1O - Help"},
                    {"0   ", "Esc leaves"},
                    {"0   ", "and more"},
                    {"9   ", ""}}}});
    const ProgramResult r = expense("key F10\nsnap caps\nkey Esc\nkey Esc\n");
    expect_back(r);
    // The rows drawn: each line's text at x 106 (key lines) or 60.
    auto row_of = [&](const std::string& x, const std::string& text) {
        const std::string tail = "\"" + text + "\"";
        std::istringstream lines(r.trace);
        for (std::string line; std::getline(lines, line);) {
            const std::string head = "text HLV13 " + x + " ";
            if (line.rfind(head, 0) != 0 || line.find(tail) == std::string::npos) continue;
            return std::stoi(line.substr(head.size()));
        }
        return -1;
    };
    const int key_row = row_of("106", "F1O - Help");
    const int text_row = row_of("60", "Esc leaves");
    ASSERT_GT(key_row, 0) << r.trace;
    ASSERT_GT(text_row, 0) << r.trace;
    // The cap spans key_row - 4 .. key_row + 17.
    EXPECT_GE(text_row, key_row + 18);
    EXPECT_EQ(row_of("60", "and more"), text_row + 13);
    // 52 + 13 x 4 lines + 8 x 2 key lines + 6 below the last cap: 126 rows.
    EXPECT_TRUE(has(r.trace, "help window Help Screen 1 112..238")) << r.trace;
}

}  // namespace
