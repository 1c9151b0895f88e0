// TAVRO5.EXE and TAVRO6.EXE run headless as the main menu program starts
// them (their own name in argv[0]), with the virtual clock and a set date,
// in a fresh data directory from tavro-init and the argument recorder
// standing in for the main menu program. Stored forecasts are put in place
// through the engine and read back with tdbtool.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "edition_features.h"
#include "test_processes.h"
#include "database.h"
#include "forecast_records.h"
#include "parameters.h"

#include "forecaster_program_fixture.h"

namespace {

class ForecasterProgramTest : public ForecasterProgramFixture {};

// The month fields ignore the F1 and F4 keys: the grid deletes from a click
// on the F1 key of its Tapbox row (layout 15, the cap at x 134).
const std::string F1_CLICK = "click 150 315\n";

TEST_F(ForecasterProgramTest, GuardRefusesAnyOtherNameInArgumentZero) {
    for (const char* name : {"tavro5.exe", "TAVRO5.EXE ", "TAVRO5.EX", "./TAVRO5.EXE", "TAVRO6.EXE"}) {
        Row row = forecast_row("0", "15");
        row[0] = name;
        const ForecastRun result = run5(row, "key Enter\n");
        EXPECT_EQ(result.run.status, 1) << name;
        EXPECT_TRUE(has(result.run.output, "You Can't Run")) << name;
        EXPECT_TRUE(has(result.run.output, guard_name(5))) << name;
        EXPECT_TRUE(result.started.empty()) << name;
    }
    Row row = product_row("0", "15");
    row[0] = "TAVRO5.EXE";
    const ForecastRun product = run6(row, "key Enter\n");
    EXPECT_EQ(product.run.status, 1);
    EXPECT_TRUE(has(product.run.output, guard_name(6)));
}

TEST_F(ForecasterProgramTest, ActionsFortyNineAndEightyNineHandBackAtOnce) {
    struct Case {
        std::string action, help, pointer;
    };
    for (const Case& c : {Case{"49", "1", "2"}, Case{"89", "1", "2"}, Case{"89", "0", "1"}, Case{"49", "0", "7"}}) {
        Row row = forecast_row(c.action, "15");
        row[5] = c.help;
        row[10] = c.pointer;
        const ForecastRun result = run5(row);
        expect_handed_back(result, hand_back_row(c.help, c.pointer == "2" ? "2" : "1"));
        EXPECT_FALSE(has(result.trace, "forecast screen")) << c.action;
        EXPECT_FALSE(data_file("FORECAST.TDB"));
    }
    const ForecastRun product = run6(product_row("89", "15"));
    expect_handed_back(product);
    EXPECT_FALSE(has(product.trace, "forecast screen"));
}

TEST_F(ForecasterProgramTest, HandBackSendsTheFiscalStartQuarter) {
    set_fiscal_quarter(3);
    expect_handed_back(run5(forecast_row("49", "15")), hand_back_row("1", "2", "3"));
    // A quarter outside 1..4 has no digit to send: the row ends before it.
    set_fiscal_quarter(7);
    Row short_row = hand_back_row();
    short_row.pop_back();
    expect_handed_back(run5(forecast_row("49", "15")), short_row);
}

TEST_F(ForecasterProgramTest, ModeNinetyNineHandsBackWithoutAScreen) {
    const ForecastRun result = run5(forecast_row("0", "99"));
    expect_handed_back(result);
    EXPECT_FALSE(has(result.trace, "forecast screen"));
    expect_handed_back(run6(product_row("0", "99")));
}

// A launch that names no forecast of the build (a type it does not keep, a
// fiscal year outside 1994..2009) hands back as an error: no picker, no
// grid, no box about a name too long, nothing written.
TEST_F(ForecasterProgramTest, TypeOrYearItDoesNotKeepHandsBackAsAnError) {
    seed_forecasts({account_record(K, "1995", Amounts{})});
    const std::vector<std::string> before = forecasts();
    struct Case {
        bool product_build;
        std::string mode, type, year;
    };
    const Case cases[] = {
        {false, "15", "0", "2"},  {false, "15", "1", "0"},  {false, "5", "1", "17"}, {false, "15", "3", "2"},
        {false, "10", "4", "2"},  {false, "15", "x", "2"},  {false, "15", "1", "-1"}, {true, "15", "1", "2"},
        {true, "15", "2", "2"},   {true, "5", "3", "0"},    {true, "10", "4", "17"}, {true, "15", "5", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.product_build ? "TAVRO6 mode " : "TAVRO5 mode ") + c.mode + " type " + c.type + " year " +
                     c.year);
        Row row = c.product_build ? product_row("0", c.mode, c.type) : forecast_row("0", c.mode, c.type, c.year);
        row[4] = c.year;
        const ForecastRun result =
            c.product_build ? run6(row, "key a\nkey F2\n" + COPIES) : run5(row, "key a\nkey F2\n" + COPIES);
        expect_handed_back(result);
        EXPECT_TRUE(has(result.trace, "hand back after an error\n")) << result.trace;
        EXPECT_FALSE(has(result.trace, "message 443")) << result.trace;
        EXPECT_FALSE(has(result.trace, "forecast screen"));
        EXPECT_FALSE(has(result.trace, "Select Product"));
        EXPECT_EQ(forecasts(), before);
        EXPECT_FALSE(data_file("PFORCAST.TDB"));
        EXPECT_FALSE(data_file("FORECAST.PRN"));
    }
    // The first and last years of each build's types are kept.
    for (const char* year : {"1", "16"}) {
        const ForecastRun kept = run5(forecast_row("0", "15", "1", year), "key Esc\n");
        expect_handed_back(kept);
        EXPECT_TRUE(has(kept.trace, "hand back at the end\n")) << year;
        EXPECT_TRUE(has(kept.trace, "forecast screen")) << year;
    }
}

TEST_F(ForecasterProgramTest, PrintRunsHandBackWithoutTheGrid) {
    seed_forecasts({account_record(K, "1995", Amounts{})});
    for (const char* scope : {"1", "2", "3", "5", "6"}) {
        const ForecastRun result = run5(forecast_row("0", "10", "1", "2", "Acme Tools", "1", scope), COPIES);
        expect_handed_back(result);
        EXPECT_FALSE(has(result.trace, "forecast screen")) << scope;
        EXPECT_EQ(forecasts().size(), 1u) << scope;
    }
}

