// Fonts and strings: the six .GFT files load, damaged or missing files are
// load failures, the width of a string is exactly what drawing it covers,
// alignment, clipping at the screen's edges and the trace line.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/graphics.h"
#include "platform/text.h"
#include "test_files.h"

namespace {

// Short names for the screen size. Pixel (x, y) of a page is read below as page_pixels(n)[y * W +
// x], so rows lie one after another, W bytes each.
constexpr int W = SCREEN_WIDTH;
constexpr int H = SCREEN_HEIGHT;
// Both pages are cleared to this colour before drawing. The tests draw in 4, 5, 13 and 15, so a
// pixel that is no longer 3 was written by the text code. A test that drew in 3 would see nothing.
constexpr uint8_t PAPER = 3;

// mkdtemp writes the chosen name over the six X's, so the template has to be a writable array, and
// the name is copied into a string before that array goes out of scope. A failure gives an empty
// string.
std::string make_temp_dir() {
    char tmpl[] = "/tmp/text_test_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "";
}

// The trace goes to a file of this test run; set before anything is drawn.
const std::string trace_dir = make_temp_dir();
const std::string trace_path = trace_dir + "/trace.txt";
// Runs during static initialisation, before main starts a test, and after trace_path because it is
// defined below it. The 1 replaces a value inherited from the environment. SetUp fails the test if
// setenv did not succeed.
const bool trace_set = setenv("TAVRO_TRACE", trace_path.c_str(), 1) == 0;

std::string font_path(const char* file) {
    return std::string(TAVRO_FONT_DIR) + "/" + file;
}

// Replaces whatever the path held. The stream closes on return, so a font_load that follows finds
// all the bytes on disk.
void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Makes the hash match changed contents: the last four bytes hold the hash of all bytes before
// them, lowest byte first, so 0x11223344 is stored as 44 33 22 11. The vector must hold at least
// four bytes, or size() - 4 wraps round.
void rehash(std::vector<uint8_t>* b) {
    uint32_t h = gft_hash(b->data(), b->size() - 4);
    for (int i = 0; i < 4; ++i) (*b)[b->size() - 4 + i] = static_cast<uint8_t>(h >> (8 * i));
}

struct Loaded {
    Font fonts[FONT_COUNT];
};
// Shared by the whole suite and filled once. The tests pick fonts by index: 0 HLV13, 1 HLV16, 2
// HLV20, 3 SSM15, 4 BIT5X8, 5 BIT5X7, which is the order of FONT_FILE_NAMES.
Loaded loaded;

class Text : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int i = 0; i < FONT_COUNT; ++i)
            ASSERT_EQ(font_load(&loaded.fonts[i], font_path(FONT_FILE_NAMES[i]).c_str()), FONT_OK) << FONT_FILE_NAMES[i];
    }
    // Also called by hand inside the loops of the width and clipping tests, so that each
    // combination starts from fresh pages and not from the state the last one left.
    void SetUp() override {
        ASSERT_TRUE(trace_set);
        gfx_reset();
        gfx_clear_page(0, PAPER);
        gfx_clear_page(1, PAPER);
    }
};

TEST_F(Text, TheSixFontsLoadWithTheirHeights) {
    struct Expect {
        const char* name;
        int height;
    };
    // Rows are in font index order. A change in the order of FONT_FILE_NAMES shows up here first,
    // as a wrong name.
    const Expect expect[FONT_COUNT] = {{"HLV13", 13}, {"HLV16", 16}, {"HLV20", 20},
                                       {"SSM15", 15}, {"BIT5X8", 8}, {"BIT5X7", 7}};
    for (int i = 0; i < FONT_COUNT; ++i) {
        const Font& f = loaded.fonts[i];
        EXPECT_TRUE(f.loaded);
        EXPECT_STREQ(f.name, expect[i].name);
        EXPECT_EQ(f.height, expect[i].height) << f.name;
        EXPECT_EQ(f.first, 32);
        EXPECT_EQ(f.last, 126);
    }
    // The Helvetica-style faces are proportional, the others fixed cells.
    for (int i : {0, 1, 2}) EXPECT_LT(loaded.fonts[i].widths[static_cast<unsigned char>('i')], loaded.fonts[i].widths[static_cast<unsigned char>('W')]) << i;
    // The narrowest and the widest letter having equal widths is what marks a fixed cell.
    for (int i : {3, 4, 5}) EXPECT_EQ(loaded.fonts[i].widths[static_cast<unsigned char>('i')], loaded.fonts[i].widths[static_cast<unsigned char>('W')]) << i;
    EXPECT_EQ(loaded.fonts[4].widths[static_cast<unsigned char>('A')], 5);
    EXPECT_EQ(loaded.fonts[5].widths[static_cast<unsigned char>('A')], 5);
}

