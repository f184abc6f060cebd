// CRITERR.COM AH..., for the FreeDOS runs: raises int 24h as DOS calls
// it, once for each AH given in hex, with the programs' own start-up and
// so the tools' critical-error handler in place, and prints what the
// handler did, a line each:
//   AH=39 DOS AL=03
//     it returned to DOS with this answer (3: Fail);
//   AH=31 program AX=0053 carry set, flags kept, registers kept, stack kept
//     it returned to the program as the int 21h call that met the error.
// The stack is laid out as DOS leaves it: DOS's return (IP, CS, flags)
// from the int 24h, the caller's AX, BX, CX, DX, SI, DI, BP, DS and ES,
// then the caller's return from its int 21h, made to come back here.
#include <cstdint>
#include <cstring>

#include "dos/dos_call.hpp"
#include "dos/program_name.hpp"
#include "tests/freedos/dos_say.hpp"

extern "C" const char program_name[] = "CRITERR";

// The asm's inputs and results, in the one segment.
extern "C" {
std::uint16_t raise_ah, caller_flags, entry_sp;
std::uint16_t got_dos, got_flags, got_sp;
std::uint16_t got[9]; // AX, BX, CX, DX, SI, DI, BP, DS, ES as the handler left them
void raise_critical_error();
}

// The caller's registers as DOS saved them: those that come back.
constexpr std::uint16_t saved[] = {0x4000, 0xBBBB, 0xCCCC, 0xDDDD, 0x5151, 0xD1D1, 0xB0B0};

asm(R"(
    .section .text.raise_critical_error, "ax"
    .code16
    .globl raise_critical_error
raise_critical_error:
    pushal
    pushw %ds
    pushw %es
    movw %sp, entry_sp
    clc
    pushfw                  # the caller's return from its int 21h
    popw caller_flags
    pushw caller_flags
    pushw %cs
    pushw $back_in_program
    pushw %es               # the caller's registers, ES first
    pushw %ds
    pushw $0xB0B0
    pushw $0xD1D1
    pushw $0x5151
    pushw $0xDDDD
    pushw $0xCCCC
    pushw $0xBBBB
    pushw $0x4000
    movb raise_ah, %ah
    movb $0, %al            # drive A:
    movw $0, %di            # write-protected
    int $0x24
    movw %ax, got           # back at DOS's return: the answer in AL
    movw $1, got_dos
    movw entry_sp, %sp
    jmp 1f
back_in_program:
    movw %sp, got_sp
    pushfw
    popw got_flags
    movw %ax, got
    movw %bx, got+2
    movw %cx, got+4
    movw %dx, got+6
    movw %si, got+8
    movw %di, got+10
    movw %bp, got+12
    movw %ds, got+14
    movw %es, got+16
    movw $0, got_dos
1:  popw %es
    popw %ds
    popal
    retl
    .code16gcc
    .previous
)");

namespace {

bool parse_hex(const char *text, std::uint16_t *value)
{
    *value = 0;
    for (; *text != '\0'; text++) {
        char c = *text;
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0 || *value > 0xF)
            return false;
        *value = static_cast<std::uint16_t>(*value << 4 | digit);
    }
    return true;
}

std::uint16_t data_segment()
{
    std::uint16_t segment;

    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

void report()
{
    if (got_dos != 0) {
        say(" DOS AL=");
        say_hex(got[0] & 0xFF, 2);
        return;
    }
    say(" program AX=");
    say_hex(got[0], 4);
    say((got_flags & 1) != 0 ? " carry set" : " carry clear");
    say((got_flags | 1) == (caller_flags | 1) ? ", flags kept" : ", flags changed");
    bool kept = got[7] == data_segment() && got[8] == data_segment();
    for (int i = 1; i < 7; i++)
        kept = kept && got[i] == saved[i];
    say(kept ? ", registers kept" : ", registers changed");
    say(got_sp == entry_sp ? ", stack kept" : ", stack moved");
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++) {
        if (!parse_hex(argv[i], &raise_ah) || raise_ah > 0xFF)
            return 1;
        raise_critical_error();
        say("AH=");
        say_hex(raise_ah, 2);
        report();
        say("\r\n");
    }
    return 0;
}
