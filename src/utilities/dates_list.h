// The "Select Date Menu": the stored calendar or tickler days listed by
// date, sixteen to a page in two columns (entries a..p), from which the
// user opens a day for editing or printing; in the multi-day editions,
// printing marks several dates for one printout instead.
#pragma once

#include "list_marks.h"

#include <cstdint>

constexpr int DATES_LIST_CALENDAR = 0;
constexpr int DATES_LIST_TICKLER = 1;

struct DatesListState {
    int kind;           // DATES_LIST_CALENDAR / DATES_LIST_TICKLER
    int page;           // the page shown, 0 first
    int32_t day_count;  // the stored days
    ListMarks page_marks;  // where the page walks start
};
extern DatesListState dates_list_state;

// The list (kind 0 calendar, 1 tickler). Leaves slot_index and last_key at
// the chosen entry's letter, or mode_word 99 after Esc (and when the
// tickler, or the calendar outside its pop-up, has no stored day).
void dates_list_screen(int kind);

// The record count of CALENDAR.TDB / TICKLER.TDB, shown in the
// records-found badge at (320, 80); 0 when the file cannot be read.
int32_t count_calendar_days();
int32_t count_tickler_days();

void draw_dates_list_title(int kind);
// One entry (0..15) from its display text: "March 3, 2001".
void draw_date_list_entry(int entry);
