// VANTORIS.COM's record write: one write after its own seek, with a gap
// before it filled with zeros (gap_fill.cpp).
#include "dos/record_write.hpp"

#include "dos/dos_call.hpp"
#include "dos/open_files.hpp"

// DOS's truncation: a write of no bytes cuts the file at its position.
void dos_cut_at(int handle, std::uint64_t end)
{
    if (dos_seek(handle, end))
        dos_write(static_cast<std::uint16_t>(handle), &end, 0);
}

// AH=0Dh: DOS writes every buffer it holds, and the disk caches that
// write behind (the usual DOS caches) write out theirs. No status.
void dos_disk_reset()
{
    dos_registers call = {0x0D00, 0, 0, 0};

    dos_call(&call);
}

namespace {

bool write_record(int handle, std::uint64_t position, const void *data, std::size_t size)
{
    std::uint64_t end = 0;

    // A write of no bytes would cut the file at the position: DOS's
    // truncation call. There is then nothing to write.
    if (size == 0)
        return true;
    if (size > dos_transfer_max || position > UINT32_MAX || !dos_file_end(handle, &end))
        return false;
    if (end < position ? !dos_fill_gap(handle, position, end) : !dos_seek(handle, position))
        return false;
    bool written =
        dos_write(static_cast<std::uint16_t>(handle), data, static_cast<std::uint16_t>(size));
    if (!written && end < position)
        dos_cut_at(handle, end);
    return written;
}

// The files written (the tool writes two), each held as its handle + 1.
int files_written[2];

} // namespace

// A write that fails ends the run, and may leave either file longer
// than at the last commit (a full disk takes what fits; the other file
// has the batch's records): the other opens of both files are brought
// to their sizes, so that their close does not cut a file short of its
// clusters.
bool dos_write_record(int handle, std::uint64_t position, const void *data, std::size_t size)
{
    if (files_written[0] != handle + 1 && files_written[1] == 0)
        files_written[files_written[0] == 0 ? 0 : 1] = handle + 1;
    if (write_record(handle, position, data, size))
        return true;
    for (int file : files_written)
        if (file != 0)
            dos_share_size(file - 1);
    return false;
}
