// The screen form's lines, printed as the programs print them: wrapped
// text breaks where a reader looks for a break, the overwritten runs of
// the summary and the verdict fill their line and no more, the viewer's
// summary takes a second line only past 79 columns, and the name and
// path fields are read to their own widths.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "core/run_state.hpp"
#include "hosted/output.hpp"
#include "listing/conf_text.hpp"
#include "listing/listing.hpp"
#include "listing/screen_lines.hpp"
#include "plan/plan_lines.hpp"
#include "plan/plan_report.hpp"
#include "plan/plan_verdict.hpp"
#include "support/case_name.hpp"
#include "support/scratch.hpp"

namespace {

class printed_lines : public testing::Test {
protected:
    void SetUp() override { dir = make_scratch_dir(); }
    void TearDown() override { remove_tree(dir); }

    // What print writes to an output of the hosts' kind, as bytes.
    std::string printed(const std::function<void(tool_output *)> &print)
    {
        std::string path = dir + "/out";
        std::FILE *file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file == nullptr)
            return "";
        tool_output out = {file};
        print(&out);
        EXPECT_EQ(std::fclose(file), 0);
        return read_bytes(path);
    }

    std::string dir;
};

const std::string under = std::string(20, ' ');

struct wrap_case {
    const char *name;
    std::string text;
    std::string lines; // as printed after "         path:      "
};

std::ostream &operator<<(std::ostream &out, const wrap_case &c)
{
    return out << c.name;
}

// From column 20, 59 columns a line.
const wrap_case wrap_cases[] = {
    {"fits_the_line_exactly", std::string(59, 'A'), std::string(59, 'A') + "\n"},
    {"a_last_single_character", std::string(60, 'A'), std::string(59, 'A') + "\n" + under + "A\n"},
    {"breaks_at_a_space_near_the_edge", std::string(50, 'A') + " " + std::string(20, 'B'),
     std::string(50, 'A') + "\n" + under + std::string(20, 'B') + "\n"},
    // Years at the edge go on whole, on a line that starts with no number
    // of its own.
    {"years_at_the_edge", std::string(45, 'X') + " 1998 1999 2000",
     std::string(45, 'X') + " 1998 1999\n" + under + "2000\n"},
    {"a_space_far_back_is_passed_by", std::string(20, 'A') + " " + std::string(50, 'B'),
     std::string(20, 'A') + " " + std::string(38, 'B') + "\n" + under + std::string(12, 'B') +
         "\n"},
    {"never_inside_a_run_of_digits", std::string(55, 'Y') + "123456",
     std::string(55, 'Y') + "\n" + under + "123456\n"},
    {"digits_that_fill_the_line_are_cut", std::string(70, '9'),
     std::string(59, '9') + "\n" + under + std::string(11, '9') + "\n"},
    // The escape's hex digits are no part of the run of digits after it.
    {"digits_after_an_escape", std::string(54, 'Z') + "\\x35678",
     std::string(54, 'Z') + "\\x35\n" + under + "678\n"},
    {"an_escape_is_never_split", std::string(57, 'A') + "\\xC3",
     std::string(57, 'A') + "\n" + under + "\\xC3\n"},
    // The spaces of the break end no line and begin none.
    {"spaces_at_the_break_go_on_no_line", std::string(57, 'A') + "    " + std::string(10, 'B'),
     std::string(57, 'A') + "\n" + under + std::string(10, 'B') + "\n"},
    {"a_space_just_past_the_edge", std::string(59, 'A') + " B",
     std::string(59, 'A') + "\n" + under + "B\n"},
};

class wrapped_text : public printed_lines, public testing::WithParamInterface<wrap_case> {};

TEST_P(wrapped_text, breaks_where_a_reader_looks_for_it)
{
    const wrap_case &c = GetParam();
    std::string out = printed([&](tool_output *to) {
        print_under(to, 9, "path:", 20, {c.text.data(), c.text.size()});
    });
    EXPECT_EQ(out, "         path:      " + c.lines);
}

INSTANTIATE_TEST_SUITE_P(screen_lines, wrapped_text, testing::ValuesIn(wrap_cases), case_name());

// A 7-digit conf's row whose name wraps at its last space, the year
// going on whole under it, and the path on a line of its own.
TEST_F(printed_lines, a_seven_digit_conf_row_wraps_its_name_at_a_space)
{
    const std::string name = "Commodore 64 and 128 owners club of the years 1998 1999 2000";
    std::string out = printed([&](tool_output *to) {
        print_plan_row(to, text_column_of("1234567"), text_column_of("new"),
                       {name.data(), name.size()}, text_column_of("C:\\CONFS\\1234567"));
    });
    EXPECT_EQ(out, "1234567  new        Commodore 64 and 128 owners club of the years 1998 1999\n" +
                       under + "2000\n         path:      C:\\CONFS\\1234567\n");
}

