/*
 * Holds a DOS run's folder, output and exit status to the native run's, or to the case's own fixed
 * output, and reports through gtest. expect_as_native picks one of these two paths for a case and
 * uses the other functions for files and text. same_file goes from cheap to dear: presence, size,
 * then bytes, where first_difference skips what is a gap in both files.
 */
#include "support/dos_compare.hpp"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The first range of offsets where a and b differ, empty when none:
// only the data ranges of each (SEEK_DATA) are read.
std::string first_difference(int fa, int fb, off_t size)
{
    std::string where;
    // Both files are scanned, since a range can be data in one and a gap in the other: fa's ranges
    // alone would miss bytes written into a gap of fb.
    for (int scanned : {fa, fb}) {
        for (off_t at = 0; where.empty() && at < size;) {
            // lseek fails here when only a gap is left up to the end, which ends the scan of this
            // file.
            off_t data = lseek(scanned, at, SEEK_DATA);
            if (data < 0)
                break;
            // The end of a file counts as a hole, so the last data range has a bound too.
            off_t hole = lseek(scanned, data, SEEK_HOLE);
            for (at = data; where.empty() && at < hole;) {
                char in_a[65536];
                char in_b[65536];
                // A range of 100000 bytes is compared as 65536 and then 34464.
                auto want = static_cast<std::size_t>(std::min<off_t>(hole - at, sizeof in_a));
                // pread leaves the file offset alone and reads a gap as zeros. A short or failed
                // read counts as a difference.
                if (pread(fa, in_a, want, at) != static_cast<ssize_t>(want) ||
                    pread(fb, in_b, want, at) != static_cast<ssize_t>(want) ||
                    std::memcmp(in_a, in_b, want) != 0)
                    where = "bytes " + std::to_string(at) + " to " +
                            std::to_string(at + static_cast<off_t>(want));
                at += static_cast<off_t>(want);
            }
        }
    }
    return where;
}

} // namespace

testing::AssertionResult same_file(const std::string &a, const std::string &b)
{
    bool has_a = file_exists(a);
    if (has_a != file_exists(b))
        return testing::AssertionFailure() << (has_a ? b : a) << " is missing";
    // Missing from both sides counts as the same, as when the case did not lay the file out.
    if (!has_a)
        return testing::AssertionSuccess();
    std::uintmax_t size = fs::file_size(a);
    if (fs::file_size(b) != size)
        return testing::AssertionFailure() << a << " and " << b << " differ in size";
    int fa = open(a.c_str(), O_RDONLY);
    int fb = open(b.c_str(), O_RDONLY);
    std::string where = first_difference(fa, fb, static_cast<off_t>(size));
    close(fa);
    close(fb);
    if (!where.empty())
        return testing::AssertionFailure() << a << " and " << b << " differ in " << where;
    return testing::AssertionSuccess();
}

testing::AssertionResult holds(const std::string &path, const bytes &image)
{
    if (fs::file_size(path) != image.size())
        return testing::AssertionFailure()
               << path << " is " << fs::file_size(path) << " bytes, not " << image.size();
    if (read_bytes(path) != image)
        return testing::AssertionFailure() << path << " has changed";
    return testing::AssertionSuccess();
}

bytes with_crlf(const bytes &text)
{
    bytes out;
    for (char c : text)
        out += c == '\n' ? bytes("\r\n") : bytes(1, c);
    return out;
}

void expect_as_native(const dos_case &c, const native_result &expected, const std::string &native,
                      const std::string &dos, const bytes &printed)
{
    if (!c.dos_out.empty()) {
        EXPECT_EQ(printed, c.dos_out);
        if (c.run_by.empty()) { // loadfix ends with its own status, not the tool's
            EXPECT_EQ(dos_status(dos), 1);
        }
        EXPECT_TRUE(holds(dos + "/" + dos_data_name, c.files.data));
        EXPECT_TRUE(holds(dos + "/" + dos_ext_name, c.files.ext));
        return;
    }
    // The size test comes first: with output shorter than shows, the subtraction would wrap round.
    // An empty shows matches any output.
    EXPECT_TRUE(
        expected.out.size() >= c.shows.size() &&
        expected.out.compare(expected.out.size() - c.shows.size(), c.shows.size(), c.shows) == 0)
        << "the native tool printed " << expected.out << ", not " << c.shows;
    if (!c.to_device) {
        EXPECT_EQ(printed, with_crlf(expected.out));
    }
    EXPECT_EQ(dos_status(dos), expected.status);
    for (const std::string &file :
         {std::string(dos_data_name), std::string(dos_ext_name), c.list_file})
        EXPECT_TRUE(same_file((fs::path(native) / file).string(), (fs::path(dos) / file).string()));
}
