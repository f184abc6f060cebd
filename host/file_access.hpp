// The file-access layer: each host's platform layer implements these
// calls (host_file_calls, host/file_calls.hpp), and every other part
// sees raw, unlocked handles with explicit 64-bit positions.
#ifndef VANTORIS_HOST_FILE_ACCESS_HPP
#define VANTORIS_HOST_FILE_ACCESS_HPP

#include <cstddef>
#include <cstdint>

// Opens an existing file for reading and writing as raw bytes: never
// created, never truncated, no lock of any kind, so the host
// application may hold it open too. False when it cannot be opened.
bool file_open_existing(const char *path, int *handle);

// Whether the last open that failed, of path, for reading and writing,
// was shut out by another program's open of the file, in a mode that
// lets no other program write it (DOS's sharing, under SHARE or on a
// network). False where the host cannot tell.
bool file_open_shut_out(const char *path);

// Opens the conf list as file_open_existing does, so a list the user may
// not write is refused too; a pipe or FIFO is then read through a handle
// that holds no write end of it, so its data ends when its writers close
// it. A FIFO that no writer has opened yet makes the first read wait for
// one, as any reader of a FIFO waits.
bool file_open_list(const char *path, int *handle);

// Opens an existing file for reading only, as raw bytes and with no
// lock, for a program that only looks at the files. False when it
// cannot be opened.
bool file_open_read_only(const char *path, int *handle);

// The size in bytes of an open regular file. False for anything else
// (a directory, a pipe, a device), whose size says nothing of records.
// The handle's position may move (DOS finds the size at the file's end).
bool file_size(int handle, std::uint64_t *size);

// Positions the handle; true only when the position it then reports is
// exactly the one asked for (a pipe cannot be positioned).
bool file_seek(int handle, std::uint64_t position);

// One read at the current position, retried on interruption. Gives the
// bytes read, 0 at the end of the file, or -1 on an error.
long long file_read(int handle, void *buffer, std::size_t size);

// Writes size bytes at position with one write call (retried only on
// interruption); true only when every byte was written.
bool file_write_at(int handle, std::uint64_t position, const void *data, std::size_t size);

// Whether the host holds written records back in its own buffers until
// a commit, and reports a disk's error (a full disk, a write-protected
// floppy) only then: DOS does. Every other host writes through, so a
// record stands once its write returns.
bool file_writes_held();

// Has the host write out all it holds of the file's writes; true when
// every byte written so far is on the disk. True at once on a host that
// holds nothing back.
bool file_commit(int handle);

// Has the host write out all it holds back of every file, its disk
// caches' write-behind included (DOS's disk reset), so that nothing of a
// run waits in a cache when the program ends. Nothing happens on a host
// without such caches. It tells no failure: a commit or close has.
void file_flush_all();

// Closes the handle; false when the host reports an error, which may be
// a write it accepted earlier and could not carry out (a full disk, a
// write-protected floppy, a file on a network).
bool file_close(int handle);

// Sets same to whether two open handles, opened from path_a and path_b,
// are one file, however it was named (another path, a hard or symbolic
// link): the host's identity of the file, not the text of the paths.
// False when the host cannot tell.
bool file_same(const char *path_a, int handle_a, const char *path_b, int handle_b, bool *same);

// How many other opens of the file keep a size of their own, which the
// run's growth reaches only where the host brings them to it: on DOS
// each open has its own entry in the system file table, which the tool
// brings to each size it commits. 0 where every open shares the file's
// one size (POSIX, Windows) or no other is open; -1 where the host
// cannot tell (a DOS whose table cannot be read safely, a remote file).
// Never fails, and so stands outside the table of calls a test replaces.
int file_other_opens(int handle);

// One figure of how far a file may grow: known or not.
struct room_figure {
    bool known;
    std::uint64_t bytes;
};

// How far an open file may grow, as far as the host can tell before a
// run: a write past any of these fails, and the run then stops with
// "Unable to write", which the dry run foretells. A file takes its
// volume's room in whole units, and two files on one volume share its
// free space. A figure the host cannot tell stays unknown (known false).
struct file_room {
    room_figure free_space;   // bytes free on the file's volume, as this user may use them
    room_figure size_limit;   // the largest size this process may give a file (ulimit -f)
    room_figure volume_limit; // the largest file the volume's file system holds
    const char *volume_kind;  // that file system's name ("FAT16"), or nullptr when not known
    std::uint64_t unit;       // bytes of the volume's allocation unit, 0 when not known
    room_figure volume;       // the volume's identity: the same for two files on one volume
    bool writes_held;         // the tool's writes wait for a commit (DOS), as file_writes_held
};

// Fills room for an open file. Never fails: what the host cannot tell
// is left unknown.
void file_room_of(int handle, file_room *room);

#endif
