// Records at the far end of the 32-bit positions, on sparse files. With
// L = 548 the last conf record, conf 7,837,530's, ends with byte
// 4,294,966,989; with L = 883 conf 4,864,062's ends with the last byte
// of the range, as does conf 16,777,215's extension record. Hosts whose
// long is 32 bits (Windows, 32-bit x86) reach them only through 64-bit
// positioning, and a position cut to 32 bits anywhere would land far
// from where it belongs.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "conffiles/conf_ext_file.hpp"
#include "core/messages.hpp"
#include "host/file_access.hpp"
#include "support/case_name.hpp"
#include "support/process.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

const std::string banner = std::string(banner_line) + tool_line_end;
constexpr std::uint64_t four_gib = std::uint64_t{1} << 32;
constexpr std::uint64_t last_ext_at = 4294967040; // 16,777,215 * 256

// Bytes of a file from position on, read without the tool's own layer;
// fewer than size when the file ends sooner.
bytes bytes_at(const std::string &path, std::uint64_t position, std::size_t size)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(position));
    bytes data(size, '\0');
    in.read(&data[0], static_cast<std::streamsize>(size));
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

// The template's record with the fields a new conf gets.
bytes with_field(bytes record, std::size_t offset, std::size_t width, const std::string &text)
{
    put_field(&record, offset, width, text);
    return record;
}

class large_position : public testing::Test {
protected:
    void SetUp() override
    {
        dir = make_scratch_dir();
        // The test needs a file system that makes a 4 GiB file without
        // writing 4 GiB; where it cannot, the host does not allow it.
        std::string probe = dir + "/probe";
        write_bytes(probe, "");
        std::error_code failed;
        fs::resize_file(probe, four_gib, failed);
        fs::remove(probe, failed);
        if (failed)
            GTEST_SKIP() << "no 4 GiB sparse file under " << dir << ": " << failed.message();
    }
    void TearDown() override { remove_tree(dir); }

    std::string dir;
};

// The last conf that has a conf record for a record length, and where
// that record starts.
struct last_conf_case {
    const char *name;
    std::uint16_t record_length;
    std::int64_t conf;
    std::uint64_t at;
};

std::ostream &operator<<(std::ostream &out, const last_conf_case &c)
{
    return out << c.name;
}

const last_conf_case last_confs[] = {
    // 2 + 7,837,530 * 548: ends with byte 4,294,966,989, 306 bytes short of 2^32.
    {"record_length_548", 548, 7837530, 4294966442},
    // 2 + 4,864,062 * 883: ends with the last byte of the range.
    {"record_length_883_ends_at_4_gib", 883, 4864062, 4294966748},
};

class last_conf : public large_position, public testing::WithParamInterface<last_conf_case> {};

TEST_P(last_conf, is_written_read_back_as_a_template_and_the_next_refused)
{
    const last_conf_case &c = GetParam();
    const std::string data_path = dir + "/cnames.@@@";
    const std::string ext_path = dir + "/cnames.add";
    const std::string list_path = dir + "/conflist";
    const std::size_t conf1_at = 2 + std::size_t{c.record_length};
    const std::string far = std::to_string(c.conf);
    bytes data = conf_data_image(c.record_length, 3);
    put_field(&data, conf1_at + 27, 32, "C:\\CONFS\\1");
    const bytes ext = ext_image(2);
    write_bytes(data_path, data);
    write_bytes(ext_path, ext);
    write_bytes(list_path, "EDGE OF THE RANGE\r\n"); // 17 bytes: 4 go to the name tail

    process_result made = run_tool({data_path, ext_path, list_path, "1", far});
    EXPECT_EQ(made.exit_status, 0);
    EXPECT_EQ(made.out, banner + far + " ");
    EXPECT_EQ(made.err, "");
    bytes far_record = with_field(data.substr(conf1_at, 548), 0, 14, "EDGE OF THE R");
    far_record = with_field(far_record, 27, 32, "C:\\CONFS\\" + far);
    bytes far_ext = with_field(ext.substr(256, 256), 208, 48, "ANGE");
    const std::uint64_t far_ext_at = static_cast<std::uint64_t>(c.conf) * 256;
    ASSERT_EQ(fs::file_size(data_path), c.at + 548);
    EXPECT_EQ(bytes_at(data_path, c.at, 549), far_record);
    EXPECT_EQ(bytes_at(data_path, 0, data.size()), data);
    ASSERT_EQ(fs::file_size(ext_path), far_ext_at + 256);
    EXPECT_EQ(bytes_at(ext_path, far_ext_at, 257), far_ext);
    EXPECT_EQ(bytes_at(ext_path, 0, ext.size()), ext);

    // The far conf as a template: its records are read from that far out.
    write_bytes(list_path, "NEAR\r\n");
    process_result copied = run_tool({data_path, ext_path, list_path, far, "2"});
    EXPECT_EQ(copied.exit_status, 0);
    EXPECT_EQ(copied.out, banner + "2 ");
    EXPECT_EQ(copied.err, "");
    EXPECT_EQ(bytes_at(data_path, 2 + 2 * std::uint64_t{c.record_length}, 548),
              with_field(with_field(far_record, 0, 14, "NEAR"), 27, 32, "C:\\CONFS\\2"));
    EXPECT_EQ(bytes_at(ext_path, 512, 256), with_field(far_ext, 208, 48, "")); // 2 * 256

    // One conf further has no place in the files: refused, nothing written.
    const std::string next = std::to_string(c.conf + 1);
    process_result refused = run_tool({data_path, ext_path, list_path, "1", next});
    EXPECT_EQ(refused.exit_status, 1);
    EXPECT_EQ(refused.out, banner + "Unable to make conf " + next);
    EXPECT_EQ(refused.err, "");
    EXPECT_EQ(fs::file_size(data_path), c.at + 548);
    EXPECT_EQ(fs::file_size(ext_path), far_ext_at + 256);
}

INSTANTIATE_TEST_SUITE_P(conffiles, last_conf, testing::ValuesIn(last_confs), case_name());

TEST_F(large_position, last_extension_record_ends_the_32_bit_range)
{
    const std::string path = dir + "/cnames.add";
    const bytes before = ext_image(1);
    write_bytes(path, before);
    unsigned char record[ext_record_size];
    for (std::size_t i = 0; i < sizeof record; i++)
        record[i] = static_cast<unsigned char>(0xFF - i);
    const bytes written(reinterpret_cast<char *>(record), sizeof record);

    int handle = -1;
    ASSERT_TRUE(file_open_existing(path.c_str(), &handle));
    EXPECT_EQ(write_record(handle, ext_layout, 16777215, record), io_status::ok);
    unsigned char back[ext_record_size] = {};
    EXPECT_EQ(read_record(handle, ext_layout, 16777215, back), io_status::ok);
    EXPECT_EQ(bytes(reinterpret_cast<char *>(back), sizeof back), written);
    // 16,777,216 would start at 2^32, which cut to 32 bits is byte 0.
    EXPECT_EQ(write_record(handle, ext_layout, 16777216, record), io_status::write_failed);
    file_close(handle);

    ASSERT_EQ(fs::file_size(path), four_gib);
    EXPECT_EQ(bytes_at(path, last_ext_at, 257), written);
    EXPECT_EQ(bytes_at(path, 0, 512), before + bytes(256, '\0'));
}

} // namespace
