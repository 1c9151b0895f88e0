// FORECAST.PRN and FORECAST.TXT of TAVRO5.EXE and TAVRO6.EXE end to end:
// print runs started as the main menu program starts them (mode 10 with a
// scope), the export from the grid and the printer icon's print, checked
// byte for byte; the print file kept, sent through a recording printer
// command or refused by a failing one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "test_processes.h"
#include "database.h"
#include "forecast_records.h"

#include "forecaster_program_fixture.h"

namespace {

std::string sp(size_t n) { return std::string(n, ' '); }

// "label" in its 24 columns after 10 blanks, then "$ " and the amount
// right-aligned in 14.
std::string amount_line(const std::string& label, const std::string& amount) {
    // Both texts must fit their columns: "January:" gets 16 blanks and "1500.00" gets 7. A label
    // over 24 characters or an amount over 14 would wrap the unsigned difference to a huge count,
    // and building the string would throw.
    return sp(10) + label + sp(24 - label.size()) + "$ " + sp(14 - amount.size()) + amount;
}

const char* const MONTHS[12] = {"January:", "February:", "March:",     "April:",   "May:",      "June:",
                                "July:",    "August:",   "September:", "October:", "November:", "December:"};

// Quarters, totals and percentages are given by each test and not worked out here, so the
// program's own sums are checked against fixed numbers. page reads twelve months and four quarters
// without checking, so both lists must be full.
struct Page {
    std::string title;
    std::vector<std::string> names;  // the lines between the title's empty lines and the fiscal year's
    std::string year;
    std::vector<std::string> months, quarters;
    std::string total, quota, percentage;  // quota "" : Not Entered
    bool product = false;
};

// One page as the layout has it, CR LF line ends, the form feed last.
std::string page(const Page& p) {
    std::vector<std::string> lines = {"", "", p.title, "", ""};
    for (const std::string& n : p.names) lines.push_back(n);
    // The year starts after 22 characters, as the values on the name lines do: "  Fiscal Year:"
    // has 14 and 8 blanks follow.
    for (const std::string& l : {std::string(""), "  Fiscal Year:" + sp(8) + p.year, std::string(""), std::string(""),
                                 sp(32) + "MONTHLY FORECAST", std::string("")})
        lines.push_back(l);
    for (int m = 0; m < 12; m++) {
        lines.push_back(amount_line(MONTHS[m], p.months[m]));
        lines.push_back("");
    }
    lines.push_back("");
    // The product build's page has one empty line more in this gap. Its other extra line, above
    // the product or category, comes in through names.
    if (p.product) lines.push_back("");
    lines.push_back(sp(31) + "QUARTERLY FORECAST");
    lines.push_back("");
    for (int q = 0; q < 4; q++) {
        lines.push_back(amount_line("Q" + std::to_string(q + 1) + ":", p.quarters[q]));
        lines.push_back("");
    }
    for (const std::string& l : {std::string(""), std::string(""), sp(34) + "YEAR FORECAST", std::string(""),
                                 amount_line("Year:", p.total), std::string("")})
        lines.push_back(l);
    const std::string quota_label = p.year + " Quota:";
    // Without a quota the words start where the dollar sign would stand: "1995 Quota:" has 11
    // characters and 13 blanks fill up the 24.
    lines.push_back(p.quota.empty() ? sp(10) + quota_label + sp(13) + "Not Entered" : amount_line(quota_label, p.quota));
    lines.push_back("");
    // No quota also means no percentage. With one, the per cent sign falls under the last digit of
    // the amounts: 10 + 20 + 5 + 14 = 49 characters come before it, and an amount line is 50 long.
    lines.push_back(sp(10) + "Percentage of Quota:" +
                    (p.quota.empty() ? sp(4) + "Not Applicable" : sp(5) + sp(14 - p.percentage.size()) + p.percentage + "%"));
    std::string out;
    // The last line gets its line end too, before the form feed. One form feed ends each page, so
    // the tests count pages by counting "\f".
    for (const std::string& l : lines) out += l + "\r\n";
    return out + "\f";
}

std::vector<std::string> zeros(size_t n) { return std::vector<std::string>(n, "0.00"); }

Amounts months_of(const std::vector<std::string>& months) {
    Amounts a;
    for (size_t m = 0; m < months.size(); m++) a.months[m] = months[m];
    return a;
}

size_t count_of(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) n++;
    return n;
}