TEST_F(ForecasterProgramTest, NewForecastsTakeTheFirstFreeSuffix) {
    const ForecastRun first = run5(forecast_row("0", "15"), "key F2\n");
    expect_handed_back(first);
    EXPECT_TRUE(has(first.trace, "message 33")) << "the Creating notice";
    EXPECT_TRUE(has(first.trace, "forecast screen 1"));
    ASSERT_EQ(forecasts().size(), 1u);
    EXPECT_EQ(forecasts()[0], account_record(K + DEL + "0001", "1995", Amounts{})) << "byte for byte";

    const ForecastRun second = run5(forecast_row("0", "15"), "key F2\n");
    expect_handed_back(second);
    EXPECT_FALSE(has(second.trace, "message 33"));
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], account_record(K + DEL + "0001", "1995", Amounts{}));
    EXPECT_EQ(records[1], account_record(K + DEL + "0002", "1995", Amounts{}));
}

TEST_F(ForecasterProgramTest, NewForecastFillsTheGapBetweenStoredSuffixes) {
    seed_forecasts({account_record(K + DEL + "0001", "1995", Amounts{}),
                    account_record(K + DEL + "0003", "1995", Amounts{})});
    expect_handed_back(run5(forecast_row("0", "15"), "key F2\n"));
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].substr(0, K.size() + 6), K + DEL + "0002" + '\0');
}

TEST_F(ForecasterProgramTest, NewForecastWithEverySuffixTakenIsReportedNotLost) {
    std::vector<std::string> records;
    for (int suffix = 1; suffix <= 3999; suffix++) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04d", suffix);
        records.push_back(account_record(K + DEL + digits, "1995", Amounts{}));
    }
    seed_forecasts(records);
    const ForecastRun result = run5(forecast_row("0", "15"), "key F2\nkey Enter\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "db status 53")) << "the failed save is shown";
    EXPECT_EQ(forecasts().size(), 3999u);
}

TEST_F(ForecasterProgramTest, AccountNameBlanksAndSlotsBuildTheSameKey) {
    struct Case {
        std::string account, slot;
    };
    int runs = 0;
    for (const Case& c : {Case{"Acme\x1fTools", "1"}, Case{"Acme Tools", "16"}, Case{"Acme\x1fTools", "9"}}) {
        expect_handed_back(run5(forecast_row("0", "5", "1", "2", c.account, c.slot), "key F2\n"));
        runs++;
        const std::vector<std::string> records = forecasts();
        ASSERT_EQ(records.size(), 1u) << "each edit replaces the one under K";
        EXPECT_EQ(records[0], account_record(K, "1995", Amounts{})) << c.slot;
    }
    EXPECT_EQ(runs, 3);
}

TEST_F(ForecasterProgramTest, AccountNameTooLongForTheKeyIsRefused) {
    // 68 characters fit the 78-byte key with "~", the year, the DELs and a suffix; 69 do not.
    const std::string fits(68, 'n');
    expect_handed_back(run5(forecast_row("0", "15", "1", "2", fits), "key F2\n"));
    ASSERT_EQ(forecasts().size(), 1u);
    EXPECT_EQ(forecasts()[0].substr(0, 78), fits + DEL + "~b" + DEL + DEL + "0001" + '\0');

    // Character 31 at position 80 is past the part turned into blanks;
    // the name is far too long for the key anyway.
    std::string too_long(85, 'x');
    too_long[80] = '\x1f';
    const ForecastRun refused = run5(forecast_row("0", "15", "1", "2", too_long), "key F2\n");
    expect_handed_back(refused);
    // The box says why: the account name is too long for a forecast.
    EXPECT_TRUE(has(refused.trace, "message 443\n")) << refused.trace;
    EXPECT_TRUE(has(refused.trace, "\"Account Name\""));
    EXPECT_FALSE(has(refused.trace, "forecast screen"));
    EXPECT_EQ(forecasts().size(), 1u);
}

TEST_F(ForecasterProgramTest, EditReplacesTheStoredForecastWithTotalsFromItsMonths) {
    Amounts stale;
    stale.months[0] = "100.00";
    stale.months[1] = "50.5";
    stale.months[3] = "";
    stale.months[5] = "25";
    stale.months[11] = "1.25";
    stale.quarters = {"9.99", "9.99", "9.99", "9.99"};
    stale.year = "1.00";
    stale.weeks = {"12.50", "", "3.00"};
    const std::string other = account_record("Other Co" + DEL + "~b" + DEL, "1995", Amounts{});
    seed_forecasts({account_record(K, "1995", stale), other});

    expect_handed_back(run5(forecast_row("0", "5"), "key F2\n"));
    Amounts saved = stale;
    saved.months[1] = "50.50";  // the grid shows and keeps every month with two decimals
    saved.months[3] = "0.00";   // an empty month is kept as 0.00
    saved.months[5] = "25.00";
    saved.quarters = {"150.50", "25.00", "0.00", "1.25"};
    saved.year = "176.75";
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], account_record(K, "1995", saved)) << "byte for byte";
    EXPECT_EQ(records[1], other);
}

TEST_F(ForecasterProgramTest, EditOfAForecastNotStoredInsertsItUnderTheKeyItself) {
    seed_forecasts({account_record("Bolt Works" + DEL + "~b" + DEL + DEL + "0001", "1995", Amounts{})});
    set_fiscal_quarter(2);  // a fiscal year from April: two calendar years
    expect_handed_back(run5(forecast_row("0", "5"), "key F2\n"), hand_back_row("1", "2", "2"));
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], account_record(K, "1995", Amounts{}, "1996"));
}

TEST_F(ForecasterProgramTest, LastFiscalYearFromAprilEndsIn2010) {
    set_fiscal_quarter(4);
    expect_handed_back(run5(forecast_row("0", "5", "1", "16"), "key F2\n"), hand_back_row("1", "2", "4"));
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], account_record("Acme Tools" + DEL + "~p" + DEL, "2009", Amounts{}, "2010"));
}

