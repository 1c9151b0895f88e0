// The serial port against a pseudo-terminal peer: the test holds the
// pseudo-terminal's master side and the port opens its other side, named by
// TAVRO_COM1, as the program would open a modem's line.
#include "serial_port.h"

#include "clock_control.h"
#include "test_processes.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace {

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[256] = {};
        ASSERT_EQ(openpty(&peer, &line, name, nullptr, nullptr), 0);
        device = name;
        const char* old = std::getenv("TAVRO_COM1");
        had_setting = old != nullptr;
        if (had_setting) old_setting = old;
        setenv("TAVRO_COM1", device.c_str(), 1);
        serial_attach_buffer(SERIAL_COM1, 0);
        serial_set_line(SERIAL_COM1, SERIAL_PARITY_NONE, 1, 8);
    }
    void TearDown() override {
        serial_close(SERIAL_COM1);
        serial_attach_buffer(SERIAL_COM1, 0);
        serial_set_line(SERIAL_COM1, SERIAL_PARITY_NONE, 1, 8);
        if (peer >= 0) close(peer);
        if (line >= 0) close(line);
        if (had_setting)
            setenv("TAVRO_COM1", old_setting.c_str(), 1);
        else
            unsetenv("TAVRO_COM1");
    }

    // Writes bytes as the modem would send them, and waits (asleep, a few
    // milliseconds at a time) until the line holds them.
    void peer_sends(const std::string& bytes) {
        ASSERT_EQ(write(peer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        for (int i = 0; i < 400; ++i) {
            int waiting = 0;
            ASSERT_EQ(ioctl(line, FIONREAD, &waiting), 0);
            if (waiting >= static_cast<int>(bytes.size())) return;
            poll(nullptr, 0, 5);
        }
        FAIL() << "the bytes did not reach the line";
    }

    // Reads what the port sent, up to n bytes, waiting at most two seconds.
    std::string peer_receives(size_t n) {
        std::string bytes;
        while (bytes.size() < n) {
            struct pollfd p = {peer, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            char chunk[512];
            ssize_t got = read(peer, chunk, std::min(sizeof chunk, n - bytes.size()));
            if (got <= 0) break;
            bytes.append(chunk, static_cast<size_t>(got));
        }
        return bytes;
    }

    int peer = -1;
    int line = -1;
    std::string device;
    bool had_setting = false;
    std::string old_setting;
};

TEST_F(SerialPortTest, EveryByteValueTravelsUnchangedBothWays) {
    ASSERT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_OK);
    // Raw mode: carriage returns, line feeds, the interrupt and flow-control
    // characters, NUL and DEL pass as they are.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (int b = 0; b < 256; ++b) ASSERT_EQ(serial_put_byte(SERIAL_COM1, b), SERIAL_OK);
    EXPECT_EQ(peer_receives(all.size()), all);

    // More than the 8-byte receive buffer holds: the rest waits in the line.
    peer_sends(all);
    for (int b = 0; b < 256; ++b) ASSERT_EQ(serial_get_byte(SERIAL_COM1, 18), b) << "byte " << b;
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 0), SERIAL_TIMEOUT);
}

struct LineCase {
    int parity, stop_bits, data_bits, baud_code;
    speed_t speed;
    bool parity_odd, mark_space, two_stops;
    const char* traced;  // the reset's trace line after the device
};

