// Record positions and the record operations on real files.
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "host/file_access.hpp"
#include "support/scratch.hpp"

namespace {

// Checks the arithmetic that turns a conf number into a byte position, then reads and writes
// records through an open handle and compares the file's bytes. The position tests need no file.
// The others go through the record_io fixture: open_with lays out a scratch file and opens it, the
// test works on the shared handle, read_bytes looks at the result by path, and TearDown closes and
// deletes. Images with known contents let a test prove which bytes changed and which did not.
struct position_case {
    std::int64_t conf;
    std::uint16_t record_length;
    bool inside;
    std::uint64_t position;
};

// A conf starts at 2 + conf * L, so conf 9 with L = 548 is at 2 + 4932 = 4934. The limit applies
// to the 548 bytes a conf uses, not to L: with L = 883, conf 4864062 starts at 4294966748 and its
// 548 bytes end exactly at 2^32, although a full 883 would not fit.
const position_case conf_positions[] = {
    {0, 548, true, 2},
    {9, 548, true, 4934},
    {20, 548, true, 10962},
    {10, 600, true, 6002},
    {7837530, 548, true, 4294966442}, // ends with byte 4,294,966,989
    {7837531, 548, false, 0},         // would run past 2^32
    {-1, 548, false, 0},
    {INT32_MIN, 548, false, 0},
    {INT32_MAX, 65535, false, 0}, // no reduction modulo 2^32
    {65536, 65535, true, 4294901762},
    {65537, 65535, false, 0},         // 2^32 + 1: must not wrap to 1
    {4864062, 883, true, 4294966748}, // ends exactly at 2^32
    {4864063, 883, false, 0},
};

TEST(record_position, conf_data_file)
{
    for (const position_case &c : conf_positions) {
        // A marker that no row expects as a position: a refused conf must leave the caller's
        // variable as it was, so 12345 has to survive the call.
        std::uint64_t position = 12345;
        EXPECT_EQ(record_position(conf_data_layout(c.record_length), c.conf, &position), c.inside)
            << c.conf << " L=" << c.record_length;
        EXPECT_EQ(position, c.inside ? c.position : 12345) << c.conf;
    }
}

TEST(record_position, extension_file)
{
    // Extension records have no length word before them, so the position is conf * 256: conf 3 is
    // at 768, and conf 16777215 at 4294967040 is the last whose 256 bytes still end at 2^32.
    const std::pair<std::int64_t, std::uint64_t> inside[] = {
        {0, 0}, {3, 768}, {10, 2560}, {16777215, 4294967040}};
    for (const auto &c : inside) {
        std::uint64_t position = 0;
        EXPECT_TRUE(record_position(ext_layout, c.first, &position)) << c.first;
        EXPECT_EQ(position, c.second);
    }
    // Conf 16777216 would start at exactly 2^32, which cut to 32 bits is 0, the place of conf 0.
    for (std::int64_t conf : {std::int64_t{16777216}, std::int64_t{-1}, std::int64_t{INT32_MAX}}) {
        std::uint64_t position = 0;
        EXPECT_FALSE(record_position(ext_layout, conf, &position)) << conf;
    }
}

// A scratch folder with one file in it, open for the test's length.
class record_io : public testing::Test {
protected:
    // The content is written and closed off under the path first, because the open call takes only
    // a file that exists.
    void open_with(const bytes &content)
    {
        dir = make_scratch_dir();
        path = dir + "/file";
        write_bytes(path, content);
        ASSERT_TRUE(file_open_existing(path.c_str(), &handle));
    }
    void TearDown() override
    {
        // A test that closes the file itself sets the handle back to -1, so that it is not closed
        // a second time here.
        if (handle >= 0)
            file_close(handle);
        remove_tree(dir);
    }
    std::string dir;
    std::string path;
    int handle = -1;
};

TEST_F(record_io, record_length_word_is_little_endian)
{
    // 0x58 + 0x02 * 256 = 88 + 512 = 600. The four letters after the word must not affect it.
    open_with(bytes("\x58\x02rest", 6));
    std::uint16_t length = 0;
    // From wherever the handle stands: on DOS file_size leaves it at the end.
    ASSERT_TRUE(file_seek(handle, 6));
    EXPECT_EQ(read_record_length(handle, &length), io_status::ok);
    EXPECT_EQ(length, 600);
}

TEST_F(record_io, short_file_has_no_record_length)
{
    // Nothing at all, and one byte of the two that the length word needs.
    for (const bytes &content : {bytes(), bytes("\x24")}) {
        open_with(content);
        std::uint16_t length = 0;
        EXPECT_EQ(read_record_length(handle, &length), io_status::read_failed);
        file_close(handle);
        handle = -1;
        EXPECT_EQ(read_bytes(path), content);
        remove_tree(dir);
    }
}

// Ten confs fill 5482 bytes. Conf 10 has a valid position, right at the end of the file, so the
// read is what fails; conf 7837531 and conf -1 have no position, so they fail as a seek.
TEST_F(record_io, conf_record_reads_inside_the_file_only)
{
    bytes image = conf_data_image(548, 10);
    open_with(image);
    unsigned char record[conf_record_size];
    EXPECT_EQ(read_record(handle, conf_data_layout(548), 9, record), io_status::ok);
    EXPECT_EQ(bytes(reinterpret_cast<char *>(record), conf_record_size), image.substr(4934, 548));
    EXPECT_EQ(read_record(handle, conf_data_layout(548), 10, record), io_status::read_failed);
    EXPECT_EQ(read_record(handle, conf_data_layout(548), 7837531, record), io_status::seek_failed);
    EXPECT_EQ(read_record(handle, conf_data_layout(548), -1, record), io_status::seek_failed);
}

// The 1000 bytes hold confs 0 to 2 whole, up to byte 767, and just 232 bytes of conf 3.
TEST_F(record_io, extension_record_needs_all_256_bytes)
{
    open_with(ext_image(4).substr(0, 1000));
    unsigned char record[ext_record_size];
    EXPECT_EQ(read_record(handle, ext_layout, 2, record), io_status::ok);
    EXPECT_EQ(read_record(handle, ext_layout, 3, record), io_status::read_failed);
    EXPECT_EQ(read_record(handle, ext_layout, 16777216, record), io_status::seek_failed);
}

TEST_F(record_io, conf_records_grow_the_file_and_leave_gaps_unwritten)
{
    bytes image = conf_data_image(548, 10);
    open_with(image);
    unsigned char record[conf_record_size];
    // Neighbouring bytes differ, so a record written shifted or in part would show in the
    // comparison.
    for (std::size_t i = 0; i < sizeof record; i++)
        record[i] = static_cast<unsigned char>(i * 13);
    bytes written(reinterpret_cast<char *>(record), sizeof record);

    EXPECT_EQ(write_record(handle, conf_data_layout(548), 10, record), io_status::ok);
    EXPECT_EQ(write_record(handle, conf_data_layout(548), 11, record), io_status::ok);
    EXPECT_EQ(read_bytes(path), image + written + written); // 6,578 bytes

    // Conf 20 goes to 2 + 20 * 548 = 10962 while the file ends at 6578. The 4384 bytes between,
    // the room of confs 12 to 19, read back as zeros.
    EXPECT_EQ(write_record(handle, conf_data_layout(548), 20, record), io_status::ok);
    bytes after = read_bytes(path);
    ASSERT_EQ(after.size(), 11510u);
    EXPECT_EQ(after.substr(6578, 10962 - 6578), bytes(10962 - 6578, '\0'));
    EXPECT_EQ(after.substr(10962), written);
}

TEST_F(record_io, longer_records_keep_their_tail_bytes)
{
    // L = 600: only bytes 0 to 547 of a record are written.
    bytes image = conf_data_image(600, 10);
    open_with(image);
    unsigned char record[conf_record_size];
    std::memset(record, 0xEE, sizeof record);
    bytes written(conf_record_size, '\xEE');

    EXPECT_EQ(write_record(handle, conf_data_layout(600), 10, record), io_status::ok);
    EXPECT_EQ(write_record(handle, conf_data_layout(600), 11, record), io_status::ok);
    EXPECT_EQ(write_record(handle, conf_data_layout(600), 4, record), io_status::ok);
    bytes after = read_bytes(path);
    // Conf 11 starts at 6602 and ends the file after its 548 bytes, at 7150 and not at 7202, since
    // its 52 tail bytes are not written.
    ASSERT_EQ(after.size(), 7150u);
    EXPECT_EQ(after.substr(6002, 548), written);
    EXPECT_EQ(after.substr(6550, 52), bytes(52, '\0')); // a gap, never written
    EXPECT_EQ(after.substr(6602, 548), written);
    // Conf 4 lies inside the old file, so its tail must still hold the image's bytes, unlike the
    // zero tail of the new conf 10.
    std::size_t conf4 = 2 + 4 * 600;
    EXPECT_EQ(after.substr(conf4, 548), written);
    EXPECT_EQ(after.substr(conf4 + 548, 52), image.substr(conf4 + 548, 52));
    EXPECT_EQ(after.substr(0, conf4), image.substr(0, conf4));
    EXPECT_EQ(after.substr(conf4 + 600, 6002 - conf4 - 600),
              image.substr(conf4 + 600, 6002 - conf4 - 600));
}

TEST_F(record_io, extension_records_grow_the_file)
{
    bytes image = ext_image(4);
    open_with(image);
    unsigned char record[ext_record_size];
    std::memset(record, 0x5A, sizeof record);

    EXPECT_EQ(write_record(handle, ext_layout, 4, record), io_status::ok);
    EXPECT_EQ(write_record(handle, ext_layout, 5, record), io_status::ok);
    EXPECT_EQ(write_record(handle, ext_layout, 10, record), io_status::ok);
    bytes after = read_bytes(path);
    // Conf 10 ends at 2560 + 256 = 2816. Confs 4 and 5 fill 1024 to 1535, and the gap of confs 6
    // to 9 runs from there to 2559.
    ASSERT_EQ(after.size(), 2816u);
    EXPECT_EQ(after.substr(0, 1024), image);
    EXPECT_EQ(after.substr(1024, 512), bytes(512, '\x5A'));
    EXPECT_EQ(after.substr(1536, 1024), bytes(1024, '\0'));
    EXPECT_EQ(after.substr(2560), bytes(256, '\x5A'));
}

// A conf number without a position is reported as write_failed here, where read_record gives
// seek_failed for the same number. The file must keep its single conf unchanged.
TEST_F(record_io, no_write_outside_the_32_bit_positions)
{
    open_with(conf_data_image(548, 1));
    unsigned char record[conf_record_size] = {};
    EXPECT_EQ(write_record(handle, conf_data_layout(548), 7837531, record),
              io_status::write_failed);
    EXPECT_EQ(write_record(handle, conf_data_layout(548), -1, record), io_status::write_failed);
    EXPECT_EQ(write_record(handle, ext_layout, 16777216, record), io_status::write_failed);
    EXPECT_EQ(read_bytes(path), conf_data_image(548, 1));
}

} // namespace
