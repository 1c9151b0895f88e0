// Drawing the two pages of the call report form: the labels and field
// boxes, the customer name, the stored texts of each field cut to its box,
// and the form's icons. The field table says where each row's box lies and
// which entry of the report image it shows.
#include <cstring>

#include "call_report_form.h"
#include "call_report_state.h"
#include "colours.h"
#include "graphics.h"
#include "icon_row.h"
#include "icon_rows.h"
#include "icons.h"
#include "key_caps.h"
#include "module_state.h"
#include "mouse.h"
#include "printer.h"
#include "text.h"

// Draws the form from the report image in call_report_state, using one table of rows for both
// pages. A draw_*_page call paints labels and empty white boxes; show_*_texts then lays the stored
// texts over them, so the page has to be drawn first. form_row_place and form_row_text answer for
// the same page and row numbers, which keeps a box and its entry together. Texts are measured in
// the current font, so the font is chosen before any cutting. The public drawing routines hide the
// pointer on entry and show it again at the end.
CallReportFormState call_report_form_state;

// Sets every word to 0, which is not a valid row because rows count from 1; form_row_place answers
// false until a row is set.
void reset_call_report_form_state() { call_report_form_state = CallReportFormState{}; }

namespace {

constexpr int SHORT_LENGTH = 30;
constexpr int LONG_LENGTH = 60;
// Texts start two pixels inside the box edges at 170 and 385. With SHORT_TEXT_PIXELS, 172 + 202 =
// 374 stays left of the edge at 375.
constexpr int LEFT_X0 = 172, LEFT_X1 = 375;
constexpr int RIGHT_X0 = 387, RIGHT_X1 = 590;
constexpr int WIDE_X1 = 590;
constexpr int BOX_HEIGHT = 14;
constexpr int SUMMARY_TOP = 83;
constexpr int SUMMARY_STEP = 21;
constexpr int CUSTOMER_X = 172;
constexpr int SUMMARY_CUSTOMER_Y = 82;
constexpr int CUSTOMER_MAX_CHARS = 70;
constexpr int LABEL_SHADOW_X = 26, LABEL_X = 27;
constexpr int RAISED = 13;
constexpr int MOUSE_HELP_X = 585;
constexpr int CAP_SWITCH_OFF = 5;
// One y for each participant, shared by name and title; it must match the 22-pixel steps of the
// boxes in draw_meeting_page.
constexpr int PAGE1_NAME_Y[4] = {129, 151, 173, 195};

SalesCallReportRecord& image() { return call_report_state.call_report_image; }

void use_body_font(int colour) {
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

// A label drawn twice for a raised look.
void draw_raised_label(int y, const char* text) {
    use_body_font(LINE_COLOUR);
    text_draw(LABEL_SHADOW_X, y, text);
    // The white copy goes second, one pixel to the right, so the first copy shows only at its left
    // edge.
    text_set_colour(WHITE, TEXT_NO_BACKGROUND);
    text_draw(LABEL_X, y, text);
}

void draw_box(int x0, int y0, int x1, int y1) {
    gfx_fill_rect(x0, y0, x1, y1, WHITE);
    gfx_rect(x0, y0, x1, y1, LINE_COLOUR);
}

int char_width(char c) {
    const char one[2] = {c, '\0'};
    return text_width(one);
}

// A text that starts with a non-printable character is empty.
bool printable_start(const char* text) {
    // Only the first character decides; NUL and bytes from 127 up count as empty too.
    const unsigned char c = static_cast<unsigned char>(text[0]);
    return c >= ' ' && c < 127;
}

// The stored text of one row drawn into its box, cut to what fits.
void show_row_text(int page, int row, bool clear_first) {
    FormRowPlace place;
    if (!form_row_place(page, row, &place)) return;
    const int size = form_row_size(page, row);
    char text[CALL_LINE_SIZE] = {};
    std::memcpy(text, form_row_text(&image(), page, row), static_cast<size_t>(size));
    // Ends the copy even if the stored entry fills its whole size without a NUL.
    text[size - 1] = '\0';
    // Clears only the inside, 171 to 374 for a left box, so the outline survives. It comes before
    // the empty check so that an erased entry also disappears from the screen.
    if (clear_first) gfx_fill_rect(place.x_left - 1, place.y + 1, place.x_right - 1, place.y + BOX_HEIGHT - 1, WHITE);
    if (!printable_start(text)) return;
    // Must precede shown_length, which measures in the font set here.
    use_body_font(LINE_COLOUR);
    text[shown_length(text, place.length == SHORT_LENGTH ? SHORT_TEXT_PIXELS : LONG_TEXT_PIXELS)] = '\0';
    text_draw(place.x_left, place.y, text);
}

void show_page_texts(int page, int rows, int which, int first_code) {
    hide_pointer();
    if (which == 0) {
        for (int row = 1; row <= rows; row++) show_row_text(page, row, false);
    } else {
        // On page 1, code 15 gives row 15 - 11 = 4, the second title. A code outside the page
        // draws nothing, as form_row_place refuses the row.
        show_row_text(page, which - first_code, true);
    }
    show_pointer();
}

}  // namespace

bool form_row_place(int page, int row, FormRowPlace* place) {
    if (page == MEETING_PAGE && row >= 1 && row <= 8) {
        // Odd rows are names on the left, even rows titles on the right: rows 5 and 6 both give
        // index 2, so y 173.
        const bool name = row % 2 == 1;
        *place = {SHORT_LENGTH, name ? LEFT_X0 : RIGHT_X0, name ? LEFT_X1 : RIGHT_X1, PAGE1_NAME_Y[(row - 1) / 2]};
        return true;
    }
    if (page == MEETING_PAGE && row >= 9 && row <= 12) {
        const bool left = row % 2 == 1;
        *place = {SHORT_LENGTH, left ? LEFT_X0 : RIGHT_X0, left ? LEFT_X1 : RIGHT_X1, row <= 10 ? 217 : 239};
        return true;
    }
    if (page == MEETING_PAGE && row == MEETING_PAGE_ROWS) {
        *place = {LONG_LENGTH, LEFT_X0, WIDE_X1, 261};
        return true;
    }
    // Row 1 lies at 83 + 21 = 104 and row 9 at 272, the same places draw_summary_page gives its
    // boxes.
    if (page == SUMMARY_PAGE && row >= 1 && row <= SUMMARY_PAGE_ROWS) {
        *place = {LONG_LENGTH, LEFT_X0, WIDE_X1, SUMMARY_TOP + SUMMARY_STEP * row};
        return true;
    }
    return false;
}

char* form_row_text(SalesCallReportRecord* r, int page, int row) {
    if (page == MEETING_PAGE) {
        if (row >= 1 && row <= 8) return row % 2 == 1 ? r->participant_names[(row - 1) / 2] : r->participant_titles[(row - 2) / 2];
        if (row >= 9 && row <= 12) return r->products[row - 9];
        if (row == MEETING_PAGE_ROWS) return r->business_potential;
    } else if (page == SUMMARY_PAGE) {
        // Action items come first and the summary lines follow in the same row count, so the first
        // summary row maps to meeting_summary[0].
        if (row >= 1 && row <= CALL_ACTION_LINES) return r->action_items[row - 1];
        if (row > CALL_ACTION_LINES && row <= SUMMARY_PAGE_ROWS) return r->meeting_summary[row - 1 - CALL_ACTION_LINES];
    }
    return nullptr;
}

int form_row_size(int page, int row) {
    FormRowPlace place;
    if (!form_row_place(page, row, &place)) return 0;
    return place.length == SHORT_LENGTH ? CALL_ENTRY_SIZE : CALL_LINE_SIZE;
}

int shown_length(const char* text, int limit) {
    int used = 0;
    int count = 0;
    for (; text[count] != '\0'; count++) {
        used += char_width(text[count]) + 1;
        // A sum equal to the limit still fits. With characters 7 wide, each costs 8: 25 use 200 of
        // 202, the 26th would make 208, so 25 is returned.
        if (used > limit) break;
    }
    return count;
}

void draw_meeting_page() {
    hide_pointer();
    draw_raised_label(84, "Customer Name:");
    draw_raised_label(104, "Call Date:");
    draw_raised_label(129, "Meeting With:");
    draw_raised_label(217, "Products Discussed:");
    draw_raised_label(261, "Business Potential:");
    use_body_font(LINE_COLOUR);
    // Set after use_body_font, which resets the alignment to left; the next use_body_font call
    // undoes the centring.
    text_set_align(TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
    text_draw(476, 110, "Title");
    text_set_colour(RAISED, TEXT_NO_BACKGROUND);
    text_draw(477, 110, "Title");
    draw_box(170, 261, 590, 275);
    for (int y = 129; y <= 239; y += 22) {
        draw_box(170, y, 375, y + BOX_HEIGHT);
        draw_box(385, y, 590, y + BOX_HEIGHT);
    }
    show_pointer();
}

void draw_summary_page() {
    hide_pointer();
    draw_raised_label(82, "Customer Name:");
    draw_raised_label(104, "Action Items:");
    draw_raised_label(167, "Meeting Summary:");
    for (int k = 0; k < SUMMARY_PAGE_ROWS; k++) draw_box(170, 104 + SUMMARY_STEP * k, 590, 118 + SUMMARY_STEP * k);
    show_pointer();
}

void show_meeting_texts(int which) { show_page_texts(MEETING_PAGE, MEETING_PAGE_ROWS, which, 11); }

void show_summary_texts(int which) {
    // The name is redrawn only with the whole page; show_meeting_texts leaves it out altogether.
    if (which == 0) draw_call_customer_name(CUSTOMER_X, SUMMARY_CUSTOMER_Y);
    show_page_texts(SUMMARY_PAGE, SUMMARY_PAGE_ROWS, which, 10);
}

void draw_call_customer_name(int x, int y) {
    hide_pointer();
    use_body_font(LINE_COLOUR);
    const char* key = image().key;
    // The name is the part of the key before KEY_SEPARATOR; the other tests stop a key that lacks
    // one.
    for (int i = 0; i < CUSTOMER_MAX_CHARS && i < CALL_KEY_SIZE && key[i] != KEY_SEPARATOR && key[i] != '\0'; i++) {
        const char one[2] = {key[i], '\0'};
        text_set_colour(LINE_COLOUR, TEXT_NO_BACKGROUND);
        text_draw(x - 1, y, one);
        text_set_colour(RAISED, TEXT_NO_BACKGROUND);
        text_draw(x, y, one);
        x += char_width(key[i]) + 2;
    }
    show_pointer();
}

void draw_call_form_icons() {
    ModuleState& s = module_state;
    hide_pointer();
    draw_mouse_help_icon(s.hover_help_switch == 1 ? ICON_ON : ICON_OFF, MOUSE_HELP_X, ICON_ROW_Y);
    // A stored report can be printed from the form, and so can any report
    // once page 1 is drawn again after page 2.
    if (s.mode_word == MODE_EDIT || s.mode_word > MODE_BACK_FROM_SUMMARY) {
        // The style is kept in module_state because print_call_report draws the icon again with it
        // after printing.
        s.printer_icon_style = s.printer_flag != 0 ? PRINTER_ICON_AVAILABLE : PRINTER_ICON_NOT_AVAILABLE;
        draw_printer_icon(s.printer_icon_style, PRINTER_ICON_X, PRINTER_ICON_Y);
    }
    const bool row_on = s.key_icon_switch != KEY_ICONS_OFF;
    draw_three_utility_icons();
    if (row_on) {
        draw_key_cap_icon(CAP_SWITCH_OFF, SWITCH_ICON_X, ICON_ROW_Y);
    } else {
        // With the key icons off, the help icon takes the place of the switch-off cap, and the cap
        // that turns them on is drawn at ON_KEY_X.
        draw_help_icon(ICON_NORMAL, SWITCH_ICON_X, ICON_ROW_Y);
        draw_key_cap_icon(KEY_CAP_ON, ON_KEY_X, ICON_BAND_Y);
    }
    show_pointer();
}
