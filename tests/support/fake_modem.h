// A Hayes-style modem played on the master side of a pseudo-terminal by a
// child process: the program under test opens the slave as COM1
// (TAVRO_COM1); the child echoes every byte, answers the initialisation
// line, and writes every byte it receives to a log, which stop() gives.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// What the played modem does: echo every byte, and the answer it gives to
// the initialisation line (empty: none at all).
struct ModemPlay {
    bool echo = true;
    std::string answer = "\r\nOK\r\n";
};

// A modem on the master side of a pseudo-terminal, played by a child
// process that writes every byte it receives to a log file.
struct FakeModem {
    int master = -1;
    pid_t pid = -1;
    std::string log_path;

    bool start(const ModemPlay& play, const std::string& dir) {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
        const char* name = ptsname(master);
        if (name == nullptr) return false;
        setenv("TAVRO_COM1", name, 1);
        log_path = dir + "/modem.log";
        pid = fork();
        if (pid == 0) {
            play_modem(play);
            _exit(0);
        }
        return pid > 0;
    }

    void play_modem(const ModemPlay& play) {
        const int log = open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::string line;
        for (;;) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0 || (p.revents & POLLIN) == 0) {
                if (p.revents & POLLHUP) usleep(2000);  // no side open yet, or closed again
                continue;
            }
            unsigned char buffer[256];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) {
                usleep(2000);
                continue;
            }
            if (write(log, buffer, static_cast<size_t>(n)) != n) _exit(1);
            for (ssize_t i = 0; i < n; ++i) {
                if (play.echo && write(master, &buffer[i], 1) != 1) _exit(1);
                line += static_cast<char>(buffer[i]);
                if (buffer[i] != '\r') continue;
                if (line.find("AT E1") != std::string::npos && !play.answer.empty() &&
                    write(master, play.answer.data(), play.answer.size()) !=
                        static_cast<ssize_t>(play.answer.size()))
                    _exit(1);
                line.clear();
            }
        }
    }

    // Ends the child and gives every byte the dialer sent.
    std::string stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
            pid = -1;
        }
        if (master >= 0) close(master);
        master = -1;
        std::ifstream in(log_path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
};


// The bytes of the initialisation string as they reach the modem.
const std::string MODEM_INIT_BYTES = "\rAT E1 L3 M0 S6=7 S7=60 S11=115 V1 Q0 S0=0\r";

}  // namespace
