// Saved screens: whole pages kept off the screen while a pop-up covers
// them, in one of two stores.
//
// - The memory store stands for extended memory: a pool of a fixed
//   capacity, TAVRO_XMS_KB kilobytes (default 1024, about nine screens);
//   TAVRO_XMS_KB=0 means there is none, so every screen goes to the disk
//   store. The setting is read each time the store starts.
// - The disk store keeps each screen in a swap file of its own in a
//   directory (the suite uses "VIDEOBUF" in the current directory), named
//   with eight capital letters, created when the screen is saved and
//   removed when it is restored or discarded.
//
// A saved screen is always a whole 640 x 350 screen at 4 bits a pixel,
// SAVED_SCREEN_BYTES, in memory and in its swap file alike, so that the
// capacity of a store is a number of screens. It keeps an area of a page:
// the whole page, or a rectangle clipped to the screen; a restore puts
// back that area at its place and leaves the rest of the page alone.
// Each store holds at most SAVED_SCREEN_MAX screens at a time.
//
// A saved screen, in a memory block and in a swap file (the file is
// exactly this, nothing before or after it):
//
//   offset   size     content
//   0        112000   the rows y = 0..349 in order, 320 bytes a row;
//                     byte y * 320 + x / 2 holds the pixels x (even) in
//                     its high four bits and x + 1 in its low four bits,
//                     each the colour index 0..15
//
// The area is not in the file: it lives in the handle. Pixels outside the
// area are kept as well but never put back.
// Stopping a store gives back everything saved in it; a handle of a screen
// saved before then is refused afterwards (-1), never read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "page_store.h"

constexpr size_t SAVED_SCREEN_BYTES = static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT / 2;
constexpr long SAVED_SCREEN_DEFAULT_KB = 1024;
constexpr int SAVED_SCREEN_MAX = 32;

// Where a screen is kept.
constexpr int SAVED_IN_NONE = 0;
constexpr int SAVED_IN_DISK = 2;
constexpr int SAVED_IN_MEMORY = 3;
constexpr int SAVED_IN_ANY = 9;  // for saving: memory while it has room, else disk

// One saved screen; all zero is "nothing saved".
struct SavedScreen {
    int kind;          // SAVED_IN_NONE, _DISK or _MEMORY
    int block;         // memory store: its block
    uint32_t epoch;    // the store's run it was saved in
    char swap_name[9]; // disk store: its file's name, eight capitals
    int x0, y0, x1, y1; // the area kept, on the screen, corners included
};

// The memory store. Whether a screen fits is for the caller to ask:
// memstore_free_bytes() >= SAVED_SCREEN_BYTES.
bool memstore_present();          // a capacity above 0 is set
int memstore_start();             // 0 (also when running already), -1 when not present
void memstore_stop();             // gives back every screen saved in it
bool memstore_running();
size_t memstore_free_bytes();     // 0 when not running
// Stops the store only when no screen is saved in it: a screen that some
// owner still keeps there (a pop-up's, a balloon's) stays readable.
void memstore_release();

// The disk store. Start makes the directory when it is missing; -1 when it
// cannot be made or written.
int diskstore_start(const char* dir);
void diskstore_stop();            // removes the swap files of screens still saved
bool diskstore_running();
// Stops the store only when no screen is saved in it (as memstore_release).
void diskstore_release();

// The number of screens saved now in the store of a kind (SAVED_IN_MEMORY
// or SAVED_IN_DISK; 0 when it does not run).
int saved_screens_held(int kind);

// Copies a whole page into a new saved screen in the store named by kind.
// 0, or -1 (the store not running, full, or the file not written) with the
// handle left empty.
int saved_screen_save(SavedScreen* screen, int kind, int page);
// The same for the rectangle (x0, y0)-(x1, y1), corners in either order,
// clipped to the screen. A rectangle wholly off the screen keeps nothing:
// -1 with the handle left empty.
int saved_screen_save_area(SavedScreen* screen, int kind, int page, int x0, int y0, int x1, int y1);
// Copies the area of a saved screen back onto a page at its place and
// gives the saved screen up. 0, or -1 for an empty or stale handle or an
// unreadable swap file (the page is then left as it was, and the handle
// stays, so that it can be discarded).
int saved_screen_restore(SavedScreen* screen, int page);
// Gives a saved screen up without restoring it.
void saved_screen_discard(SavedScreen* screen);
