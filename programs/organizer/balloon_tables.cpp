// The balloon texts the stand-alone calendar and tickler share where they
// differ from the shared ones: "Selection screen" under Esc and F6, orders
// and reports for nouns, the order and report lists' bars.
#include "mouse_help.h"
#include "organizer_balloons.h"

const BalloonText ORGANIZER_BALLOON_TEXTS[] = {
    {1, "Type {Esc} key to||{Selection} screen", -1, -1, 0},
    {4, "Type {F6} key to go||{Selection} screen", -1, -1, 0},
    {14, "Type {Esc} key to|{EXIT} {Order}|{Selection} screen", -1, -1, 0},
    {15, "Type {Esc} key to|{EXIT} {Report}|{Selection} screen", -1, -1, 0},
    {18, "Type {F4} key to go to|to {Previous} {Order}|{Selection} screen", -1, -1, 0},
    {19, "Type {F4} key to go to|to {Previous} {Report}|{Selection} screen", -1, -1, 0},
    {38, "Type {F6} key to go|to {Next} {Order}|{Selection} screen", -1, -1, 0},
    {39, "Type {F6} key to go|to {Next} {Report}|{Selection} screen", -1, -1, 0},
    {3320, "Type {Esc} key to|{EXIT} Phone Dialer|screen", -1, -1, 0},
    {406, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} {Orders} from|{Order List}", -1, -1, 0},
    {407, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} {Orders} from|{Order List}", -1, -1, 0},
    {408, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} {Orders} from|{Order List}", -1, -1, 0},
    {413, "Click on Scroll Bar or|Up Arrow to Scroll Up|{16 New} {Reports} from|{Sales Call Report List}", -1, -1, 0},
    {414, "Click on Scroll Bar or|Drag Scroll Button to|{List 16 New} {Reports} from|{Sales Call Report List}", -1, -1, 0},
    {415, "Click on Scroll Bar or|Down Arrow to Scroll|Down {16 New} {Reports} from|{Sales Call Report List}", -1, -1, 0},
};

const int ORGANIZER_BALLOON_TEXT_COUNT = static_cast<int>(sizeof ORGANIZER_BALLOON_TEXTS / sizeof ORGANIZER_BALLOON_TEXTS[0]);
