// Saved screens: whole pages and clipped areas kept in the memory store and
// in VIDEOBUF swap files, put back pixel for pixel; the memory store's
// capacity; the swap files' names, contents and removal.
#include "saved_screens.h"

#include "test_processes.h"

#include <gtest/gtest.h>
#include <dirent.h>
#include <set>
#include <sys/stat.h>

namespace {

constexpr int W = SCREEN_WIDTH;
constexpr int H = SCREEN_HEIGHT;

// A picture in which neighbouring pixels differ and every colour occurs,
// so that a pixel put back in the wrong place or nibble shows.
uint8_t picture(int seed, int x, int y) {
    return static_cast<uint8_t>((x * 7 + y * 13 + x / 16 + seed) % 16);
}

void paint(int page, int seed) {
    uint8_t* p = page_pixels(page);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) p[y * W + x] = picture(seed, x, y);
}

std::vector<uint8_t> copy_of(int page) {
    return std::vector<uint8_t>(page_pixels(page), page_pixels(page) + W * H);
}

// The names in a directory, without "." and "..".
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return names;
    while (struct dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
    return names;
}

bool eight_capitals(const std::string& name) {
    if (name.size() != 8) return false;
    for (char c : name)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// Each test runs in a fresh current directory, where the disk store keeps
// its VIDEOBUF folder as the suite does.
class SavedScreens : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TAVRO_XMS_KB");
        had_setting = old != nullptr;
        if (had_setting) old_setting = old;
        unsetenv("TAVRO_XMS_KB");
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        old_cwd = cwd;
        dir = make_temp_dir();
        ASSERT_FALSE(dir.empty());
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        memstore_stop();
        diskstore_stop();
        ASSERT_EQ(chdir(old_cwd.c_str()), 0);
        remove_tree(dir);
        if (had_setting)
            setenv("TAVRO_XMS_KB", old_setting.c_str(), 1);
        else
            unsetenv("TAVRO_XMS_KB");
    }

    std::string dir;
    std::string old_cwd;
    bool had_setting = false;
    std::string old_setting;
};

struct StoreCase {
    const char* name;
    int kind;
};
constexpr StoreCase STORES[] = {{"memory", SAVED_IN_MEMORY}, {"disk", SAVED_IN_DISK}};

TEST_F(SavedScreens, AWholePageComesBackPixelForPixelFromEitherStore) {
    ASSERT_EQ(memstore_start(), 0);
    ASSERT_EQ(diskstore_start("VIDEOBUF"), 0);
    for (const StoreCase& store : STORES) {
        for (int page : {0, 1}) {
            SCOPED_TRACE(testing::Message() << store.name << " page " << page);
            paint(page, 3);
            std::vector<uint8_t> before = copy_of(page);
            SavedScreen saved{};
            ASSERT_EQ(saved_screen_save(&saved, store.kind, page), 0);
            EXPECT_EQ(saved.kind, store.kind);
            paint(page, 8);
            ASSERT_EQ(saved_screen_restore(&saved, page), 0);
            EXPECT_TRUE(copy_of(page) == before);
            // Given up by the restore: a second restore is refused.
            EXPECT_EQ(saved.kind, SAVED_IN_NONE);
            paint(page, 8);
            EXPECT_EQ(saved_screen_restore(&saved, page), -1);
            EXPECT_EQ(page_pixels(page)[0], picture(8, 0, 0));
        }
    }
    // Screens saved one over another (a pop-up over a pop-up) come back in
    // any order, each whole.
    SavedScreen first{}, second{};
    paint(0, 1);
    ASSERT_EQ(saved_screen_save(&first, SAVED_IN_MEMORY, 0), 0);
    paint(0, 2);
    ASSERT_EQ(saved_screen_save(&second, SAVED_IN_DISK, 0), 0);
    paint(0, 9);
    ASSERT_EQ(saved_screen_restore(&first, 0), 0);
    paint(1, 1);
    EXPECT_TRUE(copy_of(0) == copy_of(1));
    ASSERT_EQ(saved_screen_restore(&second, 0), 0);
    paint(1, 2);
    EXPECT_TRUE(copy_of(0) == copy_of(1));
}

