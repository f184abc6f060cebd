#include "dos/dos_call.hpp"

bool dos_call(dos_registers *registers)
{
    bool failed;

    // DOS is 16-bit code and need not keep the upper halves of the 32-bit
    // registers, which this code keeps values in: those of ESI, EDI and
    // EBP are saved here, the four others are the call's own.
    asm volatile("pushl %%esi\n\tpushl %%edi\n\tpushl %%ebp\n\t"
                 "int $0x21\n\t"
                 "popl %%ebp\n\tpopl %%edi\n\tpopl %%esi"
                 : "+a"(registers->ax), "+b"(registers->bx), "+c"(registers->cx),
                   "+d"(registers->dx), "=@ccc"(failed)
                 : "S"(std::uint32_t{registers->si}), "D"(std::uint32_t{registers->di})
                 : "memory");
    return !failed;
}

bool dos_write(std::uint16_t handle, const void *data, std::uint16_t size)
{
    dos_registers call = {0x4000, handle, size, near_offset(data)};

    return dos_call(&call) && call.ax == size;
}

namespace {

// AH=42h: moves the handle by CX:DX from where AL says (0: the start of
// the file, 2: its end); DOS answers with the position reached in DX:AX.
bool move_handle(int handle, std::uint16_t ax, std::uint32_t offset, std::uint64_t *reached)
{
    dos_registers call = {ax, static_cast<std::uint16_t>(handle),
                          static_cast<std::uint16_t>(offset >> 16),
                          static_cast<std::uint16_t>(offset)};

    if (!dos_call(&call))
        return false;
    *reached = (std::uint32_t{call.dx} << 16) | call.ax;
    return true;
}

} // namespace

bool dos_seek(int handle, std::uint64_t position)
{
    std::uint64_t reached = 0;

    return position <= UINT32_MAX &&
           move_handle(handle, 0x4200, static_cast<std::uint32_t>(position), &reached) &&
           reached == position;
}

bool dos_file_end(int handle, std::uint64_t *end)
{
    return move_handle(handle, 0x4202, 0, end);
}

bool dos_device_info(int handle, std::uint16_t *info)
{
    dos_registers call = {0x4400, static_cast<std::uint16_t>(handle), 0, 0};

    if (!dos_call(&call))
        return false;
    *info = call.dx;
    return true;
}

std::uint16_t near_offset(const void *pointer)
{
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(pointer));
}
