// Box frames, the area store under a box, centred texts drawn piece by
// piece, the framed badge, the prompt bar, the busy box, "Please Wait" and
// the hourglass.
#include "dialog_frames.h"

#include "clock.h"
#include "graphics.h"
#include "module_state.h"
#include "mouse_driver.h"
#include "overlay.h"
#include "sound.h"
#include "text.h"

namespace {

// The busy box's rectangle and title tab.
constexpr int BUSY_X0 = 250, BUSY_Y0 = 149, BUSY_X1 = 390, BUSY_Y1 = 200;
constexpr int BUSY_TAB_X0 = 280, BUSY_TAB_X1 = 360;
// draw_please_wait adds 96 to this. The value also serves as the mark by which wait_hourglass
// recognises the busy box, so another notice drawn with y 90 would move the hourglass to the busy
// box's place.
constexpr int BUSY_PLEASE_WAIT_Y = 90;  // "Please Wait" at y 186

// The hourglass: 17 x 23 pixels from x 311.
constexpr int HOURGLASS_X = 311;
constexpr int HOURGLASS_WIDTH = 17;
constexpr int HOURGLASS_HEIGHT = 23;
constexpr int HOURGLASS_TOP = 183;
constexpr int HOURGLASS_TOP_LOW = 202;  // field_code 9999: boxes sit 19 pixels lower
// In the busy box, whose "Please Wait" (y 186) the standard place would
// cover and whose bottom (y 200) it would cross: right of the lines, inside
// the white body (255..385, 163..195).
constexpr int BUSY_HOURGLASS_X = 362;
// With the erase margin the hourglass covers (360, 167)-(380, 193), which stays inside the white
// body.
constexpr int BUSY_HOURGLASS_TOP = 169;

// Where the last "Please Wait" was drawn (its y argument; 0 none): the
// hourglass goes under it, or into the busy box when that drew it.
struct DialogFramesState {
    // Set by draw_please_wait and put back to 0 when the busy box closes; wait_hourglass compares
    // it with BUSY_PLEASE_WAIT_Y.
    int please_wait_y;
};
DialogFramesState dialog_frames_state;

// A white tab with one-pixel red ends, from x0 to x1, y0 to y1.
void draw_title_tab(int x0, int y0, int x1, int y1) {
    gfx_fill_rect(x0, y0, x1, y1, BOX_WHITE);
    gfx_line(x0, y0, x0, y1, BOX_RED);
    gfx_line(x1, y0, x1, y1, BOX_RED);
}

// Waits until the time of day's second has moved on from `second`,
// sleeping a tick at a time.
void hold_until_second_changes(int second) {
    // Gives up after 60 sleeps, so a clock that stands still cannot hold the program here forever.
    for (int guard = 0; guard < 60; ++guard) {
        // Tests for a different second, not a later one, so the step from 59 to 0 ends the wait as
        // well.
        if (clock_time_of_day().second != second) return;
        clock_wait_ticks(1);
    }
}

}  // namespace

void draw_box_frame(int x, int y, int extra_width, int extra_height, int body_style) {
    const int x1 = x + 200 + extra_width;
    const int y1 = y + 80 + extra_height;
    // The frame is built by painting ever smaller rectangles over each other, so the order of the
    // fills matters: line colour, then highlight two pixels in, then the title strip, the tab and
    // the body.
    gfx_fill_rect(x, y, x1, y1, BOX_LINE_COLOUR);
    gfx_fill_rect(x + 2, y + 2, x1 - 2, y1 - 2, BOX_HIGHLIGHT_COLOUR);
    gfx_fill_rect(x + 3, y + 3, x1 - 3, y + 9, BOX_LINE_COLOUR);
    // Centres the 104 pixel wide tab: the box is 200 + extra_width wide, which leaves 48 +
    // extra_width / 2 on each side. The standard box gets a tab from 268 to 372.
    const int tab_x0 = x + extra_width / 2 + 48;
    draw_title_tab(tab_x0, y + 2, tab_x0 + 104, y + 10);
    const int body_colour = body_style == BOX_BODY_GREY ? BOX_GREY : body_style == BOX_BODY_GREEN ? 10 : BOX_WHITE;
    const int bx0 = x + 4, by0 = y + 13, bx1 = x + 196 + extra_width, by1 = y + 76 + extra_height;
    gfx_fill_rect(bx0, by0, bx1, by1, body_colour);
    gfx_rect(bx0, by0, bx1, by1, BOX_LINE_COLOUR);
    gfx_rect(bx0 + 2, by0 + 2, bx1 - 2, by1 - 2, BOX_LINE_COLOUR);
}

