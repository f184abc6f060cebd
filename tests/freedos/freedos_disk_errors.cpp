// A disk that fails part way under a real DOS kernel, which keeps
// writes in its buffers and reports the disk's error at a later call:
// the run must end with the failing file's message and ERRORLEVEL 1,
// and the numbers printed must be exactly the confs that stand whole in
// both files, as the native tool makes them: nothing else may differ
// from the native tool's files but the records of the conf after the
// last number, which the failed write may leave cut. Where the disk
// fills, VANPLAN.COM on the same disk just before must say where the
// run stops, with ERRORLEVEL 4.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/messages.hpp"
#include "freedos/fat_image.hpp"
#include "freedos/freedos_paths.hpp"
#include "freedos/single_run.hpp"
#include "freedos/standing_confs.hpp"
#include "support/dos_cases.hpp"
#include "support/plan_cases.hpp"
#include "support/run_cases.hpp"

namespace {

const int name_count = 200;

single_run two_hundred_names()
{
    single_run run;
    run.files = ten_confs();
    run.list = numbered_names(name_count);
    run.args = {dos_data_name, dos_ext_name, dos_list_name, "5", "10"};
    return run;
}

// Whether both files hold conf's records whole.
bool whole_in_both(const single_result &result, std::int64_t conf)
{
    auto next = static_cast<std::uint64_t>(conf + 1);
    return result.files.data.size() >= 2 + next * 548 && result.files.ext.size() >= next * 256;
}

// The run stopped with "Unable to write" and the name of either file
// (the one that failed): the confs printed stand, as the native tool
// makes them, and the conf after them does not stand whole.
void expect_stopped_after_last_number(const single_run &run, const single_result &result)
{
    ASSERT_EQ(result.failure, "");
    printed_run printed = parse_output(result.out);
    EXPECT_TRUE(printed.banner) << result.out;
    EXPECT_TRUE(printed.message == std::string("Unable to write ") + dos_data_name ||
                printed.message == std::string("Unable to write ") + dos_ext_name)
        << result.out;
    EXPECT_EQ(result.status, 1);
    const int standing = static_cast<int>(printed.numbers.size());
    for (int i = 0; i < standing; i++)
        EXPECT_EQ(printed.numbers[static_cast<std::size_t>(i)], 10 + i);
    conf_files native = native_after(run.files, run.list, standing, "5", "10");
    EXPECT_TRUE(same_but_confs(result.files, native, 10 + standing, 1));
    EXPECT_FALSE(whole_in_both(result, 10 + standing))
        << "conf " << 10 + standing << " stands whole, its number unprinted";
}

// Runs VANPLAN.COM on the same files just before VANTORIS.COM, its
// output and ERRORLEVEL to A:.
void plan_first(single_run *run)
{
    std::string line = "A:\\VANPLAN.COM";
    for (const std::string &arg : run->args)
        line += " " + arg;
    run->before = line + " > A:\\PLAN.TXT\r\necho %ERRORLEVEL% > A:\\PLANST.TXT\r\n";
    run->programs.push_back({"VANPLAN.COM", paths.plan_com});
}

// The dry run named the conf where the run stopped, listed the confs
// the run printed, and not the stop's, whose number DOS never prints,
// and said which record it may leave cut; ERRORLEVEL 4.
void expect_plan_named_the_stop(const single_result &result)
{
    const std::string a = result.dir + "/back_a";
    ASSERT_TRUE(file_exists(a + "/PLAN.TXT")) << "VANPLAN.COM did not run";
    std::string plan;
    for (char c : read_bytes(a + "/PLAN.TXT"))
        if (c != '\r')
            plan += c;
    printed_run printed = parse_output(result.out);
    const std::string stop = std::to_string(10 + printed.numbers.size());
    std::string after_rows;
    EXPECT_EQ(listed_confs(plan, &after_rows), printed.numbers) << plan;
    EXPECT_EQ(after_rows, printed.message) << plan;
    EXPECT_NE(plan.find("         cut:       conf " + stop + ": its record in the "),
              std::string::npos)
        << plan;
    std::size_t made = printed.numbers.size();
    EXPECT_NE(plan.find("verdict: stops at conf " + stop + " after making " + std::to_string(made) +
                        (made == 1 ? " conf:" : " confs:")),
              std::string::npos)
        << plan;
    EXPECT_EQ(static_cast<int>(std::strtol(read_bytes(a + "/PLANST.TXT").c_str(), nullptr, 10)), 4)
        << plan;
}

TEST(freedos_disk_error, write_protected_floppy_stops_at_the_first_conf)
{
    single_run run = two_hundred_names();
    run.read_only = true;
    single_result result = run_on_freedos("write_protected", run);
    expect_stopped_after_last_number(run, result);
    EXPECT_EQ(parse_output(result.out).numbers.size(), 0u) << "no conf stands on it";
}

TEST(freedos_disk_error, full_floppy_stops_at_the_conf_that_does_not_fit)
{
    single_run run = two_hundred_names();
    plan_first(&run);
    single_result result = run_on_freedos("full_floppy", run, fill_but<36>);
    expect_stopped_after_last_number(run, result);
    EXPECT_GT(parse_output(result.out).numbers.size(), 1u) << "some confs of a batch fit";
    expect_plan_named_the_stop(result);
}

TEST(freedos_disk_error, floppy_filling_in_the_third_batch)
{
    single_run run = two_hundred_names();
    plan_first(&run);
    single_result result = run_on_freedos("filling_floppy", run, fill_but<100>);
    expect_stopped_after_last_number(run, result);
    EXPECT_GT(parse_output(result.out).numbers.size(), 65u) << "the stop is in the third batch";
    expect_plan_named_the_stop(result);
}

// The 200 new confs take 314 clusters of 512 bytes (the conf data file
// grows from 11 to 225, the extension file from 5 to 105), and the
// case's files 20: 167 KiB free holds the run exactly, 166 KiB stops it
// at its last conf. The dry run says so: clean where it fits.
TEST(freedos_disk_error, floppy_at_the_edge)
{
    const struct {
        const char *name;
        disk_step fill;
        bool stops;
    } rows[] = {{"fits_exactly", fill_but<167>, false}, {"a_cluster_short", fill_but<166>, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        single_run run = two_hundred_names();
        plan_first(&run);
        single_result result = run_on_freedos(std::string("edge_") + row.name, run, row.fill);
        ASSERT_EQ(result.failure, "");
        if (row.stops) {
            expect_stopped_after_last_number(run, result);
            expect_plan_named_the_stop(result);
            continue;
        }
        EXPECT_EQ(parse_output(result.out).numbers.size(), std::size_t{name_count});
        EXPECT_EQ(result.status, 0) << result.out;
        std::string plan = read_bytes(result.dir + "/back_a/PLAN.TXT");
        EXPECT_NE(plan.find("verdict: clean"), std::string::npos) << plan;
        EXPECT_EQ(static_cast<int>(std::strtol(
                      read_bytes(result.dir + "/back_a/PLANST.TXT").c_str(), nullptr, 10)),
                  0)
            << plan;
    }
}

TEST(freedos_disk_error, fat16_disk_filling)
{
    single_run run = two_hundred_names();
    run.fat_bits = 16;
    run.disk_mib = 32;
    run.cluster_kib = 2;
    plan_first(&run);
    single_result result = run_on_freedos("filling_fat16", run, fill_but<100>);
    expect_stopped_after_last_number(run, result);
    EXPECT_GT(parse_output(result.out).numbers.size(), 65u) << "the stop is in the third batch";
    expect_plan_named_the_stop(result);
}

TEST(freedos_disk_error, drive_without_a_floppy_is_not_opened)
{
    single_run run = two_hundred_names();
    run.no_disk = true;
    run.args = {"B:\\cnames.@@@", "B:\\cnames.add", "B:\\conflist", "5", "10"};
    single_result result = run_on_freedos("no_floppy", run);
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.out, std::string(banner_line) + "\r\nUnable to open B:\\cnames.@@@");
    EXPECT_EQ(result.status, 1);
}

} // namespace
