// The dry run and the viewer under the failing-call seam: every file
// call a clean run of each row of their whole-run tables makes, failed
// in turn. Neither program writes, so both files and the list stay byte
// for byte as they were whatever fails, and no handle stays open. A
// failure is never passed over: the output goes on from exactly what the
// clean run had printed at the failing call with one message naming the
// file the call was on, and the run ends failed.
//
// The dry run then ends with one verdict line, its last, that is not
// clean nor look first, and the status that verdict stands for. Calls
// made once the clean run is refused or stopped (the closes after, the
// second look at the files that gives the reason) change neither verdict
// nor status. The tool's handle of a file, closed unused as soon
// as opened for the read-only one, has nothing to report. A list whose
// size cannot be had is read as a pipe is, and warned of as one.
//
//   call    the dry run says                    the viewer says
//   open    Unable to open                      cannot open
//   size    Unable to open, cannot measure      ... is not a regular file
//   same    Unable to open                      (not asked)
//   seek    Unable to seek, cannot read conf N  cannot read, cannot read conf N
//   read    Unable to read, cannot read conf N  cannot read, cannot read conf N
//   close   Unable to read (list), write        cannot read
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/failing_calls.hpp"
#include "support/in_process.hpp"
#include "support/plan_cases.hpp"
#include "support/show_cases.hpp"

