#include "support/volume_free.hpp"

#include <sys/statvfs.h>

bool volume_free_bytes(const std::string &folder, std::uint64_t *bytes)
{
    struct statvfs volume;

    if (statvfs(folder.c_str(), &volume) != 0)
        return false;
    *bytes =
        std::uint64_t{volume.f_bavail} * (volume.f_frsize != 0 ? volume.f_frsize : volume.f_bsize);
    return true;
}
