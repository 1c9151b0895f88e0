// The weekly printout's range across the ends of years and the leap days,
// end to end: TAVRO8.EXE (action "4", printer flag 0) chooses a start and
// an end in the two passes of the date menu, and EXPENSE.PRN is compared
// byte for byte with a printout made here from the Gregorian calendar. The
// range is counted in calendar days: 24 February to 1 March 1996 is a week,
// 26 December 1996 to 2 January 1997 is eight days, whatever the day
// numbers of those dates (31 December 1996 and 1 January 1997 share one;
// the number after 28 February 1996 and after 28 February 1999 belongs to
// no date). Every day the heading names is printed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "edition_features.h"
#include "engine_records.h"
#include "database.h"
#include "expense_record.h"
#include "expense_program_fixture.h"
#include "text_files.h"

namespace {

using namespace std::chrono;

const Row PRINT_TO_FILE = {"TAVRO8.EXE", "4", "10", "1", "0", "2"};
const std::string COPIES = copies_answer(EDITION < 200);

struct Date {
    int month, day, year;  // year in four digits
};

sys_days days_of(const Date& d) {
    return sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} / day{static_cast<unsigned>(d.day)}};
}

Date date_of(sys_days sd) {
    const year_month_day ymd{sd};
    return {static_cast<int>(static_cast<unsigned>(ymd.month())), static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(ymd.year())};
}

// The record key of a date by the suite's rule (extra days counted in the
// years of index 3, 6, 9, 12 and 15).
std::string day_number_key(const Date& d) {
    const int yi = d.year - 1993;
    int n = (yi - 1) * 365;
    for (int k = 3; k <= 15; k += 3)
        if (yi > k || (yi == k && (d.month >= 3 || (d.month == 2 && d.day == 29)))) n++;
    const int doy = static_cast<int>((days_of(d) - days_of({1, 1, d.year})).count()) + 1;
    char key[8];
    std::snprintf(key, sizeof key, "%04d", n + doy);
    return key;
}

std::string date_field(const Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d", d.month, d.day, d.year % 100);
    return text;
}

// Keys of the date menu for a date; page is the page of years shown and
// moves on with F.
std::string menu_keys(const Date& d, int& page) {
    const int offset = d.year - 1994;
    const int want = offset >= 10 ? 2 : offset / 5;
    std::string keys;
    for (; page < want; page++) keys += "key F\n";
    keys += d.year == 2009 ? std::string("key F\n") : "key " + std::string(1, static_cast<char>('A' + offset - 5 * want)) + "\n";
    keys += "key " + std::string(1, static_cast<char>('A' + d.month - 1)) + "\n";
    keys += "text " + std::to_string(d.day) + "\n";
    if (d.day < 10) keys += "key Enter\n";
    return keys;
}

std::string right(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string cents(int amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", amount / 100, amount % 100);
    return text;
}

const char* const MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};
const char* const WEEKDAYS[] = {"Sun", "Mon", "Tues", "Wed", "Thur", "Fri", "Sat"};

std::string long_date(const Date& d) {
    return std::string(MONTHS[d.month - 1]) + " " + std::to_string(d.day) + ", " + std::to_string(d.year);
}

struct Stored {
    Date date;
    int air;  // Air/Train in cents; the report's only amount
};

