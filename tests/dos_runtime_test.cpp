// The DOS build's own runtime and command-tail split, compiled for this
// machine: the same C++ that VANTORIS.COM is made of.
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "dos/command_tail.hpp"
#include "dos/runtime.hpp"
#include "support/case_name.hpp"

namespace {

TEST(dos_runtime, copies_and_fills_exactly_the_bytes_asked_for)
{
    char to[8] = "-------";
    EXPECT_EQ(dos_memcpy(to + 1, "abcde", 3), to + 1);
    EXPECT_STREQ(to, "-abc---");
    EXPECT_EQ(dos_memcpy(to, "zz", 0), to);
    EXPECT_STREQ(to, "-abc---");
    EXPECT_EQ(dos_memset(to + 2, 0x1FF, 4), to + 2); // the byte is the int's low 8 bits
    EXPECT_EQ(std::string(to, 7), "-a\xff\xff\xff\xff-");
}

TEST(dos_runtime, memmove_copies_overlapping_ranges_as_if_through_a_buffer)
{
    for (int shift : {-3, -1, 1, 3}) {
        char text[] = "0123456789";
        char expected[] = "0123456789";
        const int from = 3;
        std::memcpy(expected + from + shift, "3456", 4);
        EXPECT_EQ(dos_memmove(text + from + shift, text + from, 4), text + from + shift);
        EXPECT_STREQ(text, expected) << "shift " << shift;
    }
}

TEST(dos_runtime, memchr_finds_the_first_byte_within_the_size_only)
{
    const char text[] = "ab\0cb\xe9";
    EXPECT_EQ(dos_memchr(text, 'b', 6), text + 1);
    EXPECT_EQ(dos_memchr(text, '\0', 6), text + 2);
    EXPECT_EQ(dos_memchr(text, 0xE9, 6), text + 5); // compared as unsigned char
    EXPECT_EQ(dos_memchr(text, 'c', 3), nullptr);
    EXPECT_EQ(dos_strlen(text), 2u);
    EXPECT_EQ(dos_strlen(""), 0u);
}

TEST(dos_runtime, division_gives_quotient_and_remainder_over_64_bits)
{
    const std::uint64_t values[] = {0,
                                    1,
                                    9,
                                    10,
                                    4294967295,
                                    4294967296,
                                    4294967301,
                                    0x8000000000000000,
                                    0xFFFFFFFFFFFFFFFF,
                                    0x123456789ABCDEF0};
    for (std::uint64_t dividend : values) {
        for (std::uint64_t divisor : values) {
            if (divisor == 0)
                continue;
            std::uint64_t remainder = 7;
            EXPECT_EQ(dos_udivmod64(dividend, divisor, &remainder), dividend / divisor)
                << dividend << " / " << divisor;
            EXPECT_EQ(remainder, dividend % divisor) << dividend << " % " << divisor;
            EXPECT_EQ(dos_udiv64(dividend, divisor), dividend / divisor);
        }
    }
}

struct tail_case {
    const char *name;
    std::string tail; // the length byte, then the text
    std::vector<std::string> arguments;
};

std::ostream &operator<<(std::ostream &out, const tail_case &c)
{
    return out << c.name;
}

std::string repeated(const std::string &text, int count)
{
    std::string all;
    for (int i = 0; i < count; i++)
        all += text;
    return all;
}

const tail_case tail_cases[] = {
    {"empty", std::string(1, '\0') + "\r", {}},
    {"blanks_only", "\x03 \t \r", {}},
    {"five_arguments",
     "\x20 cnames.@@@ cnames.add list 5 12\r",
     {"cnames.@@@", "cnames.add", "list", "5", "12"}},
    {"tabs_and_runs_of_blanks", "\x0c\ta  \t b\t c \r", {"a", "b", "c"}},
    {"length_ends_the_text_before_the_cr", "\x05 ab cd\r", {"ab", "c"}},
    {"cr_ends_the_text_before_the_length", "\x09 ab\rcd ef", {"ab"}},
    {"length_beyond_126_is_cut", "\xff" + std::string(130, 'x'), {std::string(126, 'x')}},
    {"most_arguments", "\x7e" + repeated(" y", 63), std::vector<std::string>(63, "y")},
};

class command_tail : public testing::TestWithParam<tail_case> {};

TEST_P(command_tail, splits_at_spaces_and_tabs)
{
    const tail_case &c = GetParam();
    std::string tail =
        c.tail + std::string(130, '\r'); // as far as a program segment prefix reaches
    char text[tail_text_max + 1];
    char *argv[tail_arguments_max + 2];
    int count = split_command_tail(reinterpret_cast<const unsigned char *>(tail.data()), "PROG",
                                   text, argv);
    ASSERT_EQ(count, static_cast<int>(c.arguments.size()) + 1);
    EXPECT_STREQ(argv[0], "PROG");
    for (std::size_t i = 0; i < c.arguments.size(); i++)
        EXPECT_EQ(argv[i + 1], c.arguments[i]) << "argument " << i + 1;
    EXPECT_EQ(argv[count], nullptr);
}

INSTANTIATE_TEST_SUITE_P(dos, command_tail, testing::ValuesIn(tail_cases), case_name());

} // namespace
