// Reading a stored record field by field (record_fields.h).
#include "record_fields.h"

#include <cstdint>

// Copies the fields in index order through db_read_field and puts a NUL over each one's last byte,
// so every length must be at least 1.
bool read_record_fields(Database* db, void* record, int field_count, const FieldDescriptor* fields) {
    unsigned char* bytes = static_cast<unsigned char*>(record);
    for (int field = 0; field < field_count; field++) {
        const FieldDescriptor& f = fields[field];
        const bool read = db_read_field(db, static_cast<uint16_t>(field), bytes + f.offset) == 0;
        bytes[f.offset + f.length - 1] = '\0';
        if (!read) return false;
    }
    return true;
}
