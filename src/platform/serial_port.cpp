// The serial port COM1 over termios: raw mode, non-blocking reads into a
// receive buffer of the size the caller attached, waits of whole clock
// ticks through the clock so that a wait sleeps and passes at once under the
// virtual clock.
#include "serial_port.h"

#include "clock.h"
#include "clock_control.h"
#include "keyboard.h"
#include "trace.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int SERIAL_BUFFER_MAX = 8 << 10;
// A get on the real clock sleeps at most this long between looks at the
// window.
constexpr int SERIAL_POLL_MS = 20;

struct SerialState {
    int fd = -1;
    bool modem_lines = false;      // the device has DTR, RTS and DSR
    int capacity = 8;              // receive buffer size in bytes
    uint8_t buffer[SERIAL_BUFFER_MAX];
    int head = 0;                  // index of the oldest byte
    int count = 0;                 // bytes held
    int parity = SERIAL_PARITY_NONE;
    int stop_bits = 1;
    int data_bits = 8;
};

SerialState serial;

struct BaudEntry {
    int rate;
    speed_t speed;
};

constexpr BaudEntry BAUD_TABLE[] = {
    {300, B300},     {600, B600},     {1200, B1200},   {2400, B2400},   {4800, B4800},
    {9600, B9600},   {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};
constexpr int BAUD_CODES = static_cast<int>(sizeof BAUD_TABLE / sizeof BAUD_TABLE[0]);

const char* com1_device() {
    const char* device = std::getenv("TAVRO_COM1");
    return device != nullptr && device[0] != '\0' ? device : "/dev/ttyS0";
}

int check_open(int port) {
    if (port != SERIAL_COM1) return SERIAL_E_PORT;
    if (serial.fd < 0) return SERIAL_E_NOT_OPEN;
    return SERIAL_OK;
}

void apply_line(struct termios* t) {
    t->c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    static constexpr tcflag_t SIZES[] = {CS5, CS6, CS7, CS8};
    t->c_cflag |= SIZES[serial.data_bits - 5];
    switch (serial.parity) {
    case SERIAL_PARITY_ODD: t->c_cflag |= PARENB | PARODD; break;
    case SERIAL_PARITY_EVEN: t->c_cflag |= PARENB; break;
    case SERIAL_PARITY_MARK: t->c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SERIAL_PARITY_SPACE: t->c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (serial.stop_bits == 2) t->c_cflag |= CSTOPB;
}

// Reads what the device holds into the free part of the receive buffer.
// 0 (also when nothing came), or SERIAL_E_IO.
int fill_buffer() {
    int room = serial.capacity - serial.count;
    if (room <= 0) return SERIAL_OK;
    uint8_t bytes[SERIAL_BUFFER_MAX];
    ssize_t n;
    do {
        n = read(serial.fd, bytes, static_cast<size_t>(room));
    } while (n < 0 && errno == EINTR);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? SERIAL_OK : SERIAL_E_IO;
    for (ssize_t i = 0; i < n; ++i) {
        serial.buffer[(serial.head + serial.count) % serial.capacity] = bytes[i];
        ++serial.count;
    }
    return SERIAL_OK;
}

// Sleeps until the device has input or ms milliseconds have passed.
// 1 when input waits, 0 when none came, -1 when the line is hung up or
// broken (a read would then never wait again).
int wait_for_input(int ms) {
    struct pollfd p = {serial.fd, POLLIN, 0};
    int r;
    do {
        r = poll(&p, 1, ms);
    } while (r < 0 && errno == EINTR);
    if (r < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return -1;
    return r > 0 ? 1 : 0;
}

void empty_buffer() {
    serial.head = 0;
    serial.count = 0;
}

int set_modem_line(int port, int bit, int on) {
    int r = check_open(port);
    if (r < 0) return r;
    if (!serial.modem_lines) return SERIAL_OK;
    int bits = bit;
    if (ioctl(serial.fd, on ? TIOCMBIS : TIOCMBIC, &bits) != 0) return SERIAL_E_IO;
    return SERIAL_OK;
}

}  // namespace

int serial_baud_rate(int baud_code) {
    if (baud_code < 0 || baud_code >= BAUD_CODES) return 0;
    return BAUD_TABLE[baud_code].rate;
}

int serial_attach_buffer(int port, int size_code) {
    if (port != SERIAL_COM1) return SERIAL_E_PORT;
    if (size_code < 0 || size_code > 10)
        return SERIAL_E_BUFFER;
    serial.capacity = 8 << size_code;
    empty_buffer();
    return SERIAL_OK;
}

int serial_set_line(int port, int parity, int stop_bits, int data_bits) {
    if (port != SERIAL_COM1) return SERIAL_E_PORT;
    if (parity < SERIAL_PARITY_NONE || parity > SERIAL_PARITY_SPACE) return SERIAL_E_LINE;
    if (stop_bits != 1 && stop_bits != 2) return SERIAL_E_LINE;
    if (data_bits < 5 || data_bits > 8) return SERIAL_E_LINE;
    serial.parity = parity;
    serial.stop_bits = stop_bits;
    serial.data_bits = data_bits;
    if (serial.fd < 0) return SERIAL_OK;
    struct termios t;
    if (tcgetattr(serial.fd, &t) != 0) return SERIAL_E_IO;
    apply_line(&t);
    if (tcsetattr(serial.fd, TCSANOW, &t) != 0) return SERIAL_E_IO;
    return SERIAL_OK;
}

int serial_reset(int port, int baud_code) {
    if (port != SERIAL_COM1) return SERIAL_E_PORT;
    if (serial.fd >= 0) {
        close(serial.fd);
        serial.fd = -1;
    }
    empty_buffer();
    int rate = serial_baud_rate(baud_code);
    int result = SERIAL_OK;
    const char* device = com1_device();
    if (rate == 0) {
        result = SERIAL_E_BAUD;
    } else {
        serial.fd = open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        struct termios t;
        if (serial.fd < 0) {
            result = SERIAL_E_OPEN;
        } else if (tcgetattr(serial.fd, &t) != 0) {
            result = SERIAL_E_NOT_TERMINAL;
        } else {
            cfmakeraw(&t);
            t.c_cflag |= CLOCAL | CREAD;
            apply_line(&t);
            t.c_cc[VMIN] = 0;
            t.c_cc[VTIME] = 0;
            speed_t speed = BAUD_TABLE[baud_code].speed;
            if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0 ||
                tcsetattr(serial.fd, TCSANOW, &t) != 0) {
                result = SERIAL_E_IO;
            } else {
                // A reset starts from an empty line in both directions.
                tcflush(serial.fd, TCIOFLUSH);
                int bits = 0;
                serial.modem_lines = ioctl(serial.fd, TIOCMGET, &bits) == 0;
            }
        }
        if (result != SERIAL_OK && serial.fd >= 0) {
            close(serial.fd);
            serial.fd = -1;
        }
    }
    if (trace_enabled()) {
        if (result == SERIAL_OK)
            trace_event("serial reset %s %d %d%c%d", device, rate, serial.data_bits,
                        "NOEMS"[serial.parity], serial.stop_bits);
        else
            trace_event("serial reset %s code %d failed: %s", device, baud_code,
                        serial_error_text(result));
    }
    return result;
}

int serial_set_dtr(int port, int on) { return set_modem_line(port, TIOCM_DTR, on); }

int serial_set_rts(int port, int on) { return set_modem_line(port, TIOCM_RTS, on); }

int serial_dsr(int port) {
    int r = check_open(port);
    if (r < 0) return r;
    if (!serial.modem_lines) return 1;
    int bits = 0;
    if (ioctl(serial.fd, TIOCMGET, &bits) != 0) return SERIAL_E_IO;
    return (bits & TIOCM_DSR) != 0 ? 1 : 0;
}

int serial_put_byte(int port, int byte) {
    int r = check_open(port);
    if (r < 0) return r;
    uint8_t b = static_cast<uint8_t>(byte);
    for (int waited = 0;; ++waited) {
        ssize_t w = write(serial.fd, &b, 1);
        if (w == 1) {
            trace_event("serial put 0x%02x", b);
            return SERIAL_OK;
        }
        if (w < 0 && errno == EINTR) {
            --waited;
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return SERIAL_E_IO;
        if (waited >= SERIAL_SEND_TICKS) return SERIAL_E_SEND_TIMEOUT;
        clock_wait_ticks(1);
    }
}

namespace {

int get_byte(int port, int timeout_ticks, bool unless_key) {
    int r = check_open(port);
    if (r < 0) return r;
    const uint64_t deadline = clock_run_ticks() + static_cast<uint64_t>(timeout_ticks > 0 ? timeout_ticks : 0);
    int grace_ms = 0;
    bool hung_up = false;
    for (;;) {
        if (serial.count == 0) {
            r = fill_buffer();
            if (r < 0) return r;
            // A line that hangs up reads as an end without bytes; it is
            // an error, not a time-out to wait out.
            if (serial.count == 0 && hung_up) return SERIAL_E_IO;
        }
        if (serial.count > 0) {
            uint8_t b = serial.buffer[serial.head];
            serial.head = (serial.head + 1) % serial.capacity;
            --serial.count;
            trace_event("serial get 0x%02x", b);
            return b;
        }
        if (unless_key && key_queue_length() > 0) return SERIAL_KEY_WAITING;
        uint64_t now = clock_run_ticks();
        if (now >= deadline) return SERIAL_TIMEOUT;
        if (clock_is_virtual()) {
            // Virtual time passes at once, but the peer is real: it gets a
            // short real moment per tick, up to a limit, and then the rest
            // of the time-out passes in one step.
            if (grace_ms >= SERIAL_VIRTUAL_GRACE_MS) {
                clock_advance_ticks(static_cast<uint32_t>(deadline - now));
            } else {
                int waited = wait_for_input(SERIAL_VIRTUAL_MS_PER_TICK);
                if (waited == 0) clock_advance_ticks(1);
                hung_up = waited < 0;
                grace_ms += SERIAL_VIRTUAL_MS_PER_TICK;
            }
        } else {
            // Asleep until a byte comes, or for a short while, so that the
            // window stays alive during a long time-out.
            hung_up = wait_for_input(SERIAL_POLL_MS) < 0;
        }
        clock_wait_ticks(0);
    }
}

}  // namespace

int serial_get_byte(int port, int timeout_ticks) { return get_byte(port, timeout_ticks, false); }

int serial_get_byte_unless_key(int port, int timeout_ticks) { return get_byte(port, timeout_ticks, true); }

int serial_unget_byte(int port, int byte) {
    int r = check_open(port);
    if (r < 0) return r;
    if (serial.count >= serial.capacity) return SERIAL_E_BUFFER;
    serial.head = (serial.head + serial.capacity - 1) % serial.capacity;
    serial.buffer[serial.head] = static_cast<uint8_t>(byte);
    ++serial.count;
    trace_event("serial unget 0x%02x", static_cast<uint8_t>(byte));
    return SERIAL_OK;
}

int serial_flush(int port) {
    int r = check_open(port);
    if (r < 0) return r;
    empty_buffer();
    if (tcflush(serial.fd, TCIFLUSH) != 0) return SERIAL_E_IO;
    return SERIAL_OK;
}

int serial_send_break(int port) {
    int r = check_open(port);
    if (r < 0) return r;
    trace_event("serial break");
    if (tcsendbreak(serial.fd, 0) != 0) return SERIAL_E_IO;
    return SERIAL_OK;
}

int serial_close(int port) {
    if (port != SERIAL_COM1) return SERIAL_E_PORT;
    if (serial.fd >= 0) {
        close(serial.fd);
        serial.fd = -1;
        trace_event("serial close");
    }
    empty_buffer();
    return SERIAL_OK;
}

const char* serial_error_text(int code) {
    switch (code) {
    case SERIAL_TIMEOUT: return "time-out";
    case SERIAL_E_PORT: return "no such port";
    case SERIAL_E_NOT_OPEN: return "port not open";
    case SERIAL_E_OPEN: return "cannot open the device";
    case SERIAL_E_NOT_TERMINAL: return "the device is not a serial line";
    case SERIAL_E_BAUD: return "unknown baud code";
    case SERIAL_E_LINE: return "bad line settings";
    case SERIAL_E_BUFFER: return "bad buffer size or buffer full";
    case SERIAL_E_IO: return "device error";
    case SERIAL_E_SEND_TIMEOUT: return "the device takes no more bytes";
    case SERIAL_KEY_WAITING: return "a key was typed";
    default: return code >= 0 ? "no error" : "unknown error";
    }
}
