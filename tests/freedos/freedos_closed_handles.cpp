// Handles 0 to 2 closed by the parent: VANTORIS.COM must open them on
// NUL before its files, or standard output becomes a conf file and the
// progress text lands in it (in bytes 548 to L - 1 of its records,
// which no record write covers). Each closed combination must leave
// the files of a run with all three open.
#include <gtest/gtest.h>
#include <string>

#include "freedos/single_run.hpp"
#include "freedos/standing_confs.hpp"
#include "support/dos_cases.hpp"
#include "support/run_cases.hpp"

namespace {

// CLOSED.COM: closes the handles of bit mask closed_mask (byte 41h),
// then runs A:\VANTORIS.COM with its own command tail (EXEC, AX=4B00h),
// which inherits the closed handles, and ends with its ERRORLEVEL.
//   100 MOV CL,[0141]   104 MOV AH,4A; MOV BX,1000; INT 21 (keep 64 KiB)
//   10B XOR BX,BX       10D SHR CL,1; JNC 115; MOV AH,3E; INT 21
//   115 INC BX; CMP BX,3; JB 10D
//   11B MOV [0156],CS; MOV [015A],CS; MOV [015E],CS (the block's segments)
//   127 MOV DX,0142; MOV BX,0152; MOV AX,4B00; INT 21
//   132 MOV AX,CS; MOV SS,AX; MOV SP,FFFE (EXEC may lose the stack)
//   139 MOV AH,4D; INT 21; MOV AH,4C; INT 21
//   141 the mask; 142 "A:\VANTORIS.COM", 0; 152 the EXEC block
const unsigned char closer[] = {
    0x8a, 0x0e, 0x41, 0x01, 0xb4, 0x4a, 0xbb, 0x00, 0x10, 0xcd, 0x21, 0x31, 0xdb, 0xd0, 0xe9, 0x73,
    0x04, 0xb4, 0x3e, 0xcd, 0x21, 0x43, 0x83, 0xfb, 0x03, 0x72, 0xf2, 0x8c, 0x0e, 0x56, 0x01, 0x8c,
    0x0e, 0x5a, 0x01, 0x8c, 0x0e, 0x5e, 0x01, 0xba, 0x42, 0x01, 0xbb, 0x52, 0x01, 0xb8, 0x00, 0x4b,
    0xcd, 0x21, 0x8c, 0xc8, 0x8e, 0xd0, 0xbc, 0xfe, 0xff, 0xb4, 0x4d, 0xcd, 0x21, 0xb4, 0x4c, 0xcd,
    0x21, 0x07, 0x41, 0x3a, 0x5c, 0x56, 0x41, 0x4e, 0x54, 0x4f, 0x52, 0x49, 0x53, 0x2e, 0x43, 0x4f,
    0x4d, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x5c, 0x00, 0x00, 0x00, 0x6c, 0x00, 0x00, 0x00};
const std::size_t mask_at = 0x41;

// Records of 600 bytes, so that output written through a conf file's
// handle stays in the bytes the next record does not cover; 200 names,
// so that the output buffer is written out during the run.
single_run long_records()
{
    single_run run;
    run.files = {conf_data_image(600, 10), ext_image(10)};
    set_template_path(&run.files.data, 3, "C:\\CONFS\\3");
    run.list = numbered_names(200);
    run.args = {dos_data_name, dos_ext_name, dos_list_name, "3", "10"};
    return run;
}

conf_files reference_files()
{
    static const conf_files files = run_on_freedos("handles_open", long_records()).files;
    return files;
}

class freedos_closed_handles : public testing::TestWithParam<int> {};

TEST_P(freedos_closed_handles, leave_the_files_of_a_run_with_all_open)
{
    single_run run = long_records();
    bytes program(reinterpret_cast<const char *>(closer), sizeof closer);
    program[mask_at] = static_cast<char>(GetParam());
    run.programs = {{"CLOSED.COM", program}};
    run.before = "A:\\CLOSED.COM";
    for (const std::string &arg : run.args)
        run.before += " " + arg;
    run.before += "\r\n";
    run.args.clear(); // the runner's own run then prints the usage line and opens nothing
    single_result result = run_on_freedos("handles_" + std::to_string(GetParam()), run);
    ASSERT_EQ(result.failure, "");
    ASSERT_NE(reference_files().data, long_records().files.data)
        << "the reference run made nothing";
    EXPECT_EQ(result.files.data, reference_files().data);
    EXPECT_EQ(result.files.ext, reference_files().ext);
}

// Bit 0: standard input, 1: output, 2: error.
INSTANTIATE_TEST_SUITE_P(freedos, freedos_closed_handles, testing::Range(1, 8),
                         [](const testing::TestParamInfo<int> &row) {
                             return "closed_" + std::to_string(row.param);
                         });

} // namespace