// A pseudo-terminal always carries 8 data bits without parity whatever is
// asked (its driver resets those two settings), so what was asked is read
// from the trace of each reset; the speed, the stop bits, odd and
// mark/space parity and raw mode show on the line itself.
TEST_F(SerialPortTest, LineSettingsAndSpeedReachTheDevice) {
    const LineCase cases[] = {
        {SERIAL_PARITY_NONE, 1, 8, SERIAL_BAUD_300, B300, false, false, false, "300 8N1"},
        {SERIAL_PARITY_EVEN, 2, 7, SERIAL_BAUD_1200, B1200, false, false, true, "1200 7E2"},
        {SERIAL_PARITY_ODD, 1, 7, SERIAL_BAUD_2400, B2400, true, false, false, "2400 7O1"},
        {SERIAL_PARITY_MARK, 1, 6, SERIAL_BAUD_9600, B9600, true, true, false, "9600 6M1"},
        {SERIAL_PARITY_SPACE, 2, 5, SERIAL_BAUD_115200, B115200, false, true, true, "115200 5S2"},
    };
    std::vector<std::string> probe_args = {std::string(TAVRO_TEST_BIN_DIR) + "/tavro_io_probe", "line"};
    std::vector<std::string> expected;
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "baud code " << c.baud_code);
        ASSERT_EQ(serial_set_line(SERIAL_COM1, c.parity, c.stop_bits, c.data_bits), SERIAL_OK);
        ASSERT_EQ(serial_reset(SERIAL_COM1, c.baud_code), SERIAL_OK);
        struct termios t;
        ASSERT_EQ(tcgetattr(line, &t), 0);
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ(cfgetispeed(&t), c.speed);
        EXPECT_EQ((t.c_cflag & PARODD) != 0, c.parity_odd);
        EXPECT_EQ((t.c_cflag & CMSPAR) != 0, c.mark_space);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.two_stops);
        EXPECT_NE(t.c_cflag & CLOCAL, 0u);
        EXPECT_NE(t.c_cflag & CREAD, 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        EXPECT_EQ(t.c_iflag & (IXON | ICRNL | INLCR | ISTRIP), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        for (int v : {c.parity, c.stop_bits, c.data_bits, c.baud_code}) probe_args.push_back(std::to_string(v));
        expected.push_back("serial reset " + device + " " + c.traced);
    }
    // On an open port a change applies at once and keeps the speed.
    ASSERT_EQ(serial_set_line(SERIAL_COM1, SERIAL_PARITY_NONE, 1, 8), SERIAL_OK);
    struct termios t;
    ASSERT_EQ(tcgetattr(line, &t), 0);
    EXPECT_EQ(t.c_cflag & (CSTOPB | PARODD | CMSPAR), 0u);
    EXPECT_EQ(cfgetospeed(&t), B115200);
    serial_close(SERIAL_COM1);

    std::string dir = make_temp_dir();
    ASSERT_FALSE(dir.empty());
    std::string trace = dir + "/trace.txt";
    ProgramRun run = run_program(probe_args, {"TAVRO_TRACE=" + trace, "TAVRO_COM1=" + device});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "line 0\nline 0\nline 0\nline 0\nline 0\n");
    expected.push_back("serial close");
    EXPECT_EQ(read_lines(trace), expected);
    remove_tree(dir);
}

TEST_F(SerialPortTest, BaudCodesAndTheirRates) {
    const int rates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    for (int code = 0; code < 10; ++code) EXPECT_EQ(serial_baud_rate(code), rates[code]);
    EXPECT_EQ(serial_baud_rate(-1), 0);
    EXPECT_EQ(serial_baud_rate(10), 0);
}

TEST_F(SerialPortTest, APseudoTerminalHasNoModemLines) {
    ASSERT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_OK);
    EXPECT_EQ(serial_set_dtr(SERIAL_COM1, 1), SERIAL_OK);
    EXPECT_EQ(serial_set_rts(SERIAL_COM1, 1), SERIAL_OK);
    EXPECT_EQ(serial_dsr(SERIAL_COM1), 1);
    EXPECT_EQ(serial_set_dtr(SERIAL_COM1, 0), SERIAL_OK);
    EXPECT_EQ(serial_dsr(SERIAL_COM1), 1);
    EXPECT_EQ(serial_send_break(SERIAL_COM1), SERIAL_OK);
}

TEST_F(SerialPortTest, AGetWithNothingComingTimesOut) {
    ASSERT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_OK);
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 0), SERIAL_TIMEOUT);
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 2), SERIAL_TIMEOUT);
    // A byte that came is taken at once, time-out or not.
    peer_sends("K");
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 0), 'K');
}

TEST_F(SerialPortTest, OnTheVirtualClockTheTimeOutPassesAtOnce) {
    setenv("TAVRO_CLOCK", "virtual", 1);
    clock_reset_for_test();
    ASSERT_TRUE(clock_is_virtual());
    ASSERT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_OK);
    uint64_t before = clock_run_ticks();
    // Five minutes of waiting on the real clock.
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 5460), SERIAL_TIMEOUT);
    uint64_t waited = clock_run_ticks() - before;
    unsetenv("TAVRO_CLOCK");
    clock_reset_for_test();
    EXPECT_GE(waited, 5459u);
    EXPECT_LE(waited, 5461u);
}

