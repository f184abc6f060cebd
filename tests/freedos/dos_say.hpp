// What the DOS test programs print to standard output, through DOS
// itself: they link no C library.
#ifndef VANTORIS_TESTS_FREEDOS_DOS_SAY_HPP
#define VANTORIS_TESTS_FREEDOS_DOS_SAY_HPP

#include <cstdint>

// Writes text to standard output.
void say(const char *text);

// Writes value as digits hexadecimal digits, upper case.
void say_hex(std::uint16_t value, int digits);

#endif
