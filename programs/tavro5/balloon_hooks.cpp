// The sales forecaster's balloons: the shared texts as they stand.
#include "forecast_balloons.h"
#include "list_balloons.h"
#include "mouse_help.h"

const BalloonVocabulary& balloon_vocabulary_hook() {
    static const BalloonVocabulary vocabulary = {nullptr, 0, nullptr, 0, 5};
    return vocabulary;
}

void module_balloon_hook(int, int, int) {}

void menu_balloon_hook(int code, int, int x, int y) { forecaster_mouse_help(code, x, y); }
