// The texts of the call report form's field balloons and of message 315.
#include "call_report_balloons.h"

#include <cstdio>

#include "colours.h"
#include "dialog_frames.h"
#include "field_editor.h"
#include "graphics.h"
#include "module_state.h"

namespace {


// Three lines in the open frame: the screen, the field (line 2), "in Box".
void draw_field_balloon(int x, int y, const char* field) {
    // The white fill wipes the inside of the frame before the three lines go in, so text from an
    // earlier balloon cannot show through. It spans x + 4 to x + 146, which puts its middle at x +
    // 75, the centre used for the lines.
    gfx_fill_rect(x + 4, y + 13, x + 146, y + 53, WHITE);
    use_hint_font();
    const int centre = x + 75;
    const int fc = module_state.field_code;
    // The stored-report field codes of either page give "Edit"; any other field code gives
    // "Enter".
    const bool stored = fc == FIELD_CALL_PAGE1_STORED || fc == FIELD_CALL_PAGE2_STORED;
    const TextPiece first[] = {{stored ? "Edit " : "Enter ", LINE_COLOUR}, {"Sales Call Report", LINE_COLOUR}};
    draw_pieces_centred(centre, y + 15, first, 2);
    draw_text_centred(centre, y + 25, field, RED);
    draw_text_centred(centre, y + 35, "in Box", LINE_COLOUR);
}

}  // namespace

// The code becomes an offset n, and each run of four restarts its numbering at 1: code 105 gives n
// = 5, so "Participant 2 Title". A code out of range draws nothing.
void call_meeting_mouse_help(int code, int x, int y) {
    if (code < CALL_BALLOON_FIRST || code > CALL_MEETING_BALLOON_LAST) return;
    const int n = code - CALL_BALLOON_FIRST;
    char field[32];
    if (n < 4)
        std::snprintf(field, sizeof field, "Participant %d Name", n + 1);
    else if (n < 8)
        std::snprintf(field, sizeof field, "Participant %d Title", n - 3);
    else if (n < 12)
        std::snprintf(field, sizeof field, "Product %d", n - 7);
    else
        std::snprintf(field, sizeof field, "Business Potential");
    draw_field_balloon(x, y, field);
}

void call_summary_mouse_help(int code, int x, int y) {
    if (code < CALL_BALLOON_FIRST || code > CALL_SUMMARY_BALLOON_LAST) return;
    const int n = code - CALL_BALLOON_FIRST;
    char field[32];
    if (n < 3)
        std::snprintf(field, sizeof field, "Action Item Line %d", n + 1);
    else
        std::snprintf(field, sizeof field, "Meeting Summary Line %d", n - 2);
    draw_field_balloon(x, y, field);
}

// Unlike the balloons, this neither clears a background nor sets a font; both are as the caller
// left them.
void not_participant_text(int x, int y) {
    const TextPiece first[] = {{"Not a ", LINE_COLOUR}, {"Participant", RED}};
    draw_pieces_centred(x + 120, y + 33, first, 2);
    const TextPiece second[] = {{"or ", LINE_COLOUR}, {"Title Field", RED}};
    draw_pieces_centred(x + 120, y + 50, second, 2);
}

void contact_row_mouse_help(int code, int x, int y) {
    if (code < 201 || code > 206) return;
    constexpr int GREEN = 2;
    constexpr int BLUE = 9;
    // One character is enough because the check above limits the number to 1..6: code 203 gives
    // "3".
    const char digit[2] = {static_cast<char>('0' + code - 200), '\0'};
    gfx_fill_rect(x + 4, y + 13, x + 146, y + 53, WHITE);
    use_hint_font();
    const TextPiece click_left[] = {{"Click", GREEN}, {"Left ", BLUE}, {"Mouse Button", GREEN}};
    const TextPiece select[] = {{"to ", GREEN}, {"Select ", GREEN}, {"Name ", RED}, {digit, RED}};
    const TextPiece click_right[] = {{"Click", GREEN}, {"Right ", BLUE}, {"Mouse Button", GREEN}};
    const TextPiece deselect[] = {{"to ", GREEN}, {"Deselect ", GREEN}, {"Name ", RED}, {digit, RED}};
    draw_pieces_centred(x + 79, y + 15, click_left, 3);
    draw_pieces_centred(x + 75, y + 25, select, 4);
    draw_pieces_centred(x + 79, y + 35, click_right, 3);
    draw_pieces_centred(x + 75, y + 45, deselect, 4);
}
