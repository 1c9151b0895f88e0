// The window's kept place: written and read back, lines that are not a
// place refused, and the place fitted to a display it may no longer suit.
#include "window_place.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../support/test_files.h"

namespace {

class WindowPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/window_place_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        root = dir;
        path = root + "/" + WINDOW_PLACE_FILE;
    }
    void TearDown() override { remove_tree(root); }
    std::string root, path;
};

TEST_F(WindowPlaceTest, WrittenPlaceIsReadBack) {
    for (const WindowPlace& p : {WindowPlace{50, 60, 800, 600, 0}, WindowPlace{-20, 0, 1920, 1050, 1}}) {
        ASSERT_TRUE(window_place_write(path.c_str(), p));
        WindowPlace back{};
        ASSERT_TRUE(window_place_read(path.c_str(), back));
        EXPECT_EQ(back.x, p.x);
        EXPECT_EQ(back.y, p.y);
        EXPECT_EQ(back.w, p.w);
        EXPECT_EQ(back.h, p.h);
        EXPECT_EQ(back.maximized, p.maximized);
    }
    EXPECT_EQ(read_file(path), "-20 0 1920 1050 1\n");
    // Nothing is left beside it.
    EXPECT_FALSE(path_exists(path + ".NEW"));
}

TEST_F(WindowPlaceTest, WhatIsNotAPlaceIsNotTaken) {
    WindowPlace p{1, 2, 3, 4, 0};
    EXPECT_FALSE(window_place_read(path.c_str(), p));  // no file
    for (const char* line : {"", "50 60 800\n", "50 60 800 600\n", "50 60 0 600 0\n", "50 60 800 -1 0\n",
                             "50 60 800 600 2\n", "99999 60 800 600 0\n", "50 60 800 600 0 7\n", "a b c d e\n"}) {
        ASSERT_TRUE(write_file(path, line));
        EXPECT_FALSE(window_place_read(path.c_str(), p)) << line;
    }
    EXPECT_EQ(p.x, 1);  // left as it was
    ASSERT_TRUE(write_file(path, "50 60 800 600 0\n"));
    EXPECT_TRUE(window_place_read(path.c_str(), p));
}

TEST_F(WindowPlaceTest, AFolderThatCannotBeWrittenKeepsNothing) {
    const std::string missing = root + "/no-folder/" + WINDOW_PLACE_FILE;
    EXPECT_FALSE(window_place_write(missing.c_str(), WindowPlace{0, 0, 800, 600, 0}));
}

struct FitCase {
    WindowPlace kept;
    DisplayBounds display;
    WindowPlace fitted;
};

class WindowPlaceFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowPlaceFit, OnTheDisplayAndNoSmallerThanTheLeast) {
    const FitCase& c = GetParam();
    const WindowPlace p = window_place_fit(c.kept, c.display, 640, 480);
    EXPECT_EQ(p.x, c.fitted.x);
    EXPECT_EQ(p.y, c.fitted.y);
    EXPECT_EQ(p.w, c.fitted.w);
    EXPECT_EQ(p.h, c.fitted.h);
    EXPECT_EQ(p.maximized, c.fitted.maximized);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlaceFit,
    ::testing::Values(
        // Where it was, as large as it was.
        FitCase{{50, 60, 800, 600, 0}, {0, 0, 1280, 1024}, {50, 60, 800, 600, 0}},
        FitCase{{0, 0, 1280, 1024, 1}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024, 1}},
        // Too small: the least size; too large: the display's.
        FitCase{{50, 60, 300, 200, 0}, {0, 0, 1280, 1024}, {50, 60, 640, 480, 0}},
        FitCase{{0, 0, 1920, 1200, 0}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024, 0}},
        // Off the right and bottom of a smaller display, or off its top left.
        FitCase{{1500, 900, 800, 600, 0}, {0, 0, 1280, 1024}, {480, 424, 800, 600, 0}},
        FitCase{{-300, -50, 800, 600, 0}, {0, 0, 1280, 1024}, {0, 0, 800, 600, 0}},
        // A display that does not start at 0, 0.
        FitCase{{0, 0, 800, 600, 0}, {1280, 0, 1920, 1080}, {1280, 0, 800, 600, 0}}));

}  // namespace