void use_box_font(int font, int face, int spacing) {
    // A font number out of range changes nothing: the font, face, spacing and alignment set before
    // stay in force.
    if (font < 0 || font >= FONT_COUNT) return;
    text_set_font(&module_state.fonts[font]);
    text_set_face(face);
    text_set_spacing(spacing);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
}

void use_title_font() { use_box_font(FONT_BIT5X8, TEXT_FACE_PLAIN | TEXT_FACE_FIXED_BIT, 6); }
void use_hint_font() { use_box_font(FONT_BIT5X7, TEXT_FACE_PLAIN, 1); }
void use_line_font() { use_box_font(FONT_HLV16, TEXT_FACE_PLAIN, 1); }
void use_prompt_font() { use_box_font(FONT_HLV13, TEXT_FACE_PLAIN, 1); }
void use_big_font() { use_box_font(FONT_HLV20, TEXT_FACE_PLAIN, 1); }

void draw_box_title(const char* title, int y) {
    use_title_font();
    draw_text_centred(321, y, title, BOX_LINE_COLOUR);
}

void draw_standard_box(const char* title, int body_style) {
    draw_box_frame(STANDARD_BOX_X, STANDARD_BOX_Y, STANDARD_BOX_EXTRA_WIDTH, STANDARD_BOX_EXTRA_HEIGHT, body_style);
    draw_box_title(title, STANDARD_BOX_Y + 3);
}

// Page 1 holds one copy for each place on the screen, so saving an overlapping area before the
// first is restored replaces what was kept there.
void save_screen_area(int x0, int y0, int x1, int y1) { gfx_copy_rect(0, x0, y0, x1, y1, 1, x0, y0); }

void restore_screen_area(int x0, int y0, int x1, int y1) { gfx_copy_rect(1, x0, y0, x1, y1, 0, x0, y0); }

void save_standard_box_area() { save_screen_area(STANDARD_BOX_X, STANDARD_BOX_Y, STANDARD_BOX_X1, STANDARD_BOX_Y1); }

void restore_standard_box_area() {
    restore_screen_area(STANDARD_BOX_X, STANDARD_BOX_Y, STANDARD_BOX_X1, STANDARD_BOX_Y1);
}

void beep_twice() {
    sound_beep();
    sound_beep();
}

int draw_pieces_from(int x_centre, int y, int whole_width, const TextPiece* pieces, int count) {
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    int x = x_centre - whole_width / 2;
    for (int i = 0; i < count; ++i) {
        // Null pieces are passed over here and in the measuring loop of draw_pieces_centred; both
        // must skip the same ones or the line is no longer centred.
        if (pieces[i].text == nullptr) continue;
        text_set_colour(pieces[i].colour, TEXT_NO_BACKGROUND);
        text_draw(x, y, pieces[i].text);
        x += text_width(pieces[i].text);
    }
    // Records the width that was passed in, which may differ from the pixels drawn when a caller
    // gives a stored width.
    module_state.text_width = whole_width;
    return whole_width;
}

// Measures in the font, face and spacing in force, so these have to be selected before the call.
int draw_pieces_centred(int x_centre, int y, const TextPiece* pieces, int count) {
    int whole = 0;
    for (int i = 0; i < count; ++i)
        if (pieces[i].text != nullptr) whole += text_width(pieces[i].text);
    return draw_pieces_from(x_centre, y, whole, pieces, count);
}

int draw_text_centred(int x_centre, int y, const char* text, int colour) {
    const TextPiece piece = {text, colour};
    return draw_pieces_centred(x_centre, y, &piece, 1);
}

void draw_heading_twice(int x_centre, int y, const char* text, int first_colour, int second_colour) {
    draw_text_centred(x_centre, y, text, first_colour);
    draw_text_centred(x_centre + 1, y, text, second_colour);
}