TEST_F(ForecasterProgramTest, DeleteAsksAndRemovesOnlyTheForecastUnderTheKey) {
    const std::string other = account_record(K + DEL + "0001", "1995", Amounts{});
    seed_forecasts({account_record(K, "1995", Amounts{}), other});

    // No: the grid goes on, Esc leaves without saving.
    const ForecastRun kept = run5(forecast_row("0", "5"), F1_CLICK + "key N\nkey Esc\n");
    expect_handed_back(kept);
    EXPECT_TRUE(has(kept.trace, "message 5"));
    EXPECT_EQ(forecasts().size(), 2u);

    const ForecastRun deleted = run5(forecast_row("0", "5"), F1_CLICK + "key Y\n");
    expect_handed_back(deleted);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], other);

    // K itself gone, the edit opens its only suffixed forecast, and the
    // delete removes that one.
    expect_handed_back(run5(forecast_row("0", "5"), F1_CLICK + "key Y\n"));
    EXPECT_EQ(forecasts().size(), 0u);

    // Deleting a key that is not stored removes nothing and ends the run.
    seed_forecasts({account_record("Bolt Works" + DEL + "~b" + DEL, "1995", Amounts{})});
    expect_handed_back(run5(forecast_row("0", "5"), F1_CLICK + "key Y\n"));
    EXPECT_EQ(forecasts().size(), 1u);
}

TEST_F(ForecasterProgramTest, DeleteWithNoDatabaseEndsTheRunWithoutAFailure) {
    const ForecastRun result = run5(forecast_row("0", "5"), F1_CLICK + "key Y\n");
    expect_handed_back(result);
    EXPECT_FALSE(has(result.trace, "db status")) << result.trace;
    EXPECT_FALSE(data_file("FORECAST.TDB"));
}

TEST_F(ForecasterProgramTest, EscLeavesWithoutSaving) {
    expect_handed_back(run5(forecast_row("0", "15"), "key Esc\n"));
    EXPECT_FALSE(data_file("FORECAST.TDB"));
}

// Typing amounts changes nothing but the insides of the month boxes: every
// box keeps its frame whole (bottom edge and sides), in both rows and both
// panels, whatever ends the field.
TEST_F(ForecasterProgramTest, TypedAmountsLeaveEveryMonthBoxFrameWhole) {
    const char* scripts[] = {
        "text 1234\nkey Enter\n",
        "text 0\nkey Tab\ntext 12.5\nkey Down\n",
        "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ntext 1,234\nkey Enter\ntext 7\nkey Up\n",
        "text 99999999\nkey Enter\n",
    };
    for (const char* keys : scripts) {
        SCOPED_TRACE(keys);
        const ForecastRun result =
            run5(forecast_row("0", "15"), std::string("snap grid_before\n") + keys + "snap grid_after\nkey Esc\nkey E\n");
        EXPECT_EQ(result.run.status, 0) << result.trace;
        const Snapshot before = read_snapshot(root + "/grid_before.png");
        const Snapshot after = read_snapshot(root + "/grid_after.png");
        ASSERT_TRUE(before.ok());
        ASSERT_TRUE(after.ok());
        std::vector<PixelRect> insides;
        for (int panel = 0; panel < 2; ++panel)
            for (int l = 0; l < 12; ++l) {
                const int x0 = 38 + 100 * (l % 6), y0 = 95 + 100 * panel + 37 + 35 * (l / 6);
                insides.push_back({x0 + 1, y0 + 1, x0 + 83, y0 + 12});
            }
        EXPECT_EQ(pixels_differing_outside(before, after, insides), 0);
        EXPECT_GT(pixels_differing_in(before, after, insides[0]), 0) << "the first amount was typed";
    }
}

// The boxes the grid opens and goes on from (a refused key's "Illegal
// Input", the delete question answered No) put back the screen they
// covered, answered by a key, a click or a quick click; the release of the
// click is not read again by the grid (the box's buttons lie over the
// upper row of months).
TEST_F(ForecasterProgramTest, BoxesOverTheGridPutBackTheScreen) {
    seed_forecasts({account_record(K, "1995", Amounts{})});
    const char* boxes[] = {
        "key x\nkey Enter\n",      "key x\nclick 320 194\n", "key x\ntap 320 194\n",
        "click 150 315\nkey N\n", "click 150 315\nclick 370 194\n", "click 150 315\ntap 370 194\n",
    };
    for (const char* box : boxes) {
        SCOPED_TRACE(box);
        const ForecastRun result =
            run5(forecast_row("0", "5"), std::string("snap grid_before\n") + box + "move 639 349\nsnap grid_after\nkey Esc\n");
        expect_handed_back(result);
        const Snapshot before = read_snapshot(root + "/grid_before.png");
        ASSERT_TRUE(before.ok());
        EXPECT_EQ(pixels_differing_outside(before, read_snapshot(root + "/grid_after.png"), {}), 0);
    }
    EXPECT_EQ(forecasts().size(), 1u);
}

TEST_F(ForecasterProgramTest, SwitchingViewsKeepsTheRecordAndANewForecastStaysNew) {
    // A new forecast shown in the Summary view is still saved as new: under
    // K and its suffix, next to the forecast stored under K, never over it.
    Amounts stored;
    stored.months[0] = "100.00";
    stored.quarters[0] = "100.00";
    stored.year = "100.00";
    seed_forecasts({account_record(K, "1995", stored)});
    struct Case {
        std::string script, suffix;
    };
    for (const Case& c : {Case{"key F8\nkey F8\nkey F2\n", "0001"}, Case{"text 20\nkey Enter\nkey F8\nkey Esc\nkey S\n", "0002"}}) {
        const ForecastRun result = run5(forecast_row("0", "15"), c.script);
        expect_handed_back(result);
        EXPECT_TRUE(has(result.trace, "forecast screen 2"));
        const std::vector<std::string> records = forecasts();
        EXPECT_EQ(records[0], account_record(K, "1995", stored)) << c.suffix;
        EXPECT_EQ(records.back().substr(0, K.size() + 5), K + DEL + c.suffix);
    }
    ASSERT_EQ(forecasts().size(), 3u);
    EXPECT_EQ(forecasts()[2].substr(130, 6), std::string("20.00") + '\0');  // month 1
}

