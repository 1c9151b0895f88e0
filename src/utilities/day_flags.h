// The day flags of the date-selection menu's month: which days of
// current_month of year_index have a stored calendar or tickler record.
#pragma once

// day_flags[1..31] := '1' for each day of the month whose record is stored
// in CALENDAR.TDB / TICKLER.TDB (by the record's own date field, never by
// its key), else '0'. A missing file flags nothing. A failed lock, walk or
// close shows its database status box; then, unless the calendar /
// tickler pop-up is running, the program hands back to the main menu
// program. The record buffer's date field is left as it was.
void mark_calendar_days();
void mark_tickler_days();
