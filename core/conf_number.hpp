// Conf numbers: signed 32-bit, read from the command line and written
// in decimal into progress output and path fields.
#ifndef VANTORIS_CORE_CONF_NUMBER_HPP
#define VANTORIS_CORE_CONF_NUMBER_HPP

#include <cstddef>
#include <cstdint>

// Longest decimal form of a 64-bit number, sign included, plus NUL.
constexpr std::size_t decimal_size = 21;

// Optional leading whitespace, one optional sign, one or more decimal
// digits, then nothing but whitespace. False for any other text, and
// when the digits give a value outside the signed 32-bit range.
bool parse_conf_number(const char *text, std::int32_t *number);

// Minus sign when negative, no leading zeros, NUL-terminated; gives the
// number of bytes before the NUL.
std::size_t format_conf_number(std::int64_t number, char out[decimal_size]);

#endif
