// The event transfer: lines of one calendar day (or activities of one
// tickler day) marked in the order wanted, copied, and placed on chosen
// lines of another day of the same database. The field editor recognises
// F6, F9 and the clicks; this unit keeps the marks, the copied texts and
// the rules.
//
// transfer_state (module state): 7777 / 6666 marking the calendar /
// tickler source lines, 7779 / 6669 placing them, 99 ended with nothing
// marked. marked_count: the lines marked. The copied texts are kept in
// list_slot_table (entry n - 1 holds the event marked n-th).
#pragma once

constexpr int TRANSFER_LINES = 16;

struct EventTransferState {
    // Per line 1..16 (tickler 1..8): while marking, the order number of the
    // line's mark; while placing, the number of the event placed on it; 0
    // none.
    int transfer_order[TRANSFER_LINES + 1];
    // Per line 1..16: '1' when the line held text when the target day was
    // read.
    char occupied_lines[TRANSFER_LINES + 1];
    // The events placed so far.
    int placed_count;
};
extern EventTransferState event_transfer_state;

// The click on a day line while marking or placing: 1 when the last marked
// event was placed (the field is handed back with F9), else 0. A line
// marked or placed on already is left as it is.
int transfer_line_click(int line);

// Marks occupied_lines for the lines of the target day that hold text.
void mark_occupied_calendar_lines();
void mark_occupied_tickler_lines();
// F9 while marking: the marked lines' texts copied in marking order. 1: the
// day buffer cleared and placing begins (the editor returns with mode 25);
// 0: every marked line was empty, the notice was shown and editing goes on.
int copy_marked_calendar_events();
int copy_marked_tickler_events();
// F9 after the last placement: the copied texts put on their lines.
void place_calendar_events();
void place_tickler_events();

void reset_event_transfer_state();
