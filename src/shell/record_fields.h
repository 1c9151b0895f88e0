// A stored record read field by field: each field into its own place in
// the caller's buffer and never past it, so a file of longer records cannot
// write beyond the buffer, and each field's last byte NUL.
#pragma once

#include "database.h"

// The current record of db into record (laid out as fields says). False at
// the first field that cannot be read (that field is still ended with NUL;
// those after it are left as they were).
bool read_record_fields(Database* db, void* record, int field_count, const FieldDescriptor* fields);
