// Start-up and exit of the DOS programs. DOS loads a .COM program at
// offset 100h of its one segment (CS = DS = ES = SS), behind the
// program segment prefix, with SP at the top of the segment.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dos/command_tail.hpp"
#include "dos/dos_call.hpp"
#include "dos/environment.hpp"
#include "dos/output.hpp"
#include "dos/program_name.hpp"
#include "host/stop_request.hpp"

int main(int argc, char **argv);

// Set by the linker script: from the program segment prefix, the
// segment just past the memory DOS gave the program and the command
// tail; the bounds of the zero-initialised data, which is not in the
// file.
extern "C" const std::uint16_t memory_end_segment;
extern "C" const unsigned char command_tail[];
extern "C" unsigned char bss_start[];
extern "C" unsigned char bss_end[];

extern "C" [[noreturn]] void start_tool();

// The entry, the first bytes of the image. First the processor: the
// rest of the program is 386 code, which an 8086 or a 286 cannot run,
// so this check is plain 8086 code (.code16: no operand-size prefix).
// FLAGS bits 12 to 15 cannot be cleared on an 8086 or 80186, and
// cannot be set in real mode on a 286; a 386 keeps what is written.
// Then 386 code: DOS leaves the upper half of ESP unset, and the
// compiled code takes the direction flag to be clear.
asm(R"(
    .section .startup, "ax"
    .code16
    .globl dos_entry
dos_entry:
    cld
    pushfw
    popw %cx                # the flags as DOS gave them
    movw %cx, %ax
    andw $0x0FFF, %ax       # bits 12 to 15 cleared
    call flags_kept
    andw $0xF000, %ax
    cmpw $0xF000, %ax       # all four still set: an 8086 or 80186
    je no_386
    movw %cx, %ax
    orw $0x7000, %ax        # bits 12 to 14 set
    call flags_kept
    testw $0x7000, %ax      # all clear again: a 286
    jz no_386
    .code16gcc
    movzwl %sp, %esp
    andl $0xFFFC, %esp
    calll start_tool

    .code16
# Loads AX into the flags and gives back in AX what they kept, then
# puts back the flags in CX.
flags_kept:
    pushw %ax
    popfw
    pushfw
    popw %ax
    pushw %cx
    popfw
    ret

no_386:
    movw $program_name, %si
print_name:                 # AH=02h, one byte at a time, up to the NUL
    lodsb
    testb %al, %al
    jz print_rest
    movb %al, %dl
    movb $0x02, %ah
    int $0x21
    jmp print_name
print_rest:                 # AH=09h, up to the $
    movw $needs_386, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax       # exit with ERRORLEVEL 1
    int $0x21
needs_386:
    .ascii " needs a 386 or later$"
    .code16gcc
    .previous
)");

// The two handlers are DOS's to call, on DOS's stack.
//  - int 24h, a critical error (drive not ready, write-protected disk,
//    sector not found): answers Fail, so that the call that met it
//    fails and the program reports it as every host does, where the
//    default handler would stop at "Abort, Retry, Fail?", which no
//    batch file can answer. Where DOS does not allow Fail (AH bit 3
//    clear), it would take Fail as Abort and end the program without
//    a word, and Ignore would lose the data: the handler then does not
//    return to DOS but to the program, as the int 21h call that met
//    the error, with carry set. Below DOS's own return (IP, CS,
//    flags) lie the caller's AX, BX, CX, DX, SI, DI, BP, DS and ES,
//    then the caller's own return from int 21h.
//  - int 23h, Ctrl-C or Ctrl-Break: only asks the run to stop, so that
//    it ends after the conf in hand with both its records written, and
//    returns to DOS, which goes on with the call it was in.
asm(R"(
    .section .startup, "ax"
    .code16
    .globl critical_error_handler
critical_error_handler:
    testb $0x08, %ah
    jz 1f
    movb $3, %al            # Fail
    iretw
1:  addw $6, %sp            # DOS's return
    popw %ax
    popw %bx
    popw %cx
    popw %dx
    popw %si
    popw %di
    popw %bp
    popw %ds
    popw %es
    pushw %bp
    movw %sp, %bp
    orb $1, 6(%bp)          # carry set in the caller's flags
    popw %bp
    movw $0x53, %ax         # "fail on int 24h"
    iretw

    .globl break_handler
break_handler:
    movb $1, %cs:stop_requested
    iretw
    .code16gcc
    .previous
)");

extern "C" void critical_error_handler();
extern "C" void break_handler();

namespace {

// The least the programs need: DOS 3.30 (commit, AH=68h) and the whole
// 64 KiB segment, whose top holds the stack.
constexpr std::uint16_t dos_version_least = 0x031E; // 3.30: major, then minor
constexpr std::uint16_t segment_paragraphs = 0x1000;

void say(const char *text)
{
    dos_write(1, text, static_cast<std::uint16_t>(std::strlen(text)));
}

[[noreturn]] void exit_with(int status)
{
    dos_registers call = {static_cast<std::uint16_t>(0x4C00 | (status & 0xFF)), 0, 0, 0};

    dos_call(&call);
    for (;;) {}
}

// A start-up message, with no line end, as every message of the tool.
[[noreturn]] void refuse(const char *why)
{
    say(program_name);
    say(why);
    exit_with(1);
}

std::uint16_t own_segment()
{
    std::uint16_t segment;

    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

// AH=30h: the major version in AL, the minor in AH.
bool dos_is_recent_enough()
{
    dos_registers call = {0x3000, 0, 0, 0};

    dos_call(&call);
    auto version = static_cast<std::uint16_t>((call.ax << 8) | (call.ax >> 8));
    return version >= dos_version_least;
}

// AH=25h: sets interrupt vector AL to DS:DX. DOS puts back the int 23h
// and int 24h vectors of the program segment prefix when the tool ends.
void set_vector(std::uint8_t number, void (*handler)())
{
    dos_registers call = {static_cast<std::uint16_t>(0x2500 | number), 0, 0,
                          static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(handler))};

    dos_call(&call);
}

} // namespace

void start_tool()
{
    static char whole_line[command_line_max + 1];
    static char text[command_line_max + 1];
    static char *argv[arguments_max + 2];

    // Before the zero-initialised data is cleared, which may lie past
    // the end of a smaller block.
    if (!dos_is_recent_enough())
        refuse(" needs DOS 3.30 or later");
    if (static_cast<std::uint16_t>(memory_end_segment - own_segment()) < segment_paragraphs)
        refuse(" needs 64 KiB of free memory");
    std::memset(bss_start, 0, static_cast<std::size_t>(bss_end - bss_start));
    set_vector(0x24, critical_error_handler);
    set_vector(0x23, break_handler);
    std::size_t size = 0;
    bool whole = environment_value("CMDLINE", whole_line, sizeof whole_line);
    if (!command_line_text(command_tail, whole ? whole_line : nullptr, text, &size))
        refuse(" cannot take a command line of over 126 characters");
    int argc = split_arguments(text, size, program_name, argv);
    int status = main(argc, argv);
    finish_output();
    exit_with(status);
}
