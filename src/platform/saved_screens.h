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
// A saved screen holds the page at 4 bits a pixel, SAVED_SCREEN_BYTES.
// Stopping a store gives back everything saved in it; a handle of a screen
// saved before then is refused afterwards (-1), never read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "page_store.h"

constexpr size_t SAVED_SCREEN_BYTES = static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT / 2;
constexpr long SAVED_SCREEN_DEFAULT_KB = 1024;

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
};

// The memory store.
bool memstore_present();          // capacity above 0
int memstore_start();             // 0 (also when running already), -1 when not present
void memstore_stop();
bool memstore_running();
size_t memstore_free_bytes();     // 0 when not running

// The disk store. Start makes the directory when it is missing; -1 when it
// cannot be made or written.
int diskstore_start(const char* dir);
void diskstore_stop();            // removes the swap files of screens still saved
bool diskstore_running();

// Copies a whole page into a new saved screen in the store named by kind.
// 0, or -1 (the store not running, full, or the file not written) with the
// handle left empty.
int saved_screen_save(SavedScreen* screen, int kind, int page);
// Copies a saved screen back onto a page and gives it up. 0, or -1 for an
// empty or stale handle or an unreadable swap file (the page is then left
// as it was).
int saved_screen_restore(SavedScreen* screen, int page);
// Gives a saved screen up without restoring it.
void saved_screen_discard(SavedScreen* screen);
