// The forecast grid's balloon texts.
#pragma once

constexpr int GRID_BALLOON_LINES = 4;
constexpr int GRID_BALLOON_LINE_SIZE = 40;

// The lines of the grid balloon of code (81..96, 101..116, 141..145,
// 151..155) for a forecast of type 1..4. Returns how many lines it wrote,
// 0 for a code that has no grid balloon.
int forecast_grid_balloon_lines(int code, int type, char lines[GRID_BALLOON_LINES][GRID_BALLOON_LINE_SIZE]);
// Writes the grid balloon of code into the frame open at (x, y).
void forecast_grid_mouse_help(int code, int x, int y);

// A key balloon's line: up to four parts, key words marked 1.
struct KeyBalloonPart {
    const char* text;
    int key_word;
};
struct KeyBalloonLine {
    KeyBalloonPart parts[4];
};
// The lines of key balloon code (1, 135, 136, 137); their count, 0 for
// any other code.
int forecaster_key_balloon(int code, const KeyBalloonLine** lines);
// Opens the key balloon of code at (x, y) as a framed mouse-help balloon
// with its lines; code 1000 closes the open balloon (the standard close).
void forecaster_mouse_help(int code, int x, int y);
