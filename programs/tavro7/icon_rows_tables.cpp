// The sales call report's build of the icon rows: caption sets 1 and 7 on
// the two form pages.
#include "icon_rows.h"

const IconRowsBuild icon_rows_build = {ICON_ROWS_CAPTIONS_CALL, ICON_ROWS_FILL_COMMON, 0, false};
