// The scroll bar and the keys of the calendar's "Select Date Menu", end to end through
// TAVRO9.EXE: 40 stored days make three pages; F6, the arrows and a drag
// of the thumb turn them, and a button held on an arrow steps once. The
// pages come from the trace's entry lines, the thumb from its trace lines
// and the snapshots.
#include <cstdio>

#include "edition_features.h"
#include "day_program_fixture.h"
#include "snapshot_pixels.h"

namespace {

int count_of(const std::string& text, const std::string& piece) {
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) n++;
    return n;
}

class DatesListScroll : public DayProgramFixture {
protected:
    // 40 days from 01-01-01 (day number 2558) to 02-09-01.
    void store_forty_days() {
        std::vector<std::string> records;
        for (int i = 0; i < 40; i++) {
            const int month = i < 31 ? 1 : 2;
            const int day = i < 31 ? i + 1 : i - 30;
            char date[9];
            std::snprintf(date, sizeof date, "%02d-%02d-01", month, day);
            records.push_back(day_bytes(CALENDAR_SHAPE, std::to_string(2558 + i), date, {std::string("Day ") + date}));
        }
        store_days(CALENDAR_SHAPE, records);
    }
    DayRun run_list(const std::string& script) {
        const Row edit_list = {CALENDAR_NAME, "0", "5", "0", "1", "0", "0", "2"};
        return run_day_program(CALENDAR_PATH, "2001-03-15", script, edit_list, {"TAVRO_SNAP_DIR=" + root});
    }
    // The events of the run that tell the page and the thumb, in order:
    // "a DATE" for the first entry of each page drawn and "thumb TOP" for
    // the fine thumb drawn at rest.
    static std::vector<std::string> pages_and_thumbs(const std::string& trace) {
        std::vector<std::string> out;
        for (const std::string& line : trace_lines(trace)) {
            if (line.rfind("dates list entry a ", 0) == 0) out.push_back("a " + line.substr(19));
            if (line.rfind("scroll thumb 600 ", 0) == 0) out.push_back("thumb " + line.substr(17, 3));
        }
        return out;
    }
};

// F2 ends the marking of a multi-day printout; anywhere else in the list
// it is illegal input (message 1), as F3 and every key the list does not
// take. With nothing marked F2 says so (message 500).
TEST_F(DatesListScroll, F2OutsideAMarkedPrintoutIsIllegalInputAsOtherKeysAre) {
    store_forty_days();
    const std::string keys = "key F2\nkey Space\nkey F3\nkey Space\nkey ;\nkey Space\nkey Esc\n";
    const DayRun edit = run_list(keys);
    EXPECT_EQ(edit.run.status, 0) << edit.run.output << edit.trace;
    EXPECT_EQ(count_of(edit.trace, "message 1\n"), 3) << edit.trace;
    EXPECT_FALSE(has(edit.trace, "message 500\n"));

    const Row print_list = {CALENDAR_NAME, "0", "10", "0", "1", "0", "0", "2"};
    const DayRun print = run_day_program(CALENDAR_PATH, "2001-03-15", keys, print_list, {"TAVRO_LPT1_STATUS=0x90"});
    EXPECT_EQ(print.run.status, 0) << print.run.output << print.trace;
    EXPECT_EQ(count_of(print.trace, "message 1\n"), MULTI_DAY_EDITION ? 2 : 3) << print.trace;
    EXPECT_EQ(count_of(print.trace, "message 500\n"), MULTI_DAY_EDITION ? 1 : 0);
}

