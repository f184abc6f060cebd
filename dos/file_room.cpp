// How far an open file may grow on DOS: the free space of its drive, in
// clusters, the drive itself as the volume, and the FAT there, whose
// width sets the largest file. DOS sets no file size limit on a
// program. Only the dry run asks (dos/room_untold.cpp).
#include "host/file_calls.hpp"

#include <cstring>

#include "dos/dos_call.hpp"
#include "dos/file_open.hpp"

namespace {

constexpr std::uint64_t below_2_gib = 0x7FFFFFFF;
constexpr std::uint64_t below_4_gib = 0xFFFFFFFF;
constexpr std::uint32_t fat32_clusters = 65525; // the fewest a FAT32 has

// AX=4400h: for a file, bit 7 of DX clear and its drive in bits 0 to 5
// (0: A:); a device has no drive.
bool drive_of(int handle, std::uint8_t *drive)
{
    dos_registers call = {0x4400, static_cast<std::uint16_t>(handle), 0, 0};

    if (!dos_call(&call) || (call.dx & 0x80) != 0)
        return false;
    *drive = static_cast<std::uint8_t>(call.dx & 0x3F);
    return true;
}

std::uint32_t dword_at(const unsigned char *at)
{
    return at[0] | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

// What DOS tells of a drive: sectors per cluster, bytes per sector,
// free clusters and all clusters, in that order.
using drive_counts = std::uint32_t[4];

// AX=7303h (FreeDOS, DOS 7.1 and later), for the drive's root: 32-bit
// counts, so free space past 2 GiB and a FAT32's count of clusters. A
// DOS without it (DOSBox, DOS before 7.1, none of which has FAT32)
// leaves the buffer as it was, whatever the carry flag says: the size
// that DOS puts at its start tells whether it filled it.
bool extended_counts(std::uint8_t drive, drive_counts counts)
{
    char root[] = "A:\\";
    // Its size, then the version asked for: 0. DOS fills in the rest.
    unsigned char space[44];
    std::memset(space, 0, 4);
    root[0] = static_cast<char>(root[0] + drive);
    dos_registers call = {0x7303, 0, sizeof space, near_offset(root), 0, near_offset(space)};

    if (!dos_call(&call) || space[0] < 0x14)
        return false;
    for (std::size_t i = 0; i < 4; i++)
        counts[i] = dword_at(space + 4 + 4 * i);
    return true;
}

// AH=36h, on every DOS: 16-bit counts, which DOS keeps within 2 GiB,
// and a FAT16's count of clusters (a DOS without AX=7303h has no
// FAT32). AX is FFFFh for a drive that is not there; the carry flag
// says nothing.
bool classic_counts(std::uint8_t drive, drive_counts counts)
{
    dos_registers call = {0x3600, 0, 0, static_cast<std::uint16_t>(drive + 1)};

    dos_call(&call);
    counts[0] = call.ax;
    counts[1] = call.cx;
    counts[2] = call.bx;
    counts[3] = call.dx;
    return call.ax != 0xFFFF;
}

// A FAT has a power of two sectors in a cluster; DOSBox tells 127 of a
// folder it mounts, with a free space of its own choosing that it never
// holds a write to: none is told. A FAT's width follows from its count
// of clusters alone. Only FAT32 takes a file past 2 GiB, to 4 GiB less
// one byte; FAT16 and FAT12 under DOS, and every drive under DOSBox,
// stop below 2 GiB.
void volume_of(const drive_counts counts, file_room *room)
{
    room->volume_limit.known = true;
    room->volume_limit.bytes = below_2_gib;
    if ((counts[0] & (counts[0] - 1)) != 0) {
        room->volume_kind = "DOSBox";
        return;
    }
    // A cluster is a few hundred kilobytes at most: its size is 32-bit.
    std::uint32_t cluster = counts[0] * counts[1];
    room->free_space = {true, std::uint64_t{cluster} * counts[2]};
    room->unit = cluster;
    room->volume_kind = counts[3] >= 4085 ? "FAT16" : "FAT12";
    if (counts[3] >= fat32_clusters) {
        // Through AH=3Dh where the DOS has no extended open: 2 GiB.
        bool extended = dos_opens_past_2_gib();
        room->volume_kind = extended ? "FAT32" : "FAT32 without extended open";
        room->volume_limit.bytes = extended ? below_4_gib : below_2_gib;
    }
}

// AX=440Ah: DX bit 15 set for a handle on a network drive, whose
// server sets the limits and the free space: none is told.
bool is_remote(int handle)
{
    dos_registers call = {0x440A, static_cast<std::uint16_t>(handle), 0, 0};

    return dos_call(&call) && (call.dx & 0x8000) != 0;
}

} // namespace

void host_file_room(int handle, file_room *room)
{
    std::uint8_t drive = 0;
    drive_counts counts;

    *room = {};
    // The dry run links no commit of its own, but the tool does.
    room->writes_held = true;
    if (is_remote(handle) || !drive_of(handle, &drive) ||
        (!extended_counts(drive, counts) && !classic_counts(drive, counts)))
        return;
    room->volume = {true, drive};
    volume_of(counts, room);
}
