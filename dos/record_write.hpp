// The write of a conf's record on DOS, the file_write_at of the DOS
// layer's table. Each program links its own: VANTORIS.COM the real one
// (record_write.cpp), the programs that only look at the files one that
// always fails (look_only.cpp).
#ifndef VANTORIS_DOS_RECORD_WRITE_HPP
#define VANTORIS_DOS_RECORD_WRITE_HPP

#include <cstddef>
#include <cstdint>

// Writes size bytes at position with one write, after filling any gap
// from the file's end with zeros, and commits them; true only when every
// byte was written and committed.
bool dos_write_record(int handle, std::uint64_t position, const void *data, std::size_t size);

#endif