// Overwritten runs: distinct 7-digit confs, every other one.
plan_state with_runs(std::size_t count, bool more)
{
    plan_state plan = {};
    for (std::size_t i = 0; i < count; i++) {
        auto conf = static_cast<std::int64_t>(1000000 + 2 * i);
        plan.overwritten_ranges[i] = {conf, conf};
    }
    plan.range_count = count;
    plan.more_ranges = more;
    plan.overwritten = static_cast<std::int64_t>(count + (more ? 1 : 0));
    return plan;
}

std::string runs(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; i++)
        text += (i > 0 ? ", " : "") + std::to_string(1000000 + 2 * i);
    return text;
}

struct runs_case {
    const char *name;
    std::size_t count;
    bool more;
    int warnings;
    std::string summary; // the overwritten line
    std::string verdict;
};

std::ostream &operator<<(std::ostream &out, const runs_case &c)
{
    return out << c.name;
}

const runs_case runs_cases[] = {
    // Seven runs fill 78 columns of the summary; the verdict's 53
    // columns take five of them and ", and more".
    {"seven_runs_fit_the_summary", 7, false, 0, "overwritten: 7 (" + runs(7) + ")",
     "verdict: overwrites confs " + runs(5) + ", and more"},
    // With ", and more" after them six fill the summary's 79 columns.
    {"eight_runs_are_six_and_more", 8, false, 0, "overwritten: 8 (" + runs(6) + ", and more)",
     "verdict: overwrites confs " + runs(5) + ", and more"},
    {"one_warning_leaves_room_for_three", 5, false, 1, "overwritten: 5 (" + runs(5) + ")",
     "verdict: overwrites confs " + runs(3) + ", and more; 1 warning"},
    {"runs_beyond_those_kept", 3, true, 12, "overwritten: 4 (" + runs(3) + ", and more)",
     "verdict: overwrites confs " + runs(3) + ", and more; 12 warnings"},
    {"one_run", 1, false, 2, "overwritten: 1 (1000000)",
     "verdict: overwrites confs 1000000; 2 warnings"},
};

class overwritten_runs : public printed_lines, public testing::WithParamInterface<runs_case> {};

TEST_P(overwritten_runs, fill_the_line_and_no_more)
{
    const runs_case &c = GetParam();
    plan_state plan = with_runs(c.count, c.more);
    plan.made = plan.overwritten;
    plan.first = 1000000;
    plan.last = 1000000 + 2 * static_cast<std::int64_t>(c.count);

    std::string verdict = printed([&](tool_output *out) { print_verdict(out, &plan, c.warnings); });
    EXPECT_EQ(verdict, c.verdict + "\n");
    std::string summary = printed([&](tool_output *out) {
        run_state run = {};
        run.out = out;
        run.record_length = 548;
        print_plan_summary(&run, &plan);
    });
    EXPECT_NE(summary.find("\n" + c.summary + "\n"), std::string::npos) << summary;
    for (const std::string &line : {c.summary, c.verdict})
        EXPECT_LE(line.size(), 79u) << line;
}

INSTANTIATE_TEST_SUITE_P(screen_lines, overwritten_runs, testing::ValuesIn(runs_cases),
                         case_name());

// 78 columns and the extension file's count: one digit more than 79
// takes it to a line of its own.
TEST_F(printed_lines, the_summary_splits_only_past_79_columns)
{
    const std::string data = "record length 548, 1000000 confs in the conf data file,";
    EXPECT_EQ(printed([](tool_output *out) { print_summary(out, 548, 1000000, 9); }),
              data + " 9 in the extension file\n");
    EXPECT_EQ(printed([](tool_output *out) { print_summary(out, 548, 1000000, 10); }),
              data + "\n  10 in the extension file\n");
}

// A name field with no NUL in its 13 bytes of text, a tail with none in
// its 47, a path field full to its 32 bytes: each is read to its width
// and no further (byte 13 and byte 47 are the fields' terminators).
TEST(conf_text, fields_without_their_closing_nul_end_at_their_width)
{
    unsigned char record[conf_record_size];
    unsigned char extension[ext_record_size];
    std::fill(record, record + sizeof record, 'R');
    std::fill(extension, extension + sizeof extension, 'E');
    std::fill(record + name_field_offset, record + name_field_offset + name_field_width, 'N');
    std::fill(extension + name_tail_offset, extension + name_tail_offset + name_tail_width, 'T');
    std::fill(record + path_field_offset, record + path_field_offset + path_field_width, 'P');
    char shown[shown_name_max];

    EXPECT_EQ(std::string(shown, shown_name(record, extension, shown)),
              std::string(13, 'N') + std::string(47, 'T'));
    EXPECT_EQ(std::string(shown, shown_path(record, shown)), std::string(32, 'P'));
    record[name_field_offset + 5] = 0;
    extension[name_tail_offset] = 0;
    EXPECT_EQ(std::string(shown, shown_name(record, extension, shown)), "NNNNN");
}

} // namespace
