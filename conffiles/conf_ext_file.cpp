/*
 * Turns a conf number into its extension record's byte position and reads the record there,
 * refusing numbers whose record would pass 2^32.
 */
#include "conffiles/conf_ext_file.hpp"

bool ext_record_position(std::int64_t conf, std::uint64_t *position)
{
    if (conf < 0 || conf > INT32_MAX)
        return false;
    std::uint64_t start = static_cast<std::uint64_t>(conf) * ext_record_size;
    // Conf 16,777,215 ends exactly at 2^32 and passes; 16,777,216 does not.
    if (start + ext_record_size > file_position_limit)
        return false;
    *position = start;
    return true;
}

io_status read_ext_record(int handle, std::int64_t conf, unsigned char record[ext_record_size])
{
    std::uint64_t position;

    if (!ext_record_position(conf, &position))
        return io_status::seek_failed;
    return read_record_at(handle, position, record, ext_record_size);
}
