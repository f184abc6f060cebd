// DOS file access through int 21h handles. DOS positions are 32 bits
// (CX:DX), as both file formats address; every record is one write
// right after its own seek.
#include "conffiles/file_access.hpp"

#include "dos/dos_call.hpp"

namespace {

// DOS moves at most 64 KiB less one byte in a call.
constexpr std::size_t transfer_max = 0xFFFF;

} // namespace

bool file_open_existing(const char *path, int *handle)
{
    // AX=3D42h: open for reading and writing (2), deny none (40h), so no
    // lock, also under SHARE or on a network. DOS never creates or
    // truncates here; a missing or read-only file fails.
    dos_registers call = {0x3D42, 0, 0, near_offset(path)};

    if (!dos_call(&call))
        return false;
    *handle = call.ax;
    return true;
}

// A DOS pipe is a temporary file that the first program has finished
// writing, so the list opens as the record files do.
bool file_open_list(const char *path, int *handle)
{
    return file_open_existing(path, handle);
}

bool file_seek(int handle, std::uint64_t position)
{
    if (position > UINT32_MAX)
        return false;
    // AX=4200h: from the start of the file, to CX:DX; DOS answers with
    // the position reached in DX:AX.
    dos_registers call = {0x4200, static_cast<std::uint16_t>(handle),
                          static_cast<std::uint16_t>(position >> 16),
                          static_cast<std::uint16_t>(position)};

    if (!dos_call(&call))
        return false;
    return ((std::uint32_t{call.dx} << 16) | call.ax) == position;
}

long long file_read(int handle, void *buffer, std::size_t size)
{
    // A shorter read is allowed.
    std::size_t count = size > transfer_max ? transfer_max : size;
    dos_registers call = {0x3F00, static_cast<std::uint16_t>(handle),
                          static_cast<std::uint16_t>(count), near_offset(buffer)};

    if (!dos_call(&call))
        return -1;
    return call.ax;
}

bool file_write_at(int handle, std::uint64_t position, const void *data, std::size_t size)
{
    // A write of no bytes would cut the file at the position: DOS's
    // truncation call. There is then nothing to write.
    if (size == 0)
        return true;
    if (size > transfer_max || !file_seek(handle, position))
        return false;
    return dos_write(static_cast<std::uint16_t>(handle), data, static_cast<std::uint16_t>(size));
}

void file_close(int handle)
{
    dos_registers call = {0x3E00, static_cast<std::uint16_t>(handle), 0, 0};

    dos_call(&call);
}
