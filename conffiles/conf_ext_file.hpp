// The conf extension file: no header, one 256-byte extension record per
// conf, conf n at n * 256.
#ifndef VANTORIS_CONFFILES_CONF_EXT_FILE_HPP
#define VANTORIS_CONFFILES_CONF_EXT_FILE_HPP

#include <cstddef>
#include <cstdint>

#include "conffiles/record_io.hpp"

constexpr std::size_t ext_record_size = 256;

// Bytes 14 to 60 of the name, then NUL.
constexpr std::size_t name_tail_offset = 208;
constexpr std::size_t name_tail_width = 48;

// Conf n's extension record position, when 0 <= n <= 16,777,215.
bool ext_record_position(std::int64_t conf, std::uint64_t *position);

io_status read_ext_record(int handle, std::int64_t conf, unsigned char record[ext_record_size]);

inline io_status write_ext_record(int handle, std::int64_t conf,
                                  const unsigned char record[ext_record_size])
{
    std::uint64_t position;

    if (!ext_record_position(conf, &position))
        return io_status::write_failed;
    return write_record_at(handle, position, record, ext_record_size);
}

#endif
