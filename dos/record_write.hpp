// The write of a conf's record on DOS and its commit, the file_write_at
// and file_commit of the DOS layer's table. Each program links its own
// (the table in dos/CMakeLists.txt): VANTORIS.COM the real ones
// (record_write.cpp, gap_fill.cpp, commit.cpp), the programs that only
// look at the files a write that always fails
// (record_write_refused.cpp) and no commit. The bench's variants of the
// tool bring a commit or a gap fill that does nothing (bench/dos_*.cpp).
#ifndef VANTORIS_DOS_RECORD_WRITE_HPP
#define VANTORIS_DOS_RECORD_WRITE_HPP

#include <cstddef>
#include <cstdint>

// Writes size bytes at position with one write, after filling any gap
// from the file's end with zeros; true only when every byte was written.
// DOS may still hold them in its buffers.
bool dos_write_record(int handle, std::uint64_t position, const void *data, std::size_t size);

// Zeros from end, the file's end, up to position, so that no gap holds
// old disk data; bytes inside the file are never written. A position
// DOS cannot reach is refused first, and a fill that fails is cut off
// again, so that a failed write leaves no gap behind; so is one that
// the stop flag ends between two blocks. The handle is left at position.
bool dos_fill_gap(int handle, std::uint64_t position, std::uint64_t end);

// Cuts the file at end again.
void dos_cut_at(int handle, std::uint64_t end);

// The commit of the DOS layer's table: DOS writes out what it holds of
// the file; true when all of it reached the disk. Weak: a program that
// links none has a null commit in its table, and file_writes_held()
// false.
[[gnu::weak]] bool dos_commit(int handle);

// The flush_all of the DOS layer's table, the disk reset, in
// record_write.cpp. Weak, as the commit: the programs that only look
// link none, and their table's flush_all is null.
[[gnu::weak]] void dos_disk_reset();

#endif