void draw_button_frame(int centre_x, int y, int text_width_px) {
    const int w = text_width_px / 2;
    // This first fill reaches three pixels further left and down than the second, and that strip
    // remains visible as a shadow. The outlines come last so that neither fill covers them.
    gfx_fill_rect(centre_x - w, y, centre_x + w + 7, y + 21, BOX_LINE_COLOUR);
    gfx_fill_rect(centre_x - w + 3, y - 2, centre_x + w + 10, y + 18, BOX_LINE_COLOUR);
    gfx_rect(centre_x - w + 3, y - 2, centre_x + w + 10, y + 18, 12);
    gfx_rect(centre_x - w + 4, y - 1, centre_x + w + 9, y + 17, BOX_HIGHLIGHT_COLOUR);
}

void draw_form_title(const char* title, int colour) {
    ModuleState& s = module_state;
    text_set_font(&s.fonts[FONT_HLV16]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    // The title is measured here, so its font and spacing must be set first. The frame reaches
    // further right than left of its centre, hence 315 against the text's 320: a title 100 pixels
    // wide runs from 270 to 370 inside a frame from 268 to 375.
    draw_button_frame(315, 50, text_width(title));
    text_set_font(&s.fonts[FONT_HLV16]);
    draw_text_centred(320, 50, title, colour);
}

void draw_prompt_bar(int kind, int x, int y) {
    const int x1 = x + 440, y1 = y + 31;
    if (kind == 200 || kind == 205) {
        gfx_fill_rect(x, y, x1, y1, kind == 200 ? BOX_WHITE : BOX_GREY);
        return;
    }
    // Any other kind draws nothing at all.
    if (kind != 1 && kind != 5) return;
    gfx_fill_rect(x, y, x1, y1, BOX_WHITE);
    gfx_rect(x, y, x1, y1, BOX_LINE_COLOUR);
    gfx_rect(x + 1, y + 1, x1 - 1, y1 - 1, BOX_HIGHLIGHT_COLOUR);
    gfx_rect(x + 2, y + 2, x1 - 2, y1 - 2, BOX_WHITE);
    // The tab moves with x, but the texts below are centred on 320. The bar's middle is x + 220,
    // so the two line up when x is 100.
    gfx_fill_rect(x + 173, y + 2, x + 267, y + 10, 11);
    gfx_line(x + 173, y + 2, x + 173, y + 10, 12);
    gfx_line(x + 267, y + 2, x + 267, y + 10, 12);
    use_title_font();
    draw_text_centred(320, y + 3, "Action Menu", BOX_LINE_COLOUR);
    use_line_font();
    const TextPiece pieces[] = {
        {"Please ", BOX_LINE_COLOUR},
        {"Make ", BOX_RED},
        {kind == 1 ? "a Selection" : "Selection(s)", BOX_LINE_COLOUR},
    };
    draw_pieces_centred(320, y + 11, pieces, 3);
}

static void show_busy_box_body(int kind) {
    if (kind == BUSY_CLOSE) {
        // Forgets the busy box, so that a later hourglass goes back to the standard place.
        dialog_frames_state.please_wait_y = 0;
        mouse_hide();
        restore_screen_area(BUSY_X0, BUSY_Y0, BUSY_X1, BUSY_Y1);
        mouse_show();
        return;
    }
    mouse_hide();
    // Must come before the first fill. Opening the box a second time without BUSY_CLOSE between
    // would store the box itself in place of the screen under it.
    save_screen_area(BUSY_X0, BUSY_Y0, BUSY_X1, BUSY_Y1);
    gfx_fill_rect(BUSY_X0, BUSY_Y0, BUSY_X1, BUSY_Y1, BOX_LINE_COLOUR);
    gfx_fill_rect(BUSY_X0 + 2, BUSY_Y0 + 2, BUSY_X1 - 2, BUSY_Y1 - 2, BOX_HIGHLIGHT_COLOUR);
    gfx_fill_rect(BUSY_X0 + 3, BUSY_Y0 + 3, BUSY_X1 - 3, BUSY_Y0 + 9, BOX_LINE_COLOUR);
    draw_title_tab(BUSY_TAB_X0, BUSY_Y0 + 2, BUSY_TAB_X1, BUSY_Y0 + 10);
    gfx_fill_rect(BUSY_X0 + 4, BUSY_Y0 + 13, BUSY_X1 - 4, BUSY_Y1 - 4, BOX_WHITE);
    gfx_rect(BUSY_X0 + 4, BUSY_Y0 + 13, BUSY_X1 - 4, BUSY_Y1 - 4, BOX_LINE_COLOUR);
    draw_box_title("Action Menu", BUSY_Y0 + 3);
    const char* line = nullptr;
    switch (kind) {
    case BUSY_SAVING: line = module_state.mode_word == MODE_DELETE ? "Deleting" : "Saving"; break;
    case BUSY_INITIALIZING: line = "Initializing"; break;
    case BUSY_REINITIALIZING: line = "Reinitializing"; break;
    case BUSY_EXPORTING: line = "Exporting"; break;
    case BUSY_PRINTING: line = "Printing"; break;
    // An unknown kind still opens the box, with "Please Wait" but no action line.
    default: break;
    }
    if (line != nullptr) {
        use_line_font();
        draw_text_centred(320, 166, line, BOX_RED);
    }
    draw_please_wait(BUSY_PLEASE_WAIT_Y);
    mouse_show();
}

// The box keeps the screen's editing context (overlay.h).
void show_busy_box(int kind) {
    Overlay kept;
    overlay_begin(kept);
    show_busy_box_body(kind);
    overlay_end(kept);
}

void draw_please_wait(int y) {
    // Remembered even though it draws nothing, because wait_hourglass chooses its place by it; the
    // call therefore has to come before wait_hourglass.
    dialog_frames_state.please_wait_y = y;
    use_box_font(FONT_BIT5X8, TEXT_FACE_PLAIN | TEXT_FACE_FIXED_BIT | TEXT_FACE_BOLD_BIT, 6);
    draw_text_centred(320, y + 96, "Please Wait", BOX_LINE_COLOUR);
}

namespace {

void draw_hourglass_at(int x, int top) {
    const int x0 = x, x1 = x + HOURGLASS_WIDTH - 1;
    // The width is odd, so there is a true middle column: x + 8 of x to x + 16. The waist at top +
    // 11 is likewise the middle of the 23 rows.
    const int mid = x + HOURGLASS_WIDTH / 2;
    const int bottom = top + HOURGLASS_HEIGHT - 1;
    // Top and bottom plates.
    gfx_fill_rect(x0, top, x1, top + 2, BOX_LINE_COLOUR);
    gfx_fill_rect(x0, bottom - 2, x1, bottom, BOX_LINE_COLOUR);
    // The glass: two triangles meeting at the waist.
    const GfxPoint glass[] = {
        {x0 + 2, top + 3}, {x1 - 2, top + 3}, {mid + 1, top + 11}, {x1 - 2, bottom - 3},
        {x0 + 2, bottom - 3}, {mid - 1, top + 11},
    };
    // Filled first and outlined after, so the fill does not hide the edge.
    gfx_fill_polygon(glass, 6, BOX_HIGHLIGHT_COLOUR);
    gfx_polygon(glass, 6, BOX_LINE_COLOUR);
    // Sand: a few dots at the neck and a heap in the lower bulb.
    gfx_pixel(mid, top + 12, BOX_LINE_COLOUR);
    gfx_pixel(mid, top + 14, BOX_LINE_COLOUR);
    // The heap widens downwards with dots two pixels apart: 2, 3 and 4 dots in its three rows.
    for (int row = 0; row < 3; ++row)
        for (int dx = -(row + 1); dx <= row + 1; dx += 2)
            gfx_pixel(mid + dx, bottom - 6 + row, BOX_LINE_COLOUR);
}

}  // namespace

void wait_hourglass() {
    const bool busy = dialog_frames_state.please_wait_y == BUSY_PLEASE_WAIT_Y;
    const int x = busy ? BUSY_HOURGLASS_X : HOURGLASS_X;
    // The busy box is tested first, so field_code 9999 has no effect while it is up.
    const int top = busy ? BUSY_HOURGLASS_TOP : module_state.field_code == 9999 ? HOURGLASS_TOP_LOW : HOURGLASS_TOP;
    draw_hourglass_at(x, top);
    // Waits for the clock's second to turn, so the hold lasts up to about a second, depending on
    // when in the second it begins.
    hold_until_second_changes(clock_time_of_day().second);
    // Erases with white and a margin of two pixels around the figure, which suits a white body; on
    // another body colour a white patch would remain.
    gfx_fill_rect(x - 2, top - 2, x + HOURGLASS_WIDTH + 1, top + 24, BOX_WHITE);
    hold_until_second_changes(clock_time_of_day().second);
    draw_hourglass_at(x, top);
}
