// Preparing a data directory for the suite: the six fonts and the
// organizer parameters database with its one record "2". Nothing that
// already exists is touched.
#pragma once

// Makes dir when needed, copies each missing font from font_dir and makes
// TAVPARAM.TDB / TAVPARAM.TDX when the record file is missing. Messages go
// to standard error. Returns 0, or 1 after the first failure.
int prepare_data_directory(const char* dir, const char* font_dir);
