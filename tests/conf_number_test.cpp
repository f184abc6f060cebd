// Conf numbers as read from the command line and written in decimal.
#include <gtest/gtest.h>
#include <string>

#include "core/conf_number.hpp"

namespace {

// In a refused row value is 0 and is not compared with anything.
struct number_case {
    const char *text;
    bool valid;
    std::int32_t value;
};

// googletest prints a failing parameter through this; the quotes make leading and trailing
// whitespace visible.
std::ostream &operator<<(std::ostream &out, const number_case &c)
{
    return out << '"' << c.text << '"';
}

// Accepted: whitespace around the digits, one sign, leading zeros.
// Refused: anything that would read as a number only by dropping bytes.
const number_case number_cases[] = {
    {"12", true, 12},
    {"  +12", true, 12},
    {"-3", true, -3},
    {"007", true, 7},
    {"-0", true, 0},
    {"\t\n\v\f\r 9", true, 9},
    {"9\t\n\v\f\r ", true, 9},
    {" 42 ", true, 42},
    {"2147483647", true, 2147483647},
    {"-2147483648", true, INT32_MIN},
    {"000000000000000000000042", true, 42},
    {"", false, 0},
    {" \t", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"abc", false, 0},
    {"12abc", false, 0},
    {"1 l0", false, 0},
    {"l0", false, 0},
    {"5,000", false, 0},
    {"1e3", false, 0},
    {"0x10", false, 0},
    {"1.5", false, 0},
    {"- 5", false, 0},
    {"+-4", false, 0},
    {"++4", false, 0},
    {"4-", false, 0},
    {"12 3", false, 0},
    {"\2405", false, 0}, // no-break space is not whitespace
    {"5\240", false, 0},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"99999999999999999999999999", false, 0},
    {"99999999999999999999999999x", false, 0},
};

class number_rule : public testing::TestWithParam<number_case> {};

TEST_P(number_rule, reads_the_number)
{
    const number_case &c = GetParam();
    // A number that no row expects, so a refused parse that still stores something shows up;
    // starting from 0 would hide a stored 0.
    std::int32_t value = -77;
    EXPECT_EQ(parse_conf_number(c.text, &value), c.valid) << c.text;
    // Refused text must leave the caller's value alone: after "12abc" it is still -77, not 12.
    EXPECT_EQ(value, c.valid ? c.value : -77) << c.text;
}

// Without a name generator the tests are numbered by row, so a row put in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(core, number_rule, testing::ValuesIn(number_cases));

TEST(decimal_form, has_no_padding_and_a_sign_only_when_negative)
{
    // The 64-bit limits go beyond what the parser's 32-bit result can hold; INT64_MIN has no
    // positive counterpart to negate into.
    const std::pair<std::int64_t, const char *> cases[] = {
        {0, "0"},
        {7, "7"},
        {100, "100"},
        {-3, "-3"},
        {INT32_MIN, "-2147483648"},
        {INT64_MIN, "-9223372036854775808"},
        {INT64_MAX, "9223372036854775807"},
    };
    for (const auto &c : cases) {
        char out[decimal_size];
        // The length returned leaves out the terminating NUL: 20 for INT64_MIN, which therefore
        // needs 21 bytes of out.
        EXPECT_EQ(format_conf_number(c.first, out), std::string(c.second).size());
        EXPECT_STREQ(out, c.second);
    }
}

} // namespace
