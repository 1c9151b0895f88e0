// The stand-alone tickler's balloons: its own Esc text on the activity
// screen, the texts it shares with the calendar, plain text in colour 8.
#include "list_balloons.h"
#include "organizer_balloons.h"

namespace {

constexpr BalloonText TEXTS[] = {
    {6, "Type {Esc} key to|{EXIT} {Activity}|Information screen", -1, -1, 0},
};

}  // namespace

const BalloonVocabulary& balloon_vocabulary_hook() {
    static const BalloonVocabulary vocabulary = {TEXTS, 1, ORGANIZER_BALLOON_TEXTS, ORGANIZER_BALLOON_TEXT_COUNT, 8};
    return vocabulary;
}

void module_balloon_hook(int, int, int) {}

void menu_balloon_hook(int, int, int, int) {}