// The peer answers from another thread once the get has begun to wait: on
// either clock the byte is taken when it comes, long before the time-out
// (91 ticks, five seconds) ends. On the virtual clock the get's short
// real grace is what lets the answer in.
TEST_F(SerialPortTest, AnAnswerThatComesDuringTheTimeOutIsTaken) {
    for (bool virtual_clock : {false, true}) {
        SCOPED_TRACE(virtual_clock ? "virtual clock" : "real clock");
        if (virtual_clock) setenv("TAVRO_CLOCK", "virtual", 1);
        clock_reset_for_test();
        ASSERT_EQ(clock_is_virtual(), virtual_clock);
        ASSERT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_OK);
        std::atomic<bool> waiting{false};
        std::thread modem([&] {
            while (!waiting.load()) poll(nullptr, 0, 1);
            poll(nullptr, 0, 3);
            EXPECT_EQ(write(peer, "0", 1), 1);
        });
        uint64_t before = clock_run_ticks();
        waiting.store(true);
        int got = serial_get_byte(SERIAL_COM1, 91);
        uint64_t waited = clock_run_ticks() - before;
        modem.join();
        unsetenv("TAVRO_CLOCK");
        clock_reset_for_test();
        EXPECT_EQ(got, '0');
        EXPECT_LT(waited, 91u);
        serial_close(SERIAL_COM1);
    }
}

// The other side goes away (the modem's line is gone): a get is an error
// at once, not a time-out waited out, and so is a put; bytes that came
// before are still taken first.
TEST_F(SerialPortTest, ALineWhosePeerIsGoneFailsAtOnce) {
    ASSERT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_OK);
    peer_sends("OK");
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 18), 'O');
    ASSERT_EQ(close(peer), 0);
    peer = -1;
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 18), 'K');
    uint64_t before = clock_run_ticks();
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 91), SERIAL_E_IO);
    EXPECT_LT(clock_run_ticks() - before, 91u);
    EXPECT_EQ(serial_put_byte(SERIAL_COM1, 'A'), SERIAL_E_IO);
    EXPECT_EQ(serial_close(SERIAL_COM1), SERIAL_OK);
}

TEST_F(SerialPortTest, APushedBackByteComesFirstWhileTheBufferHasRoom) {
    ASSERT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_OK);
    peer_sends("\r\nOK\r\n0123");
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 18), '\r');
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 18), '\n');
    int b = serial_get_byte(SERIAL_COM1, 18);
    EXPECT_EQ(b, 'O');
    EXPECT_EQ(serial_unget_byte(SERIAL_COM1, b), SERIAL_OK);
    std::string rest;
    for (int i = 0; i < 8; ++i) rest += static_cast<char>(serial_get_byte(SERIAL_COM1, 18));
    EXPECT_EQ(rest, "OK\r\n0123");

    // The 8-byte buffer full after a read: one more push back is refused.
    peer_sends("ABCDEFGHIJ");
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 18), 'A');
    EXPECT_EQ(serial_unget_byte(SERIAL_COM1, 'A'), SERIAL_OK);
    EXPECT_EQ(serial_unget_byte(SERIAL_COM1, 'Z'), SERIAL_E_BUFFER);
    rest.clear();
    for (int i = 0; i < 10; ++i) rest += static_cast<char>(serial_get_byte(SERIAL_COM1, 18));
    EXPECT_EQ(rest, "ABCDEFGHIJ");
}

TEST_F(SerialPortTest, FlushDropsWhatCameAndWasNotTaken) {
    ASSERT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_OK);
    // Twenty bytes: some in the port's buffer after one get, the rest in the line.
    peer_sends("ATE1 ECHO OF A CMD\r\n");
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 18), 'A');
    EXPECT_EQ(serial_flush(SERIAL_COM1), SERIAL_OK);
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 0), SERIAL_TIMEOUT);
    peer_sends("Z");
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 18), 'Z');
}

TEST_F(SerialPortTest, AResetStartsFromAnEmptyLine) {
    ASSERT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_OK);
    peer_sends("stale");
    ASSERT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_1200), SERIAL_OK);
    EXPECT_EQ(serial_get_byte(SERIAL_COM1, 0), SERIAL_TIMEOUT);
}

