// The product forecaster's balloon texts where they differ from the shared
// ones: "Selection  screen" with two blanks, "from" red in the scroll bars
// with the list name plain, the category picker's own keys.
#include "forecast_balloons.h"
#include "list_balloons.h"
#include "mouse_help.h"

namespace {

// Each row ties a balloon code to its text, in which a bar parts the lines and braces mark the
// words shown in red. Code 20 has two bars in a row, so its middle line stays empty and "Selection
// screen" falls on the third. The codes are not in rising order (3055 comes before 3005), so no
// search may count on sorted rows. "{from}" ends the third line in 400 to 405 and in 410, but
// opens the fourth in 411 to 415; moving it changes the length of both lines.
constexpr BalloonText TEXTS[] = {
    {12, "Type {Esc} key to|{EXIT} Name|{Selection}  screen", -1, -1, 0},
    {13, "Type {Esc} key to|{EXIT} Product|{Selection}  screen", -1, -1, 0},
    {14, "Type {Esc} key to|{EXIT}|{Selection}  screen", -1, -1, 0},
    {15, "Type {Esc} key to|{EXIT}|{Selection}  screen", -1, -1, 0},
    {16, "Type {F4} key to go to|to {Previous} {Name}|{Selection}  screen", -1, -1, 0},
    {17, "Type {F4} key to go to|to {Previous} {Product}|{Selection}  screen", -1, -1, 0},
    {18, "Type {F4} key to go to|to {Previous}|{Selection}  screen", -1, -1, 0},
    {19, "Type {F4} key to go to|to {Previous}|{Selection}  screen", -1, -1, 0},
    {20, "Type {Esc} key to||{Selection}  screen", -1, -1, 0},
    {29, "Type {F6} key to go|to {Next} {Name}|{Selection}  screen", -1, -1, 0},
    {30, "Type {F6} key to go|to {Next} {Product}|{Selection}  screen", -1, -1, 0},
    {31, "Type {Esc} key to|{EXIT} Customer|{Selection}  screen", -1, -1, 0},
    {32, "Type {F6} key to go|to {Next} {Customer}|{Selection}  screen", -1, -1, 0},
    {34, "Type {Esc} key to|{EXIT} Date|{Selection}  screen", -1, -1, 0},
    {35, "Type {F6} key to go|to {Next} {Date}|{Selection}  screen", -1, -1, 0},
    {36, "Type {F4} key to go to|to {Previous} {Customer}|{Selection}  screen", -1, -1, 0},
    {37, "Type {F4} key to go to|to {Previous} {Date}|{Selection}  screen", -1, -1, 0},
    {38, "Type {F6} key to go|to {Next}|{Selection}  screen", -1, -1, 0},
    {39, "Type {F6} key to go|to {Next}|{Selection}  screen", -1, -1, 0},
    {3040, "Type {F4} key to go to|to {Previous} {Product}|{Category Selection}|screen", -1, -1, 0},
    {3045, "Type {F6} key to go|to {Next} {Product}|{Category Selection}|screen", -1, -1, 0},
    {3055, "Type {Esc} key to||{Selection}  screen", -1, -1, 0},
    {3005, "Type {F2} key to|{Transfer Products}", -1, -1, 0},
    {3050, "Type {F2} key to|{Transfer Product}|{Category}", -1, -1, 0},
    {3320, "Type {Esc} key to|{EXIT} Phone Dialer|screen", -1, -1, 0},
    {400, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} {Names} {from}|Customer Name List", -1, -1, 0},
    {401, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} {Names} {from}|Customer Name List", -1, -1, 0},
    {402, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} {Names} {from}|Customer Name List", -1, -1, 0},
    {403, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} {Dates} {from}|Date List", -1, -1, 0},
    {404, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} {Dates} {from}|Date List", -1, -1, 0},
    {405, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} {Dates} {from}|Date List", -1, -1, 0},
    {410, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} {Products} {from}|Product List", -1, -1, 0},
    {411, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} {Products}|{from} Product List", -1, -1, 0},
    {412, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} {Products}|{from} Product List", -1, -1, 0},
    {413, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} {Categories}|{from} Category List", -1, -1, 0},
    {414, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} {Categories}|{from} Category List", -1, -1, 0},
    {415, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} {Categories}|{from} Category List", -1, -1, 0},
};

}  // namespace

// Hands the balloon code this program's wording by reference. Codes 413 to 415 name categories
// here but reports in the call report, so the texts have to come from the program and not from one
// common table.
const BalloonVocabulary& balloon_vocabulary_hook() {
    // Being static, the object outlives the call, and the returned reference stays valid. The row
    // count is worked out from the array, so an added row is counted without a second edit. The
    // second table is absent, and its null pointer goes with a count of 0. The closing 5 is the
    // colour of plain text, where the stand-alone tickler gives 8.
    static const BalloonVocabulary vocabulary = {TEXTS, static_cast<int>(sizeof TEXTS / sizeof TEXTS[0]), nullptr, 0, 5};
    return vocabulary;
}

// Empty, but still defined, because a call to it would not link otherwise.
void module_balloon_hook(int, int, int) {}

// The second argument is dropped; code and position go on unchanged to the help routine that the
// sales forecaster's hook calls too.
void menu_balloon_hook(int code, int, int x, int y) { forecaster_mouse_help(code, x, y); }
