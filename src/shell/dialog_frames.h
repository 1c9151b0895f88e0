// The pieces every box is drawn from: the box frame with its title tab,
// the store of the screen area under a box (page 1), texts centred on a
// point and drawn piece by piece, the framed badge, the prompt bar of the
// list screens, the busy box, and "Please Wait" with its hourglass.
//
// A box saves the rectangle it covers from page 0 to the same rectangle of
// page 1 before it draws, and copies it back when it closes, so the screen
// comes back pixel for pixel.
#pragma once

// Colours by role.
constexpr int BOX_LINE_COLOUR = 5;       // frame lines and normal text
constexpr int BOX_HIGHLIGHT_COLOUR = 13; // frame highlight
constexpr int BOX_WHITE = 15;            // white body, erase colour
constexpr int BOX_RED = 4;               // key words, error titles
constexpr int BOX_GREY = 7;              // grey body
constexpr int BOX_SHADOW_COLOUR = 8;     // shadow text

// Body styles of draw_box_frame.
constexpr int BOX_BODY_WHITE = 0;
constexpr int BOX_BODY_GREY = 1;
constexpr int BOX_BODY_GREEN = 2;  // colour 10

// The standard box: draw_box_frame (200, 115, 40, 30, 0), the rectangle
// (200, 115)-(440, 225), its title centred at (321, 118).
constexpr int STANDARD_BOX_X = 200;
constexpr int STANDARD_BOX_Y = 115;
constexpr int STANDARD_BOX_X1 = 440;
constexpr int STANDARD_BOX_Y1 = 225;
constexpr int STANDARD_BOX_EXTRA_WIDTH = 40;
constexpr int STANDARD_BOX_EXTRA_HEIGHT = 30;

// The frame of a box from (x, y) to (x + 200 + extra_width,
// y + 80 + extra_height), body white, grey or colour 10 by body_style.
void draw_box_frame(int x, int y, int extra_width, int extra_height, int body_style);

// A box title in BIT5X8 (fixed pitch 6) centred at (321, y).
void draw_box_title(const char* title, int y);

// The standard box with its title at y 118 ("Action Window", "Status
// Window", "Action Menu").
void draw_standard_box(const char* title, int body_style);

// Copies the rectangle (x0, y0)-(x1, y1) of page 0 to the same place of
// page 1, and back.
void save_screen_area(int x0, int y0, int x1, int y1);
void restore_screen_area(int x0, int y0, int x1, int y1);
// The same for the standard box's rectangle.
void save_standard_box_area();
void restore_standard_box_area();

// Two rings of the bell (BEL BEL).
void beep_twice();

// Selects a font of the module state (FONT_HLV13 .. FONT_BIT5X7) with a
// face and letter spacing, left/top aligned.
void use_box_font(int font, int face, int spacing);
// The box fonts as their roles use them: BIT5X8 titles and labels (face
// 48, spacing 6), BIT5X7 hint lines, HLV16 box lines, HLV13 prompts, HLV20
// big titles.
void use_title_font();
void use_hint_font();
void use_line_font();
void use_prompt_font();
void use_big_font();

// One piece of a line: its text and colour.
struct TextPiece {
    const char* text;
    int colour;
};

// Draws the pieces one after another as one line centred on x_centre at
// y, in the current font: each piece placed after the pixel width of the
// pieces before it. The line's whole width goes to text_width and is
// returned.
int draw_pieces_centred(int x_centre, int y, const TextPiece* pieces, int count);
// The same with the centring width given (a stored whole line) instead of
// the pieces' own; text_width is set to it.
int draw_pieces_from(int x_centre, int y, int whole_width, const TextPiece* pieces, int count);
// One text centred on x_centre at y in one colour; its width goes to
// text_width.
int draw_text_centred(int x_centre, int y, const char* text, int colour);
// A heading drawn twice one pixel apart (first colour at x, second at
// x + 1), centred.
void draw_heading_twice(int x_centre, int y, const char* text, int first_colour, int second_colour);

// A framed badge around a centred text text_width_px pixels wide:
// filled colour 5 from (centre_x - w, y) to (centre_x + w + 7, y + 21) and
// from (centre_x - w + 3, y - 2) to (centre_x + w + 10, y + 18),
// w = text_width_px / 2, outlined in colour 12 and one pixel inside in 13.
void draw_button_frame(int centre_x, int y, int text_width_px);
// A form's title in its button frame: HLV16 plain, left-aligned while it is
// measured, the frame at (315, 50), the text centred on x 320 at y 50 in
// the colour.
void draw_form_title(const char* title, int colour);

// The 440 x 31 instruction bar of the list screens: kinds 1 and 5 draw
// "Action Menu" and "Please Make a Selection" / "Selection(s)"; kinds 200
// and 205 only fill the bar white or grey.
void draw_prompt_bar(int kind, int x, int y);

// Kinds of the busy box.
constexpr int BUSY_SAVING = 1;  // "Deleting" while mode_word is 50
constexpr int BUSY_INITIALIZING = 2;
constexpr int BUSY_REINITIALIZING = 3;
constexpr int BUSY_EXPORTING = 5;
constexpr int BUSY_PRINTING = 9;
constexpr int BUSY_CLOSE = 200;
// The small busy notice over (250, 149)-(390, 200); it stays up until
// show_busy_box (BUSY_CLOSE) restores the area.
void show_busy_box(int kind);

// "Please Wait" centred at (320, y + 96) in BIT5X8 face 49.
void draw_please_wait(int y);

// The hourglass under "Please Wait" at x 311..327, top y 183 (202 while
// field_code is 9999): drawn, held one second of the time of day, erased,
// held one more second, drawn again. Returns with it shown. Each hold
// sleeps.
void wait_hourglass();
