// The expense program's part in choosing dates: the select menu of the
// stored reports, and the two passes of the date-selection menu that
// choose the weekly printout's range (start date, then end date) through
// the menu's hook slots, with the texts of the range messages 420..424.
//
// Screen places of the range (640 x 350):
//   caption box      (390, 281)-(596, 299) in colour 5, inner frame 13,
//                    "Expense Report Start Date" centred on x 495, y 283
//   start date       centred on x 495, y 307 (HLV13, colour 5)
//   the start pass clears the day area (380, 100)-(607, 270) with its
//   frame before the end pass starts from the title
#pragma once

// The range steps of a printout (range_step).
constexpr int RANGE_STEP_CHOSEN = 35;

// date_range_step_hook: after a day was chosen while range_step is 25
// (start) or 30 (end). 2: run the menu again for the end date; 1: choose
// the end day again; 0: the range is complete (the current date is then
// the start, expense_range_state holds the end and the day count).
int expense_range_step();

// date_icon_hover_hook: the balloons of the top switch icons (and of the
// bottom switch cap) while the menu runs; returns the open balloon's code.
int expense_range_hover(int x, int y, int open_balloon);

// range_caption_hook: the caption box of the range (and, in the end pass,
// the chosen start date under it).
void draw_range_caption();

// The start date (the current date, its day digits from list entry 0)
// under the caption box.
void draw_range_start_date();

// message_text_hook: the lines of messages 420..424 inside the box drawn
// at (box_x, box_y).
void range_message_text(int box_x, int box_y, int number);

// Calendar days from the start to the end, both included (year indexes
// 1..16); below 1 when the end comes first.
int range_day_count_of(int start_year, int start_day_of_year, int end_year, int end_day_of_year);
