#include "tests/dosbox/exec_program.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dos/dos_call.hpp"

// The stack pointer across the EXEC call, which may leave every
// register but CS and IP changed (DOS 2 does). In a .COM program CS is
// also the data and stack segment, so both come back from it.
extern "C" std::uint32_t exec_stack;
std::uint32_t exec_stack;

namespace {

// The command tail as DOS hands it on: a length byte, the text with a
// space in front of each argument, a CR.
bool make_tail(int count, char *const *args, unsigned char tail[128])
{
    std::size_t length = 0;

    for (int i = 0; i < count; i++) {
        std::size_t size = std::strlen(args[i]);
        if (length + 1 + size > 126)
            return false;
        tail[1 + length++] = ' ';
        std::memcpy(tail + 1 + length, args[i], size);
        length += size;
    }
    tail[0] = static_cast<unsigned char>(length);
    tail[1 + length] = '\r';
    return true;
}

std::uint16_t data_segment()
{
    std::uint16_t segment;

    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

// AX=4B00h: load and run the program named at DS:DX with the parameter
// block at ES:BX (ES is DS in a .COM program).
bool exec(const char *program, const std::uint16_t *block)
{
    std::uint16_t ax = 0x4B00;
    std::uint16_t bx = near_offset(block);
    std::uint16_t dx = near_offset(program);
    bool failed;

    asm volatile("pushl %%ebp\n\tpushl %%esi\n\tpushl %%edi\n\tpushw %%ds\n\tpushw %%es\n\t"
                 "movl %%esp, %%cs:exec_stack\n\t"
                 "int $0x21\n\t"
                 "movw %%cs, %%si\n\tmovw %%si, %%ss\n\tmovl %%cs:exec_stack, %%esp\n\t"
                 "popw %%es\n\tpopw %%ds\n\tpopl %%edi\n\tpopl %%esi\n\tpopl %%ebp\n\tcld"
                 : "+a"(ax), "+b"(bx), "+d"(dx), "=@ccc"(failed)
                 :
                 : "ecx", "memory");
    return !failed;
}

} // namespace

int run_program(char *program, int count, char *const *args)
{
    static unsigned char tail[128];
    // The environment (0: a copy of this one), then the command tail and
    // the two file control blocks as offset and segment: those of this
    // program's own prefix at 5Ch and 6Ch.
    static std::uint16_t block[7];
    std::uint16_t segment = data_segment();

    if (!make_tail(count, args, tail))
        return own_failure;
    std::uint16_t parameters[7] = {0, near_offset(tail), segment, 0x5C, segment, 0x6C, segment};
    std::memcpy(block, parameters, sizeof block);
    // AH=4Ah: DOS gave this program all free memory; it keeps its one
    // segment, 1000h paragraphs, and leaves the rest to the program.
    dos_registers shrink = {0x4A00, 0x1000, 0, 0};
    if (!dos_call(&shrink) || !exec(program, block))
        return own_failure;
    // AH=4Dh: the exit status in AL.
    dos_registers status = {0x4D00, 0, 0, 0};
    dos_call(&status);
    return status.ax & 0xFF;
}
