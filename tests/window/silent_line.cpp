// A serial line with nothing on it, for the real-window test: the master
// side of a pseudo-terminal that takes every byte sent and never answers.
// Prints the slave's path (for TAVRO_COM1) and a line "got N" on standard
// error each time more bytes came; ends when its standard input closes.
// Usage: silent_line
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

int main() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("silent_line: no pseudo-terminal");
        return 1;
    }
    const char* name = ptsname(master);
    if (name == nullptr) return 1;
    std::printf("%s\n", name);
    std::fflush(stdout);
    // The slave is held open here too, so that the line never hangs up
    // between two openings by the program.
    const int slave = open(name, O_RDWR | O_NOCTTY);
    long got = 0;
    for (;;) {
        pollfd p[2] = {{master, POLLIN, 0}, {0, POLLIN, 0}};
        if (poll(p, 2, 1000) < 0) continue;
        if (p[1].revents != 0) {
            char b;
            if (read(0, &b, 1) <= 0) break;
        }
        if ((p[0].revents & POLLIN) != 0) {
            char buffer[256];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) {
                got += n;
                std::fprintf(stderr, "got %ld\n", got);
            }
        }
    }
    if (slave >= 0) close(slave);
    return 0;
}
