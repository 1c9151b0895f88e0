// The stand-alone calendar's and tickler's build of the icon rows: the day
// screen's captions, and with the row off the areas (96, 45)-(195, 73) and
// (485, 45)-(584, 73) cleared.
#include "icon_rows.h"

const IconRowsBuild icon_rows_build = {ICON_ROWS_CAPTIONS_COMMON, ICON_ROWS_FILL_STANDALONE, 0, false};
