// The system file table walk. It reads the table of DOS 4.0 to 8.0 and
// of FreeDOS, whose entries are 3Bh bytes, and no other:
//  - AH=30h tells the version, and AX=3306h the true one where DOS has
//    it, since SETVER may make AH=30h lie; 3.x tables (35h bytes) and
//    older are left alone, and so are version 5.50, the DOS box of
//    Windows NT, and DR-DOS (OEM number EEh in BH), whose files are not
//    kept in such a table.
//  - Our own entry, found from the handle through the job file table
//    of our program segment prefix, must be an open local file whose
//    position is the one DOS reports for the handle (AX=4201h): DOSBox,
//    which keeps its files elsewhere, fails these checks, as would any
//    layout that differs from the one read here.
//  - A remote file (device information bit 15, a network drive or a
//    redirector) is left alone: its sizes are the server's.
// Two entries are the same file when they have the same drive, drive
// parameter block, sector of the directory entry (a DWORD at 1Bh),
// index in that sector (1Fh) and name (20h). FreeDOS fills these as DOS
// 4.0 does, but keeps the start cluster as a DWORD at 2Bh, leaving 0Bh
// zero, and the current cluster at 35h; neither is read here.
#include "dos/open_files.hpp"

#include <cstdint>

#include "dos/dos_call.hpp"
#include "host/file_access.hpp"

namespace {

struct far_address {
    std::uint16_t segment;
    std::uint16_t offset;
};

// FS is the 386's spare segment register: the compiled code uses none
// but DS, ES and SS, all the program's own.
std::uint8_t far_byte(far_address at, unsigned plus)
{
    std::uint8_t byte;

    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0"
                 : "=q"(byte)
                 : "r"(at.segment), "r"(std::uint32_t{static_cast<std::uint16_t>(at.offset + plus)})
                 : "memory");
    return byte;
}

void put_far_byte(far_address at, unsigned plus, std::uint8_t byte)
{
    asm volatile("movw %w0, %%fs\n\tmovb %b1, %%fs:(%2)"
                 :
                 : "r"(at.segment), "q"(byte),
                   "r"(std::uint32_t{static_cast<std::uint16_t>(at.offset + plus)})
                 : "memory");
}

std::uint32_t far_value(far_address at, unsigned plus, unsigned size)
{
    std::uint32_t value = 0;

    while (size-- > 0)
        value = value << 8 | far_byte(at, plus + size);
    return value;
}

far_address far_pointer(far_address at, unsigned plus)
{
    return {static_cast<std::uint16_t>(far_value(at, plus + 2, 2)),
            static_cast<std::uint16_t>(far_value(at, plus, 2))};
}

constexpr unsigned entry_size = 0x3B;
constexpr std::uint16_t is_remote = 0x8000;

bool readable_table(far_address *first)
{
    dos_registers version = {0x3000, 0, 0, 0};
    dos_call(&version);
    unsigned major = version.ax & 0xFF;
    if (version.bx >> 8 == 0xEE)
        return false; // DR-DOS, whose kernel keeps its files in tables of its own
    dos_registers true_version = {0x3306, 0, 0, 0};
    if (major >= 5 && dos_call(&true_version) && (true_version.ax & 0xFF) != 0xFF) {
        major = true_version.bx & 0xFF;
        if (true_version.bx == 0x3205)
            return false; // 5.50
    }
    if (major < 4 || major > 8)
        return false;
    std::uint16_t list_segment;
    std::uint16_t list_offset;
    // AH=52h: ES:BX -> the list of lists, whose DWORD at 04h points to
    // the first block of the table.
    asm volatile("pushw %%es\n\tmovb $0x52, %%ah\n\tint $0x21\n\tmovw %%es, %%ax\n\tpopw %%es"
                 : "=a"(list_segment), "=b"(list_offset)
                 :
                 : "memory");
    *first = far_pointer({list_segment, list_offset}, 4);
    return true;
}

