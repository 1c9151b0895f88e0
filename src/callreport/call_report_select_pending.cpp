// Stand-ins for the calls of call_report_select_calls.h whose units are not
// part of this program yet. Each does the least that keeps the selection
// whole:
//   - the call date of a new report is the current date, without the
//     date-selection menu;
//   - a call date is drawn as its MM-DD-YY text (weak: the form's
//     stand-in or the real caption wins);
//   - no scroll bar is drawn and no list balloon opens.
#include <cstring>

#include "call_report_select_calls.h"
#include "call_report_state.h"
#include "date_texts.h"
#include "dialog_frames.h"
#include "graphics.h"
#include "module_state.h"
#include "system_date.h"
#include "text.h"

namespace {

constexpr int CAPTION_COLOUR = 5;

}  // namespace

void pick_call_date() {
    ModuleState& s = module_state;
    set_date_to_today();
    make_date_field(call_report_state.call_report_image.call_date, s.current_month, s.current_day, s.year_index);
}

__attribute__((weak)) int call_date_title(int type, int x, int y) {
    char caption[CALL_DATE_SIZE];
    std::memcpy(caption, call_report_state.call_report_image.call_date, sizeof caption);
    caption[CALL_DATE_SIZE - 1] = '\0';
    if (type == 3) {
        std::memset(module_state.edit_buffer, 0, sizeof module_state.edit_buffer);
        std::strncpy(module_state.edit_buffer, caption, sizeof module_state.edit_buffer - 1);
        return 0;
    }
    use_box_font(FONT_HLV13, TEXT_FACE_PLAIN, 0);
    text_set_colour(CAPTION_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(x, y, caption);
    return text_width(caption);
}

__attribute__((weak)) void show_list_scrollbars(int32_t) {}

__attribute__((weak)) int track_scroll_bar_hover(int, int, int state, int, int, int) { return state; }

__attribute__((weak)) int track_four_key_hover(int, int, int state, int, int, int, int) { return state; }

__attribute__((weak)) int track_five_key_hover(int, int, int state, int, int, int, int, int) { return state; }

__attribute__((weak)) void draw_list_row_balloon(int, int, int, int) {}