class ForecastReportTest : public ForecasterProgramFixture {
protected:
    // The quotas of one fiscal year: account, account and product, product, category.
    void seed_quota(int year_index, const std::vector<std::string>& quotas) {
        // The record is a two-byte year field and four quotas of 13 bytes: 2 + 4 * 13 = 54. Quotas
        // that are not given stay empty.
        std::string record(54, '\0');
        // The year is kept as one digit, so this works for an index of 0 to 9. In the tests 2
        // stands for 1995, 3 for 1996 and 4 for 1997.
        record[0] = static_cast<char>('0' + year_index);
        // Replacing as many bytes as are put in keeps the record at 54. The third quota, for
        // example, goes to 2 + 13 * 2 = 28. A text longer than 13 would run into the field behind
        // it.
        for (size_t i = 0; i < quotas.size(); i++) record.replace(2 + 13 * i, quotas[i].size(), quotas[i]);
        const FieldDescriptor fields[5] = {{0, 2, 24, FIELD_INDEXED | FIELD_UNIQUE, "QUOTAS.TDX"},
                                           {2, 13, 24, 0, ""},
                                           {15, 13, 24, 0, ""},
                                           {28, 13, 24, 0, ""},
                                           {41, 13, 24, 0, ""}};
        // A second call for another year has to add to the file that is already there: one test
        // needs the quotas of 1995 and 1996 side by side.
        insert_with_engine(data, "QUOTAS.TDB", 54, 5, fields, {record});
    }
    // One product W10 "Widget" in category "Tools".
    void seed_product() { seed_products({product("W10", "Widget", "Tools", "12.50")}); }
    std::string print_file() { return read_file(data + "/FORECAST.PRN"); }

    // A print run of the account build: mode 10, type, year, printer flag, scope.
    ForecastRun print5(const std::string& type, const std::string& year, const std::string& scope,
                       const std::string& account = "Acme Tools", const std::string& printer = "0") {
        // The scopes as the tests use them: 1 prints one forecast, 2 an account's forecasts of
        // every year, 4 the forecasts from the given year on, 5 the totals of one year and 6 the
        // totals year by year. With the printer flag at "0" the print file stays, so print_file
        // can read it.
        Row row = forecast_row("0", "10", type, year, account, "1", scope);
        row[6] = printer;
        return run5(row, COPIES);
    }
};

const std::vector<std::string> ACME_MONTHS = {"1500.00", "2250.50", "0.00", "0.00", "0.00", "0.00",
                                              "0.00",    "0.00",    "0.00", "0.00", "0.00", "0.00"};

// The two months give 1500.00 + 2250.50 = 3750.50 for the first quarter and the year, which is
// 62.508 per cent of 6000 and prints as 62.51. Tests copy this page and change what differs.
Page acme_page() {
    Page p;
    p.title = sp(24) + "  ACCOUNT SALES FORECAST REPORT";
    p.names = {"  Customer Name:" + sp(6) + "Acme Tools"};
    p.year = "1995";
    p.months = ACME_MONTHS;
    p.quarters = {"3750.50", "0.00", "0.00", "0.00"};
    p.total = "3750.50";
    p.quota = "6000";
    p.percentage = "62.51";
    return p;
}

TEST_F(ForecastReportTest, ThisAccountForecastIsPrintedByteForByteAndKeptWithPrinterFlagZero) {
    seed_forecasts({account_record(K, "1995", months_of(ACME_MONTHS))});
    // The second quota belongs to account-and-product forecasts. Taken by mistake, its 100 would
    // change both the quota line and the percentage.
    seed_quota(2, {"6000", "100"});
    const ForecastRun result = print5("1", "2", "1");
    expect_handed_back(result);
    EXPECT_EQ(print_file(), page(acme_page()));
    EXPECT_TRUE(has(result.trace, "Printing"));
}

