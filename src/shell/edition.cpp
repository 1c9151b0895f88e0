// The edition number of this build.
#include "edition.h"

int get_edition() { return EDITION; }
