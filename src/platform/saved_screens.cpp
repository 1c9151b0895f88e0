// Saved screens in the memory store and in swap files.
#include "saved_screens.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Keeps copies of display pages, packed two pixels to a byte, in heap blocks or swap files, and
// puts them back. One shared object holds the state of both stores, and a store must be started
// before a save can use it. A save packs the whole page and fills the caller's handle with kind,
// slot, epoch and area. A restore checks the handle, unpacks only its area and then releases the
// slot, so a saved screen can be restored once. Starting or stopping a store changes its epoch,
// which makes earlier handles invalid.
constexpr int MAX_BLOCKS = SAVED_SCREEN_MAX;
constexpr int MAX_SWAP_FILES = SAVED_SCREEN_MAX;

struct SavedScreenStores {
    // memory store
    bool mem_running;
    // Raised at start and again at stop: a handle saved in epoch 1 no longer matches after a stop
    // (2) and a new start (3), even if its block number is in use again.
    uint32_t mem_epoch;
    size_t mem_capacity;
    size_t mem_used;
    std::vector<uint8_t> blocks[MAX_BLOCKS];
    bool block_used[MAX_BLOCKS];
    // disk store
    bool disk_running;
    uint32_t disk_epoch;
    std::string disk_dir;
    char swap_names[MAX_SWAP_FILES][9];  // "" = free entry
    // Not reset when the disk store restarts, so the names keep moving on.
    uint64_t name_counter;
};

// Static storage starts zeroed: both stores are stopped and every slot is free.
SavedScreenStores stores;

size_t configured_capacity() {
    const char* v = std::getenv("TAVRO_XMS_KB");
    long kb = SAVED_SCREEN_DEFAULT_KB;
    if (v != nullptr && *v != '\0') {
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(v, &end, 10);
        // Text after the number, a negative value or one above 1048576 keeps the default: "512"
        // gives 524288 bytes, "512k" is ignored. 0 is accepted and means there is no memory store.
        if (errno == 0 && *end == '\0' && n >= 0 && n <= 1024L * 1024) kb = n;
    }
    return static_cast<size_t>(kb) * 1024;
}

void pack(const uint8_t* page, uint8_t* out) {
    // The left pixel of a pair takes the high half: colours 3 and 12 become 0x3C. unpack_area
    // depends on this order.
    for (size_t i = 0; i < SAVED_SCREEN_BYTES; ++i)
        out[i] = static_cast<uint8_t>(((page[2 * i] & 0x0F) << 4) | (page[2 * i + 1] & 0x0F));
}

// Puts back the pixels of the area (x0, y0)-(x1, y1), which lies on the
// screen, from a packed screen.
void unpack_area(const uint8_t* in, uint8_t* page, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // An area may begin or end in the middle of a byte, so each pixel picks its own half:
            // x 5, y 1 gives i = 645, the low half of byte 322.
            size_t i = static_cast<size_t>(y) * SCREEN_WIDTH + static_cast<size_t>(x);
            uint8_t two = in[i / 2];
            page[i] = static_cast<uint8_t>((i & 1) == 0 ? two >> 4 : two & 0x0F);
        }
    }
}

std::string swap_path(const char* name) {
    return stores.disk_dir + "/" + name;
}

// Eight capital letters, different for every call in this process and
// unlikely to meet another process's names; a name already taken is
// skipped by the exclusive create.
void next_swap_name(char out[9]) {
    uint64_t v = (static_cast<uint64_t>(getpid()) * 2654435761u) ^ (stores.name_counter++ * 40503u);
    for (int i = 0; i < 8; ++i) {
        // Base 26, lowest digit first: a value of 27 would give B, B and then six times A.
        out[i] = static_cast<char>('A' + v % 26);
        v /= 26;
    }
    out[8] = '\0';
}