TEST_F(ForecastReportTest, QuotaOfZeroOrNoneIsNotEnteredAndTwentyFivePercentIsShown) {
    struct Case {
        std::vector<std::string> quotas;
        std::string quota, percentage;
    };
    for (const Case& c : {Case{{}, "", ""}, Case{{"0.00"}, "", ""}, Case{{"0"}, "", ""}, Case{{"15002"}, "15002", "25.00"}}) {
        // Data and index file both go, so no quota of the previous case is left. The first case
        // runs without a quota file at all.
        remove_tree(data + "/QUOTAS.TDB");
        unlink((data + "/QUOTAS.TDX").c_str());
        if (!c.quotas.empty()) seed_quota(2, c.quotas);
        // The forecast is seeded once for all cases, since printing leaves it in place and another
        // insert would bring the same key again.
        if (!data_file("FORECAST.TDB")) seed_forecasts({account_record(K, "1995", months_of(ACME_MONTHS))});
        // 1500.00 + 2250.50 of 15002 is exactly 25 per cent.
        expect_handed_back(print5("1", "2", "1"));
        Page p = acme_page();
        p.quota = c.quota;
        p.percentage = c.percentage;
        EXPECT_EQ(print_file(), page(p)) << c.quota;
    }
}

TEST_F(ForecastReportTest, LongAccountNameGoesOnUnderItselfAfterSixtyCharacters) {
    const std::string name = std::string(60, 'N') + "ABCDE";
    const std::string key = name + DEL + "~b" + DEL;
    seed_forecasts({account_record(key, "1995", Amounts{})});
    expect_handed_back(print5("1", "2", "1", name));
    const std::string text = print_file();
    EXPECT_TRUE(has(text, "  Customer Name:" + sp(6) + std::string(60, 'N') + "\r\n" + sp(21) + "ABCDE\r\n")) << text;
}

TEST_F(ForecastReportTest, ProductForecastPageHasTheProductBuildsLayout) {
    seed_product();
    std::string r(PRODUCT_FORECAST_RECORD_SIZE, '\0');
    put(r, 0, "W10" + DEL + "b");
    put(r, 47, "Widget");
    put(r, 78, "1995");
    put(r, 88, "100.00");
    // Months lie 12 bytes apart from 88, so December is at 88 + 132 = 220.
    put(r, 88 + 12 * 11, "50.00");
    seed(PRODUCT_FORECAST_FILE, PRODUCT_FORECAST_RECORD_SIZE, PRODUCT_FORECAST_FIELDS, {r});
    // Four different quotas show which one is used: the third, 600, is the product's, and 150.00
    // is 25.00 per cent of it.
    seed_quota(2, {"1", "2", "600", "4"});
    Row row = product_row("0", "10", "3");
    row[7] = "1";
    const ForecastRun result = run6(row, "key A\n" + COPIES);
    expect_handed_back(result);
    Page p;
    p.title = sp(18) + "  PRODUCT SALES FORECAST REPORT";
    p.names = {"", "  Product:" + sp(12) + "Widget", "  Model Number:" + sp(7) + "W10"};
    p.year = "1995";
    p.months = zeros(12);
    p.months[0] = "100.00";
    p.months[11] = "50.00";
    p.quarters = {"100.00", "0.00", "0.00", "50.00"};
    p.total = "150.00";
    p.quota = "600";
    p.percentage = "25.00";
    p.product = true;
    EXPECT_EQ(print_file(), page(p));
}

