#include "host/folder_check.hpp"

#include "dos/dos_call.hpp"

// AX=4300h: the file's attributes in CX, 10h for a folder. DOS answers
// for a folder that it refuses to open.
bool is_folder(const char *path)
{
    dos_registers call = {0x4300, 0, 0, near_offset(path)};

    return dos_call(&call) && (call.cx & 0x10) != 0;
}
