// The icon rows after a utility or a Tapbox switch, and an icon flipped
// between its picture and its key cap. Where the utility icons stand and
// in which modules they show is the program's field_mouse_build (its click
// zones); what else differs between the programs is its icon_rows_build
// (programs/<prog>/icon_rows_tables.cpp).
#pragma once

// Kind 0 redraws both icon rows completely; 1, 2, 3 only the tickler,
// calendar or dialer icon.
void redraw_icon_rows(int key_icon_switch, int kind);
// Flag 0: the icon (1..6) as its key cap, answers 1; flag 1: as its
// picture, answers 0.
int flip_utility_icon(int flag, int icon);
// The icon of a utility (1..3) at its place on this screen, in its normal
// or pressed look (picture or key cap as utility_key_caps says); nothing
// where the screen shows no such icon.
void draw_utility_icon_at_place(int utility, bool pressed);
// The Activity Tickler, Calendar and Phone Dialer icons of a module screen
// that shows all three at their standard places: the top row (x 25, 75,
// 125; y 45), or with the Tapbox row off the bottom band (x 158, 300, 442;
// y 305); each in its normal look, picture or key cap as utility_key_caps
// says.
void draw_three_utility_icons();

// How a program's build of the icon rows differs (programs/tavroN/).
constexpr int ICON_ROWS_CAPTIONS_COMMON = 0;  // caption set 54 in modules 7 and 8
constexpr int ICON_ROWS_CAPTIONS_EXPENSE = 1; // 60 in module 6, 22 on field 699, else 54
constexpr int ICON_ROWS_CAPTIONS_CALL = 2;    // 1 on 511 / 512, 7 on 521 / 522, else 54
constexpr int ICON_ROWS_FILL_COMMON = 0;      // row off: icon area and the right area grey
constexpr int ICON_ROWS_FILL_EXPENSE = 1;     // only one area: the right one on 699
constexpr int ICON_ROWS_FILL_STANDALONE = 2;  // (96, 45)-(195, 73) and the right area

struct IconRowsBuild {
    int captions;       // ICON_ROWS_CAPTIONS_*
    int row_off_fill;   // ICON_ROWS_FILL_*
    int caption_pause;  // clock ticks after the captions (expense build: 4)
    bool no_icons_on_personal_info;  // field 699 shows no utility icons
};
extern const IconRowsBuild icon_rows_build;

