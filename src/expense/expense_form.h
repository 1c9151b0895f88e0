// The expense form: the screen on which one day's expense report is
// entered or edited (seventeen amount fields in two columns, the personal
// car mileage from miles and the mileage rate, a running Total Expense),
// its date caption and title, its mouse-help balloon texts, and the
// arithmetic and formatting of its amounts.
//
// Screen places (640 x 350; x0 = 32, y0 = 109, row k = 0..8 at y0 + 20k):
//   title            mode word + "Expense Report " centred on x 320, y 50
//   date title       "Expense Report for:" at (32, 83); the title at
//                    (32, 83), its box from x 172 to 176 + caption width,
//                    y 83..97
//   amount boxes     136 x 15, x 172..307 (fields 1..9) and 472..607
//                    (fields 10..17, the total on row 8), y 108 + 20k
//   labels           x 32 (left) and 332 (right), "$" at x 161 / 461
//   amount texts     right-aligned to x 297 / 597 at the row's y
//   rate box         (172, 168)-(198, 182); Personal Car amount 199..306
//   mileage prompt   the start-error box's prompts 197..199; the miles box
//                    (272, 180)-(326, 194), the rate box (304, 180)-(335, 194)
//
// The personal edition (edition 500 on) runs the same form with three
// differences: every amount adds to the total (no amount is deducted), the
// amounts and the total are drawn 15 pixels further right, in boxes and
// cells 15 pixels wider to the right so that no text covers a frame, and
// the date title stands at x 25 (its box from x 165), where the date
// pop-up redraws it. The mileage stays on Personal Car (field 4), beside
// its rate box, in both editions.
#pragma once

#include "edition.h"
#include "expense_record.h"

constexpr bool EXPENSE_PERSONAL_FORM = EDITION >= EDITION_PERSONAL;
// The field editor's balloon zones of the boxes follow (EXPENSE_BOX_WIDENING).
constexpr int EXPENSE_AMOUNT_SHIFT = EXPENSE_PERSONAL_FORM ? 15 : 0;
constexpr int EXPENSE_DATE_TITLE_X = EXPENSE_PERSONAL_FORM ? 25 : 32;
constexpr int EXPENSE_DATE_TITLE_Y = 83;

constexpr int EXPENSE_TOTAL_ROW = 18;    // chosen_row of a click on the total
constexpr int RATE_BOX_FIELD = 99;       // current_amount_field while the rate box is taken
constexpr int AMOUNT_TEXT_SIZE = EXPENSE_AMOUNT_SIZE;
constexpr int TOTAL_TEXT_SIZE = EXPENSE_TOTAL_SIZE;
constexpr int DATE_CAPTION_SIZE = 64;

// Balloon codes of the form's boxes: 120 + field - 1 for fields 1..17, the
// rate box 142, the personal information lines 138..141.
constexpr int BALLOON_EXPENSE_FIRST = 120;
constexpr int BALLOON_EXPENSE_LAST = 136;
constexpr int BALLOON_PERSONAL_FIRST = 138;
constexpr int BALLOON_PERSONAL_LAST = 141;
constexpr int BALLOON_RATE_BOX = 142;

// Mileage states of one pass over the Personal Car field.
constexpr int MILEAGE_IDLE = 0;
constexpr int MILEAGE_RATE_WANTED = 1;
constexpr int MILEAGE_RATE_VALID = 2;
constexpr int MILEAGE_MILES_WANTED = 3;
constexpr int MILEAGE_COMPUTE = 4;

