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

// Checks the DOS runtime's memory, string and division routines against known bytes or the host's
// own arithmetic, then the two steps that turn a DOS command tail into argv. command_line_text
// first picks the text, from the length-prefixed tail or from CMDLINE, and writes it with its size
// into the caller's buffer; split_arguments then cuts that buffer into argv. Tables of rows drive
// most of the tail tests, and a row prints as its name alone. The constant strings are built from
// one another, so they must stay in their order.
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
    // Shifts up catch a copy that runs from the first byte, shifts down one that runs from the
    // last. With shift 1 the right result is 0123345689; an ascending byte copy would put 3333
    // where 3456 belongs.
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
    // The c is at index 3, just past the 3 bytes searched.
    EXPECT_EQ(dos_memchr(text, 'c', 3), nullptr);
    EXPECT_EQ(dos_strlen(text), 2u);
    EXPECT_EQ(dos_strlen(""), 0u);
}

TEST(dos_runtime, division_gives_quotient_and_remainder_over_64_bits)
{
    // The values lie on both sides of the 32-bit limit and reach the top bit, and each is divided
    // by each but 0. For example, 4294967301 / 10 is 429496730, remainder 1.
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
            // Starts at a value other than 0, so that a call which stores nothing is noticed when
            // the remainder should be 0.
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

// In the row of length 5 the text is " ab c", so the d is left out. The last row's 124 bytes (7Ch)
// hold 62 arguments of two bytes each, short of the 126 at which a tail may have been cut. The
// first row makes its zero byte by count, because a literal that begins with NUL would become an
// empty string.
const tail_case tail_cases[] = {
    {"empty", std::string(1, '\0') + "\r", {}},
    {"blanks_only", "\x03 \t \r", {}},
    {"five_arguments",
     "\x20 cnames.@@@ cnames.add list 5 12\r",
     {"cnames.@@@", "cnames.add", "list", "5", "12"}},
    {"tabs_and_runs_of_blanks", "\x0c\ta  \t b\t c \r", {"a", "b", "c"}},
    {"length_ends_the_text_before_the_cr", "\x05 ab cd\r", {"ab", "c"}},
    {"cr_ends_the_text_before_the_length", "\x09 ab\rcd ef", {"ab"}},
    {"length_beyond_126_ends_at_the_cr",
     "\xff" + std::string(100, 'x') + "\r",
     {std::string(100, 'x')}},
    {"most_arguments", "\x7c" + repeated(" y", 62), std::vector<std::string>(62, "y")},
};

class command_tail : public testing::TestWithParam<tail_case> {};

TEST_P(command_tail, splits_at_spaces_and_tabs)
{
    const tail_case &c = GetParam();
    // The last row has no CR of its own, and the FFh row claims more text than it holds.
    std::string tail =
        c.tail + std::string(130, '\r'); // as far as a program segment prefix reaches
    char text[command_line_max + 1];
    std::size_t size = 0;
    // No CMDLINE is given: a tail shorter than 126 bytes must be accepted without one.
    ASSERT_TRUE(command_line_text(reinterpret_cast<const unsigned char *>(tail.data()), nullptr,
                                  text, &size));
    char *argv[arguments_max + 2];
    int count = split_arguments(text, size, "PROG", argv);
    // The loop below reads as many entries as the row expects, so a wrong count must stop the test
    // here.
    ASSERT_EQ(count, static_cast<int>(c.arguments.size()) + 1);
    EXPECT_STREQ(argv[0], "PROG");
    // Comparing with a std::string reads up to a NUL, so this also checks that each argument is
    // terminated.
    for (std::size_t i = 0; i < c.arguments.size(); i++)
        EXPECT_EQ(argv[i + 1], c.arguments[i]) << "argument " << i + 1;
    EXPECT_EQ(argv[count], nullptr);
}

INSTANTIATE_TEST_SUITE_P(dos, command_tail, testing::ValuesIn(tail_cases), case_name());

// A tail of 126 bytes may have been cut; CMDLINE holds the whole line
// only when its arguments begin with the whole tail.
struct whole_line_case {
    const char *name;
    bool has_line;
    std::string whole_line; // CMDLINE
    bool taken;
    std::string arguments; // the text taken
};

std::ostream &operator<<(std::ostream &out, const whole_line_case &c)
{
    return out << c.name;
}

// The first part is 20 bytes, and 106 ones make it 126. It ends inside an argument, which
// long_line carries on with 2345, as a cut tail would lose it.
const std::string full_tail = " a.dat b.dat list 5 " + std::string(106, '1'); // 126 bytes
const std::string long_line = "VANTORIS.COM" + full_tail + "2345";

const whole_line_case whole_line_cases[] = {
    {"no_cmdline_is_refused", false, "", false, ""},
    {"cmdline_of_this_line_is_taken", true, long_line, true, full_tail + "2345"},
    {"leading_blanks_and_a_path", true, "  C:\\TOOLS\\VANTORIS" + full_tail + "2", true,
     full_tail + "2"},
    {"cmdline_of_another_line_is_refused", true, "VANTORIS.COM a.dat b.dat other 5 12", false, ""},
    {"cmdline_shorter_than_the_tail_is_refused", true, "VANTORIS.COM" + full_tail.substr(0, 125),
     false, ""},
};

class command_line : public testing::TestWithParam<whole_line_case> {};

TEST_P(command_line, is_taken_whole_or_refused_as_possibly_cut)
{
    const whole_line_case &c = GetParam();
    std::string tail = "\x7e" + full_tail + "\r";
    // With a shorter tail the rows would no longer test the case of a possible cut.
    ASSERT_EQ(full_tail.size(), tail_text_max);
    char text[command_line_max + 1];
    std::size_t size = 0;
    // A null pointer stands for a missing CMDLINE, which differs from an empty one.
    bool taken = command_line_text(reinterpret_cast<const unsigned char *>(tail.data()),
                                   c.has_line ? c.whole_line.c_str() : nullptr, text, &size);
    ASSERT_EQ(taken, c.taken);
    if (taken) {
        EXPECT_EQ(std::string(text, size), c.arguments);
    }
}

// The table's rows run as the suite dos/command_line, so this plain test does not share a suite
// with their fixture.
TEST(command_line, longer_than_the_buffer_is_refused)
{
    std::string tail = "\x7e" + full_tail + "\r";
    // The line still begins with the whole tail, so only its length can have it refused.
    std::string line = long_line + std::string(command_line_max, '9');
    char text[command_line_max + 1];
    std::size_t size = 0;
    EXPECT_FALSE(command_line_text(reinterpret_cast<const unsigned char *>(tail.data()),
                                   line.c_str(), text, &size));
}

INSTANTIATE_TEST_SUITE_P(dos, command_line, testing::ValuesIn(whole_line_cases), case_name());

} // namespace
