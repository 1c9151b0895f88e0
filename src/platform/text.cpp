// Fonts from .GFT files and strings drawn with them.
#include "text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "trace.h"

namespace {

// Bounds the buffer font_load allocates. The largest file font_parse can accept is 20 + 256 + 256
// * 64 * 8 + 4 = 131352 bytes, so the cap turns away no valid font.
constexpr size_t GFT_MAX_FILE = 1u << 20;  // far more than any font needs

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters.
uint16_t get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened before its shift: p[3] << 24 on a plain int would overflow for bytes from
// 0x80 up.
uint32_t get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Rounds up to whole bytes: width 0 gives 0, 8 gives 1, 9 gives 2. The size check, the offsets and
// both bitmap readers rely on this same stride.
size_t row_bytes(int width) {
    return static_cast<size_t>((width + 7) / 8);
}

bool is_fixed(const TextSettings& t) {
    return (t.face & TEXT_FACE_FIXED_BIT) != 0;
}

bool is_bold(const TextSettings& t) {
    return (t.face & TEXT_FACE_BOLD_BIT) != 0;
}

int pitch(const TextSettings& t) {
    return t.spacing > 0 ? t.spacing : t.font->max_width;
}

// Both text_width and text_draw step by this value, which keeps measured and drawn widths equal. A
// 7-pixel character with spacing 1 in bold advances 9; in a fixed face bold adds nothing. The font
// must not be null.
int advance(const TextSettings& t, uint8_t c) {
    if (is_fixed(t)) return pitch(t);
    return t.font->widths[c] + t.spacing + (is_bold(t) ? 1 : 0);
}

// One character cell at (cx, top): background, then the glyph, clipped to
// the cell and to the screen.
void draw_char(uint8_t* page, const TextSettings& t, int64_t cx, int64_t top, uint8_t c) {
    const Font* f = t.font;
    int adv = advance(t, c);
    int w = f->widths[c];
    int64_t gx = cx;
    // With a pitch of 10 and a width of 7 the glyph starts 1 column in. A glyph wider than the
    // pitch starts at cx and loses its right side to the cell clip below.
    if (is_fixed(t) && adv > w) gx += (adv - w) / 2;
    int64_t cell_end = cx + adv;  // first column after the cell
    for (int row = 0; row < f->height; ++row) {
        int64_t y = top + row;
        if (y < 0 || y >= SCREEN_HEIGHT) continue;
        uint8_t* line = page + y * SCREEN_WIDTH;
        if (t.background != TEXT_NO_BACKGROUND) {
            for (int64_t x = cx < 0 ? 0 : cx; x < cell_end && x < SCREEN_WIDTH; ++x)
                line[x] = static_cast<uint8_t>(t.background & 0x0F);
        }
        const uint8_t* bits = f->bits.data() + f->offsets[c] + static_cast<size_t>(row) * row_bytes(w);
        for (int k = 0; k < w; ++k) {
            if ((bits[k / 8] & (0x80u >> (k % 8))) == 0) continue;
            // Bold draws each inked pixel a second time one column to the right. A proportional
            // advance has a column for this; in a fixed cell the extra column may be clipped.
            for (int b = 0; b <= (is_bold(t) ? 1 : 0); ++b) {
                int64_t x = gx + k + b;
                if (x < cx || x >= cell_end || x < 0 || x >= SCREEN_WIDTH) continue;
                line[x] = static_cast<uint8_t>(t.colour & 0x0F);
            }
        }
    }
}

}  // namespace

void font_free(Font* font) {
    if (font == nullptr) return;
    font->loaded = false;
    std::memset(font->name, 0, sizeof font->name);
    font->height = font->baseline = font->first = font->last = font->fallback = font->max_width = 0;
    std::memset(font->widths, 0, sizeof font->widths);
    std::memset(font->offsets, 0, sizeof font->offsets);
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<uint8_t>().swap(font->bits);
}

