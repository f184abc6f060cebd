// A disk that fails part way under a real DOS kernel, which keeps
// writes in its buffers and reports the disk's error at a later call:
// the run must end with the failing file's message and ERRORLEVEL 1,
// every conf printed must stand in both files, and nothing else may
// differ from the native tool's files but the records of the batch that
// met the error: the run's first conf alone, else up to 64 confs.
#include <gtest/gtest.h>

#include "freedos/fat_image.hpp"
#include "freedos/single_run.hpp"
#include "freedos/standing_confs.hpp"
#include "support/dos_cases.hpp"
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

const int batch_confs = 64;

// The run stopped in the batch after the last number printed, with
// "Unable to write" and the name of either file (the one that failed):
// the confs printed stand, as the native tool makes them.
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
    EXPECT_TRUE(
        same_but_confs(result.files, native, 10 + standing, standing == 0 ? 1 : batch_confs));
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
    single_result result = run_on_freedos("full_floppy", run, fill_but_36_kib);
    expect_stopped_after_last_number(run, result);
    EXPECT_GT(parse_output(result.out).numbers.size(), 0u) << "some confs fit";
}

TEST(freedos_disk_error, drive_without_a_floppy_is_not_opened)
{
    single_run run = two_hundred_names();
    run.no_disk = true;
    run.args = {"B:\\cnames.@@@", "B:\\cnames.add", "B:\\conflist", "5", "10"};
    single_result result = run_on_freedos("no_floppy", run);
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.out, "VANTORIS 1.01\r\nUnable to open B:\\cnames.@@@");
    EXPECT_EQ(result.status, 1);
}

} // namespace