TEST_F(Text, MissingOrDamagedFilesAreLoadFailures) {
    std::string dir = make_temp_dir();
    ASSERT_FALSE(dir.empty());
    // The offsets in the damage table below are positions in this file, and some values depend on
    // it too: baseline 8 is refused because this font is 7 high.
    const std::vector<uint8_t> good = read_file_bytes(font_path("BIT5X7.GFT"));
    ASSERT_GT(good.size(), 100u);
    Font f{};
    EXPECT_EQ(font_load(&f, (dir + "/NOSUCH.GFT").c_str()), FONT_E_MISSING);
    // The path exists but cannot be read as a file, and that counts as missing, not as damaged.
    EXPECT_EQ(font_load(&f, dir.c_str()), FONT_E_MISSING);  // a directory
    EXPECT_FALSE(f.loaded);

    struct Damage {
        const char* what;
        size_t offset;  // byte changed (ignored for the size changes)
        // From 0x100 up the byte is changed by exclusive-or instead of being replaced: 0x100 flips
        // bit 4 and 0x101 flips all eight bits, so the byte differs whatever it held before.
        int value;      // new value, or -1: cut the file there, -2: one byte more
        bool rehash;    // hash made to match, so only the field check can refuse it
    };
    // The changed bytes follow the header: magic at 0, version at 4, name from 6, height at 14,
    // baseline at 15, first character at 16, fallback at 18, a reserved byte at 19 and the widths
    // from 20. The values sit just past a limit where there is one: first 127 against last 126,
    // fallback 31 against first 32.
    const Damage damages[] = {
        {"empty", 0, -1, false},
        {"cut in the header", 10, -1, false},
        {"cut in the bitmaps", 200, -1, false},
        {"one byte more", 0, -2, true},
        {"bitmap bit flipped", 150, 0x100, false},
        {"hash changed", good.size() - 1, 0x101, false},
        {"magic", 0, 'X', true},
        {"version", 4, 2, true},
        {"lower-case name", 6, 'b', true},
        {"empty name", 6, 0, true},
        {"height 0", 14, 0, true},
        {"height 65", 14, 65, true},
        {"baseline 0", 15, 0, true},
        {"baseline below the cell", 15, 8, true},
        {"first after last", 16, 127, true},
        {"fallback outside", 18, 31, true},
        {"reserved byte", 19, 1, true},
        {"width 65", 20, 65, true},
        {"width changed", 21, 9, true},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bad = good;
        if (d.value == -1) {
            bad.resize(d.offset);
        } else if (d.value == -2) {
            // The extra byte goes in front of the hash, so the rehash below still writes to the
            // last four bytes and the length is the one thing wrong.
            bad.insert(bad.end() - 4, 0);
        } else if (d.value >= 0x100) {
            bad[d.offset] ^= static_cast<uint8_t>(d.value == 0x100 ? 0x10 : 0xFF);
        } else {
            bad[d.offset] = static_cast<uint8_t>(d.value);
        }
        // The size check keeps rehash from being handed fewer than four bytes, should a row ever
        // ask for a short cut and a new hash together.
        if (d.rehash && bad.size() >= 4) rehash(&bad);
        std::string path = dir + "/BAD.GFT";
        write_bytes(path, bad);
        // Set by hand so that the check below proves the failed load cleared it. Without this the
        // flag would still be false from the row before.
        f.loaded = true;
        EXPECT_EQ(font_load(&f, path.c_str()), FONT_E_DAMAGED) << d.what;
        EXPECT_FALSE(f.loaded) << d.what;
        // The directory has to be empty for the rmdir at the end of the test.
        unlink(path.c_str());
    }
    // The unchanged bytes, rehashed, still load: the table's changes are what
    // the loader refuses.
    std::vector<uint8_t> same = good;
    rehash(&same);
    // Parses straight from memory, with no file involved.
    EXPECT_EQ(font_parse(&f, same.data(), same.size()), FONT_OK);
    font_free(&f);
    rmdir(dir.c_str());
}

