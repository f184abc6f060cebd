// The dry run in-process on real files: its exact listing, summary,
// warnings and status for each kind of run, the same conf numbers as
// the tool then prints on every case of the whole-run tables, and not a
// byte of either file changed.
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/messages.hpp"
#include "host/file_calls.hpp"
#include "plan/list_bytes.hpp"
#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/in_process.hpp"
#include "support/plan_cases.hpp"
#include "support/progress.hpp"
#include "support/run_cases.hpp"

namespace {

std::string with_paths(std::string text, const std::string &data, const std::string &ext)
{
    const std::pair<std::string, std::string> marks[] = {{"{data}", data}, {"{ext}", ext}};
    for (const auto &[mark, path] : marks)
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, mark.size(), path);
    return text;
}

class dry_run : public conf_fixture {
protected:
    plan_result plan(const std::string &template_conf, const std::string &start)
    {
        return plan_in_process({data_path, ext_path, list_path, template_conf, start}, dir);
    }

    std::string paths(const std::string &text) { return with_paths(text, data_path, ext_path); }
};

class plan_table : public dry_run, public testing::WithParamInterface<plan_case> {};

TEST_P(plan_table, lists_what_the_tool_would_do_and_changes_nothing)
{
    const plan_case &c = GetParam();
    lay_out(c.files, c.list);

    plan_result result = plan(c.template_conf, c.start);
    EXPECT_EQ(result.out, paths(c.out));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, c.status);
    expect_files(c.files);
    EXPECT_EQ(read_bytes(list_path), c.list);
}

INSTANTIATE_TEST_SUITE_P(plan, plan_table, testing::ValuesIn(plan_cases()), case_name());

class plan_list : public dry_run, public testing::WithParamInterface<plan_list_case> {};

TEST_P(plan_list, warns_of_a_list_probably_not_meant)
{
    const plan_list_case &c = GetParam();
    lay_out(plan_three_confs(), c.list);

    plan_result result = plan("1", "3");
    int names = 0;
    for (std::size_t at = 0; (at = c.rows.find('\n', at)) != std::string::npos; at++)
        names++;
    EXPECT_EQ(result.out, paths(plan_header + c.rows + plan_made(names) + c.findings));
    EXPECT_EQ(result.status, c.status);
    expect_files(plan_three_confs());
}

INSTANTIATE_TEST_SUITE_P(plan, plan_list, testing::ValuesIn(plan_list_cases()), case_name());

