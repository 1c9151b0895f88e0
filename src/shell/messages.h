// The numbered boxes that the start-up and the hand-back show: message
// boxes by message number, database status boxes by status code, and the
// start-error box.
#pragma once

#include "message_boxes.h"
#include "status_boxes.h"
