// makefont: builds the suite's bitmap fonts from X11 bitmap font files
// (.pcf.gz, read through FreeType).
//
//   makefont gft SOURCE NAME HEIGHT OUT.GFT
//       a .GFT font of the characters 32..126: each character's cell is its
//       advance wide and HEIGHT rows high, the source's baseline kept; a
//       source taller than HEIGHT loses rows at the bottom, a shorter one
//       gains blank rows there.
//   makefont screen SOURCE OUT.cpp
//       the 8 x 14 cell font of the text screen as a C++ source file
//       (TEXT_SCREEN_FONT[256][14]); codes 32..126 and 160..255 come from
//       the source as Latin-1, the others are blank.
//
// Exit status 0 on success, 1 on any failure (with a line on stderr). The
// output is written to a temporary name and renamed, so a failed run never
// leaves a half-written file behind.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

struct Source {
    FT_Library lib;
    FT_Face face;
    int ascent;   // rows above the baseline
    int descent;  // rows below it
};

bool open_source(Source* s, const char* path) {
    s->lib = nullptr;
    s->face = nullptr;
    if (FT_Init_FreeType(&s->lib) != 0) {
        std::fprintf(stderr, "makefont: FreeType does not start\n");
        return false;
    }
    if (FT_New_Face(s->lib, path, 0, &s->face) != 0) {
        std::fprintf(stderr, "makefont: cannot read %s\n", path);
        return false;
    }
    if (s->face->num_fixed_sizes < 1 || FT_Select_Size(s->face, 0) != 0) {
        std::fprintf(stderr, "makefont: %s is not a bitmap font\n", path);
        return false;
    }
    FT_Select_Charmap(s->face, FT_ENCODING_UNICODE);
    s->ascent = static_cast<int>(s->face->size->metrics.ascender >> 6);
    s->descent = static_cast<int>(-(s->face->size->metrics.descender >> 6));
    return true;
}

void close_source(Source* s) {
    if (s->face != nullptr) FT_Done_Face(s->face);
    if (s->lib != nullptr) FT_Done_FreeType(s->lib);
}

// One character rendered into a cell: `rows` rows of `width` pixels, the
// baseline at row `baseline`. Returns false when the source lacks it.
struct Cell {
    int width;
    std::vector<uint8_t> ink;  // rows * width, 1 = set
    int clipped;               // ink pixels that fell outside the cell
};

bool render_char(const Source& s, unsigned code, int width_override, int rows, int baseline, Cell* cell) {
    if (FT_Get_Char_Index(s.face, code) == 0) return false;
    if (FT_Load_Char(s.face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
    FT_GlyphSlot g = s.face->glyph;
    int width = width_override > 0 ? width_override : static_cast<int>(g->advance.x >> 6);
    if (width < 0 || width > GFT_MAX_WIDTH) return false;
    cell->width = width;
    cell->ink.assign(static_cast<size_t>(width * rows), 0);
    cell->clipped = 0;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned r = 0; r < bm.rows; ++r) {
        for (unsigned k = 0; k < bm.width; ++k) {
            const unsigned char* row = bm.buffer + static_cast<long>(r) * bm.pitch;
            bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[k / 8] & (0x80 >> (k % 8))) != 0 : row[k] >= 128;
            if (!on) continue;
            int x = g->bitmap_left + static_cast<int>(k);
            int y = baseline - g->bitmap_top + static_cast<int>(r);
            if (x < 0 || x >= width || y < 0 || y >= rows) {
                ++cell->clipped;
                continue;
            }
            cell->ink[static_cast<size_t>(y * width + x)] = 1;
        }
    }
    return true;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "makefont: cannot write %s\n", tmp.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0) ok = false;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "makefont: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

