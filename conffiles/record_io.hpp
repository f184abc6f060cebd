// Reading and writing whole records at exact positions.
#ifndef VANTORIS_CONFFILES_RECORD_IO_HPP
#define VANTORIS_CONFFILES_RECORD_IO_HPP

#include <cstddef>
#include <cstdint>

#include "conffiles/file_access.hpp"

enum class io_status { ok, seek_failed, read_failed, write_failed };

// Both formats address bytes 0 to 2^32 - 1 only; nothing is ever read
// or written at or beyond this limit.
constexpr std::uint64_t file_position_limit = std::uint64_t{1} << 32;

// Reads size bytes from the current position; fewer is a read failure.
io_status read_exactly(int handle, unsigned char *buffer, std::size_t size);

// Positions the handle and reads size bytes; fewer is a read failure.
io_status read_record_at(int handle, std::uint64_t position, unsigned char *record,
                         std::size_t size);

// One write of the whole record at its position. This and the two record
// writers built on it are inline: the creation run writes two records per
// conf, and each write then returns from the system call straight into
// the run; the extra returns through three levels of calls cost 1 to 2%
// of a large run (measured with bench/run).
inline io_status write_record_at(int handle, std::uint64_t position, const unsigned char *record,
                                 std::size_t size)
{
    if (!file_write_at(handle, position, record, size))
        return io_status::write_failed;
    return io_status::ok;
}

#endif