TEST_F(ForecastReportTest, YearTotalsSumEveryAccountForecastOfTheYearAndNothingElse) {
    const std::vector<std::string> a = {"100.00", "200.00", "300.00", "0.00", "0.00", "0.00",
                                        "0.00",   "0.00",   "0.00",   "0.00", "0.00", "10.25"};
    const std::vector<std::string> b = {"1.00", "0.00", "0.00", "400.00", "0.00", "0.00",
                                        "0.00", "0.00", "0.00", "0.00",   "0.00", "0.00"};
    // In these keys the letter goes with the year, b with 1995 and c with 1996. A tilde before it
    // marks a forecast of the account alone; a plain letter with a model behind it is a forecast
    // of account and product.
    seed_forecasts({
        account_record(K, "1995", months_of(a)),
        account_record("Bolt Works" + DEL + "~b" + DEL + DEL + "0001", "1995", months_of(b)),
        account_record("Cog Co" + DEL + "~b" + DEL, "1995", months_of(b)),
        // Not counted: another year, and an account-and-product forecast.
        account_record("Cog Co" + DEL + "~c" + DEL, "1996", months_of(a)),
        account_record("Acme Tools" + DEL + "b" + DEL + "W10", "1995", months_of(a)),
    });
    seed_quota(2, {"2000"});
    expect_handed_back(print5("1", "2", "5"));
    Page p;
    p.title = sp(24) + "TOTAL ACCOUNT SALES FORECAST REPORT";
    p.year = "1995";
    // January is 100.00 + 1.00 + 1.00 and April 400.00 + 400.00. The year's 1412.25 is 70.6125 per
    // cent of 2000 and prints as 70.61. Each record that must not count would add another 100.00
    // to January.
    p.months = {"102.00", "200.00", "300.00", "800.00", "0.00", "0.00",
                "0.00",   "0.00",   "0.00",   "0.00",   "0.00", "10.25"};
    p.quarters = {"602.00", "800.00", "0.00", "10.25"};
    p.total = "1412.25";
    p.quota = "2000";
    p.percentage = "70.61";
    EXPECT_EQ(print_file(), page(p));
}

TEST_F(ForecastReportTest, NothingMatchingPrintsTheNotOnFilePage) {
    struct Case {
        std::string type, scope, title;
    };
    // The one record is of 1996, so the file exists but holds nothing for the 1995 that scopes 5
    // and 3 ask for.
    seed_forecasts({account_record("Cog Co" + DEL + "~c" + DEL, "1996", Amounts{})});
    for (const Case& c : {Case{"1", "5", sp(27) + "TOTAL ACCOUNT SALES FORECAST REPORT"},
                          Case{"1", "3", sp(27) + "TOTAL ACCOUNT SALES FORECAST REPORT"},
                          Case{"1", "6", sp(27) + "TOTAL ACCOUNT SALES FORECAST REPORT"}}) {
        // Scope 60 finds 1996 only from 1994 on; the others look at 1995.
        if (c.scope == "6") {
            // Scope 6 is not tied to one year and would find the 1996 forecast, so the files are
            // removed and the same page has to come from a missing file. This case stands last, so
            // the others still run with the file in place.
            remove_tree(data + "/FORECAST.TDB");
            unlink((data + "/FORECAST.TDX").c_str());
        }
        expect_handed_back(print5(c.type, "2", c.scope));
        // This page ends without a form feed and has no amounts, so page cannot build it.
        EXPECT_EQ(print_file(), "\r\n\r\n\r\n\r\n\r\n" + c.title + "\r\n\r\n\r\n" + sp(20) +
                                    "Selected Forecast Information Not on File\r\n")
            << c.scope;
    }
    // The product build's page.
    seed_product();
    Row row = product_row("0", "10", "3");
    row[7] = "5";
    expect_handed_back(run6(row, "key A\n" + COPIES));
    EXPECT_EQ(print_file(), "\r\n\r\n\r\n\r\n\r\n" + sp(25) + "TOTAL PRODUCT SALES FORECAST REPORT\r\n\r\n\r\n" + sp(17) +
                                "Selected Forecast Information Not on File\r\n");
}

