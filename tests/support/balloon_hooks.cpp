// Empty fillers of the balloons' hooks: the shared texts.
#include "list_balloons.h"
#include "mouse_help.h"

const BalloonVocabulary& balloon_vocabulary_hook() {
    static const BalloonVocabulary vocabulary = {nullptr, 0, nullptr, 0, 5};
    return vocabulary;
}

void module_balloon_hook(int, int, int) {}

void menu_balloon_hook(int, int, int, int) {}
