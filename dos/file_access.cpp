// DOS file access through int 21h handles. DOS positions are 32 bits
// (CX:DX), as both file formats address. Records are written by
// dos_write_record, which each program brings (dos/record_write.hpp).
#include "host/file_calls.hpp"

#include "dos/dos_call.hpp"
#include "dos/record_write.hpp"

namespace {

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

long long host_read(int handle, void *buffer, std::size_t size)
{
    // NUL reads as empty, as on other hosts; DOS itself says every read
    // of it filled the buffer, so a list on NUL would never end.
    std::uint16_t info = 0;
    if (dos_device_info(handle, &info) &&
        (info & (is_device | is_null_device)) == (is_device | is_null_device))
        return 0;
    // A shorter read is allowed.
    std::size_t count = size > dos_transfer_max ? dos_transfer_max : size;
    dos_registers call = {0x3F00, static_cast<std::uint16_t>(handle),
                          static_cast<std::uint16_t>(count), near_offset(buffer)};

    if (!dos_call(&call))
        return -1;
    return call.ax;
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

// DOS tells a size only by moving to the end, where the handle is left:
// every read after it seeks first.
bool host_size(int handle, std::uint64_t *size)
{
    std::uint16_t info = 0;

    // A device has no size.
    if (!dos_device_info(handle, &info) || (info & is_device) != 0)
        return false;
    return dos_file_end(handle, size);
}

// AH=60h: the canonical name of a path (drive, the whole directory, the
// name in upper case), which is one text however the file was named.
bool canonical_name(const char *path, char name[128])
{
    dos_registers call = {0x6000, 0, 0, 0, near_offset(path), near_offset(name)};

    return dos_call(&call);
}

bool host_same(const char *path_a, int, const char *path_b, int, bool *same)
{
    char name_a[128] = {};
    char name_b[128] = {};

    if (!canonical_name(path_a, name_a) || !canonical_name(path_b, name_b))
        return false;
    std::size_t i = 0;
    while (name_a[i] == name_b[i] && name_a[i] != '\0')
        i++;
    *same = name_a[i] == name_b[i];
    return true;
}

} // namespace

const file_calls host_file_calls = {
    host_open_existing, host_open_list, host_open_read_only, host_size,      dos_seek,  host_read,
    dos_write_record,   host_close,     host_same,           host_file_room, dos_commit};