TEST_F(ForecastReportTest, EveryYearsTotalsPrintOnePagePerYearWithForecastsInYearOrder) {
    // The records are stored out of year order and none is of 1996: the pages must come sorted,
    // and the year without forecasts must get no page.
    seed_forecasts({
        account_record("Cog Co" + DEL + "~d" + DEL, "1997", months_of(ACME_MONTHS)),
        account_record(K, "1995", months_of(ACME_MONTHS)),
        account_record("Bolt Works" + DEL + "~b" + DEL, "1995", months_of(ACME_MONTHS)),
    });
    // Only 1997 has a quota, so the 1995 page must say that none is entered and not borrow one.
    // 3750.50 is exactly 50 per cent of 7501.
    seed_quota(4, {"7501"});
    expect_handed_back(print5("1", "2", "6"));
    const std::string text = print_file();
    EXPECT_EQ(count_of(text, "\f"), 2u);
    Page p1995;
    p1995.title = sp(24) + "TOTAL ACCOUNT SALES FORECAST REPORT";
    p1995.year = "1995";
    p1995.months = zeros(12);
    // Two forecasts of 1995 have the same months, so each sum is double: 2 * 1500.00 here and 2 *
    // 2250.50 = 4501.00 in February.
    p1995.months[0] = "3000.00";
    p1995.months[1] = "4501.00";
    p1995.quarters = {"7501.00", "0.00", "0.00", "0.00"};
    p1995.total = "7501.00";
    Page p1997 = acme_page();
    p1997.title = p1995.title;
    p1997.names.clear();
    p1997.year = "1997";
    p1997.quota = "7501";
    p1997.percentage = "50.00";
    EXPECT_EQ(text, page(p1995) + page(p1997));
}

TEST_F(ForecastReportTest, AccountsEveryYearReportsEachWithItsOwnYearsQuotaAndNoOtherAccount) {
    seed_forecasts({
        account_record(K, "1995", months_of(ACME_MONTHS)),
        account_record("Acme Tools" + DEL + "~c" + DEL + DEL + "0001", "1996", months_of(ACME_MONTHS)),
        // Another account whose name ends in this one's, and a product forecast of the account.
        account_record("Big Acme Tools" + DEL + "~b" + DEL, "1995", months_of(ACME_MONTHS)),
        account_record("Acme Tools" + DEL + "b" + DEL + "W10", "1995", months_of(ACME_MONTHS)),
    });
    // The two quotas show that each page looks up its own year: 3750.50 is 62.51 per cent of 6000
    // and 100.00 per cent of 3750.50.
    seed_quota(2, {"6000"});
    seed_quota(3, {"3750.50"});
    expect_handed_back(print5("1", "2", "2"));
    Page p1995 = acme_page();
    p1995.title = sp(24) + "TOTAL ACCOUNT SALES FORECAST REPORT";
    Page p1996 = p1995;
    p1996.year = "1996";
    p1996.quota = "3750.50";
    p1996.percentage = "100.00";
    EXPECT_EQ(print_file(), page(p1995) + page(p1996));
}

TEST_F(ForecastReportTest, EveryForecastFromTheYearOnGoesYearByYear) {
    seed_forecasts({
        account_record("Cog Co" + DEL + "~a" + DEL, "1994", Amounts{}),  // before the launch year
        account_record("Cog Co" + DEL + "~d" + DEL, "1997", Amounts{}),
        account_record(K, "1995", Amounts{}),
        account_record("Bolt Works" + DEL + "~b" + DEL, "1995", Amounts{}),
    });
    expect_handed_back(print5("1", "2", "4"));
    const std::string text = print_file();
    ASSERT_EQ(count_of(text, "\f"), 3u);
    const size_t acme = text.find("Acme Tools"), bolt = text.find("Bolt Works"), cog = text.find("Cog Co");
    // Both accounts of 1995 must come before the one of 1997, although the 1997 record was stored
    // ahead of them.
    EXPECT_LT(acme, bolt);
    EXPECT_LT(bolt, cog);
    EXPECT_EQ(count_of(text, "Fiscal Year:" + sp(8) + "1994"), 0u);
    EXPECT_EQ(count_of(text, "Fiscal Year:" + sp(8) + "1997"), 1u);
}

