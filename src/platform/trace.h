// The trace: one line per event that tests want to see, appended to the
// file named by TAVRO_TRACE. Without TAVRO_TRACE nothing is written.
// The line formats are listed in docs/platform.md.
#pragma once

// Appends one line (a newline is added). Printf-style.
void trace_event(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when a trace file is set, so callers can skip building a line.
bool trace_enabled();
