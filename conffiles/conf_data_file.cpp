/*
 * Seeks to byte 0 and joins the two bytes there, low byte first (0x24, 0x02 gives 548), storing
 * the result only on success.
 */
#include "conffiles/conf_data_file.hpp"

#include "host/file_access.hpp"

io_status read_record_length(int handle, std::uint16_t *record_length)
{
    unsigned char word[2];

    if (!file_seek(handle, 0))
        return io_status::seek_failed;
    if (read_exactly(handle, word, sizeof word) != io_status::ok)
        return io_status::read_failed;
    *record_length = static_cast<std::uint16_t>(word[0] | (word[1] << 8));
    return io_status::ok;
}
