// Year, month and date-field texts of the range 1994..2009.
#include "date_texts.h"

#include "date_helpers.h"

namespace {

// Turns year indexes and months into texts and date fields, and fields back into numbers. Writing
// holds values to their range, but reading checks nothing, so a caller must test parsed values
// before relying on them. Both directions of the two-digit year change century at index 7, the
// year 2000, and must be altered together.
constexpr const char* YEAR_TEXTS[LAST_YEAR_INDEX] = {
    "1994", "1995", "1996", "1997", "1998", "1999", "2000", "2001",
    "2002", "2003", "2004", "2005", "2006", "2007", "2008", "2009"};

constexpr const char* MONTH_NAMES[12] = {"January ", "February ", "March ",     "April ",
                                         "May ",     "June ",     "July ",      "August ",
                                         "September ", "October ", "November ", "December "};

// February stands at 28 here; days_in_month answers 29 for leap years before it reads the table.
constexpr int MONTH_LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int held_year_index(int year_index) {
    return year_index < FIRST_YEAR_INDEX  ? FIRST_YEAR_INDEX
           : year_index > LAST_YEAR_INDEX ? LAST_YEAR_INDEX
                                          : year_index;
}

int held_two_digits(int value) { return value < 0 ? 0 : value > 99 ? 99 : value; }

}  // namespace

// Holding the index first keeps the subtraction inside the table for any argument.
const char* year_text(int year_index) { return YEAR_TEXTS[held_year_index(year_index) - 1]; }

const char* month_name(int month) {
    return month >= 1 && month <= 12 ? MONTH_NAMES[month - 1] : "";
}

void two_digit_year(int year_index, char digits[2]) {
    const int index = held_year_index(year_index);
    // Index 6 gives 6 + 3 = 9, so "99"; index 7 gives 7 - 7 = 0, so "00".
    if (index <= 6) {
        digits[0] = '9';
        digits[1] = static_cast<char>('0' + index + 3);
    } else {
        digits[0] = '0';
        digits[1] = static_cast<char>('0' + index - 7);
    }
}

int year_index_from_digits(const char digits[2]) {
    const int units = digits[1] - '0';
    // "97" gives 7 - 3 = 4, the index of 1997.
    return digits[0] == '0' ? units + 7 : units - 3;
}

void make_date_field(char field[9], int month, int day, int year_index) {
    const int m = held_two_digits(month);
    const int d = held_two_digits(day);
    field[0] = static_cast<char>('0' + m / 10);
    field[1] = static_cast<char>('0' + m % 10);
    field[2] = '-';
    field[3] = static_cast<char>('0' + d / 10);
    field[4] = static_cast<char>('0' + d % 10);
    field[5] = '-';
    two_digit_year(year_index, field + 6);
    // two_digit_year writes only bytes 6 and 7, so the end is set here.
    field[8] = '\0';
}

void parse_date_field(const char field[9], int* month, int* day, int* year_index) {
    *month = 10 * (field[0] - '0') + (field[1] - '0');
    *day = 10 * (field[3] - '0') + (field[4] - '0');
    *year_index = year_index_from_digits(field + 6);
}

int days_in_month(int month, int year_index) {
    if (month < 1 || month > 12) return 0;
    if (month == 2 && is_leap_year_index(year_index)) return 29;
    return MONTH_LENGTHS[month - 1];
}

bool day_fits_month(int day, int month, int year_index) {
    // A month outside 1..12 has 0 days, so no day fits it.
    return day >= 1 && day <= days_in_month(month, year_index);
}
