// How many whole records a file of a given size holds, and whether it
// ends inside the next one, up to the 32-bit positions.
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "conffiles/record_count.hpp"
#include "support/case_name.hpp"

namespace {

struct count_case {
    std::string name;
    std::uint16_t record_length; // 0: the extension file
    std::uint64_t file_size;
    std::int64_t whole;
    std::uint64_t partial;
};

std::ostream &operator<<(std::ostream &out, const count_case &c)
{
    return out << c.name;
}

const std::uint64_t gib4 = std::uint64_t{1} << 32;

const count_case count_cases[] = {
    {"data_length_word_only", 548, 2, 0, 0},
    {"data_inside_conf_0", 548, 549, 0, 547},
    {"data_one_conf", 548, 550, 1, 0},
    {"data_ten_confs", 548, 5482, 10, 0},
    {"data_one_byte_into_conf_10", 548, 5483, 10, 1},
    // Longer records: a last record that ends after its 548th byte is a
    // conf, one that ends before it is cut short.
    {"longer_records_whole", 600, 2 + 3 * 600, 3, 0},
    {"longer_records_short_last", 600, 2 + 2 * 600 + 548, 3, 0},
    {"longer_records_last_between", 600, 2 + 2 * 600 + 570, 3, 0},
    {"longer_records_last_cut", 600, 2 + 2 * 600 + 547, 2, 547},
    // The last conf whose record lies within 2^32, and nothing beyond.
    {"data_up_to_the_limit", 548, 4294966990, 7837531, 0},
    {"data_beyond_the_limit", 548, gib4 + 5000, 7837531, 0},
    {"data_ends_exactly_at_the_limit", 883, gib4, 4864063, 0},
    {"ext_empty", 0, 0, 0, 0},
    {"ext_inside_conf_0", 0, 255, 0, 255},
    {"ext_four_confs", 0, 1024, 4, 0},
    {"ext_inside_conf_3", 0, 1000, 3, 232},
    {"ext_up_to_the_limit", 0, gib4, 16777216, 0},
    {"ext_beyond_the_limit", 0, gib4 + 100, 16777216, 0},
};

class record_count_table : public testing::TestWithParam<count_case> {};

TEST_P(record_count_table, counts_whole_records_and_the_rest)
{
    const count_case &c = GetParam();
    record_layout layout = c.record_length == 0 ? ext_layout : conf_data_layout(c.record_length);

    record_count count = count_records(layout, c.file_size);
    EXPECT_EQ(count.whole, c.whole);
    EXPECT_EQ(count.partial, c.partial);
}

INSTANTIATE_TEST_SUITE_P(conffiles, record_count_table, testing::ValuesIn(count_cases),
                         case_name());

} // namespace
