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

// The records behind the record length word.
constexpr record_layout conf_data_layout(std::uint16_t record_length)
{
    return {2, record_length, conf_record_size};
}

// Reads bytes 0 and 1, wherever the handle stood: file_size may have
// moved it. seek_failed when position 0 cannot be reached.
io_status read_record_length(int handle, std::uint16_t *record_length);

#endif
