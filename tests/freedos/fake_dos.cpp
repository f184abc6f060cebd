// FAKEDOS.COM VERSION [/N] [/E:XX] [/R] PROGRAM [ARGUMENTS], for the
// FreeDOS runs: runs PROGRAM by EXEC with int 21h hooked, so that it
// meets another DOS than the one underneath, then prints what it logged
// and ends with PROGRAM's exit status.
//   VERSION  what AH=30h answers, "7.10" (AL=7, AH=10); "1.25", a DOS
//            1.x, answers AL=0 as DOS 1.x does, and every call that DOS
//            1.x lacks (above AH=2Eh) is logged ("not in DOS 1: AH=40")
//            and handed on;
//   /N       the extended open AX=6C00h is refused as an invalid
//            function (AX=0001h), as on a DOS without it;
//   /E:XX    every open for reading and writing (AH=3Dh, AX=6C00h) fails
//            with error XX, as under SHARE beside another program's open;
//   /R       every handle is on a network drive (AX=440Ah: DX bit 15).
// Each open and disk reset is logged, after the program's output, on a
// line of its own: "open 3D42" (AX), "open 6C00 1042 0001" (AX, BX, DX),
// "disk reset" (AH=0Dh).
#include <cstdint>
#include <cstring>

#include "dos/dos_call.hpp"
#include "dos/program_name.hpp"
#include "tests/freedos/dos_say.hpp"

extern "C" const char program_name[] = "FAKEDOS";

constexpr int log_max = 16;

// The asm's data, in the one segment.
extern "C" {
std::uint16_t version, dos_1, refuse_extended, share_error, remote;
std::uint16_t old_vector[2], saved_sp, exec_failed, entry_kind, log_count;
// kind (0: AH=3Dh, 1: AX=6C00h, 2: not in DOS 1, 3: AH=0Dh), AX, BX, DX
std::uint16_t log[log_max * 4];
char child_path[128];
unsigned char child_tail[128];
std::uint16_t exec_block[7];
void hook();
void unhook();
void run_child();
}

asm(R"(
    .section .text.fake_dos, "ax"
    .code16
fake_dos:
    cmpb $0x30, %ah
    je answer_version
    cmpb $0x4B, %ah         # FAKEDOS.COM's own EXEC
    je chain
    cmpb $0x0D, %ah
    jne 1f
    movw $3, %cs:entry_kind
    call log_entry
1:
    cmpw $0, %cs:dos_1
    je 1f
    cmpb $0x2E, %ah
    jbe 1f
    movw $2, %cs:entry_kind
    call log_entry
1:  cmpw $0x6C00, %ax
    je extended_open
    cmpb $0x3D, %ah
    je classic_open
    cmpw $0, %cs:remote
    je chain
    cmpw $0x440A, %ax
    je remote_handle
chain:
    ljmp *%cs:old_vector

answer_version:
    movw %cs:version, %ax
    iretw

extended_open:
    movw $1, %cs:entry_kind
    call log_entry
    cmpw $0, %cs:refuse_extended
    jne invalid_function
    pushw %bx
    andb $3, %bl
    cmpb $2, %bl
    popw %bx
    jmp shared_out
classic_open:
    movw $0, %cs:entry_kind
    call log_entry
    pushw %ax
    andb $3, %al
    cmpb $2, %al
    popw %ax
shared_out:                 # the flags: whether it opens for writing
    jne chain
    cmpw $0, %cs:share_error
    je chain
    movw %cs:share_error, %ax
    jmp fail_call
invalid_function:
    movw $1, %ax
fail_call:                  # carry set in the flags that IRET takes back
    pushw %bp
    movw %sp, %bp
    orb $1, 6(%bp)
    popw %bp
    iretw
remote_handle:
    movw $0x8000, %dx
    pushw %bp
    movw %sp, %bp
    andb $0xFE, 6(%bp)
    popw %bp
    iretw

# Logs entry_kind, AX, BX and DX, while there is room.
log_entry:
    pushw %si
    movw %cs:log_count, %si
    cmpw $16, %si
    jae 1f
    incw %cs:log_count
    shlw $3, %si
    pushw %cx
    movw %cs:entry_kind, %cx
    movw %cx, %cs:log(%si)
    popw %cx
    movw %ax, %cs:log+2(%si)
    movw %bx, %cs:log+4(%si)
    movw %dx, %cs:log+6(%si)
1:  popw %si
    ret

    .code16gcc
    .globl hook
hook:
    pushal
    pushw %es
    movw $0x3521, %ax
    int $0x21
    movw %bx, old_vector
    movw %es, old_vector+2
    movw $0x2521, %ax
    movw $fake_dos, %dx
    int $0x21
    popw %es
    popal
    retl

    .globl unhook
unhook:
    pushal
    pushw %ds
    ldsw %cs:old_vector, %dx
    movw $0x2521, %ax
    int $0x21
    popw %ds
    popal
    retl

# AX=4B00h, with every register saved here: DOS 2.x keeps none of them.
    .globl run_child
run_child:
    pushal
    pushw %ds
    pushw %es
    movw %sp, saved_sp
    movw $0x4B00, %ax
    movw $child_path, %dx
    movw $exec_block, %bx
    int $0x21
    sbbw %cx, %cx
    movw %cs, %bx
    cli
    movw %bx, %ss
    movw %cs:saved_sp, %sp
    sti
    movw %bx, %ds
    movw %cx, exec_failed
    popw %es
    popw %ds
    popal
    retl
    .previous
)");

