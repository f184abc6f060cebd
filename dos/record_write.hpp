// The write of a conf's record on DOS and its commit, the file_write_at
// and file_commit of the DOS layer's table. Each program links its own: VANTORIS.COM the real one
// (record_write.cpp), the programs that only look at the files one that
// always fails (look_only.cpp).
#ifndef VANTORIS_DOS_RECORD_WRITE_HPP
#define VANTORIS_DOS_RECORD_WRITE_HPP

#include <cstddef>
#include <cstdint>

// Writes size bytes at position with one write, after filling any gap
// from the file's end with zeros; true only when every byte was written.
// DOS may still hold them in its buffers.
bool dos_write_record(int handle, std::uint64_t position, const void *data, std::size_t size);

// The commit of the DOS layer's table: DOS writes out what it holds of
// the file; true when all of it reached the disk.
bool dos_commit(int handle);

#endif
