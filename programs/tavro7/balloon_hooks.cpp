// The sales call report's balloon texts where they differ from the shared
// ones: its nouns, its own keys, the transfer keys (printing keys while
// the report prints), its transfer icons and the report list's bar.
#include "list_balloons.h"
#include "module_state.h"
#include "mouse_help.h"

namespace {

// Codes 3005, 3015, 3101, 3102 and 3103 each stand twice, first with MODE_PRINT and then with -1,
// so a code alone does not settle the text. Code 3015, for example, reads "Print Names" in the
// MODE_PRINT row and "Transfer Names" in the other. The narrower row comes first in each pair;
// keep that order and change both rows together when a key's use changes.
constexpr BalloonText TEXTS[] = {
    {15, "Type {Esc} key to|{EXIT} Report|{Selection} screen", -1, -1, 0},
    {19, "Type {F4} key to go to|to {Previous} {Report}|{Selection} screen", -1, -1, 0},
    {39, "Type {F6} key to go|to {Next} {Report}|{Selection} screen", -1, -1, 0},
    {20, "Type {Esc} key to|{EXIT}|{Selection} screen", -1, -1, 0},
    {3030, "Type {F6} key to go|to {Next} {Sales Call}|Report screen", -1, -1, 0},
    {3035, "Type {F6} key to go|to {Previous} {Sales Call}|Report screen", -1, -1, 0},
    {3040, "Type {Esc} key to|{EXIT} to {Sales Call}|{Report} Main Menu", -1, -1, 0},
    {3320, "Type {Esc} key to|{EXIT} Phone Dialer|screen", -1, -1, 0},
    {3330, "Type {Esc} key to|{EXIT} Customer|Transfer Utility", -1, -1, 0},
    {3340, "Type {Esc} key to|{EXIT} Product|Transfer Utility", -1, -1, 0},
    {3005, "Type {F2} key to|{Print Products}", MODE_PRINT, -1, 0},
    {3015, "Type {F2} key to|{Print Names}", MODE_PRINT, -1, 0},
    {3101, "Type {F2} key to|{Print Calendar Events}", MODE_PRINT, -1, 0},
    {3102, "Type {F2} key to|{Print Activity Tickler}|{Events}", MODE_PRINT, -1, 0},
    {3103, "Type {F2} key to|{Print Report(s)}", MODE_PRINT, -1, 0},
    {3005, "Type {F2} key to|{Transfer Products}", -1, -1, 0},
    {3015, "Type {F2} key to|{Transfer Names}", -1, -1, 0},
    {3101, "Type {F2} key to|{Transfer Calendar Events}", -1, -1, 0},
    {3102, "Type {F2} key to|{Transfer Activity Tickler}|{Events}", -1, -1, 0},
    {3103, "Type {F2} key to|{Transfer Report(s)}", -1, -1, 0},
    {2060, "Left Mouse Button|Starts {Contact Transfer}|Right Mouse Button|Displays {Key Icon}", -1, -1, 0},
    {2070, "Left Mouse Button|Starts {Product Transfer}|Right Mouse Button|Displays {Key Icon}", -1, -1, 0},
    {413, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} {Reports} from|{Sales Call Report List}", -1, -1, 0},
    {414, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} {Reports} from|{Sales Call Report List}", -1, -1, 0},
    {415, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} {Reports} from|{Sales Call Report List}", -1, -1, 0},
};

}  // namespace

// One wording serves both printing and transfer: the function tests no mode itself, and the choice
// rests on the values in the rows.
const BalloonVocabulary& balloon_vocabulary_hook() {
    // Built once and kept for the whole run, so callers may hold the reference. The count takes in
    // both rows of each doubled code, 25 in all. No second table is given, hence null and 0.
    static const BalloonVocabulary vocabulary = {TEXTS, static_cast<int>(sizeof TEXTS / sizeof TEXTS[0]), nullptr, 0, 5};
    return vocabulary;
}

// Does nothing: this program adds no balloon of its own through this slot.
void module_balloon_hook(int, int, int) {}

// Also empty, unlike the forecasters' version, which passes the code on to their own mouse help.
void menu_balloon_hook(int, int, int, int) {}
