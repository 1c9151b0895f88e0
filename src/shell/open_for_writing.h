// A database opened for writing: read/write, and made first when it is
// missing, with its "Creating" ... "Database" notice (message 29 + its
// number) up while it is made and opened again.
#pragma once

#include <cstdint>

#include "database.h"

struct WritableDatabase {
    const char* file;
    uint16_t record_size;
    uint16_t field_count;
    const FieldDescriptor* fields;
    int db_number;         // the notice 29 + n and the status codes 0 + n (open), 40 + n (create)
    uint32_t pause_ticks;  // how long the notice stays after the file opened
};

// Opens the file "r+"; a missing file is made (create_for_writing). A
// failure gives nullptr and the status code of its box in *status: an
// open that fails for another reason than a missing file, or fails again
// after the file was made, gives the open code; a failed make the create
// code. The notice is closed before the caller shows any box.
Database* open_for_writing(const WritableDatabase& w, int* status);

// The missing file made and opened "r+", with the notice (as above).
Database* create_for_writing(const WritableDatabase& w, int* status);