TEST_F(ForecasterProgramTest, DamagedDatabaseShowsItsStatusAndHandsBack) {
    write_file(data + "/FORECAST.TDB", std::string(200, '\x55'));
    write_file(data + "/FORECAST.TDX", std::string(200, '\x55'));
    const ForecastRun result = run5(forecast_row("0", "5"), "key F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "db status ")) << result.trace;
    EXPECT_FALSE(has(result.trace, "forecast screen 1\nkey")) << "no grid after the failure";
}

// A forecast database that cannot be made: the Creating notice is closed
// before the status box of the failed create takes its place.
TEST_F(ForecasterProgramTest, AFailedCreateClosesItsNoticeBeforeTheStatusBox) {
    // A link into a folder that does not exist: the file is missing and
    // cannot be made.
    ASSERT_EQ(symlink("no-such-folder/FORECAST.TDB", (data + "/FORECAST.TDB").c_str()), 0);
    const ForecastRun result = run5(forecast_row("0", "15"), "key F2\nkey Enter\n");
    expect_handed_back(result);
    std::vector<std::string> boxes;
    for (const std::string& line : trace_lines(result.trace))
        if (line == "message 33" || line == "message 100" || line.rfind("db status ", 0) == 0) boxes.push_back(line);
    EXPECT_EQ(boxes, (std::vector<std::string>{"message 33", "message 100", "db status 44"})) << result.trace;
}

TEST_F(ForecasterProgramTest, MissingProductFileShowsMessage364AndHandsBack) {
    struct Case {
        bool product_build;
        std::string type;
    };
    for (const Case& c : {Case{false, "2"}, Case{true, "3"}, Case{true, "4"}}) {
        // The notice closes on any key.
        const ForecastRun result = c.product_build ? run6(product_row("0", "15", c.type), "key Enter\n")
                                                   : run5(forecast_row("0", "15", c.type), "key Enter\n");
        expect_handed_back(result);
        EXPECT_TRUE(has(result.trace, "message 364")) << c.type;
        EXPECT_FALSE(has(result.trace, "forecast screen")) << c.type;
    }
    EXPECT_FALSE(data_file("FORECAST.TDB"));
    EXPECT_FALSE(data_file("PFORCAST.TDB"));
}

TEST_F(ForecasterProgramTest, ProductPickerRunsAfterItsNotice) {
    // Empty product and category databases (85- and 31-byte records keyed
    // on their first field): the picker lists nothing and Esc leaves it.
    seed_products({});
    seed_categories({});
    struct Case {
        bool product_build;
        std::string type, notice;
    };
    for (const Case& c : {Case{false, "2", "message 90"}, Case{true, "3", "message 90"}, Case{true, "4", "message 91"}}) {
        const ForecastRun result = c.product_build ? run6(product_row("0", "15", c.type), "key Esc\n")
                                                   : run5(forecast_row("0", "15", c.type), "key Esc\n");
        expect_handed_back(result);
        EXPECT_TRUE(has(result.trace, c.notice)) << c.type;
        EXPECT_FALSE(has(result.trace, "message 364")) << c.type;
    }
}

// A product or category picked in the real picker names the forecast: the
// pick reaches the key and the record stored by F2.
TEST_F(ForecasterProgramTest, PickedProductNamesTheStoredForecast) {
    seed_products({product("W10", "Widget", "Tools", "12.50")});
    seed_categories({category("Tools")});

    const ForecastRun account = run5(forecast_row("0", "15", "2"), "key a\nkey F2\n");
    expect_handed_back(account);
    // The title and the names: the account's, the product under it, the model 351 pixels right.
    EXPECT_TRUE(has(account.trace, " Monthly Account/Product Forecast \"")) << account.trace;
    EXPECT_TRUE(has(account.trace, "text HLV13 160 80 5 \"Acme Tools\""));
    EXPECT_TRUE(has(account.trace, "text HLV13 160 97 5 \"Widget\""));
    EXPECT_TRUE(has(account.trace, "text HLV13 511 97 5 \"W10\""));
    ASSERT_EQ(forecasts().size(), 1u);
    EXPECT_NE(forecasts()[0].find("W10"), std::string::npos);
    EXPECT_NE(forecasts()[0].find("Widget"), std::string::npos);

    const ForecastRun product_run = run6(product_row("0", "15", "3"), "key A\nkey F2\n");
    expect_handed_back(product_run);
    EXPECT_TRUE(has(product_run.trace, " Monthly Product Forecast \""));
    EXPECT_TRUE(has(product_run.trace, "text HLV13 119 90 5 \"Widget\"")) << product_run.trace;
    EXPECT_TRUE(has(product_run.trace, "text HLV13 512 90 5 \"W\""));
    const ForecastRun category_run = run6(product_row("0", "15", "4"), "key a\nkey F2\n");
    expect_handed_back(category_run);
    EXPECT_TRUE(has(category_run.trace, " Monthly Product Category Forecast \""));
    EXPECT_TRUE(has(category_run.trace, "text HLV13 173 90 5 \"Tools\""));
    const std::vector<std::string> records = stored(PRODUCT_FORECAST_FILE, PRODUCT_FORECAST_RECORD_SIZE);
    ASSERT_EQ(records.size(), 2u);
    bool product = false, category = false;
    for (const std::string& r : records) {
        product = product || (r.find("W10") != std::string::npos && r.find("Widget") != std::string::npos);
        category = category || (r.find("Tools") != std::string::npos && r.find("Widget") == std::string::npos);
    }
    EXPECT_TRUE(product);
    EXPECT_TRUE(category);
}

// A list of 2100 products has both scroll bars: the coarse bar moves it by
// blocks of 111 pages, so the products past the 112th page can be reached
// and picked; stepping it on past the last block changes nothing, and a
// fine thumb dragged past the last page stops there.
TEST_F(ForecasterProgramTest, TheCoarseBarReachesEveryProductOfALongList) {
    char old_dir[4096];
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    ASSERT_EQ(chdir(data.c_str()), 0);
    const FieldDescriptor product_key[1] = {{0, 11, 24, FIELD_INDEXED | FIELD_UNIQUE, "PRODUCT.TDX"}};
    EXPECT_EQ(db_create("PRODUCT.TDB", 85, 1, product_key), 0);
    Database* db = db_open("PRODUCT.TDB", "r+", 1, product_key);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
    for (int i = 1; i <= 2100; i++) {
        char model[12], description[32];
        std::snprintf(model, sizeof model, "M%04d", i);
        std::snprintf(description, sizeof description, "Product %04d", i);
        std::string record(85, '\0');
        record.replace(0, std::strlen(model), model);
        record.replace(11, std::strlen(description), description);
        ASSERT_EQ(db_insert(db, record.data()), 0);
    }
    EXPECT_EQ(db_close(db), 0);
    ASSERT_EQ(chdir(old_dir), 0);

    // The coarse bar's down arrow: page 112 (products 1777..). F6: page
    // 113. The coarse down arrow again: the last block, nothing moves. The
    // fine thumb dragged into the bottom: page 132, the last. The coarse up
    // arrow: block 0, page 21. 'b' picks product 322; F2 stores the
    // forecast.
    const std::string script =
        "snap list\nclick 35 245\nsnap block\nkey F6\nsnap next\nclick 35 245\nsnap still\n"
        "press 610 150\nmove 610 200\nmove 610 239\nrelease 610 239\nsnap last\nclick 35 100\nsnap back\n"
        "key b\nkey F2\n";
    const ForecastRun result = run5(forecast_row("0", "15", "2"), script);
    expect_handed_back(result);
    const std::string& t = result.trace;
    EXPECT_TRUE(has(t, "scroll bar 600\n"));
    EXPECT_TRUE(has(t, "scroll bar 25\n"));
    // The pages in the order shown: the first product of each.
    const std::vector<std::string> firsts = {"\"Product 0001\"", "\"Product 1777\"", "\"Product 1793\"",
                                             "\"Product 2097\"", "\"Product 0321\""};
    size_t at = 0;
    for (const std::string& first : firsts) {
        const size_t found = t.find(first, at);
        ASSERT_NE(found, std::string::npos) << first << "\n" << t;
        at = found;
    }
    EXPECT_TRUE(has(t, "\"Product 2100\""));  // the last product, on the last page
    EXPECT_TRUE(has(t, "scroll thumb 25 112 block 1"));
    EXPECT_TRUE(has(t, "scroll thumb 600 131 block 1")) << "the fine thumb held at the last page";
    EXPECT_FALSE(has(t, "block 2")) << "the block counter stops at the list's last block";
    EXPECT_TRUE(has(t, "scroll thumb 25 111 block 0"));
    ASSERT_EQ(forecasts().size(), 1u);
    EXPECT_NE(forecasts()[0].find("M0322"), std::string::npos);
    EXPECT_NE(forecasts()[0].find("Product 0322"), std::string::npos);
}

// The pages of the picker as drawn, in order: the texts of the rows of
// each page (a page starts with its row a at (85, 111)).
std::vector<std::vector<std::string>> picker_pages(const std::string& trace) {
    std::vector<std::vector<std::string>> pages;
    for (const std::string& line : trace_lines(trace)) {
        int x = 0, y = 0;
        char text[64] = {};
        if (std::sscanf(line.c_str(), "text HLV13 %d %d 5 \"%63[^\"]\"", &x, &y, text) != 3) continue;
        if ((x != 85 && x != 350) || y < 111 || y > 230 || (y - 111) % 17 != 0) continue;
        if (x == 85 && y == 111) pages.emplace_back();
        if (!pages.empty()) pages.back().push_back(text);
    }
    return pages;
}

// A list of 300 products stored out of key order: every page the picker
// draws, stepped with F6 and F4 and reached with a press on the fine
// bar's track, holds the products of that page in key order (page k the
// products 16 (k - 1) + 1 .. 16 k), whatever page was shown before; the
// letter then picks the product of the page shown.
TEST_F(ForecasterProgramTest, PickerPagesHoldTheProductsOfThePageInKeyOrder) {
    constexpr int PRODUCTS = 300;
    std::vector<std::string> records;
    for (int i = 0; i < PRODUCTS; i++) {
        const int n = (i * 7) % PRODUCTS + 1;  // 7 and 300 share no factor: every number once
        char model[12], description[32];
        std::snprintf(model, sizeof model, "Q%03d", n);
        std::snprintf(description, sizeof description, "Item %03d", n);
        records.push_back(product(model, description, "Tools", "1.00"));
    }
    seed_products(records);
    auto expected_page = [&](int page) {
        std::vector<std::string> texts;
        for (int n = 16 * (page - 1) + 1; n <= 16 * page && n <= PRODUCTS; n++) {
            char description[32];
            std::snprintf(description, sizeof description, "Item %03d", n);
            texts.push_back(description);
        }
        return texts;
    };

    // Pages 1, 2, 3, 4, 3, 2, the press on the track (page J), J + 1, J,
    // J - 1, then the last page by F6 steps (19, where F6 does nothing
    // more), back to 18, and 'c' on it.
    std::string script = "snap list\nkey F6\nkey F6\nkey F6\nkey F4\nkey F4\nsnap two\n"
                         "press 610 125\nrelease 610 125\nsnap jump\nkey F6\nkey F4\nkey F4\n";
    for (int i = 0; i < 12; i++) script += "key F6\n";
    script += "key F4\nsnap back\nkey c\nkey F2\n";
    const ForecastRun result = run5(forecast_row("0", "15", "2"), script);
    expect_handed_back(result);
    const std::vector<std::vector<std::string>> pages = picker_pages(result.trace);
    ASSERT_GE(pages.size(), 8u) << result.trace;
    // The page the press chose, from its first product.
    ASSERT_FALSE(pages[6].empty());
    const int jumped = (std::atoi(pages[6][0].c_str() + 5) - 1) / 16 + 1;
    EXPECT_GT(jumped, 4) << "the press on the track moves the list on";
    EXPECT_LT(jumped, 17);
    std::vector<int> shown = {1, 2, 3, 4, 3, 2, jumped, jumped + 1, jumped, jumped - 1};
    for (int page = jumped; page <= 19; page++) shown.push_back(page);
    shown.push_back(18);
    ASSERT_EQ(pages.size(), shown.size()) << result.trace;
    for (size_t i = 0; i < shown.size(); i++) EXPECT_EQ(pages[i], expected_page(shown[i])) << "page shown " << i;
    // 'c' on page 18: product 16 x 17 + 3.
    ASSERT_EQ(forecasts().size(), 1u);
    EXPECT_NE(forecasts()[0].find("Q275"), std::string::npos);
    EXPECT_NE(forecasts()[0].find("Item 275"), std::string::npos);
}

}  // namespace

