// Start-up and exit of VANTORIS.COM. DOS loads a .COM program at offset
// 100h of its one segment (CS = DS = ES = SS), behind the program
// segment prefix, with SP at the top of the segment.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dos/command_tail.hpp"
#include "dos/dos_call.hpp"
#include "dos/output.hpp"
#include "dos/program_name.hpp"

int main(int argc, char **argv);

// Set by the linker script: the command tail of the program segment
// prefix, and the bounds of the zero-initialised data, which is not in
// the file.
extern "C" const unsigned char command_tail[];
extern "C" unsigned char bss_start[];
extern "C" unsigned char bss_end[];

extern "C" [[noreturn]] void start_tool();

// The entry, the first bytes of the image. The code runs in real mode
// with 32-bit registers; DOS leaves the upper half of ESP unset, and
// the compiled code takes the direction flag to be clear.
// The two handlers are DOS's to call, on DOS's stack.
//  - int 24h, a critical error (drive not ready, write-protected disk,
//    sector not found): answers Fail, so that the call that met it
//    fails and the tool reports it as every host does, where the
//    default handler would stop at "Abort, Retry, Fail?", which no
//    batch file can answer.
//  - int 23h, Ctrl-C or Ctrl-Break: ends the tool at once, as a kill
//    does on other hosts, with exit status 1; the default handler would
//    end it with 0, a success to a batch file.
asm(R"(
    .section .startup, "ax"
    .globl dos_entry
dos_entry:
    cld
    movzwl %sp, %esp
    andl $0xFFFC, %esp
    calll start_tool

    .globl critical_error_handler
critical_error_handler:
    movb $3, %al
    iretw

    .globl break_handler
break_handler:
    movw $0x4C01, %ax
    int $0x21

    .previous
)");

extern "C" void critical_error_handler();
extern "C" void break_handler();

namespace {

// AH=25h: sets interrupt vector AL to DS:DX. DOS puts back the int 23h
// and int 24h vectors of the program segment prefix when the tool ends.
void set_vector(std::uint8_t number, void (*handler)())
{
    dos_registers call = {static_cast<std::uint16_t>(0x2500 | number), 0, 0,
                          static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(handler))};

    dos_call(&call);
}

[[noreturn]] void exit_with(int status)
{
    dos_registers call = {static_cast<std::uint16_t>(0x4C00 | (status & 0xFF)), 0, 0, 0};

    dos_call(&call);
    for (;;) {}
}

} // namespace

void start_tool()
{
    static char text[tail_text_max + 1];
    static char *argv[tail_arguments_max + 2];

    std::memset(bss_start, 0, static_cast<std::size_t>(bss_end - bss_start));
    set_vector(0x24, critical_error_handler);
    set_vector(0x23, break_handler);
    int argc = split_command_tail(command_tail, program_name, text, argv);
    int status = main(argc, argv);
    finish_output();
    exit_with(status);
}
