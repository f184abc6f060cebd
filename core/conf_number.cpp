#include "core/conf_number.hpp"

#include <cstring>

#include "text/trim.hpp"

bool parse_conf_number(const char *text, std::int32_t *number)
{
    const std::int64_t limit = std::int64_t{INT32_MAX} + 1; // |INT32_MIN|
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    const std::size_t size = std::strlen(text);
    std::size_t at = leading_space_length(bytes, size);
    std::int64_t value = 0;
    bool negative = false;

    if (bytes[at] == '+' || bytes[at] == '-')
        negative = bytes[at++] == '-';
    const std::size_t digits = at;
    for (; bytes[at] >= '0' && bytes[at] <= '9'; at++) {
        value = value * 10 + (bytes[at] - '0');
        if (value > limit)
            value = limit + 1; // out of range for good, and cannot overflow
    }
    // A typo ("1 l0", "5,000", "0x10", an empty argument) must not pick
    // another conf: one digit at least, and only whitespace after them.
    if (at == digits || at + leading_space_length(bytes + at, size - at) != size)
        return false;
    if (value > (negative ? limit : limit - 1))
        return false;
    *number = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

std::size_t format_conf_number(std::int64_t number, char out[decimal_size])
{
    char digits[decimal_size];
    std::size_t count = 0;
    std::size_t length = 0;
    // Work on the magnitude as unsigned so INT64_MIN needs no special case.
    std::uint64_t rest =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);

    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (number < 0)
        out[length++] = '-';
    while (count > 0)
        out[length++] = digits[--count];
    out[length] = '\0';
    return length;
}
