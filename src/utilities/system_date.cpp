// The system date as the suite's current date. The year is taken whole
// from the clock and the texts from the suite's own tables, so neither the
// century nor the locale can change the date.
#include "system_date.h"

#include <cstdio>

#include "clock.h"
#include "date_helpers.h"
#include "date_texts.h"
#include "day_number.h"
#include "module_state.h"
#include "text.h"
#include "utility_state.h"

int set_date_to_today() {
    const ClockDate today = clock_today();
    ModuleState& s = module_state;
    const int first_year = FIRST_YEAR;
    const int last_year = FIRST_YEAR + LAST_YEAR_INDEX - 1;
    if (today.year < first_year) {
        s.year_index = FIRST_YEAR_INDEX;
        s.current_month = 1;
        s.current_day = 1;
    } else if (today.year > last_year) {
        s.year_index = LAST_YEAR_INDEX;
        s.current_month = 12;
        s.current_day = 31;
    } else {
        s.year_index = today.year - first_year + 1;
        s.current_month = today.month;
        s.current_day = today.day;
    }
    hold_current_date_in_range();
    utility_state.today_day_of_year = s.day_of_year;

    char* text = utility_state.today_text;
    std::snprintf(text, TODAY_TEXT_SIZE, "%s%c%c, %s ", month_name(s.current_month),
                  s.current_day >= 10 ? static_cast<char>('0' + s.current_day / 10) : ' ',
                  static_cast<char>('0' + s.current_day % 10), year_text(s.year_index));
    text_set_font(&s.fonts[FONT_HLV13]);
    s.text_width = text_width(text);
    return s.day_of_year;
}
