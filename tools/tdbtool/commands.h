// The tdbtool commands. Each returns the program's exit status: 0 success,
// 1 a failure (reported on standard error, or the check's findings on
// standard output), 2 a usage error.
#pragma once

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

int command_create(const char* path, const char* record_size_text, const char* key_length_text);
int command_insert(const char* path, int input_fd);
int command_delete(const char* path, const char* key_text);
int command_dump(const char* path, int output_fd);
int command_check(const char* path, int output_fd);
int command_recover(const char* path);
// index_path: the NAME.TDX beside NAME.TDB.
// `key_length` (decimal text, or null): the key length of the index to
// build, for an index that is missing or whose header cannot be read;
// without it the index's own header gives it.
int command_repair(const char* path, const char* index_path, const char* key_length);
// The NAME.TDX of a NAME.TDB (false, with a message, for another name).
bool index_path_of(const char* path, char* index_path);

void print_usage();
