// Rollback journal: the original bytes of every block and header that a
// database change touches, kept in a file of its own beside the record
// file, so that a change killed half-way is put back at the next open.
//
// Name: the record file's name with its extension replaced by "TDJ" in the
// extension's case ("CALENDAR.TDB" -> "CALENDAR.TDJ", "x.tdb" -> "x.tdj");
// a name without an extension gets ".TDJ". Only this engine reads it.
//
// Journal header, at offset 0 (all numbers little-endian):
//
//   Offset  Size  Field
//   0       8     magic "TDBJRNL1"
//   8       4     process id of the writer
//   12      4     change number of the change under way; 0 = no change is
//                 under way (nothing to put back)
//   16      2     file count F (the record file, then each index file)
//   18      2     how the change ends: 0 by a 0 written into its change
//                 number; 1 also once every file's update flag is clear
//                 in the file (see Order of writing)
//   20      4     header length H, up to and including the checksum
//   24      ...   F file entries:
//                   Offset  Size  Field
//                   0       8     the file's length before the change
//                   8       2     name length L
//                   10      L     name: a bare name is beside the journal,
//                                 a name with a '/' is an absolute path
//   H - 4   4     checksum of bytes 16 .. H - 5
//
// Entries, from offset H on, one per block or header, in the order written:
//
//   Offset  Size  Field
//   0       2     file number (0 .. F - 1)
//   2       2     0
//   4       4     change number (the header's)
//   8       8     offset of the bytes in their file
//   16      4     length n
//   20      n     the bytes as they stood before the change
//   20 + n  4     checksum of bytes 0 .. 19 + n
//
// Entries end at the first one that is short, names another change number
// or fails its checksum. Checksum: a Fletcher sum of 32-bit words (journal.cpp).
//
// Order of writing, which recovery relies on: the header and the entries
// reach the journal before the first byte of a block they hold changes in
// its file; a block past a file's old length has no entry (the file is cut
// back to its old length instead). The change ends by writing 0 into the
// change number; the journal file stays while its writer keeps the
// database write-locked and is removed at the unlock.
//
// A change marked 1 at offset 18 needs no such write: each of its files
// gets its header with the update flag set written before (or in one call
// with) its first block, and no flag is cleared before every block of
// every file is written. So while any byte of the change is in a file but
// not all of them, some file's flag is set; with every flag clear the
// files are either untouched or complete, and nothing is put back. A
// change that an insert may still join (a delete's) is marked 0.
//
// Recovery (the next open, or tdbtool recover): with a change number other
// than 0 and a writer that no longer runs, every entry's bytes are written
// back, every file is cut to its old length (which puts back the headers
// with their update flags clear), and the journal is removed. A change
// followed at once by another ends with the other's header, written over
// its own: its change number is replaced, not first set to 0. A recovery
// that is killed simply runs again: it writes the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

struct BlockFile;

constexpr size_t JOURNAL_NAME_MAX = 4096;

// One file of a change.
struct JournalFile {
    BlockFile* file;
    uint64_t old_length;   // the file's length when the change began
    uint32_t old_end;      // blocks 1 .. old_end - 1 existed then
    bool header_noted;
    uint32_t* noted;       // the blocks whose bytes are in the journal
    uint32_t noted_count;
    uint32_t noted_capacity;
    char name[JOURNAL_NAME_MAX];
};

struct Journal {
    int fd;                    // the journal file, -1 while it does not exist
    char path[JOURNAL_NAME_MAX];
    uint16_t file_count;
    JournalFile* files;
    uint32_t change_number;    // 0 while no change is under way
    uint32_t pid;              // this process, as the header names it
    // Every entry of the change under way, header first; bytes up to
    // `written` are in the journal file already.
    uint8_t* image;
    size_t image_size;
    size_t image_capacity;
    size_t written;
    // A change could not be put back: the journal file stays for the next
    // open to recover from.
    bool keep_file;
    // A change complete in its files was handed over to the next one
    // (journal_hand_over), or ended by its files' flags, and the journal
    // file still names it: the next header written replaces its change
    // number, or a commit writes 0.
    bool end_pending;
    // The change under way ends by its files' flags (header offset 18).
    bool ends_by_flags;
};

// The journal's path for a record file's path; false when it does not fit.
bool journal_path_for(const char* record_path, char* out, size_t size);

// Sets up a journal for `count` files (first the record file), without
// making the file yet. 0, or -1 with the error word.
int journal_init(Journal* journal, const char* record_path, BlockFile* const* files,
                 const char* const* paths, uint16_t count);
// Frees the memory; the journal file is removed when `remove` (the change
// must have ended or been put back).
void journal_release(Journal* journal, bool remove);

// The writer lets go of the database (unlock or close): the journal file is
// closed and removed, unless a change could not be put back, whose journal
// stays for the next open.
void journal_end_session(Journal* journal);

// A change begins: the old lengths are taken, the files are tied to the
// journal, and the header goes into the image. The journal file is made
// on the first change. `ends_by_flags`: the change is over once every
// file's update flag is clear again, so its commit writes nothing.
int journal_begin(Journal* journal, bool ends_by_flags);
// The change is complete in every file: the change number in the journal
// becomes 0 and the files are let go.
int journal_commit(Journal* journal);
// The change is complete in every file and a new change begins at once:
// the files are let go, and the change's end is left to the new change's
// header, whose one write replaces the change number (a process killed
// before it puts the complete change back, as it did before its end).
// Should nothing of the new change reach the journal, its commit or put
// back writes the 0.
void journal_hand_over(Journal* journal);
// The change failed: its blocks are written back from the image, the
// files are cut to their old lengths and let go; the caller drops its
// buffers. -1 when a write fails: the journal then stays for the next open.
int journal_roll_back(Journal* journal);

// Called by the block file before the bytes of block `block` (0: the
// header) change in its buffers or its file during a change; `current`
// holds the block's bytes as they stand in the file when the caller has
// them, else null and they are read from the file.
int journal_note(BlockFile* file, uint32_t block, const uint8_t* current);
// Called by the block file before it writes to a file of a change: every
// entry noted so far goes to the journal file first.
int journal_write_ahead(BlockFile* file);

// Puts back a change that a killed writer left in the journal beside
// `record_path`. Result: 0 nothing was there, 1 a change was put back (or
// an empty journal removed), -1 with the error word: DB_E_CORRUPT when the
// journal's writer still runs with a change under way, another code when
// the bytes could not be put back.
int journal_recover(const char* record_path);
