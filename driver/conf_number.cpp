/*
 * Converts conf numbers between decimal text and integers. Parsing builds the magnitude in 64 bits
 * and applies the sign last; formatting peels digits off an unsigned magnitude, then reverses
 * them.
 */
#include "driver/conf_number.hpp"

#include <cstring>

#include "text/trim.hpp"

bool parse_conf_number(const char *text, std::int32_t *number)
{
    const std::int64_t limit = std::int64_t{INT32_MAX} + 1; // |INT32_MIN|
    std::int64_t value = 0;
    bool negative = false;

    text += leading_space_length(reinterpret_cast<const unsigned char *>(text), std::strlen(text));
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    for (; *text >= '0' && *text <= '9'; text++) {
        value = value * 10 + (*text - '0');
        if (value > limit)
            value = limit + 1; // out of range for good, and cannot overflow
    }
    // The negative side reaches one further: -2147483648 passes, while 2147483648 is refused and
    // leaves *number unwritten.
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

    // Runs at least once, so zero still yields one digit.
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (number < 0)
        out[length++] = '-';
    // Digits were stored lowest first: 548 is held as 8, 4, 5 and read from the end.
    while (count > 0)
        out[length++] = digits[--count];
    out[length] = '\0';
    return length;
}
