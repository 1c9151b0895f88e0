// The stand-alone calendar's balloons: the texts it shares with the tickler.
#include "list_balloons.h"
#include "organizer_balloons.h"

const BalloonVocabulary& balloon_vocabulary_hook() {
    static const BalloonVocabulary vocabulary = {nullptr, 0, ORGANIZER_BALLOON_TEXTS, ORGANIZER_BALLOON_TEXT_COUNT, 5};
    return vocabulary;
}

void module_balloon_hook(int, int, int) {}

void menu_balloon_hook(int, int, int, int) {}
