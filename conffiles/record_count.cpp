/*
 * Works out from a file's size alone how many records are whole and how much of the next one is
 * there.
 */
#include "conffiles/record_count.hpp"

record_count count_records(const record_layout &layout, std::uint64_t file_size)
{
    record_count count = {0, 0};
    std::uint64_t end = file_size < file_position_limit ? file_size : file_position_limit;
    std::uint64_t next;

    // Header 2, stride 600, record size 548: 1150 bytes give 600 / 600 + 1 = 2 whole. The test
    // keeps the unsigned subtraction from wrapping.
    if (end >= layout.header + layout.record_size)
        count.whole =
            static_cast<std::int64_t>((end - layout.header - layout.record_size) / layout.stride) +
            1;
    if (record_position(layout, count.whole, &next) && end > next)
        count.partial = end - next;
    return count;
}
