// POSIX file access. Positions are 64-bit even where long is 32 bits.
#define _FILE_OFFSET_BITS 64

#include "conffiles/file_access.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static_assert(sizeof(off_t) == 8, "file positions must be 64-bit");

namespace {

// No O_CREAT and no O_TRUNC: a missing file is an open failure.
bool open_existing(const char *path, int access, int *handle)
{
    int fd;

    do
        fd = open(path, access | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    *handle = fd;
    return true;
}

} // namespace

bool file_open_existing(const char *path, int *handle)
{
    return open_existing(path, O_RDWR, handle);
}

bool file_open_read_only(const char *path, int *handle)
{
    return open_existing(path, O_RDONLY, handle);
}

bool file_size(int handle, std::uint64_t *size)
{
    struct stat status;

    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    *size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

bool file_seek(int handle, std::uint64_t position)
{
    off_t wanted = static_cast<off_t>(position);

    return lseek(handle, wanted, SEEK_SET) == wanted;
}

long long file_read(int handle, void *buffer, std::size_t size)
{
    ssize_t got;

    do
        got = read(handle, buffer, size);
    while (got < 0 && errno == EINTR);
    return got;
}

bool file_write_at(int handle, std::uint64_t position, const void *data, std::size_t size)
{
    ssize_t put;

    do
        put = pwrite(handle, data, size, static_cast<off_t>(position));
    while (put < 0 && errno == EINTR);
    return put >= 0 && static_cast<std::size_t>(put) == size;
}

void file_close(int handle)
{
    close(handle);
}