// All checks come before the record is filled, so a failure leaves it as font_free made it. `data`
// must not point into the record's own bits, which are released first.
int font_parse(Font* font, const uint8_t* data, size_t size) {
    if (font == nullptr) return FONT_E_DAMAGED;
    font_free(font);
    // Keeps the fixed header reads and the hash read at size - 4 inside the buffer.
    if (data == nullptr || size < GFT_HEADER_SIZE + 4) return FONT_E_DAMAGED;
    if (std::memcmp(data, GFT_MAGIC, 4) != 0 || get16(data + 4) != GFT_VERSION) return FONT_E_DAMAGED;
    if (get32(data + size - 4) != gft_hash(data, size - 4)) return FONT_E_DAMAGED;
    const uint8_t* name = data + 6;
    size_t name_len = 0;
    // A name of eight characters has no NUL in the file; after a shorter one all the remaining
    // bytes must be NUL.
    while (name_len < 8 && name[name_len] != 0) {
        uint8_t ch = name[name_len];
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return FONT_E_DAMAGED;
        ++name_len;
    }
    if (name_len == 0) return FONT_E_DAMAGED;
    for (size_t i = name_len; i < 8; ++i)
        if (name[i] != 0) return FONT_E_DAMAGED;
    int height = data[14], baseline = data[15], first = data[16], last = data[17], fallback = data[18];
    if (height < 1 || height > GFT_MAX_HEIGHT || baseline < 1 || baseline > height) return FONT_E_DAMAGED;
    if (first > last || fallback < first || fallback > last || data[19] != 0) return FONT_E_DAMAGED;
    size_t count = static_cast<size_t>(last - first + 1);
    // The width table must lie inside the data before the loop below reads it.
    if (size < GFT_HEADER_SIZE + count + 4) return FONT_E_DAMAGED;
    const uint8_t* widths = data + GFT_HEADER_SIZE;
    size_t expected = GFT_HEADER_SIZE + count;
    for (size_t i = 0; i < count; ++i) {
        if (widths[i] > GFT_MAX_WIDTH) return FONT_E_DAMAGED;
        expected += row_bytes(widths[i]) * static_cast<size_t>(height);
    }
    // Height 13 with widths 7 and 9 gives 20 + 2 + 13 * 1 + 13 * 2 = 61, so the file must be 65
    // bytes. This also guarantees that the bitmap copy stays in bounds.
    if (expected + 4 != size) return FONT_E_DAMAGED;

    std::memcpy(font->name, name, name_len);
    font->name[name_len] = '\0';
    font->height = height;
    font->baseline = baseline;
    font->first = first;
    font->last = last;
    font->fallback = fallback;
    const uint8_t* bitmaps = widths + count;
    font->bits.assign(bitmaps, bitmaps + (expected - GFT_HEADER_SIZE - count));
    uint32_t offset = 0;
    uint32_t offsets_in_file[256] = {};
    for (size_t i = 0; i < count; ++i) {
        // Offsets count from the first bitmap, not from the start of the file: in a 13-row font
        // whose first character is 7 wide, the second starts at 13.
        offsets_in_file[first + i] = offset;
        offset += static_cast<uint32_t>(row_bytes(widths[i]) * static_cast<size_t>(height));
    }
    // Codes outside the range share the fallback's width and bitmap, so drawing can index by any
    // byte without a range check.
    for (int c = 0; c < 256; ++c) {
        int from = (c < first || c > last) ? fallback : c;
        font->widths[c] = widths[from - first];
        font->offsets[c] = offsets_in_file[from];
        if (font->widths[c] > font->max_width) font->max_width = font->widths[c];
    }
    font->loaded = true;
    return FONT_OK;
}

int font_load(Font* font, const char* path) {
    if (font == nullptr) return FONT_E_DAMAGED;
    // Emptied before the path is looked at, so that every failure return leaves no earlier font
    // behind.
    font_free(font);
    if (path == nullptr) return FONT_E_MISSING;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FONT_E_MISSING;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return FONT_E_MISSING;
    }
    if (st.st_size < 0 || static_cast<size_t>(st.st_size) > GFT_MAX_FILE) {
        close(fd);
        return FONT_E_DAMAGED;
    }
    std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // read() may deliver less than asked, so it is repeated until the buffer is full. An error or
    // early end leaves `done` short, which is reported as damaged.
    while (done < data.size()) {
        ssize_t n = read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    if (done != data.size()) return FONT_E_DAMAGED;
    return font_parse(font, data.data(), data.size());
}

void text_set_font(const Font* font) {
    // An unloaded font is stored as null, so a null test suffices when drawing. Only the pointer
    // is kept: the record must outlive its use here.
    gfx_state_edit().text.font = (font != nullptr && font->loaded) ? font : nullptr;
}

void text_set_face(int face) {
    gfx_state_edit().text.face = face;
}

void text_set_spacing(int spacing) {
    if (spacing < 0) spacing = 0;
    if (spacing > GFT_MAX_WIDTH) spacing = GFT_MAX_WIDTH;
    gfx_state_edit().text.spacing = spacing;
}

