// A host application that holds the record files open across a run,
// under FreeDOS: HOLD.COM opens them deny-none, runs a program by EXEC,
// then reads each file whole through its own handle, writes a byte of
// conf 0 through it and closes it. DOS keeps a copy of the size for each
// open and writes it into the directory at the close: the host's old
// size would cut off every conf the run made. After each row both files
// hold every conf printed, as the native tool makes it, the host's
// reads saw them, and the disk passes a check.
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "freedos/fat_image.hpp"
#include "freedos/freedos_paths.hpp"
#include "freedos/single_run.hpp"
#include "freedos/standing_confs.hpp"
#include "support/dos_cases.hpp"
#include "support/dos_reference.hpp"
#include "support/run_cases.hpp"

namespace {

enum class program { tool, viewer, dry_run };

struct held_row {
    const char *name;
    program runs;
    int names;       // in the list
    bool data_only;  // the host holds the conf data file alone
    bool disk_fills; // 36 KiB free: the run stops part way
};

std::ostream &operator<<(std::ostream &out, const held_row &row)
{
    return out << row.name;
}

const held_row rows[] = {
    {"tool_10_names", program::tool, 10, false, false},
    {"tool_200_names", program::tool, 200, false, false},
    {"tool_stopped_by_a_full_disk", program::tool, 200, false, true},
    {"tool_with_the_data_file_alone_held", program::tool, 10, true, false},
    {"viewer", program::viewer, 10, false, false},
    {"dry_run", program::dry_run, 10, false, false},
};

const int batch_confs = 64;

single_run run_of(const held_row &row)
{
    single_run run;
    run.files = ten_confs();
    run.list = numbered_names(row.names);
    std::string files = dos_data_name;
    if (!row.data_only)
        files += std::string(",") + dos_ext_name;
    const char *name = row.runs == program::tool     ? "VANTORIS.COM"
                       : row.runs == program::viewer ? "VANSHOW.COM"
                                                     : "VANPLAN.COM";
    run.program = "A:\\HOLD.COM A:\\HOST.TXT " + files + " A:\\" + name;
    run.programs = {
        {"HOLD.COM", paths.hold}, {"VANSHOW.COM", paths.show_com}, {"VANPLAN.COM", paths.plan_com}};
    run.args = {dos_data_name, dos_ext_name};
    if (row.runs != program::viewer)
        run.args.insert(run.args.end(), {dos_list_name, "5", "10"});
    return run;
}

// What the host saw of one file: its line of HOST.TXT.
struct host_view {
    std::string name;
    std::uint64_t opened = 0;
    std::uint64_t after = 0;
    std::string hash;
    std::string rest; // "failed" when a step failed
};

bool host_line(const bytes &report, const std::string &name, host_view *view)
{
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        if (fields >> view->name >> view->opened >> view->after >> view->hash &&
            view->name == name) {
            fields >> view->rest;
            return true;
        }
    }
    return false;
}

// The host saw the file at open as it was laid out, and after the run as
// the run left it (before its own byte), and its write and close went
// through: then its byte is put back in file, for the comparisons.
void expect_host_saw(const bytes &report, const std::string &name, const bytes &before, bytes *file)
{
    host_view view;
    ASSERT_TRUE(host_line(report, name, &view)) << report;
    EXPECT_EQ(view.rest, "") << name << ": the host's read, write or close failed";
    EXPECT_EQ(view.opened, before.size()) << name;
    ASSERT_GT(file->size(), 2u) << name;
    EXPECT_EQ((*file)[2], 'H') << name << ": the host's byte of conf 0 was lost";
    (*file)[2] = before[2];
    EXPECT_EQ(view.after, file->size()) << name << ": the host's handle missed the run's end";
    EXPECT_EQ(view.hash, fnv_hash(*file)) << name << ": the host read other bytes";
}

class freedos_held_open : public testing::TestWithParam<held_row> {};

TEST_P(freedos_held_open, keeps_every_printed_conf_and_shows_it_to_the_host)
{
    const held_row &row = GetParam();
    const single_run run = run_of(row);
    single_result result = run_on_freedos(std::string("held_") + row.name, run,
                                          row.disk_fills ? fill_but<36> : nullptr);
    ASSERT_EQ(result.failure, "");
    const bytes report = read_bytes(result.dir + "/back_a/HOST.TXT");
    expect_host_saw(report, dos_data_name, run.files.data, &result.files.data);
    if (!row.data_only)
        expect_host_saw(report, dos_ext_name, run.files.ext, &result.files.ext);
    std::string check;
    EXPECT_TRUE(disk_consistent(fat_disk{result.dir + "/data.img", 0}, &check)) << check;
    if (row.runs == program::dry_run) {
        for (const char *name : {dos_data_name, dos_ext_name})
            EXPECT_NE(result.out.find(std::string("\r\nwarning: ") + name +
                                      " held open by another program\r\n  it sees each conf as "
                                      "the run commits it; let it not grow the file meanwhile\r\n"),
                      std::string::npos)
                << result.out;
    }
    if (row.runs != program::tool) {
        EXPECT_EQ(result.status, row.runs == program::dry_run ? 3 : 0) << result.out;
        EXPECT_TRUE(unchanged(result.files, run.files));
        return;
    }
    printed_run printed = parse_output(result.out);
    const auto standing = static_cast<int>(printed.numbers.size());
    EXPECT_EQ(result.status, row.disk_fills ? 1 : 0) << result.out;
    if (row.disk_fills) {
        EXPECT_GT(standing, 0) << result.out;
        EXPECT_LT(standing, row.names) << result.out;
    } else {
        EXPECT_EQ(standing, row.names) << result.out;
    }
    for (int i = 0; i < standing; i++)
        EXPECT_EQ(printed.numbers[static_cast<std::size_t>(i)], 10 + i) << result.out;
    conf_files native = native_after(run.files, run.list, standing, "5", "10");
    EXPECT_TRUE(
        same_but_confs(result.files, native, 10 + standing, row.disk_fills ? batch_confs : 0));
}

INSTANTIATE_TEST_SUITE_P(freedos, freedos_held_open, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<held_row> &row) {
                             return std::string(row.param.name);
                         });

} // namespace