TEST_F(SavedScreens, AnAreaIsClippedToTheScreenAndOnlyItComesBack) {
    ASSERT_EQ(memstore_start(), 0);
    ASSERT_EQ(diskstore_start("VIDEOBUF"), 0);
    struct Area {
        int x0, y0, x1, y1;     // as asked
        int cx0, cy0, cx1, cy1; // on the screen
    };
    const Area areas[] = {
        {200, 115, 439, 224, 200, 115, 439, 224},   // a box, inside
        {439, 224, 200, 115, 200, 115, 439, 224},   // corners the other way round
        {-30, -40, 49, 9, 0, 0, 49, 9},             // over the top left corner
        {600, 300, 900, 2000, 600, 300, 639, 349},  // over the bottom right corner
        {-5, 100, 700, 100, 0, 100, 639, 100},      // one row across both side edges
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0, 0, 639, 349},
        {639, 349, 639, 349, 639, 349, 639, 349},   // the last pixel
    };
    for (const StoreCase& store : STORES) {
        for (const Area& a : areas) {
            SCOPED_TRACE(testing::Message() << store.name << " area " << a.x0 << "," << a.y0 << " "
                                            << a.x1 << "," << a.y1);
            paint(0, 4);
            SavedScreen saved{};
            ASSERT_EQ(saved_screen_save_area(&saved, store.kind, 0, a.x0, a.y0, a.x1, a.y1), 0);
            EXPECT_EQ(saved.x0, a.cx0);
            EXPECT_EQ(saved.y0, a.cy0);
            EXPECT_EQ(saved.x1, a.cx1);
            EXPECT_EQ(saved.y1, a.cy1);
            paint(0, 11);
            ASSERT_EQ(saved_screen_restore(&saved, 0), 0);
            int wrong = 0;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    bool inside = x >= a.cx0 && x <= a.cx1 && y >= a.cy0 && y <= a.cy1;
                    if (page_pixels(0)[y * W + x] != picture(inside ? 4 : 11, x, y)) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
    // Wholly off the screen, past each edge: nothing is kept, nothing is
    // taken from the store.
    const Area outside[] = {
        {-10, 0, -1, 349, 0, 0, 0, 0}, {640, 0, 700, 349, 0, 0, 0, 0},
        {0, -10, 639, -1, 0, 0, 0, 0}, {0, 350, 639, 400, 0, 0, 0, 0},
    };
    size_t free_before = memstore_free_bytes();
    for (const Area& a : outside) {
        SavedScreen saved{};
        saved.kind = SAVED_IN_MEMORY;
        EXPECT_EQ(saved_screen_save_area(&saved, SAVED_IN_ANY, 0, a.x0, a.y0, a.x1, a.y1), -1);
        EXPECT_EQ(saved.kind, SAVED_IN_NONE);
    }
    EXPECT_EQ(memstore_free_bytes(), free_before);
    EXPECT_TRUE(entries("VIDEOBUF").empty());
}

TEST_F(SavedScreens, TheMemoryStoreHoldsAsManyScreensAsItsCapacity) {
    struct Capacity {
        const char* setting;  // TAVRO_XMS_KB, nullptr: not set
        bool present;
        int screens;
    };
    const Capacity cases[] = {
        {nullptr, true, 9},  // 1024 KB
        {"1024", true, 9},
        {"219", true, 2},    // 224256 bytes: two screens and a little
        {"218", true, 1},    // 223232 bytes: just short of two
        {"100", true, 0},    // a store too small for one screen
        {"0", false, 0},     // no store: everything goes to disk
        {"lots", true, 9},   // not a number: the default
    };
    paint(0, 5);
    for (const Capacity& c : cases) {
        SCOPED_TRACE(c.setting != nullptr ? c.setting : "default");
        if (c.setting != nullptr)
            setenv("TAVRO_XMS_KB", c.setting, 1);
        else
            unsetenv("TAVRO_XMS_KB");
        EXPECT_EQ(memstore_present(), c.present);
        if (!c.present) {
            EXPECT_EQ(memstore_start(), -1);
            EXPECT_FALSE(memstore_running());
            EXPECT_EQ(memstore_free_bytes(), 0u);
            SavedScreen saved{};
            EXPECT_EQ(saved_screen_save(&saved, SAVED_IN_MEMORY, 0), -1);
            continue;
        }
        ASSERT_EQ(memstore_start(), 0);
        std::vector<SavedScreen> saved(static_cast<size_t>(c.screens) + 1);
        for (int i = 0; i < c.screens; ++i) {
            size_t free_before = memstore_free_bytes();
            ASSERT_GE(free_before, SAVED_SCREEN_BYTES);
            ASSERT_EQ(saved_screen_save(&saved[i], SAVED_IN_MEMORY, 0), 0) << "screen " << i;
            EXPECT_EQ(memstore_free_bytes(), free_before - SAVED_SCREEN_BYTES);
        }
        EXPECT_LT(memstore_free_bytes(), SAVED_SCREEN_BYTES);
        EXPECT_EQ(saved_screen_save(&saved[c.screens], SAVED_IN_MEMORY, 0), -1);
        EXPECT_EQ(saved[c.screens].kind, SAVED_IN_NONE);
        // A restore gives its room back.
        if (c.screens > 0) {
            ASSERT_EQ(saved_screen_restore(&saved[0], 0), 0);
            EXPECT_GE(memstore_free_bytes(), SAVED_SCREEN_BYTES);
            EXPECT_EQ(saved_screen_save(&saved[0], SAVED_IN_MEMORY, 0), 0);
        }
        memstore_stop();
        EXPECT_FALSE(memstore_running());
    }
}

TEST_F(SavedScreens, WithTheMemoryStoreFullTheNextScreenGoesToDisk) {
    setenv("TAVRO_XMS_KB", "219", 1);
    ASSERT_EQ(memstore_start(), 0);
    ASSERT_EQ(diskstore_start("VIDEOBUF"), 0);
    SavedScreen saved[3] = {};
    for (int i = 0; i < 3; ++i) {
        paint(0, i);
        ASSERT_EQ(saved_screen_save(&saved[i], SAVED_IN_ANY, 0), 0);
    }
    EXPECT_EQ(saved[0].kind, SAVED_IN_MEMORY);
    EXPECT_EQ(saved[1].kind, SAVED_IN_MEMORY);
    EXPECT_EQ(saved[2].kind, SAVED_IN_DISK);
    EXPECT_EQ(entries("VIDEOBUF").size(), 1u);
    for (int i = 2; i >= 0; --i) {
        ASSERT_EQ(saved_screen_restore(&saved[i], 0), 0);
        paint(1, i);
        EXPECT_TRUE(copy_of(0) == copy_of(1)) << "screen " << i;
    }
    EXPECT_TRUE(entries("VIDEOBUF").empty());
    // Neither store running: nothing can be saved.
    memstore_stop();
    diskstore_stop();
    SavedScreen none{};
    EXPECT_EQ(saved_screen_save(&none, SAVED_IN_ANY, 0), -1);
}

TEST_F(SavedScreens, SwapFilesAreNamedWithEightCapitalsInVideobuf) {
    EXPECT_FALSE(diskstore_running());
    ASSERT_EQ(diskstore_start("VIDEOBUF"), 0);
    EXPECT_TRUE(diskstore_running());
    struct stat st;
    ASSERT_EQ(stat("VIDEOBUF", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    paint(0, 6);
    std::vector<SavedScreen> saved(SAVED_SCREEN_MAX + 1);
    for (int i = 0; i < SAVED_SCREEN_MAX; ++i) ASSERT_EQ(saved_screen_save(&saved[i], SAVED_IN_DISK, 0), 0);
    // The store holds SAVED_SCREEN_MAX screens at a time.
    EXPECT_EQ(saved_screen_save(&saved[SAVED_SCREEN_MAX], SAVED_IN_DISK, 0), -1);

    std::vector<std::string> names = entries("VIDEOBUF");
    ASSERT_EQ(names.size(), static_cast<size_t>(SAVED_SCREEN_MAX));
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
    for (const std::string& name : names) {
        EXPECT_TRUE(eight_capitals(name)) << name;
        ASSERT_EQ(stat(("VIDEOBUF/" + name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(static_cast<size_t>(st.st_size), SAVED_SCREEN_BYTES);
    }
    for (int i = 0; i < SAVED_SCREEN_MAX; ++i) EXPECT_EQ(distinct.count(saved[i].swap_name), 1u);

    // The file is the screen, two pixels a byte, the left one high.
    std::string bytes = read_file("VIDEOBUF/" + std::string(saved[0].swap_name));
    ASSERT_EQ(bytes.size(), SAVED_SCREEN_BYTES);
    struct Probe {
        int x, y;
    };
    for (Probe p : {Probe{0, 0}, Probe{1, 0}, Probe{638, 0}, Probe{639, 0}, Probe{0, 1}, Probe{321, 177},
                    Probe{639, 349}}) {
        uint8_t two = static_cast<uint8_t>(bytes[static_cast<size_t>(p.y) * 320 + p.x / 2]);
        EXPECT_EQ(p.x % 2 == 0 ? two >> 4 : two & 0x0F, picture(6, p.x, p.y)) << p.x << "," << p.y;
    }

    // A restore and a discard remove their files; stopping the store
    // removes the rest and makes their handles stale.
    ASSERT_EQ(saved_screen_restore(&saved[0], 0), 0);
    saved_screen_discard(&saved[1]);
    EXPECT_EQ(saved[1].kind, SAVED_IN_NONE);
    EXPECT_EQ(entries("VIDEOBUF").size(), static_cast<size_t>(SAVED_SCREEN_MAX - 2));
    diskstore_stop();
    EXPECT_FALSE(diskstore_running());
    EXPECT_TRUE(entries("VIDEOBUF").empty());
    EXPECT_EQ(saved_screen_restore(&saved[2], 0), -1);
    // Started again, the store does not take an old handle for a new screen.
    ASSERT_EQ(diskstore_start("VIDEOBUF"), 0);
    SavedScreen fresh{};
    ASSERT_EQ(saved_screen_save(&fresh, SAVED_IN_DISK, 0), 0);
    for (int i = 2; i < SAVED_SCREEN_MAX; ++i) EXPECT_EQ(saved_screen_restore(&saved[i], 0), -1);
    EXPECT_EQ(saved_screen_restore(&fresh, 0), 0);
}

TEST_F(SavedScreens, AStaleMemoryHandleIsRefusedAfterTheStoreStops) {
    ASSERT_EQ(memstore_start(), 0);
    paint(0, 7);
    SavedScreen old{};
    ASSERT_EQ(saved_screen_save(&old, SAVED_IN_MEMORY, 0), 0);
    memstore_stop();
    ASSERT_EQ(memstore_start(), 0);
    SavedScreen fresh{};
    paint(0, 12);
    ASSERT_EQ(saved_screen_save(&fresh, SAVED_IN_MEMORY, 0), 0);
    // The new screen sits in the block the old one had; the old handle
    // must not read it.
    EXPECT_EQ(fresh.block, old.block);
    paint(0, 1);
    EXPECT_EQ(saved_screen_restore(&old, 0), -1);
    EXPECT_EQ(page_pixels(0)[5], picture(1, 5, 0));
    EXPECT_EQ(saved_screen_restore(&fresh, 0), 0);
    EXPECT_EQ(page_pixels(0)[5], picture(12, 5, 0));
}

TEST_F(SavedScreens, ADamagedOrMissingSwapFileLeavesThePageAlone) {
    ASSERT_EQ(diskstore_start("VIDEOBUF"), 0);
    paint(0, 2);
    struct Damage {
        const char* name;
        std::string contents;  // what the file is replaced with
        bool remove;
    };
    const Damage cases[] = {
        {"cut short", std::string(SAVED_SCREEN_BYTES - 1, '\x11'), false},
        {"too long", std::string(SAVED_SCREEN_BYTES + 1, '\x11'), false},
        {"empty", "", false},
        {"removed", "", true},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        SavedScreen saved{};
        ASSERT_EQ(saved_screen_save(&saved, SAVED_IN_DISK, 0), 0);
        std::string path = "VIDEOBUF/" + std::string(saved.swap_name);
        if (d.remove)
            ASSERT_EQ(unlink(path.c_str()), 0);
        else
            ASSERT_TRUE(write_file(path, d.contents));
        paint(0, 13);
        EXPECT_EQ(saved_screen_restore(&saved, 0), -1);
        paint(1, 13);
        EXPECT_TRUE(copy_of(0) == copy_of(1));
        // The handle stays until it is discarded, which removes the file.
        EXPECT_EQ(saved.kind, SAVED_IN_DISK);
        saved_screen_discard(&saved);
        EXPECT_TRUE(entries("VIDEOBUF").empty());
    }
}

TEST_F(SavedScreens, BadArgumentsAndAStoreThatCannotStart) {
    // VIDEOBUF taken by a plain file: the disk store cannot start.
    ASSERT_TRUE(write_file("VIDEOBUF", "in the way"));
    EXPECT_EQ(diskstore_start("VIDEOBUF"), -1);
    EXPECT_FALSE(diskstore_running());
    EXPECT_EQ(diskstore_start(""), -1);
    EXPECT_EQ(diskstore_start(nullptr), -1);
    ASSERT_EQ(unlink("VIDEOBUF"), 0);
    // An existing directory is used as it is, files in it and all.
    ASSERT_EQ(mkdir("VIDEOBUF", 0755), 0);
    ASSERT_TRUE(write_file("VIDEOBUF/OTHERONE", "x"));
    ASSERT_EQ(diskstore_start("VIDEOBUF"), 0);
    diskstore_stop();
    EXPECT_EQ(read_file("VIDEOBUF/OTHERONE"), "x");

    ASSERT_EQ(memstore_start(), 0);
    ASSERT_EQ(memstore_start(), 0);  // running already: goes on
    SavedScreen saved{};
    EXPECT_EQ(saved_screen_save(nullptr, SAVED_IN_MEMORY, 0), -1);
    for (int page : {-1, 2}) EXPECT_EQ(saved_screen_save(&saved, SAVED_IN_MEMORY, page), -1);
    for (int kind : {SAVED_IN_NONE, 1, 4}) EXPECT_EQ(saved_screen_save(&saved, kind, 0), -1);
    ASSERT_EQ(saved_screen_save(&saved, SAVED_IN_MEMORY, 0), 0);
    for (int page : {-1, 2}) EXPECT_EQ(saved_screen_restore(&saved, page), -1);
    EXPECT_EQ(saved_screen_restore(nullptr, 0), -1);
    saved_screen_discard(nullptr);
    SavedScreen empty{};
    EXPECT_EQ(saved_screen_restore(&empty, 0), -1);
    EXPECT_EQ(saved_screen_restore(&saved, 0), 0);
}

}  // namespace
