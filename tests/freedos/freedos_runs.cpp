// Whole runs that only a real DOS kernel shows: Ctrl-C typed during a
// long run, output longer than the tool's buffer, and memory that an
// earlier program left dirty. Each must leave what the native tool
// leaves for the confs that the output names.
#include <gtest/gtest.h>

#include "core/messages.hpp"
#include "freedos/single_run.hpp"
#include "freedos/standing_confs.hpp"
#include "support/dos_cases.hpp"
#include "support/dos_compare.hpp"
#include "support/run_cases.hpp"

namespace {

single_run names_on_fat16(int count)
{
    single_run run;
    run.fat_bits = 16;
    run.files = ten_confs();
    run.list = numbered_names(count);
    run.args = {dos_data_name, dos_ext_name, dos_list_name, "5", "10"};
    run.seconds = 120;
    return run;
}

// The output names exactly the confs that stand in both files: those
// of a native run of as many names, every byte of both files alike.
void expect_as_native_for_printed(const single_run &run, const single_result &result,
                                  int *printed_count)
{
    ASSERT_EQ(result.failure, "");
    printed_run printed = parse_output(result.out);
    const int count = static_cast<int>(printed.numbers.size());
    *printed_count = count;
    conf_files native = native_after(run.files, run.list, count, "5", "10");
    EXPECT_TRUE(same_but_confs(result.files, native, 0, 0));
    bytes expected = std::string(banner_line) + "\r\n";
    for (int i = 0; i < count; i++)
        expected += std::to_string(10 + i) + " ";
    EXPECT_EQ(result.out, expected);
}

// Whatever BREAK says: with it off, DOS looks for Ctrl-C only at the
// console, which the redirected output is not, so the tool turns it on
// for the run and puts the operator's setting back.
class freedos_ctrl_c : public testing::TestWithParam<const char *> {};

TEST_P(freedos_ctrl_c, ends_after_a_whole_conf_and_says_which_stand)
{
    const std::string setting = GetParam();
    single_run run = names_on_fat16(20000);
    run.before = "break " + setting + "\r\n";
    run.after = "break > A:\\BREAK.TXT\r\n";
    run.ctrl_c = true;
    run.break_delay_ms = 3000; // some hundreds of confs in, on a loaded machine too
    single_result result = run_on_freedos("ctrl_c_break_" + setting, run);
    int printed = 0;
    expect_as_native_for_printed(run, result, &printed);
    EXPECT_EQ(result.status, 1);
    EXPECT_GT(printed, 0) << "Ctrl-C came before the first conf";
    EXPECT_LT(printed, 20000) << "Ctrl-C came after the last conf";
    const std::string told = read_bytes(result.dir + "/back_a/BREAK.TXT");
    EXPECT_NE(told.find("BREAK is " + setting), std::string::npos) << told;
}

INSTANTIATE_TEST_SUITE_P(freedos, freedos_ctrl_c, testing::Values("off", "on"),
                         [](const testing::TestParamInfo<const char *> &row) {
                             return std::string("break_") + row.param;
                         });

TEST(freedos_run, output_longer_than_the_buffer_to_a_file)
{
    single_run run = names_on_fat16(3000);
    single_result result = run_on_freedos("long_output", run);
    int printed = 0;
    expect_as_native_for_printed(run, result, &printed);
    EXPECT_EQ(printed, 3000);
    EXPECT_EQ(result.status, 0);
}

// MOV DI,010Fh; MOV CX,0FDF1h; MOV AL,0A5h; REP STOSB; MOV AX,4C00h;
// INT 21h: fills its segment from its end (10Fh) to FF00h with A5h and
// ends. DOS loads the next program in the same memory, as it was left.
const char dirty_program[] = "\xBF\x0F\x01\xB9\xF1\xFD\xB0\xA5\xF3\xAA\xB8\x00\x4C\xCD\x21";

TEST(freedos_run, memory_left_dirty_by_an_earlier_program)
{
    single_run run = names_on_fat16(40);
    run.programs = {{"DIRTY.COM", bytes(dirty_program, sizeof dirty_program - 1)}};
    run.before = "A:\\DIRTY.COM\r\n";
    single_result result = run_on_freedos("dirty_memory", run);
    int printed = 0;
    expect_as_native_for_printed(run, result, &printed);
    EXPECT_EQ(printed, 40);
    EXPECT_EQ(result.status, 0);
}

} // namespace
