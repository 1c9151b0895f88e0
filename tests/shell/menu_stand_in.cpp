// Stands in for the main menu program: appends its argument row to the
// file named by TAVRO_RECORD_FILE ("argc=N", then each argument, each
// ending in a NUL byte) and exits with status 0 (2 when it cannot write).
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* path = std::getenv("TAVRO_RECORD_FILE");
    if (path == nullptr) return 2;
    std::string record = "argc=" + std::to_string(argc);
    record += '\0';
    for (int i = 0; i < argc; ++i) {
        record += argv[i];
        record += '\0';
    }
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return 2;
    bool written = write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    close(fd);
    return written ? 0 : 2;
}
