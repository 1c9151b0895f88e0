// The file and directory helpers: existence, opening a regular file,
// listing, removing, making.
#include "files.h"

#include "test_processes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Each test works in a temporary directory of its own, made before its body and removed with its
// contents afterwards, so names can repeat between tests.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = make_temp_dir();
        // A fatal failure here keeps the test body from running. With an empty dir, at("D") would
        // name "/D" in the root directory.
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { remove_tree(dir); }
    // Returns a temporary string, so a pointer from at(name).c_str() is valid only until the end
    // of the full expression that makes it.
    std::string at(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

TEST_F(FilesTest, ExistsForFilesAndDirectoriesNotForMissingNames) {
    ASSERT_TRUE(write_file(at("CALENDAR.TDB"), "x"));
    ASSERT_EQ(directory_make(at("VIDEOBUF").c_str()), 0);
    EXPECT_TRUE(file_exists(at("CALENDAR.TDB").c_str()));
    EXPECT_TRUE(file_exists(at("VIDEOBUF").c_str()));
    // The same name in other letter case must be missing, so the temporary directory has to be on
    // a case-sensitive file system.
    EXPECT_FALSE(file_exists(at("calendar.tdb").c_str()));
    EXPECT_FALSE(file_exists(at("MISSING").c_str()));
    EXPECT_TRUE(directory_exists(at("VIDEOBUF").c_str()));
    EXPECT_FALSE(directory_exists(at("CALENDAR.TDB").c_str()));
}

// Only a regular file opens for reading; a FIFO without a writer, an
// endless device and a directory are refused at once, and a link to a
// regular file is followed.
TEST_F(FilesTest, OpensOnlyRegularFilesForReading) {
    ASSERT_TRUE(write_file(at("IN.TXT"), "03-15-01|A\n"));
    ASSERT_EQ(symlink(at("IN.TXT").c_str(), at("LINK.TXT").c_str()), 0);
    ASSERT_EQ(mkfifo(at("FIFO.TXT").c_str(), 0644), 0);
    // A link to a device is refused while LINK.TXT opens, so what counts is the type of the link's
    // target.
    ASSERT_EQ(symlink("/dev/zero", at("ZERO.TXT").c_str()), 0);
    ASSERT_EQ(directory_make(at("DIR.TXT").c_str()), 0);
    for (const char* name : {"IN.TXT", "LINK.TXT"}) {
        SCOPED_TRACE(name);
        std::FILE* f = open_regular_file(at(name).c_str());
        ASSERT_NE(f, nullptr);
        // The line has 11 characters with its line feed, 12 with the closing zero, so one fgets
        // call takes it whole.
        char line[16] = {};
        EXPECT_NE(std::fgets(line, sizeof line, f), nullptr);
        EXPECT_STREQ(line, "03-15-01|A\n");
        std::fclose(f);
    }
    for (const char* name : {"FIFO.TXT", "ZERO.TXT", "DIR.TXT", "MISSING.TXT"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(open_regular_file(at(name).c_str()), nullptr);
    }
    EXPECT_EQ(open_regular_file(nullptr), nullptr);
}

TEST_F(FilesTest, ListsOnlyRegularFilesSortedByByteValue) {
    for (const char* name : {"b 2", "ABCDEFGH", "a10", "a9", "Z", ".hidden", "with space.txt"})
        ASSERT_TRUE(write_file(at(name), "data"));
    ASSERT_EQ(directory_make(at("SUBDIR").c_str()), 0);
    // Its target is a regular file, yet the link is left out of the listing, although
    // open_regular_file follows such links.
    ASSERT_EQ(symlink(at("a9").c_str(), at("link").c_str()), 0);
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);

    std::vector<std::string> names;
    ASSERT_EQ(directory_list_files(dir.c_str(), &names), 7);
    // Bytes are compared, not numbers or letters without case: '.' (46), 'A' (65), 'Z' (90), 'a'
    // (97). "a10" precedes "a9" because '1' (49) is below '9' (57).
    std::vector<std::string> expected = {".hidden", "ABCDEFGH", "Z", "a10", "a9", "b 2", "with space.txt"};
    EXPECT_EQ(names, expected);
}

TEST_F(FilesTest, ListingAnEmptyOrMissingDirectory) {
    // The old entry shows that a listing replaces what the vector held; the second one below shows
    // that a failed call empties it too.
    std::vector<std::string> names = {"left over"};
    EXPECT_EQ(directory_list_files(dir.c_str(), &names), 0);
    EXPECT_TRUE(names.empty());

    names = {"left over"};
    EXPECT_EQ(directory_list_files(at("VIDEOBUF").c_str(), &names), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(names.empty());

    ASSERT_TRUE(write_file(at("PLAIN"), "x"));
    EXPECT_EQ(directory_list_files(at("PLAIN").c_str(), &names), -1);
}

TEST_F(FilesTest, RemovesADirectorysFilesThenTheDirectory) {
    std::string videobuf = at("VIDEOBUF");
    ASSERT_EQ(directory_make(videobuf.c_str()), 0);
    for (const char* name : {"ABCDEFGH", "QWERTYUI", "name 12"})
        ASSERT_TRUE(write_file(videobuf + "/" + name, "swap"));
    // A subdirectory is neither removed nor counted by directory_remove_files, hence 3 for four
    // entries.
    ASSERT_EQ(directory_make((videobuf + "/INNER").c_str()), 0);

    // A directory with entries is not removed.
    EXPECT_EQ(directory_remove(videobuf.c_str()), -1);
    EXPECT_EQ(directory_remove_files(videobuf.c_str()), 3);
    std::vector<std::string> names;
    EXPECT_EQ(directory_list_files(videobuf.c_str(), &names), 0);
    EXPECT_TRUE(directory_exists((videobuf + "/INNER").c_str()));

    // INNER has to go first, since its parent can be removed only once empty.
    EXPECT_EQ(directory_remove((videobuf + "/INNER").c_str()), 0);
    EXPECT_EQ(directory_remove(videobuf.c_str()), 0);
    EXPECT_FALSE(file_exists(videobuf.c_str()));
    // A missing directory gives -1, not a count of 0.
    EXPECT_EQ(directory_remove_files(videobuf.c_str()), -1);
}

TEST_F(FilesTest, RemoveAndMakeReportFailures) {
    ASSERT_TRUE(write_file(at("CALENDAR.PRN"), "report"));
    EXPECT_EQ(file_remove(at("CALENDAR.PRN").c_str()), 0);
    EXPECT_FALSE(file_exists(at("CALENDAR.PRN").c_str()));
    EXPECT_EQ(file_remove(at("CALENDAR.PRN").c_str()), -1);
    EXPECT_EQ(errno, ENOENT);

    ASSERT_EQ(directory_make(at("D").c_str()), 0);
    // A directory that already exists is a failure, so callers must tell EEXIST apart themselves.
    EXPECT_EQ(directory_make(at("D").c_str()), -1);
    EXPECT_EQ(errno, EEXIST);
    // A directory is not removed as a file.
    EXPECT_EQ(file_remove(at("D").c_str()), -1);
    EXPECT_TRUE(directory_exists(at("D").c_str()));
    // Missing parents are not created on the way.
    EXPECT_EQ(directory_make(at("NO/SUCH/PARENT").c_str()), -1);
}

}  // namespace
