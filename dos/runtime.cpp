// Byte loops, as plain as can be: the tool moves a few hundred bytes a
// time. Built with no builtins, so that the compiler does not turn a
// loop back into a call of the function it implements.
#include "dos/runtime.hpp"

extern "C" {

void *dos_memcpy(void *to, const void *from, std::size_t size)
{
    auto *out = static_cast<unsigned char *>(to);
    const auto *in = static_cast<const unsigned char *>(from);

    for (std::size_t i = 0; i < size; i++)
        out[i] = in[i];
    return to;
}

void *dos_memmove(void *to, const void *from, std::size_t size)
{
    auto *out = static_cast<unsigned char *>(to);
    const auto *in = static_cast<const unsigned char *>(from);

    // Copying forward is safe unless the target starts inside the source.
    if (reinterpret_cast<std::uintptr_t>(out) <= reinterpret_cast<std::uintptr_t>(in))
        return dos_memcpy(to, from, size);
    while (size > 0) {
        size--;
        out[size] = in[size];
    }
    return to;
}

void *dos_memset(void *to, int byte, std::size_t size)
{
    auto *out = static_cast<unsigned char *>(to);

    for (std::size_t i = 0; i < size; i++)
        out[i] = static_cast<unsigned char>(byte);
    return to;
}

void *dos_memchr(const void *from, int byte, std::size_t size)
{
    const auto *in = static_cast<const unsigned char *>(from);

    for (std::size_t i = 0; i < size; i++)
        if (in[i] == static_cast<unsigned char>(byte))
            return const_cast<unsigned char *>(in + i);
    return nullptr;
}

std::size_t dos_strlen(const char *text)
{
    std::size_t length = 0;

    while (text[length] != '\0')
        length++;
    return length;
}

std::uint64_t dos_udivmod64(std::uint64_t dividend, std::uint64_t divisor, std::uint64_t *remainder)
{
    std::uint64_t quotient = 0;
    std::uint64_t rest = 0;

    // Both within 32 bits, as conf numbers are: the processor's own
    // 32-bit division.
    if ((dividend >> 32) == 0 && (divisor >> 32) == 0) {
        auto low_dividend = static_cast<std::uint32_t>(dividend);
        auto low_divisor = static_cast<std::uint32_t>(divisor);
        quotient = low_dividend / low_divisor;
        rest = low_dividend % low_divisor;
    } else {
        // Long division, a bit at a time; a rest whose top bit is set
        // is, shifted, beyond 2^64 and so above any divisor.
        for (int bit = 63; bit >= 0; bit--) {
            bool carried = (rest >> 63) != 0;
            rest = (rest << 1) | ((dividend >> bit) & 1);
            if (carried || rest >= divisor) {
                rest -= divisor;
                quotient |= std::uint64_t{1} << bit;
            }
        }
    }
    if (remainder != nullptr)
        *remainder = rest;
    return quotient;
}

std::uint64_t dos_udiv64(std::uint64_t dividend, std::uint64_t divisor)
{
    return dos_udivmod64(dividend, divisor, nullptr);
}
}
