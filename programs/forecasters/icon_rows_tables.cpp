// The forecasters' build of the icon rows: the common rules (module 4
// draws its own key captions through its hook).
#include "icon_rows.h"

const IconRowsBuild icon_rows_build = {ICON_ROWS_CAPTIONS_COMMON, ICON_ROWS_FILL_COMMON, 0, false};