void put16(std::vector<uint8_t>* out, unsigned v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

int make_gft(const char* source, const char* name, const char* height_text, const char* out_path) {
    size_t name_len = std::strlen(name);
    if (name_len < 1 || name_len > 8) {
        std::fprintf(stderr, "makefont: font name must be 1 to 8 characters\n");
        return 1;
    }
    for (size_t i = 0; i < name_len; ++i) {
        char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            std::fprintf(stderr, "makefont: font name must be capitals and digits\n");
            return 1;
        }
    }
    char* end = nullptr;
    long height = std::strtol(height_text, &end, 10);
    if (end == height_text || *end != '\0' || height < 1 || height > GFT_MAX_HEIGHT) {
        std::fprintf(stderr, "makefont: height must be 1..%d\n", GFT_MAX_HEIGHT);
        return 1;
    }
    Source s;
    if (!open_source(&s, source)) {
        close_source(&s);
        return 1;
    }
    int rows = static_cast<int>(height);
    int baseline = s.ascent < rows ? s.ascent : rows;
    constexpr int FIRST = 32, LAST = 126;
    std::vector<Cell> cells(LAST - FIRST + 1);
    int clipped = 0;
    for (int c = FIRST; c <= LAST; ++c) {
        if (!render_char(s, static_cast<unsigned>(c), 0, rows, baseline, &cells[c - FIRST])) {
            std::fprintf(stderr, "makefont: %s has no usable character %d\n", source, c);
            close_source(&s);
            return 1;
        }
        clipped += cells[c - FIRST].clipped;
    }
    close_source(&s);

    std::vector<uint8_t> out(GFT_MAGIC, GFT_MAGIC + 4);
    put16(&out, GFT_VERSION);
    for (size_t i = 0; i < 8; ++i) out.push_back(i < name_len ? static_cast<uint8_t>(name[i]) : 0);
    out.push_back(static_cast<uint8_t>(rows));
    out.push_back(static_cast<uint8_t>(baseline));
    out.push_back(FIRST);
    out.push_back(LAST);
    out.push_back(' ');
    out.push_back(0);
    for (const Cell& cell : cells) out.push_back(static_cast<uint8_t>(cell.width));
    for (const Cell& cell : cells) {
        size_t bytes = static_cast<size_t>((cell.width + 7) / 8);
        for (int r = 0; r < rows; ++r) {
            for (size_t b = 0; b < bytes; ++b) {
                uint8_t v = 0;
                for (int k = 0; k < 8; ++k) {
                    int x = static_cast<int>(b) * 8 + k;
                    if (x < cell.width && cell.ink[static_cast<size_t>(r * cell.width + x)]) v |= static_cast<uint8_t>(0x80 >> k);
                }
                out.push_back(v);
            }
        }
    }
    put32(&out, gft_hash(out.data(), out.size()));
    if (clipped > 0) std::fprintf(stderr, "makefont: %s: %d ink pixels outside their cells left out\n", name, clipped);
    return write_file(out_path, out) ? 0 : 1;
}

int make_screen_font(const char* source, const char* out_path) {
    Source s;
    if (!open_source(&s, source)) {
        close_source(&s);
        return 1;
    }
    constexpr int ROWS = 14, WIDTH = 8;
    int baseline = s.ascent < ROWS ? s.ascent : ROWS;
    std::string text =
        "// Generated by makefont from a misc-fixed X11 bitmap font: do not edit.\n"
        "// The text screen's 8 x 14 cells, one byte a row, leftmost pixel 0x80.\n"
        "#include <cstdint>\n\n"
        "extern const uint8_t TEXT_SCREEN_FONT[256][14];\n"
        "const uint8_t TEXT_SCREEN_FONT[256][14] = {\n";
    for (unsigned code = 0; code < 256; ++code) {
        uint8_t rows[ROWS] = {};
        bool drawable = (code >= 32 && code <= 126) || code >= 160;
        Cell cell;
        if (drawable && render_char(s, code, WIDTH, ROWS, baseline, &cell)) {
            for (int r = 0; r < ROWS; ++r)
                for (int x = 0; x < WIDTH; ++x)
                    if (cell.ink[static_cast<size_t>(r * WIDTH + x)]) rows[r] |= static_cast<uint8_t>(0x80 >> x);
        }
        text += "    {";
        for (int r = 0; r < ROWS; ++r) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X%s", rows[r], r + 1 < ROWS ? ", " : "");
            text += hex;
        }
        text += "},\n";
    }
    text += "};\n";
    close_source(&s);
    return write_file(out_path, std::vector<uint8_t>(text.begin(), text.end())) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "gft") == 0) return make_gft(argv[2], argv[3], argv[4], argv[5]);
    if (argc == 4 && std::strcmp(argv[1], "screen") == 0) return make_screen_font(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: makefont gft SOURCE NAME HEIGHT OUT.GFT\n"
                 "       makefont screen SOURCE OUT.cpp\n");
    return 1;
}
