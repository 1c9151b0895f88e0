// The expense manager's balloon texts where they differ from the shared
// ones: orders and reports for nouns, "Information" on the saving keys,
// the employee printout keys, shorter scroll-bar texts.
#include "list_balloons.h"
#include "module_state.h"
#include "mouse_help.h"

namespace {

// Code 3022 stands twice: the row bound to MODULE_EXPENSE and 500 offers the expense types under
// F9, and the open row after it, with -1 and 0, offers printing without saving. The bound row has
// to stay ahead if rows are tried from the top. Codes 2, 8 and 26 share one text, as do 3 and 22,
// so a change of wording must be made in each of them.
constexpr BalloonText TEXTS[] = {
    {1, "Type {Esc} key to||{Selection} screen", -1, -1, 0},
    {4, "Type {F6} key to go||{Selection} screen", -1, -1, 0},
    {2, "Type {F2} key to {SAVE}|and  {EXIT} Information|Entry Screen", -1, -1, 0},
    {8, "Type {F2} key to {SAVE}|and  {EXIT} Information|Entry Screen", -1, -1, 0},
    {26, "Type {F2} key to {SAVE}|and  {EXIT} Information|Entry Screen", -1, -1, 0},
    {3, "Type {F3} key to {SAVE}|and  {CLEAR} Information|Entry Screen", -1, -1, 0},
    {22, "Type {F3} key to {SAVE}|and  {CLEAR} Information|Entry Screen", -1, -1, 0},
    {14, "Type {Esc} key to|{EXIT} {Order}|{Selection} screen", -1, -1, 0},
    {15, "Type {Esc} key to|{EXIT} {Report}|{Selection} screen", -1, -1, 0},
    {18, "Type {F4} key to go to|to {Previous} {Order}|{Selection} screen", -1, -1, 0},
    {19, "Type {F4} key to go to|to {Previous} {Report}|{Selection} screen", -1, -1, 0},
    {38, "Type {F6} key to go|to {Next} {Order}|{Selection} screen", -1, -1, 0},
    {39, "Type {F6} key to go|to {Next} {Report}|{Selection} screen", -1, -1, 0},
    {20, "Type {Esc} key to|{EXIT} to {Expense Report}|Main Menu", -1, -1, 0},
    {3022, "Type {F9} key to Display|{Expense Types}", -1, MODULE_EXPENSE, 500},
    {3022, "Type {F9} key to {Print}|Employee Information|{Without Saving}", -1, -1, 0},
    {3023, "Type {F2} key to {SAVE}|and  {Print}|Employee Information", -1, -1, 0},
    {3320, "Type {Esc} key to|{EXIT} Phone Dialer|screen", -1, -1, 0},
    {400, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} {Names} from", -1, -1, 0},
    {401, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} {Names} from", -1, -1, 0},
    {402, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} {Names} from", -1, -1, 0},
    {410, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} from", -1, -1, 0},
    {411, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New}", -1, -1, 0},
    {412, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New}", -1, -1, 0},
};

}  // namespace

// Gives out the table above as the program's only wording of its own; the conditions in its rows
// are not tested here.
const BalloonVocabulary& balloon_vocabulary_hook() {
    // The size is taken from the array itself, so it works only while TEXTS is an array and not a
    // pointer. The null second table must keep its count of 0.
    static const BalloonVocabulary vocabulary = {TEXTS, static_cast<int>(sizeof TEXTS / sizeof TEXTS[0]), nullptr, 0, 5};
    return vocabulary;
}

// Left empty, since the expense manager's own texts all go through the table.
void module_balloon_hook(int, int, int) {}

// Takes the code and position but draws nothing.
void menu_balloon_hook(int, int, int, int) {}
