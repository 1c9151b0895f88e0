// The mouse-help balloons: the framed "mouse help" box, its texts by code,
// and the calendar and tickler line texts drawn into an open frame.
#pragma once

// Opens with frame and title only; the caller draws its own text.
constexpr int BALLOON_FRAME_ONLY = 60;
constexpr int BALLOON_WIDTH_PIXELS = 151;
constexpr int BALLOON_HEIGHT_PIXELS = 57;

// One balloon text. `rows` holds the rows separated by '|' (an empty row
// between two bars); the pieces drawn in red are between braces, the rest
// in the plain colour. An entry holds only where its conditions do:
// `mode` (mode_word, -1 any), `module` (module_id, -1 any) and
// `edition_from` (the edition number at least, 0 any).
struct BalloonText {
    int code;
    const char* rows;
    int mode;
    int module;
    int edition_from;
};

// A program's vocabulary: the texts where it differs from the shared ones
// (its own, then those it shares with a sister program, looked up first,
// in order), and the colour of the plain text of the key, icon and
// scroll-bar families.
struct BalloonVocabulary {
    const BalloonText* texts;
    int count;
    const BalloonText* sister_texts;
    int sister_count;
    int plain_colour;
};

// Hooks: every program defines these.
//
// The program's vocabulary ({nullptr, 0, nullptr, 0, 5} where it uses the
// shared texts as they stand).
const BalloonVocabulary& balloon_vocabulary_hook();

// Hook: a program's own text for codes 901..919, drawn into the open
// frame at (x, y). Every program defines it (empty: the frame stays empty).
void module_balloon_hook(int code, int x, int y);

// The empty framed balloon with its title at (x, y).
void draw_mouse_help_frame(int x, int y);

// The text of a calendar hour line (140..155) or a tickler activity line
// (160..167), drawn into the balloon open at (x, y).
void draw_calendar_line_balloon(int code, int x, int y);
void draw_tickler_line_balloon(int code, int x, int y);

// Draws rows (the BalloonText layout) into the balloon open at (x, y),
// each centred, in the balloon font after clearing the text area.
void draw_mouse_help_rows(const char* rows, int x, int y);

// Whether a balloon is open now (opened and not yet closed).
bool mouse_help_open();