// Confs 0 to 20 with every odd one a gap conf: ten runs of one
// overwritten conf each, of which the summary names eight.
TEST_F(dry_run, names_eight_runs_of_overwritten_confs_then_more)
{
    conf_files base = plan_three_confs();
    conf_files files = {base.data.substr(0, 2), ""};
    bytes list;
    for (int conf = 0; conf <= 20; conf++) {
        expect_conf(&files, base, 0, conf, conf % 2 == 0 ? "OLD" : "", "");
        list += "NEW\n";
    }
    for (int conf = 1; conf <= 20; conf += 2) {
        files.data.replace(2 + static_cast<std::size_t>(conf) * 548, 548, bytes(548, '\0'));
        files.ext.replace(static_cast<std::size_t>(conf) * 256, 256, bytes(256, '\0'));
    }
    lay_out(files, list);

    plan_result result = plan("0", "0");
    EXPECT_NE(result.out.find("\noverwritten: 11 (0, 2, 4, 6, 8, 10, 12, 14, and more: see the "
                              "listing)\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.status, plan_status::look);
    expect_files(files);
}

TEST_F(dry_run, wrong_argument_count_is_a_usage_error)
{
    lay_out(plan_three_confs(), "A\n");
    for (std::size_t count : {0u, 4u, 6u}) {
        std::vector<std::string> args = {data_path, ext_path, list_path, "1", "3", "4"};
        args.resize(count);
        plan_result result = plan_in_process(args, dir);
        EXPECT_EQ(result.status, plan_status::usage) << count << " arguments";
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "usage: vantoris-plan cnames.@@@ cnames.add conflist templateconf startconf\n");
    }
}

TEST(plan_status, each_has_its_exit_status)
{
    EXPECT_EQ(plan_exit_status(plan_status::clean), 0);
    EXPECT_EQ(plan_exit_status(plan_status::look), 3);
    EXPECT_EQ(plan_exit_status(plan_status::refused), 1);
    EXPECT_EQ(plan_exit_status(plan_status::usage), 2);
}

// The host's calls, watched: which handles came from a read-only open,
// which reads and seeks went through any other, and every write.
std::set<int> read_only_handles;
int other_reads = 0;
int writes = 0;

bool watched_open_read_only(const char *path, int *handle)
{
    bool opened = host_file_calls.open_read_only(path, handle);
    if (opened)
        read_only_handles.insert(*handle);
    return opened;
}

bool watched_seek(int handle, std::uint64_t position)
{
    other_reads += read_only_handles.count(handle) == 0 ? 1 : 0;
    return host_file_calls.seek(handle, position);
}

long long watched_read(int handle, void *buffer, std::size_t size)
{
    other_reads += read_only_handles.count(handle) == 0 ? 1 : 0;
    return host_file_calls.read(handle, buffer, size);
}

bool watched_write_at(int handle, std::uint64_t position, const void *data, std::size_t size)
{
    writes++;
    return host_file_calls.write_at(handle, position, data, size);
}

bool watched_close(int handle)
{
    read_only_handles.erase(handle);
    return host_file_calls.close(handle);
}

TEST_F(dry_run, reads_through_read_only_handles_and_writes_nothing)
{
    file_calls watched = host_file_calls;
    watched.open_read_only = watched_open_read_only;
    watched.seek = watched_seek;
    watched.read = watched_read;
    watched.write_at = watched_write_at;
    watched.close = watched_close;
    lay_out(plan_three_confs(), "ALPHA\nBETA\nGAMMA\n");
    other_reads = writes = 0;

    file_calls_in_use = &watched;
    plan_result result = plan("1", "1"); // reads confs 1 and 2 to name them
    file_calls_in_use = &host_file_calls;
    EXPECT_EQ(result.status, plan_status::look);
    EXPECT_NE(result.out.find("C:\\CONFS\\2                        Amiga\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(other_reads, 0);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(read_only_handles.empty()) << "a read-only handle left open";
}

// The numbers a listing names, in order, and the line after its rows.
std::vector<std::int64_t> listed_confs(const std::string &out, std::string *after)
{
    std::vector<std::int64_t> confs;
    std::size_t at = out.compare(0, plan_header.size(), plan_header) == 0 ? plan_header.size() : 0;
    for (std::size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
        std::size_t first = out.find_first_not_of(' ', at);
        std::size_t digits = out.find_first_not_of("-0123456789", first);
        if (digits == first || digits > end || out.compare(digits, 2, "  ") != 0)
            break;
        confs.push_back(std::stoll(out.substr(first, digits - first)));
    }
    *after = out.substr(at, out.find('\n', at) - at);
    return confs;
}

// The plan, then the tool, on one row of the whole-run tables: the plan
// changes no byte, and names the confs the tool then makes, and the
// tool's message where the tool refuses or stops.
void expect_plan_agrees(const std::string &dir, const run_input &input,
                        const std::vector<std::string> &args)
{
    plan_result plan = plan_in_process(args, dir);
    EXPECT_EQ(read_bytes(args[0]), input.files.data) << "the plan wrote the conf data file";
    EXPECT_EQ(read_bytes(args[1]), input.files.ext) << "the plan wrote the extension file";
    run_result tool = run_in_process(args, dir + "/tool.out");
    std::string message;
    std::string after_rows;
    std::vector<std::int64_t> numbers =
        reported_confs(tool.out, std::string(banner_line) + "\n", &message);
    EXPECT_EQ(listed_confs(plan.out, &after_rows), numbers);
    if (tool.status == run_status::done) {
        EXPECT_NE(plan.status, plan_status::refused) << plan.out;
        EXPECT_EQ(after_rows.substr(0, 12), "confs made: ");
    } else {
        EXPECT_EQ(plan.status, plan_status::refused) << plan.out;
        EXPECT_EQ(after_rows, message);
    }
}

class plan_agrees_path : public dry_run, public testing::WithParamInterface<path_case> {};

TEST_P(plan_agrees_path, with_the_tool)
{
    run_input input = input_of(GetParam());
    lay_out(input.files, input.list);
    expect_plan_agrees(dir, input,
                       {data_path, ext_path, list_path, input.template_conf, input.start});
}

INSTANTIATE_TEST_SUITE_P(plan, plan_agrees_path, testing::ValuesIn(path_cases()), case_name());

class plan_agrees_refusal : public dry_run, public testing::WithParamInterface<refusal_case> {};

TEST_P(plan_agrees_refusal, with_the_tool)
{
    const refusal_case &c = GetParam();
    run_input input = input_of(c);
    lay_out(input.files, input.list, c.missing);
    std::vector<std::string> args = {data_path, ext_path, list_path, input.template_conf,
                                     input.start};
    plan_result plan = plan_in_process(args, dir);
    EXPECT_EQ(plan.status, plan_status::refused);
    EXPECT_EQ(plan.out, c.message + args[static_cast<std::size_t>(c.named)] + "\n");
    if ((c.missing & data_file_missing) == 0) {
        EXPECT_EQ(read_bytes(data_path), c.data);
    }
    if ((c.missing & ext_file_missing) == 0) {
        EXPECT_EQ(read_bytes(ext_path), c.ext);
    }
}

INSTANTIATE_TEST_SUITE_P(plan, plan_agrees_refusal, testing::ValuesIn(refusal_cases()),
                         case_name());

class plan_agrees_unmakeable : public dry_run,
                               public testing::WithParamInterface<unmakeable_case> {};

TEST_P(plan_agrees_unmakeable, with_the_tool)
{
    run_input input = input_of(GetParam());
    lay_out(input.files, input.list);
    expect_plan_agrees(dir, input,
                       {data_path, ext_path, list_path, input.template_conf, input.start});
}

INSTANTIATE_TEST_SUITE_P(plan, plan_agrees_unmakeable, testing::ValuesIn(unmakeable_cases()),
                         case_name());

struct sequence_case {
    const char *name;
    std::string kept;
    bool inside;
};

std::ostream &operator<<(std::ostream &out, const sequence_case &c)
{
    return out << c.name;
}

class cut_sequence : public testing::TestWithParam<sequence_case> {};

TEST_P(cut_sequence, is_told_from_a_whole_character)
{
    const sequence_case &c = GetParam();
    EXPECT_EQ(cut_inside_sequence(c.kept.data(), c.kept.size()), c.inside);
}

const sequence_case sequence_cases[] = {
    {"ascii", "abc", false},
    {"two_byte_whole", "a\xc3\xa9", false},
    {"two_byte_lead_only", "a\xc3", true},
    {"three_byte_two_of_three", "a\xe2\x82", true},
    {"three_byte_whole", "a\xe2\x82\xac", false},
    {"four_byte_three_of_four", "a\xf0\x9f\x98", true},
    {"four_byte_whole", "a\xf0\x9f\x98\x80", false},
    // Not UTF-8 at all: continuation bytes with no lead, a Latin-1 name.
    {"stray_continuations", "\x80\x80\x80\x80", false},
    {"latin1_last_byte", "caf\xe9", true},
};

INSTANTIATE_TEST_SUITE_P(plan, cut_sequence, testing::ValuesIn(sequence_cases), case_name());

} // namespace
