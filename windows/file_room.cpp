// How far an open file may grow on Windows: the room its volume leaves
// this user (quotas included), in clusters, and that volume's serial
// number and file system, with the largest file of the FAT ones.
// Windows sets no file size limit on a process.
#include "host/file_calls.hpp"

#include <cstdint>
#include <cwchar>
#include <io.h>
#include <windows.h>

namespace {

// The longest path Windows gives, \\?\ in front.
constexpr DWORD longest_path = 32768;

// GetDiskFreeSpaceExW takes a folder, not a handle: the file's own, so
// that a volume mounted on a folder and the quota charged there count.
// GetDiskFreeSpaceW tells that folder's volume's cluster.
void free_space(HANDLE file, file_room *room)
{
    static wchar_t folder[longest_path];
    DWORD length = GetFinalPathNameByHandleW(file, folder, longest_path,
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);

    if (length == 0 || length >= longest_path)
        return;
    while (length > 0 && folder[length - 1] != L'\\')
        length--;
    if (length == 0)
        return;
    folder[length] = L'\0';
    ULARGE_INTEGER available;
    if (GetDiskFreeSpaceExW(folder, &available, nullptr, nullptr) == 0)
        return;
    room->free_space = {true, available.QuadPart};
    DWORD sectors = 0;
    DWORD sector_bytes = 0;
    DWORD free_clusters = 0;
    DWORD clusters = 0;
    if (GetDiskFreeSpaceW(folder, &sectors, &sector_bytes, &free_clusters, &clusters) != 0)
        room->unit = std::uint64_t{sectors} * sector_bytes;
}

// The file systems Windows writes on, as it names them. "FAT" is FAT12
// or FAT16; both FATs hold files of up to 4 GiB less one byte. The
// others hold far more than the 4 GiB the conf files can reach.
struct file_system {
    const wchar_t *name;
    const char *kind;
    bool fat;
};
constexpr file_system file_systems[] = {
    {L"FAT", "FAT", true},    {L"FAT32", "FAT32", true}, {L"exFAT", "exFAT", false},
    {L"NTFS", "NTFS", false}, {L"ReFS", "ReFS", false},
};

void volume_limit(HANDLE file, file_room *room)
{
    wchar_t name[MAX_PATH + 1];
    DWORD serial = 0;

    if (GetVolumeInformationByHandleW(file, nullptr, 0, &serial, nullptr, nullptr, name,
                                      MAX_PATH + 1) == 0)
        return;
    room->volume = {true, serial};
    for (const file_system &known : file_systems) {
        if (std::wcscmp(name, known.name) != 0)
            continue;
        room->volume_kind = known.kind;
        if (known.fat)
            room->volume_limit = {true, 0xFFFFFFFFu};
    }
}

} // namespace

// Only a file on a disk has a volume: a pipe or a device (NUL, CON)
// tells nothing.
void host_file_room(int handle, file_room *room)
{
    *room = {};
    // The C runtime gives its descriptor's Windows handle as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto file = reinterpret_cast<HANDLE>(_get_osfhandle(handle));

    if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK)
        return;
    free_space(file, room);
    volume_limit(file, room);
}
