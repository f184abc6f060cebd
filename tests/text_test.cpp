// Whitespace, the trim and fixed-width fields on raw byte strings.
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "text/fill_field.hpp"
#include "text/trim.hpp"

#include "support/case_name.hpp"

namespace {

struct trim_case {
    const char *name;
    std::string input;    // bytes up to and including the first NUL count
    std::string expected; // the string afterwards
};

std::ostream &operator<<(std::ostream &out, const trim_case &c)
{
    return out << c.name;
}

const trim_case trim_cases[] = {
    {"rtrim_empty", "", ""},
    {"rtrim_all_whitespace_kinds", "ab \t\r\n", "ab"},
    {"rtrim_vt_ff", "x\x0b\x0c", "x"},
    {"rtrim_spaces_only", "   ", ""},
    {"rtrim_keeps_nbsp", "ab\xa0", "ab\xa0"},
    {"rtrim_keeps_ff_byte", "ab\xff", "ab\xff"},
    {"rtrim_keeps_ctrl_z", "ab\x1a", "ab\x1a"},
    {"rtrim_keeps_del", "ab\x7f", "ab\x7f"},
    {"rtrim_keeps_1c_to_1f", "ab\x1c\x1d\x1e\x1f", "ab\x1c\x1d\x1e\x1f"},
    {"rtrim_stops_at_first_nul", std::string("a \0 ", 4), "a"},
};

class trim_table : public testing::TestWithParam<trim_case> {};

TEST_P(trim_table, gives_expected_string)
{
    const trim_case &c = GetParam();
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    std::memcpy(buffer, c.input.data(), c.input.size());
    buffer[c.input.size()] = '\0';

    EXPECT_EQ(rtrim(buffer), buffer);
    EXPECT_EQ(std::string(buffer), c.expected);
    // Nothing beyond the old terminator is touched.
    for (std::size_t i = c.input.size() + 1; i < sizeof buffer; i++)
        EXPECT_EQ(buffer[i], '#') << "byte " << i;
}

INSTANTIATE_TEST_SUITE_P(text, trim_table, testing::ValuesIn(trim_cases), case_name());

TEST(trim, empty_buffer_is_left_alone_whatever_follows_the_nul)
{
    char buffer[] = {'\0', ' ', 'a', ' ', '\0'};
    char before[sizeof buffer];
    std::memcpy(before, buffer, sizeof buffer);
    rtrim(buffer);
    EXPECT_EQ(std::memcmp(buffer, before, sizeof buffer), 0);
}

// The leading whitespace that the list reader and the number rule pass
// over, counted within the size given, NUL or not.
TEST(whitespace, leading_length_stops_at_the_first_text_byte_or_the_size)
{
    const struct {
        std::string text;
        std::size_t size; // of text's bytes, counted from its start
        std::size_t leading;
    } rows[] = {
        {" \t\013ab c", 10, 3},
        {" \t\n\r\x0b\x0c", 6, 6},
        {" \t\n\r\x0b\x0c", 4, 4},
        {"ab ", 3, 0},
        {"\xa0x", 2, 0},
        {std::string(" \0 x", 4), 4, 1},
        {"", 0, 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(leading_space_length(reinterpret_cast<const unsigned char *>(row.text.data()),
                                       row.size),
                  row.leading)
            << "text \"" << row.text << "\" size " << row.size;
}

TEST(trim, rtrim_writes_only_the_new_terminator)
{
    char buffer[] = "ab  \t";
    rtrim(buffer);
    EXPECT_EQ(std::string(buffer, 6), std::string("ab\0 \t\0", 6));
}

// The six whitespace bytes, and the bytes on either side of them or
// that some other notion of whitespace counts: Latin-1's no-break space,
// NEL, DEL, Ctrl-Z, NUL.
const struct {
    unsigned char byte;
    bool space;
} space_bytes[] = {
    {0x09, true},  {0x0A, true},  {0x0B, true},  {0x0C, true},  {0x0D, true},  {0x20, true},
    {0x00, false}, {0x08, false}, {0x0E, false}, {0x1A, false}, {0x1F, false}, {0x21, false},
    {0x7F, false}, {0x85, false}, {0xA0, false}, {0xFF, false},
};

TEST(whitespace, is_tab_to_cr_and_space_only)
{
    for (const auto &row : space_bytes)
        EXPECT_EQ(is_space_byte(row.byte), row.space) << "byte " << int{row.byte};
}

struct fill_case {
    const char *name;
    const char *source;
    std::size_t width;
    char fill;
    std::string expected; // the whole destination afterwards, 8 bytes
};

std::ostream &operator<<(std::ostream &out, const fill_case &c)
{
    return out << c.name;
}

const fill_case fill_cases[] = {
    {"shorter_than_width_is_padded", "abc", 5, '\0', std::string("abc\0\0###", 8)},
    {"longer_is_cut_without_nul", "abcdefg", 5, '\0', "abcde###"},
    {"exact_width_has_no_nul", "abcd", 4, '\0', "abcd####"},
    {"empty_source_is_all_fill", "", 4, '*', "****####"},
    {"width_zero_writes_nothing", "abc", 0, '\0', "########"},
};

class fill_table : public testing::TestWithParam<fill_case> {};

TEST_P(fill_table, writes_exactly_width_bytes)
{
    const fill_case &c = GetParam();
    char dest[8];
    std::memset(dest, '#', sizeof dest);
    EXPECT_EQ(fill_field(dest, c.source, c.width, c.fill), dest);
    EXPECT_EQ(std::string(dest, sizeof dest), c.expected);
}

INSTANTIATE_TEST_SUITE_P(text, fill_table, testing::ValuesIn(fill_cases), case_name());

} // namespace
