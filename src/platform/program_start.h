// Starting another program of the suite in place of this one.
//
// The suite's programs live in one folder: the folder of the running
// executable, or the folder TAVRO_BIN names. A program is found there by
// its exact name ("TAVRO.EXE"); a name holding a '/' is taken as a path.
//
// Each start is traced before it is tried: "start NAME ARG0 ARG1 ...", with
// every argument of the row escaped: bytes 0x21..0x7E stand as they are
// except the backslash ("\\") and the double quote ("\x22"); every other
// byte, blank and character 31 included, is "\xHH"; an empty argument is
// "". A start that fails adds "start failed NAME: REASON".
#pragma once

#include <cstddef>
#include <string>

// The folder of the suite's programs, without a trailing '/': TAVRO_BIN
// when it is set, else the running executable's folder ("." when that
// cannot be read).
std::string program_folder();

// The path a program name starts: NAME inside program_folder(), or the
// name itself when it holds a '/'.
std::string program_path(const char* name);

// Replaces this program with the named one, passing args (a row ending in
// a null pointer) as its argument vector exactly, args[0] included, and
// this program's environment. Output waiting in the standard streams is
// written first. Returns only when the start failed: -1, with errno set.
int program_replace(const char* name, const char* const* args);

// The escaped form of one argument, as the trace writes it.
std::string program_trace_argument(const char* arg);
