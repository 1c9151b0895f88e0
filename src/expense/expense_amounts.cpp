// The expense form's arithmetic: typed amounts to their stored texts, the
// personal car amount from miles and rate, totals, and the report's date
// text. Amount texts are digits, a point and two decimals ("12.50").
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "date_texts.h"
#include "expense_form.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The leading digits of a text as a number (at most nine of them).
long leading_number(const char* text, int max_chars) {
    long n = 0;
    for (int i = 0; i < max_chars && is_digit(text[i]) && i < 9; i++) n = n * 10 + (text[i] - '0');
    return n;
}

}  // namespace

void amount_entry_text(const char* typed, char out[AMOUNT_TEXT_SIZE]) {
    std::memset(out, 0, AMOUNT_TEXT_SIZE);
    if (typed[0] == '\0') {
        std::memcpy(out, "0.00", 4);
        return;
    }
    // Room for the digits before the point, the point and two decimals.
    constexpr int WHOLE_MAX = AMOUNT_TEXT_SIZE - 4;
    int n = 0;
    int i = 0;
    for (; typed[i] != '\0' && typed[i] != '.'; i++) {
        if (typed[i] == ',') continue;
        if (n < WHOLE_MAX) out[n++] = typed[i];
    }
    if (n == 0) out[n++] = '0';
    out[n++] = '.';
    if (typed[i] != '.') {
        out[n++] = '0';
        out[n++] = '0';
        return;
    }
    const char* decimals = typed + i + 1;
    const bool first = is_digit(decimals[0]);
    out[n++] = first ? decimals[0] : '0';
    out[n++] = first && is_digit(decimals[1]) ? decimals[1] : '0';
}

void mileage_amount_text(const char* miles, const char* rate_digits, char out[AMOUNT_TEXT_SIZE]) {
    // At most 99999 miles at 99 cents: the product needs no more than 10
    // characters.
    const int cents = static_cast<int>(leading_number(miles, EXPENSE_MILES_SIZE - 1) * leading_number(rate_digits, 2));
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
    std::memset(out, 0, AMOUNT_TEXT_SIZE);
    std::memcpy(out, text, std::min<size_t>(std::strlen(text), AMOUNT_TEXT_SIZE - 1));
}

double amount_value(const char* text) {
    char bounded[TOTAL_TEXT_SIZE] = {};
    std::strncpy(bounded, text, sizeof bounded - 1);
    char* end = nullptr;
    const double v = std::strtod(bounded, &end);
    if (end == bounded || !std::isfinite(v)) return 0.0;
    return v;
}

void total_digits_text(double total, char out[TOTAL_TEXT_SIZE]) {
    std::memset(out, 0, TOTAL_TEXT_SIZE);
    double magnitude = std::fabs(total);
    // Totals beyond the field's room are held to its largest text.
    if (!(magnitude < 1e16)) magnitude = 9999999999999999.99;
    std::snprintf(out, TOTAL_TEXT_SIZE, "%.2f", magnitude);
}

void stored_total_text(double total, char out[TOTAL_TEXT_SIZE]) {
    char digits[TOTAL_TEXT_SIZE];
    total_digits_text(total, digits);
    std::memset(out, 0, TOTAL_TEXT_SIZE);
    // A total that rounds to 0.00 carries no sign.
    const bool negative = total < 0 && std::strcmp(digits, "0.00") != 0;
    std::snprintf(out, TOTAL_TEXT_SIZE, "%s%.19s", negative ? "-" : "", digits);
}

void report_date_text(int month, int day, int year_index, char out[EXPENSE_DATE_SIZE]) {
    std::memset(out, 0, EXPENSE_DATE_SIZE);
    const int decade = year_index <= 6 ? 9 : 0;
    const int year = year_index <= 6 ? year_index + 3 : year_index - 7;
    const int m = ((month % 100) + 100) % 100, d = ((day % 100) + 100) % 100, y = ((year % 10) + 10) % 10;
    out[0] = static_cast<char>('0' + m / 10);
    out[1] = static_cast<char>('0' + m % 10);
    out[2] = '-';
    out[3] = static_cast<char>('0' + d / 10);
    out[4] = static_cast<char>('0' + d % 10);
    out[5] = '-';
    out[6] = static_cast<char>('0' + decade);
    out[7] = static_cast<char>('0' + y);
}

bool parse_report_date(const char* date, int* month, int* day, int* year_index) {
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!is_digit(date[i])) return false;
    if (date[2] != '-' || date[5] != '-') return false;
    const int m = (date[0] - '0') * 10 + (date[1] - '0');
    const int d = (date[3] - '0') * 10 + (date[4] - '0');
    const int y = date[7] - '0';
    int index = 0;
    if (date[6] == '9' && y >= 4)
        index = y - 3;
    else if (date[6] == '0')
        index = y + 7;
    else
        return false;
    if (m < 1 || m > 12 || !day_fits_month(d, m, index)) return false;
    *month = m;
    *day = d;
    *year_index = index;
    return true;
}

bool mileage_rate_valid(const char* rate_text) {
    return is_digit(rate_text[0]) && is_digit(rate_text[1]) && !(rate_text[0] == '0' && rate_text[1] == '0');
}

bool amount_deducted(int field) { return !EXPENSE_PERSONAL_FORM && field == AMOUNT_TRAVEL_ADVANCE; }
