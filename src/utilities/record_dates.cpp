// Dates between the day record buffers and the current date.
#include "record_dates.h"

#include <cstring>

#include "date_texts.h"
#include "day_number.h"
#include "module_state.h"
#include "utility_state.h"

namespace {

// Carries dates both ways between the record buffers and the current date in module_state. The
// public functions only choose the calendar or tickler buffer, so a change to either helper
// affects both.
constexpr int DATE_TEXT_LENGTH = DATE_FIELD_SIZE - 1;  // MM-DD-YY

void set_record_date(char date[DATE_FIELD_SIZE]) {
    make_date_field(date, module_state.current_month, module_state.current_day,
                    module_state.year_index);
}

int take_date(char date[DATE_FIELD_SIZE], int from_list) {
    ModuleState& s = module_state;
    // With a slot_index outside the table nothing is copied, and the date already in the buffer is
    // used, as when from_list is not 0.
    if (from_list == 0 && s.slot_index >= 0 && s.slot_index < LIST_SLOTS)
        std::memcpy(date, s.list_slot_table[s.slot_index].display_text, DATE_TEXT_LENGTH);
    date[DATE_TEXT_LENGTH] = '\0';
    // Copied after the NUL is set and before the range hold, so loaded_date keeps the text as
    // taken even when the current date is moved.
    std::memcpy(utility_state.loaded_date, date, DATE_FIELD_SIZE);
    parse_date_field(date, &s.current_month, &s.current_day, &s.year_index);
    // A damaged date never leaves the range the tables cover.
    hold_current_date_in_range();
    return s.year_index;
}

}  // namespace

void set_calendar_record_date() { set_record_date(utility_state.calendar_record.date); }

void set_tickler_record_date() { set_record_date(utility_state.tickler_record.date); }

int take_calendar_date(int from_list) {
    return take_date(utility_state.calendar_record.date, from_list);
}

int take_tickler_date(int from_list) { return take_date(utility_state.tickler_record.date, from_list); }
