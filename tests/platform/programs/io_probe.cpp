// Drives the serial port, the printer and program start from its command
// line, so that a test can run them in a fresh process with its own
// settings (trace file, clock, devices) and look at what they did:
//   tavro_io_probe start NAME ARG0 ARG1 ...   print "starting NAME", then
//                                             start NAME with that row
//   tavro_io_probe print FILE                 send FILE to LPT1
//   tavro_io_probe status                     print LPT1's status byte
//   tavro_io_probe serial TEXT COUNT TICKS    reset COM1 at 300 baud, put the
//                                             bytes of TEXT, get COUNT bytes
//                                             with a time-out of TICKS each
//   tavro_io_probe line P S D B [P S D B ...]  for each group: set parity P,
//                                             stop bits S, data bits D, then
//                                             reset COM1 with baud code B
//   tavro_io_probe keys N                     print "ready" on the text
//                                             screen, then read up to N keys
//                                             without echo ("key CODE", -1 at
//                                             the end of input)
//   tavro_io_probe clear                      print "before", clear the text
//                                             screen, print "after"
// Results go to standard output, one a line.
#include "clock_control.h"
#include "printer_port.h"
#include "program_start.h"
#include "serial_port.h"
#include "text_screen.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "start") == 0) {
        // Left in the output buffer: the start must write it out first.
        std::printf("starting %s\n", argv[2]);
        int result = program_replace(argv[2], argv + 3);
        std::printf("start %d %s\n", result, std::strerror(errno));
        return 7;
    }
    if (argc == 3 && std::strcmp(argv[1], "print") == 0) {
        std::printf("sent %d\n", printer_send_file(PRINTER_LPT1, argv[2]));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "status") == 0) {
        std::printf("status 0x%02x\n", printer_status(PRINTER_LPT1));
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "serial") == 0) {
        int r = serial_reset(SERIAL_COM1, SERIAL_BAUD_300);
        if (r < 0) {
            std::printf("reset %d\n", r);
            return 1;
        }
        for (const char* p = argv[2]; *p != '\0'; ++p)
            std::printf("put %d\n", serial_put_byte(SERIAL_COM1, static_cast<unsigned char>(*p)));
        int count = std::atoi(argv[3]);
        int ticks = std::atoi(argv[4]);
        uint64_t before = clock_run_ticks();
        for (int i = 0; i < count; ++i) {
            int b = serial_get_byte(SERIAL_COM1, ticks);
            if (b >= 0)
                std::printf("get 0x%02x\n", b);
            else
                std::printf("get %s\n", serial_error_text(b));
        }
        std::printf("ticks %llu\n", static_cast<unsigned long long>(clock_run_ticks() - before));
        serial_close(SERIAL_COM1);
        return 0;
    }
    if (argc >= 6 && (argc - 2) % 4 == 0 && std::strcmp(argv[1], "line") == 0) {
        for (int i = 2; i + 3 < argc; i += 4) {
            int r = serial_set_line(SERIAL_COM1, std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]));
            if (r == 0) r = serial_reset(SERIAL_COM1, std::atoi(argv[i + 3]));
            std::printf("line %d\n", r);
        }
        serial_close(SERIAL_COM1);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "keys") == 0) {
        int count = std::atoi(argv[2]);
        text_screen_print("ready\n");
        for (int i = 0; i < count; ++i) {
            int key = text_screen_read_key();
            std::printf("key %d\n", key);
            std::fflush(stdout);
            if (key < 0) break;
        }
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "clear") == 0) {
        text_screen_print("before\n");
        text_screen_clear();
        text_screen_print("after\n");
        return 0;
    }
    std::fprintf(stderr, "usage: tavro_io_probe start|print|status|serial|line|keys|clear ...\n");
    return 64;
}
