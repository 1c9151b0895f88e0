// The colour numbers of the 16-colour palette that every screen draws in:
// the few plain colours by name, and the colours a role takes on every
// screen (the lines and texts of frames, titles, the work area's fills).
#pragma once

// Plain colours.
constexpr int RED = 4;
constexpr int GREY = 7;
constexpr int WHITE = 15;

// Roles.
constexpr int LINE_COLOUR = 5;    // frame lines and plain text
constexpr int TITLE_COLOUR = 14;  // a screen's title
constexpr int WORK_GREY = 7;      // the work area filled grey
constexpr int WORK_WHITE = 15;    // the work area filled white (a print screen)