// The grid: typed month amounts, the moves between months, the Esc
// question, and what the screen draws.
namespace {

// The month texts, quarters and year of the stored record.
Amounts stored_amounts(const std::string& record) {
    Amounts a;
    auto text = [&](size_t offset, size_t size) { return std::string(record.c_str() + offset, strnlen(record.c_str() + offset, size)); };
    for (size_t m = 0; m < 12; m++) a.months[m] = text(130 + 12 * m, 12);
    for (size_t q = 0; q < 4; q++) a.quarters[q] = text(274 + 16 * q, 16);
    a.year = text(338, 16);
    return a;
}

// A trace line of a text drawn in HLV13 colour 5 at (x, y).
std::string drawn(int x, int y, const std::string& text) {
    return "text HLV13 " + std::to_string(x) + " " + std::to_string(y) + " 5 \"" + text + "\"";
}

}  // namespace

TEST_F(ForecasterProgramTest, TypedAmountsAreStoredWithTwoDecimalsAndTotalled) {
    const ForecastRun result = run5(forecast_row("0", "15"),
                                    "text 1,234\nkey Enter\ntext 12.5\nkey Tab\ntext .75\nkey Down\n"
                                    "text 0.75\nkey Enter\ntext 0\nkey Enter\ntext 12.555\nkey Enter\nkey F2\n");
    expect_handed_back(result);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].substr(0, K.size() + 5), K + DEL + "0001");
    const Amounts a = stored_amounts(records[0]);
    const std::vector<std::string> months = {"1234.00", "12.50", "0.75", "0.75", "0.00", "12.555",
                                             "0.00",    "0.00",  "0.00", "0.00", "0.00", "0.00"};
    EXPECT_EQ(a.months, months);
    EXPECT_EQ(a.quarters, (std::vector<std::string>{"1247.25", "13.31", "0.00", "0.00"}));
    EXPECT_EQ(a.year, "1260.56");
    // Each entered amount is drawn in its box, normalised.
    EXPECT_TRUE(has(result.trace, drawn(120, 133, "1234.00"))) << result.trace;
    EXPECT_TRUE(has(result.trace, drawn(220, 133, "12.50")));
    EXPECT_TRUE(has(result.trace, drawn(320, 133, "0.75")));
}

