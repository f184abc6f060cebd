// How far an open file may grow on a POSIX host: the room its volume
// (its device) leaves an unprivileged user, in blocks of the volume's
// fragment size, the process's file size limit, and, on Linux, the
// largest file of a file system that holds less than the 4 GiB the conf
// files can reach.
#define _FILE_OFFSET_BITS 64

#include "host/file_calls.hpp"

#include <cstdint>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#if defined(__linux__)
#include <sys/vfs.h>
#endif

namespace {

room_figure known(std::uint64_t bytes)
{
    return {true, bytes};
}

// f_bavail, not f_bfree: the blocks kept for root are no room for the
// operator. Counted in f_frsize units, which old systems leave 0, and
// handed out in them: the volume's allocation unit.
void free_space(int handle, file_room *room)
{
    struct statvfs volume;

    if (fstatvfs(handle, &volume) != 0)
        return;
    std::uint64_t unit = volume.f_frsize != 0 ? volume.f_frsize : volume.f_bsize;
    std::uint64_t blocks = volume.f_bavail;
    room->unit = unit;
    room->free_space =
        unit != 0 && blocks > UINT64_MAX / unit ? known(UINT64_MAX) : known(blocks * unit);
}

// RLIMIT_FSIZE's soft limit, the one a write meets; none when infinite.
room_figure size_limit()
{
    struct rlimit limit;

    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return {};
    return known(static_cast<std::uint64_t>(limit.rlim_cur));
}

#if defined(__linux__)
// Linux's FAT driver (vfat, msdos) holds files of up to 4 GiB less one
// byte, whatever the FAT's width. Every other file system Linux writes
// holds far more than the 4 GiB the conf files' positions can reach.
constexpr unsigned long fat_magic = 0x4d44;

void volume_limit(int handle, file_room *room)
{
    struct statfs volume;

    if (fstatfs(handle, &volume) != 0 || static_cast<unsigned long>(volume.f_type) != fat_magic)
        return;
    room->volume_limit = known(0xFFFFFFFFu);
    room->volume_kind = "FAT";
}
#else
// Other systems name their file systems each in a way of its own.
void volume_limit(int, file_room *)
{
}
#endif

} // namespace

// Only a file on a disk has a volume: a pipe's or a device's figures
// would be those of some pseudo file system.
void host_file_room(int handle, file_room *room)
{
    struct stat status;

    *room = {};
    room->size_limit = size_limit();
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode))
        return;
    room->volume = known(static_cast<std::uint64_t>(status.st_dev));
    free_space(handle, room);
    volume_limit(handle, room);
}