// The form's own words.
struct ExpenseFormState {
    // Numeric value of each amount field, index 1..17 (0 unused).
    double amount_values[EXPENSE_AMOUNT_COUNT + 1];
    // Total Expense of the shown report: amounts 1..16 minus amount 17
    // (every amount added in the personal edition).
    double running_total;
    // running_total with two decimals, no sign.
    char total_text[TOTAL_TEXT_SIZE];
    // The date caption last made by expense_date_caption.
    char date_caption[DATE_CAPTION_SIZE];
    // The width draw_expense_date_title returned (caption width + 2).
    int date_title_width;
    // The miles as last typed in the mileage box.
    char miles_entry[EXPENSE_MILES_SIZE];
    // The field whose editing the rate box interrupted.
    int resume_field;
    // The date of the stored report the form shows (MM-DD-YY), empty for a
    // new report. The shown report is re-dated while its date differs.
    char loaded_date[EXPENSE_DATE_SIZE];
};

extern ExpenseFormState expense_form_state;

void reset_expense_form_state();

// True for the amount that is deducted from the total (the travel
// advance) in the sales edition; no amount is deducted in the personal one.
bool amount_deducted(int field);

// One form run (modes 5, 10 and 15; see expense_calls.h).
// expense_form() is declared in expense_calls.h.

// Stores and shows the amount of one field from edit_buffer (field 4, or
// RATE_BOX_FIELD for the Personal Car amount computed after the rate box).
void commit_amount(int field, int x0, int y0);

// running_total as a two-decimal text into total_text and onto the form.
void show_expense_total(int x0, int y0);

// Fills one amount cell white; field 4 is skipped when flag is above 1.
void clear_amount_cell(int field, int flag, int x0, int y0);

// Every amount of the report image in its box.
void draw_amounts(int x0, int y0);

// The whole form without its amounts: work area, title, icons, Tapbox
// captions, boxes, labels, "$" marks.
void draw_expense_form();

// The date pop-up's expense fillers. with from_today 0 the date-selection
// menu chooses the date (nothing more after a back-out); then the current
// date goes into the report's date field.
void pick_expense_date(int from_today);
// The caption of the report's date into date_caption (and returned).
const char* expense_date_caption();
// The caption's box and text at (x + 140, y); sets the report's key;
// returns the caption's width + 2.
int draw_expense_date_title(int x, int y);

// The three lines of the form's balloon with the code at (x, y), drawn in
// the balloon that the balloon unit opened there.
void expense_form_mouse_help(int code, int x, int y);

// Amount arithmetic (no drawing).
//
// The stored text of a typed amount: empty -> "0.00"; without a point the
// digits with their "," dropped and ".00"; with a point the part before it
// without ",", the point and the next two characters, each missing one
// as 0 (further decimals are dropped, not rounded; the decimals end at
// the first character that is not a digit); "0" before a point with
// nothing before it. out holds AMOUNT_TEXT_SIZE.
void amount_entry_text(const char* typed, char out[AMOUNT_TEXT_SIZE]);

// miles x rate (rate: cents a mile, two digits) as a two-decimal text
// with a 0 before the point below 1: 120 miles at 25 cents give "30.00".
// Only the leading digits of each count; out holds AMOUNT_TEXT_SIZE.
void mileage_amount_text(const char* miles, const char* rate_digits, char out[AMOUNT_TEXT_SIZE]);

// The value of an amount text (0 for an empty or unreadable one).
double amount_value(const char* text);

// A total as two decimals without its sign (rounded), and the stored
// total text with a leading "-" when negative.
void total_digits_text(double total, char out[TOTAL_TEXT_SIZE]);
void stored_total_text(double total, char out[TOTAL_TEXT_SIZE]);

// The report's date field from the current date: MM-DD-YY, the year "9"
// and year index + 3 for 1..6, "0" and year index - 7 for 7..16.
void report_date_text(int month, int day, int year_index, char out[EXPENSE_DATE_SIZE]);

// Month, day and year index of a MM-DD-YY text ("9x" -> x - 3, "0x" ->
// x + 7); false when it is not such a date of 1994..2009.
bool parse_report_date(const char* date, int* month, int* day, int* year_index);

// The mileage rate digits are usable: both digits and not "00".
bool mileage_rate_valid(const char* rate_text);