// EXPENSE.PRN of the range start .. start + count - 1 with these reports
// (the name Pat), pages of seven days as the edition makes them.
std::string expected_printout(const Date& start, const Date& end, int count, const std::vector<Stored>& stored) {
    const int pages = MULTI_DAY_EDITION ? (count + 6) / 7 : 1;
    std::string out;
    sys_days day = days_of(start);
    int grand = 0;
    for (int page = 1; page <= pages; page++) {
        const int n = page < pages ? 7 : count - 7 * (pages - 1);
        out += std::string(33, ' ') + "EXPENSE REPORT\n\n" + long_date(start) + " - " + long_date(end) + "\n\n";
        out += "Expense Report for:      Pat\nEmployee #:              \nDepartment or Cost #:    \nOffice:                  \n";
        std::string weekdays, dates, air, zeros, miles, expense;
        int total = 0;
        for (int i = 0; i < n; i++, day += days{1}) {
            const Date d = date_of(day);
            weekdays += right(WEEKDAYS[weekday{day}.c_encoding()], 8);
            char cell[16];
            std::snprintf(cell, sizeof cell, "%2d/%02d", d.month, d.day);
            dates += "   " + std::string(cell);
            const Stored* report = nullptr;
            for (const Stored& s : stored)
                if (days_of(s.date) == day) report = &s;
            const int amount = report != nullptr ? report->air : 0;
            total += amount;
            air += right(cents(amount), 8);
            expense += right(cents(amount), 8);
            zeros += right("0.00", 8);
            // A stored report without miles leaves its cell blank.
            miles += report != nullptr ? std::string(8, ' ') : right("0", 8);
        }
        grand += total;
        zeros += right("0.00", 8);
        const std::string zero_row = zeros + "\n";
        out += "\n            " + weekdays;
        out += "\nDate:       " + dates + "  Totals\n";
        out += "\nAir/Train:  " + air + right(cents(total), 8) + "\n";
        out += "\nLuggage:    " + zero_row + "\nTaxi:       " + zero_row + "\nPersonal:   " + zero_row + "Car\n";
        out += "(Mileage)   " + miles + right("0", 8) + "\n";
        for (const char* label : {"Hotel:      ", "Rental Car: ", "Gas:        ", "Parking:    ", "Road Tolls: ",
                                  "Breakfast:  ", "Lunch:      ", "Dinner:     ", "Entertain:  ", "Other1:     ",
                                  "Other2:     ", "Other3:     "})
            out += std::string("\n") + label + zero_row;
        out += "\nExpense:    " + expense + right(cents(total), 8) + "\nSubtotal\n";
        out += "\nAdvance:    " + zeros + "\n\n";
        if (page == pages) {
            out += "\nTotal Expense Amount:        $" + right(cents(grand), 14) + "\n\n";
            out += "Total Advance Amount:        $" + right("0.00", 14) + "\n\n";
            out += "Amount Company Owes You:     $" + right(cents(grand), 14);
        }
        out += "\n\f\n";
    }
    return crlf(out);
}

struct CalendarRange {
    const char* name;
    Date start, end;
    int days;          // calendar days, start and end included
    bool over_a_week;  // refused with message 423 where a printout holds one week
    std::vector<Stored> stored;
};

class RangesAcrossYearEndsAndLeapDays : public ExpenseProgramFixture,
                                        public ::testing::WithParamInterface<CalendarRange> {
protected:
    void store(const std::vector<Stored>& reports) {
        std::vector<std::string> records;
        for (const Stored& s : reports) {
            ExpenseReportRecord r{};
            const std::string key = day_number_key(s.date);
            std::memcpy(r.key, key.c_str(), key.size() + 1);
            const std::string date = date_field(s.date);
            std::memcpy(r.date, date.c_str(), date.size() + 1);
            std::strcpy(r.rate, "25");
            for (int i = 1; i <= EXPENSE_AMOUNT_COUNT; i++) std::strcpy(expense_amount(&r, i), "0.00");
            std::snprintf(expense_amount(&r, 1), EXPENSE_AMOUNT_SIZE, "%s", cents(s.air).c_str());
            std::snprintf(r.total, sizeof r.total, "%s", cents(s.air).c_str());
            records.push_back(record_of(r));
        }
        insert_with_engine(data, EXPENSE_FILE, EXPENSE_RECORD_SIZE, EXPENSE_FIELD_COUNT, EXPENSE_FIELDS, records);
    }
};