TEST_F(ForecasterProgramTest, MonthMovesWrapAfterDecemberAndStopAtTheFirstMonth) {
    // Up on month 1 stays there; eleven empty Enters walk to month 12 (an
    // empty Enter keeps the amount); Enter on month 12 goes back to month 1;
    // Up from month 2 returns to month 1.
    std::string script = "key Up\ntext 5\nkey Enter\n";
    for (int i = 0; i < 10; i++) script += "key Enter\n";
    script += "text 7\nkey Enter\ntext 9\nkey Enter\nkey Up\ntext 3\nkey Enter\nkey F2\n";
    expect_handed_back(run5(forecast_row("0", "15"), script));
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    const Amounts a = stored_amounts(records[0]);
    EXPECT_EQ(a.months[0], "3.00");
    EXPECT_EQ(a.months[1], "0.00");
    EXPECT_EQ(a.months[11], "7.00");
    EXPECT_EQ(a.year, "10.00");

    // A click on a month's box continues at that month (August, the second
    // row); the edit opens the forecast saved as new under K and its suffix
    // and replaces it.
    expect_handed_back(run5(forecast_row("0", "5"), "click 200 172\ntext 6\nkey Enter\nkey F2\n"));
    ASSERT_EQ(forecasts().size(), 1u);
    EXPECT_EQ(forecasts()[0].substr(0, K.size() + 5), K + DEL + "0001");
    const Amounts clicked = stored_amounts(forecasts()[0]);
    EXPECT_EQ(clicked.months[0], "3.00");
    EXPECT_EQ(clicked.months[7], "6.00");
    EXPECT_EQ(clicked.year, "16.00");
}

TEST_F(ForecasterProgramTest, EscAfterTypingAsksSaveOrExit) {
    // Exit: nothing is stored.
    const ForecastRun exited = run5(forecast_row("0", "15"), "text 50\nkey Enter\nkey Esc\nkey E\n");
    expect_handed_back(exited);
    EXPECT_TRUE(has(exited.trace, "message 5"));
    EXPECT_FALSE(data_file("FORECAST.TDB"));

    // Save: the typed amount is stored.
    const ForecastRun saved = run5(forecast_row("0", "15"), "text 50\nkey Enter\nkey Esc\nkey S\n");
    expect_handed_back(saved);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(stored_amounts(records[0]).months[0], "50.00");
    EXPECT_EQ(stored_amounts(records[0]).year, "50.00");

    // Amounts typed before a view switch are still asked about in the Summary view.
    const ForecastRun switched = run5(forecast_row("0", "5"), "text 70\nkey Enter\nkey F8\nkey Esc\nkey E\n");
    expect_handed_back(switched);
    EXPECT_TRUE(has(switched.trace, "message 5"));
    EXPECT_EQ(forecasts(), records);

    // Esc before anything was typed leaves at once.
    const ForecastRun untouched = run5(forecast_row("0", "5"), "key Esc\n");
    expect_handed_back(untouched);
    EXPECT_FALSE(has(untouched.trace, "message 5"));
    EXPECT_EQ(forecasts(), records);
}

TEST_F(ForecasterProgramTest, StoredAmountsAreShownNormalisedAndKeptOnEdit) {
    Amounts a;
    a.months[0] = "50.5";
    a.months[6] = "1,200";
    seed_forecasts({account_record(K, "1995", a)});
    // Month 2 gets a new amount; month 1 keeps its own.
    const ForecastRun result = run5(forecast_row("0", "5"), "key Enter\ntext 20\nkey Enter\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, drawn(120, 133, "50.50"))) << result.trace;
    EXPECT_TRUE(has(result.trace, drawn(120, 168, "1200.00")));
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    const Amounts saved = stored_amounts(records[0]);
    EXPECT_EQ(saved.months[0], "50.50");
    EXPECT_EQ(saved.months[1], "20.00");
    EXPECT_EQ(saved.months[6], "1200.00");
    EXPECT_EQ(saved.year, "1270.50");
}

TEST_F(ForecasterProgramTest, OctoberFiscalYearCaptionsAndSummaryView) {
    set_fiscal_quarter(4);
    // Year index 7: the fiscal year October 2000 to September 2001.
    const ForecastRun result = run5(forecast_row("0", "15", "1", "7"), "text 10\nkey Enter\nkey F8\nkey F8\nkey F2\n");
    expect_handed_back(result, hand_back_row("1", "2", "4"));
    EXPECT_TRUE(has(result.trace, " Monthly Account Forecast \""));
    EXPECT_TRUE(has(result.trace, "\"October-2OOO\""));
    EXPECT_TRUE(has(result.trace, "\"January-2OO1\""));
    EXPECT_TRUE(has(result.trace, "\"September-2OO1\""));
    EXPECT_TRUE(has(result.trace, "Fiscal 2000 Year-To-Date Totals (All Customers)"));
    // The Summary view: quarter and year boxes with the amounts from the months.
    EXPECT_TRUE(has(result.trace, " Summary Account Forecast \""));
    EXPECT_TRUE(has(result.trace, "\"Q1\""));
    EXPECT_TRUE(has(result.trace, "\"YEAR\""));
    EXPECT_TRUE(has(result.trace, drawn(148, 158, "10.00"))) << result.trace;
    EXPECT_TRUE(has(result.trace, drawn(588, 158, "10.00")));
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].substr(120, 10), std::string("2000\0" "2001\0", 10));
    EXPECT_EQ(stored_amounts(records[0]).months[0], "10.00");
}