// Entry index of the table: each block a far pointer to the next
// (offset FFFFh: the last), a count of entries, the entries. Segment 0
// past the table's end; the walk gives up after 255 blocks, as a table
// never has that many.
far_address entry_at(far_address block, unsigned index)
{
    for (int blocks = 0; blocks < 255 && block.offset != 0xFFFF; blocks++) {
        unsigned count = far_value(block, 4, 2);
        if (index < count)
            return {block.segment,
                    static_cast<std::uint16_t>(block.offset + 6 + index * entry_size)};
        index -= count;
        block = far_pointer(block, 0);
    }
    return {0, 0};
}

std::uint16_t data_segment()
{
    std::uint16_t segment;

    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

// Our entry of handle, checked as the comment at the top says.
bool own_entry(int handle, far_address *first, far_address *own)
{
    // The program segment prefix: at 32h the job file table's size, at
    // 34h a far pointer to it; each byte an index in the system file
    // table (FFh: not open).
    const far_address prefix = {data_segment(), 0};
    if (!readable_table(first) || static_cast<unsigned>(handle) >= far_value(prefix, 0x32, 2))
        return false;
    unsigned index = far_byte(far_pointer(prefix, 0x34), static_cast<unsigned>(handle));
    dos_registers position = {0x4201, static_cast<std::uint16_t>(handle), 0, 0};
    if (index == 0xFF || !dos_call(&position))
        return false;
    *own = entry_at(*first, index);
    auto references = static_cast<std::uint16_t>(far_value(*own, 0, 2));
    return own->segment != 0 && references != 0 && references != 0xFFFF &&
           (far_value(*own, 5, 2) & (is_remote | is_device)) == 0 &&
           far_value(*own, 0x15, 4) == (std::uint32_t{position.dx} << 16 | position.ax);
}

// Another entry open on the same local file as own.
bool same_file(far_address own, far_address other)
{
    auto references = static_cast<std::uint16_t>(far_value(other, 0, 2));
    if (other.segment == own.segment && other.offset == own.offset) // the same entry
        return false;
    // The device information's drive and kind; its bit 6 (not written
    // since the open) differs between opens.
    constexpr std::uint16_t drive_and_kind = is_remote | is_device | 0x3F;
    if (references == 0 || references == 0xFFFF ||
        (far_value(other, 5, 2) & drive_and_kind) != (far_value(own, 5, 2) & drive_and_kind))
        return false;
    // The drive parameter block (07h, 4 bytes), then the directory
    // entry's sector, its index and the name (1Bh to 2Ah).
    for (unsigned at = 0x07; at < 0x2B; at = at == 0x0A ? 0x1B : at + 1)
        if (far_byte(other, at) != far_byte(own, at))
            return false;
    return true;
}

// The other entries open on the file of handle: counted, and when share
// is set brought to handle's size where theirs is smaller. An open of
// the file when it was empty has no start cluster, which DOS keeps in
// different places (FreeDOS as a DWORD at 2Bh): it is left as it is,
// never given a size without one.
int other_opens(int handle, bool share)
{
    far_address first;
    far_address own;
    int others = 0;

    if (!own_entry(handle, &first, &own))
        return -1;
    const std::uint32_t size = far_value(own, 0x11, 4);
    far_address entry;
    for (unsigned i = 0; (entry = entry_at(first, i)).segment != 0; i++) {
        if (!same_file(own, entry))
            continue;
        others++;
        std::uint32_t theirs = far_value(entry, 0x11, 4);
        if (share && theirs != 0 && theirs < size)
            for (unsigned byte = 0; byte < 4; byte++)
                put_far_byte(entry, 0x11 + byte, static_cast<std::uint8_t>(size >> (8 * byte)));
    }
    return others;
}

} // namespace

// Another program's opens, or another handle of this one that was not
// duplicated from it.
int file_other_opens(int handle)
{
    return other_opens(handle, false);
}

void dos_share_size(int handle)
{
    other_opens(handle, true);
}
