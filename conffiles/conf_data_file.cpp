#include "conffiles/conf_data_file.hpp"

bool conf_record_position(std::int64_t conf, std::uint16_t record_length, std::uint64_t *position)
{
    // conf fits in 32 bits and L in 16, so the product cannot overflow.
    if (conf < 0 || conf > INT32_MAX)
        return false;
    std::uint64_t start = 2 + static_cast<std::uint64_t>(conf) * record_length;
    if (start + conf_record_size > file_position_limit)
        return false;
    *position = start;
    return true;
}

io_status read_record_length(int handle, std::uint16_t *record_length)
{
    unsigned char word[2];

    if (read_exactly(handle, word, sizeof word) != io_status::ok)
        return io_status::read_failed;
    *record_length = static_cast<std::uint16_t>(word[0] | (word[1] << 8));
    return io_status::ok;
}

io_status read_conf_record(int handle, std::int64_t conf, std::uint16_t record_length,
                           unsigned char record[conf_record_size])
{
    std::uint64_t position;

    if (!conf_record_position(conf, record_length, &position))
        return io_status::seek_failed;
    return read_record_at(handle, position, record, conf_record_size);
}
