// The conf data file: a little-endian record length word L, then one
// record of L bytes per conf, conf n at 2 + n * L. The tool reads and
// writes only the first 548 bytes of a record, the conf record.
#ifndef VANTORIS_CONFFILES_CONF_DATA_FILE_HPP
#define VANTORIS_CONFFILES_CONF_DATA_FILE_HPP

#include <cstddef>
#include <cstdint>

#include "conffiles/record_io.hpp"

constexpr std::size_t conf_record_size = 548;

// Conf record fields, as offset and width in bytes.
constexpr std::size_t name_field_offset = 0;
constexpr std::size_t name_field_width = 14; // 13 bytes of name, then NUL
constexpr std::size_t path_field_offset = 27;
constexpr std::size_t path_field_width = 32; // NUL-padded, no NUL when full

// Smaller record lengths would make a conf record overrun its neighbour.
constexpr std::uint16_t record_length_min = conf_record_size;

// Conf n's record position, when its 548 bytes lie wholly within the
// 32-bit positions; false for a negative n or one whose record would
// end beyond 2^32.
bool conf_record_position(std::int64_t conf, std::uint16_t record_length, std::uint64_t *position);

// Reads bytes 0 and 1, the first read after opening.
io_status read_record_length(int handle, std::uint16_t *record_length);

io_status read_conf_record(int handle, std::int64_t conf, std::uint16_t record_length,
                           unsigned char record[conf_record_size]);

inline io_status write_conf_record(int handle, std::int64_t conf, std::uint16_t record_length,
                                   const unsigned char record[conf_record_size])
{
    std::uint64_t position;

    if (!conf_record_position(conf, record_length, &position))
        return io_status::write_failed;
    return write_record_at(handle, position, record, conf_record_size);
}

#endif
