// Empty stand-ins for the calls of calendar_day_calls.h whose units are not
// part of this program yet. Each does nothing (or reports nothing done), so
// the day and the program behave as if the feature were not offered.
#include "calendar_day_calls.h"

#include "module_state.h"

void run_date_popup() {}

void mark_occupied_calendar_lines() {}

int copy_marked_calendar_events() {
    module_state.transfer_state = 0;
    module_state.marked_count = 0;
    return 0;
}

void place_calendar_events() {
    module_state.transfer_state = 0;
    module_state.marked_count = 0;
}

void calendar_report() {}

void dates_list_screen(int) { module_state.mode_word = MODE_LEAVE; }

void run_import_utility(int) {}

void draw_utility_icon(int, int, int) {}

void show_mouse_help(int, int, int) {}
