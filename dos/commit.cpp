// VANTORIS.COM's commit, which the creation run asks for after each
// batch of confs.
#include "dos/dos_call.hpp"
#include "dos/open_files.hpp"
#include "dos/record_write.hpp"

// AH=68h: DOS writes out what it holds of the file, so that a disk's
// error (a write-protected floppy, a full disk) is reported here, with
// the batch of confs that met it, not at a later write or the close.
// Then the other opens of the file (the host's) are brought to its
// size, so that their reads see the batch and their close keeps it.
bool dos_commit(int handle)
{
    dos_registers call = {0x6800, static_cast<std::uint16_t>(handle), 0, 0};

    bool committed = dos_call(&call);
    dos_share_size(handle);
    return committed;
}
