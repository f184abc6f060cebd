// DOS file access through int 21h handles. DOS positions are 32 bits
// (CX:DX), as both file formats address; every record is one write
// right after its own seek.
#include "conffiles/file_calls.hpp"

#include "dos/dos_call.hpp"

namespace {

// DOS moves at most 64 KiB less one byte in a call.
constexpr std::size_t transfer_max = 0xFFFF;

bool host_open_existing(const char *path, int *handle)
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
bool host_open_list(const char *path, int *handle)
{
    return host_open_existing(path, handle);
}

bool host_seek(int handle, std::uint64_t position)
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

long long host_read(int handle, void *buffer, std::size_t size)
{
    // A shorter read is allowed.
    std::size_t count = size > transfer_max ? transfer_max : size;
    dos_registers call = {0x3F00, static_cast<std::uint16_t>(handle),
                          static_cast<std::uint16_t>(count), near_offset(buffer)};

    if (!dos_call(&call))
        return -1;
    return call.ax;
}

bool host_write_at(int handle, std::uint64_t position, const void *data, std::size_t size)
{
    // A write of no bytes would cut the file at the position: DOS's
    // truncation call. There is then nothing to write.
    if (size == 0)
        return true;
    if (size > transfer_max || !host_seek(handle, position))
        return false;
    return dos_write(static_cast<std::uint16_t>(handle), data, static_cast<std::uint16_t>(size));
}

bool host_close(int handle)
{
    dos_registers call = {0x3E00, static_cast<std::uint16_t>(handle), 0, 0};

    return dos_call(&call);
}

bool host_open_read_only(const char *path, int *handle)
{
    // AX=3D40h: open for reading (0), deny none (40h).
    dos_registers call = {0x3D40, 0, 0, near_offset(path)};

    if (!dos_call(&call))
        return false;
    *handle = call.ax;
    return true;
}

// AX=42xxh with CX:DX = 0: from the start (00h), the current position
// (01h) or the end (02h); DOS answers with the position in DX:AX.
bool move_by_nothing(int handle, std::uint16_t from, std::uint32_t *position)
{
    dos_registers call = {static_cast<std::uint16_t>(0x4200 | from),
                          static_cast<std::uint16_t>(handle), 0, 0};

    if (!dos_call(&call))
        return false;
    *position = (std::uint32_t{call.dx} << 16) | call.ax;
    return true;
}

// DOS tells a size only by moving to the end, so the position is put
// back: the size leaves the next read where it was, as on other hosts.
bool host_size(int handle, std::uint64_t *size)
{
    // AX=4400h: bit 7 of DX is set for a device, which has no size.
    dos_registers info = {0x4400, static_cast<std::uint16_t>(handle), 0, 0};
    std::uint32_t here;
    std::uint32_t end;

    if (!dos_call(&info) || (info.dx & 0x80) != 0)
        return false;
    if (!move_by_nothing(handle, 1, &here) || !move_by_nothing(handle, 2, &end) ||
        !host_seek(handle, here))
        return false;
    *size = end;
    return true;
}

// Placeholder until the canonical names (AH=60h) are compared: two
// handles are taken to be two files.
bool host_same(const char *, int, const char *, int, bool *same)
{
    *same = false;
    return true;
}

} // namespace

const file_calls host_file_calls = {host_open_existing, host_open_list, host_open_read_only,
                                    host_size,          host_seek,      host_read,
                                    host_write_at,      host_close,     host_same};
