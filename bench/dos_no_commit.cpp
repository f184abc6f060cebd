// For bench/dos_timing.sh: VANTORIS.COM without any commit, whose runs
// the real one's are measured against. Its confs are whole only once
// DOS writes its buffers out, at the close.
#include "dos/record_write.hpp"

bool dos_commit(int)
{
    return true;
}