TEST_F(ForecastReportTest, PrinterFlagOneSendsEachCopyThenRemovesTheFileAndAFailingPrinterKeepsIt) {
    seed_forecasts({account_record(K, "1995", months_of(ACME_MONTHS))});
    seed_quota(2, {"6000"});
    const std::string printed = root + "/printed";
    ASSERT_EQ(mkdir(printed.c_str(), 0755), 0);
    // A copy command takes the printer's place: what is sent lands in the directory under its own
    // name, where it can be compared after the original has been removed.
    extra_env = {"TAVRO_LPT1_STATUS=0x90", "TAVRO_LPT1=cp -t " + printed};
    expect_handed_back(print5("1", "2", "1", "Acme Tools", "1"));
    EXPECT_FALSE(data_file("FORECAST.PRN"));
    EXPECT_EQ(read_file(printed + "/FORECAST.PRN"), page(acme_page()));
    if (MULTI_PRINT_EDITION) {
        // Two copies asked for: the file is sent twice, then removed.
        Row two = forecast_row("0", "10", "1", "2", "Acme Tools", "1", "1");
        two[6] = "1";
        const ForecastRun copies = run5(two, copies_answer(true, 2));
        expect_handed_back(copies);
        // The second copy overwrites the first in the directory, so the sendings are counted in
        // the trace.
        EXPECT_EQ(count_of(copies.trace, "print FORECAST.PRN"), 2u) << copies.trace;
        EXPECT_FALSE(data_file("FORECAST.PRN"));
    }

    // A printer command that fails: the user is told, and the file stays.
    extra_env = {"TAVRO_LPT1_STATUS=0x90", "TAVRO_LPT1=false"};
    Row row = forecast_row("0", "10", "1", "2", "Acme Tools", "1", "1");
    row[6] = "1";
    // The command false ends with a failure status each time it is run, and the added Enter closes
    // the box that reports it.
    const ForecastRun failed = run5(row, COPIES + "key Enter\n");
    expect_handed_back(failed);
    EXPECT_TRUE(has(failed.trace, "\"Not \"")) << failed.trace;
    EXPECT_EQ(print_file(), page(acme_page()));
}

TEST_F(ForecastReportTest, F4ExportsTheForecastOnScreenAndASecondExportReplacesTheFirst) {
    seed_forecasts({account_record(K, "1995", months_of(ACME_MONTHS))});
    // The F4 cap of the Monthly row (x 300) exports; month 3 typed, then exported again.
    const std::string f4 = "click 316 315\n";
    // The two Enters pass January and February, so the 7 lands in March. The second export must
    // show it in the sums: 3750.50 + 7.00 = 3757.50.
    const ForecastRun result = run5(forecast_row("0", "5"), f4 + "key Enter\nkey Enter\ntext 7\nkey Enter\n" + f4 + "key Esc\nkey E\n");
    expect_handed_back(result);
    EXPECT_TRUE(has(result.trace, "Exporting"));
    // The two empty lines at the end belong to each export, so they also stand between two exports
    // in an appended file.
    const std::string second =
        "Acme Tools\r\n1995\r\nMONTHLY FORECAST\r\n1500.00\r\n2250.50\r\n7.00\r\n0.00\r\n0.00\r\n0.00\r\n"
        "0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\nQUARTERLY FORECAST\r\n3757.50\r\n0.00\r\n0.00\r\n"
        "0.00\r\nYEAR FORECAST\r\n3757.50\r\n\r\n\r\n";
    // Below edition 200 each export is appended to the file.
    const std::string first =
        "Acme Tools\r\n1995\r\nMONTHLY FORECAST\r\n1500.00\r\n2250.50\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n"
        "0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\nQUARTERLY FORECAST\r\n3750.50\r\n0.00\r\n0.00\r\n"
        "0.00\r\nYEAR FORECAST\r\n3750.50\r\n\r\n\r\n";
    EXPECT_EQ(read_file(data + "/FORECAST.TXT"), MULTI_PRINT_EDITION ? first + second : second);
}

