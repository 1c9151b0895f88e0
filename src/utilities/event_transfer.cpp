// The event transfer's marks, copy and placing (event_transfer.h).
#include "event_transfer.h"

#include <cstring>

#include "calendar_day.h"
#include "colours.h"
#include "event_import.h"
#include "event_transfer.h"
#include "utility_buttons.h"
#include "day_records.h"
#include "field_editor.h"
#include "graphics.h"
#include "module_state.h"
#include "mouse.h"
#include "progress.h"
#include "question_dialogs.h"
#include "tickler_day.h"
#include "trace.h"
#include "utility_state.h"

// Moves lines between two days in two phases, marking and placing, with
// module_state.transfer_state saying which one runs. Clicks number the lines in transfer_order;
// copy_marked then saves their texts in list_slot_table and empties the day buffer. After the
// target day is in that buffer, mark_occupied notes its filled lines, further clicks number the
// destinations, and place writes the texts there. Both phases use the same transfer_order, so it
// has to be cleared between them. TransferDay lets the same code serve the calendar and the
// tickler.
EventTransferState event_transfer_state;

void reset_event_transfer_state() { event_transfer_state = EventTransferState{}; }

namespace {

constexpr int HIGHLIGHT_COLOUR = 13;
constexpr int NOTICE_NO_INFORMATION = 3;
constexpr int TRANSFER_ICON = 400;
constexpr uint8_t CHECKERBOARD[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// What differs between the two days.
struct TransferDay {
    int lines;     // 16 / 8
    int width;     // characters of a line: 40 / 60
    int stride;    // bytes of a line in the record: 41 / 61
    // Points into utility_state, so writing through it changes the shared day buffer itself.
    char* first;   // line 1 in the record buffer
    int marking, placing;
    int replace_type;
};

TransferDay calendar_day() {
    return {CALENDAR_LINES, CALENDAR_LINE_CHARS, CALENDAR_LINE_SIZE, utility_state.calendar_record.lines[0],
            TRANSFER_CALENDAR_MARKING, TRANSFER_CALENDAR_PLACING, REPLACE_CALENDAR};
}

TransferDay tickler_day() {
    return {TICKLER_ACTIVITIES, TICKLER_ACTIVITY_CHARS, TICKLER_ACTIVITY_SIZE, utility_state.tickler_record.activities[0],
            TRANSFER_TICKLER_MARKING, TRANSFER_TICKLER_PLACING, REPLACE_TICKLER};
}

// Any other state counts as the tickler; transfer_line_click then compares the state with the
// tickler's own two values and ignores the click if neither fits.
bool calendar_running() {
    const int t = module_state.transfer_state;
    return t == TRANSFER_CALENDAR_MARKING || t == TRANSFER_CALENDAR_PLACING;
}

char* line_text(const TransferDay& d, int line) { return d.first + (line - 1) * d.stride; }

// The box of a line on its day screen.
void line_box(bool calendar, int line, int* x0, int* y0, int* x1, int* y1) {
    if (calendar) {
        *x0 = line <= 8 ? 79 : 369;
        *x1 = line <= 8 ? 310 : 600;
        *y0 = calendar_line_y(line) - 1;
    } else {
        *x0 = 154;
        *x1 = 560;
        *y0 = tickler_line_y(line) - 1;
    }
    *y1 = *y0 + 14;
}

void highlight_line(bool calendar, int line) {
    int x0, y0, x1, y1;
    line_box(calendar, line, &x0, &y0, &x1, &y1);
    hide_pointer();
    gfx_set_fill_mask(CHECKERBOARD);
    gfx_fill_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, HIGHLIGHT_COLOUR);
    // Puts solid filling back, or later rectangles would come out patterned too.
    gfx_set_fill_solid();
    show_pointer();
}

void clear_line_box(bool calendar, int line) {
    int x0, y0, x1, y1;
    line_box(calendar, line, &x0, &y0, &x1, &y1);
    gfx_fill_rect(x0, y0, x1, y1, WHITE);
    gfx_rect(x0, y0, x1, y1, LINE_COLOUR);
}

void mark_occupied(const TransferDay& d) {
    EventTransferState& t = event_transfer_state;
    // A line counts as filled when its first character is not NUL. Run this after the target day
    // is read, as the flags are not updated later.
    for (int line = 1; line <= d.lines; line++) t.occupied_lines[line] = line_text(d, line)[0] != '\0' ? '1' : '0';
}

int copy_marked(const TransferDay& d, bool calendar) {
    ModuleState& s = module_state;
    EventTransferState& t = event_transfer_state;
    bool any_text = false;
    // Empties texts left from earlier use of the table, so that slots without a marked line hold
    // nothing.
    for (int n = 0; n < LIST_SLOTS; n++) std::memset(s.list_slot_table[n].key_text, 0, LIST_KEY_SIZE);
    for (int line = 1; line <= d.lines; line++) {
        const int n = t.transfer_order[line];
        if (n < 1 || n > LIST_SLOTS) continue;
        std::memcpy(s.list_slot_table[n - 1].key_text, line_text(d, line), static_cast<size_t>(d.width));
        if (line_text(d, line)[0] != '\0') any_text = true;
    }
    // The transfer is called off: the marked lines are redrawn without highlight and the marks
    // dropped, while the day buffer keeps its contents.
    if (!any_text) {
        show_transfer_notice(NOTICE_NO_INFORMATION);
        hide_pointer();
        for (int line = 1; line <= d.lines; line++) {
            if (t.transfer_order[line] == 0) continue;
            clear_line_box(calendar, line);
        }
        if (calendar)
            draw_calendar_lines(0, calendar_line_y(1), LINES_TRANSFER_VIEW);
        else
            draw_tickler_lines(0, tickler_line_y(1), LINES_TRANSFER_VIEW);
        draw_utility_icon(TRANSFER_ICON, 15, 45);
        show_pointer();
        std::memset(t.transfer_order, 0, sizeof t.transfer_order);
        s.marked_count = 0;
        s.transfer_state = 0;
        return 0;
    }
    // Has to follow the copying above, which reads from these lines. Just the lines are cleared,
    // not the rest of the record.
    for (int line = 1; line <= d.lines; line++) std::memset(line_text(d, line), 0, static_cast<size_t>(d.stride));
    // From here the array numbers placements. marked_count is kept, because transfer_line_click
    // needs it to know when the last event is placed.
    std::memset(t.transfer_order, 0, sizeof t.transfer_order);
    std::memset(t.occupied_lines, 0, sizeof t.occupied_lines);
    t.placed_count = 0;
    fill_work_area(WORK_GREY, 1);
    s.transfer_state = d.placing;
    return 1;
}

void place(const TransferDay& d) {
    ModuleState& s = module_state;
    EventTransferState& t = event_transfer_state;
    for (int line = 1; line <= d.lines; line++) {
        const int n = t.transfer_order[line];
        if (n < 1 || n > LIST_SLOTS) continue;
        char* target = line_text(d, line);
        // Clears the whole line first, so nothing of a replaced entry remains behind the new one.
        std::memset(target, 0, static_cast<size_t>(d.stride));
        std::memcpy(target, s.list_slot_table[n - 1].key_text, static_cast<size_t>(d.width));
        target[d.width] = '\0';
    }
    std::memset(t.transfer_order, 0, sizeof t.transfer_order);
    std::memset(t.occupied_lines, 0, sizeof t.occupied_lines);
    t.placed_count = 0;
    s.marked_count = 0;
    s.transfer_state = 0;
}

}  // namespace

