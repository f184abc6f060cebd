// Windows file access through the C runtime's handles. The files are
// raw bytes on every host, so every handle is binary: text mode would
// turn CR LF into LF and stop a read at Ctrl-Z. Positions go through
// _lseeki64, since long, and with it lseek, is 32 bits on Windows.
#include "host/file_calls.hpp"

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

namespace {

// No _O_CREAT and no _O_TRUNC: a missing file is an open failure.
// _SH_DENYNO shares both reading and writing with every other program,
// the host application included; nothing is locked.
bool open_existing(const char *path, int access, int *handle)
{
    int fd = -1;

    if (_sopen_s(&fd, path, access | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) != 0)
        return false;
    *handle = fd;
    return true;
}

bool host_open_existing(const char *path, int *handle)
{
    return open_existing(path, _O_RDWR, handle);
}

bool host_open_read_only(const char *path, int *handle)
{
    return open_existing(path, _O_RDONLY, handle);
}

bool host_size(int handle, std::uint64_t *size)
{
    struct _stat64 status;

    if (_fstat64(handle, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG)
        return false;
    *size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

// A Windows pipe is not kept open by a reader's own write access: a read
// sees the end once the other side closes, so the list opens as the
// record files do.
bool host_open_list(const char *path, int *handle)
{
    return host_open_existing(path, handle);
}

bool host_seek(int handle, std::uint64_t position)
{
    if (position > static_cast<std::uint64_t>(LLONG_MAX))
        return false;
    __int64 wanted = static_cast<__int64>(position);

    return _lseeki64(handle, wanted, SEEK_SET) == wanted;
}

long long host_read(int handle, void *buffer, std::size_t size)
{
    // _read takes an unsigned int count; a shorter read is allowed.
    unsigned int count = size > INT_MAX ? INT_MAX : static_cast<unsigned int>(size);

    return _read(handle, buffer, count);
}

bool host_write_at(int handle, std::uint64_t position, const void *data, std::size_t size)
{
    // Records are a few hundred bytes; anything _write cannot take whole
    // is refused rather than split into several writes.
    if (size > INT_MAX || !host_seek(handle, position))
        return false;
    int put = _write(handle, data, static_cast<unsigned int>(size));

    return put >= 0 && static_cast<std::size_t>(put) == size;
}

bool host_close(int handle)
{
    return _close(handle) == 0;
}

// The volume's serial number and the file's index on it: what Windows
// gives to tell one file from another, whatever path reached it. A pipe
// or a device (NUL, CON: a list may be one) has none, and is never the
// same as a file on a disk.
bool file_identity(int handle, bool *on_disk, BY_HANDLE_FILE_INFORMATION *info)
{
    // The C runtime gives its descriptor's Windows handle as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto os_handle = reinterpret_cast<HANDLE>(_get_osfhandle(handle));

    if (os_handle == INVALID_HANDLE_VALUE)
        return false;
    *on_disk = GetFileType(os_handle) == FILE_TYPE_DISK;
    return !*on_disk || GetFileInformationByHandle(os_handle, info) != 0;
}

// Two handles neither of which is on a disk cannot be told apart.
bool host_same(const char *, int handle_a, const char *, int handle_b, bool *same)
{
    BY_HANDLE_FILE_INFORMATION a;
    BY_HANDLE_FILE_INFORMATION b;
    bool disk_a = false;
    bool disk_b = false;

    if (!file_identity(handle_a, &disk_a, &a) || !file_identity(handle_b, &disk_b, &b) ||
        (!disk_a && !disk_b))
        return false;
    *same = disk_a && disk_b && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
            a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    return true;
}

} // namespace

const file_calls host_file_calls = {
    host_open_existing, host_open_list, host_open_read_only, host_size,      host_seek, host_read,
    host_write_at,      host_close,     host_same,           host_file_room, nullptr};