bool write_all(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing counts as a failure; otherwise the loop might never end.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool read_all(int fd, uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // 0 is the end of the file: a file shorter than size fails instead of leaving the rest
        // unread.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

int save_to_memory(SavedScreen* s, const uint8_t* page) {
    // The subtraction cannot wrap, since mem_used grows only after this check has found room for a
    // whole screen.
    if (!stores.mem_running || stores.mem_capacity - stores.mem_used < SAVED_SCREEN_BYTES) return -1;
    for (int b = 0; b < MAX_BLOCKS; ++b) {
        if (stores.block_used[b]) continue;
        stores.blocks[b].resize(SAVED_SCREEN_BYTES);
        pack(page, stores.blocks[b].data());
        stores.block_used[b] = true;
        stores.mem_used += SAVED_SCREEN_BYTES;
        s->kind = SAVED_IN_MEMORY;
        s->block = b;
        s->epoch = stores.mem_epoch;
        return 0;
    }
    return -1;
}

int save_to_disk(SavedScreen* s, const uint8_t* page) {
    if (!stores.disk_running) return -1;
    int entry = -1;
    for (int i = 0; i < MAX_SWAP_FILES && entry < 0; ++i)
        if (stores.swap_names[i][0] == '\0') entry = i;
    if (entry < 0) return -1;
    std::vector<uint8_t> packed(SAVED_SCREEN_BYTES);
    pack(page, packed.data());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[9];
        next_swap_name(name);
        std::string path = swap_path(name);
        // O_EXCL makes the create fail on an existing name, so another process's file is never
        // overwritten.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Only a name clash is worth another try; an error such as a full disk ends the save
            // at once.
            if (errno == EEXIST) continue;
            return -1;
        }
        bool ok = write_all(fd, packed.data(), packed.size());
        // close can report a write error that write itself did not, so its result decides too.
        if (close(fd) != 0) ok = false;
        if (!ok) {
            unlink(path.c_str());
            return -1;
        }
        // The entry is taken only once the file is complete; the failures above leave it free.
        std::memcpy(stores.swap_names[entry], name, sizeof name);
        s->kind = SAVED_IN_DISK;
        s->block = entry;
        s->epoch = stores.disk_epoch;
        std::memcpy(s->swap_name, name, sizeof name);
        return 0;
    }
    return -1;
}

// Kind, epoch and range are tested before block indexes an array. For a swap file the name must
// match as well, so a handle whose entry has since gone to another save is refused.
bool handle_valid(const SavedScreen* s) {
    if (s == nullptr) return false;
    if (s->kind == SAVED_IN_MEMORY)
        return stores.mem_running && s->epoch == stores.mem_epoch && s->block >= 0 && s->block < MAX_BLOCKS &&
               stores.block_used[s->block];
    if (s->kind == SAVED_IN_DISK)
        return stores.disk_running && s->epoch == stores.disk_epoch && s->block >= 0 && s->block < MAX_SWAP_FILES &&
               std::memcmp(stores.swap_names[s->block], s->swap_name, 9) == 0 && s->swap_name[0] != '\0';
    return false;
}

// s must not be null; both callers check that first. An invalid handle frees nothing but is still
// cleared, and the zero epoch it then holds keeps a second release from freeing a slot that was
// given out again.
void release(SavedScreen* s) {
    if (handle_valid(s)) {
        if (s->kind == SAVED_IN_MEMORY) {
            // Swapping with an empty vector gives the memory back; clear() would keep the
            // capacity.
            std::vector<uint8_t>().swap(stores.blocks[s->block]);
            stores.block_used[s->block] = false;
            stores.mem_used -= SAVED_SCREEN_BYTES;
        } else {
            unlink(swap_path(s->swap_name).c_str());
            stores.swap_names[s->block][0] = '\0';
        }
    }
    std::memset(s, 0, sizeof *s);
}

}  // namespace

bool memstore_present() {
    return configured_capacity() > 0;
}

int memstore_start() {
    // A second start keeps the blocks and the capacity; a changed setting counts only after a
    // stop.
    if (stores.mem_running) return 0;
    size_t capacity = configured_capacity();
    if (capacity == 0) return -1;
    stores.mem_running = true;
    ++stores.mem_epoch;
    stores.mem_capacity = capacity;
    stores.mem_used = 0;
    return 0;
}

void memstore_stop() {
    if (!stores.mem_running) return;
    for (int b = 0; b < MAX_BLOCKS; ++b) {
        std::vector<uint8_t>().swap(stores.blocks[b]);
        stores.block_used[b] = false;
    }
    stores.mem_running = false;
    stores.mem_used = 0;
    ++stores.mem_epoch;
}

bool memstore_running() {
    return stores.mem_running;
}

void memstore_release() {
    // Stops the store only when no screen is held, so outstanding handles stay usable.
    if (saved_screens_held(SAVED_IN_MEMORY) == 0) memstore_stop();
}

size_t memstore_free_bytes() {
    return stores.mem_running ? stores.mem_capacity - stores.mem_used : 0;
}

