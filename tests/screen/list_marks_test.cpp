// The marks a list's walk starts from: a page read from a mark holds the
// records a walk from the first record gives for that page, a step to the
// next or the previous page walks about one page whatever the page, and a
// file that changed under the marks is walked from its first record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database.h"
#include "list_marks.h"

namespace {

constexpr uint16_t RECORD_SIZE = 20;
constexpr int32_t PAGE = 16;

class ListMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/list-marks-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        field = FieldDescriptor{0, 11, 24, FIELD_INDEXED | FIELD_UNIQUE, {}};
        std::snprintf(field.index_name, sizeof field.index_name, "%s/LIST.TDX", dir.c_str());
        path = dir + "/LIST.TDB";
        ASSERT_EQ(db_create(path.c_str(), RECORD_SIZE, 1, &field), 0);
        list_marks_reset(marks);
    }
    void TearDown() override {
        for (const char* name : {"/LIST.TDB", "/LIST.TDX", "/LIST.TDJ"}) unlink((dir + name).c_str());
        rmdir(dir.c_str());
    }

    static std::string key_of(int n) {
        char key[12];
        std::snprintf(key, sizeof key, "K%06d", n);
        return key;
    }
    // Stores the records of these numbers, in this order.
    void store(const std::vector<int>& numbers) {
        Database* db = db_open(path.c_str(), "r+", 1, &field);
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
        for (int n : numbers) {
            char record[RECORD_SIZE] = {};
            const std::string key = key_of(n);
            std::memcpy(record, key.data(), key.size());
            ASSERT_EQ(db_insert(db, record), 0) << n;
        }
        ASSERT_EQ(db_close(db), 0);
    }
    void remove_key(int n) {
        Database* db = db_open(path.c_str(), "r+", 1, &field);
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
        char key[11] = {};
        std::memcpy(key, key_of(n).data(), 7);
        ASSERT_EQ(db_find(db, 0, key), 1);
        ASSERT_EQ(db_delete_current(db), 0);
        ASSERT_EQ(db_close(db), 0);
    }

    // The keys of page p (from 1) read as a list screen reads them: from
    // the nearest mark, marking the page starts it passes. `steps` gets
    // the records walked.
    std::vector<std::string> page(int32_t p, int* steps) {
        std::vector<std::string> keys;
        Database* db = db_open(path.c_str(), "r", 1, &field);
        EXPECT_NE(db, nullptr);
        if (db == nullptr) return keys;
        EXPECT_EQ(db_lock(db, DB_LOCK_READ), 0);
        const int32_t count = db_record_count(db);
        const int32_t first = (p - 1) * PAGE;
        int32_t at = list_walk_start(marks, db, 0, first, count);
        EXPECT_GE(at, 0);
        EXPECT_LE(at, first);
        *steps = 0;
        // As the pickers walk: the start of the page after is marked too.
        for (; at >= 0 && at < count; at++) {
            list_walk_mark(marks, db, 0, at);
            if (at >= first + PAGE) break;
            if (at >= first) {
                char key[12] = {};
                EXPECT_EQ(db_read_field(db, 0, key), 0);
                keys.emplace_back(key);
            }
            ++*steps;
            EXPECT_EQ(db_next(db, 0), 0);
        }
        EXPECT_EQ(db_close(db), 0);
        return keys;
    }
    // Page p of the numbers stored, in key order.
    static std::vector<std::string> expected(std::vector<int> numbers, int32_t p) {
        std::sort(numbers.begin(), numbers.end());
        std::vector<std::string> keys;
        for (int32_t i = (p - 1) * PAGE; i < p * PAGE && i < static_cast<int32_t>(numbers.size()); i++)
            keys.push_back(key_of(numbers[static_cast<size_t>(i)]));
        return keys;
    }

    std::string dir, path;
    FieldDescriptor field{};
    ListMarks marks{};
};

// 5,000 records stored out of key order (313 pages, more page starts than
// the marks keep, so the table thins to every other page): pages stepped
// forward, a jump near the end, steps back from it and a jump back; each
// holds its records in key order, and a step beside a page read walks at
// most its own page and the one the marks skip.
TEST_F(ListMarksTest, PagesFromMarksAreThePagesOfAWalkFromTheFirstRecord) {
    std::vector<int> numbers;
    for (int i = 0; i < 5000; i++) numbers.push_back((i * 37) % 5000);
    store(numbers);
    struct Step {
        int32_t page;
        int most_steps;  // 0: no bound (the first walk to a page far off)
    };
    const Step steps[] = {{1, PAGE},      {2, PAGE},      {3, PAGE},     {40, 0},       {41, PAGE},
                          {313, 0},       {312, 2 * PAGE}, {311, 3 * PAGE}, {310, 3 * PAGE}, {150, 3 * PAGE},
                          {151, 3 * PAGE}, {1, PAGE}};
    for (const Step& s : steps) {
        int walked = 0;
        EXPECT_EQ(page(s.page, &walked), expected(numbers, s.page)) << "page " << s.page;
        if (s.most_steps > 0) {
            EXPECT_LE(walked, s.most_steps) << "page " << s.page;
        }
    }
    EXPECT_GT(marks.stride, 1) << "the table was thinned";
}

// A record deleted and another stored in its place (the same count, its
// block used again for a key that sorts elsewhere): the marks no longer
// hold, and the page is the one a walk from the first record gives.
TEST_F(ListMarksTest, AFileChangedUnderTheMarksIsWalkedFromItsFirstRecord) {
    std::vector<int> numbers;
    for (int i = 0; i < 200; i++) numbers.push_back(2 * i);
    store(numbers);
    int walked = 0;
    for (int32_t p = 1; p <= 10; p++) EXPECT_EQ(page(p, &walked), expected(numbers, p));
    // Key 160 starts page 6; it goes, and 399, which sorts last, is stored
    // in its block.
    remove_key(160);
    store({399});
    numbers.erase(std::find(numbers.begin(), numbers.end(), 160));
    numbers.push_back(399);
    EXPECT_EQ(page(6, &walked), expected(numbers, 6));
    EXPECT_EQ(walked, 6 * PAGE) << "walked from the first record";
    EXPECT_EQ(page(7, &walked), expected(numbers, 7));
    EXPECT_EQ(walked, PAGE) << "and marked again";
    EXPECT_EQ(page(11, &walked), expected(numbers, 11));
}

}  // namespace