// The ink height is what drawing every character shows: one more than the
// lowest row any of them inks, never more than the cell.
TEST_F(Text, InkHeightIsTheLowestInkedRowOfAnyCharacter) {
    // With no font chosen the ink height is 0.
    text_set_font(nullptr);
    EXPECT_EQ(text_ink_height(), 0);
    for (int i = 0; i < FONT_COUNT; ++i) {
        const Font& f = loaded.fonts[i];
        SCOPED_TRACE(f.name);
        gfx_clear_page(0, PAPER);
        text_set_font(&f);
        text_set_face(32);
        text_set_spacing(1);
        text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
        text_set_colour(5, TEXT_NO_BACKGROUND);
        // Every character, a few to a line, each line one cell lower.
        int lowest = -1;
        // The 95 characters from 32 to 126 make five strings: four of 20 and a last one of 15 that
        // starts at 112. The array has one byte more than 20 and starts zeroed, so each string is
        // terminated.
        for (int first = f.first; first <= f.last; first += 20) {
            char line[21] = {};
            for (int k = 0; k < 20 && first + k <= f.last; ++k) line[k] = static_cast<char>(first + k);
            // Each string is drawn at the same y of 10 on a cleared page, so y - 10 is the row
            // within the character cell.
            gfx_clear_page(0, PAPER);
            text_draw(0, 10, line);
            for (int y = 10; y < 10 + f.height; ++y)
                for (int x = 0; x < SCREEN_WIDTH; ++x)
                    if (gfx_get_pixel(x, y) != PAPER) lowest = std::max(lowest, y - 10);
        }
        // Rows count from 0, so a lowest inked row of 11 means a height of 12. A font with no ink
        // would leave lowest at -1 and give 0.
        EXPECT_EQ(text_ink_height(), lowest + 1);
        EXPECT_LE(text_ink_height(), f.height);
    }
    // The field font inks one row less than its cell.
    text_set_font(&loaded.fonts[0]);
    EXPECT_EQ(text_ink_height(), 12);
}

// With a background, a string covers exactly the box of its width and the
// font's height; without one, its ink stays inside that box.
TEST_F(Text, WidthIsTheDrawnExtentForEveryFaceAndSpacing) {
    const char* sample = "Hello, Wide World! 0Ojg|~";
    // 32 is the plain face and 33 the bold one; 48 and 49 are the same two at a fixed pitch, where
    // the spacing is the pitch itself instead of a gap added to each character.
    const int faces[] = {32, 33, 48, 49};
    const int spacings[] = {0, 1, 2, 3, 6, 7};
    for (int fi = 0; fi < FONT_COUNT; ++fi) {
        for (int face : faces) {
            for (int spacing : spacings) {
                SetUp();
                text_set_font(&loaded.fonts[fi]);
                text_set_face(face);
                text_set_spacing(spacing);
                int w = text_width(sample);
                int h = text_height();
                ASSERT_GT(w, 0);
                // Away from the top left corner, so that pixels drawn too far left or too high
                // land on the page and are caught.
                const int x = 20, y = 30;
                // The first pass fills the box with 15 and shows that no pixel of it is skipped.
                // The second draws ink alone and shows that none falls outside.
                for (int with_background = 1; with_background >= 0; --with_background) {
                    gfx_clear_page(0, PAPER);
                    text_set_colour(5, with_background ? 15 : TEXT_NO_BACKGROUND);
                    text_draw(x, y, sample);
                    int ink = 0;
                    for (int py = 0; py < H; ++py) {
                        for (int px = 0; px < W; ++px) {
                            int v = page_pixels(0)[py * W + px];
                            bool inside = px >= x && px < x + w && py >= y && py < y + h;
                            if (!inside) {
                                // A fatal check, because a box of the wrong size could otherwise
                                // report thousands of pixels for a single mistake.
                                ASSERT_EQ(v, PAPER) << loaded.fonts[fi].name << " face " << face << " spacing " << spacing
                                                    << " pixel " << px << "," << py;
                            } else if (with_background) {
                                ASSERT_NE(v, PAPER) << loaded.fonts[fi].name << " face " << face << " spacing " << spacing;
                            }
                            ink += v == 5;
                        }
                    }
                    // A fixed pitch narrower than the glyphs cuts them to
                    // their first columns, which may all be blank.
                    bool narrow = (face & TEXT_FACE_FIXED_BIT) && spacing > 0 && spacing < 3;
                    if (!narrow) {
                        EXPECT_GT(ink, 0) << loaded.fonts[fi].name << " face " << face << " spacing " << spacing;
                    }
                }
                // Pieces side by side measure as the whole.
                EXPECT_EQ(text_width("Hello, Wide") + text_width(" World! 0Ojg|~"), w);
            }
        }
    }
}

