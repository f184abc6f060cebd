// The conf viewer's command line: how many arguments, and which conf
// numbers it takes. Stricter than the tool on purpose: a mistyped number
// is refused, not read as another conf.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "show/show_arguments.hpp"
#include "support/case_name.hpp"

namespace {

// One row holds a command line and what reading it must give; the fields after status matter only
// for the statuses their comments name, and other rows fill them with 0 or nullptr.
struct arguments_case {
    std::string name;
    std::vector<const char *> args; // after the program name
    argument_status status;
    std::int64_t first; // when ok or reversed
    std::int64_t last;
    const char *bad; // when not_a_number
};

// Lets a failed test print the row's name; it must stand in the same namespace as the struct for
// the test library to find it.
std::ostream &operator<<(std::ostream &out, const arguments_case &c)
{
    return out << c.name;
}

// An omitted first is expected as 0 and an omitted last as INT32_MAX, so "12" alone means 12 to
// 2147483647. That value is itself accepted when typed, while 2147483648, one more, is refused.
const arguments_case arguments_cases[] = {
    {"both_files_list_all", {"d", "e"}, argument_status::ok, 0, INT32_MAX, nullptr},
    {"first_only_lists_to_the_end", {"d", "e", "12"}, argument_status::ok, 12, INT32_MAX, nullptr},
    {"first_and_last", {"d", "e", "3", "7"}, argument_status::ok, 3, 7, nullptr},
    {"one_conf", {"d", "e", "5", "5"}, argument_status::ok, 5, 5, nullptr},
    {"leading_zeros", {"d", "e", "007"}, argument_status::ok, 7, INT32_MAX, nullptr},
    {"highest_conf_number",
     {"d", "e", "2147483647"},
     argument_status::ok,
     INT32_MAX,
     INT32_MAX,
     nullptr},
    {"no_argument", {}, argument_status::wrong_count, 0, 0, nullptr},
    {"one_file", {"d"}, argument_status::wrong_count, 0, 0, nullptr},
    {"five_arguments", {"d", "e", "1", "2", "3"}, argument_status::wrong_count, 0, 0, nullptr},
    {"trailing_letters", {"d", "e", "12abc"}, argument_status::not_a_number, 0, 0, "12abc"},
    {"word", {"d", "e", "1", "twelve"}, argument_status::not_a_number, 0, 0, "twelve"},
    {"empty", {"d", "e", ""}, argument_status::not_a_number, 0, 0, ""},
    {"negative", {"d", "e", "-1"}, argument_status::not_a_number, 0, 0, "-1"},
    {"plus_sign", {"d", "e", "+1"}, argument_status::not_a_number, 0, 0, "+1"},
    {"leading_space", {"d", "e", " 1"}, argument_status::not_a_number, 0, 0, " 1"},
    {"trailing_space", {"d", "e", "0", "1 "}, argument_status::not_a_number, 0, 0, "1 "},
    {"beyond_32_bits", {"d", "e", "2147483648"}, argument_status::not_a_number, 0, 0, "2147483648"},
    {"far_beyond_64_bits",
     {"d", "e", "99999999999999999999999"},
     argument_status::not_a_number,
     0,
     0,
     "99999999999999999999999"},
    {"first_after_last", {"d", "e", "8", "7"}, argument_status::reversed, 8, 7, nullptr},
};

class show_arguments_table : public testing::TestWithParam<arguments_case> {};

TEST_P(show_arguments_table, reads_the_command_line)
{
    const arguments_case &c = GetParam();
    show_request request = {};
    const char *bad = nullptr;

    // The count leaves out the program name, and for the row without arguments data() may be a
    // null pointer, so the count has to be judged before an argument is read.
    argument_status status =
        read_show_arguments(static_cast<int>(c.args.size()), c.args.data(), &request, &bad);
    // A wrong status ends the test here, since the checks below choose what to compare by it.
    ASSERT_EQ(status, c.status);
    // A reversed range is still filled in: "8" "7" must give first 8 and last 7.
    if (status == argument_status::ok || status == argument_status::reversed) {
        EXPECT_STREQ(request.data_path, "d");
        EXPECT_STREQ(request.ext_path, "e");
        EXPECT_EQ(request.first, c.first);
        EXPECT_EQ(request.last, c.last);
    }
    if (status == argument_status::not_a_number) {
        // Compares text, not addresses. A null pointer does not equal "", so the empty argument
        // must be reported as a real, empty string.
        EXPECT_STREQ(bad, c.bad);
    }
}

INSTANTIATE_TEST_SUITE_P(show, show_arguments_table, testing::ValuesIn(arguments_cases),
                         case_name());

} // namespace
