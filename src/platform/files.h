// File and directory helpers: existence test, removing files and
// directories, listing a directory's regular files, making a directory.
// All by system calls; nothing here runs a command interpreter.
//
// Results follow the suite's convention: 0 (or a count) on success, -1 on
// failure with errno left as the system call set it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// True when a file, directory or anything else exists under this name.
bool file_exists(const char* path);

// True when the name exists and is a directory.
bool directory_exists(const char* path);

// Opens a regular file for reading ("rb"). The open itself never waits (a
// FIFO without a writer, a device), and anything that is not a regular
// file once open (FIFO, device, directory, socket) is closed again and
// refused with errno EINVAL, so no read can block or run on for ever.
// nullptr on failure.
std::FILE* open_regular_file(const char* path);

// Removes one file (not a directory). 0, or -1.
int file_remove(const char* path);

// Removes an empty directory. 0, or -1 (also when it still holds entries).
int directory_remove(const char* path);

// Makes a directory with the ordinary permissions. 0, or -1 (also when the
// name exists already).
int directory_make(const char* path);

// Fills names with the names (not paths) of the regular files in a
// directory, sorted by byte value. Directories, links and other entries are
// left out. Returns the number of names, or -1 when the directory cannot be
// read (names is then empty).
int directory_list_files(const char* path, std::vector<std::string>* names);

// Removes every regular file of a directory; the directory itself and any
// subdirectories stay. Returns the number of files removed, or -1 when the
// directory cannot be read or a file cannot be removed (the others are
// still tried).
int directory_remove_files(const char* path);
