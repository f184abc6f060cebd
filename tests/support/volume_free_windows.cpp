#include "support/volume_free.hpp"

#include <windows.h>

bool volume_free_bytes(const std::string &folder, std::uint64_t *bytes)
{
    ULARGE_INTEGER available;

    if (GetDiskFreeSpaceExA((folder + "\\").c_str(), &available, nullptr, nullptr) == 0)
        return false;
    *bytes = available.QuadPart;
    return true;
}
