// What a whole run relies on from the host's file access, checked on the
// built tool: records travel as raw bytes, CR, LF and Ctrl-Z included
// (a Windows text-mode handle would rewrite them and stop a read at
// Ctrl-Z), and the files open while another program holds them open
// for reading and writing (a Windows share mode that denies anything
// would refuse them).
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "core/messages.hpp"
#include "host/file_access.hpp"
#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/process.hpp"
#include "support/scratch.hpp"

namespace {

const std::string banner = std::string(banner_line) + tool_line_end;

class host_files : public conf_fixture {
protected:
    void SetUp() override
    {
        conf_fixture::SetUp();
        before = {conf_data_image(548, 2), ext_image(2)};
        // Template conf 1 carries every byte value where the tool copies
        // bytes unchanged, and a DOS text run of CR LF and Ctrl-Z.
        for (std::size_t i = 59; i < 548; i++)
            before.data[2 + 548 + i] = static_cast<char>(i - 59);
        put_field(&before.data, 2 + 548 + 14, 13, "\r\n\x1a\r\r\n\n\x1a\x1a\r");
        for (std::size_t i = 0; i < 208; i++)
            before.ext[256 + i] = i % 2 == 0 ? "\r\n\x1a"[i % 3] : static_cast<char>(255 - i);
        set_template_path(&before.data, 1, "C:\\CONFS\\1");
        lay_out(before, "FIRST\r\nSECOND\r\n\x1a");
    }

    // The run every test makes: template 1, confs 2 and 3, with every
    // byte of both files checked afterwards.
    void run_and_check()
    {
        process_result result = run_tool({data_path, ext_path, list_path, "1", "2"});
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.out, banner + "2 3 ");
        EXPECT_EQ(result.err, "");
        conf_files expected = before;
        expect_conf(&expected, before, 1, 2, "FIRST", "C:\\CONFS\\2");
        expect_conf(&expected, before, 1, 3, "SECOND", "C:\\CONFS\\3");
        expect_files(expected);
    }

    conf_files before;
};

TEST_F(host_files, records_are_copied_as_raw_bytes)
{
    run_and_check();
}

TEST_F(host_files, files_held_open_by_another_program_are_opened_and_left_unlocked)
{
    std::FILE *held[] = {std::fopen(data_path.c_str(), "r+b"), std::fopen(ext_path.c_str(), "r+b"),
                         std::fopen(list_path.c_str(), "r+b")};
    for (std::FILE *file : held)
        ASSERT_NE(file, nullptr);

    run_and_check();

    // The other program goes on reading and writing through its handles.
    for (std::FILE *file : held) {
        char first = 0;
        EXPECT_EQ(std::fread(&first, 1, 1, file), 1u);
        EXPECT_EQ(std::fseek(file, 0, SEEK_SET), 0);
        EXPECT_EQ(std::fwrite(&first, 1, 1, file), 1u);
        EXPECT_EQ(std::fclose(file), 0);
    }
    EXPECT_EQ(read_bytes(list_path), "FIRST\r\nSECOND\r\n\x1a");
}

// The seek of host/file_access.hpp on this host's own table: true only
// where the handle then stands exactly at the position asked for, so a
// read there gives the file's byte at it, or nothing past the end. A
// position past the host's signed range is refused, never wrapped round
// to a negative offset that lseek's error return could pass for.
struct seek_row {
    const char *name;
    std::uint64_t position;
    bool reached;
    const char *read; // the bytes a read of 2 there gives
};

const seek_row seek_rows[] = {
    {"start", 0, true, "AB"},
    {"inside", 3, true, "DE"},
    {"last_byte", 9, true, "J"},
    {"end", 10, true, ""},
    {"past_the_end", 11, true, ""},
    {"past_4_gib", (std::uint64_t{1} << 32) + 1, true, ""},
    {"past_the_signed_range", std::uint64_t{1} << 63, false, nullptr},
    {"uint64_max", UINT64_MAX, false, nullptr},
};

class host_seek : public conf_fixture, public testing::WithParamInterface<seek_row> {};

TEST_P(host_seek, stands_at_the_position_asked_or_says_it_cannot)
{
    const seek_row &row = GetParam();
    write_bytes(data_path, "ABCDEFGHIJ");
    int handle = -1;
    ASSERT_TRUE(file_open_read_only(data_path.c_str(), &handle));
    EXPECT_EQ(file_seek(handle, row.position), row.reached);
    if (row.reached) {
        char got[2] = {};
        long long count = file_read(handle, got, sizeof got);
        EXPECT_EQ(std::string(got, static_cast<std::size_t>(count < 0 ? 0 : count)), row.read);
    }
    EXPECT_TRUE(file_close(handle));
    EXPECT_EQ(read_bytes(data_path), "ABCDEFGHIJ");
}

INSTANTIATE_TEST_SUITE_P(files, host_seek, testing::ValuesIn(seek_rows), case_name());

} // namespace