TEST_F(DatesListScroll, ClicksKeysAndADragTurnThePages) {
    store_forty_days();
    // F6: page 2. The down arrow: page 3; again: the list holds at its last
    // page. The up arrow: page 2. A press on the track at the thumb, a
    // drag up into the top: page 1. Then 'a' opens January 1. A snapshot
    // after each click waits until the list has answered it.
    const DayRun result = run_list(
        "snap one\nkey F6\nsnap two\nclick 610 245\nsnap three\nclick 610 245\nsnap still\nclick 610 100\n"
        "snap back\npress 610 112\nmove 610 111\nrelease 610 111\nsnap top\nkey a\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    const std::vector<std::string> want = {
        "thumb 111", "a 01-01-01",                // the first page, the bar at rest
        "thumb 112", "a 01-17-01",                // F6
        "thumb 113", "a 02-02-01",                // the down arrow
                                                  // at the last page the arrow does nothing
        "thumb 112", "a 01-17-01",                // the up arrow
        "thumb 111", "thumb 111", "a 01-01-01",  // the drag into the top
    };
    EXPECT_EQ(pages_and_thumbs(result.trace), want) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "dates list entry h 02-09-01"));
    EXPECT_FALSE(trace_has(result.trace, "dates list entry i 02-10-01"));
    EXPECT_FALSE(trace_has(result.trace, "scroll bar 25")) << "no coarse bar for 40 days";
    EXPECT_TRUE(trace_has(result.trace, "\"Monday - January 1, 2001\"")) << result.trace;

    // The thumb's outline stood at the top of the track and one pixel
    // lower after F6, where the track shows again above it.
    const Snapshot one = read_snapshot(root + "/one.png");
    const Snapshot two = read_snapshot(root + "/two.png");
    ASSERT_TRUE(one.ok() && two.ok());
    EXPECT_NE(one.at(601, 111), one.at(601, 130)) << "outline over the track";
    EXPECT_EQ(two.at(601, 112), one.at(601, 111));
    EXPECT_EQ(two.at(601, 111), one.at(601, 130));
    // The small letter keys beside the rows stay on every page: the new
    // page's white does not wipe them.
    for (const Snapshot* snap : {&one, &two}) {
        const uint32_t white = snap->at(300, 102);
        int drawn = 0;
        for (int y = 110; y <= 124; y++)
            for (int x = 58; x <= 80; x++) drawn += snap->at(x, y) != white;
        EXPECT_GT(drawn, 40) << (snap == &one ? "page 1" : "page 2");
    }
}

TEST_F(DatesListScroll, AButtonHeldOnTheArrowStepsOnce) {
    store_forty_days();
    // The button stays down on the down arrow over many polls while the
    // pointer trembles; one press is one step: page 2, not the last.
    const DayRun result = run_list(
        "press 610 245\nmove 611 245\nwait 20\nmove 612 246\nwait 20\nmove 611 245\nmove 610 244\n"
        "wait 20\nmove 610 245\nrelease 610 245\nsnap held\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    const std::vector<std::string> want = {"thumb 111", "a 01-01-01", "thumb 112", "a 01-17-01"};
    EXPECT_EQ(pages_and_thumbs(result.trace), want) << result.trace;
}

TEST_F(DatesListScroll, TheFineBarExplainsItselfWithMouseHelpOn) {
    store_forty_days();
    // Mouse help is on in a fresh data directory: the pointer over the up
    // arrow, the track and the down arrow of the fine bar.
    const DayRun result = run_list("move 610 100\nsnap up\nmove 610 170\nsnap track\nmove 610 245\n"
                                   "snap down\nmove 300 280\nsnap off\nkey Esc\n");
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    const size_t up = result.trace.find("\"Up Arrow to Scroll Up\"");
    const size_t track = result.trace.find("\"Drag Scroll Button to\"");
    const size_t down = result.trace.find("\"Down Arrow to Scroll\"");
    ASSERT_NE(up, std::string::npos) << result.trace;
    ASSERT_NE(track, std::string::npos);
    ASSERT_NE(down, std::string::npos);
    EXPECT_LT(up, track);
    EXPECT_LT(track, down);
    EXPECT_TRUE(trace_has(result.trace, "\"Date List\""));
}

}  // namespace