namespace {

int digit_of(char c, int base)
{
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
    return digit < base ? digit : -1;
}

// A number of at most two digits in base.
bool parse_small(const char *text, int base, std::uint16_t *value)
{
    *value = 0;
    int count = 0;
    for (; *text != '\0' && *text != '.'; text++, count++) {
        int digit = digit_of(*text, base);
        if (digit < 0 || count == 2)
            return false;
        *value = static_cast<std::uint16_t>(*value * base + digit);
    }
    return count > 0;
}

bool parse_version(const char *text)
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    const auto *dot = static_cast<const char *>(std::memchr(text, '.', std::strlen(text)));
    if (dot == nullptr || !parse_small(text, 10, &major) || !parse_small(dot + 1, 10, &minor))
        return false;
    dos_1 = major == 1;
    version = dos_1 ? 0 : static_cast<std::uint16_t>(major | minor << 8);
    return true;
}

// The DOS programs' runtime has no strcmp.
bool starts_with(const char *text, const char *start)
{
    for (; *start != '\0'; start++, text++)
        if (*text != *start)
            return false;
    return true;
}

bool parse_option(const char *text)
{
    if (starts_with(text, "/N") && text[2] == '\0')
        return (refuse_extended = 1) != 0;
    if (starts_with(text, "/R") && text[2] == '\0')
        return (remote = 1) != 0;
    return starts_with(text, "/E:") && parse_small(text + 3, 16, &share_error) && share_error != 0;
}

std::uint16_t own_segment()
{
    std::uint16_t segment;

    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

// The arguments after PROGRAM, as a command tail: a length, the text
// with a space in front, a CR.
bool set_tail(char **args, int count)
{
    std::size_t used = 0;
    for (int i = 0; i < count; i++) {
        std::size_t length = std::strlen(args[i]);
        if (used + 1 + length > 126)
            return false;
        child_tail[1 + used++] = ' ';
        std::memcpy(child_tail + 1 + used, args[i], length);
        used += length;
    }
    child_tail[0] = static_cast<unsigned char>(used);
    child_tail[1 + used] = '\r';
    return true;
}

void print_log()
{
    for (int i = 0; i < log_count; i++) {
        const std::uint16_t *entry = log + 4 * i;
        if (entry[0] == 3) {
            say("\r\ndisk reset");
            continue;
        }
        if (entry[0] == 2) {
            say("\r\nnot in DOS 1: AH=");
            say_hex(entry[1] >> 8, 2);
            continue;
        }
        say("\r\nopen ");
        say_hex(entry[1], 4);
        if (entry[0] == 0)
            continue;
        for (int r = 2; r < 4; r++) {
            say(" ");
            say_hex(entry[r], 4);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    int first = 2;
    if (argc < 3 || !parse_version(argv[1]))
        return 255;
    while (first < argc && argv[first][0] == '/')
        if (!parse_option(argv[first++]))
            return 255;
    if (first == argc || std::strlen(argv[first]) >= sizeof child_path ||
        !set_tail(argv + first + 1, argc - first - 1))
        return 255;
    std::memcpy(child_path, argv[first], std::strlen(argv[first]) + 1);
    // AH=4Ah: the program keeps its 64 KiB (its stack is at the top),
    // the child gets the rest.
    dos_registers shrink = {0x4A00, 0x1000, 0, 0};
    if (!dos_call(&shrink))
        return 255;
    std::uint16_t segment = own_segment();
    const std::uint16_t block[7] = {0,      near_offset(child_tail), segment, 0x5C, segment, 0x6C,
                                    segment};
    std::memcpy(exec_block, block, sizeof block);
    hook();
    run_child();
    unhook();
    if (exec_failed != 0)
        return 254;
    print_log();
    dos_registers status = {0x4D00, 0, 0, 0};
    dos_call(&status);
    return status.ax & 0xFF;
}
