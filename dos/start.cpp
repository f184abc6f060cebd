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
// Then DOS's version, whose refusal shares the 8086 code's calls. Then
// 386 code: DOS leaves the upper half of ESP unset, and the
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
    movb $0x30, %ah         # the major version in AL, the minor in AH
    int $0x21
    xchgb %al, %ah
    movw $needs_dos, %dx
    cmpw $0x031E, %ax       # 3.30, the least: commit (AH=68h)
    jb old_machine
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

# The refusals of a machine too old, in calls that every DOS has, as
# DOS 1.x has neither AH=40h nor AH=4Ch (it answers AH=30h with AL=0):
# the name by AH=02h a byte at a time, the message at DX by AH=09h, up
# to its $, then the end by INT 20h there, with CS at the program
# segment prefix, as in every .COM program; ERRORLEVEL 1 elsewhere.
no_386:
    movw $needs_386, %dx
old_machine:
    pushw %dx
    movw $program_name, %si
print_name:
    lodsb
    testb %al, %al
    jz print_rest
    movb %al, %dl
    movb $0x02, %ah
    int $0x21
    jmp print_name
print_rest:
    popw %dx
    movb $0x09, %ah
    int $0x21
    movb $0x30, %ah
    int $0x21
    testb %al, %al
    jnz 1f
    int $0x20
1:  movw $0x4C01, %ax       # exit with ERRORLEVEL 1
    int $0x21
needs_386:
    .ascii " needs a 386 or later$"
needs_dos:
    .ascii " needs DOS 3.30 or later$"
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

// The least the programs need beside DOS 3.30 (checked at the entry):
// the whole 64 KiB segment, whose top holds the stack.
constexpr std::uint16_t segment_paragraphs = 0x1000;

// The operator's BREAK, put back on every way out once the start-up
// has turned it on; false until then.
bool break_was_off;

void say(const char *text)
{
    dos_write(1, text, static_cast<std::uint16_t>(std::strlen(text)));
}

// AX=3301h: BREAK set from DL (1: on), which AX=3300h reads into DL.
// With BREAK off DOS looks for Ctrl-C only at console input and output,
// so a run whose output goes to a file would never see it: on for the
// run, the int 23h handler asks the run to stop.
void set_break(std::uint16_t on)
{
    dos_registers call = {0x3301, 0, 0, on};

    dos_call(&call);
}

void break_on_for_the_run()
{
    dos_registers call = {0x3300, 0, 0, 0};

    dos_call(&call);
    break_was_off = (call.dx & 0xFF) == 0;
    if (break_was_off)
        set_break(1);
}

[[noreturn]] void end_program(int status)
{
    dos_registers call = {static_cast<std::uint16_t>(0x4C00 | (status & 0xFF)), 0, 0, 0};

    dos_call(&call);
    for (;;) {}
}

// Every end of the program once BREAK may have been turned on. Neither
// handler ends the program itself (int 24h fails the call, int 23h sets
// the stop flag), so a Ctrl-C or a critical error ends here too.
[[noreturn]] void exit_with(int status)
{
    if (break_was_off)
        set_break(0);
    end_program(status);
}

// A start-up message, with no line end, as every message of the tool.
void say_refusal(const char *why)
{
    say(program_name);
    say(why);
}

std::uint16_t own_segment()
{
    std::uint16_t segment;

    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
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

    // Before the zero-initialised data (break_was_off among it) is
    // cleared, which may lie past the end of a smaller block.
    if (static_cast<std::uint16_t>(memory_end_segment - own_segment()) < segment_paragraphs) {
        say_refusal(" needs 64 KiB of free memory");
        end_program(1);
    }
    std::memset(bss_start, 0, static_cast<std::size_t>(bss_end - bss_start));
    set_vector(0x24, critical_error_handler);
    set_vector(0x23, break_handler);
    break_on_for_the_run();
    std::size_t size = 0;
    bool whole = environment_value("CMDLINE", whole_line, sizeof whole_line);
    if (!command_line_text(command_tail, whole ? whole_line : nullptr, text, &size)) {
        say_refusal(" cannot take a command line of over 126 characters");
        exit_with(1);
    }
    int argc = split_arguments(text, size, program_name, argv);
    int status = main(argc, argv);
    finish_output();
    exit_with(status);
}
