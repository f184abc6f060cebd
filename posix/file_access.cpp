// POSIX file access. Positions are 64-bit even where long is 32 bits.
#define _FILE_OFFSET_BITS 64

#include "host/file_calls.hpp"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sys/ioctl.h>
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

// Opens path once more, as the pipe first opened there only.
int reopen_same(const char *path, int flags, const struct stat &first)
{
    int fd = open_retried(path, flags);

    if (fd >= 0 && !same_file(first, fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool reads_without_waiting(int handle)
{
    int flags = fcntl(handle, F_GETFL);

    return flags >= 0 && (flags & O_NONBLOCK) != 0;
}

bool read_with_waiting(int handle)
{
    int flags = fcntl(handle, F_GETFL);

    return flags >= 0 && fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Until the pipe has data or has lost its writers; false on an error.
bool wait_for_data(int handle)
{
    pollfd ready = {handle, POLLIN, 0};

    while (poll(&ready, 1, -1) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

// No O_CREAT and no O_TRUNC: a missing file is an open failure.
bool open_existing(const char *path, int access, int *handle)
{
    int fd = open_retried(path, access);

    if (fd < 0)
        return false;
    *handle = fd;
    return true;
}

bool host_open_existing(const char *path, int *handle)
{
    return open_existing(path, O_RDWR, handle);
}

bool host_open_read_only(const char *path, int *handle)
{
    return open_existing(path, O_RDONLY, handle);
}

bool host_size(int handle, std::uint64_t *size)
{
    struct stat status;

    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    *size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

// The list is opened read-write, as the files are (a list the user may
// not write is refused too). When it is a pipe (a named one, or
// /dev/stdin or /dev/fd/N, which on Linux open the pipe itself), that
// descriptor is a writer of the pipe, and a reader sees the end of the
// data only once no writer is left: so the list is read from a
// read-only descriptor, opened again from the path, and the read-write
// one is closed. The reopening must not wait for a writer nor lose the
// data already in the pipe: keep is opened while the read-write
// descriptor is still there (the tool itself being a writer, the open
// does not wait) and holds the pipe open, with its data, while the
// read-write one is closed and the reader is opened without waiting;
// then keep is closed too.
bool host_open_list(const char *path, int *handle)
{
    int fd;
    struct stat status;

    if (!host_open_existing(path, &fd))
        return false;
    if (fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) {
        *handle = fd;
        return true;
    }
    int keep = reopen_same(path, O_RDONLY, status);
    close(fd);
    // Opened without waiting, so that the open itself never waits.
    int reader = keep < 0 ? -1 : reopen_same(path, O_RDONLY | O_NONBLOCK, status);
    if (keep >= 0)
        close(keep);
    if (reader < 0)
        return false;
    // Data in the pipe means a writer has been there: the reads are those
    // of any pipe reader. Otherwise file_read waits for the first writer.
    int queued = 0;
    if ((ioctl(reader, FIONREAD, &queued) != 0 || queued > 0) && !read_with_waiting(reader)) {
        close(reader);
        return false;
    }
    *handle = reader;
    return true;
}

// A position past off_t's range would turn negative in the cast, and
// -1, lseek's error return, would then read as the position reached.
bool host_seek(int handle, std::uint64_t position)
{
    if (position > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
        return false;
    off_t wanted = static_cast<off_t>(position);

    return lseek(handle, wanted, SEEK_SET) == wanted;
}

// Only a pipe list opened while it held no data reads without waiting.
// Its read gives EAGAIN while a writer is there but no data, and 0 at once
// while no writer has come yet; it then waits for data, or for the writers
// to be gone (Linux reports no hang-up to this descriptor before a writer
// has come), and reads as any pipe reader from then on.
long long host_read(int handle, void *buffer, std::size_t size)
{
    for (;;) {
        ssize_t got = read(handle, buffer, size);
        if (got > 0)
            return got;
        if (got < 0 && errno == EINTR)
            continue;
        if ((got < 0 && errno != EAGAIN) || !reads_without_waiting(handle))
            return got;
        if (!wait_for_data(handle) || !read_with_waiting(handle))
            return -1;
    }
}

bool host_write_at(int handle, std::uint64_t position, const void *data, std::size_t size)
{
    ssize_t put;

    do
        put = pwrite(handle, data, size, static_cast<off_t>(position));
    while (put < 0 && errno == EINTR);
    return put >= 0 && static_cast<std::size_t>(put) == size;
}

// A close interrupted by a signal has still closed the descriptor on
// Linux: it is not retried, and not taken as a failure.
bool host_close(int handle)
{
    return close(handle) == 0 || errno == EINTR;
}

bool host_same(const char *, int handle_a, const char *, int handle_b, bool *same)
{
    struct stat a;

    if (fstat(handle_a, &a) != 0)
        return false;
    struct stat b;
    if (fstat(handle_b, &b) != 0)
        return false;
    *same = a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return true;
}

} // namespace

const file_calls host_file_calls = {
    host_open_existing, host_open_list, host_open_read_only, host_size,      host_seek, host_read,
    host_write_at,      host_close,     host_same,           host_file_room, nullptr};
