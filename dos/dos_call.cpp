#include "dos/dos_call.hpp"

bool dos_call(dos_registers *registers)
{
    bool failed;

    asm volatile("int $0x21"
                 : "+a"(registers->ax), "+b"(registers->bx), "+c"(registers->cx),
                   "+d"(registers->dx), "=@ccc"(failed)
                 :
                 : "memory");
    return !failed;
}

std::uint16_t near_offset(const void *pointer)
{
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(pointer));
}
