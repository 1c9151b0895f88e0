// The printer LPT1 (port 0): its status byte and sending a print file.
//
// TAVRO_LPT1 names the printer:
// - a device: a path under /dev (such as /dev/usb/lp0): the file's bytes are
//   written to it; the status says whether it can be opened for writing,
//   and for a parallel port it is the port's own status lines;
// - otherwise a command with its arguments, split on blanks (default "lp"):
//   it is run directly, never through a command interpreter, with the print
//   file's path as its last argument; the status is ready when the command
//   exists (on PATH, or as a path), and its exit status says whether the
//   send worked.
// TAVRO_LPT1_STATUS=0xNN sets the status byte outright (for tests and for
// trying the printer questions); a row such as "0x28,0x90" gives its
// values to the reads in turn, and the last one to every read after them
// (so a printer can run out of paper and be loaded again). The row starts
// again whenever the setting changes. TAVRO_LPT1_DEVICE_DIR replaces /dev
// as the folder whose paths count as devices (for tests).
//
// Every send is traced: "print FILE -> TARGET status N".
#pragma once

constexpr int PRINTER_LPT1 = 0;

// Bits of the status byte.
constexpr int PRINTER_TIMEOUT = 0x01;
constexpr int PRINTER_IO_ERROR = 0x08;
constexpr int PRINTER_SELECTED = 0x10;
constexpr int PRINTER_PAPER_OUT = 0x20;
constexpr int PRINTER_ACK = 0x40;
constexpr int PRINTER_NOT_BUSY = 0x80;

// The status byte of a ready printer, and of a printer that is not there.
constexpr int PRINTER_STATUS_READY = PRINTER_NOT_BUSY | PRINTER_SELECTED;
constexpr int PRINTER_STATUS_ABSENT = PRINTER_TIMEOUT;

// A device that takes no byte for this many seconds fails the send.
constexpr int PRINTER_STALL_SECONDS = 30;

// The status byte of the printer on the port (only LPT1 exists; another
// port reads absent).
int printer_status(int port);

// True when a status byte says ready: selected and not busy, with no
// time-out, paper-out or error bit.
bool printer_status_ready(int status);

// Sends the file to the printer on the port. 0 when it was sent, -1 when it
// could not be (the file cannot be read, the device refused it, the command
// is missing or ended with a non-zero status).
int printer_send_file(int port, const char* path);