TEST_F(ForecastReportTest, CategoryForecastExportsAndPrintsWithTheProductBuildsLayout) {
    seed_products({});
    seed_categories({category("Tools")});
    std::string r(PRODUCT_FORECAST_RECORD_SIZE, '\0');
    put(r, 0, "Tools" + DEL + "~b");
    put(r, 16, "Tools");
    put(r, 78, "1995");
    // April is month 3 counted from 0, at 88 + 36 = 124, and its amount must turn up in the second
    // quarter.
    put(r, 88 + 12 * 3, "40.00");
    seed(PRODUCT_FORECAST_FILE, PRODUCT_FORECAST_RECORD_SIZE, PRODUCT_FORECAST_FIELDS, {r});

    // F4 (the cap at x 300) in an edit of the category's forecast.
    Row edit = product_row("0", "5", "4");
    expect_handed_back(run6(edit, "key a\nclick 316 315\nkey Esc\n"));
    // The first line, which holds the name in an account's export, is empty for a category.
    EXPECT_EQ(read_file(data + "/FORECAST.TXT"),
              "\r\n1995\r\nMONTHLY FORECAST\r\n0.00\r\n0.00\r\n0.00\r\n40.00\r\n0.00\r\n0.00\r\n0.00\r\n"
              "0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\nQUARTERLY FORECAST\r\n0.00\r\n40.00\r\n0.00\r\n0.00\r\n"
              "YEAR FORECAST\r\n40.00\r\n\r\n\r\n");

    Row print = product_row("0", "10", "4");
    print[7] = "1";
    expect_handed_back(run6(print, "key a\n" + COPIES));
    Page p;
    p.title = sp(18) + "  PRODUCT CATEGORY SALES FORECAST REPORT";
    p.names = {"", "  Product Category:" + sp(3) + "Tools"};
    p.year = "1995";
    p.months = zeros(12);
    p.months[3] = "40.00";
    p.quarters = {"0.00", "40.00", "0.00", "0.00"};
    p.total = "40.00";
    p.product = true;
    EXPECT_EQ(print_file(), page(p));
}

TEST_F(ForecastReportTest, PrinterIconWritesThePrintFileSendsItWhenThePrinterIsOnAndTellsAFailure) {
    seed_forecasts({account_record(K, "1995", months_of(ACME_MONTHS))});
    seed_quota(2, {"6000"});
    const std::string icon = "click 500 62\n";
    // Printer flag 0: the file is written and stays; the grid goes on.
    const ForecastRun kept = run5(forecast_row("0", "5"), icon + "key Esc\n");
    expect_handed_back(kept);
    EXPECT_EQ(print_file(), page(acme_page()));
    // Unlike a print run with the same flag, the icon shows no printing notice when the printer is
    // off.
    EXPECT_FALSE(has(kept.trace, "Printing"));

    // Printer flag 1: sent through the printer command and removed.
    const std::string printed = root + "/printed";
    ASSERT_EQ(mkdir(printed.c_str(), 0755), 0);
    // With the first run's file gone, the copy that is sent must have been written by the next
    // run.
    unlink((data + "/FORECAST.PRN").c_str());
    extra_env = {"TAVRO_LPT1_STATUS=0x90", "TAVRO_LPT1=cp -t " + printed};
    Row on = forecast_row("0", "5");
    on[6] = "1";
    expect_handed_back(run5(on, icon + "key Esc\n"));
    EXPECT_FALSE(data_file("FORECAST.PRN"));
    EXPECT_EQ(read_file(printed + "/FORECAST.PRN"), page(acme_page()));

    // The printer fails: the printer box tells it, the file stays.
    extra_env = {"TAVRO_LPT1_STATUS=0x90", "TAVRO_LPT1=false"};
    const ForecastRun failed = run5(on, icon + "key Esc\n");
    expect_handed_back(failed);
    EXPECT_TRUE(has(failed.trace, "\"Not \""));
    EXPECT_EQ(print_file(), page(acme_page()));

    // The file cannot be written: told, and nothing shows as printing.
    unlink((data + "/FORECAST.PRN").c_str());
    // A directory of the same name makes opening the file for writing fail, whatever rights the
    // user running the test has.
    ASSERT_EQ(mkdir((data + "/FORECAST.PRN").c_str(), 0755), 0);
    // Enter closes the message and Esc then leaves the grid, so a failed write must not end the
    // program by itself.
    const ForecastRun unwritten = run5(on, icon + "key Enter\nkey Esc\n");
    expect_handed_back(unwritten);
    EXPECT_TRUE(has(unwritten.trace, "message 441"));
    EXPECT_FALSE(has(unwritten.trace, "Printing"));
}

}  // namespace
