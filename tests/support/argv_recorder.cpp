// A stand-in for a started program or a print command: appends its argument
// vector and its environment to the file named by TAVRO_RECORD_FILE, each
// string ending in a NUL byte: "argc=N", the N arguments, "env=M", the M
// entries. Ends with the exit status TAVRO_RECORD_EXIT (default 0), or 2
// when it cannot write the record.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

extern char** environ;

int main(int argc, char** argv) {
    const char* path = std::getenv("TAVRO_RECORD_FILE");
    if (path == nullptr) return 2;
    std::string record = "argc=" + std::to_string(argc);
    record += '\0';
    for (int i = 0; i < argc; ++i) {
        record += argv[i];
        record += '\0';
    }
    int env_count = 0;
    for (char** e = environ; *e != nullptr; ++e) ++env_count;
    record += "env=" + std::to_string(env_count);
    record += '\0';
    for (char** e = environ; *e != nullptr; ++e) {
        record += *e;
        record += '\0';
    }
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return 2;
    bool written = write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    close(fd);
    if (!written) return 2;
    const char* exit_text = std::getenv("TAVRO_RECORD_EXIT");
    return exit_text != nullptr ? std::atoi(exit_text) : 0;
}
