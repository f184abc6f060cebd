// VANTORIS.COM's record write: one write after its own seek, a gap
// before it filled with zeros, and the commit that the creation run
// asks for after each batch of confs.
#include "dos/record_write.hpp"

#include "dos/dos_call.hpp"

namespace {

// What a gap before a record is filled from: DOS hands out the clusters
// that a file grows by as they are, holding whatever a deleted file
// left there, where every other host reads a gap as zeros.
constexpr std::size_t zeros_size = 0x8000;
unsigned char zeros[zeros_size];

// DOS's truncation: a write of no bytes cuts the file at its position.
void cut_at(int handle, std::uint64_t end)
{
    if (dos_seek(handle, end))
        dos_write(static_cast<std::uint16_t>(handle), zeros, 0);
}

// Zeros from the end of the file up to position, so that no gap holds
// old disk data; bytes inside the file are never written. A position
// DOS cannot reach is refused first, and a fill that fails is cut off
// again, so that a failed write leaves no gap behind.
bool fill_gap(int handle, std::uint64_t position, std::uint64_t end)
{
    if (!dos_seek(handle, position) || !dos_seek(handle, end))
        return false;
    for (std::uint64_t at = end; at < position;) {
        // Whole blocks at block boundaries, which DOS writes straight
        // to the disk rather than a sector at a time through its buffers.
        std::uint64_t left = position - at;
        std::uint64_t block = zeros_size - at % zeros_size;
        auto size = static_cast<std::uint16_t>(left < block ? left : block);
        if (!dos_write(static_cast<std::uint16_t>(handle), zeros, size)) {
            cut_at(handle, end);
            return false;
        }
        at += size;
    }
    return true;
}

} // namespace

bool dos_write_record(int handle, std::uint64_t position, const void *data, std::size_t size)
{
    std::uint64_t end = 0;

    // A write of no bytes would cut the file at the position: DOS's
    // truncation call. There is then nothing to write.
    if (size == 0)
        return true;
    if (size > dos_transfer_max || position > UINT32_MAX || !dos_file_end(handle, &end))
        return false;
    if (end < position ? !fill_gap(handle, position, end) : !dos_seek(handle, position))
        return false;
    bool written =
        dos_write(static_cast<std::uint16_t>(handle), data, static_cast<std::uint16_t>(size));
    if (!written && end < position)
        cut_at(handle, end);
    return written;
}

// AH=68h: DOS writes out what it holds of the file, so that a disk's
// error (a write-protected floppy, a full disk) is reported here, with
// the batch of confs that met it, not at a later write or the close.
bool dos_commit(int handle)
{
    dos_registers call = {0x6800, static_cast<std::uint16_t>(handle), 0, 0};

    return dos_call(&call);
}