TEST_P(RangesAcrossYearEndsAndLeapDays, AreCountedInCalendarDaysAndPrintedWhole) {
    const CalendarRange& c = GetParam();
    ASSERT_EQ((days_of(c.end) - days_of(c.start)).count() + 1, c.days) << "the table's own count";
    store(c.stored);
    int page = 0;
    std::string range_keys = menu_keys(c.start, page);
    range_keys += menu_keys(c.end, page);
    const bool refused = c.over_a_week && !MULTI_DAY_EDITION;
    const std::string script =
        refused ? range_keys + "key Enter\nkey Esc\n" : range_keys + "text Pat\nkey F2\n" + COPIES;
    const ProgramResult r = run_expense_on(PRINT_TO_FILE, script, "2001-03-15", {"TAVRO_LPT1_STATUS=0x90"});
    expect_handed_back(r);
    if (refused) {
        EXPECT_TRUE(has(r.trace, "message 423\n")) << r.trace;
        EXPECT_FALSE(has(r.trace, "expense range end")) << "no range was taken";
        EXPECT_NE(access((data + "/EXPENSE.PRN").c_str(), F_OK), 0) << "nothing printed";
        return;
    }
    EXPECT_FALSE(has(r.trace, "message 42")) << r.trace;
    EXPECT_TRUE(has(r.trace, "expense range end " + date_field(c.end) + " days " + std::to_string(c.days) + "\n"))
        << r.trace;
    EXPECT_EQ(read_file(data + "/EXPENSE.PRN"), expected_printout(c.start, c.end, c.days, c.stored));
    // The stored reports are left as they were.
    EXPECT_EQ(reports().size(), c.stored.size());
}

INSTANTIATE_TEST_SUITE_P(
    Dates, RangesAcrossYearEndsAndLeapDays,
    ::testing::Values(
        // A week over 29 February 1996, whose day numbers are eight apart.
        CalendarRange{"LeapWeek1996", {2, 24, 1996}, {3, 1, 1996}, 7, false,
                      {{{2, 24, 1996}, 1000}, {{2, 29, 1996}, 2900}, {{3, 1, 1996}, 100}}},
        // The week to 1 March 1999, 2002, 2005 and 2008: the day number
        // after 28 February is skipped there too.
        CalendarRange{"WeekTo1March1999", {2, 23, 1999}, {3, 1, 1999}, 7, false,
                      {{{2, 28, 1999}, 2800}, {{3, 1, 1999}, 100}}},
        CalendarRange{"WeekTo1March2002", {2, 23, 2002}, {3, 1, 2002}, 7, false, {{{3, 1, 2002}, 100}}},
        CalendarRange{"WeekTo1March2005", {2, 23, 2005}, {3, 1, 2005}, 7, false, {{{2, 23, 2005}, 2300}}},
        CalendarRange{"LeapWeek2008", {2, 24, 2008}, {3, 1, 2008}, 7, false,
                      {{{2, 29, 2008}, 2900}, {{3, 1, 2008}, 100}}},
        CalendarRange{"EightDaysOverTheLeapDay", {2, 23, 1996}, {3, 1, 1996}, 8, true, {{{3, 1, 1996}, 100}}},
        // Over a year's end whose 31 December and 1 January share one day
        // number: a week holds both days, the report of 31 December
        // printed once, under its own date.
        CalendarRange{"WeekOverTheSharedKey1996", {12, 26, 1996}, {1, 1, 1997}, 7, false,
                      {{{12, 26, 1996}, 2600}, {{12, 31, 1996}, 3100}}},
        CalendarRange{"EightDaysOverTheSharedKey1996", {12, 26, 1996}, {1, 2, 1997}, 8, true,
                      {{{12, 31, 1996}, 3100}, {{1, 2, 1997}, 8000}}},
        CalendarRange{"EightDaysOverTheSharedKey2004", {12, 26, 2004}, {1, 2, 2005}, 8, true,
                      {{{1, 2, 2005}, 8000}}},
        CalendarRange{"WeekOverTheSharedKey2000", {12, 27, 2000}, {1, 2, 2001}, 7, false,
                      {{{1, 1, 2001}, 100}, {{1, 2, 2001}, 200}}},
        // A year's end without a shared number.
        CalendarRange{"WeekOverNewYear1995", {12, 29, 1995}, {1, 4, 1996}, 7, false,
                      {{{12, 31, 1995}, 3100}, {{1, 1, 1996}, 100}}},
        CalendarRange{"EightDaysOverNewYear1995", {12, 28, 1995}, {1, 4, 1996}, 8, true, {}},
        CalendarRange{"LastWeekOf2008", {12, 25, 2008}, {12, 31, 2008}, 7, false, {{{12, 31, 2008}, 3100}}}),
    [](const ::testing::TestParamInfo<CalendarRange>& info) { return std::string(info.param.name); });

}  // namespace
