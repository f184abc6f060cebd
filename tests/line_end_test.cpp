// The usage line and the banner end in the host's own text line end: CR
// LF on Windows, LF elsewhere. The process tests compare whole outputs
// with tool_line_end; this ties that constant to the host, through what
// its C runtime writes for a line end in a text file.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "support/process.hpp"
#include "support/scratch.hpp"

namespace {

TEST(line_end, is_what_the_host_writes_for_a_line_end_in_text)
{
    std::string dir = make_scratch_dir();
    std::string path = dir + "/text";
    std::FILE *text = std::fopen(path.c_str(), "w"); // text mode, as standard output is
    ASSERT_NE(text, nullptr);
    std::fputs("line\n", text);
    std::fclose(text);
    EXPECT_EQ(read_bytes(path), std::string("line") + tool_line_end);
    remove_tree(dir);
}

} // namespace
