// The two-page form of the sales call report: the meeting page (page 1:
// participants with their titles, products discussed, business potential)
// and the summary page (page 2: action items and the meeting summary),
// each field one call of the field editor over the report image.
#pragma once

#include "call_report_record.h"

constexpr int MEETING_PAGE = 1;
constexpr int SUMMARY_PAGE = 2;
constexpr int MEETING_PAGE_ROWS = 13;
constexpr int SUMMARY_PAGE_ROWS = 9;

// The mode marks that tell page 1 it is shown again after page 2:
// mode_word 5 or 15 plus this.
constexpr int MODE_BACK_FROM_SUMMARY = 550;
// The widths a stored text is cut to when shown in its box.
constexpr int SHORT_TEXT_PIXELS = 202;  // the 30-character fields
constexpr int LONG_TEXT_PIXELS = 417;   // the 60-character fields

// The form's own words; both page rows start at 1 each time the form
// starts. form_row belongs to the form alone: the pop-ups opened from a
// field keep their own current line.
struct CallReportFormState {
    int form_row;
    int meeting_page_row;
    int summary_page_row;
    int date_title_width;  // the width of the call date caption on page 1
};
extern CallReportFormState call_report_form_state;
void reset_call_report_form_state();

// One field of a page: its text length, its box and where it is kept in
// the report image.
struct FormRowPlace {
    int length;  // 30 or 60 characters
    int x_left, x_right, y;
};
// The place of a row of a page; false for a row outside the page.
bool form_row_place(int page, int row, FormRowPlace* place);
// The image entry of a row (null outside the page), and its size with the
// NUL (31 or 61).
char* form_row_text(SalesCallReportRecord* image, int page, int row);
int form_row_size(int page, int row);

// How many leading characters of text are shown in a box limit pixels
// wide, each character counted as its width in the current font + 1.
int shown_length(const char* text, int limit);

// What the form does with the key in last_key that ended a field of page:
// the answer says how the form goes on.
constexpr int FORM_KEY_GOES_ON = 0;     // the field cycle goes on
constexpr int FORM_KEY_ENDS_FORM = 1;   // the report was saved, deleted or left
constexpr int FORM_KEY_OTHER_PAGE = 2;  // F6: the other page
constexpr int FORM_KEY_REDRAW = 3;      // any other key: the page is drawn again
int call_report_form_key(int page);

// The labels and the empty field boxes of a page (each drawing routine
// hides the pointer while it draws).
void draw_meeting_page();
void draw_summary_page();
// which 0: every stored text of the page; 11 + row (page 1) or 10 + row
// (page 2): that field only, its box cleared first.
void show_meeting_texts(int which);
void show_summary_texts(int which);
// The image key's customer name at (x, y), each character raised.
void draw_call_customer_name(int x, int y);
// The mouse-help, printer, utility and help icons of the form.
void draw_call_form_icons();
