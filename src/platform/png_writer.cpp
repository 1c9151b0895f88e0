// Snapshots of a page as RGB PNG files, colours from the palette.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "page_store.h"

namespace {

// libpng reports errors by longjmp; the state it may clobber is kept in
// this record, which outlives the jump.
struct PngWrite {
    FILE* file;
    png_structp png;
    png_infop info;
    std::vector<png_byte> row;
};

// The caller must have created both libpng structures first. An error in a libpng call below jumps
// back to the setjmp, which then returns non-zero, so this returns false. The row buffer belongs
// to the caller's record, so the jump skips no destructor here.
bool write_rows(PngWrite* w, const uint8_t* pixels) {
    if (setjmp(png_jmpbuf(w->png))) return false;
    png_init_io(w->png, w->file);
    png_set_IHDR(w->png, w->info, SCREEN_WIDTH, SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w->png, w->info);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            uint32_t rgb = palette_rgb(pixels[y * SCREEN_WIDTH + x]);
            // The casts keep the low 8 bits: 0xAA5500 becomes the bytes AA, 55, 00.
            w->row[x * 3 + 0] = static_cast<png_byte>(rgb >> 16);
            w->row[x * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            w->row[x * 3 + 2] = static_cast<png_byte>(rgb);
        }
        png_write_row(w->png, w->row.data());
    }
    png_write_end(w->png, w->info);
    return true;
}

}  // namespace

int page_write_png(int page, const char* path) {
    const uint8_t* pixels = page_pixels(page);
    if (pixels == nullptr || path == nullptr) return -1;
    // The empty braces set the pointers to null, which the steps below test.
    PngWrite w{};
    w.row.resize(static_cast<size_t>(SCREEN_WIDTH) * 3);
    w.file = std::fopen(path, "wb");
    if (w.file == nullptr) return -1;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png != nullptr) w.info = png_create_info_struct(w.png);
    bool ok = w.png != nullptr && w.info != nullptr && write_rows(&w, pixels);
    png_destroy_write_struct(&w.png, w.info != nullptr ? &w.info : nullptr);
    // Buffered bytes may reach the disk only at the close, so its failure counts as a failed write
    // and the partial file is removed.
    if (std::fclose(w.file) != 0) ok = false;
    if (!ok) std::remove(path);
    return ok ? 0 : -1;
}
