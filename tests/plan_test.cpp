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

#include "conffiles/file_calls.hpp"
#include "plan/list_bytes.hpp"
#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/in_process.hpp"
#include "support/progress.hpp"
#include "support/run_cases.hpp"

namespace {

const std::string header =
    "   conf  name                                      path                              today\n";

// A listing line: number right-aligned in 7, name in 40, path in 32.
std::string row(const std::string &number, const std::string &name, const std::string &path,
                const std::string &today)
{
    return std::string(7 - number.size(), ' ') + number + "  " + name +
           std::string(name.size() < 40 ? 40 - name.size() : 0, ' ') + "  " + path +
           std::string(path.size() < 32 ? 32 - path.size() : 0, ' ') + "  " + today + "\n";
}

// Confs 0 to 2, named, as the tool leaves them; every other byte of a
// record is its template's pattern.
conf_files three_confs()
{
    conf_files base = {conf_data_image(548, 1), ext_image(1)};
    conf_files files = {base.data.substr(0, 2), ""};
    expect_conf(&files, base, 0, 0, "Main Board", "C:\\CONFS\\0");
    expect_conf(&files, base, 0, 1, "Support", "C:\\CONFS\\1");
    expect_conf(&files, base, 0, 2, "Amiga", "C:\\CONFS\\2");
    return files;
}

// Conf 1 as a gap: both its records zero bytes.
conf_files with_gap_conf()
{
    conf_files files = three_confs();
    files.data.replace(2 + 548, 548, std::string(548, '\0'));
    files.ext.replace(256, 256, std::string(256, '\0'));
    return files;
}

// The extension file lacks conf 2's record.
conf_files ext_one_short()
{
    conf_files files = three_confs();
    files.ext.resize(2 * 256);
    return files;
}

struct plan_case {
    const char *name;
    conf_files files;
    bytes list;
    std::string template_conf;
    std::string start;
    std::string out; // {data} and {ext} stand for the paths
    plan_status status;
};

std::ostream &operator<<(std::ostream &out, const plan_case &c)
{
    return out << c.name;
}

const std::string two_new = row("3", "ALPHA", "C:\\CONFS\\3", "new") +
                            row("4", "BETA", "C:\\CONFS\\4", "new") +
                            "confs made: 2 (3 to 4)\noverwritten: none\ngap confs: none\n"
                            "{data} grows from 1646 to 2742 bytes\n"
                            "{ext} grows from 768 to 1280 bytes\n";
const std::string name_61 = std::string(60, 'N') + "X";
// 59 bytes, then the two of a UTF-8 e acute: the 60th byte is its first.
const std::string name_utf8 = std::string(59, 'U') + "\xc3\xa9";

const std::vector<plan_case> &plan_cases()
{
    static const std::vector<plan_case> cases = {
        {"clean", three_confs(), "ALPHA\r\nBETA\r\n", "1", "3", header + two_new,
         plan_status::clean},
        {"overwriting", three_confs(), "ALPHA\r\nBETA\r\nGAMMA\r\n", "1", "1",
         header + row("1", "ALPHA", "C:\\CONFS\\1", "overwrites Support") +
             row("2", "BETA", "C:\\CONFS\\2", "overwrites Amiga") +
             row("3", "GAMMA", "C:\\CONFS\\3", "new") +
             "confs made: 3 (1 to 3)\noverwritten: 2 (1 to 2)\ngap confs: none\n"
             "{data} grows from 1646 to 2194 bytes\n{ext} grows from 768 to 1024 bytes\n",
         plan_status::look},
        // A gap conf of today is filled, not overwritten; the ranges skip it.
        {"over_a_gap_conf", with_gap_conf(), "A\nB\nC\n", "0", "0",
         header + row("0", "A", "C:\\CONFS\\0", "overwrites Main Board") +
             row("1", "B", "C:\\CONFS\\1", "gap") +
             row("2", "C", "C:\\CONFS\\2", "overwrites Amiga") +
             "confs made: 3 (0 to 2)\noverwritten: 2 (0, 2)\ngap confs: none\n"
             "{data} stays 1646 bytes\n{ext} stays 768 bytes\n",
         plan_status::look},
        {"part_of_a_conf", ext_one_short(), "A\n", "0", "2",
         header + row("2", "A", "C:\\CONFS\\2", "overwrites part of a conf") +
             "confs made: 1 (2)\noverwritten: 1 (2)\ngap confs: none\n"
             "{data} stays 1646 bytes\n{ext} grows from 512 to 768 bytes\n",
         plan_status::look},
        {"gap", three_confs(), "A\n", "1", "6",
         header + row("6", "A", "C:\\CONFS\\6", "new") +
             "confs made: 1 (6)\noverwritten: none\ngap confs: 3 (3 to 5)\n"
             "{data} grows from 1646 to 3838 bytes\n{ext} grows from 768 to 1792 bytes\n"
             "warning: gap confs: 3, the first conf 3; the run skips them; they hold zero "
             "bytes\n",
         plan_status::look},
        {"empty_list", three_confs(), "", "1", "3",
         header + "confs made: none\noverwritten: none\ngap confs: none\n"
                  "{data} stays 1646 bytes\n{ext} stays 768 bytes\n",
         plan_status::clean},
        {"refused", three_confs(), "A\n", "3", "3", "Unable to read {data}\n",
         plan_status::refused},
        {"stops_at_a_conf_it_cannot_make", three_confs(), "A\nB\n", "1", "2147483647",
         header + "Unable to make conf 2147483647\n", plan_status::refused},
    };
    return cases;
}

// Each warning and note alone, from a list of ALPHA and BETA to make as
// confs 3 and 4 (clean) but for the one fault; the listing is the rows
// of whatever names the fault leaves.
struct list_case {
    const char *name;
    bytes list;
    std::string rows;
    std::string findings;
    plan_status status;
};

std::ostream &operator<<(std::ostream &out, const list_case &c)
{
    return out << c.name;
}

std::string made(int count)
{
    return count == 1 ? "confs made: 1 (3)\noverwritten: none\ngap confs: none\n"
                        "{data} grows from 1646 to 2194 bytes\n{ext} grows from 768 to 1024 "
                        "bytes\n"
                      : "confs made: 2 (3 to 4)\noverwritten: none\ngap confs: none\n"
                        "{data} grows from 1646 to 2742 bytes\n{ext} grows from 768 to 1280 "
                        "bytes\n";
}

const std::string alpha = row("3", "ALPHA", "C:\\CONFS\\3", "new");
const std::string alpha_beta = alpha + row("4", "BETA", "C:\\CONFS\\4", "new");

const std::vector<list_case> &list_cases()
{
    static const std::vector<list_case> cases = {
        {"name_cut_at_60", "ALPHA\n" + name_61 + "\n",
         alpha + row("4", std::string(60, 'N'), "C:\\CONFS\\4", "new"),
         "warning: names cut at 60 bytes: 1, the first conf 4; only a name's first 60 bytes are "
         "stored\n",
         plan_status::look},
        // 60 bytes and trailing blanks: nothing of the name is lost.
        {"name_of_60_and_blanks_is_not_cut", std::string(60, 'N') + " \t \nBETA\n",
         row("3", std::string(60, 'N'), "C:\\CONFS\\3", "new") +
             row("4", "BETA", "C:\\CONFS\\4", "new"),
         "", plan_status::clean},
        {"name_cut_inside_a_utf8_character", "ALPHA\n" + name_utf8 + "\n",
         alpha + row("4", std::string(59, 'U') + "\\xC3", "C:\\CONFS\\4", "new"),
         "warning: names cut at 60 bytes: 1, the first conf 4; only a name's first 60 bytes are "
         "stored\n"
         "warning: names cut inside a UTF-8 character: 1, the first conf 4; their last bytes "
         "are part of a character\n",
         plan_status::look},
        // UTF-16 with its byte order mark: the first line's text ends at
        // the NUL after its first letter, and every later line starts with
        // a NUL and is blank.
        {"utf16_list",
         bytes("\xff\xfe"
               "A\0L\0\r\0\n\0B\0\r\0\n\0",
               16),
         row("3", "\\xFF\\xFEA", "C:\\CONFS\\3", "new"),
         "warning: NUL bytes in the list: 7; saved as UTF-16? A line's text ends at its first "
         "NUL\n"
         "note: blank lines: 1; they take no number\n"
         "note: the last line has no line end; it is read all the same\n",
         plan_status::look},
        {"bare_cr_line_ends", "ALPHA\rBETA\r", row("3", "ALPHABETA", "C:\\CONFS\\3", "new"),
         "warning: CRs with no LF after them: 2; a CR ends no line, so the lines on either "
         "side make one name\n"
         "note: the last line has no line end; it is read all the same\n",
         plan_status::look},
        {"control_bytes", "AL\x01PHA\nBE\x7fTA\n",
         row("3", "AL\\x01PHA", "C:\\CONFS\\3", "new") +
             row("4", "BE\\x7FTA", "C:\\CONFS\\4", "new"),
         "warning: control bytes in the list: 2; bytes below 20h but tab, CR and LF, and 7Fh, "
         "are not text\n",
         plan_status::look},
        {"blank_lines_are_a_note", "\r\nALPHA\r\n \t\r\n\r\nBETA\r\n", alpha_beta,
         "note: blank lines: 3; they take no number\n", plan_status::clean},
        {"last_line_without_line_end_is_a_note", "ALPHA\r\nBETA", alpha_beta,
         "note: the last line has no line end; it is read all the same\n", plan_status::clean},
        // A Ctrl-Z ends the data: what follows it is no fault of the list's.
        {"bytes_after_ctrl_z_do_not_count", bytes("ALPHA\r\nBETA\r\n\x1a\x01\r\0", 17), alpha_beta,
         "", plan_status::clean},
        // The list is read in 512-byte blocks: a CR LF split between two,
        // the CR at byte 511, is one line end still.
        {"cr_lf_across_blocks", std::string(506, ' ') + "ALPHA\r\nBETA\n", alpha_beta, "",
         plan_status::clean},
        {"tab_in_a_name_is_text", "AL\tPHA\nBETA\n",
         row("3", "AL\\x09PHA", "C:\\CONFS\\3", "new") + row("4", "BETA", "C:\\CONFS\\4", "new"),
         "", plan_status::clean},
    };
    return cases;
}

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

class plan_list : public dry_run, public testing::WithParamInterface<list_case> {};

TEST_P(plan_list, warns_of_a_list_probably_not_meant)
{
    const list_case &c = GetParam();
    lay_out(three_confs(), c.list);

    plan_result result = plan("1", "3");
    int names = 0;
    for (std::size_t at = 0; (at = c.rows.find('\n', at)) != std::string::npos; at++)
        names++;
    EXPECT_EQ(result.out, paths(header + c.rows + made(names) + c.findings));
    EXPECT_EQ(result.status, c.status);
    expect_files(three_confs());
}

INSTANTIATE_TEST_SUITE_P(plan, plan_list, testing::ValuesIn(list_cases()), case_name());

TEST_F(dry_run, wrong_argument_count_is_a_usage_error)
{
    lay_out(three_confs(), "A\n");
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
    lay_out(three_confs(), "ALPHA\nBETA\nGAMMA\n");
    other_reads = writes = 0;

    file_calls_in_use = &watched;
    plan_result result = plan("1", "1"); // reads confs 1 and 2 to name them
    file_calls_in_use = &host_file_calls;
    EXPECT_EQ(result.status, plan_status::look);
    EXPECT_NE(result.out.find("overwrites Amiga"), std::string::npos) << result.out;
    EXPECT_EQ(other_reads, 0);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(read_only_handles.empty()) << "a read-only handle left open";
}

// The numbers a listing names, in order, and the line after its rows.
std::vector<std::int64_t> listed_confs(const std::string &out, std::string *after)
{
    std::vector<std::int64_t> confs;
    std::size_t at = out.compare(0, header.size(), header) == 0 ? header.size() : 0;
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
    std::vector<std::int64_t> numbers = reported_confs(tool.out, "VANTORIS 1.01\n", &message);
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
    lay_out(input.files, input.list);
    if (c.data_missing)
        remove_tree(data_path);
    if (c.ext_missing)
        remove_tree(ext_path);
    if (c.list_missing)
        remove_tree(list_path);
    std::vector<std::string> args = {data_path, ext_path, list_path, input.template_conf,
                                     input.start};
    plan_result plan = plan_in_process(args, dir);
    EXPECT_EQ(plan.status, plan_status::refused);
    EXPECT_EQ(plan.out, c.message + args[static_cast<std::size_t>(c.named)] + "\n");
    if (!c.data_missing) {
        EXPECT_EQ(read_bytes(data_path), c.data);
    }
    if (!c.ext_missing) {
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
