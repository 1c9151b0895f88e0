// A fresh temporary directory per test, removed with everything in it when
// the test ends; and small helpers to look at files byte by byte.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_files.h"

// Gives engine tests a private directory under /tmp, whole-file reads and writes, and
// little-endian access to fields inside a byte vector. A test makes the directory, has files
// written there, loads one into a vector, patches numbers at known offsets, writes it back and
// removes the directory at the end. One further helper runs the check command in a child process
// and gathers what it prints.
struct ScratchDir {
    std::string path;
};

inline ScratchDir make_scratch_dir() {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array. On
    // failure the path is left empty, which callers must test for.
    char pattern[] = "/tmp/tavro-engine-XXXXXX";
    const char* made = mkdtemp(pattern);
    return ScratchDir{made != nullptr ? made : ""};
}

inline void remove_scratch_dir(const ScratchDir& dir) {
    if (dir.path.empty()) {
        return;
    }
    DIR* listing = opendir(dir.path.c_str());
    if (listing != nullptr) {
        while (dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                unlink((dir.path + "/" + name).c_str());
            }
        }
        closedir(listing);
    }
    rmdir(dir.path.c_str());
}

inline std::vector<uint8_t> file_bytes(const std::string& path) { return read_file_bytes(path); }

inline bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // One write call has to take everything; a short count is reported as failure.
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    close(fd);
    return put == static_cast<ssize_t>(bytes.size());
}

inline bool file_exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Lowest byte first: 78 56 34 12 gives 0x12345678. at() throws std::out_of_range if the four bytes
// do not all lie inside the vector.
inline uint32_t le32_at(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(bytes.at(offset)) |
           (static_cast<uint32_t>(bytes.at(offset + 1)) << 8) |
           (static_cast<uint32_t>(bytes.at(offset + 2)) << 16) |
           (static_cast<uint32_t>(bytes.at(offset + 3)) << 24);
}

inline uint16_t le16_at(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

inline void put_le32_at(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
    }
}

inline void put_le16_at(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
    bytes.at(offset) = static_cast<uint8_t>(value);
    bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

// Runs "tdbtool check NAME" in dir (the tool named by $TDBTOOL_PATH, else
// the one built with the tests); its exit status (or 128 + signal) and
// everything it wrote.
inline int run_tdbtool_check(const std::string& dir, const char* name, std::string* output) {
    int out[2];
    if (pipe(out) != 0) {
        return -1;
    }
    const char* from_env = std::getenv("TDBTOOL_PATH");
    const std::string program = from_env != nullptr && from_env[0] != '\0' ? from_env : TDBTOOL_PATH;
    char arg0[] = "tdbtool";
    char arg1[] = "check";
    std::string arg2 = name;
    char* argv[] = {arg0, arg1, arg2.data(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(dir.c_str()) != 0) {
            _exit(126);
        }
        execv(program.c_str(), argv);
        _exit(127);
    }
    // The parent must drop its copy of the write end, or read would never report end of file after
    // the child exits.
    close(out[1]);
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(out[0], chunk, sizeof chunk);
        if (got > 0) {
            output->append(chunk, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    // Waiting comes after the output is drained, since a child facing a full pipe could not exit.
    // Signal 9 would give 137.
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