TEST_F(Text, FixedPitchAndProportionalWidths) {
    text_set_font(&loaded.fonts[5]);  // BIT5X7
    text_set_face(48);
    text_set_spacing(7);
    // At a fixed pitch the width is characters times spacing: 3 * 7 = 21 here and 3 * 5 = 15
    // below.
    EXPECT_EQ(text_width("ESC"), 21);
    text_set_spacing(5);
    EXPECT_EQ(text_width("F1O"), 15);
    text_set_face(49);  // bold keeps the pitch
    EXPECT_EQ(text_width("F1O"), 15);
    text_set_spacing(0);  // the widest character
    EXPECT_EQ(text_width("ab"), 2 * loaded.fonts[5].max_width);

    text_set_font(&loaded.fonts[0]);  // HLV13
    text_set_face(32);
    text_set_spacing(0);
    int plain = text_width("Saving");
    text_set_spacing(2);
    // In a proportional face the spacing is added after each of the six letters, the last one
    // included. This is why the widths of two pieces add up to the width of the whole.
    EXPECT_EQ(text_width("Saving"), plain + 2 * 6);
    text_set_face(33);
    // Bold makes each letter one column wider, so with spacing 2 each of the six gains 3.
    EXPECT_EQ(text_width("Saving"), plain + 3 * 6);
    EXPECT_EQ(text_width(""), 0);
    text_set_font(nullptr);
    EXPECT_EQ(text_width("Saving"), 0);
    text_draw(10, 10, "Saving");  // no font: nothing drawn
    EXPECT_EQ(page_pixels(0)[10 * W + 10], PAPER);
}

// Where the box of a string lands for each alignment.
TEST_F(Text, AlignmentPlacesTheBox) {
    const Font& f = loaded.fonts[1];  // HLV16
    text_set_font(&f);
    // The background fills the whole box, so the outermost changed pixels are the edges of the box
    // and not those of the ink.
    text_set_colour(4, 15);
    int w = text_width("Replace");
    struct Case {
        int ax, ay;
        int left, top;  // the box drawn for (320, 100)
    };
    // Right alignment ends the box at 319, just left of the given x. Bottom alignment makes the
    // given y the last row: with height 16 the box runs from 85 to 100. Centring halves the width
    // rounding down, so a width of 51 would start at 295.
    const Case cases[] = {
        {TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP, 320, 100},
        {TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP, 320 - w / 2, 100},
        {TEXT_ALIGN_RIGHT, TEXT_ALIGN_TOP, 320 - w, 100},
        {TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, 320, 100 - f.baseline},
        {TEXT_ALIGN_CENTRE, TEXT_ALIGN_BOTTOM, 320 - w / 2, 100 - f.height + 1},
    };
    for (const Case& c : cases) {
        gfx_clear_page(0, PAPER);
        text_set_align(c.ax, c.ay);
        text_draw(320, 100, "Replace");
        // The limits start inside out, so the first changed pixel sets all four. If nothing is
        // drawn they stay that way and the checks fail.
        int minx = W, maxx = -1, miny = H, maxy = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (page_pixels(0)[y * W + x] != PAPER) {
                    minx = std::min(minx, x);
                    maxx = std::max(maxx, x);
                    miny = std::min(miny, y);
                    maxy = std::max(maxy, y);
                }
        EXPECT_EQ(minx, c.left) << c.ax << "/" << c.ay;
        EXPECT_EQ(maxx, c.left + w - 1) << c.ax << "/" << c.ay;
        EXPECT_EQ(miny, c.top) << c.ax << "/" << c.ay;
        EXPECT_EQ(maxy, c.top + f.height - 1) << c.ax << "/" << c.ay;
    }
}

