// How the listing, which the viewer and the dry run print, shows bytes:
// printable ASCII as itself, any other byte as \xNN, and a backslash
// escaped only where it would start an escape; and its summary line.
#include <gtest/gtest.h>
#include <string>

#include "hosted/output.hpp"
#include "listing/escape.hpp"
#include "listing/listing.hpp"
#include "support/scratch.hpp"

namespace {

struct escape_case {
    std::string text;
    std::string shown;
};

std::ostream &operator<<(std::ostream &out, const escape_case &c)
{
    return out << '"' << c.shown << '"';
}

const escape_case escape_cases[] = {
    {"Main Board", "Main Board"},
    {" ~", " ~"}, // the edges of printable ASCII
    {std::string("\0", 1), "\\x00"},
    {"\x1f\x7f", "\\x1F\\x7F"},
    {"\r\n\x1a\t\x1b[31m", "\\x0D\\x0A\\x1A\\x09\\x1B[31m"},
    {"Caf\xe9 \x80\xff", "Caf\\xE9 \\x80\\xFF"},
    {"C:\\CONFS\\12", "C:\\CONFS\\12"},
    {"C:\\xfiles\\", "C:\\x5Cxfiles\\"},
    {"\\\\x", "\\\\x5Cx"},
    {"\\X\\", "\\X\\"},
    {"x\\", "x\\"},
};

class escape_table : public testing::TestWithParam<escape_case> {};

TEST_P(escape_table, shows_each_byte_readably)
{
    const escape_case &c = GetParam();
    std::string out(escaped_size_max(c.text.size()) + 1, '#');

    std::size_t length =
        escape_text(reinterpret_cast<const unsigned char *>(c.text.data()), c.text.size(), &out[0]);
    EXPECT_EQ(out.substr(0, length), c.shown);
    EXPECT_EQ(out.substr(length), std::string(out.size() - length, '#')) << "written past the end";
}

INSTANTIATE_TEST_SUITE_P(show, escape_table, testing::ValuesIn(escape_cases));

// The summary as printed to a file of the suite's own scratch folder:
// std::tmpfile() of the Windows C library makes its file in the root
// of the drive, which wine at times refuses.
std::string summary_of(std::uint16_t record_length, std::int64_t data, std::int64_t ext)
{
    const std::string dir = make_scratch_dir();
    std::FILE *file = std::fopen((dir + "/summary").c_str(), "w+b");
    std::string text;
    EXPECT_NE(file, nullptr) << "cannot make " << dir << "/summary";
    if (file != nullptr) {
        tool_output out = {file};
        print_summary(&out, record_length, data, ext);
        std::fflush(file);
        std::rewind(file);
        for (int c; (c = std::fgetc(file)) != EOF;)
            text += static_cast<char>(c);
        EXPECT_EQ(std::fclose(file), 0);
    }
    remove_tree(dir);
    return text;
}

// The summary stays within 80 columns with the largest counts the files
// can hold: then the extension file's goes on a line of its own.
TEST(show_summary, fits_80_columns_whatever_the_counts)
{
    EXPECT_EQ(summary_of(548, 7, 7),
              "record length 548, 7 confs in the conf data file, 7 in the extension file\n");
    EXPECT_EQ(summary_of(548, 1, 0),
              "record length 548, 1 conf in the conf data file, 0 in the extension file\n");
    EXPECT_EQ(summary_of(548, 7837530, 16777215),
              "record length 548, 7837530 confs in the conf data file,\n"
              "  16777215 in the extension file\n");
}

} // namespace
