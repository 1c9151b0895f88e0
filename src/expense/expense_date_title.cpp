// The expense form's date: choosing it (from the date-selection menu or
// today), writing it into the report, its caption ("Thursday - March 15,
// 2001") and the title box that shows the caption left of the amounts.
#include <cstdio>
#include <cstring>

#include "colours.h"
#include "date_helpers.h"
#include "date_menu.h"
#include "date_texts.h"
#include "expense_form.h"
#include "expense_state.h"
#include "expense_storage.h"
#include "graphics.h"
#include "module_state.h"
#include "mouse.h"
#include "text.h"

namespace {

constexpr int BOX_FILL = 15;
constexpr int TITLE_BOX_SHIFT = 140;  // the box starts this far right of the title's x
constexpr int CAPTION_SHIFT = 142;

ExpenseReportRecord& image() { return expense_state.expense_report_image; }

void use_body_font() {
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(LINE_COLOUR, TEXT_NO_BACKGROUND);
}

}  // namespace

void pick_expense_date(int from_today) {
    ModuleState& s = module_state;
    if (from_today == 0) {
        // A back-out left from an earlier menu is not this one's; and after
        // this one's the report keeps its date, so the current date (from
        // which its key is made) is put back as it was.
        s.back_out_flag = 0;
        const CurrentDate kept = s;
        select_date_menu();
        if (s.back_out_flag == BACK_OUT) {
            current_date_words() = kept;
            return;
        }
    }
    report_date_text(s.current_month, s.current_day, s.year_index, image().date);
}

const char* expense_date_caption() {
    ModuleState& s = module_state;
    ExpenseFormState& f = expense_form_state;
    int month = s.current_month, day = s.current_day, year_index = s.year_index;
    bool from_report = false;
    if (s.mode_word == MODE_EDIT) {
        int m = 0, d = 0, y = 0;
        if (parse_report_date(image().date, &m, &d, &y)) {
            month = m;
            day = d;
            year_index = y;
            from_report = true;
        }
    }
    // The weekday is the caption's date's: the current date is set to it
    // for the weekday and put back.
    const CurrentDate kept = s;
    s.current_month = month;
    s.current_day = day;
    s.year_index = year_index;
    compute_day_of_year();
    day_name_text(weekday_of_current_date());
    current_date_words() = kept;

    char weekday[24];
    std::snprintf(weekday, sizeof weekday, "%.20s", s.edit_buffer);
    s.edit_buffer[0] = '\0';
    // A stored report's day keeps the place of its leading zero as a blank.
    const int shown_day = ((day % 100) + 100) % 100;
    char day_text[16];
    if (from_report && shown_day < 10)
        std::snprintf(day_text, sizeof day_text, " %d", shown_day);
    else
        std::snprintf(day_text, sizeof day_text, "%d", shown_day);
    std::snprintf(f.date_caption, sizeof f.date_caption, "%s%s%s, %s", weekday, month_name(month), day_text,
                  year_text(year_index));
    return f.date_caption;
}

int draw_expense_date_title(int x, int y) {
    ExpenseFormState& f = expense_form_state;
    report_day_key();
    hide_pointer();
    use_body_font();
    const int width = text_width(f.date_caption);
    gfx_fill_rect(x + TITLE_BOX_SHIFT, y, x + 144 + width, y + 14, BOX_FILL);
    gfx_rect(x + TITLE_BOX_SHIFT, y, x + 144 + width, y + 14, LINE_COLOUR);
    text_draw(x + CAPTION_SHIFT, y, f.date_caption);
    show_pointer();
    return width + 2;
}
