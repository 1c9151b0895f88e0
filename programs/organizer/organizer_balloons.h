// The balloon texts the stand-alone calendar and tickler share.
#pragma once

#include "mouse_help.h"

extern const BalloonText ORGANIZER_BALLOON_TEXTS[];
extern const int ORGANIZER_BALLOON_TEXT_COUNT;