TEST_F(ForecasterProgramTest, PrinterIconAndWeeklyKeyReturnToTheGrid) {
    // The printer icon's print (the printer turned down: printed to a file)
    // and F7 (the weekly window cancelled) both go back to the month being
    // edited; the new forecast is still saved as new, under its suffix.
    extra_env = {"TAVRO_LPT1_STATUS=0x80", "TAVRO_LPT1=false"};  // not selected
    const ForecastRun result =
        run5(forecast_row("0", "15"), "text 40\nkey Enter\nclick 500 62\nkey N\nkey F7\nkey Esc\ntext 8\nkey Enter\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "mouse release left 500 62"));
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].substr(0, K.size() + 5), K + DEL + "0001");
    const Amounts a = stored_amounts(records[0]);
    EXPECT_EQ(a.months[0], "40.00");
    EXPECT_EQ(a.months[1], "8.00");
    EXPECT_EQ(a.year, "48.00");
}

TEST_F(ForecasterProgramTest, TotalsPanelSumsTheYearsForecastsOfTheSameKind) {
    Amounts own, other, next_year, account_product;
    own.months[0] = "100.00";
    other.months[0] = "40.00";
    other.months[3] = "5.00";
    next_year.months[0] = "1000.00";
    account_product.months[0] = "7.00";
    seed_forecasts({account_record(K, "1995", own), account_record("Bolt Inc" + DEL + "~b" + DEL + "0001", "1995", other),
                    account_record("Bolt Inc" + DEL + "~c" + DEL + "0001", "1996", next_year),
                    account_record("Acme Tools" + DEL + "b" + DEL + "M1" + DEL + "0001", "1995", account_product)});
    // Month 1 goes from 100.00 to 150.00: its panel total follows by 50.00.
    const ForecastRun result = run5(forecast_row("0", "5"), "text 150\nkey Enter\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, drawn(120, 233, "140.00"))) << result.trace;
    EXPECT_TRUE(has(result.trace, drawn(420, 233, "5.00")));
    EXPECT_TRUE(has(result.trace, drawn(120, 233, "190.00")));
    EXPECT_FALSE(has(result.trace, "1147.00"));
    EXPECT_FALSE(has(result.trace, drawn(120, 233, "147.00")));
    EXPECT_TRUE(has(result.trace, "Initializing"));
}

TEST_F(ForecasterProgramTest, TotalsPanelWithoutADatabaseShowsZeroAndNoBusyBox) {
    const ForecastRun result = run5(forecast_row("0", "15"), "key Esc\n");
    EXPECT_TRUE(has(result.trace, drawn(120, 233, "0.00"))) << result.trace;
    EXPECT_FALSE(has(result.trace, "Initializing"));
}

TEST_F(ForecasterProgramTest, TotalsPanelCountsTheForecastOnceAcrossViewSwitches) {
    Amounts own, other;
    own.months[0] = "100.00";
    other.months[0] = "40.00";
    seed_forecasts({account_record(K, "1995", own), account_record("Bolt Inc" + DEL + "~b" + DEL + "0001", "1995", other)});
    const ForecastRun result = run5(forecast_row("0", "5"), "key F8\nkey F8\nkey F2\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, drawn(120, 233, "140.00"))) << result.trace;
    EXPECT_FALSE(has(result.trace, drawn(120, 233, "240.00")));
    EXPECT_FALSE(has(result.trace, drawn(120, 233, "280.00")));
}

// A saved forecast is opened again by "Edit a forecast": the forecast saved
// as new (under K and a suffix) is found, its amounts are shown, and the
// save replaces it instead of storing a second one.
namespace {

const std::string ACME = "ACME Corp" + DEL + "~p" + DEL;  // type 1, fiscal year 2009

TEST_F(ForecasterProgramTest, ASavedNewForecastIsOpenedAgainAndReplacedByItsEdit) {
    // Entered as new: 1500.00 and 2250.50, saved with F2.
    expect_handed_back(run5(forecast_row("0", "15", "1", "16", "ACME Corp"),
                            "text 1500.00\nkey Enter\ntext 2250.50\nkey Enter\nkey F2\n"));
    ASSERT_EQ(forecasts().size(), 1u);
    EXPECT_EQ(forecasts()[0].substr(0, ACME.size() + 5), ACME + DEL + "0001");

    // Edited: the amounts are on screen; a third month typed and saved.
    const ForecastRun edited =
        run5(forecast_row("0", "5", "1", "16", "ACME Corp"), "key Enter\nkey Enter\ntext 100\nkey Enter\nkey F2\n");
    expect_handed_back(edited);
    EXPECT_TRUE(has(edited.trace, "\"1500.00\"")) << edited.trace;
    EXPECT_TRUE(has(edited.trace, "\"2250.50\""));
    EXPECT_FALSE(has(edited.trace, "Stored Forecasts"));
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].substr(0, ACME.size() + 5), ACME + DEL + "0001");
    EXPECT_EQ(records[0].substr(338, 8), std::string("3850.50") + '\0');  // the year amount
}

TEST_F(ForecasterProgramTest, SeveralSavedForecastsAreOfferedAndTheOnePickedIsReplaced) {
    Amounts first, second;
    first.months[0] = "10.00";
    second.months[0] = "20.00";
    const std::string k1 = K + DEL + "0001", k2 = K + DEL + "0002";
    seed_forecasts({account_record(k1, "1995", first), account_record(k2, "1995", second)});

    // Esc on the list: nothing is opened, nothing changes.
    const ForecastRun given_up = run5(forecast_row("0", "5"), "key Esc\n");
    expect_handed_back(given_up);
    EXPECT_TRUE(has(given_up.trace, "\"Stored Forecasts\""));
    EXPECT_TRUE(has(given_up.trace, "\"1   Forecast 0001   Year $ 10.00\""));
    EXPECT_TRUE(has(given_up.trace, "\"2   Forecast 0002   Year $ 20.00\""));
    EXPECT_EQ(forecasts().size(), 2u);

    // The second picked, its month typed again and saved: only it changes.
    const ForecastRun picked = run5(forecast_row("0", "5"), "key 2\ntext 25\nkey Enter\nkey F2\n");
    expect_handed_back(picked);
    const std::vector<std::string> records = forecasts();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], account_record(k1, "1995", first));
    EXPECT_EQ(records[1].substr(0, k2.size() + 1), k2 + '\0');
    EXPECT_EQ(records[1].substr(130, 6), std::string("25.00") + '\0');

    // Printing this forecast opens the picked one too.
    Row print = forecast_row("0", "10", "1", "2", "Acme Tools", "1", "1");
    const ForecastRun printed = run5(print, "key 1\n" + COPIES);
    expect_handed_back(printed);
    EXPECT_TRUE(has(read_file(data + "/FORECAST.PRN"), "$          10.00\r\n"));
}

