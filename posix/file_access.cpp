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

int open_retried(const char *path, int flags)
{
    int fd;

    do
        fd = open(path, flags | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool same_file(const struct stat &a, int fd)
{
    struct stat b;

    return fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool file_open_existing(const char *path, int *handle)
{
    int fd = open_retried(path, O_RDWR);

    if (fd < 0)
        return false;
    *handle = fd;
    return true;
}

// A reader of a pipe sees the end of its data only once no descriptor
// holds its write end, and the read-write descriptor is one. So a pipe
// or FIFO is opened once more, for reading only, while the first
// descriptor is still open: the tool is then a writer itself, so this
// open never waits, and the data already in the pipe stays there. On
// Linux /dev/stdin and /dev/fd/N open the pipe itself again.
bool file_open_list(const char *path, int *handle)
{
    int fd = open_retried(path, O_RDWR);
    struct stat status;

    if (fd < 0)
        return false;
    if (fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) {
        *handle = fd;
        return true;
    }
    int reader = open_retried(path, O_RDONLY);
    close(fd);
    // The path must still name the pipe that was opened with write access.
    if (reader >= 0 && !same_file(status, reader)) {
        close(reader);
        reader = -1;
    }
    if (reader < 0)
        return false;
    *handle = reader;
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
