// The day number of the current date and its key text.
#include "day_number.h"

#include "date_helpers.h"
#include "date_texts.h"
#include "module_state.h"

namespace {

// The year indexes whose year counts one extra day from 1 March (or from
// 29 February, where there is one).
constexpr int EXTRA_DAY_YEARS[5] = {3, 6, 9, 12, 15};

}  // namespace

void compute_day_number() {
    const ModuleState& s = module_state;
    int n = (s.year_index - 1) * 365;
    for (int k : EXTRA_DAY_YEARS) {
        if (s.year_index > k ||
            (s.year_index == k && (s.current_month >= 3 || (s.current_month == 2 && s.current_day == 29))))
            n++;
    }
    module_state.day_number = n + s.day_of_year;
}

void day_number_key(int day_number, char key[DAY_KEY_TEXT_SIZE]) {
    int n = day_number < 0 ? 0 : day_number > 9999 ? 9999 : day_number;
    for (int i = 3; i >= 0; i--) {
        key[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    key[4] = '\0';
}

void hold_current_date_in_range() {
    ModuleState& s = module_state;
    if (s.year_index < FIRST_YEAR_INDEX) {
        s.year_index = FIRST_YEAR_INDEX;
        s.current_month = 1;
        s.current_day = 1;
    } else if (s.year_index > LAST_YEAR_INDEX) {
        s.year_index = LAST_YEAR_INDEX;
        s.current_month = 12;
        s.current_day = 31;
    }
    if (s.current_month < 1) s.current_month = 1;
    if (s.current_month > 12) s.current_month = 12;
    const int length = days_in_month(s.current_month, s.year_index);
    if (s.current_day < 1) s.current_day = 1;
    if (s.current_day > length) s.current_day = length;
    compute_day_of_year();
    compute_day_number();
}
