// Databases of a directory written through the engine in the test's own
// process (where tdbtool cannot give the fields a program expects): the
// working directory changed for a while, and records put into a database
// that is created with its fields when missing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database.h"

// The working directory is dir for the life of the object, then the one
// before again.
class InDirectory {
public:
    explicit InDirectory(const std::string& dir) {
        if (getcwd(previous_, sizeof previous_) == nullptr) previous_[0] = '\0';
        EXPECT_NE(previous_[0], '\0');
        EXPECT_EQ(chdir(dir.c_str()), 0) << dir;
    }
    ~InDirectory() {
        if (previous_[0] != '\0') {
            EXPECT_EQ(chdir(previous_), 0);
        }
    }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    char previous_[4096];
};

// The bytes of a record struct.
template <class Record>
std::string record_of(const Record& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// Puts records (each of record_size bytes) into a database of dir,
// creating it with these fields when it is missing; the database is
// write-locked (waiting) while they go in.
inline void insert_with_engine(const std::string& dir, const char* file, uint16_t record_size, int field_count,
                               const FieldDescriptor* fields, const std::vector<std::string>& records) {
    InDirectory in(dir);
    if (access(file, F_OK) != 0) {
        ASSERT_EQ(db_create(file, record_size, field_count, fields), 0) << file;
    }
    Database* db = db_open(file, "r+", field_count, fields);
    ASSERT_NE(db, nullptr) << file;
    EXPECT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
    for (const std::string& r : records) {
        EXPECT_EQ(r.size(), record_size) << file;
        EXPECT_EQ(db_insert(db, r.data()), 0) << file;
    }
    EXPECT_EQ(db_close(db), 0);
}