TEST_F(ForecasterProgramTest, FiscalStartQuarterZeroIsJanuaryEverywhere) {
    set_fiscal_quarter(0);
    const ForecastRun result = run5(forecast_row("0", "15"), "key F2\n");
    expect_handed_back(result, hand_back_row("1", "2", "1"));
    EXPECT_TRUE(has(result.trace, "January-1995"));
    ASSERT_EQ(forecasts().size(), 1u);
    // One calendar year: no second year text.
    EXPECT_EQ(forecasts()[0].substr(120, 10), std::string("1995") + std::string(6, '\0'));
}

TEST_F(ForecasterProgramTest, ModelNumberTooLongForTheProductKeyIsRefusedWithItsReason) {
    // 10 characters: the 16-byte key holds 8 with its suffix.
    seed_products({product("LONGMODEL1", "Widget")});
    const ForecastRun refused = run6(product_row("0", "15", "3"), "key A\nkey Enter\n");
    expect_handed_back(refused);
    EXPECT_TRUE(has(refused.trace, "message 444\n")) << refused.trace;
    EXPECT_TRUE(has(refused.trace, "\"Model Number\""));
    EXPECT_FALSE(data_file(PRODUCT_FORECAST_FILE));
}

}  // namespace

// The phone dialer opened with F5 from a month field of TAVRO5, dialling a
// modem played on a pseudo-terminal: the bytes that reach it.
#include "fake_modem.h"

namespace {

class ForecasterDialerTest : public ForecasterProgramFixture {
protected:
    void seed_phone(const std::string& name, const std::string& phone) {
        const FieldDescriptor fields[5] = {{0, 26, 24, FIELD_INDEXED | FIELD_UNIQUE, "PHONE.TDX"},
                                           {26, 26, 24, 0, ""},
                                           {52, 71, 24, 0, ""},
                                           {123, 26, 24, 0, ""},
                                           {149, 26, 24, 0, ""}};
        std::string record(175, '\0');
        record.replace(0, name.size(), name);
        record.replace(123, phone.size(), phone);
        insert_with_engine(data, "PHONE.TDB", 175, 5, fields, {record});
    }
    // One run of TAVRO5 over the script with the modem on COM1; the bytes sent.
    std::string dial(const std::string& script, ForecastRun* result) {
        FakeModem modem;
        EXPECT_TRUE(modem.start(ModemPlay{}, root));
        extra_env.push_back(std::string("TAVRO_COM1=") + getenv("TAVRO_COM1"));
        *result = run5(forecast_row("0", "15"), script);
        extra_env.pop_back();
        return modem.stop();
    }
};

TEST_F(ForecasterDialerTest, EnterOnTheOfferedAreaCodeKeepsItForTheDialling) {
    seed_phone("Adams Mary", "212-555-1234");
    set_area_code("212");
    ForecastRun result;
    // The area-code icon offers 212; Enter without typing keeps it, so the
    // local code is taken out of the number dialled.
    const std::string sent = dial("key F5\nkey a\nclick 40 55\nkey Enter\nkey F9\nclick 67 315\n", &result);
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "start error 196"));
    EXPECT_TRUE(has(result.trace, " 304 181 5 \"212\"")) << "the stored code stands in the prompt";
    EXPECT_EQ(sent, MODEM_INIT_BYTES + "AT DT 1-555-1234\r;");
    EXPECT_EQ(stored_area_code(), std::string("212\0", 4));
}

TEST_F(ForecasterDialerTest, OnlyTheNumbersDialCharactersReachTheModem) {
    seed_phone("Adams Mary", "555-1234 ext!9");
    set_area_code("212");
    ForecastRun result;
    const std::string sent = dial("key F5\nkey a\nkey F9\nclick 67 315\n", &result);
    expect_handed_back(result);
    EXPECT_EQ(sent, MODEM_INIT_BYTES + "AT DT 555-1234\r;");
}

}  // namespace

namespace {

// A forecast database refused at its first open (its update flag set, as
// a program without the journal leaves it when it is ended in a change)
// is reported with the status box before the grid takes a key; the run
// hands back and the file is left as it was.
TEST_F(ForecasterProgramTest, ADamagedDatabaseIsReportedBeforeAnyTyping) {
    seed_forecasts({account_record(K, "1995", Amounts{})});
    const std::string path = data + "/FORECAST.TDB";
    std::string bytes = read_file(path);
    ASSERT_GE(bytes.size(), 20u);
    bytes[6] = static_cast<char>(bytes[6] | 1);
    ASSERT_TRUE(write_file(path, bytes));
    const ForecastRun r = run5(forecast_row("0", "5"), "key Enter\ntext 5\nkey Enter\nkey F2\n");
    const size_t box = r.trace.find("db status 4\n");
    ASSERT_NE(box, std::string::npos) << r.trace;
    const size_t first_key = r.trace.find("\nkey ");
    EXPECT_TRUE(first_key == std::string::npos || box < first_key) << "the box before any key:\n" << r.trace;
    EXPECT_FALSE(has(r.trace, "forecast screen")) << "no grid to type into";
    EXPECT_EQ(read_file(path), bytes) << "the damaged file is left as it was";
}

}  // namespace