TEST_F(SerialPortTest, BadArgumentsAndAClosedPortAreRefused) {
    struct BadLine {
        int parity, stop_bits, data_bits;
    };
    for (BadLine c : {BadLine{5, 1, 8}, BadLine{-1, 1, 8}, BadLine{0, 0, 8}, BadLine{0, 3, 8},
                      BadLine{0, 1, 4}, BadLine{0, 1, 9}})
        EXPECT_EQ(serial_set_line(SERIAL_COM1, c.parity, c.stop_bits, c.data_bits), SERIAL_E_LINE);
    for (int code : {-1, 11, 40}) EXPECT_EQ(serial_attach_buffer(SERIAL_COM1, code), SERIAL_E_BUFFER);
    EXPECT_EQ(serial_attach_buffer(SERIAL_COM1, 10), SERIAL_OK);

    // Never opened, or a reset that failed: every operation says so; a get
    // does not read as a time-out.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "never opened" : "after a bad baud code");
        EXPECT_EQ(serial_put_byte(SERIAL_COM1, 'A'), SERIAL_E_NOT_OPEN);
        EXPECT_EQ(serial_get_byte(SERIAL_COM1, 1), SERIAL_E_NOT_OPEN);
        EXPECT_EQ(serial_unget_byte(SERIAL_COM1, 'A'), SERIAL_E_NOT_OPEN);
        EXPECT_EQ(serial_dsr(SERIAL_COM1), SERIAL_E_NOT_OPEN);
        EXPECT_EQ(serial_set_dtr(SERIAL_COM1, 1), SERIAL_E_NOT_OPEN);
        EXPECT_EQ(serial_set_rts(SERIAL_COM1, 1), SERIAL_E_NOT_OPEN);
        EXPECT_EQ(serial_flush(SERIAL_COM1), SERIAL_E_NOT_OPEN);
        EXPECT_EQ(serial_send_break(SERIAL_COM1), SERIAL_E_NOT_OPEN);
        EXPECT_EQ(serial_close(SERIAL_COM1), SERIAL_OK);
        ASSERT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_OK);
        EXPECT_EQ(serial_reset(SERIAL_COM1, 10), SERIAL_E_BAUD);
    }

    // Only COM1 exists.
    EXPECT_EQ(serial_reset(1, SERIAL_BAUD_300), SERIAL_E_PORT);
    EXPECT_EQ(serial_attach_buffer(1, 0), SERIAL_E_PORT);
    EXPECT_EQ(serial_set_line(1, 0, 1, 8), SERIAL_E_PORT);
    EXPECT_EQ(serial_get_byte(1, 0), SERIAL_E_PORT);
    EXPECT_EQ(serial_close(1), SERIAL_E_PORT);
    EXPECT_STRNE(serial_error_text(SERIAL_E_PORT), serial_error_text(SERIAL_E_NOT_OPEN));
}

TEST_F(SerialPortTest, ADeviceThatIsMissingOrNotASerialLine) {
    std::string dir = make_temp_dir();
    ASSERT_FALSE(dir.empty());
    setenv("TAVRO_COM1", (dir + "/ttyS9").c_str(), 1);
    EXPECT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_E_OPEN);
    ASSERT_TRUE(write_file(dir + "/plain", "not a line"));
    setenv("TAVRO_COM1", (dir + "/plain").c_str(), 1);
    EXPECT_EQ(serial_reset(SERIAL_COM1, SERIAL_BAUD_300), SERIAL_E_NOT_TERMINAL);
    EXPECT_EQ(serial_put_byte(SERIAL_COM1, 'A'), SERIAL_E_NOT_OPEN);
    remove_tree(dir);
}

// The trace of a short exchange, from a program of its own: the reset, the
// bytes put and got, the close.
TEST_F(SerialPortTest, EveryByteIsTraced) {
    std::string dir = make_temp_dir();
    ASSERT_FALSE(dir.empty());
    std::string trace = dir + "/trace.txt";
    StartedProgram probe = start_program(
        {std::string(TAVRO_TEST_BIN_DIR) + "/tavro_io_probe", "serial", "AT\r", "2", "36"},
        {"TAVRO_TRACE=" + trace, "TAVRO_COM1=" + device, "TAVRO_CLOCK"});
    ASSERT_GE(probe.pid, 0);
    EXPECT_EQ(peer_receives(3), "AT\r");
    ASSERT_EQ(write(peer, "OK", 2), 2);
    ProgramRun run = finish_program(probe);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.substr(0, run.output.find("ticks")), "put 0\nput 0\nput 0\nget 0x4f\nget 0x4b\n");
    std::vector<std::string> expected = {
        "serial reset " + device + " 300 8N1", "serial put 0x41", "serial put 0x54", "serial put 0x0d",
        "serial get 0x4f", "serial get 0x4b", "serial close",
    };
    EXPECT_EQ(read_lines(trace), expected);
    remove_tree(dir);
}

}  // namespace
