// Files of a test's own directories: a whole file read or written at once,
// whether a path is there, and a directory removed with everything in it.
#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

inline int remove_tree_entry(const char* path, const struct stat*, int type, struct FTW*) {
    return type == FTW_DP ? rmdir(path) : unlink(path);
}

// Removes a directory with everything in it (links are removed, never
// followed).
inline void remove_tree(const std::string& path) {
    if (!path.empty()) nftw(path.c_str(), remove_tree_entry, 16, FTW_DEPTH | FTW_PHYS);
}

// The whole file, "" when it cannot be opened.
inline std::string read_file(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(n));
    close(fd);
    return text;
}

// The whole file as bytes, none when it cannot be opened.
inline std::vector<uint8_t> read_file_bytes(const std::string& path) {
    const std::string text = read_file(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The file made (or emptied) with the text; false when it was not written whole.
inline bool write_file(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(fd) == 0 && ok;
}

// True when something is at the path (a link counts, wherever it points).
inline bool path_exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}
