// The texts of the expense form's mouse-help balloons: the balloon unit
// opens the frame at (x, y) and this fills it with three lines, what the
// screen is, what the box under the pointer holds and what to type there.
#include "colours.h"
#include "dialog_frames.h"
#include "expense_form.h"
#include "field_editor.h"
#include "graphics.h"
#include "module_state.h"

namespace {


// Line 2 by balloon code 120..136: the amount fields in form order.
constexpr const char* FIELD_NAMES[] = {
    "Air/Train ", "Luggage ", "Taxi ",    "Personal Car ", "Hotel ",         "Rental Car ",
    "Gas ",       "Parking ", "Road Tolls ", "Breakfast ", "Lunch ",         "Dinner ",
    "Entertainment ", "Other3 ", "Other3 ", "Other3 ",      "Travel Advance",
};
constexpr const char* PERSONAL_NAMES[] = {"Your Name", "Employee Number", "Department Number", "Office Location"};

}  // namespace

void expense_form_mouse_help(int code, int x, int y) {
    const bool field = code >= BALLOON_EXPENSE_FIRST && code <= BALLOON_EXPENSE_LAST;
    const bool personal = code >= BALLOON_PERSONAL_FIRST && code <= BALLOON_PERSONAL_LAST;
    if (!field && !personal && code != BALLOON_RATE_BOX) return;
    gfx_fill_rect(x + 4, y + 13, x + 146, y + 53, WHITE);
    use_hint_font();
    const int centre = x + 75;

    const int fc = module_state.field_code;
    const char* screen = fc == FIELD_EXPENSE_EDIT ? "Edit " : fc == FIELD_PERSONAL_INFO ? "Print " : "Enter ";
    const TextPiece first[] = {{screen, LINE_COLOUR}, {"Expense Report", LINE_COLOUR}};
    draw_pieces_centred(centre, y + 15, first, 2);

    if (code == BALLOON_RATE_BOX) {
        const TextPiece second[] = {{"Personal Car ", RED}, {"Mileage", RED}};
        draw_pieces_centred(centre, y + 25, second, 2);
    } else if (personal) {
        const TextPiece second[] = {{"Enter ", RED}, {PERSONAL_NAMES[code - BALLOON_PERSONAL_FIRST], RED}};
        draw_pieces_centred(centre, y + 25, second, 2);
    } else if (code == BALLOON_EXPENSE_LAST) {
        draw_text_centred(centre, y + 25, FIELD_NAMES[code - BALLOON_EXPENSE_FIRST], RED);
    } else {
        const TextPiece second[] = {{FIELD_NAMES[code - BALLOON_EXPENSE_FIRST], RED}, {"Expense", RED}};
        draw_pieces_centred(centre, y + 25, second, 2);
    }

    const char* what = personal ? "Information " : code == BALLOON_RATE_BOX ? "Rate " : "Amount ";
    const TextPiece third[] = {{what, RED}, {"in Box", LINE_COLOUR}};
    draw_pieces_centred(centre, y + 35, third, 2);
}
