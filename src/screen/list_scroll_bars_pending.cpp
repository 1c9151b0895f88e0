// Stand-in for the list scroll bars, not built yet: no bar is drawn (the
// bar's balloons are the list balloons unit's).
#include "list_scroll_bars.h"

void show_list_scrollbars(int32_t) {}
