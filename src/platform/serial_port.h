// The serial port COM1 (port 0), over termios.
//
// The device is named by TAVRO_COM1 (default /dev/ttyS0). A dialling runs:
// serial_attach_buffer, serial_set_line, serial_reset (opens the device in
// raw mode at the baud code's speed), serial_set_dtr / serial_set_rts,
// serial_dsr, then bytes with serial_put_byte and serial_get_byte, and ends
// with serial_close (after serial_send_break when it stops early).
//
// On a device without modem lines (a pseudo-terminal) DTR and RTS do
// nothing and DSR reads on.
//
// Every byte the program puts and gets is traced ("serial put 0x41",
// "serial get 0x4f", "serial unget 0x4f"), and so are the reset with the
// device, speed and line ("serial reset /dev/ttyS0 300 8N1": data bits,
// parity N/O/E/M/S, stop bits), the break and the close.
//
// Results: 0 (or the byte, or the DSR state) on success; a negative code
// otherwise, whose text serial_error_text gives.
#pragma once

constexpr int SERIAL_COM1 = 0;

// Result codes. SERIAL_TIMEOUT is what serial_get_byte returns when no byte
// came within the time-out.
constexpr int SERIAL_OK = 0;
constexpr int SERIAL_TIMEOUT = -1;
constexpr int SERIAL_E_PORT = -2;         // no such port (only COM1 exists)
constexpr int SERIAL_E_NOT_OPEN = -3;     // the port is not reset (open)
constexpr int SERIAL_E_OPEN = -4;         // the device cannot be opened
constexpr int SERIAL_E_NOT_TERMINAL = -5; // the device is not a serial line
constexpr int SERIAL_E_BAUD = -6;         // unknown baud code
constexpr int SERIAL_E_LINE = -7;         // bad parity, stop or data bits
constexpr int SERIAL_E_BUFFER = -8;       // bad buffer size code, or no room to push back
constexpr int SERIAL_E_IO = -9;           // the device refused a read, write or setting
constexpr int SERIAL_E_SEND_TIMEOUT = -10; // the device took no byte for SERIAL_SEND_TICKS
constexpr int SERIAL_KEY_WAITING = -11;   // serial_get_byte_unless_key: a key was typed

// Baud codes of serial_reset.
constexpr int SERIAL_BAUD_300 = 0;
constexpr int SERIAL_BAUD_600 = 1;
constexpr int SERIAL_BAUD_1200 = 2;
constexpr int SERIAL_BAUD_2400 = 3;
constexpr int SERIAL_BAUD_4800 = 4;
constexpr int SERIAL_BAUD_9600 = 5;
constexpr int SERIAL_BAUD_19200 = 6;
constexpr int SERIAL_BAUD_38400 = 7;
constexpr int SERIAL_BAUD_57600 = 8;
constexpr int SERIAL_BAUD_115200 = 9;

// Parity codes of serial_set_line.
constexpr int SERIAL_PARITY_NONE = 0;
constexpr int SERIAL_PARITY_ODD = 1;
constexpr int SERIAL_PARITY_EVEN = 2;
constexpr int SERIAL_PARITY_MARK = 3;
constexpr int SERIAL_PARITY_SPACE = 4;

// A put gives up when the device takes no byte for this many ticks.
constexpr int SERIAL_SEND_TICKS = 91;

// The baud rate of a baud code, or 0 for an unknown code.
int serial_baud_rate(int baud_code);

// Sets the size of the receive buffer: size code n holds 8 << n bytes
// (0: 8 bytes .. 10: 8192 bytes). Kept for the next reset; when the port
// is open the buffer is emptied and resized at once. 0, or SERIAL_E_BUFFER.
int serial_attach_buffer(int port, int size_code);

// Sets parity, stop bits (1 or 2) and data bits (5..8). Kept for the next
// reset and applied at once when the port is open. The default is no
// parity, 1 stop bit, 8 data bits.
int serial_set_line(int port, int parity, int stop_bits, int data_bits);

// Opens (or opens again) the port's device in raw mode at the baud code's
// speed with the line settings. 0, or a negative code (the port is then
// closed).
int serial_reset(int port, int baud_code);

// Raise (on != 0) or drop the DTR / RTS line. 0, or a negative code.
int serial_set_dtr(int port, int on);
int serial_set_rts(int port, int on);

// The DSR line: 1 on, 0 off, or a negative code. A device without modem
// lines reads on.
int serial_dsr(int port);

// Sends one byte (0..255). 0, or a negative code.
int serial_put_byte(int port, int byte);

// Under the virtual clock a get that finds nothing lets the peer answer:
// it sleeps SERIAL_VIRTUAL_MS_PER_TICK real milliseconds for each virtual
// tick of its time-out, SERIAL_VIRTUAL_GRACE_MS in all at most, and then
// moves the clock on past the rest of the time-out at once.
constexpr int SERIAL_VIRTUAL_MS_PER_TICK = 2;
constexpr int SERIAL_VIRTUAL_GRACE_MS = 100;

// Takes the next received byte, waiting up to timeout_ticks clock ticks
// (0: only what has come already). The byte 0..255, SERIAL_TIMEOUT when
// none came, or another negative code. The wait sleeps until a byte comes
// (keeping the window alive); on the virtual clock the ticks pass at once
// after the short real grace above.
int serial_get_byte(int port, int timeout_ticks);

// As serial_get_byte, but the wait ends early with SERIAL_KEY_WAITING
// once a key waits in the keyboard queue (a key typed in the window
// during the wait enters it), so that a person can stop a long wait.
int serial_get_byte_unless_key(int port, int timeout_ticks);

// Puts a byte back in front of the receive buffer, so that the next get
// takes it first. 0, or SERIAL_E_BUFFER when the buffer is full.
int serial_unget_byte(int port, int byte);

// Drops every byte received and not yet taken. 0, or a negative code.
int serial_flush(int port);

// Sends a break on the line. 0, or a negative code.
int serial_send_break(int port);

// Closes the port. Closing a closed port is harmless. 0, or SERIAL_E_PORT.
int serial_close(int port);

// A short text for a result code ("no error" for 0 and above).
const char* serial_error_text(int code);
