// The zeros in front of a record written past a file's end.
#include "dos/dos_call.hpp"
#include "dos/record_write.hpp"
#include "host/stop_request.hpp"

namespace {

// What a gap before a record is filled from: DOS hands out the clusters
// that a file grows by as they are, holding whatever a deleted file
// left there, where every other host reads a gap as zeros.
constexpr std::size_t zeros_size = 0x8000;
unsigned char zeros[zeros_size];

} // namespace

bool dos_fill_gap(int handle, std::uint64_t position, std::uint64_t end)
{
    if (!dos_seek(handle, position) || !dos_seek(handle, end))
        return false;
    for (std::uint64_t at = end; at < position;) {
        // Whole blocks at block boundaries, which DOS writes straight
        // to the disk rather than a sector at a time through its buffers.
        std::uint64_t left = position - at;
        std::uint64_t block = zeros_size - at % zeros_size;
        auto size = static_cast<std::uint16_t>(left < block ? left : block);
        // A Ctrl-C between blocks ends a fill of gigabytes as a
        // failed write: the file cut back, the conf not made.
        if (stop_requested || !dos_write(static_cast<std::uint16_t>(handle), zeros, size)) {
            dos_cut_at(handle, end);
            return false;
        }
        at += size;
    }
    return true;
}