namespace {

// Whether line is prefix, a conf number and " from " then path, for a
// prefix that names a conf.
bool names_conf_and_path(const std::string &line, const std::string &prefix,
                         const std::string &path)
{
    if (line.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::size_t at = prefix.size();
    std::size_t digits = line.find_first_not_of("0123456789", at);
    return digits != at && digits != std::string::npos && line.substr(digits) == " from " + path;
}

// Whether line is a message the program may end with when a call of
// kind fails on path: the messages of the table above.
bool is_message_for(call_kind kind, int file, const std::string &line, const std::string &path,
                    const std::string &program, bool viewer)
{
    std::vector<std::string> whole;
    bool conf_read = kind == call_kind::seek || kind == call_kind::read;
    if (viewer) {
        const std::string lead = program + ": ";
        if (kind == call_kind::open)
            whole = {lead + "cannot open " + path};
        if (kind == call_kind::size)
            whole = {lead + path + " is not a regular file"};
        if (conf_read || kind == call_kind::close)
            whole = {lead + "cannot read " + path};
        return std::find(whole.begin(), whole.end(), line) != whole.end() ||
               (conf_read && names_conf_and_path(line, lead + "cannot read conf ", path));
    }
    switch (kind) {
    case call_kind::open:
    case call_kind::same:
        whole = {"Unable to open " + path};
        break;
    case call_kind::size:
        whole = {"Unable to open " + path, program + ": cannot measure " + path};
        break;
    case call_kind::seek:
        whole = {"Unable to seek " + path, program + ": cannot read " + path};
        break;
    case call_kind::read:
        whole = {"Unable to read " + path, program + ": cannot read " + path};
        break;
    default:
        whole = {(file == 2 ? "Unable to read " : "Unable to write ") + path};
    }
    return std::find(whole.begin(), whole.end(), line) != whole.end() ||
           (conf_read && names_conf_and_path(line, program + ": cannot read conf ", path));
}

// The line of text that starts at at.
std::string line_at(const std::string &text, std::size_t at)
{
    std::size_t end = text.find('\n', at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::vector<std::string> verdict_lines(const std::string &out)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < out.size(); at = out.find('\n', at) + 1) {
        if (out.compare(at, 9, "verdict: ") == 0)
            lines.push_back(line_at(out, at));
        if (out.find('\n', at) == std::string::npos)
            break;
    }
    return lines;
}

// The verdict a status stands for, by its first words.
const char *verdict_of(plan_status status)
{
    switch (status) {
    case plan_status::refused:
        return "verdict: refused: ";
    case plan_status::stopped:
        return "verdict: stops at ";
    case plan_status::trouble:
        return "verdict: unknown: ";
    case plan_status::overwrites_or_warnings:
        return "verdict: ";
    default:
        return "verdict: clean: ";
    }
}

// Whether the call at index of log is the close of a handle opened only
// to be replaced at once by a read-only one of the same file.
bool closes_an_unused_handle(const std::vector<file_call> &log, std::size_t index)
{
    return log[index].kind == call_kind::close && index + 1 < log.size() &&
           log[index + 1].kind == call_kind::open && log[index + 1].file == log[index].file;
}

// Where a refused or stopped clean run printed its message: calls made
// after that cannot change how the run ends. npos for a run that ends
// clean or with warnings.
std::size_t decided_at(const std::string &out, plan_status status)
{
    if (status != plan_status::refused && status != plan_status::stopped)
        return std::string::npos;
    for (std::size_t at = 0; at < out.size(); at = out.find('\n', at) + 1) {
        if (out.compare(at, 7, "Unable ") == 0)
            return at;
        if (out.find('\n', at) == std::string::npos)
            break;
    }
    return std::string::npos;
}

class plan_failing_call : public conf_fixture, public testing::WithParamInterface<plan_case> {
protected:
    std::pair<plan_result, std::vector<file_call>> run_row(call_kind kind, int nth)
    {
        const plan_case &row = GetParam();
        lay_out(row.files, row.list);
        failing_calls calls({data_path, ext_path, list_path}, kind, nth);
        plan_result result =
            plan_in_process({data_path, ext_path, list_path, row.template_conf, row.start}, dir);
        return {result, calls.log()};
    }
};

TEST_P(plan_failing_call, is_reported_and_changes_nothing)
{
    const plan_case &row = GetParam();
    const std::string paths[] = {data_path, ext_path, list_path};
    const auto clean_run = run_row(call_kind::open, 0);
    const plan_result &clean = clean_run.first;
    const std::vector<file_call> &log = clean_run.second;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(clean.status, row.status);
    std::size_t decided = decided_at(clean.out, clean.status);

    for_each_call_to_fail(log, [&](std::size_t index, const file_call &call, int nth) {
        const call_kind kind = call.kind;
        plan_result failed = run_row(kind, nth).first;
        std::size_t printed = static_cast<std::size_t>(call.printed);

        std::vector<std::string> verdicts = verdict_lines(failed.out);
        ASSERT_EQ(verdicts.size(), 1u) << failed.out;
        EXPECT_EQ(line_at(failed.out, failed.out.rfind('\n', failed.out.size() - 2) + 1),
                  verdicts[0])
            << "the verdict is the last line";
        EXPECT_EQ(verdicts[0].compare(0, std::string(verdict_of(failed.status)).size(),
                                      verdict_of(failed.status)),
                  0)
            << verdicts[0];
        if (kind == call_kind::size && call.file == 2) {
            // False stands for a pipe too: the run goes on as for one.
            if (failed.out != clean.out) {
                EXPECT_NE(failed.out.find("\nwarning: the list is a pipe or a device"),
                          std::string::npos)
                    << failed.out;
                EXPECT_EQ(failed.status, plan_status::overwrites_or_warnings);
            }
        } else if ((decided != std::string::npos && printed > decided) ||
                   closes_an_unused_handle(log, index)) {
            EXPECT_EQ(failed.status, clean.status);
            EXPECT_EQ(verdicts[0], verdict_lines(clean.out).at(0));
        } else {
            EXPECT_TRUE(failed.status == plan_status::refused ||
                        failed.status == plan_status::stopped ||
                        failed.status == plan_status::trouble)
                << failed.out;
            EXPECT_EQ(failed.out.substr(0, printed), clean.out.substr(0, printed));
            EXPECT_TRUE(is_message_for(kind, call.file, line_at(failed.out, printed),
                                       paths[call.file], "vantoris-plan", false))
                << failed.out;
        }
        EXPECT_EQ(failed.err, "");
        expect_files(row.files);
        EXPECT_EQ(read_bytes(list_path), row.list);
    });
}

// The runs of the dry run's tables: each kind of run, and each list
// warning, whose Ctrl-Z rows read the list on past the run's end.
std::vector<plan_case> plan_runs()
{
    std::vector<plan_case> rows = plan_cases();
    for (const plan_list_case &c : plan_list_cases())
        rows.push_back({c.name, plan_three_confs(), c.list, "1", "3", "", c.status});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(seam, plan_failing_call, testing::ValuesIn(plan_runs()), case_name());

// The viewer's rows that get as far as the files.
std::vector<show_case> show_rows_with_files()
{
    std::vector<show_case> rows;
    for (const show_case &c : show_cases())
        if (c.exit_status != 2 && c.args.size() >= 2)
            rows.push_back(c);
    return rows;
}

class show_failing_call : public conf_fixture, public testing::WithParamInterface<show_case> {
protected:
    std::pair<show_result, std::vector<file_call>> run_row(call_kind kind, int nth)
    {
        const show_case &row = GetParam();
        lay_out(row.files, "");
        std::vector<std::string> args;
        for (std::string arg : row.args) {
            for (const auto &[mark, path] :
                 {std::pair<std::string, std::string>{"{data}", data_path},
                  {"{ext}", ext_path},
                  {"{dir}", dir}})
                if (arg.compare(0, mark.size(), mark) == 0)
                    arg.replace(0, mark.size(), path);
            args.push_back(arg);
        }
        failing_calls calls({data_path, ext_path, dir + "/missing"}, kind, nth);
        show_result result = show_in_process(args, dir);
        return {result, calls.log()};
    }
};

TEST_P(show_failing_call, is_reported_and_changes_nothing)
{
    const show_case &row = GetParam();
    const std::string paths[] = {data_path, ext_path, dir + "/missing"};
    const auto clean_run = run_row(call_kind::open, 0);
    const show_result &clean = clean_run.first;
    const std::vector<file_call> &log = clean_run.second;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(clean.status == show_status::done ? 0 : 1, row.exit_status);

    for_each_call_to_fail(log, [&](std::size_t, const file_call &call, int nth) {
        const call_kind kind = call.kind;
        show_result failed = run_row(kind, nth).first;

        EXPECT_EQ(failed.status, show_status::failed);
        if (clean.status == show_status::failed && kind == call_kind::close) {
            // The first failure is the one reported.
            EXPECT_EQ(failed.out, clean.out);
            EXPECT_EQ(failed.err, clean.err);
        } else {
            EXPECT_EQ(failed.out, clean.out.substr(0, static_cast<std::size_t>(call.printed)));
            std::string last =
                failed.err.empty() ? "" : failed.err.substr(0, failed.err.size() - 1);
            last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
            EXPECT_TRUE(
                is_message_for(kind, call.file, last, paths[call.file], "vantoris-show", true))
                << failed.err;
        }
        expect_files(row.files);
    });
}

INSTANTIATE_TEST_SUITE_P(seam, show_failing_call, testing::ValuesIn(show_rows_with_files()),
                         case_name());

} // namespace