void text_set_align(int align_x, int align_y) {
    TextSettings& t = gfx_state_edit().text;
    t.align_x = align_x;
    t.align_y = align_y;
}

void text_set_colour(int colour, int background) {
    TextSettings& t = gfx_state_edit().text;
    t.colour = colour & 0x0F;
    t.background = background < 0 ? TEXT_NO_BACKGROUND : (background & 0x0F);
}

int text_width(const char* s) {
    const TextSettings& t = gfx_state().text;
    if (t.font == nullptr || s == nullptr) return 0;
    int w = 0;
    // The cast matters where char is signed: bytes from 0x80 up would otherwise index the tables
    // negatively.
    for (const char* p = s; *p != '\0'; ++p) w += advance(t, static_cast<uint8_t>(*p));
    return w;
}

int text_height() {
    const TextSettings& t = gfx_state().text;
    return t.font == nullptr ? 0 : t.font->height;
}

int text_ink_height() {
    const Font* f = gfx_state().text.font;
    if (f == nullptr || !f->loaded) return 0;
    int rows = 0;
    for (int c = f->first; c <= f->last; ++c) {
        const int w = f->widths[c];
        // Scans upward from the bottom and stops at the lowest row already found. If row 9 is
        // inked, `rows` is 10 and later characters are searched only from row 10 down.
        for (int row = f->height - 1; row >= rows; --row) {
            const uint8_t* bits = f->bits.data() + f->offsets[c] + static_cast<size_t>(row) * row_bytes(w);
            bool inked = false;
            for (int k = 0; k < w && !inked; ++k) inked = (bits[k / 8] & (0x80u >> (k % 8))) != 0;
            if (inked) {
                rows = row + 1;
                break;
            }
        }
    }
    return rows;
}

void text_escape(const char* s, char* out, size_t out_size) {
    if (out == nullptr || out_size == 0) return;
    size_t n = 0;
    for (const char* p = s; p != nullptr && *p != '\0'; ++p) {
        uint8_t c = static_cast<uint8_t>(*p);
        // Room for the longest piece, the four characters of \xHH and a NUL.
        char piece[5];
        if (c == '"' || c == '\\') {
            piece[0] = '\\';
            piece[1] = static_cast<char>(c);
            piece[2] = '\0';
        } else if (c < 0x20 || c > 0x7E) {
            std::snprintf(piece, sizeof piece, "\\x%02X", c);
        } else {
            piece[0] = static_cast<char>(c);
            piece[1] = '\0';
        }
        size_t len = std::strlen(piece);
        // The >= reserves the final NUL: with out_size 6, "ab" followed by a line feed needs 2 + 4
        // characters, so the output stops at "ab".
        if (n + len >= out_size) break;  // never a cut escape
        std::memcpy(out + n, piece, len);
        n += len;
    }
    out[n] = '\0';
}

void text_draw(int x, int y, const char* s) {
    const GfxState& g = gfx_state();
    const TextSettings& t = g.text;
    if (t.font == nullptr || s == nullptr) return;
    // Traced before the page is fetched and before alignment changes the position. A long string
    // is cut in the trace only, not in the drawing.
    if (trace_enabled()) {
        char escaped[1024];
        text_escape(s, escaped, sizeof escaped);
        trace_event("text %s %d %d %d \"%s\"", t.font->name, x, y, t.colour, escaped);
    }
    uint8_t* page = page_pixels(g.page);
    if (page == nullptr) return;
    // Positions are 64-bit so that offsets and advances cannot overflow from extreme x or y.
    int64_t w = text_width(s);
    int64_t left = x;
    if (t.align_x == TEXT_ALIGN_CENTRE) left -= w / 2;
    else if (t.align_x == TEXT_ALIGN_RIGHT) left -= w;
    int64_t top = y;
    // For y = 50, height 13 and baseline 10, baseline alignment puts the top at 40; bottom
    // alignment puts it at 38, so the last row is 50.
    if (t.align_y == TEXT_ALIGN_BASELINE) top -= t.font->baseline;
    else if (t.align_y == TEXT_ALIGN_BOTTOM) top -= t.font->height - 1;
    for (const char* p = s; *p != '\0'; ++p) {
        uint8_t c = static_cast<uint8_t>(*p);
        // Advances are not negative, so once past the right edge no later character can be
        // visible. Characters left of the screen must still be stepped through.
        if (left >= SCREEN_WIDTH) break;
        draw_char(page, t, left, top, c);
        left += advance(t, c);
    }
    // Only page 0 is composed for the window, so drawing on another page reports no change.
    if (g.page == 0) page_touch();
}
