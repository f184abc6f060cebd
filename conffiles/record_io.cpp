#include "conffiles/record_io.hpp"

#include "host/file_access.hpp"

bool open_record_file(const char *path, int *handle)
{
    std::uint64_t size;

    if (!file_open_existing(path, handle))
        return false;
    if (file_size(*handle, &size))
        return true;
    file_close(*handle); // refused already: its close has nothing to add
    return false;
}

io_status read_exactly(int handle, unsigned char *buffer, std::size_t size)
{
    std::size_t have = 0;

    // A regular file gives the whole record in one read; the loop only
    // matters for devices that hand out less at a time.
    while (have < size) {
        long long got = file_read(handle, buffer + have, size - have);
        if (got <= 0)
            return io_status::read_failed;
        have += static_cast<std::size_t>(got);
    }
    return io_status::ok;
}

io_status read_record(int handle, const record_layout &layout, std::int64_t conf,
                      unsigned char *record)
{
    std::uint64_t position;

    if (!record_position(layout, conf, &position) || !file_seek(handle, position))
        return io_status::seek_failed;
    return read_exactly(handle, record, layout.record_size);
}
