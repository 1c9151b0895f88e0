// File and directory helpers over the plain system calls.
#include "files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Uses lstat, so a symbolic link counts as existing even when its target is gone; directory_exists
// follows links instead.
bool file_exists(const char* path) {
    struct stat st;
    return path != nullptr && lstat(path, &st) == 0;
}

std::FILE* open_regular_file(const char* path) {
    if (path == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    // O_NONBLOCK is what lets the open of a FIFO return at once, and O_NOCTTY keeps a terminal
    // device from becoming the controlling terminal.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    // The check is made on the open descriptor, not the path, so the object tested is the one read
    // even if the name is replaced meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    // A regular file reads the same with or without the flag; it is taken
    // off so that the stream behaves as an ordinary one.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        // Without a stream the descriptor is still ours to close, and close may overwrite the
        // errno of fdopen. On success fclose closes both.
        const int saved = errno;
        close(fd);
        errno = saved;
    }
    return file;
}

bool directory_exists(const char* path) {
    struct stat st;
    return path != nullptr && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

int file_remove(const char* path) {
    if (path == nullptr) {
        errno = EINVAL;
        return -1;
    }
    return unlink(path) == 0 ? 0 : -1;
}

int directory_remove(const char* path) {
    if (path == nullptr) {
        errno = EINVAL;
        return -1;
    }
    return rmdir(path) == 0 ? 0 : -1;
}

int directory_make(const char* path) {
    if (path == nullptr) {
        errno = EINVAL;
        return -1;
    }
    // The process's umask takes bits off 0777.
    return mkdir(path, 0777) == 0 ? 0 : -1;
}

int directory_list_files(const char* path, std::vector<std::string>* names) {
    names->clear();
    if (path == nullptr) {
        errno = EINVAL;
        return -1;
    }
    DIR* dir = opendir(path);
    if (dir == nullptr) return -1;
    int dir_fd = dirfd(dir);
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells them apart, and a
        // failed fstatat may have left it set.
        errno = 0;
        struct dirent* entry = readdir(dir);
        if (entry == nullptr) break;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            // Some file systems leave the type out; ask for it, without
            // following a link.
            struct stat st;
            // An entry that cannot be examined is left out without failing the listing.
            regular = fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISREG(st.st_mode);
        }
        if (regular) names->push_back(entry->d_name);
    }
    int read_errno = errno;
    closedir(dir);
    if (read_errno != 0) {
        names->clear();
        errno = read_errno;
        return -1;
    }
    std::sort(names->begin(), names->end());
    return static_cast<int>(names->size());
}

// The listing is complete before the first unlink, so removals cannot disturb the directory read.
// With files a, b and c where only b fails, a and c are removed, yet the result is -1 with b's
// errno.
int directory_remove_files(const char* path) {
    std::vector<std::string> names;
    if (directory_list_files(path, &names) < 0) return -1;
    int removed = 0;
    bool failed = false;
    int failed_errno = 0;
    for (const std::string& name : names) {
        std::string full = std::string(path) + "/" + name;
        if (unlink(full.c_str()) == 0) {
            ++removed;
        } else if (!failed) {
            failed = true;
            failed_errno = errno;
        }
    }
    if (failed) {
        errno = failed_errno;
        return -1;
    }
    return removed;
}