int diskstore_start(const char* dir) {
    if (stores.disk_running) return 0;
    if (dir == nullptr || *dir == '\0') return -1;
    // Creates the last folder of the path only; its parents must exist. EEXIST may also mean a
    // plain file, which the stat below rules out.
    if (mkdir(dir, 0755) != 0 && errno != EEXIST) return -1;
    struct stat st;
    if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode) || access(dir, W_OK | X_OK) != 0) return -1;
    stores.disk_dir = dir;
    stores.disk_running = true;
    ++stores.disk_epoch;
    for (auto& n : stores.swap_names) n[0] = '\0';
    return 0;
}

void diskstore_stop() {
    if (!stores.disk_running) return;
    for (auto& n : stores.swap_names) {
        // The file goes before the name is cleared, because the path is built from the name.
        if (n[0] != '\0') unlink(swap_path(n).c_str());
        n[0] = '\0';
    }
    stores.disk_running = false;
    ++stores.disk_epoch;
}

bool diskstore_running() {
    return stores.disk_running;
}

void diskstore_release() {
    if (saved_screens_held(SAVED_IN_DISK) == 0) diskstore_stop();
}

// Counts taken slots; a stopped store, or a kind that is neither memory nor disk, gives 0.
int saved_screens_held(int kind) {
    int held = 0;
    if (kind == SAVED_IN_MEMORY && stores.mem_running) {
        for (bool used : stores.block_used) held += used ? 1 : 0;
    } else if (kind == SAVED_IN_DISK && stores.disk_running) {
        for (const auto& name : stores.swap_names) held += name[0] != '\0' ? 1 : 0;
    }
    return held;
}

int saved_screen_save(SavedScreen* screen, int kind, int page) {
    return saved_screen_save_area(screen, kind, page, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
}

// The area limits what a restore puts back, not what is stored: the whole page is packed whatever
// its size. Corners may come in either order.
int saved_screen_save_area(SavedScreen* screen, int kind, int page, int x0, int y0, int x1, int y1) {
    if (screen == nullptr) return -1;
    // Clears without releasing: a handle that still holds a screen must be restored or discarded
    // first, or its slot stays taken until the store stops.
    std::memset(screen, 0, sizeof *screen);
    const uint8_t* pixels = page_pixels(page);
    if (pixels == nullptr) return -1;
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    if (x1 < 0 || y1 < 0 || x0 >= SCREEN_WIDTH || y0 >= SCREEN_HEIGHT) return -1;
    int result = -1;
    if (kind == SAVED_IN_MEMORY || kind == SAVED_IN_ANY) result = save_to_memory(screen, pixels);
    // SAVED_IN_ANY reaches the disk only when memory is stopped or full.
    if (result != 0 && (kind == SAVED_IN_DISK || kind == SAVED_IN_ANY)) result = save_to_disk(screen, pixels);
    if (result != 0) return -1;
    // Clipped to the screen: (-10, 340)-(50, 400) becomes (0, 340)-(50, 349).
    screen->x0 = std::max(x0, 0);
    screen->y0 = std::max(y0, 0);
    screen->x1 = std::min(x1, SCREEN_WIDTH - 1);
    screen->y1 = std::min(y1, SCREEN_HEIGHT - 1);
    return 0;
}

int saved_screen_restore(SavedScreen* screen, int page) {
    uint8_t* pixels = page_pixels(page);
    if (pixels == nullptr || !handle_valid(screen)) return -1;
    // A handle is only ever filled in by a save, but its area is checked
    // anyway before it indexes the page.
    if (screen->x0 < 0 || screen->y0 < 0 || screen->x1 >= SCREEN_WIDTH || screen->y1 >= SCREEN_HEIGHT ||
        screen->x0 > screen->x1 || screen->y0 > screen->y1)
        return -1;
    if (screen->kind == SAVED_IN_MEMORY) {
        unpack_area(stores.blocks[screen->block].data(), pixels, screen->x0, screen->y0, screen->x1, screen->y1);
    } else {
        // The file is read completely before a pixel changes, so a failed read leaves both page
        // and handle as they were.
        std::vector<uint8_t> packed(SAVED_SCREEN_BYTES);
        int fd = open(swap_path(screen->swap_name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat st;
        bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == SAVED_SCREEN_BYTES &&
                  read_all(fd, packed.data(), packed.size());
        close(fd);
        if (!ok) return -1;
        unpack_area(packed.data(), pixels, screen->x0, screen->y0, screen->x1, screen->y1);
    }
    // Page 0 is the shown page; page 1 needs no new presentation.
    if (page == 0) page_touch();
    // Comes last because it deletes the stored copy and zeroes the handle, area included.
    release(screen);
    return 0;
}

void saved_screen_discard(SavedScreen* screen) {
    if (screen == nullptr) return;
    release(screen);
}
