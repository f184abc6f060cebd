// Path splitting by the DOS byte rules, on every host.
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "support/case_name.hpp"
#include "text/split_path.hpp"

namespace {

// The parts are expected after cutting, so joined together they need not give the path back:
// leading spaces and whatever exceeds a part's limit are gone.
struct split_case {
    const char *name;
    std::string path;
    std::string drive;
    std::string directory;
    std::string file_name;
    std::string extension;
};

std::ostream &operator<<(std::ostream &out, const split_case &c)
{
    return out << c.name;
}

// Cutting a part does not stop the scan: in the 70-D row the directory is 72 bytes and keeps 65,
// yet N and .E are still found. The 80-byte window does stop it: "C:\" and 77 of the 80 Ds fill
// it, so the later separator and .E go unseen, and the Ds become a file name cut to 8.
const split_case worked_examples[] = {
    {"drive_directory_name", R"(C:\CONFS\12)", "C:", R"(\CONFS\)", "12", ""},
    {"drive_directory_name_extension", R"(C:\FOO\BAR.TXT)", "C:", R"(\FOO\)", "BAR", ".TXT"},
    {"drive_then_name", "D:CONF5", "D:", "", "CONF5", ""},
    {"directory_only", R"(\CONF\DATA\)", "", R"(\CONF\DATA\)", "", ""},
    {"name_only", "CONF1", "", "", "CONF1", ""},
    {"empty", "", "", "", "", ""},
    {"spaces_only", "   ", "", "", "", ""},
    {"leading_spaces_skipped", R"(  C:\X)", "C:", R"(\)", "X", ""},
    {"slashes_and_dot_in_directory", "C:/A/B.C/D", "C:", "/A/B.C/", "D", ""},
    {"mixed_separators", R"(C:\A/B\C)", "C:", R"(\A/B\)", "C", ""},
    {"doubled_separator_in_front", R"(\\SRV\X)", "", R"(\\SRV\)", "X", ""},
    {"dot_dot_last_is_directory", R"(C:\A\..)", "C:", R"(\A\..)", "", ""},
    {"dot_last_is_directory", R"(C:\A\.)", "C:", R"(\A\.)", "", ""},
    {"dot", ".", "", ".", "", ""},
    {"dot_dot", "..", "", "..", "", ""},
    {"three_dots", "...", "", "..", "", "."},
    {"four_dots", "....", "", "", "...", "."},
    {"dot_dot_x", "..x", "", ".", "", ".x"},
    {"three_dots_x", "...x", "", "..", "", ".x"},
    {"drive_dot", "C:.", "C:", ".", "", ""},
    {"drive_dot_dot", "C:..", "C:", "..", "", ""},
    {"drive_dot_dot_x", "C:..x", "C:", ".", "", ".x"},
    {"dot_name_is_extension_after_directory", R"(X\.PROFILE)", "", R"(X\)", "", ".PRO"},
    {"dot_name_is_extension", ".PROFILE", "", "", "", ".PRO"},
    {"last_dot_starts_extension", "a.b.c", "", "", "a.b", ".c"},
    {"long_name_and_extension_cut", "LONGFILENAME.HTML", "", "", "LONGFILE", ".HTM"},
    {"trailing_dot", "x.", "", "", "x", "."},
    {"trailing_dot_dot", "x..", "", "", "x.", "."},
    {"digit_drive", "1:X", "1:", "", "X", ""},
    {"drive_alone_lower_case", "x:", "x:", "", "", ""},
    {"drive_alone", "C:", "C:", "", "", ""},
    {"colon_first_is_no_drive", ":X", "", "", ":X", ""},
    {"colon_alone", ":", "", "", ":", ""},
    {"colon_dot", ":.", "", "", ":", "."},
    {"colon_dot_dot", ":..", "", "", ":.", "."},
    // Any first byte makes a drive, a separator too: the search for the
    // last separator starts behind the drive.
    {"separator_before_colon_is_a_drive", R"(\:X)", R"(\:)", "", "X", ""},
    {"slash_drive_then_directory", R"(/:A\B)", "/:", R"(A\)", "B", ""},
    {"colon_in_directory", R"(C:\A:B\X)", "C:", R"(\A:B\)", "X", ""},
    {"wildcards", R"(C:\*.*)", "C:", R"(\)", "*", ".*"},
    {"question_mark_in_directory", R"(C:\D?R\X)", "C:", R"(\D?R\)", "X", ""},
    {"directory_with_trailing_separator", R"(C:\DIR\)", "C:", R"(\DIR\)", "", ""},
    {"space_inside_name", R"(C:\X Y)", "C:", R"(\)", "X Y", ""},
    // A tab is not skipped like a space: the colon is then third.
    {"tab_in_front_is_not_skipped", "\tC:\\X", "", "\tC:\\", "X", ""},
    // A long directory keeps its first 65 bytes.
    {"long_directory_cut_to_65", "C:\\" + std::string(70, 'D') + "\\N.E",
     "C:", "\\" + std::string(64, 'D'), "N", ".E"},
    // Only 80 bytes after the leading spaces take part.
    {"only_80_bytes_take_part", "C:\\" + std::string(80, 'D') + "\\N.E", "C:", "\\", "DDDDDDDD",
     ""},
    {"spaces_not_counted_in_the_80", "     " + std::string(90, 'X'), "", "", "XXXXXXXX", ""},
    // The window's edge: a separator or a dot as the 80th byte after the
    // spaces takes part, as the 81st it does not.
    {"separator_as_80th_byte", "   " + std::string(79, 'A') + "\\B", "", std::string(65, 'A'), "",
     ""},
    {"separator_as_81st_byte", "   " + std::string(80, 'A') + "\\B", "", "", "AAAAAAAA", ""},
    {"dot_as_80th_byte", "   " + std::string(79, 'A') + ".E", "", "", "AAAAAAAA", "."},
    {"dot_as_81st_byte", "   " + std::string(80, 'A') + ".E", "", "", "AAAAAAAA", ""},
    // Bytes from 0x80 up are ordinary, trailing spaces stay.
    {"high_bytes_and_trailing_space", "C:\\\xe9T\xe9\\N\xff.\xa0 ", "C:", "\\\xe9T\xe9\\", "N\xff",
     ".\xa0 "},
};

// One test per row, named by the row's name field, so a name must be unique and made of letters,
// digits and underscores.
class split_path_table : public testing::TestWithParam<split_case> {};

TEST_P(split_path_table, gives_the_four_parts)
{
    const split_case &c = GetParam();
    // Each buffer has one byte more than its part's limit, for the terminator. They start
    // uninitialised, so a part that is absent from the path must still be written as an empty
    // string.
    char drive[drive_max + 1];
    char directory[directory_max + 1];
    char file_name[file_name_max + 1];
    char extension[extension_max + 1];
    // A copy to compare with at the end, which shows that the input was not written through its
    // pointer.
    std::string before = c.path;

    split_path(c.path.c_str(), drive, directory, file_name, extension);
    // The expected side is a std::string, so this compares the text up to the terminator and not
    // the array's address.
    EXPECT_EQ(drive, c.drive);
    EXPECT_EQ(directory, c.directory);
    EXPECT_EQ(file_name, c.file_name);
    EXPECT_EQ(extension, c.extension);
    EXPECT_EQ(c.path, before);
}

INSTANTIATE_TEST_SUITE_P(text, split_path_table, testing::ValuesIn(worked_examples), case_name());

// Each output pointer may be null on its own. Here the directory and extension are asked for
// without the two parts between and before them, and must come out as in a full split.
TEST(split_path, absent_outputs_are_skipped_and_change_nothing_else)
{
    char directory[directory_max + 1];
    char extension[extension_max + 1];
    split_path(R"(C:\FOO\BAR.TXT)", nullptr, directory, nullptr, extension);
    EXPECT_STREQ(directory, R"(\FOO\)");
    EXPECT_STREQ(extension, ".TXT");
    // With no output at all there is nothing to compare; the call only has to return.
    split_path(R"(C:\FOO\BAR.TXT)", nullptr, nullptr, nullptr, nullptr);
}

TEST(split_path, writes_nothing_behind_each_terminator)
{
    // Eight bytes are far fewer than the directory limit, so this works only because the parts are
    // short and nothing is padded to full size: "\AB\" takes 4 bytes and a terminator.
    char out[4][8];
    std::memset(out, '#', sizeof out);
    split_path(R"(C:\AB\CD.E)", out[0], out[1], out[2], out[3]);
    // The length is given because the expected bytes contain a terminator, where a plain literal
    // would end. The 4 bytes are C, the colon, the terminator and the first untouched '#'.
    EXPECT_EQ(std::string(out[0], 4), std::string("C:\0#", 4));
    EXPECT_EQ(std::string(out[1], 6), std::string("\\AB\\\0#", 6));
    EXPECT_EQ(std::string(out[2], 4), std::string("CD\0#", 4));
    EXPECT_EQ(std::string(out[3], 4), std::string(".E\0#", 4));
}

// Where the test above uses short parts, this one fills each buffer to its limit, the case in
// which a terminator could land one byte too far.
TEST(split_path, cut_parts_end_exactly_at_their_buffers)
{
    // A sentinel right behind each buffer's last byte must survive.
    char out[4][80];
    // Rows of 80 bytes are wider than any part with its terminator, so an overrun by a byte or so
    // hits a '#' in its own row instead of the next part.
    std::memset(out, '#', sizeof out);
    split_path(("C:\\" + std::string(70, 'D') + "\\N").c_str(), out[0], out[1], out[2], out[3]);
    // The directory is 72 bytes long and is cut to 65, so the terminator sits at index 65 and
    // index 66 must still hold '#'.
    EXPECT_EQ(std::strlen(out[1]), directory_max);
    EXPECT_EQ(out[1][directory_max + 1], '#');

    // The rows are not refilled, so the sentinels checked below must outlast both calls. LONGNAMEX
    // loses its ninth byte, and .EXTX is cut to 4 bytes with its dot counted.
    split_path("C:\\LONGNAMEX.EXTX", out[0], out[1], out[2], out[3]);
    EXPECT_STREQ(out[2], "LONGNAME");
    EXPECT_EQ(out[2][file_name_max + 1], '#');
    EXPECT_STREQ(out[3], ".EXT");
    EXPECT_EQ(out[3][extension_max + 1], '#');
    // The drive is never cut; "C:" fills its limit in both calls.
    EXPECT_EQ(out[0][drive_max + 1], '#');
}

} // namespace
