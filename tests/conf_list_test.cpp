// Reading conf names from a DOS text list.
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

#include "conffiles/conf_list.hpp"
#include "host/file_access.hpp"
#include "support/case_name.hpp"
#include "support/scratch.hpp"

namespace {

// Every name the list gives, in order, up to its end.
std::vector<std::string> read_all(const bytes &content, list_status *last)
{
    std::string dir = make_scratch_dir();
    std::string path = dir + "/conflist";
    write_bytes(path, content);
    int handle;
    EXPECT_TRUE(file_open_existing(path.c_str(), &handle));
    conf_list list;
    conf_list_start(&list, handle);
    std::vector<std::string> names;
    conf_name name;
    while ((*last = read_conf_name(&list, &name)) == list_status::name)
        names.push_back(name.text); // the bytes stored: the first 60
    // The end is final: asking again gives the end again.
    EXPECT_EQ(read_conf_name(&list, &name), *last);
    file_close(handle);
    remove_tree(dir);
    return names;
}

struct list_case {
    const char *name;
    bytes content;
    std::vector<std::string> expected;
};

std::ostream &operator<<(std::ostream &out, const list_case &c)
{
    return out << c.name;
}

const std::string x150(150, 'x');
const std::string x99(99, 'x');

const list_case list_cases[] = {
    {"crlf_lines", "ALPHA\r\nBETA\r\n", {"ALPHA", "BETA"}},
    {"lf_lines", "ALPHA\nBETA\n", {"ALPHA", "BETA"}},
    {"empty_file", "", {}},
    {"blank_lines_only", "\r\n \t\r\n\n\x0b\x0c\n", {}},
    {"blank_lines_take_no_number", "A\r\n\r\n   \r\nB\r\n", {"A", "B"}},
    {"last_line_without_lf", "A\r\nB", {"A", "B"}},
    {"lone_cr_joins_bytes", "a\rb\r\n", {"ab"}},
    {"cr_only_line_ends_run_together", "AB\rCD\rEF\r", {"ABCDEF"}},
    {"ctrl_z_ends_data", "abc\032def\r\ng\n", {"abc"}},
    {"ctrl_z_first", "\032abc\n", {}},
    {"ctrl_z_after_lf", "abc\n\032def\n", {"abc"}},
    // The data ends for good, not just the block the Ctrl-Z was in.
    {"ctrl_z_ends_data_for_good",
     "abc\032" + std::string(list_block_size, 'd') + "\nlater\n",
     {"abc"}},
    {"nul_cuts_the_line", bytes("ab\0cd\nef\n", 9), {"ab", "ef"}},
    {"nul_first_is_blank", bytes("\0ab\nc\n", 6), {"c"}},
    {"nul_then_spaces_then_text", bytes("  x  \0  y\n", 10), {"x"}},
    // Text after the NUL, however long, is not part of the name.
    {"nul_then_a_long_tail", bytes("ab \0", 4) + std::string(70, 'y') + "\n", {"ab"}},
    {"high_bytes_are_text", "\xa0x\xa0\n\xff\n", {"\xa0x\xa0", "\xff"}},
    {"inner_whitespace_kept", " a \t b \r\n", {"a \t b"}},
    // Every whitespace byte that can lead a line is passed over, not only
    // the space; the run of them crosses the block end in one placement.
    {"leading_tab_vt_ff_passed_over", "\tA\n\013B\n\014C\n", {"A", "B", "C"}},
    {"leading_whitespace_run_passed_over", "\014\013\t \t\013\014D\n", {"D"}},
    {"line_of_150_is_one_name", x150 + "\r\n" + "NEXT\r\n", {x150.substr(0, 60), "NEXT"}},
    {"line_of_99_is_one_name", x99 + "\r\n", {x99.substr(0, 60)}},
    {"name_of_60_kept_whole", std::string(60, 'n') + "\n", {std::string(60, 'n')}},
    {"name_of_61_kept_to_60", std::string(61, 'n') + "\n", {std::string(60, 'n')}},
    // Trailing whitespace past the 60th byte is not part of the name.
    {"long_trailing_blanks_trimmed", "abc" + std::string(100, ' ') + "\n", {"abc"}},
    // Inner whitespace inside the first 60 bytes is, when text follows.
    {"inner_blanks_up_to_60",
     "abc" + std::string(100, ' ') + "d\n",
     {"abc" + std::string(57, ' ')}},
    {"space_at_99th_byte_no_split",
     std::string(98, 'x') + " " + std::string(21, 'x') + "\n",
     {std::string(60, 'x')}},
    // A line far longer than a read block, crossing block boundaries.
    {"line_longer_than_a_block", std::string(1500, 'q') + "\nz\n", {std::string(60, 'q'), "z"}},
};

// Where a case's bytes stand in the file. The first line of a file and a
// line that crosses the end of a 512-byte read block are taken apart
// differently from a line that lies whole inside a block, so each case
// runs in all three places: as it is, behind one plain line, and with its
// first byte three bytes before the end of the first block.
struct placement {
    const char *name;
    bytes lead; // the whole lines in front of the case's bytes
    std::vector<std::string> lead_names;
};

const placement placements[] = {
    {"first", "", {}},
    {"behind_a_plain_line", "PLAIN LINE\r\n", {"PLAIN LINE"}},
    {"across_the_block_end",
     std::string(list_block_size - 4, 'p') + "\n",
     {std::string(conf_name_kept, 'p')}},
};

std::ostream &operator<<(std::ostream &out, const placement &where)
{
    return out << where.name;
}

class conf_list_table : public testing::TestWithParam<std::tuple<list_case, placement>> {};

TEST_P(conf_list_table, gives_the_names_in_order)
{
    const list_case &c = std::get<0>(GetParam());
    const placement &where = std::get<1>(GetParam());
    std::vector<std::string> expected = where.lead_names;
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    list_status last;
    EXPECT_EQ(read_all(where.lead + c.content, &last), expected);
    EXPECT_EQ(last, list_status::end);
}

INSTANTIATE_TEST_SUITE_P(conffiles, conf_list_table,
                         testing::Combine(testing::ValuesIn(list_cases),
                                          testing::ValuesIn(placements)),
                         [](const testing::TestParamInfo<conf_list_table::ParamType> &row) {
                             return std::string(std::get<0>(row.param).name) + "_" +
                                    std::get<1>(row.param).name;
                         });

TEST(conf_list, names_across_many_blocks_keep_their_order)
{
    bytes content;
    std::vector<std::string> expected;
    for (int i = 0; i < 2000; i++) {
        std::string name = "CONF " + std::to_string(i);
        content += name + (i % 3 == 0 ? "\r\n\r\n" : "\r\n");
        expected.push_back(name);
    }
    list_status last;
    EXPECT_EQ(read_all(content, &last), expected);
}

} // namespace