// A string at an edge shows exactly the part of the same string drawn
// wholly on the screen that falls on the screen.
TEST_F(Text, StringsAtTheEdgesAreClipped) {
    const char* s = "Font File is either Damaged";
    for (int fi : {0, 2, 4}) {
        for (int bg : {15, TEXT_NO_BACKGROUND}) {
            SetUp();
            text_set_font(&loaded.fonts[fi]);
            text_set_face(33);
            text_set_spacing(1);
            text_set_colour(4, bg);
            const int rx = 100, ry = 100;
            text_draw(rx, ry, s);
            // A copy, because page 0 is cleared and drawn on again for each place.
            std::vector<uint8_t> reference(page_pixels(0), page_pixels(0) + W * H);
            // The first six places cut the string at one edge or at a corner. The last four put it
            // wholly off the screen, where the page must stay blank.
            const int places[][2] = {{W - 40, 100}, {-37, 50}, {300, -6}, {300, H - 5}, {-60, -9},
                                     {W - 3, H - 2}, {W, 10}, {-2000, 10}, {10, H}, {10, -500}};
            for (const auto& p : places) {
                gfx_clear_page(0, PAPER);
                text_draw(p[0], p[1], s);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        // Finds the pixel of the reference that belongs here. For the place (-37,
                        // 50), screen pixel (0, 50) is column 37 of the string and is compared
                        // with reference pixel (137, 100).
                        int sx = x - p[0] + rx, sy = y - p[1] + ry;
                        // A position beyond the reference page is too far from the string to be
                        // part of it, so blank paper is expected.
                        int expected = (sx >= 0 && sx < W && sy >= 0 && sy < H) ? reference[sy * W + sx] : PAPER;
                        ASSERT_EQ(page_pixels(0)[y * W + x], expected) << "at " << p[0] << "," << p[1];
                    }
            }
        }
    }
}

TEST_F(Text, DrawingOnPageOneLeavesPageZero) {
    text_set_font(&loaded.fonts[0]);
    text_set_colour(5, 15);
    gfx_set_page(1);
    // Taken after the switch to page 1, so that the comparison below covers the drawing alone.
    uint32_t g = page_generation();
    text_draw(10, 10, "hidden");
    EXPECT_EQ(page_generation(), g);
    EXPECT_EQ(page_pixels(0)[10 * W + 10], PAPER);
    // The corner of the box, where the background shows and not the ink.
    EXPECT_EQ(page_pixels(1)[10 * W + 10], 15);
}

TEST(TextEscape, QuotesBackslashesAndOtherBytes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Bytes below 32 and from 127 up become \x and two capital hex digits. The space and the
    // tilde, the two ends of the printable range, stay as they are.
    const Case cases[] = {
        {"Please Wait", "Please Wait"},
        {"say \"Y\"", "say \\\"Y\\\""},
        {"a\\b", "a\\\\b"},
        {"\x01\x1f\x7f\xff~ ", "\\x01\\x1F\\x7F\\xFF~ "},
        {"", ""},
    };
    for (const Case& c : cases) {
        char out[64];
        text_escape(c.in, out, sizeof out);
        EXPECT_STREQ(out, c.out);
    }
    // The letters, a four-character escape and the terminator need seven bytes, one more than
    // there is, so the escape is left out whole.
    char small[6];
    text_escape("ab\x01", small, sizeof small);  // an escape never cut in half
    EXPECT_STREQ(small, "ab");
}

TEST_F(Text, EveryStringDrawnIsTraced) {
    text_set_font(&loaded.fonts[4]);
    text_set_colour(13, TEXT_NO_BACKGROUND);
    // The trace gives the position as it was passed in, even when it is off the screen. The
    // background is not part of the line, and the text is escaped as by text_escape.
    text_draw(-5, 291, "Save & \"Exit\"\x1f");
    // Text drawn on page 1 is traced as well.
    gfx_set_page(1);
    text_set_font(&loaded.fonts[2]);
    text_set_colour(4, 15);
    text_draw(320, 118, "Error");
    std::ifstream in(trace_path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Looks for a whole line anywhere in the file, since other tests of the same run may have
    // written theirs before.
    auto has = [&](const std::string& want) {
        for (const std::string& l : lines)
            if (l == want) return true;
        return false;
    };
    EXPECT_TRUE(has("text BIT5X8 -5 291 13 \"Save & \\\"Exit\\\"\\x1F\""));
    EXPECT_TRUE(has("text HLV20 320 118 4 \"Error\""));
}

}  // namespace
