// Both binary files as record files: a header of fixed size, then one
// record per conf at a fixed stride, conf n's at header + n * stride.
// The tool reads and writes the first record_size bytes of a record, in
// one read or one write at the record's exact position.
#ifndef VANTORIS_CONFFILES_RECORD_IO_HPP
#define VANTORIS_CONFFILES_RECORD_IO_HPP

#include <cstddef>
#include <cstdint>

#include "host/file_access.hpp"

enum class io_status { ok, seek_failed, read_failed, write_failed };

// Both formats address bytes 0 to 2^32 - 1 only; nothing is ever read
// or written at or beyond this limit.
constexpr std::uint64_t file_position_limit = std::uint64_t{1} << 32;

struct record_layout {
    std::uint64_t header;    // bytes in front of conf 0's record
    std::uint16_t stride;    // bytes from one conf's record to the next
    std::size_t record_size; // bytes of a record that the tool transfers
};

// Where conf n's record starts, for an n from 0 to INT32_MAX: conf fits
// in 31 bits and the stride in 16, so nothing can overflow.
inline std::uint64_t record_start(const record_layout &layout, std::int64_t conf)
{
    return layout.header + static_cast<std::uint64_t>(conf) * layout.stride;
}

// Conf n's record position, when its record_size bytes lie wholly within
// the 32-bit positions; false for a negative n or one whose record would
// end beyond 2^32. Never reduced modulo 2^32. Inline, as the creation run
// asks it four times per conf.
inline bool record_position(const record_layout &layout, std::int64_t conf, std::uint64_t *position)
{
    if (conf < 0 || conf > INT32_MAX)
        return false;
    std::uint64_t start = record_start(layout, conf);
    if (start + layout.record_size > file_position_limit)
        return false;
    *position = start;
    return true;
}

// Opens a record file as file_open_existing does. A device or a pipe
// would take the records and keep nothing, or hand out a template that
// no file holds: only a regular file is a record file, and anything else
// is closed again and gives false.
bool open_record_file(const char *path, int *handle);

// Reads size bytes from the current position; fewer is a read failure.
io_status read_exactly(int handle, unsigned char *buffer, std::size_t size);

// Conf n's record: seek_failed when it has no position or the position
// cannot be reached, read_failed when fewer than record_size bytes are there.
io_status read_record(int handle, const record_layout &layout, std::int64_t conf,
                      unsigned char *record);

// One write of conf n's whole record at its position. Inline: the
// creation run writes two records per conf, and each write then returns
// from the system call straight into the run, not through levels of
// calls (what those cost is in bench/results.md).
inline io_status write_record(int handle, const record_layout &layout, std::int64_t conf,
                              const unsigned char *record)
{
    std::uint64_t position;

    if (!record_position(layout, conf, &position) ||
        !file_write_at(handle, position, record, layout.record_size))
        return io_status::write_failed;
    return io_status::ok;
}

#endif
