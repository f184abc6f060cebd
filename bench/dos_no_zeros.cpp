// For bench/dos_timing.sh: VANTORIS.COM writing no zeros before a far
// record, whose runs the real one's are measured against. DOS grows
// the file to the record and leaves whatever the disk held in the gap.
#include "dos/dos_call.hpp"
#include "dos/record_write.hpp"

bool dos_fill_gap(int handle, std::uint64_t position, std::uint64_t)
{
    return dos_seek(handle, position);
}