int transfer_line_click(int line) {
    ModuleState& s = module_state;
    EventTransferState& t = event_transfer_state;
    const bool calendar = calendar_running();
    const TransferDay d = calendar ? calendar_day() : tickler_day();
    if (line < 1 || line > d.lines) return 0;
    if (s.transfer_state == d.marking) {
        // A line is marked once, however often it is clicked.
        if (t.transfer_order[line] != 0) return 0;
        highlight_line(calendar, line);
        // Counted up before it is stored, so the first mark is 1 and 0 keeps meaning unmarked.
        s.marked_count++;
        t.transfer_order[line] = s.marked_count;
        trace_event("transfer mark line %d as %d", line, s.marked_count);
        return 0;
    }
    if (s.transfer_state != d.placing) return 0;
    // A line takes one event; the count never goes past the events marked.
    if (t.transfer_order[line] != 0 || t.placed_count >= s.marked_count) return 0;
    if (t.occupied_lines[line] == '1') {
        ask_replace_entry(d.replace_type, line - 1);
        // Keeping the old entry leaves the counts as they were, so the same event can still go on
        // another line.
        if (s.answer_word == ANSWER_KEEP) return 0;
    }
    highlight_line(calendar, line);
    t.placed_count++;
    t.transfer_order[line] = t.placed_count;
    trace_event("transfer place event %d on line %d", t.placed_count, line);
    // With three events marked, the first two placements return 0 and the third returns 1.
    return t.placed_count == s.marked_count ? 1 : 0;
}

void mark_occupied_calendar_lines() { mark_occupied(calendar_day()); }
void mark_occupied_tickler_lines() { mark_occupied(tickler_day()); }

int copy_marked_calendar_events() { return copy_marked(calendar_day(), true); }
int copy_marked_tickler_events() { return copy_marked(tickler_day(), false); }

void place_calendar_events() { place(calendar_day()); }
void place_tickler_events() { place(tickler_day()); }
