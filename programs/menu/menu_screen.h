// The main menu's screen: its frame, lists, prompts and boxes, drawn on
// page 0 with the suite's fonts, answering keys and the mouse.
#pragma once

#include <string>
#include <vector>

#include "platform/text.h"

struct MenuFonts {
    Font small;   // HLV13
    Font medium;  // HLV16
    Font large;   // HLV20
};

// One input: a key (code, and scan when code is 0) or a mouse click.
enum MenuInputKind { INPUT_KEY, INPUT_CLICK, INPUT_RIGHT_CLICK };
struct MenuInput {
    MenuInputKind kind;
    int code;
    int scan;
    int x;
    int y;
};

// Waits (sleeping) for the next key or click.
MenuInput wait_menu_input();

// True for Esc or a right click: back out.
bool is_back_out(const MenuInput& input);

// A list of `rows` rows from (left, top), each `row_height` high and
// `width` wide: which row the point (px, py) falls on, or -1.
int list_row_at(int left, int top, int width, int row_height, int rows, int px, int py);

// A box in the middle of the screen with a title and a list to choose
// from; Up, Down, PgUp, PgDn, Home, End move, Enter or a click chooses,
// Esc or a right click gives up (-1). start is the row first marked.
int choose_from_list(const MenuFonts& fonts, const char* title,
                     const std::vector<std::string>& items, int start);

// A box with a title and one line to type up to max_length characters
// into; Enter takes it (true), Esc gives up (false).
bool type_line(const MenuFonts& fonts, const char* title, std::string* text, size_t max_length);

// A box with lines of text, closed by any key or click.
void show_notice_box(const MenuFonts& fonts, const std::vector<std::string>& lines);

// The screen under a box is kept on page 1 while it is open.
void save_screen_under_box();
void restore_screen_under_box();
