// The expense manager's build of the icon rows: caption set 60 in the
// expense module, 22 on the personal information (which shows no utility
// icons), a pause of 4 ticks after the captions.
#include "icon_rows.h"

const IconRowsBuild icon_rows_build = {ICON_ROWS_CAPTIONS_EXPENSE, ICON_ROWS_FILL_EXPENSE, 4, true};
