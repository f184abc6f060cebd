#include "host/host_start.hpp"

#include <cstdint>

#include "dos/dos_call.hpp"
#include "dos/program_name.hpp"
#include "host/called_name.hpp"

// Set by the linker script: the job file table of the program segment
// prefix, one byte per handle, FFh for a closed one.
extern "C" const unsigned char job_file_table[];

namespace {

constexpr unsigned char closed = 0xFF;

// AX=3D02h: NUL for reading and writing. DOS gives the lowest closed
// handle, so the closed ones are filled from 0 up; AH=46h makes sure.
bool open_null_as(std::uint16_t handle)
{
    static const char null_device[] = "NUL";
    dos_registers open = {0x3D02, 0, 0, near_offset(null_device)};

    if (!dos_call(&open))
        return false;
    if (open.ax == handle)
        return true;
    dos_registers duplicate = {0x4600, open.ax, handle, 0};
    dos_registers close = {0x3E00, open.ax, 0, 0};
    bool duplicated = dos_call(&duplicate);
    return dos_call(&close) && duplicated;
}

} // namespace

// Handles 0 to 2 that the parent closed are opened on NUL before any
// file is opened, so that no record file becomes standard output.
bool host_start()
{
    for (std::uint16_t handle = 0; handle <= 2; handle++)
        if (job_file_table[handle] == closed && !open_null_as(handle))
            return false;
    return true;
}

// DOS calls a program by its file's name: VANPLAN for VANPLAN.COM.
const char *called_name(const char *)
{
    return program_name;
}
