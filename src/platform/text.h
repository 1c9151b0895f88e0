// Bitmap fonts (.GFT files) and the strings drawn with them.
//
// A .GFT file, all numbers little-endian:
//   offset  size  field
//   0       4     magic "TGFT"
//   4       2     version, 1
//   6       8     name: upper-case letters and digits, NUL-padded ("HLV13")
//   14      1     cell height in rows, 1..64
//   15      1     baseline: rows from the top of the cell down to the
//                 baseline row, 1..height
//   16      1     first character code
//   17      1     last character code (first..255)
//   18      1     fallback character, drawn for codes outside first..last
//                 (first..last)
//   19      1     reserved, 0
//   20      n     width of each character first..last in pixels, 0..64
//                 (n = last - first + 1)
//   20 + n  ...   the bitmaps, character by character: `height` rows of
//                 ceil(width / 8) bytes, the leftmost pixel in bit 0x80
//   end - 4 4     FNV-1a 32-bit hash of every byte before it
// A file whose size is not exactly what its header implies, or whose hash,
// magic, version or any field is out of range, is damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics.h"

constexpr uint8_t GFT_MAGIC[4] = {'T', 'G', 'F', 'T'};
constexpr int GFT_VERSION = 1;
constexpr int GFT_HEADER_SIZE = 20;
constexpr int GFT_MAX_HEIGHT = 64;
constexpr int GFT_MAX_WIDTH = 64;

// FNV-1a over a byte range: the hash at the end of a .GFT file.
inline uint32_t gft_hash(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 16777619u;
    }
    return h;
}

// The six fonts of the suite, in their load order.
constexpr int FONT_COUNT = 6;
constexpr const char* FONT_FILE_NAMES[FONT_COUNT] = {
    "HLV13.GFT", "HLV16.GFT", "HLV20.GFT", "SSM15.GFT", "BIT5X8.GFT", "BIT5X7.GFT",
};

// Results of font_load.
constexpr int FONT_OK = 0;
constexpr int FONT_E_MISSING = 1;   // the file cannot be opened or read
constexpr int FONT_E_DAMAGED = 2;   // its contents are not a valid font

struct Font {
    bool loaded;
    char name[9];
    int height;    // rows of every character cell
    int baseline;  // rows from the top of the cell to the baseline
    int first, last, fallback;
    int max_width;
    uint8_t widths[256];    // per code; codes outside first..last hold the fallback's
    uint32_t offsets[256];  // start of each code's bitmap in bits
    std::vector<uint8_t> bits;
};

// Loads a .GFT file into a font record. Returns FONT_OK, or FONT_E_MISSING
// or FONT_E_DAMAGED with the record left empty (not loaded).
int font_load(Font* font, const char* path);
// The same from bytes in memory.
int font_parse(Font* font, const uint8_t* data, size_t size);
// Empties the record. Harmless on a record never loaded.
void font_free(Font* font);

// Text settings, kept in the drawing state (graphics.h).
void text_set_font(const Font* font);
void text_set_face(int face);        // 32 proportional, 33 bold, 48 fixed, 49 fixed bold
void text_set_spacing(int spacing);  // 0..64
void text_set_align(int align_x, int align_y);
void text_set_colour(int colour, int background);  // background TEXT_NO_BACKGROUND: none

// The width in pixels of a string under the current settings: the sum of
// the characters' advances, so that width(a + b) = width(a) + width(b) and
// a piece drawn at x + width(previous pieces) continues the line exactly.
// Proportional: each character's own width + spacing (+ 1 when bold);
// fixed: the pitch (spacing, or the font's widest character when spacing
// is 0) for every character.
int text_width(const char* s);
// The cell height of the current font (0 without a font).
int text_height();
// The rows of the current font's cell from its top through the lowest row
// that any character inks (0 without a font or ink). A field drawn in a
// box lower than the cell keeps to these rows so that it leaves the box's
// bottom edge alone.
int text_ink_height();

// Draws a string on the current page at (x, y) under the current settings.
// Each character owns the cell of its advance: the background, when set,
// fills exactly the cells, the glyph is drawn inside its cell (centred in a
// fixed pitch) and nothing outside the cells is written; clipped to the
// screen. Traced as: text FONT X Y COLOUR "STRING" (the x and y passed in).
void text_draw(int x, int y, const char* s);

// The string as the trace writes it: " and \ escaped with a backslash,
// bytes outside 0x20..0x7E as \xHH (upper-case hex).
void text_escape(const char* s, char* out, size_t out_size);
